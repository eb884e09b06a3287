// The commands on orders on a small net: primary order A1 (a -> b -> c on M1) supplied by
// sub-order S1 (one operation on M2), answered by the scripted dialogs.

#include "session/orders/orderCommands.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "support/calendarWeek.h"
#include "support/orderChain.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <gtest/gtest.h>

namespace {

// Lays the chain first and then adds the supplying sub-order with its operation s of two hours.
// Supply makes the link over which releases, switches and moves pass from the order to the
// sub-order. Being the primary order lets it be rough planned, and its number 100 turns up in the
// prompt for the manual release.
struct OrderNet : OrderChain {
    OrderNet() {
        LayOnTuesday();
        sub.ignoreShifts = true;
        s.t_e = Hours(2);
        Lay(s, At(1, 2));
        plan.build.Supply(order, sub);
        order.isPrimaryOrder = true;
        order.Nummer = QStringLiteral("100");
    }

    // The starts of every operation of the net, in a, b, c, s order.
    QList<TDateTime> Starts() const { return {a.StartIst, b.StartIst, c.StartIst, s.StartIst}; }

    // References to objects built in the plan. sub has to be declared before s, which is created
    // in it, and both are set up before the constructor body lays and links them.
    TviewerDataAuftrag& sub = plan.build.Order(QStringLiteral("S1"));
    TviewerDataAG& s = plan.build.Operation(QStringLiteral("s"), sub, {&m2});
    ScriptedValueDialogs values;
};

QList<TDateTime> Shifted(QList<TDateTime> times, double days) {
    for (TDateTime& time : times)
        time += days;
    return times;
}

// The times are floating-point days, so they are compared within a millionth of a day, less than a
// tenth of a second. The size is asserted first because the loop indexes both lists; on a mismatch
// just this helper returns and the calling test goes on.
void ExpectSameTimes(const QList<TDateTime>& actual, const QList<TDateTime>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "operation " << i;
}

} // namespace

// --- Fixing ---

TEST(OrderFixation, FixesASinglyFixedOperationsOrderWholeAndReleasesItAgain) {
    OrderNet net;
    // One operation is fixed on its own while the order is not. The toggle goes by the order's
    // state, so it fixes the rest instead of releasing b, and the second toggle then releases b
    // along with the others.
    net.b.Fixiert = true;
    EXPECT_TRUE(ToggleOrderFixation(net.order, *Config));
    for (const TviewerDataAG* ag : net.order.AGs())
        EXPECT_TRUE(ag->Fixiert) << ag->originalID.toStdString();
    EXPECT_TRUE(net.order.manualEdit);
    EXPECT_FALSE(ToggleOrderFixation(net.order, *Config));
    for (const TviewerDataAG* ag : net.order.AGs())
        EXPECT_FALSE(ag->Fixiert);
}

// UnfixAllAGs releases the operations, while the order's own fixation is a separate state that
// outlives it. The toggles at the end show that this state is still consistent: one releases the
// order and the next fixes it again.
TEST(OrderFixation, UnfixingTheOperationsKeepsTheOrderFixedAndItStillUnfixesLater) {
    OrderNet net;
    // Just a carries this mark, so the callback must be called for a and for no other operation.
    net.a.isInMBL = true;
    ToggleOrderFixation(net.order, *Config);
    // Set by hand to a value other than 0, so the later check shows that the unfixing resets it.
    net.order.SetCountFixedAG(3);
    QList<TviewerDataAG*> removed;
    UnfixAllAGs(net.order, true, [&removed](TviewerDataAG& ag) { removed.append(&ag); });
    for (const TviewerDataAG* ag : net.order.AGs()) {
        EXPECT_FALSE(ag->Fixiert);
        EXPECT_TRUE(ag->agfChangeFix);
    }
    EXPECT_EQ(net.order.countFixedAG(), 0);
    EXPECT_TRUE(net.order.fixiert);
    EXPECT_EQ(removed, QList<TviewerDataAG*>{&net.a});
    // The order's own count was not touched: one unfix releases it.
    EXPECT_FALSE(ToggleOrderFixation(net.order, *Config));
    EXPECT_FALSE(net.order.fixiert);
    EXPECT_TRUE(ToggleOrderFixation(net.order, *Config));
}

TEST(OrderFixation, UnfixingAPartUnfixesTheDividedOperation) {
    OrderNet net;
    // The whole is created in the sub-order and is thus not among the order's own operations: it
    // can be reached just through its part b, by way of SetUpperAG.
    TviewerDataAG& whole = net.plan.build.Operation(QStringLiteral("w"), net.sub, {&net.m2});
    whole.Fixiert = true;
    net.b.SetUpperAG(&whole);
    net.b.Fixiert = true;
    UnfixAllAGs(net.order, true, [](TviewerDataAG&) { FAIL() << "no allocation list in use"; });
    EXPECT_FALSE(whole.Fixiert);
    EXPECT_TRUE(whole.agfChangeFix);
}

TEST(OrderFixation, RemovingAllFixationsClearsOrdersOperationsAndSoftFixes) {
    OrderNet net;
    ToggleOrderFixation(net.order, *Config);
    // s is fixed directly while its order is not, so the removal has to go through the operations
    // too and not just through fixed orders.
    net.s.Fixiert = true;
    net.order.primaryOrders = {&net.order};
    net.order.SetSoftFix(true);
    RemoveAllFixations(net.plan.data, *Config);
    EXPECT_FALSE(net.order.fixiert);
    for (const TviewerDataAG* ag : {&net.a, &net.b, &net.c, &net.s})
        EXPECT_FALSE(ag->Fixiert);
    // Soft fixes are a separate matter: the removal of the fixations leaves them, and they take
    // the second call.
    EXPECT_TRUE(net.order.softFix);
    RemoveAllSoftFixations(net.plan.data);
    EXPECT_FALSE(net.order.softFix);
}

// With simFixSuborder on, fixing an order also fixes the sub-order that supplies it. The sub-order
// counts these fixations: one from each of the two upper orders makes 2. Removing all fixations
// has to bring it down from 2 to released, where taking back a single one would leave it fixed.
TEST(OrderFixation, RemovingAllFixationsReleasesASubOrderFixedByTwoUpperOrders) {
    OrderNet net;
    net.plan.settings.config.simFixSuborder = true;
    TviewerDataAuftrag& second = net.plan.build.Order(QStringLiteral("A2"));
    net.plan.build.Operation(QStringLiteral("o"), second, {&net.m2});
    net.plan.build.Supply(second, net.sub);
    ToggleOrderFixation(net.order, *Config);
    ToggleOrderFixation(second, *Config);
    EXPECT_EQ(net.sub.countFix(), 2);
    RemoveAllFixations(net.plan.data, *Config);
    for (const TviewerDataAuftrag* order : {&net.order, &second, &net.sub})
        EXPECT_FALSE(order->fixiert) << order->originalID.toStdString();
    EXPECT_FALSE(net.s.Fixiert);
}

// --- Priorities ---

TEST(OrderOwnerPriority, WithoutCustomerOrItemOnlyTheInformation) {
    // Runs once per kind of owner, with a new net and new dialogs each time, so the first question
    // seen belongs to this pass. Without an owner the function returns false after the
    // information, and the box for the value does not open.
    for (const auto& [owner, text] :
         {std::pair{TviewerPrioOwner::customer, "Diesem Auftrag ist kein Kunde zugeordnet."},
          std::pair{TviewerPrioOwner::item, "Diesem Auftrag ist kein Artikel zugeordnet."}}) {
        OrderNet net;
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_FALSE(EditOwnerPriority(net.order, owner));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
        EXPECT_TRUE(net.values.Questions().empty());
    }
}

// The supplement belongs to the customer and not to the order: it is edited through one order and
// read through the other, which shares the customer. The 7.5 replaces the 2; it is not added to
// it.
TEST(OrderOwnerPriority, TheCustomersSupplementWeighsEveryOrderOfTheCustomer) {
    OrderNet net;
    TviewerDataKunde& customer = net.plan.build.Customer(QStringLiteral("K1"));
    customer.name = QStringLiteral("Mustermann");
    customer.prioZuschlag = 2;
    net.order.Kunde = &customer;
    net.sub.Kunde = &customer;
    net.values.Answer(7.5);
    EXPECT_TRUE(EditOwnerPriority(net.order, TviewerPrioOwner::customer));
    EXPECT_EQ(net.sub.Kunde->prioZuschlag, 7.5);
    ASSERT_EQ(net.values.Questions().size(), 1u);
    EXPECT_EQ(net.values.Questions()[0].prompt,
              QStringLiteral("Kundenpriorität ändern für: Mustermann"));
    EXPECT_TRUE(net.values.Questions()[0].showWarning);
}

TEST(OrderOwnerPriority, CancelKeepsTheItemsSupplement) {
    OrderNet net;
    TviewerDataArtikel& item = net.plan.build.Item(QStringLiteral("I1"));
    item.prioZuschlag = 4;
    net.order.Artikel = &item;
    net.values.Cancel();
    // True although the user cancelled: the result tells that there is an owner to edit, not that
    // its value changed.
    EXPECT_TRUE(EditOwnerPriority(net.order, TviewerPrioOwner::item));
    EXPECT_EQ(item.prioZuschlag, 4);
}

// --- Manual release ---

TEST(OrderManualRelease, CancelWithoutReleaseChangesNothing) {
    // 0 is the value for no release. A cancelled box leaves it at 0 for the order and for the
    // sub-order below it, and does not mark the order as edited by hand.
    OrderNet net;
    net.values.Cancel();
    EditManualRelease(net.order);
    EXPECT_EQ(net.order.manuelleFreigabe, 0);
    EXPECT_FALSE(net.order.manualEdit);
    EXPECT_EQ(net.sub.fruehesterStartManuellOber(), 0);
    ASSERT_EQ(net.values.Questions().size(), 1u);
    EXPECT_EQ(net.values.Questions()[0].prompt,
              QStringLiteral("Bitte geben Sie ein Datum für den manuellen frühesten "
                             "Auftragsstart an (Auftragsnr.: 100)"));
}

TEST(OrderManualRelease, CancelOnAnOrderWithAReleaseMarksNoManualChange) {
    OrderNet net;
    net.values.AnswerDate(At(3, 6));
    EditManualRelease(net.order);
    // The first edit has set the mark, so it is cleared here; otherwise a mark wrongly set by the
    // cancelled edit could not be seen.
    net.order.manualEdit = false; // as after an export of the manual changes
    net.values.Cancel();
    EditManualRelease(net.order);
    EXPECT_EQ(net.order.manuelleFreigabe, At(3, 6));
    EXPECT_FALSE(net.order.manualEdit);
}

// The order holds the release itself, while the sub-order gets it in a separate value that stands
// for a release from above. Removing it must clear both, or the sub-order would stay bound to a
// date its upper order no longer has.
TEST(OrderManualRelease, AReleaseReachesTheSubOrdersAndRemovingItClearsIt) {
    OrderNet net;
    net.values.AnswerDate(At(3, 6));
    EditManualRelease(net.order);
    EXPECT_EQ(net.order.manuelleFreigabe, At(3, 6));
    EXPECT_TRUE(net.order.manualEdit);
    EXPECT_EQ(net.sub.fruehesterStartManuellOber(), At(3, 6));
    RemoveManualRelease(net.order);
    EXPECT_EQ(net.order.manuelleFreigabe, 0);
    EXPECT_EQ(net.sub.fruehesterStartManuellOber(), 0);
}

// --- Order start and end ---

TEST(OrderEdge, TheDateSetMovesTheReferenceOperationByTheDifference) {
    OrderNet net;
    // Read before the command, since the answer is built from it: one day later than the current
    // end. The chain's last operation c has to end one day later as well.
    const TDateTime end = net.c.resultEndTime;
    net.values.AnswerDate(end + 1);
    EXPECT_TRUE(SetOrderEdge(net.order, TviewerOrderEdge::end, net.plan.settings.config));
    EXPECT_NEAR(net.c.resultEndTime, end + 1, 1e-6);
    ASSERT_EQ(net.values.Questions().size(), 1u);
    EXPECT_EQ(net.values.Questions()[0].prompt,
              QStringLiteral("Geben Sie das gewünschte Datum für das Auftragsende an:"));
}

TEST(OrderEdge, CancelAnUnchangedDateOrNoOperationsMoveNothing) {
    OrderNet net;
    const QList<TDateTime> before = net.Starts();
    net.values.Cancel();
    EXPECT_FALSE(SetOrderEdge(net.order, TviewerOrderEdge::start, net.plan.settings.config));
    // The start the order already has: the difference is zero, so the result is false as after a
    // cancel.
    net.values.AnswerDate(net.a.StartIst);
    EXPECT_FALSE(SetOrderEdge(net.order, TviewerOrderEdge::start, net.plan.settings.config));
    ExpectSameTimes(net.Starts(), before);
    TviewerDataAuftrag& empty = net.plan.build.Order(QStringLiteral("E1"));
    EXPECT_FALSE(SetOrderEdge(empty, TviewerOrderEdge::start, net.plan.settings.config));
    // Two boxes for three calls: cancel and the unchanged date each opened one, while the order
    // without operations is turned away before it is asked.
    EXPECT_EQ(net.values.Questions().size(), 2u);
}

// --- Moving by days ---

TEST(OrderMoveByDays, TheNumberFormatsOfTheDays) {
    // Comma and point both work as the decimal sign, a minus moves back, and blanks around the
    // number are ignored. " 0,25 " moves by a quarter of a day, so each start lies six hours
    // later, the sub-order's included.
    const struct {
        const char* typed;
        double days;
    } cases[] = {{"2", 2}, {"-1,5", -1.5}, {"-1.5", -1.5}, {" 0,25 ", 0.25}};
    for (const auto& entry : cases) {
        OrderNet net;
        const QList<TDateTime> before = net.Starts();
        ScriptedDialogs dialogs;
        dialogs.AnswerInputQuery(true, QString::fromUtf8(entry.typed));
        // Level 0 is the line of a primary order. The second argument limits the move to such
        // lines: with true a line of level 1 is refused, with false it is moved.
        const TviewerOrderMoveOutcome outcome =
            MoveOrdersByDays({.clicked = &net.order, .clickedLevel = 0}, true, *Config);
        EXPECT_TRUE(outcome.done) << entry.typed;
        ExpectSameTimes(net.Starts(), Shifted(before, entry.days));
    }
}

// The clicked line is the sub-order on level 1, which would be refused without the filter. With
// the filter on the filtered lines count instead. The outcome names the two primary orders, but s
// moves as well, carried along by the order it supplies.
TEST(OrderMoveByDays, WithTheFilterOnEveryMatchedPrimaryLineMovesWhicheverWasClicked) {
    OrderNet net;
    TviewerDataAuftrag& other = net.plan.build.Order(QStringLiteral("A2"));
    TviewerDataAG& o = net.plan.build.Operation(QStringLiteral("o"), other, {&net.m2});
    other.ignoreShifts = true;
    Lay(o, At(2, 8));
    // The net's four starts with the other order's operation as a fifth; the comparison at the end
    // appends it in the same place.
    const QList<TDateTime> before = net.Starts() << o.StartIst;
    ScriptedDialogs dialogs;
    dialogs.AnswerInputQuery(true, QStringLiteral("1"));
    const TviewerOrderMoveOutcome outcome = MoveOrdersByDays({.clicked = &net.sub,
                                                              .clickedLevel = 1,
                                                              .filterActive = true,
                                                              .filtered = {&net.order, &other}},
                                                             true, *Config);
    EXPECT_EQ(outcome.moved, (QList<TviewerDataProzess*>{&net.order, &other}));
    ExpectSameTimes(net.Starts() << o.StartIst, Shifted(before, 1));
}

// done and moved are separate answers: an entry of 0 is a finished command that moved nothing, so
// done is true and the list is empty. The limit counts in both directions: -36601 is one day
// beyond the 36600 allowed.
TEST(OrderMoveByDays, RefusalsAndEntriesThatMoveNothing) {
    const struct {
        const char* name;
        int clickedLevel;
        std::optional<QString> typed; // none: the input box is cancelled
        const char* message;          // the box shown; nullptr: none
        bool done;
    } cases[] = {
        {"sub-order line", 1, std::nullopt,
         "Diese Funktion steht nur für Primäraufträge zur Verfügung.", false},
        {"not a number", 0, QStringLiteral("abc"), "Bitte geben Sie eine gültige Zahl an.", false},
        {"empty", 0, QString(), "Bitte geben Sie eine gültige Zahl an.", false},
        {"cancelled", 0, std::nullopt, nullptr, false},
        {"zero", 0, QStringLiteral("0"), nullptr, true},
        // Farther than a hundred years the dates leave every calendar.
        {"beyond a hundred years", 0, QStringLiteral("1000000000"),
         "Ein Auftrag kann um höchstens 36600 Tage (100 Jahre) verschoben werden.", false},
        {"beyond a hundred years back", 0, QStringLiteral("-36601"),
         "Ein Auftrag kann um höchstens 36600 Tage (100 Jahre) verschoben werden.", false},
    };
    for (const auto& entry : cases) {
        OrderNet net;
        const QList<TDateTime> before = net.Starts();
        ScriptedDialogs dialogs;
        // A line of level 1 is refused before the input box opens, so an answer is scripted just
        // for level 0.
        const bool asks = entry.clickedLevel == 0;
        if (asks)
            dialogs.AnswerInputQuery(entry.typed.has_value(), entry.typed.value_or(QString()));
        if (entry.message)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        const TviewerOrderMoveOutcome outcome = MoveOrdersByDays(
            {.clicked =
                 entry.clickedLevel ? &net.sub : static_cast<TviewerDataProzess*>(&net.order),
             .clickedLevel = entry.clickedLevel},
            true, *Config);
        EXPECT_EQ(outcome.done, entry.done) << entry.name;
        EXPECT_TRUE(outcome.moved.isEmpty()) << entry.name;
        ExpectSameTimes(net.Starts(), before);
        if (entry.message)
            EXPECT_EQ(dialogs.Questions().back().text, QString::fromUtf8(entry.message))
                << entry.name;
        else
            EXPECT_EQ(dialogs.Questions().size(), asks ? 1u : 0u) << entry.name;
    }
}

// With false as the second argument the sub-order's line can be moved by itself. Just the fourth
// start, that of s, goes back by two days; the order it supplies stays where it is.
TEST(OrderMoveByDays, TheCustomerOrderTwinMovesASubOrderLineToo) {
    OrderNet net;
    const QList<TDateTime> before = net.Starts();
    ScriptedDialogs dialogs;
    dialogs.AnswerInputQuery(true, QStringLiteral("-2"));
    MoveOrdersByDays({.clicked = &net.sub, .clickedLevel = 1}, false, *Config);
    ExpectSameTimes(net.Starts(), {before[0], before[1], before[2], before[3] - 2});
}

// --- Switches ---

TEST(OrderBlockMove, OnlyWithWriteRights) {
    OrderNet net;
    // A right that is not enough for this switch. The answer is then nullopt, which is different
    // from false: false means that the switch was changed and is now off, as in the last check.
    net.order.userRights = TviewerUserRights::vurBlockWrite;
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_EQ(ToggleBlockMove(net.order), std::nullopt);
        EXPECT_EQ(dialogs.Questions()[0].text,
                  QStringLiteral("Sie haben nicht die nötige Berechtigung, um den Status des "
                                 "Block-Verschiebens zu ändern."));
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    }
    EXPECT_FALSE(net.order.blockMove);
    net.order.userRights = TviewerUserRights::vurWrite;
    EXPECT_EQ(ToggleBlockMove(net.order), std::optional<bool>(true));
    EXPECT_TRUE(net.order.blockMove);
    EXPECT_EQ(ToggleBlockMove(net.order), std::optional<bool>(false));
}

TEST(OrderRoughPlanning, PrimaryOrdersOnlyAndPassedDown) {
    OrderNet net;
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        // The sub-order is not a primary order, so it is refused with an error and stays
        // unchanged. It can still get the state from above, as the toggle on the primary order
        // shows.
        EXPECT_EQ(ToggleRoughPlanning(net.sub), std::nullopt);
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    }
    EXPECT_FALSE(net.sub.roughPlanningDone);
    EXPECT_EQ(ToggleRoughPlanning(net.order), std::optional<bool>(true));
    EXPECT_TRUE(net.sub.roughPlanningDone);
}

TEST(OrderSwitches, MoveLimitsAndCommentReachWhatTheyShould) {
    OrderNet net;
    // The result is the new state. It is passed on to the sub-order in both directions, on and
    // off, so the two do not drift apart.
    EXPECT_TRUE(ToggleIgnoreMoveLimits(net.order));
    EXPECT_TRUE(net.order.ignoreBlocks);
    EXPECT_TRUE(net.sub.ignoreBlocks);
    EXPECT_FALSE(ToggleIgnoreMoveLimits(net.order));
    EXPECT_FALSE(net.sub.ignoreBlocks);

    net.values.Cancel();
    EditOrderComment(net.order);
    EXPECT_FALSE(net.order.manualEdit) << "a cancelled box edits nothing";

    net.values.Answer(QStringLiteral("eilt"));
    EditOrderComment(net.order);
    EXPECT_EQ(net.order.Kommentar, QStringLiteral("eilt"));
    EXPECT_TRUE(net.order.manualEdit);
    // The first question is the cancelled box. The comment is asked for without the warning that
    // the customer's priority shows.
    EXPECT_FALSE(net.values.Questions()[0].showWarning);
}

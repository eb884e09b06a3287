// The pass commands of the menu "Daten" on small plans: which purchases the critical lists
// show and how long their marks last, the stock check's refusal, the status window of the
// simulation orders, the backward scheduling of the filtered primary orders and the debug
// commands of the simulation order list.
#include "session/passes/passCommands.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "foundation/log/log.h"
#include "passHostDouble.h"
#include "session/busyState.h"
#include "sim/criticalSupplyPlan.h"
#include "support/fixedClock.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The commands on a plan of their own.
struct CommandsOnPlan {
    // The commands are built from the three members above them, and members are initialised in
    // declaration order, so commands has to stay last. Tests unpack the struct with auto& [plan,
    // busy, host, commands], which ties them to the number and order of these members.
    PlanFixture plan;
    TviewerBusyState busy;
    RecordingPassHost host;
    TviewerPassCommands commands{plan.data, plan.settings.config, busy, host};
};

// The critical plan with a purchase of eight days: ordered now, it delays A1 and K1 by three
// days, so it is critical.
struct CriticalCommands {
    // Comes first because the commands and the two references below are taken from inside it.
    CriticalPlan critical{8};
    TviewerBusyState busy;
    RecordingPassHost host;
    TviewerPassCommands commands{critical.p.plan.data, critical.p.plan.settings.config, busy, host};
    TviewerDataBestellung& purchase = critical.purchase;
    TviewerDataKundenAuftrag& line = critical.line;
};

// How often the status window was shown and hidden while it lives.
struct StatusWindowCount {
    // Both lambdas write to this object through this, and the connections have no context object
    // that would end them with it. The handles are therefore kept for the destructor.
    StatusWindowCount() {
        connections[0] =
            QObject::connect(&viewerLog(), &Tviewer_log::jobStarted, [this] { ++shown; });
        connections[1] =
            QObject::connect(&viewerLog(), &Tviewer_log::jobEnded, [this] { ++hidden; });
    }
    // Without the disconnect, a job logged after the end of this object's scope would still run
    // the lambdas and count into a dead object.
    ~StatusWindowCount() {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }
    // A copy would share the connection handles while the lambdas still counted into the source
    // object, and whichever was destroyed first would cut off the counting.
    StatusWindowCount(const StatusWindowCount&) = delete;
    StatusWindowCount& operator=(const StatusWindowCount&) = delete;

    int shown = 0;
    int hidden = 0;
    QMetaObject::Connection connections[2];
};

// Takes the text of each question in the order asked, whatever its type, so comparing the result
// also proves that no further message appeared.
QStringList InformationTexts(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const ScriptedDialogs::Question& question : dialogs.Questions())
        texts << question.text;
    return texts;
}

// The contract purchase is created first and B2 before B1. The expected B2, B1, L1 therefore comes
// neither from plain creation order nor from sorting by name.
TEST(PassCommandsTest, ThePurchaseListTakesPurchasesThenContractPurchasesInListOrder) {
    CommandsOnPlan f;
    auto& [plan, busy, host, commands] = f;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAGLohnfertigung& subcontracted =
        plan.build.SubcontractOperation("A1-10", order, {&m1});
    TviewerDataBestellung& contract = plan.build.SubcontractPurchase("L1", subcontracted);
    TviewerDataBestellung& b2 = plan.build.Purchase("B2");
    TviewerDataBestellung& calm = plan.build.Purchase("B3");
    TviewerDataBestellung& b1 = plan.build.Purchase("B1");
    // The marks are set by hand, in yet another order, so the result depends on the flag alone and
    // not on a supply calculation or on the order of marking.
    for (TviewerDataBestellung* purchase : {&contract, &b1, &b2})
        purchase->isCritical = true;
    calm.isCritical = false;

    EXPECT_THAT(commands.CriticalPurchaseList(), ElementsAre(&b2, &b1, &contract));
}

// A list command run on its own sets the marks, shows the rows and takes the marks back, even when
// showing the window throws. If the check has set them before, the list leaves them in place.
TEST(PassCommandsTest, AListMarksTheCriticalSuppliesOnlyForItsOwnLengthUnlessACheckSetThem) {
    struct Case {
        const char* name;
        bool checkedBefore;
        bool windowFails;
        bool criticalAfter;
    };
    const Case cases[] = {
        {"without a check", false, false, false},
        {"window fails", false, true, false},
        {"after the check", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a plan of its own, as the marks from the check would otherwise carry
        // over into the next case.
        CriticalCommands plan;
        if (c.checkedBefore)
            plan.commands.MenuItemDataCheckCriticalSupplyClick();
        plan.host.failShowingList = c.windowFails;

        if (c.windowFails)
            EXPECT_THROW(plan.commands.MenuItemListCriticalSuppliesClick(), std::runtime_error);
        else
            plan.commands.MenuItemListCriticalSuppliesClick();

        // Holds in the failing case too, because the host copies the rows before it throws.
        EXPECT_THAT(plan.host.shownPurchases, ElementsAre(&plan.purchase));
        EXPECT_EQ(plan.purchase.isCritical, c.criticalAfter);
        // The marks have two sides, the flag on the purchase and the entry in the customer order's
        // CriticalSupplies, and both must be kept or cleared together.
        EXPECT_EQ(plan.line.CriticalSupplies.size(), c.criticalAfter ? 1 : 0);
    }
}

// The plan has one customer order line and one critical purchase, which gives one pair. As no
// check ran before, the purchase is unmarked again once the command returns.
TEST(PassCommandsTest, ThePairListHasOnePairPerCustomerOrderAndCriticalSupply) {
    CriticalCommands plan;
    plan.commands.MenuItemListCustOrderCriticalSupplyClick();
    EXPECT_THAT(plan.host.calls, ElementsAre("ShowCustomerSupplyList"));
    EXPECT_EQ(plan.host.shownPairs, 1);
    EXPECT_FALSE(plan.purchase.isCritical);
}

// Unlike a list, the conflict check leaves its marks and criticalSuppliesSet() behind when it
// returns. Check and reset each refresh the views once, hence the two equal entries at the end.
TEST(PassCommandsTest, ConflictMarksStayUntilTheirReset) {
    CriticalCommands plan;
    plan.commands.MenuItemCheckConflictClick();
    EXPECT_TRUE(plan.commands.criticalSuppliesSet());
    EXPECT_TRUE(plan.purchase.isCritical);

    plan.commands.MenuItemResetConflictClick();

    EXPECT_FALSE(plan.commands.criticalSuppliesSet());
    EXPECT_FALSE(plan.purchase.isCritical);
    EXPECT_THAT(plan.host.calls, ElementsAre("RefreshViews", "RefreshViews"));
}

TEST(PassCommandsTest, WithoutCriticalSuppliesBothListsSayThereAreNone) {
    CommandsOnPlan f;
    auto& [plan, busy, host, commands] = f;
    ScriptedDialogs dialogs;
    // One answer for each of the two commands, as each reports the empty result with its own
    // message.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    commands.MenuItemListCriticalSuppliesClick();
    commands.MenuItemListCustOrderCriticalSupplyClick();

    EXPECT_THAT(InformationTexts(dialogs),
                ElementsAre("Es sind keine kritischen Bestellungen vorhanden.",
                            "Es sind keine kritischen Bestellungen vorhanden."));
    // With nothing to list, neither list window is requested from the host.
    EXPECT_THAT(host.calls, IsEmpty());
}

// Without imported stock the command explains its refusal and leaves the host alone. With it, even
// an empty plan ends in an information message, and the frame and the allocation lists are
// rebuilt.
TEST(PassCommandsTest, TheStockCheckNeedsImportedStock) {
    for (const bool imported : {false, true}) {
        SCOPED_TRACE(imported);
        CommandsOnPlan f;
        auto& [plan, busy, host, commands] = f;
        plan.data.StockImported = imported;
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);

        commands.MenuItemMainCheckReqOnStockClick();

        ASSERT_EQ(dialogs.Questions().size(), 1u);
        if (imported) {
            EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
            EXPECT_THAT(host.calls, ElementsAre("ShowCurrentFrame", "RebuildAllocationLists"));
        } else {
            EXPECT_EQ(dialogs.Questions()[0].text,
                      "Es wurden keine Informationen über den aktuellen Lagerbestand "
                      "importiert. Die Funktion steht daher nicht zur Verfügung.");
            EXPECT_THAT(host.calls, IsEmpty());
        }
    }
}

TEST(PassCommandsTest, ThePurchaseBufferToggleConvertsAndShowsTheOrderFrames) {
    CommandsOnPlan f;
    auto& [plan, busy, host, commands] = f;
    // Only the change is tested, so the test does not depend on the setting the plan starts with.
    const bool before = commands.purchaseAsBufferActive();

    commands.MenuItemUsePurchaseBuffertimeClick();

    EXPECT_EQ(commands.purchaseAsBufferActive(), !before);
    // The suffix "orders" is how the host records ordersOnly being true.
    EXPECT_THAT(host.calls, ElementsAre("ShowCurrentFrame orders"));
}

TEST(PassCommandsTest, MoreThanFiveSimulationOrdersShowTheStatusWindow) {
    // The two sides of the limit: 5 orders run without the window, 6 show it once.
    for (const int count : {5, 6}) {
        SCOPED_TRACE(count);
        CommandsOnPlan f;
        auto& [plan, busy, host, commands] = f;
        QList<TviewerDataKundenAuftrag*> lines;
        for (int index = 0; index < count; ++index)
            lines << &plan.build.CustomerOrder(QStringLiteral("K%1").arg(index));
        host.simOrderChoice = lines;
        // Created after the plan is built, so that only jobs started by the command itself are
        // counted.
        const StatusWindowCount status;

        commands.MenuItemSimordersClick();

        EXPECT_EQ(status.shown, count > 5 ? 1 : 0);
        // Each showing needs its hiding, or the window would stay open after the command. With 5
        // orders both counts are 0.
        EXPECT_EQ(status.hidden, status.shown);
        EXPECT_THAT(host.calls, ElementsAre("SelectSimOrders", "RebuildViewsAfterNewOrders"));
    }
}

// The host's choice is left without a value, which stands for cancelling. The command must stop
// after asking, so no rebuild of the views follows.
TEST(PassCommandsTest, ACancelledSimulationOrderChoiceCreatesNothing) {
    CommandsOnPlan f;
    auto& [plan, busy, host, commands] = f;
    commands.MenuItemSimordersClick();
    EXPECT_THAT(host.calls, ElementsAre("SelectSimOrders"));
}

// Primary A1 and A2 match the filter, A2 on two lines; sub-order U1 matches too but is no
// primary order, and purchase B1 is no production order.
struct FilteredPlan {
    FilteredPlan() {
        a1.isPrimaryOrder = a2.isPrimaryOrder = true;
        // Lines, not distinct orders: A2 appears twice, and U1 and B1 are there to be sorted out
        // by the command.
        host.filteredLines = {&a1, &u1, &a2, &b1, &a2};
    }
    // Declared before the plan so that the clock is already fixed to Day while the orders and
    // operations are built.
    FixedClock clock{Day};
    RunPlan p;
    // The initialisers below build the plan in declaration order, so the resource and each order
    // must precede the operations that use them. The three operations start one day apart on the
    // same resource, from Day + 1 to Day + 3.
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& a1 = p.plan.build.Order("A1");
    TviewerDataAG& a1ag = p.Operation("A1-10", a1, {&m1}, Day + 1);
    TviewerDataAuftrag& a2 = p.plan.build.Order("A2");
    TviewerDataAG& a2ag = p.Operation("A2-10", a2, {&m1}, Day + 2);
    TviewerDataAuftrag& u1 = p.plan.build.Order("U1");
    TviewerDataAG& u1ag = p.Operation("U1-10", u1, {&m1}, Day + 3);
    TviewerDataBestellung& b1 = p.plan.build.Purchase("B1");
    TviewerBusyState busy;
    RecordingPassHost host;
    TviewerPassCommands commands{p.plan.data, p.plan.settings.config, busy, host};
    ScriptedValueDialogs values;
};

TEST(PassCommandsTest, FilteredPrimaryOrdersAreScheduledBackToTheEnteredDate) {
    FilteredPlan plan;
    plan.host.filterActive = true;
    const TDateTime end = Day + 10;
    plan.values.AnswerDate(end);

    plan.commands.MenuItemOrderBackwardScheduleClick(Day);

    // Both operations end on the entered date although they share M1. The tolerance of 1e-6 days
    // is just under a tenth of a second.
    EXPECT_NEAR(plan.a1ag.StopIst(), end, 1e-6);
    EXPECT_NEAR(plan.a2ag.StopIst(), end, 1e-6);
    // U1 is in the filtered lines but keeps its start, since it is not a primary order.
    EXPECT_NEAR(plan.u1ag.StartIst, Day + 3, 1e-9);
    // The date is asked once for all orders, not once for each.
    ASSERT_EQ(plan.values.Questions().size(), 1u);
    EXPECT_EQ(plan.values.Questions()[0].caption, "Datum festlegen");
    EXPECT_THAT(plan.host.calls,
                ElementsAre("AfterScheduleRefresh", "RefreshViews", "ShowPopupFrame"));
}

// Without the filter the date is not even asked for. With it the question comes, but has no
// scripted answer. Either way A1 keeps its start and the host sees no call.
TEST(PassCommandsTest, FilteredBackwardSchedulingNeedsTheFilterAndAnOk) {
    for (const bool filterActive : {false, true}) {
        SCOPED_TRACE(filterActive);
        FilteredPlan plan;
        plan.host.filterActive = filterActive; // the date question is cancelled

        plan.commands.MenuItemOrderBackwardScheduleClick(Day);

        EXPECT_EQ(plan.values.Questions().size(), filterActive ? 1u : 0u);
        EXPECT_NEAR(plan.a1ag.StartIst, Day + 1, 1e-9);
        EXPECT_THAT(plan.host.calls, IsEmpty());
    }
}

TEST(PassCommandsTest, DebugCommandsSetDeliveryDatesToTheActualEnds) {
    CommandsOnPlan f;
    auto& [plan, busy, host, commands] = f;
    TviewerDataAuftrag& a1 = plan.build.Order("A1");
    TviewerDataAuftrag& a2 = plan.build.Order("A2");
    a1.Liefertermin = DateTimeAt(2025, 3, 3, 12);
    a1.resultEndTime = DateTimeAt(2025, 3, 5, 8);
    a2.resultEndTime = DateTimeAt(2025, 3, 6);
    ScriptedDialogs dialogs;
    // Two answers for three clicks, because the click without an order shows no message.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    commands.MenuItemEffectiveToDeliveryDateClick(nullptr);
    commands.MenuItemEffectiveToDeliveryDateClick(&a1);
    EXPECT_EQ(a1.Liefertermin, a1.resultEndTime);
    // The single command changes only the order passed to it, so A2 still has no delivery date
    // here.
    EXPECT_EQ(a2.Liefertermin, 0);
    commands.MenuItemEffectiveToDeliveryDateAllClick();

    EXPECT_EQ(a2.Liefertermin, a2.resultEndTime);
    EXPECT_THAT(InformationTexts(dialogs),
                ElementsAre("Liefertermin von 03.03.2025 12:00:00 auf 05.03.2025 08:00:00 "
                            "geändert.",
                            "Liefertermine aller Aufträge auf Ist-Ende gesetzt."));
    // The single command updates one row, the command for all orders rebuilds the page, and the
    // click without an order leaves no entry.
    EXPECT_THAT(host.calls, ElementsAre("UpdateSimOrderRow", "RebuildSimOrderPage"));
}

// A plan of one-operation orders on M1: the status window shows from 5001 operations on.
TEST(PassCommandsTest, TheLatestStartShowsTheStatusWindowAboveFiveThousandOperations) {
    for (const int operations : {5000, 5001}) {
        SCOPED_TRACE(operations);
        CommandsOnPlan f;
        TviewerDataRessource& m1 = f.plan.build.Resource("M1");
        // Each order gets exactly one operation, so the loop count is also the plan's number of
        // operations.
        for (int index = 0; index < operations; ++index) {
            TviewerDataAuftrag& order = f.plan.build.Order(QStringLiteral("A%1").arg(index));
            f.plan.build.Operation(QStringLiteral("A%1-10").arg(index), order, {&m1});
        }
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        const StatusWindowCount status;

        f.commands.MenuItemBackwardCalcLatestClick();

        EXPECT_EQ(status.shown, operations > 5000 ? 1 : 0);
        EXPECT_EQ(status.hidden, status.shown);
        // The calculation completes on both sides of the limit, which decides only about the
        // window.
        EXPECT_TRUE(f.plan.data.LatestTheoreticalStartCalced);
    }
}

} // namespace

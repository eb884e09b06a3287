// The commands on one operation on the order chain a -> b -> c: each command's change and what
// the views are told, refusals with their messages and without any change, and the values the
// dialogs propose.
#include "data/order/dataOrderRecords.h"
#include "session/operations/operationPlan.h"
#include "support/calendarWeek.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Joins the texts of all questions asked so far with "|". An empty result means that no dialog was
// shown, and comparing with one exact text also proves that there was just one.
QString Texts(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const ScriptedDialogs::Question& question : dialogs.Questions())
        texts << question.text;
    return texts.join(QLatin1Char('|'));
}

// Each row sets up b, its order and two settings, toggles b once and compares the whole outcome. A
// refused toggle must leave no mark, no view call and no changed count, while fixing and unfixing
// both report one change.
TEST(Fixing, TogglesTheOperationUnlessItsOrderIsFixedAsAWhole) {
    struct Case {
        const char* name;
        bool orderFixed;
        bool fixedBefore;
        // Whether b is in the allocation list beforehand. On unfixing it is taken out only if
        // removeWhenUnfixed is set.
        bool inAllocation;
        bool removeWhenUnfixed;
        // Keeps the sequence fixed when the operation is unfixed: b then ends with Fixiert false
        // and FixiertReihenfolge true.
        bool alwaysSequenceFixed;
        bool fixedAfter;
        int countAfter; // the order's fixed operations, from 1 when fixed before
        bool inAllocationAfter;
        bool sequenceFixedAfter;
    };
    const Case cases[] = {
        {"order fixed as a whole", true, false, false, true, false, false, 0, false, false},
        {"fix", false, false, false, true, false, true, 1, false, false},
        {"unfix leaves the list", false, true, true, true, false, false, 0, false, false},
        {"unfix keeps the list", false, true, true, false, false, false, 0, true, false},
        {"unfix keeps the sequence fixed", false, true, false, true, true, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new plan for each case, so that questions, view calls and counts of one row do not
        // leak into the next.
        OperationPlan p;
        p.order.fixiert = c.orderFixed;
        p.b.Fixiert = c.fixedBefore;
        // Fixiert is written directly above, which bypasses the controller, so the order's count
        // is set by hand to match. Unfixing then takes it from 1 to 0.
        p.order.SetCountFixedAG(c.fixedBefore ? 1 : 0);
        p.config().allocRemoveWhenUnfixed = c.removeWhenUnfixed;
        p.config().simFixAlwaysSetSequenceFixed = c.alwaysSequenceFixed;
        if (c.inAllocation)
            p.allocation.AddAGToAllocation(p.b, false);
        // An answer is scripted only for the row that must show the message.
        if (c.orderFixed)
            p.dialogs.AnswerMessageDlg(TModalResult::mrOk);

        p.controller.ToggleAGFixation({&p.b});

        EXPECT_EQ(p.b.Fixiert, c.fixedAfter);
        EXPECT_EQ(p.order.countFixedAG(), c.countAfter);
        EXPECT_EQ(p.b.isInMBL, c.inAllocationAfter);
        // The flag on b and the list of the resource have to agree: b is in both or in neither.
        EXPECT_EQ(p.Listed(p.m1).size(), c.inAllocationAfter ? 1U : 0U);
        EXPECT_EQ(p.b.FixiertReihenfolge, c.sequenceFixedAfter);
        // Both marks record that a change took place, not its direction, so they are set after
        // unfixing too.
        EXPECT_EQ(p.b.agfChangeFix, !c.orderFixed);
        EXPECT_EQ(p.b.manualEdit, !c.orderFixed);
        EXPECT_EQ(p.views.calls, c.orderFixed ? QStringList() : QStringList{"FixationChanged"});
        EXPECT_EQ(Texts(p.dialogs), c.orderFixed ? "Der Arbeitsgang kann nicht einzeln fixiert "
                                                   "werden, da der gesamte Auftrag fixiert ist."
                                                 : "");
    }
}

// The refused x stands between a and b. Had the check run along with the toggling, a would already
// be fixed when x is reached, so the whole line has to be checked first.
TEST(Fixing, ALineWithOneRefusedOperationTogglesNone) {
    OperationPlan p;
    TviewerDataAuftrag& fixedOrder = p.plan.build.Order(QStringLiteral("A2"));
    fixedOrder.fixiert = true;
    TviewerDataAG& x = p.plan.build.Operation(QStringLiteral("x"), fixedOrder, {&p.m1});
    p.dialogs.AnswerMessageDlg(TModalResult::mrOk);

    p.controller.ToggleAGFixation({&p.a, &x, &p.b});

    EXPECT_FALSE(p.a.Fixiert || p.b.Fixiert || x.Fixiert);
    EXPECT_EQ(p.order.countFixedAG(), 0);
    EXPECT_EQ(p.dialogs.Questions().size(), 1U);
    EXPECT_TRUE(p.views.calls.isEmpty());
}

// The toggle acts on the part, but the change mark is also set on the divided operation b that
// holds it.
TEST(Fixing, APartMarksItsDividedOperationChanged) {
    OperationPlan p;
    p.b.Divide(2, false, 0, *Config);
    TviewerDataAG& part = *p.b.SubAGlist()->Item(1);

    p.controller.ToggleAGFixation({&part});

    EXPECT_TRUE(part.Fixiert);
    EXPECT_TRUE(p.b.agfChangeFix);
}

// Each changing command on an operation the user may only read.
TEST(OperationRights, AReadOnlyOperationIsRefusedBeforeAnythingIsAskedOrChanged) {
    using Command = std::function<void(TviewerOperationController&, TviewerDataAG&)>;
    const struct {
        const char* name;
        Command run;
        // The verb that replaces %1 in the refusal. Splitting has its own; the other commands
        // share one.
        const char* message;
    } commands[] = {
        {"fix", [](auto& c, auto& ag) { c.ToggleAGFixation({&ag}); }, "ändern"},
        {"start", [](auto& c, auto& ag) { c.SetStart(ag); }, "ändern"},
        {"stop", [](auto& c, auto& ag) { c.SetStopTime(ag); }, "ändern"},
        {"end by click", [](auto& c, auto& ag) { c.NewEndByClick(ag); }, "ändern"},
        {"processing", [](auto& c, auto& ag) { c.SetProcessingMinutes(ag); }, "ändern"},
        {"setup", [](auto& c, auto& ag) { c.SetSetupMinutes(ag); }, "ändern"},
        {"capacity need", [](auto& c, auto& ag) { c.ChangeVolumeNeed(ag); }, "ändern"},
        {"status", [](auto& c, auto& ag) { c.ChangeOrderStatus(ag); }, "ändern"},
        {"shifts", [](auto& c, auto& ag) { c.ToggleIgnoreShifts(ag); }, "ändern"},
        {"overlap", [](auto& c, auto& ag) { c.ToggleDynamicOverlap(ag); }, "ändern"},
        {"comment", [](auto& c, auto& ag) { c.EditComment(ag); }, "ändern"},
        {"cycling", [](auto& c, auto& ag) { c.ToggleContinuousCycle(ag); }, "ändern"},
        {"priority", [](auto& c, auto& ag) { c.EditPrioSupplement(ag); }, "ändern"},
        {"sequence number", [](auto& c, auto& ag) { c.EditSequenceNumber(ag); }, "ändern"},
        {"split", [](auto& c, auto& ag) { c.Split(ag); }, "splitten"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        OperationPlan p;
        p.b.userRights = TviewerUserRights::vurRead;
        // Gives b its cycling data, so that the cycling command is refused for the missing right
        // and not for missing data.
        p.b.dauertaktungData = true;
        p.b.Kommentar = QStringLiteral("alt");
        const TDateTime start = p.b.StartIst;
        // One answer is enough, since each command may show a single message and nothing else.
        p.dialogs.AnswerMessageDlg(TModalResult::mrOk);

        command.run(p.controller, p.b);

        EXPECT_EQ(Texts(p.dialogs),
                  QStringLiteral("Sie haben nicht die nötigen Benutzerrechte, um diesen AG zu %1.")
                      .arg(QString::fromUtf8(command.message)));
        // The rights are checked first: no value dialog may have opened before the refusal.
        EXPECT_TRUE(p.values.Questions().empty());
        EXPECT_TRUE(p.views.calls.isEmpty());
        EXPECT_FALSE(p.b.Fixiert || p.b.ignoreShifts || p.b.dauertaktungAktiv || p.b.manualEdit);
        EXPECT_EQ(p.b.StartIst, start);
        EXPECT_EQ(p.b.t_e, Hours(2));
        // -1 is the value of an operation without an overlap of its own, so toggling the overlap
        // has not written one.
        EXPECT_EQ(p.b.TimingExtras().Ueberlappung, -1);
        EXPECT_EQ(p.b.Kommentar, QStringLiteral("alt"));
        // An undivided operation may have no list of parts or an empty one, so both are accepted.
        EXPECT_FALSE(p.b.SubAGlist() && !p.b.SubAGlist()->IsEmpty());
    }
}

// Times are kept in days, so 90 minutes are 90/1440. The dialog proposes the present time: with 2
// hours of processing and 1 hour of setup, the answers 120 and 60 equal the proposal and must
// cause no refresh. A negative entry brings a message and leaves the time as it was.
TEST(OperationTimes, WholeMinutesChangeTheTimeOnlyWhenTheProposalWasChanged) {
    const struct {
        const char* name;
        bool setup;
        int minutes;
        double processing;
        double setupTime;
        bool refreshed;
    } cases[] = {
        {"processing unchanged", false, 120, Hours(2), Hours(1), false},
        {"processing 90", false, 90, 90.0 / 1440, Hours(1), true},
        {"setup unchanged", true, 60, Hours(2), Hours(1), false},
        {"setup 30", true, 30, Hours(2), 30.0 / 1440, true},
        {"negative processing", false, -5, Hours(2), Hours(1), false},
        {"negative setup", true, -5, Hours(2), Hours(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationPlan p;
        p.values.Answer(c.minutes);
        if (c.minutes < 0)
            p.dialogs.AnswerMessageDlg(TModalResult::mrOk);

        if (c.setup)
            p.controller.SetSetupMinutes(p.b);
        else
            p.controller.SetProcessingMinutes(p.b);

        EXPECT_NEAR(p.b.t_e, c.processing, OneMillisecond);
        EXPECT_NEAR(p.b.t_r, c.setupTime, OneMillisecond);
        // The order is part of the expectation: the popup line is sorted again before the views
        // are refreshed.
        const QStringList refreshed{"ReSortPopupLine", "RefreshViews"};
        EXPECT_EQ(p.views.calls, c.refreshed ? refreshed : QStringList());
    }
}

// No answer is scripted, so the three dialogs are cancelled and only their warning flag is
// compared. Under erpAbas the warning is left out for setup and capacity need, under erpNavision
// for processing.
TEST(OperationTimes, TheTemporaryChangeWarningShowsForEveryErpButTheOneKeepingTheValue) {
    const struct {
        TviewerERPType erp;
        bool processingWarns;
        bool setupAndNeedWarn;
    } cases[] = {
        {TviewerERPType::erpNone, true, true},
        {TviewerERPType::erpAbas, true, false},
        {TviewerERPType::erpNavision, false, true},
        {TviewerERPType::erpIVS, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.erp));
        OperationPlan p;
        p.config().ERPtype = c.erp;

        p.controller.SetProcessingMinutes(p.b);
        p.controller.SetSetupMinutes(p.b);
        p.controller.ChangeVolumeNeed(p.b);

        ASSERT_EQ(p.values.Questions().size(), 3U);
        EXPECT_EQ(p.values.Questions()[0].showWarning, c.processingWarns);
        EXPECT_EQ(p.values.Questions()[1].showWarning, c.setupAndNeedWarn);
        EXPECT_EQ(p.values.Questions()[2].showWarning, c.setupAndNeedWarn);
    }
}

// The processing time is multiplied by old need over new need: from 2 to 4, 2 hours become 2 * 2 /
// 4 = 1 hour. With 0 or a negative number on either side the ratio would have no meaning, so the
// time stays.
TEST(OperationTimes, ACapacityNeedRescalesTheProcessingTimeOnlyFromAndToAPositiveNeed) {
    const struct {
        const char* name;
        bool divideTeByVolume;
        double oldNeed;
        double newNeed;
        double processing;
        bool refreshed;
    } cases[] = {
        {"2 to 4 halves it", true, 2, 4, Hours(1), true},
        {"from 0 keeps it", true, 0, 4, Hours(2), false},
        {"to 0 keeps it", true, 2, 0, Hours(2), false},
        {"to -1 keeps it", true, 2, -1, Hours(2), false},
        {"without dividing", false, 2, 4, Hours(2), false},
        {"unchanged", true, 2, 2, Hours(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationPlan p;
        p.b.divideTeByVolume = c.divideTeByVolume;
        p.b.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, c.oldNeed);
        p.values.Answer(c.newNeed);

        p.controller.ChangeVolumeNeed(p.b);

        // The new need is stored in every case, also when it is 0 or -1 and the processing time is
        // kept.
        EXPECT_EQ(p.b.TimingExtras().VolumeNeed, c.newNeed);
        EXPECT_NEAR(p.b.t_e, c.processing, OneMillisecond);
        // Looks for this one call only, so other calls to the views do not fail the case.
        EXPECT_EQ(p.views.calls.contains("RefreshViews"), c.refreshed);
    }
}

TEST(OperationTimes, ANewStartMovesTheOperationAndTheSameStartDoesNothing) {
    OperationPlan p;
    // Answers with the proposed start itself, which counts as no change and must not lay b again.
    p.values.AnswerDate(p.b.StartIst);
    p.controller.SetStart(p.b);
    EXPECT_TRUE(p.views.calls.isEmpty());

    p.values.AnswerDate(At(2, 9));
    p.controller.SetStart(p.b);

    EXPECT_NEAR(p.b.StartIst, At(2, 9), OneMillisecond);
    // The start is that of the setup: 9:00 plus 1 hour of setup and 2 hours of processing ends at
    // 12:00.
    EXPECT_NEAR(p.b.resultEndTime, At(2, 12), OneMillisecond);
    EXPECT_EQ(p.views.calls, QStringList{"RefreshViews"});
    EXPECT_EQ(p.values.Questions()[0].caption, "AG verschieben");
}

// The new processing time is the chosen end minus the end of the setup, so an end at or before
// that point is refused. The dialog stays open after a refusal and takes the next scripted answer,
// or is cancelled when none is left.
TEST(OperationTimes, ANewStopTimeSetsTheProcessingTimeAndAnEndBeforeItIsRefused) {
    OperationPlan p;
    p.controller.SetStopTime(p.b); // cancelled
    EXPECT_NEAR(p.b.t_e, Hours(2), OneMillisecond);
    EXPECT_TRUE(p.views.calls.isEmpty());

    // Within the setup, which ends at 12:00: refused with the beginning named, then cancelled.
    p.values.AnswerDate(At(1, 11, 30));
    p.controller.SetStopTime(p.b);
    EXPECT_NEAR(p.b.t_e, Hours(2), OneMillisecond);
    EXPECT_TRUE(p.views.calls.isEmpty());
    ASSERT_EQ(p.values.Refusals().size(), 1);
    EXPECT_EQ(p.values.Refusals()[0], "Das AG-Ende muss nach dem Beginn der Bearbeitung des "
                                      "Arbeitsgangs am 09.01.2024 12:00 liegen.");

    // Refused, corrected in the same window.
    p.values.AnswerDate(At(1, 12));
    p.values.AnswerDate(At(1, 15));
    p.controller.SetStopTime(p.b);
    // The refusals add up over the test: one from 11:30 and one from 12:00.
    EXPECT_EQ(p.values.Refusals().size(), 2);
    EXPECT_NEAR(p.b.t_e, Hours(3), OneMillisecond);
    EXPECT_NEAR(p.b.resultEndTime, At(1, 15), OneMillisecond);
    // The refused and cancelled attempts have told the views nothing, so these two calls come from
    // the accepted end alone.
    EXPECT_EQ(p.views.calls, (QStringList{"ReSortPopupLine", "RefreshViews"}));
}

TEST(OperationValues, TheOrderStatusIsChosenFromTheShortNamesOfThePlansStates) {
    OperationPlan p;
    TviewerDataAuftragsstatus* open =
        p.plan.data.Auftragsstati->AddStatus("1", "offen", "OF", clNone);
    TviewerDataAuftragsstatus* released =
        p.plan.data.Auftragsstati->AddStatus("2", "freigegeben", "FR", clNone);
    p.order.Status = open;

    p.controller.ChangeOrderStatus(p.b); // cancelled
    EXPECT_EQ(p.order.Status, open);
    EXPECT_TRUE(p.views.calls.isEmpty());

    // The answer is an index into the offered short names, counted from 0 in the order the states
    // were added, so 1 picks "FR".
    p.values.Answer(1);
    p.controller.ChangeOrderStatus(p.b);

    EXPECT_EQ(p.order.Status, released);
    // Index 1, because the cancelled dialog before it was recorded as question 0.
    EXPECT_EQ(p.values.Questions()[1].items, (QStringList{"OF", "FR"}));
    EXPECT_EQ(p.views.calls, QStringList{"OrderStatusChanged"});
}

// The order of this plan ignores shifts from the start, so the first toggle is refused with a
// message. Only after the order's flag is cleared can b be given its own.
TEST(OperationValues, IgnoringShiftsIsRefusedWhileTheOrderIgnoresThemAsAWhole) {
    OperationPlan p;
    p.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    p.controller.ToggleIgnoreShifts(p.b);
    EXPECT_FALSE(p.b.ignoreShifts || p.b.agfChangeShift);
    EXPECT_EQ(p.dialogs.Questions()[0].type, TMsgDlgType::mtInformation);

    p.order.ignoreShifts = false;
    p.controller.ToggleIgnoreShifts(p.b);
    EXPECT_TRUE(p.b.ignoreShifts && p.b.agfChangeShift);
    EXPECT_EQ(p.views.calls, QStringList{"ShowPopupFrameAgain"});
}

// Confirming the old text counts as no edit, the same as cancelling. A new text marks both b and
// its order.
TEST(OperationValues, OnlyAChangedCommentMarksTheOperationAndItsOrderEdited) {
    const struct {
        const char* name;
        std::optional<QString> answer; // none: cancelled
        bool edited;
    } cases[] = {
        {"cancelled", std::nullopt, false},
        {"the same text", QStringLiteral("alt"), false},
        {"a new text", QStringLiteral("neu"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationPlan p;
        p.b.Kommentar = QStringLiteral("alt");
        // Without a scripted answer the dialog is cancelled.
        if (c.answer)
            p.values.Answer(*c.answer);

        p.controller.EditComment(p.b);

        EXPECT_EQ(p.b.Kommentar, c.answer.value_or(QStringLiteral("alt")));
        EXPECT_EQ(p.b.manualEdit, c.edited);
        EXPECT_EQ(p.order.manualEdit, c.edited);
    }
}

// A text that is no number brings a message and then the input box again, until a number is
// entered or the box is cancelled. The decimal separator is a comma: "12,5" gives 12.5.
TEST(OperationValues, TheSequenceNumberBoxKeepsTheNumberForATextThatIsNoNumber) {
    const struct {
        const char* name;
        bool confirmed;
        QString text;
        double number;
        bool error;
    } cases[] = {
        {"no number, then cancelled", true, QStringLiteral("abc"), 5, true},
        {"a decimal number", true, QStringLiteral("12,5"), 12.5, false},
        {"cancelled", false, QString(), 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationPlan p;
        p.b.SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, 5);
        // Scripted in the order in which the dialogs appear: input box, message, input box again.
        // That makes three questions for the faulty text and one for the other cases.
        p.dialogs.AnswerInputQuery(c.confirmed, c.text);
        if (c.error) {
            p.dialogs.AnswerMessageDlg(TModalResult::mrOk);
            p.dialogs.AnswerInputQuery(false); // the refused text offered again
        }

        p.controller.EditSequenceNumber(p.b);

        EXPECT_EQ(p.b.TimingExtras().RessourceOrderPrio, c.number);
        EXPECT_EQ(p.dialogs.Questions().size(), c.error ? 3U : 1U);
        EXPECT_EQ(p.dialogs.Questions()[0].caption, "Reihenfolgezahl bearbeiten");
        if (c.error) {
            EXPECT_EQ(p.dialogs.Questions()[1].text,
                      "abc ist keine gültige Eingabe. Bitte geben Sie eine Zahl ein.");
        }
        // The popup frame is redrawn after a cancel as well, not only after a new number.
        EXPECT_EQ(p.views.calls, QStringList{"RedrawPopupFrame"});
    }
}

// Split and Unite undo each other. While b is divided the order counts as a complex sequence, and
// uniting has to clear that flag and leave a, b and c in their old order.
TEST(OperationDivision, SplittingMakesTwoPartsAndUnitingTakesThemBack) {
    OperationPlan p;
    p.controller.Split(p.b);

    ASSERT_TRUE(p.b.SubAGlist());
    ASSERT_EQ(p.b.SubAGlist()->Count(), 2);
    EXPECT_TRUE(p.order.complexAGsquence);
    EXPECT_EQ(p.views.calls, (QStringList{"RefreshAfterSplitUnite", "RedrawPopupFrame"}));

    // Any part will do: uniting from the second one takes back both.
    p.controller.Unite(*p.b.SubAGlist()->Item(1));

    EXPECT_TRUE(p.b.SubAGlist()->IsEmpty());
    EXPECT_FALSE(p.order.complexAGsquence) << "a -> b -> c is one chain again";
    EXPECT_EQ(p.order.AGs(), (QList<TviewerDataAG*>{&p.a, &p.b, &p.c}));
}

// Once a is divided, splitting b is refused with a message, but a itself may be divided further.
// Both settings together select this rule.
TEST(OperationDivision, UnderTheAbasStandardInterfaceAnOrderHoldsOneDividedOperation) {
    OperationPlan p;
    p.config().ERPtype = TviewerERPType::erpAbas;
    p.config().StandardImport = 1;
    // Divides a directly on the data, so the rule under test first comes into play with the
    // controller's Split.
    p.a.Divide(2, false, 0, *Config);
    TviewerDataAG& partOfA = *p.a.SubAGlist()->Item(0);

    p.dialogs.AnswerMessageDlg(TModalResult::mrOk);
    p.controller.Split(p.b);
    EXPECT_FALSE(p.b.SubAGlist() && !p.b.SubAGlist()->IsEmpty());
    EXPECT_TRUE(Texts(p.dialogs).startsWith("Sie versuchen einen weiteren Arbeitsgang"));

    p.controller.Split(partOfA); // a part of the same divided operation
    // Splitting a part adds to the same list instead of nesting a new one below the part, so two
    // parts become three.
    EXPECT_EQ(p.a.SubAGlist()->Count(), 3);

    // One call takes back all three parts, after which the order is a plain chain again.
    p.controller.Unite(*p.a.SubAGlist()->Item(0));
    EXPECT_FALSE(p.order.complexAGsquence);
}

} // namespace

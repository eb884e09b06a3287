// The allocation tab's list operations on a small plan: the list invariants, the tool modes,
// distribution onto target resources and the commands that take over or clear many lines.
#include "foundation/exceptions.h"
#include "session/allocation/allocationCommands.h"
#include "session/allocation/allocationController.h"
#include "session/commands.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Compared as a vector: an emptied QList and an empty one may differ in their storage.
using Ops = std::vector<TviewerDataAG*>;

// Supplies the controller with lines, resources and a simulation start that a test can change
// directly, and counts the controller's callbacks instead of drawing. A test can thus check how
// often a refresh or rebuild was requested.
class FakeAllocationHost : public TviewerAllocationHost {
public:
    QList<TviewerDataAG*> PrioLines() const override { return lines; }
    QList<TviewerDataRessource*> AllocationResources() const override { return resources; }
    TDateTime SimulationStart() const override { return simStart; }
    void RedrawAllocation() override { ++redraws; }
    void RefreshAfterSplitUnite(TviewerDataAG&) override { ++refreshes; }
    void RebuildTab() override { ++rebuilds; }

    QList<TviewerDataAG*> lines;
    QList<TviewerDataRessource*> resources;
    // Two hours before the first operation of the plan below, so an operation moved to the
    // simulation start visibly leaves its old place.
    TDateTime simStart = At(1, 6);
    int redraws = 0;
    int refreshes = 0;
    int rebuilds = 0;
};

// Three machines; order A1 with a on M1 (Tuesday 08-11), b on M1 and M2 (Wednesday), c on M3
// (Friday). Every operation makes 90 pieces at 2 minutes each with 1 h setup.
struct AllocationPlan {
    AllocationPlan() {
        order.ignoreShifts = true;
        int day = 1;
        for (TviewerDataAG* operation : {&a, &b, &c}) {
            operation->menge = operation->offeneMenge = 90;
            operation->Einzelzeit = Hours(2.0 / 60);
            operation->t_r = operation->t_r_original = Hours(1);
            // 90 pieces at 2 minutes make 3 hours. The setup hour is held apart in t_r and is not
            // part of this value.
            operation->t_e = 90 * operation->Einzelzeit;
            // The three starts are 8 o'clock on day indexes 1, 3 and 5.
            Lay(*operation, At(day, 8));
            day += 2;
        }
        host.lines = {&a, &b, &c};
        host.resources = {&m1, &m2, &m3};
    }

    // Gives the list in its stored order, so comparisons check the sorting as well as the content.
    Ops Listed(const TviewerDataRessource& resource) const {
        return Ops(resource.AllocatedAGs().cbegin(), resource.AllocatedAGs().cend());
    }

    // The references below are initialised from the plan, and the host must exist before the
    // controller that takes it.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& m3 = plan.build.Resource(QStringLiteral("M3"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1, &m2});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m3});
    FakeAllocationHost host;
    TviewerAllocationController controller{host, *Config};
};

TEST(AllocationLists, AddingIsIdempotentPerResourceAndRemovingClearsEveryList) {
    AllocationPlan p;
    // b goes in before a and twice, so the expected list of a and b shows both the sorting by
    // start and the missing duplicate. As b runs on M1 and M2, one call fills both lists.
    p.controller.AddAGToAllocation(p.b, true);
    p.controller.AddAGToAllocation(p.b, true);
    p.controller.AddAGToAllocation(p.a, true);

    EXPECT_EQ(p.Listed(p.m1), (Ops{&p.a, &p.b})) << "sorted by start, once each";
    EXPECT_EQ(p.Listed(p.m2), Ops{&p.b});
    EXPECT_TRUE(p.b.isInMBL && p.b.agfChangeMBL);

    // One call takes b out of M1 and M2 alike and leaves a, which shares M1, as it was.
    p.controller.RemoveAGFromAllocation(p.b, true);
    EXPECT_EQ(p.Listed(p.m1), Ops{&p.a});
    EXPECT_TRUE(p.Listed(p.m2).empty());
    EXPECT_FALSE(p.b.isInMBL);
    EXPECT_TRUE(p.a.isInMBL);
}

TEST(AllocationLists, APartMarksItsUpperOperationChanged) {
    AllocationPlan p;
    p.a.Divide(2, false, 0, *Config);
    TviewerDataAG& part = *p.a.SubAGlist()->Item(1);
    // Cleared after the division, so that a mark found below comes from adding the part.
    p.a.agfChangeMBL = false;

    p.controller.AddAGToAllocation(part, true);

    EXPECT_TRUE(part.agfChangeMBL);
    EXPECT_TRUE(p.a.agfChangeMBL);
    // The list holds the part itself, not the operation it belongs to.
    EXPECT_EQ(p.Listed(p.m1), Ops{&part});
}

TEST(AllocationLists, AddingToTheEndLaysOneResourceOperationsAfterTheList) {
    AllocationPlan p;
    p.controller.ToggleMode(TviewerMBLmode::vmmAddtoEnd);
    // Kept before any add, to compare with after b has gone through the same mode.
    const TDateTime multiStart = p.b.StartIst;

    p.controller.AddAGToAllocation(p.c, true);
    EXPECT_NEAR(p.c.StartIst, p.host.simStart, OneMillisecond) << "an empty list: the sim start";

    p.a.StartIst = At(4, 0);
    p.a.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    p.controller.AddAGToAllocation(p.a, true);
    // Read after the add, because adding in this mode can move a and with it the end that d has to
    // follow.
    const TDateTime listEnd = p.a.resultEndTime;
    TviewerDataAG& d = p.plan.build.Operation(QStringLiteral("d"), p.order, {&p.m1});
    d.t_e = Hours(1);
    p.controller.AddAGToAllocation(d, true);
    EXPECT_NEAR(d.StartIst, listEnd, OneMillisecond) << "the latest end of the list";

    p.controller.AddAGToAllocation(p.b, true);
    EXPECT_EQ(p.b.StartIst, multiStart) << "an operation of two resources keeps its start";
}

TEST(AllocationLists, TakingOverAllInAddToEndLaysEachListBackToBack) {
    AllocationPlan p;
    TviewerDataAG& d = p.plan.build.Operation(QStringLiteral("d"), p.order, {&p.m1});
    d.t_e = Hours(1);
    p.host.lines.append(&d);
    p.controller.ToggleMode(TviewerMBLmode::vmmAddtoEnd);

    // The lines are a, b, c, d. a goes to the simulation start and d directly behind it, although
    // b comes earlier in the lines and is on the same machine: b needs two resources and stays on
    // day 3. Sorted by start, M1 therefore holds a, d, b.
    p.controller.AddAllLines();

    EXPECT_NEAR(p.a.StartIst, p.host.simStart, OneMillisecond);
    EXPECT_NEAR(d.StartIst, p.a.resultEndTime, OneMillisecond) << "after a in the same pass";
    EXPECT_NEAR(p.c.StartIst, p.host.simStart, OneMillisecond) << "each list on its own";
    EXPECT_EQ(p.Listed(p.m1), (Ops{&p.a, &d, &p.b}));
}

TEST(AllocationModes, PressingTheActiveButtonAgainReturnsToNoMode) {
    struct Case {
        QList<TviewerMBLmode> presses;
        TviewerMBLmode expected;
    };
    using M = TviewerMBLmode;
    // Another button replaces the active mode, and the same button again clears it. There is no
    // way back to an earlier mode: add to end, unite, unite ends with none, not with add to end.
    const Case cases[] = {
        {{M::vmmWPdivide}, M::vmmWPdivide},
        {{M::vmmWPdivide, M::vmmWPdivide}, M::vmmNone},
        {{M::vmmWPdivide, M::vmmWPthirds}, M::vmmWPthirds},
        {{M::vmmAddtoEnd, M::vmmWPunite, M::vmmWPunite}, M::vmmNone},
        {{M::vmmWPsameEnds, M::vmmAddtoEnd}, M::vmmAddtoEnd},
    };
    for (const Case& test : cases) {
        // The mode is kept in the controller, so each case needs a fresh one.
        AllocationPlan p;
        for (M mode : test.presses)
            p.controller.ToggleMode(mode);
        EXPECT_EQ(p.controller.MBLmode(), test.expected) << test.presses.size();
    }
}

TEST(AllocationModes, LeavingAddToEndForgetsTheTargets) {
    AllocationPlan p;
    p.controller.ToggleMode(TviewerMBLmode::vmmAddtoEnd);
    p.controller.PrioLineDoubleClick(p.a);
    // The double click made the line's own machine the target, which gives the mode change
    // something to forget.
    ASSERT_EQ(p.controller.ActiveResources(), QList<TviewerDataRessource*>{&p.m1});

    p.controller.ToggleMode(TviewerMBLmode::vmmWPdivide);

    EXPECT_TRUE(p.controller.ActiveResources().isEmpty());
}

// Distributing line a in vmmAddtoEnd: the double click targets its own machine, each title
// click adds or removes a target and distributes again.
TEST(AllocationDistribution, PartsEndTogetherOnePerTargetAndKeepTheQuantity) {
    struct Case {
        QList<int> titleClicks; // 1, 2, 3: M1, M2, M3
        QList<QString> partResources;
    };
    // A title click on a machine that is already a target removes it. For the clicks 2 and 1 the
    // targets go from M1 to M1 and M2, then to M2 alone, so the part ends up on a machine the
    // operation was not planned for.
    const Case cases[] = {
        {{}, {"M1"}},
        {{2}, {"M1", "M2"}},
        {{2, 3}, {"M1", "M2", "M3"}},
        {{2, 1}, {"M2"}},
    };
    for (const Case& test : cases) {
        AllocationPlan p;
        // The unused first entry lets the click numbers 1 to 3 serve as indexes.
        TviewerDataRessource* machines[] = {nullptr, &p.m1, &p.m2, &p.m3};
        p.controller.ToggleMode(TviewerMBLmode::vmmAddtoEnd);
        p.controller.PrioLineDoubleClick(p.a);
        for (int click : test.titleClicks)
            p.controller.AllocTitleMouseDown(*machines[click]);

        // Read after the last click, when the line may have been distributed several times over.
        const QList<TviewerDataAG*> parts = TviewerAllocationController::LineOperations(p.a);
        QList<QString> resources;
        double quantity = 0;
        for (const TviewerDataAG* part : parts) {
            resources.append(part->MainResource()->originalID);
            quantity += part->menge;
            EXPECT_TRUE(part->isInMBL);
            EXPECT_TRUE(part->MainResource()->AllocatedAGs().contains(part));
            // The ends may differ by the time of one piece, 2 minutes here.
            EXPECT_NEAR(part->resultEndTime, parts.first()->resultEndTime, part->Einzelzeit)
                << "equal ends";
        }
        EXPECT_EQ(resources, test.partResources) << test.titleClicks.size();
        // Each title click distributes again, so a sum of 90 also shows that repeated distribution
        // neither loses nor doubles pieces.
        EXPECT_DOUBLE_EQ(quantity, 90);
        EXPECT_EQ(p.controller.MBLprioLine(), &p.a);
        // A removed target must leave this list too, so its size equals the number of parts.
        EXPECT_EQ(p.controller.ActiveResources().size(), test.partResources.size());
    }
}

TEST(AllocationDistribution, ToolModesDivideUniteAndEqualiseTheClickedBar) {
    AllocationPlan p;
    p.controller.AddAGToAllocation(p.a, true);
    p.controller.ToggleMode(TviewerMBLmode::vmmWPthirds);
    // True tells the chart that the click was used up by the active mode.
    EXPECT_TRUE(p.controller.AllocBarMouseDown(p.a, p.a.StartIst));
    ASSERT_EQ(p.a.SubAGlist()->Count(), 3);
    EXPECT_EQ(p.Listed(p.m1).size(), 3) << "the parts take the operation's place in the list";

    p.controller.ToggleMode(TviewerMBLmode::vmmWPunite);
    // Clicking one of the three parts is enough to unite them all, and the whole operation returns
    // to the list in their place.
    p.controller.AllocBarMouseDown(*p.a.SubAGlist()->Item(1), 0);
    EXPECT_TRUE(p.a.SubAGlist()->IsEmpty());
    EXPECT_EQ(p.Listed(p.m1), Ops{&p.a});

    // Unite is still active from above, so this second press switches it off.
    p.controller.ToggleMode(TviewerMBLmode::vmmWPunite);
    EXPECT_FALSE(p.controller.AllocBarMouseDown(p.a, 0)) << "no mode: the chart's own click";
    // Works for a single click and needs no tool mode.
    p.controller.StartDivideByClick();
    // The clicked time is the cut: one hour before the end leaves 60 / 2 = 30 pieces for the
    // second part and 60 for the first.
    p.controller.AllocBarMouseDown(p.a, p.a.resultEndTime - Hours(1));
    ASSERT_EQ(p.a.SubAGlist()->Count(), 2);
    EXPECT_FALSE(p.controller.DivideByClick()) << "the click mode ends";
    EXPECT_NEAR(p.a.SubAGlist()->Item(1)->menge, 30, 1e-6) << "the last hour: 30 pieces";
    // Thirds, unite and the divide by click count one each; the click without a mode adds nothing.
    EXPECT_EQ(p.host.refreshes, 3);
}

TEST(AllocationLines, DoubleClicksTakeLinesInAndOut) {
    AllocationPlan p;
    // Divided before it is listed, so the line stands for two parts and no longer for one bar.
    p.a.Divide(2, false, 0, *Config);
    p.controller.PrioLineDoubleClick(p.a);
    EXPECT_EQ(p.Listed(p.m1).size(), 2) << "both parts of the line";

    // One part is clicked, yet its sibling has to go as well, otherwise the line would stay half
    // allocated.
    p.controller.AllocBarDoubleClick(*p.a.SubAGlist()->Item(0));
    EXPECT_TRUE(p.Listed(p.m1).empty()) << "all parts of the upper operation leave";

    // The same double click adds a line that is not listed and removes one that is.
    p.controller.PrioLineDoubleClick(p.c);
    p.controller.PrioLineDoubleClick(p.c);
    EXPECT_TRUE(p.Listed(p.m3).empty()) << "a line in use leaves the lists";
}

TEST(AllocationLines, TakingOverForDaysCountsFromNow) {
    struct Case {
        QString days;
        Ops expected; // on M1 and M3: a Tuesday, b Thursday, c Saturday
    };
    AllocationPlan p;
    // Counted from noon of day 0, one day covers a on day 1, four days reach b on day 3 but not c
    // on day 5, and six days cover all three. Zero sets no limit, a negative count takes nothing,
    // and a leading blank is accepted.
    const Case cases[] = {{"-1", {}},
                          {"1", {&p.a}},
                          {" 4", {&p.a, &p.b}},
                          {"6", {&p.a, &p.b, &p.c}},
                          {"0", {&p.a, &p.b, &p.c}}};
    for (const Case& test : cases) {
        // One plan serves all the cases, so the lists are emptied before each.
        p.controller.ClearAllocation(false);
        p.controller.AddLinesForDays(test.days, At(0, 12));
        // b is on M2 as well, but M1 and M3 together show each operation once.
        Ops listed = p.Listed(p.m1);
        listed.insert(listed.end(), p.m3.AllocatedAGs().cbegin(), p.m3.AllocatedAGs().cend());
        EXPECT_EQ(listed, test.expected) << test.days.toStdString();
    }
}

TEST(AllocationLines, ClearingEmptiesTheListsAndCanKeepStartedOperations) {
    for (bool addStarted : {false, true}) {
        AllocationPlan p;
        // This timing entry is what makes a count as started; b and c have none.
        p.a.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, At(1, 8));
        p.controller.AddAllLines();
        ASSERT_EQ(p.Listed(p.m1).size(), 2);

        // With true the lists are cleared just the same, but the started a ends up on M1 again,
        // marked as listed.
        p.controller.ClearAllocation(addStarted);

        EXPECT_EQ(p.Listed(p.m1), addStarted ? Ops{&p.a} : Ops{});
        EXPECT_TRUE(p.Listed(p.m2).empty() && p.Listed(p.m3).empty());
        EXPECT_FALSE(p.b.isInMBL);
        EXPECT_EQ(p.a.isInMBL, addStarted);
        // The host is asked to rebuild when started operations are kept; a plain clearing leaves
        // that out.
        EXPECT_EQ(p.host.rebuilds, addStarted ? 1 : 0);
    }
}

// Lets the runner work without a window: its callbacks do nothing, because the tests look at the
// outcome, the dialogs and the lists.
class NoWindow : public TviewerCommandHost {
public:
    void SetWaitCursor(bool) override {}
    void RefreshAfterCommand(TviewerViewRefresh) override {}
    void CommandStatesChanged() override {}
};

// Reports a choice at all times, so no command is disabled for lack of one. The popup operation is
// set by the test, and null means that the menu was opened on no operation.
class ChoiceHost : public TviewerAllocationCommandHost {
public:
    bool HasChoice() const override { return true; }
    TviewerDataAG* PopupOperation() const override { return popup; }
    TviewerDataAG* popup = nullptr;
};

TEST(AllocationCommands, ADayCountThatIsNoNumberIsRefusedAndAddsNothing) {
    AllocationPlan p;
    ChoiceHost choice;
    TviewerCommandRegistry registry;
    RegisterAllocationCommands(registry, p.controller, choice, p.plan.settings.config);
    TviewerBusyState busy;
    NoWindow window;
    TviewerCommandRunner runner(registry, busy, window);
    ScriptedDialogs dialogs;
    // The answers have to be in place before the command runs, as it asks while running. The first
    // question is the input, the second the message that refuses it.
    dialogs.AnswerInputQuery(true, QStringLiteral("abc"));
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_EQ(runner.Run(QStringLiteral("MenuItemMBLDays")), TviewerCommandOutcome::failed);

    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[1].text,
              QStringLiteral("Sie müssen eine ganzzahlige Anzahl von Tagen angeben."));
    // M2 needs no look of its own: its one operation, b, would be on M1 too.
    EXPECT_TRUE(p.Listed(p.m1).empty() && p.Listed(p.m3).empty());
}

TEST(AllocationCommands, PopupEntriesForPartsNeedAPartAndModesShowTheirCheck) {
    AllocationPlan p;
    ChoiceHost choice;
    TviewerCommandRegistry registry;
    RegisterAllocationCommands(registry, p.controller, choice, p.plan.settings.config);
    // The references are kept for the whole test. Their state is worked out on each call, so the
    // same command changes its answer when the popup operation changes.
    const TviewerCommand& unite = *registry.Find(QStringLiteral("MenuItemAllocUnite"));
    const TviewerCommand& halve = *registry.Find(QStringLiteral("MenuItemAllocHalbieren"));

    EXPECT_FALSE(halve.enabled()) << "no popup operation";
    choice.popup = &p.a;
    EXPECT_TRUE(halve.enabled());
    // a is still undivided, so there is nothing to unite although an operation was chosen.
    EXPECT_FALSE(unite.enabled());
    // Divides a, which provides the part that the next line takes as popup operation.
    halve.run();
    choice.popup = p.a.SubAGlist()->Item(0);
    EXPECT_TRUE(unite.enabled());

    const TviewerCommand& divide = *registry.Find(AllocationToolIds().first());
    // Running the command presses the tool button: the first run switches the mode on, the second
    // off, and the check follows.
    divide.run();
    EXPECT_TRUE(divide.checked());
    divide.run();
    EXPECT_FALSE(divide.checked());
}

} // namespace

// The event loop and the run drivers: the order in which events are handled, the progress of
// large runs, arrange runs with their overridden settings, and runs asked for during a run.
#include "sim/simBuildPlan.h"
#include "sim/simRunPlan.h"
#include "support/fixedClock.h"
#include "support/logLineCapture.h"
#include "support/scriptedDialogs.h"
#include "support/serviceBinding.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A simulation whose events are handled by the test.
class ScriptedSim : public TviewerSim {
public:
    using TviewerSim::TviewerSim;

    std::function<void(TviewerSimEvent&)> onEvent;
    std::vector<std::pair<TEventType, TDateTime>> handled; // with the simulation time

protected:
    void HandleEvent(TviewerSimEvent& event) override {
        handled.emplace_back(event.EventType, simTime);
        if (onEvent)
            onEvent(event);
    }
};

class RecordingProgress final : public TviewerSimProgress {
public:
    void ShowProgress(int maxValue) override {
        calls.append(QStringLiteral("show %1").arg(maxValue));
    }
    void SetProgress(int position) override {
        calls.append(QStringLiteral("set %1").arg(position));
    }
    void HideProgress() override { calls.append(QStringLiteral("hide")); }

    QStringList calls;

private:
    ServiceBinding<TviewerSimProgress, BindSimProgress> binding_{this};
};

TviewerSimEvent ResourceEvent(TDateTime time, TEventType type) {
    return TviewerSimEvent(time, type, static_cast<TviewerSimResource*>(nullptr));
}

// --- Event loop ---------------------------------------------------------------------------

TEST(EventLoop, TheSimulationDoneEventKeepsTheTimeAndWhatItAddsComesAfterIt) {
    PlanFixture plan;
    ScriptedSim sim(plan.data);
    sim.Events.AddInOrder(ResourceEvent(Day, TEventType::etResCheck));
    sim.Events.AddSimDone();
    sim.Events.AddInOrder(ResourceEvent(Day + 1, TEventType::etResCheck));
    sim.onEvent = [&sim](TviewerSimEvent& event) {
        if (event.EventType == TEventType::etResCheck && sim.simTime == Day)
            sim.Events.AddInOrder(ResourceEvent(Day, TEventType::etResAvailable));
        if (event.EventType != TEventType::etSimDone)
            return;
        EXPECT_TRUE(sim.Events.IsEmpty()) << "taken out before it is handled";
        sim.Events.AddInOrder(ResourceEvent(Day, TEventType::etAGavailable)); // in the past
    };

    sim.Sim();

    using E = TEventType;
    EXPECT_THAT(sim.handled,
                ElementsAre(std::pair{E::etResCheck, Day}, std::pair{E::etResAvailable, Day},
                            std::pair{E::etResCheck, Day + 1}, std::pair{E::etSimDone, Day + 1},
                            std::pair{E::etAGavailable, Day + 1}));
}

TEST(EventLoop, ShowsProgressInStepsOfMoreThan5000FinishedOperations) {
    PlanFixture plan;
    RecordingProgress progress;
    ScriptedSim sim(plan.data);
    for (int event = 0; event < 20; ++event)
        sim.Events.AddInOrder(ResourceEvent(Day, TEventType::etAGdone));
    sim.onEvent = [&sim](TviewerSimEvent&) { sim.doneAGs += 1000; };
    sim.showProgress = true;

    sim.Sim();

    EXPECT_THAT(progress.calls, ElementsAre("set 6000", "set 12000", "set 18000"));
}

// --- Run drivers --------------------------------------------------------------------------

TEST(SimRun, ShowsProgressFrom25001Operations) {
    PlanFixture plan;
    // An order a resource, so that no queue grows long.
    TviewerDataRessource* m1 = nullptr;
    for (int order = 0; order < 250; ++order) {
        TviewerDataRessource& resource = plan.build.Resource(QStringLiteral("M%1").arg(order));
        m1 = m1 ? m1 : &resource;
        TviewerDataAuftrag& built = plan.build.Order(QStringLiteral("A%1").arg(order));
        for (int step = 0; step < 100; ++step)
            plan.build.Operation(QStringLiteral("A%1-%2").arg(order).arg(step), built, {&resource});
    }
    RecordingProgress progress;
    TviewerSim sim(plan.data);

    sim.DoAll();
    EXPECT_EQ(sim.AGs.Count(), 25000);
    EXPECT_THAT(progress.calls, IsEmpty());
    EXPECT_FALSE(sim.showProgress);

    plan.build.Operation("A0-100", *plan.data.Auftraege->Item(0), {m1});
    sim.DoAll();
    // Every step of more than 5000 finished operations moves the bar.
    EXPECT_THAT(progress.calls, ElementsAre("show 25001", "set 5001", "set 10002", "set 15003",
                                            "set 20004", "hide"));
    EXPECT_TRUE(sim.showProgress);
}

TEST(SimRun, ARepeatedRunResetsTheModelUnlessAnArrangeRunCameBefore) {
    BuildPlan p;
    LogLineCapture log;
    p.sim.DoAll();
    const TviewerSimAG* built = p.SimAG(p.a1_10);

    p.sim.DoRerun();
    EXPECT_TRUE(log.HasLine({"Zurücksetzen des Simualtionsmodells..."}));
    EXPECT_EQ(p.SimAG(p.a1_10), built) << "the same model";

    p.sim.DoArrange({});
    EXPECT_TRUE(p.sim.forbidReset);
    log.lines.clear();
    p.sim.DoRerun();
    EXPECT_THAT(log.lines, testing::Contains("Simulationsmodell wird erstellt..."));
    EXPECT_FALSE(log.HasLine({"Zurücksetzen"}));
    EXPECT_NE(p.SimAG(p.a1_10), nullptr);
}

// A batch run's model keeps nothing to reset it with: a repeated run builds anew and plans as
// the first did.
TEST(SimRun, AModelBuiltForOneRunIsBuiltAnewForARepeatedRun) {
    BuildPlan p;
    LogLineCapture log;
    p.sim.oneRunPerBuild = true;
    p.sim.DoAll();
    const TDateTime firstStart = p.coupled.StartIst;
    const TDateTime firstEnd = p.coupled.resultEndTime;

    log.lines.clear();
    p.sim.DoRerun();
    EXPECT_THAT(log.lines, testing::Contains("Simulationsmodell wird erstellt..."));
    EXPECT_FALSE(log.HasLine({"Zurücksetzen"}));
    EXPECT_EQ(p.coupled.StartIst, firstStart);
    EXPECT_EQ(p.coupled.resultEndTime, firstEnd);
}

TEST(SimRun, AnArrangeRunOfNoResourcesBuildsNeitherResourcesNorOrders) {
    BuildPlan p;
    p.sim.DoArrange({});
    EXPECT_EQ(p.sim.Resources.Count(), 0);
    EXPECT_EQ(p.sim.Orders.Count(), 0);
    EXPECT_EQ(p.sim.AGs.Count(), 0);
}

// The arrange run overrides settings for its own time only; it starts at the first operation
// of its resources when the settings say so.
TEST(SimRun, AnArrangeRunRestoresTheSettingsItOverrides) {
    BuildPlan p;
    LogLineCapture log;
    p.plan.settings.config.simArrangeStart = TviewerSimArrangeStart::vsasFirstOperation;
    p.sim.settings().simStart = Day - 3;
    p.sim.settings().frozenMode = TviewerFrozenMode::vfmKeepComplete;
    p.sim.settings().delayFV = 2;
    p.sim.settings().CalcEarliestOrderStart = p.sim.settings().SetupOpt = true;
    const TviewerSimSettings before = p.sim.settings();

    p.sim.DoArrange({&p.m2});

    EXPECT_EQ(SimResourceOf(p.m1), nullptr);
    EXPECT_DOUBLE_EQ(SimResourceOf(p.m2)->frozenDays, 36500);
    const TDateTime firstOnM2 = std::min(p.a2_30.StartIst, p.a3_20.StartIst);
    EXPECT_DOUBLE_EQ(p.sim.arrangeStart, firstOnM2);
    EXPECT_TRUE(log.HasLine(
        {"Simulationszeit zum Start: " + FormatDateTime(QStringLiteral("c"), firstOnM2)}));
    const TviewerSimSettings& after = p.sim.settings();
    EXPECT_EQ(after.simStart, before.simStart);
    EXPECT_EQ(after.ignoreGroups, before.ignoreGroups);
    EXPECT_EQ(after.useFrozenZone, before.useFrozenZone);
    EXPECT_EQ(after.frozenMode, before.frozenMode);
    EXPECT_EQ(after.delayFV, before.delayFV);
    EXPECT_EQ(after.CalcEarliestOrderStart, before.CalcEarliestOrderStart);
    EXPECT_EQ(after.SetupOpt, before.SetupOpt);
    EXPECT_FALSE(p.sim.ArrangeMode);
    EXPECT_THAT(p.sim.ArrangeResList, IsEmpty());
}

// M is arranged from Day on. A-20 comes earlier than its predecessor A-10 ended, C-20 later
// than its successor C-30 began, as the arrangement passes A-10 and C-10 through from Day on:
//   P  A-10 1h-3h       Q  C-10 -4h-4h
//   M  A-20 4h-6h, C-20 6h-8h     arranged: A-20 2h-4h, C-20 8h-10h
//   S  C-30 9h-11h, A-30 12h-14h
struct ArrangeNeighboursPlan : RunPlan {
    ArrangeNeighboursPlan() {
        plan.build.Chain(a10, a20);
        plan.build.Chain(a20, a30);
        plan.build.Chain(c10, c20);
        plan.build.Chain(c20, c30);
    }
    TviewerDataRessource& p = Resource("P");
    TviewerDataRessource& q = Resource("Q");
    TviewerDataRessource& m = Resource("M");
    TviewerDataRessource& s = Resource("S");
    TviewerDataAuftrag& a = plan.build.Order("A");
    TviewerDataAuftrag& c = plan.build.Order("C");
    TviewerDataAG& a10 = Operation("A-10", a, {&p}, Day + Hours(1));
    TviewerDataAG& a20 = Operation("A-20", a, {&m}, Day + Hours(4));
    TviewerDataAG& a30 = Operation("A-30", a, {&s}, Day + Hours(12));
    TviewerDataAG& c10 = Operation("C-10", c, {&q}, Day - Hours(4), 8);
    TviewerDataAG& c20 = Operation("C-20", c, {&m}, Day + Hours(6));
    TviewerDataAG& c30 = Operation("C-30", c, {&s}, Day + Hours(9));
};

// After the arrangement the predecessors and successors of the arranged operations stay where
// they were, give way where they overlap, or are scheduled anew from them; the arranged
// operations keep their places.
TEST(SimRun, AnArrangeRunAdjustsThePredecessorsAndSuccessorsAsTheSettingsSay) {
    using enum TviewerSimArrangePredSucc;
    const struct {
        TviewerSimArrangePredSucc pred;
        TviewerSimArrangePredSucc succ;
        double a10, c10, c30, a30;   // starts in hours from Day
        bool modelForOneRun = false; // as a batch run builds it
    } cases[] = {
        {vsaUnchanged, vsaUnchanged, 1, -4, 9, 12},
        {vsaUnchanged, vsaUnchanged, 1, -4, 9, 12, true},
        {vsaCorrectOverlap, vsaCorrectOverlap, 0, -4, 10, 12},
        {vsaReschedule, vsaReschedule, 0, 0, 10, 4},
        {vsaUnchanged, vsaReschedule, 1, -4, 10, 4},
        {vsaReschedule, vsaUnchanged, 0, 0, 9, 12},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(row.pred) << " " << int(row.succ) << " " << row.modelForOneRun);
        ArrangeNeighboursPlan p;
        p.sim.oneRunPerBuild = row.modelForOneRun;
        const FixedClock clock(Day - 1); // nothing lies in the past
        p.plan.settings.config.simArrangePred = row.pred;
        p.plan.settings.config.simArrangeSucc = row.succ;
        // No pass of the run itself clears the scheduling marks.
        p.plan.settings.config.simFixBackwardMode = TviewerBackwardSchedule::vbsNever;

        p.sim.DoArrange({&p.m});

        EXPECT_DOUBLE_EQ(p.a20.StartIst, Day + Hours(2));
        EXPECT_DOUBLE_EQ(p.c20.StartIst, Day + Hours(8));
        EXPECT_DOUBLE_EQ(p.a10.StartIst, Day + Hours(row.a10));
        EXPECT_DOUBLE_EQ(p.c10.StartIst, Day + Hours(row.c10));
        EXPECT_DOUBLE_EQ(p.c30.StartIst, Day + Hours(row.c30));
        EXPECT_DOUBLE_EQ(p.a30.StartIst, Day + Hours(row.a30));
        EXPECT_DOUBLE_EQ(p.a10.resultEndTime, p.a10.StartIst + Hours(2)) << "laid again";

        // The marks the first run's scheduling left do not keep the next run from it.
        Lay(p.a30, Day + Hours(12));
        p.sim.DoArrange({&p.m});
        EXPECT_DOUBLE_EQ(p.a30.StartIst, Day + Hours(row.a30));
    }
}

// P works from 06:00 to 10:00 at 50 % and from 10:00 to 14:00 at 100 %; A-10 needs two hours
// of its work, A-20 one on M. Arranged from 07:00, M takes A-20 when A-10, passed through from
// there, is done: at 11:00, a run counted at the 50 % it begins with. With the predecessors'
// overlaps corrected, A-10 gives way back from 11:00, a run counted at the 100 % it ends with:
// 09:00 to 11:00. Laid forward from 09:00 it would take to 13:00. Arranged again with the
// predecessors left as they are, A-10 goes back to where it was and still ends when A-20 starts.
TEST(SimRun, AnArrangeRunPutsBackAPredecessorLaidBackToItsEnd) {
    using enum TviewerSimArrangePredSucc;
    RunPlan p;
    TviewerDataRessource& shifts = p.plan.build.Resource("P");
    TviewerDataPeriode& plan = p.plan.build.ShiftPlan("P-Plan", Day - 7, Day + 60, &shifts, 1);
    p.plan.build.Shift(plan, Hours(6), Hours(10)).leistungsgrad = 50;
    p.plan.build.Shift(plan, Hours(10), Hours(14));
    TviewerDataRessource& m = p.Resource("M");
    TviewerDataAuftrag& a = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", a, {&shifts}, Day + Hours(10));
    TviewerDataAG& a20 = p.Operation("A-20", a, {&m}, Day + Hours(12), 1);
    p.plan.build.Chain(a10, a20);
    const FixedClock clock(Day - 1);
    p.sim.settings().simStart = Day + Hours(7);
    TConfig& config = p.plan.settings.config;
    config.simFixBackwardMode = TviewerBackwardSchedule::vbsNever;

    for (const TviewerSimArrangePredSucc adjust : {vsaCorrectOverlap, vsaUnchanged}) {
        SCOPED_TRACE(int(adjust));
        config.simArrangePred = config.simArrangeSucc = adjust;

        p.sim.DoArrange({&m});

        EXPECT_DOUBLE_EQ(a20.StartIst, Day + Hours(11));
        EXPECT_NEAR(a10.StartIst, Day + Hours(9), OneMillisecond);
        EXPECT_NEAR(a10.resultEndTime, Day + Hours(11), OneMillisecond);
    }
}

// P works from 06:00 to 10:00 at 100 % and from 10:00 to 14:00 at 50 %; A-10 needs two hours of
// its work, A-20 one on M, not before 11:00. Arranged from 07:00 with the predecessors
// rescheduled, A-10 is laid back from 11:00, a run counted at the 50 % it ends with: 07:00 to
// 11:00. Laid forward from 07:00 it would end at 09:00. Arranged again with both sides left as
// they are, nothing changes.
TEST(SimRun, ASecondArrangeRunLeavesAPredecessorLaidBackWhereItIs) {
    using enum TviewerSimArrangePredSucc;
    RunPlan p;
    TviewerDataRessource& shifts = p.plan.build.Resource("P");
    TviewerDataPeriode& plan = p.plan.build.ShiftPlan("P-Plan", Day - 7, Day + 60, &shifts, 1);
    p.plan.build.Shift(plan, Hours(6), Hours(10));
    p.plan.build.Shift(plan, Hours(10), Hours(14)).leistungsgrad = 50;
    TviewerDataRessource& m = p.Resource("M");
    TviewerDataAuftrag& a = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", a, {&shifts}, Day + Hours(7));
    TviewerDataAG& a20 = p.Operation("A-20", a, {&m}, Day + Hours(11), 1);
    a20.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, Day + Hours(11));
    p.plan.build.Chain(a10, a20);
    const FixedClock clock(Day - 1);
    p.sim.settings().simStart = Day + Hours(7);
    TConfig& config = p.plan.settings.config;
    config.simFixBackwardMode = TviewerBackwardSchedule::vbsNever;
    config.simArrangePred = vsaReschedule;
    p.sim.DoArrange({&m});
    ASSERT_NEAR(a10.StartIst, Day + Hours(7), OneMillisecond);
    ASSERT_NEAR(a10.resultEndTime, Day + Hours(11), OneMillisecond);

    config.simArrangePred = config.simArrangeSucc = vsaUnchanged;
    p.sim.DoArrange({&m});

    EXPECT_NEAR(a10.StartIst, Day + Hours(7), OneMillisecond);
    EXPECT_NEAR(a10.resultEndTime, Day + Hours(11), OneMillisecond);
    EXPECT_NEAR(a20.StartIst, Day + Hours(11), OneMillisecond);
}

TEST(SimRun, AGroupWithoutStartOrderCancelsTheRun) {
    BuildPlan p;
    LogLineCapture log;
    p.plan.data.useGroupForSetupOpt = true;
    p.plan.settings.config.simSetupOptCancelNoStartOrder = true;
    p.a1_10.EditLinkKeys().groupID = p.a3_10.EditLinkKeys().groupID = "G";

    p.sim.DoAll();

    EXPECT_THAT(log.lines,
                ElementsAre("Simulationsmodell wird erstellt...",
                            "Die Simulation wurde abgebrochen, weil nicht für alle Gruppen ein "
                            "Startauftrag angegeben ist."));
}

// Log lines and progress let window messages run, and with them a click on a run command.
TEST(SimRun, ARunAskedForDuringARunIsRefused) {
    BuildPlan p;
    LogLineCapture log;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    const QMetaObject::Connection click =
        QObject::connect(&viewerLog(), &Tviewer_log::lineAdded, [&p](const QString& line) {
            if (line == "Initialisierungsphase...")
                p.sim.DoRerun();
        });

    p.sim.DoAll();
    QObject::disconnect(click);

    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains("läuft bereits"));
    EXPECT_EQ(log.lines.count("Simulation beendet."), 1);
    EXPECT_FALSE(log.HasLine({"Zurücksetzen"}));

    p.sim.DoRerun();
    EXPECT_TRUE(log.HasLine({"Zurücksetzen"})) << "a run after the end is no longer refused";
}

} // namespace

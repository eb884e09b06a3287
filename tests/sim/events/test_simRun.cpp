// The event loop and the run drivers: the order in which events are handled, the progress of
// large runs, arrange runs with their overridden settings, and runs asked for during a run.
#include "sim/simBuildPlan.h"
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

/*
 * Checks how a simulation run is started, guarded, ended and reported, without calculating a
 * schedule. The simulation and the host are replaced by recorders that write into one journal
 * together with the status window's signals, so the order of steps across all three can be
 * compared as a list of strings. A test prepares the menu line, the filter or the tab values,
 * starts a run through the control and then compares the result, the journal and the message
 * boxes. A hook inside the recorded run lets a test change the plan, start a nested run or throw
 * while the run is under way.
 */
#include "session/runs/simRunControl.h"

#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/user.h"
#include "sim/sim.h"
#include "support/calendarWeek.h"
#include "support/loggedInUser.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Records the runs asked of it in the shared journal instead of running them.
class SpySim final : public TviewerSim {
public:
    // The base class gets the real plan data, so whatever is not overridden, such as BuildModel,
    // works on the fixture's plan. The journal is held by reference and has to outlive the spy.
    SpySim(TviewerData& data, QStringList& journal) : TviewerSim(data), journal_(journal) {}

    void DoAll() override { Record(QStringLiteral("DoAll")); }
    void DoRerun() override { Record(QStringLiteral("DoRerun")); }
    void DoArrange(const QList<TviewerDataRessource*>& resources) override {
        QStringList keys;
        for (const TviewerDataRessource* resource : resources)
            keys << resource->originalID;
        // The keys of the resources are joined by commas. An arrangement of no resource still
        // leaves an entry, "DoArrange " with its trailing blank.
        Record(QStringLiteral("DoArrange ") + keys.join(','));
    }

    std::function<void()> duringRun; // what happens while the run is under way
    // The reason a run ends with; vscNone lets it count as completed.
    TviewerSimCancelReason cancelWith = TviewerSimCancelReason::vscNone;

private:
    // The call is noted first, then the hook runs, and the cancel reason is set last. A hook that
    // throws leaves the entry in the journal but never reaches the cancel reason.
    void Record(const QString& call) {
        journal_ << call;
        if (duringRun)
            duringRun();
        fCancelReason = cancelWith;
    }

    QStringList& journal_;
};

class RecordingRunHost final : public TviewerSimRunHost {
public:
    explicit RecordingRunHost(QStringList& journal) : journal_(journal) {}

    // Left out of the journal on purpose of comparison: the expected lists hold only the steps of
    // a run.
    void SimValuesChanged() override {}
    TviewerDataRessource* PopupLineResource() const override { return popupResource; }
    void ClearSimOrders() override { journal_ << QStringLiteral("ClearSimOrders"); }
    void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) override {
        journal_ << QStringLiteral("AfterScheduleRefresh");
        refreshedFrom = {oldMin, oldMax};
    }
    void ShowSimOrdersByNumber() override { journal_ << QStringLiteral("ShowSimOrdersByNumber"); }
    void SimRunning(bool running) override {
        journal_ << (running ? QStringLiteral("running") : QStringLiteral("ended"));
    }

    TviewerDataRessource* popupResource = nullptr;
    // No plan span used in these tests equals this pair, so a refresh that never came cannot pass
    // for one with the right span.
    std::pair<TDateTime, TDateTime> refreshedFrom{-1, -1};

private:
    QStringList& journal_;
};

// Two resources and the tab's settings as a fresh configuration fills them; the status
// window's showing and hiding are journalled with the rest.
struct RunControlFixture : ::testing::Test {
    // Both connections use receiver as their context and end with it. As the last member it is
    // destroyed first, so the global log can no longer reach the journal through a fixture that is
    // being torn down.
    RunControlFixture() {
        QObject::connect(&viewerLog(), &Tviewer_log::jobStarted, &receiver,
                         [this] { journal << QStringLiteral("ShowLog"); });
        QObject::connect(&viewerLog(), &Tviewer_log::jobEnded, &receiver,
                         [this] { journal << QStringLiteral("HideLog"); });
    }

    // Members are built in the order they stand. The plan must exist before its resources and the
    // spy, the journal before the two recorders that refer to it, and everything before the
    // control.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    QStringList journal;
    SpySim sim{plan.data, journal};
    RecordingRunHost host{journal};
    TviewerFilter filter;
    // The control is given this object itself: tests change the values, like the filter, after the
    // control is built and expect the next run to use them.
    TviewerSimTabValues values = SimTabValuesFromConfig(plan.settings.config, Monday);
    TviewerSimRunControl control{sim, plan.settings.config, filter, values, host};
    QObject receiver;
};

struct ModeCase {
    int mode;
    bool silent;
    // An empty list means that the mode runs nothing, and the expected result is derived from that
    // too.
    QStringList journal;
};
} // namespace

TEST_F(RunControlFixture, EachModeRunsItsSimulationAndRefreshesAfterIt) {
    // The menu line is M1 while only M2 matches the filter, so an arranging mode that took its
    // resource from the wrong source would show the wrong key.
    host.popupResource = &m1;
    filter.active = true;
    m2.filterMatched = true;
    // The order list is cleared before the status window opens, and the plan is refreshed only
    // after the run state has ended and the window is hidden.
    const QStringList fullRun = {"ClearSimOrders",
                                 "ShowLog",
                                 "running",
                                 "DoAll",
                                 "ended",
                                 "HideLog",
                                 "AfterScheduleRefresh",
                                 "ShowSimOrdersByNumber"};
    const ModeCase cases[] = {
        {simRunMode::full, false, fullRun},
        {simRunMode::full,
         true,
         {"ClearSimOrders", "running", "DoAll", "ended", "AfterScheduleRefresh",
          "ShowSimOrdersByNumber"}},
        {simRunMode::rerun,
         false,
         {"ClearSimOrders", "ShowLog", "running", "DoRerun", "ended", "HideLog",
          "AfterScheduleRefresh", "ShowSimOrdersByNumber"}},
        // Arranging never touches the status window; one resource keeps the order list.
        {simRunMode::arrangeResource,
         false,
         {"running", "DoArrange M1", "ended", "AfterScheduleRefresh"}},
        {simRunMode::arrangeFiltered,
         false,
         {"running", "DoArrange M2", "ended", "AfterScheduleRefresh", "ShowSimOrdersByNumber"}},
        {4, false, {}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.silent ? " silent" : ""));
        // The control and the journal are shared by all the cases, so the entries of the previous
        // run have to go first.
        journal.clear();
        EXPECT_EQ(control.RunSimulation(c.mode, c.silent), !c.journal.isEmpty());
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(RunControlFixture, TheRefreshGetsThePlanSpanFromBeforeTheRun) {
    plan.data.minAGStart = At(0, 6);
    plan.data.maxAGEnd = At(4, 22);
    // The run moves both ends of the plan. If the control read the span only afterwards, the
    // refresh would get day 1 to day 9 instead of day 0 to day 4.
    sim.duringRun = [this] {
        plan.data.minAGStart = At(1, 6);
        plan.data.maxAGEnd = At(9, 22);
    };
    values.complexSupplement = "0.75";

    ASSERT_TRUE(control.RunSimulation(simRunMode::full, true));

    EXPECT_EQ(host.refreshedFrom, std::make_pair(At(0, 6), At(4, 22)));
    // The text from the tab has reached the simulation as a number, so the settings are handed
    // over as part of starting the run.
    EXPECT_DOUBLE_EQ(sim.settings().complexSupplement, 0.75);
}

TEST_F(RunControlFixture, ArrangingWithoutAResourceOrMatchRunsAccordingly) {
    // No line under the context menu: nothing runs.
    EXPECT_FALSE(control.RunSimulation(simRunMode::arrangeResource, false));
    EXPECT_TRUE(journal.isEmpty());
    // The filter active but matching nothing: an arrangement of no resource.
    filter.active = true;
    // Unlike a missing menu line, an empty match counts as a run and returns true.
    EXPECT_TRUE(control.RunSimulation(simRunMode::arrangeFiltered, false));
    // The entry at index 1 follows "running". The value call yields an empty string when the
    // journal is too short, so a missing run fails the comparison instead of reading out of range.
    EXPECT_EQ(journal.value(1), "DoArrange ");
}

// Permanent arranging names the line of the moved operation; the context menu's line is not
// asked for.
TEST_F(RunControlFixture, ArrangingANamedLineArrangesItsResourceAlone) {
    host.popupResource = &m1;

    // M1 is under the context menu, yet M2 must be arranged: the line passed in decides.
    EXPECT_TRUE(control.ArrangeLine(&m2));
    EXPECT_EQ(journal, QStringList({"running", "DoArrange M2", "ended", "AfterScheduleRefresh"}));

    journal.clear();
    EXPECT_FALSE(control.ArrangeLine(nullptr));
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(RunControlFixture, AUserWithoutTheRightRunsNothing) {
    LoggedInUser user(false);
    // Menu line and filter are both set, so the arranging modes have something to arrange and can
    // be stopped only by the missing right.
    host.popupResource = &m1;
    filter.active = true;
    ScriptedDialogs dialogs;
    for (int mode : {simRunMode::full, simRunMode::rerun, simRunMode::arrangeResource,
                     simRunMode::arrangeFiltered}) {
        // Each mode raises its own message and uses up one queued reply, which gives the four
        // questions counted below.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_FALSE(control.RunSimulation(mode, false));
    }
    EXPECT_TRUE(journal.isEmpty());
    ASSERT_EQ(dialogs.Questions().size(), 4u);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Sie haben nicht die nötige Berechtigung, um die Simulation zu starten.");
    EXPECT_EQ(dialogs.Questions().back().type, TMsgDlgType::mtError);
}

TEST_F(RunControlFixture, AUserWithTheRightRuns) {
    LoggedInUser user(true);
    EXPECT_TRUE(control.RunSimulation(simRunMode::full, true));
}

// The bad field is found before anything changes: the order list, the status window and the
// simulation's settings stay as they were.
TEST_F(RunControlFixture, ABadSynchronisationFieldChangesNothing) {
    // The supplement in the tab is valid and differs from this one. Were the settings copied field
    // by field before the bad one was found, 0.9 would stand here instead of 0.125.
    sim.settings().complexSupplement = 0.125;
    values.complexSupplement = "0.9";
    values.calcEarliestExeAdd = "14,5";
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(control.RunSimulation(simRunMode::full, false));

    EXPECT_TRUE(journal.isEmpty());
    EXPECT_DOUBLE_EQ(sim.settings().complexSupplement, 0.125);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "'14,5' ist kein gültiger Gleitkommawert.");
    EXPECT_FALSE(control.running());
}

TEST_F(RunControlFixture, ACancelledRunIsReportedAndRefreshesNothing) {
    sim.cancelWith = TviewerSimCancelReason::vscGroupNoStartOrder;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(control.RunSimulation(simRunMode::full, false));

    // A cancelled run still ends its run state and hides the status window. Only the refresh and
    // the order list by number are missing, while the clearing beforehand has already happened.
    EXPECT_EQ(journal,
              QStringList({"ClearSimOrders", "ShowLog", "running", "DoAll", "ended", "HideLog"}));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Die Simulation wurde abgebrochen, weil nicht für "
                                           "alle Gruppen ein Startauftrag angegeben ist.");
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
}

TEST_F(RunControlFixture, ARunUnderWayCannotBeStartedAgain) {
    // Starts as true so that the check below fails if the nested start never took place, not only
    // if it succeeded.
    bool nestedStarted = true;
    sim.duringRun = [&] {
        sim.duringRun = nullptr;
        EXPECT_TRUE(control.running());
        nestedStarted = control.RunSimulation(simRunMode::rerun, true);
    };
    EXPECT_TRUE(control.RunSimulation(simRunMode::full, true));
    EXPECT_FALSE(nestedStarted);
    // The refused second start must not signal a run to the host, and the outer run still
    // completes normally.
    EXPECT_EQ(journal.count("running"), 1);
    EXPECT_FALSE(control.running());
}

TEST_F(RunControlFixture, AFailedRunEndsTheRunStateAndHidesTheStatusWindow) {
    // The exception leaves the spy in the middle of DoAll. The control has to catch it, show its
    // text and return false, and still go through "ended" and "HideLog"; otherwise the run state
    // would block the next start.
    sim.duringRun = [] { throw EViewerError(QStringLiteral("Fehler im Lauf")); };
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(control.RunSimulation(simRunMode::full, false));

    EXPECT_EQ(journal,
              QStringList({"ClearSimOrders", "ShowLog", "running", "DoAll", "ended", "HideLog"}));
    EXPECT_FALSE(control.running());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Fehler im Lauf");
}

TEST(ArrangePermanently, AfterAMoveAsTheSettingSays) {
    TestSettings settings;
    // Keeps its default capacity kind, which has to count as limited for the second case to hold.
    TviewerDataRessource limited;
    TviewerDataRessource unlimited;
    unlimited.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    using enum TviewerSimArrangePermanent;
    struct Case {
        bool moved;
        bool active;
        TviewerSimArrangePermanent setting;
        const TviewerDataRessource* line;
        bool arranges;
    };
    // A move that did not happen, the switch being off and vsapNever each rule arranging out. The
    // line matters only for vsapLimitedCapa, where an unlimited resource or no line at all means
    // no arranging.
    const Case cases[] = {
        {true, true, vsapAlways, &unlimited, true},
        {true, true, vsapLimitedCapa, &limited, true},
        {true, true, vsapLimitedCapa, &unlimited, false},
        {true, true, vsapLimitedCapa, nullptr, false},
        {true, true, vsapNever, &limited, false},
        {true, false, vsapAlways, &limited, false},
        {false, true, vsapAlways, &limited, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << c.active << int(c.setting));
        TConfig config;
        config.arrangePermanentActive = c.active;
        config.simArrangePermanent = c.setting;
        EXPECT_EQ(ArrangesPermanently(c.moved, config, c.line), c.arranges);
    }
}

TEST_F(RunControlFixture, TheStartButtonRunsInFullUntilThereIsAResult) {
    EXPECT_EQ(control.StartButtonMode(1), simRunMode::full);
    TviewerDataAuftrag& order = plan.build.Order("A1");
    plan.build.Operation("A1-10", order, {&m1});
    // The spy does not override BuildModel, so the real model is built from the one operation.
    // That alone makes the button offer a rerun with 1, while 0 still yields a full run.
    sim.BuildModel();
    EXPECT_EQ(control.StartButtonMode(1), simRunMode::rerun);
    EXPECT_EQ(control.StartButtonMode(0), simRunMode::full);
}

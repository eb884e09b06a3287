// The session's work on the plan holds the busy state while it runs, and nothing else starts
// meanwhile: neither a command nor the start step can load, close, simulate, schedule or export
// a plan that other work holds. The start-up pass leaves the settings as they are.
#include "session/session.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"
#include "session/headlessHost.h"
#include "session/mainObjects.h"
#include "session/start/sessionStartHost.h"
#include "support/fixedClock.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"

#include <gtest/gtest.h>

TEST(Session, WorkOnAPlanThatOtherWorkHoldsIsRefusedAndChangesNothing) {
    TestProgramFolder program;
    TempFolder planFolder;
    TviewerHeadlessHost host;
    TviewerSession session(program.SettingsFile(), host, nullptr);
    QList<bool> changes;
    session.busy().AddObserver([&changes](bool busy) { changes << busy; });
    TviewerOpenDataSetArgs load;
    load.fileName = CopySamplePlan(planFolder);
    load.silent = true;
    ASSERT_EQ(session.OpenDataSet(load), TviewerLoadOutcome::loaded);
    EXPECT_EQ(changes, QList<bool>({true, false}));
    const int operations = session.objects().data().Arbeitsgaenge->Count();
    const TDateTime start = session.objects().data().minAGStart;

    {
        const TviewerBusyScope held(session.busy(), TviewerBusyWork::outsideRequest);
        EXPECT_EQ(session.OpenDataSet(load), TviewerLoadOutcome::cancelled);
        EXPECT_FALSE(session.RunSimulation(simRunMode::full, true));
        EXPECT_FALSE(session.RunWholePlanPass({}));
        EXPECT_EQ(session.ExportDataSet(TviewerExportCommand::batch, true),
                  TviewerExportOutcome::notStarted);
        EXPECT_FALSE(session.ClosePlan());
        EXPECT_EQ(session.busy().work(), TviewerBusyWork::outsideRequest);
    }

    EXPECT_FALSE(session.busy().busy());
    EXPECT_EQ(session.objects().data().Arbeitsgaenge->Count(), operations);
    EXPECT_EQ(session.objects().data().minAGStart, start);
    EXPECT_EQ(session.objects().data().lastSimStart, 0);
    // Free again: the next work starts.
    EXPECT_TRUE(
        session.RunWholePlanPass({.direction = TviewerStartPass::forward, .earliestStart = start}));
    EXPECT_EQ(changes, QList<bool>({true, false, true, false, true, false}));
}

// The start-up backward pass lays the plan from the orders' dates once and never pushes what
// lies in the past out of it; it chooses so without touching the settings, which a later save
// would otherwise keep. The planner's pass still follows the setting.
TEST(Session, AStartUpBackwardPassLeavesTheSavedSettingsByteEqual) {
    TestProgramFolder program;
    TempFolder planFolder;
    TviewerHeadlessHost host;
    TviewerSession session(program.SettingsFile(), host, nullptr);
    TviewerOpenDataSetArgs load;
    load.fileName = CopySamplePlan(planFolder);
    load.silent = true;
    ASSERT_EQ(session.OpenDataSet(load), TviewerLoadOutcome::loaded);
    const TviewerData& data = session.objects().data();
    // Every order's date lies in the past: a push out of the past would move operations.
    const FixedClock clock(data.maxAGEnd + 400);
    const auto startedFromNow = [&data, &clock] {
        int count = 0;
        for (const TviewerDataAG* operation : *data.Arbeitsgaenge)
            count += operation->StartIst >= clock.Now() ? 1 : 0;
        return count;
    };
    TConfig& config = session.objects().mutableConfig();
    ASSERT_TRUE(config.simForwardAfterBackwardSchedule);
    config.SaveToFileAs(program.folder.FilePath(QStringLiteral("before.ini")));

    TviewerSessionStartHost(session).RunBackwardSchedulingCommand();

    config.SaveToFileAs(program.folder.FilePath(QStringLiteral("after.ini")));
    EXPECT_EQ(program.folder.ReadFile(QStringLiteral("after.ini")),
              program.folder.ReadFile(QStringLiteral("before.ini")));
    EXPECT_EQ(startedFromNow(), 0);

    ASSERT_TRUE(session.RunWholePlanPass({.earliestStart = clock.Now()}));
    EXPECT_GT(startedFromNow(), 0);
}

// A session that the program bound no ERP databases to refuses the write-back in one error box
// and is free again afterwards.
TEST(Session, AWriteBackWithoutERPDatabasesSaysItIsNotAvailable) {
    TestProgramFolder program;
    TviewerHeadlessHost host;
    TviewerSession session(program.SettingsFile(), host, nullptr);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(session.ExportIVS());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Der Export über IVS ist in dieser Version nicht verfügbar.");
    EXPECT_FALSE(session.busy().busy());
}

// A hidden batch run inside a program that could make windows: it makes none. The program's own
// batch run (tests/session) shows the same without any display at all.
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/start/batchRun.h"
#include "support/sessionFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(HiddenBatchRun, LoadsSimulatesAndExportsWithoutMakingAWidget) {
    TestProgramFolder program;
    TempFolder planFolder;
    TempFolder exportFolder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIEWER_USERS_FILE),
                            program.folder.FilePath(QStringLiteral("vorlixUsers.qmf"))));
    TConfig settings;
    settings.exportDirMode = 1;
    settings.exportDirName = exportFolder.Path();
    settings.SaveToFileAs(program.SettingsFile());
    const QWidgetList before = QApplication::allWidgets();
    IDialogService* dialogs = SetDialogService(nullptr);
    const TviewerUser* user = viewerCurrentUser;

    const int exitCode =
        RunHiddenBatch({QStringLiteral("/simonly"), QStringLiteral("/login=planer"),
                        QStringLiteral("/password=vorlix"), CopySamplePlan(planFolder)},
                       nullptr);

    SetDialogService(dialogs);
    viewerCurrentUser = user; // the run's user is gone with the run
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(QDir(exportFolder.Path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QApplication::allWidgets(), before);
}

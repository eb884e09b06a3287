// The program's status window: a click on "Automatisch schließen" changes the planner's setting
// and saves the settings file at once; in a batch run it changes only the run's own choice.
#include "foundation/log/log.h"
#include "foundation/widgets/statusWindow.h"
#include "session/session.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"

#include <QCheckBox>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray FileText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(StatusWindowAutoClose, TheClickIsSavedAtOnceUnlessABatchRunMadeIt) {
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch run" : "planner's run");
        TestProgramFolder program;
        ManualTimers timers; // the window's start step never runs
        Tviewer_main window{QStringList{}};
        TviewerStatusWindow status(viewerLog());
        TviewerSessionState state;
        state.simOnlyMode = batch;
        window.session().EnterState(state);
        const QByteArray before = FileText(program.SettingsFile());
        ASSERT_TRUE(before.contains("\ncloseStatus=1"));

        viewerLog().ShowLog();
        auto* autoClose = status.findChild<QCheckBox*>(QStringLiteral("CheckAutoClose"));
        ASSERT_TRUE(autoClose && autoClose->isVisible());
        autoClose->click();
        viewerLog().HideLog();

        EXPECT_EQ(window.objects().config().closeStatus, batch);
        EXPECT_EQ(viewerLog().CloseStatus(), autoClose->isChecked());
        const QByteArray after = FileText(program.SettingsFile());
        if (batch)
            EXPECT_EQ(after, before);
        else
            EXPECT_TRUE(after.contains("\ncloseStatus=0"));
    }
}

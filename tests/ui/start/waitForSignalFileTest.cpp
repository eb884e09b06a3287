// The planner's wait for a signal file: the window looks for the file from its timer, deletes
// it once found, and "Abbrechen" ends the wait without touching anything.

#include "ui/start/waitForSignalFile.h"

#include "foundation/settings/config.h"
#include "session/export/signalFileWait.h"
#include "support/manualTimers.h"
#include "support/tempFolder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(WaitForSignalFileWindow, FindsAFileThatAppearsWhileItWaits) {
    ManualTimers timers;
    TempFolder folder;
    const QString signal = folder.FilePath("DONE");
    Tviewer_waitForSignalFile window;
    window.SetWaitFilename(signal);
    window.open();
    // Opening the window arms one timer and looks for nothing yet; the manual timers expire only
    // when the test fires them.
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed().front()->interval, 250); // the first look after the window shows
    timers.FireArmed();
    EXPECT_TRUE(window.isVisible());
    // The first look found no file, so the window stays open and has armed its timer again, now
    // with the regular interval.
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed().front()->interval, signalFileCheckIntervalMs);

    // An empty file is enough, because its existence is the signal and not its content.
    folder.WriteFile("DONE", "");
    timers.FireArmed();
    EXPECT_TRUE(window.foundFile());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(signal));
    // Once the file is found no timer stays armed, so no further look can follow.
    EXPECT_TRUE(timers.Armed().empty());
}

TEST(WaitForSignalFileWindow, ThePlannersWaitReportsTheFileFoundWithItsTexts) {
    ManualTimers timers;
    // WaitForSignalFile returns only when the wait is over, so the test cannot fire the timers by
    // hand in between; they expire from the event loop instead.
    timers.expiresOnEventLoop = true;
    TempFolder folder;
    const QString signal = folder.WriteFile("DONE", "");
    TviewerDialogSignalWait wait;
    EXPECT_EQ(wait.WaitForSignalFile(signal, "ERP", "Warte auf neue AG-Zeiten..."),
              TviewerSignalWaitResult::found);
    EXPECT_FALSE(QFileInfo::exists(signal));
}

TEST(WaitForSignalFileWindow, CancelEndsTheWaitAndDeletesNothing) {
    ManualTimers timers; // the window never looks
    TempFolder folder;
    const QString signal = folder.WriteFile("DONE", "");
    Tviewer_waitForSignalFile window;
    window.SetWaitFilename(signal);
    // Pressed before the window's first look.
    QTimer::singleShot(0, window.ButtonCancel(), &QPushButton::click);
    // exec() blocks until the window closes, so the click has to be queued before it and is
    // delivered by the event loop that exec() runs.
    window.exec();
    EXPECT_FALSE(window.foundFile());
    // The file was there during the whole wait, so its survival shows that cancelling does not
    // take the path that deletes it.
    EXPECT_TRUE(QFileInfo::exists(signal));
}

TEST(WaitForSignalFileWindow, WithoutAFileNameItClosesAtOnce) {
    ManualTimers timers;
    timers.expiresOnEventLoop = true;
    TviewerDialogSignalWait wait;
    // An empty name is reported as cancelled, not as found or timed out.
    EXPECT_EQ(wait.WaitForSignalFile("", "", ""), TviewerSignalWaitResult::cancelled);
}

TEST(RunKindSignalWait, AnUnattendedRunWaitsWithoutWindowUntilItsLimit) {
    TempFolder folder;
    TConfig config;
    // With a limit of 0 the wait gives up without holding up the test; DONE is never written in
    // the folder.
    config.exportWaitSignalFileTimeout = 0;
    // Each pass sets exactly one of the two flags, first simOnlyMode and then silentMode, so
    // either one alone has to lead to the wait without a window.
    for (const bool batch : {true, false}) {
        const TviewerSessionState runKind{
            .simOnlyMode = batch, .silentMode = !batch, .navConnection = {}};
        TviewerRunKindSignalWait wait(config, runKind, nullptr);
        EXPECT_EQ(wait.WaitForSignalFile(folder.FilePath("DONE"), "", ""),
                  TviewerSignalWaitResult::timedOut);
    }
}

} // namespace

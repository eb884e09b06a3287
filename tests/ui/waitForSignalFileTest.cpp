// The planner's wait for a signal file: the window looks for the file from its timer, deletes
// it once found, and "Abbrechen" ends the wait without touching anything.

#include "session/signalFileWait.h"
#include "ui/waitForSignalFile.h"

#include "foundation/config.h"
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
    TempFolder folder;
    const QString signal = folder.FilePath("DONE");
    // The timer fires only while an event loop runs, so the file can appear only because the
    // blocking call below keeps one going for at least this second.
    QTimer::singleShot(1000, [&folder] { folder.WriteFile("DONE", ""); });
    TviewerDialogSignalWait wait;
    EXPECT_EQ(wait.WaitForSignalFile(signal, "ERP", "Warte auf neue AG-Zeiten..."),
              TviewerSignalWaitResult::found);
    EXPECT_FALSE(QFileInfo::exists(signal));
}

TEST(WaitForSignalFileWindow, CancelEndsTheWaitAndDeletesNothing) {
    TempFolder folder;
    const QString signal = folder.WriteFile("DONE", "");
    Tviewer_waitForSignalFile window;
    window.SetWaitFilename(signal);
    // Pressed before the window's first look.
    QTimer::singleShot(0, window.ButtonCancel(), &QPushButton::click);
    // Blocks until the window closes and runs the event loop that delivers the queued click, so
    // the checks below see the finished state.
    window.exec();
    EXPECT_FALSE(window.foundFile());
    EXPECT_TRUE(QFileInfo::exists(signal));
}

TEST(WaitForSignalFileWindow, WithoutAFileNameItClosesAtOnce) {
    TviewerDialogSignalWait wait;
    // An empty name gives the same result as a cancelled wait, neither found nor timed out, so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(wait.WaitForSignalFile("", "", ""), TviewerSignalWaitResult::cancelled);
}

TEST(RunKindSignalWait, AnUnattendedRunWaitsWithoutWindowUntilItsLimit) {
    TempFolder folder;
    TConfig config;
    // With a limit of 0 and no file in the folder, the wait ends as timed out without holding the
    // test up.
    config.exportWaitSignalFileTimeout = 0;
    for (const bool batch : {true, false}) {
        // Exactly one flag is set in each pass, simOnlyMode first and silentMode second, so either
        // alone has to be enough.
        config.simOnlyMode = batch;
        config.silentMode = !batch;
        TviewerRunKindSignalWait wait(config, nullptr);
        EXPECT_EQ(wait.WaitForSignalFile(folder.FilePath("DONE"), "", ""),
                  TviewerSignalWaitResult::timedOut);
    }
}

} // namespace

/*
 * Drives the status window through the log it is attached to: a test calls the log and then reads
 * the window's child controls, found by object name. The fixture shares one settings object, one
 * log and one window per test. Log lines arrive in the list by way of the event loop, so they are
 * read through a helper that processes events first. Jobs, progress, cancelling and the height of
 * the window are each checked in both directions, shown and taken back.
 */
#include "foundation/log/log.h"
#include "foundation/widgets/statusWindow.h"
#include "support/consoleCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class StatusWindowTest : public testing::Test {
protected:
    // The body runs after the members are built, so the window is already attached to the log when
    // the settings are bound.
    StatusWindowTest() {
        settings.useMessageLog = false;
        log.BindSettings(&settings);
        // With no interval to wait for, ListLines gets by with processing the events once.
        log.SetRefreshInterval(0);
    }

    template <class T> T* Control(const char* name) {
        // The search matches class and object name together, so a control of another class counts
        // as missing too.
        T* control = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList ListLines() {
        QCoreApplication::processEvents(); // lines reach the list in batches
        auto* list = Control<QListWidget>("ListLog");
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }

    // The order matters: the log is given a pointer to the settings and the window takes the log,
    // and destruction in reverse removes the window first and the settings last.
    TviewerLogSettings settings;
    Tviewer_log log;
    TviewerStatusWindow window{log};
};

TEST_F(StatusWindowTest, JobDisablesTheOtherWindowsUntilItEndsAndThenCloses) {
    QWidget mainWindow;
    mainWindow.show();
    log.ShowLog();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Control<QPushButton>("ButtonClose")->isEnabled());
    // The test has not touched the setting, so this also pins automatic closing as the default.
    EXPECT_TRUE(Control<QCheckBox>("CheckAutoClose")->isChecked());

    log.AddMessageInfo(QStringLiteral("Lese Daten"));
    EXPECT_EQ(ListLines(), QStringList(QStringLiteral("Lese Daten")));
    log.HideLog();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window.isVisible());
    // Reading the list processes pending events first, so a line still waiting in a batch would
    // show up here.
    EXPECT_TRUE(ListLines().isEmpty()) << "closing empties the list";
}

TEST_F(StatusWindowTest, AnAlertBringsTheWindowUpWithItsLine) {
    ConsoleCapture console(log);
    log.AddMessageAlert(QStringLiteral("Einstellungen unvollständig"));
    EXPECT_TRUE(window.isVisible());
    // No job is running, so the window can be closed at once, unlike after ShowLog.
    EXPECT_TRUE(Control<QPushButton>("ButtonClose")->isEnabled());
    EXPECT_EQ(ListLines(), QStringList{QStringLiteral("Einstellungen unvollständig")});
    EXPECT_EQ(console.lines, QStringList{QStringLiteral("Einstellungen unvollständig")});
}

TEST_F(StatusWindowTest, WithoutAutoCloseTheJobEndEnablesClose) {
    // Set before the job starts, because the check box is expected to show it once ShowLog has
    // run.
    settings.closeStatus = false;
    log.ShowLog();
    EXPECT_FALSE(Control<QCheckBox>("CheckAutoClose")->isChecked());
    log.AddMessageFail(QStringLiteral("Fehler beim Import"));
    log.HideLog();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ListLines(), QStringList(QStringLiteral("Fehler beim Import")));

    auto* buttonClose = Control<QPushButton>("ButtonClose");
    ASSERT_TRUE(buttonClose->isEnabled());
    buttonClose->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(StatusWindowTest, ClosingDuringAJobGivesTheOtherWindowsBack) {
    QWidget mainWindow;
    mainWindow.show();
    log.ShowLog();
    // Closing ends the hold on the other windows before the job itself ends. The later HideLog
    // then has to cope with a window that is gone and must leave neither a disabled window nor a
    // wait cursor behind.
    window.close();
    EXPECT_TRUE(mainWindow.isEnabled());
    log.HideLog();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StatusWindowTest, ProgressBarIsShownMovedAndHidden) {
    // A child widget counts as visible just when its window is shown too, so the visibility checks
    // below need this.
    window.show();
    auto* panel = Control<QWidget>("PanelProgress");
    auto* bar = Control<QProgressBar>("ProgressLog");
    log.ShowProgress(200);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->value(), 0);
    // The argument is the new position, not a step: 50 of 200 puts the bar at a quarter.
    log.SetProgress(50);
    EXPECT_EQ(bar->value(), 50);
    log.HideProgress();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(StatusWindowTest, CancelButtonIsThereOnlyWhileATokenIsBound) {
    window.show();
    auto* buttonCancel = Control<QPushButton>("ButtonCancel");
    EXPECT_FALSE(buttonCancel->isVisible());
    TviewerCancelToken token;
    {
        // The button appears with the binding and goes with its destructor at the end of the
        // block. The token is declared outside, so it outlives the binding.
        TviewerCancelBinding binding(log, token);
        ASSERT_TRUE(buttonCancel->isVisible());
        buttonCancel->click();
        EXPECT_TRUE(token.IsCancelled());
    }
    EXPECT_FALSE(buttonCancel->isVisible());
}

TEST_F(StatusWindowTest, AutoCloseClickChangesTheSetting) {
    window.show();
    int saves = 0;
    log.SetSaveSettingsHook([&saves] { ++saves; });
    Control<QCheckBox>("CheckAutoClose")->click();
    // The click flips whatever state the box had, so the setting is compared with the box and not
    // with a fixed value.
    EXPECT_EQ(settings.closeStatus, Control<QCheckBox>("CheckAutoClose")->isChecked());
    EXPECT_EQ(saves, 1);
}

TEST_F(StatusWindowTest, EDPpanelGrowsTheWindowOnceAndShrinksItOnce) {
    window.show();
    const int initialHeight = window.height();
    log.ShowEDPprogress(5000, 0);
    const int grownHeight = window.height();
    EXPECT_GT(grownHeight, initialHeight);
    EXPECT_TRUE(Control<QWidget>("PanelEDPProgress")->isVisible());
    EXPECT_EQ(Control<QLabel>("LabelEDPallTotal")->text(), QStringLiteral("5000"));

    // Showing the panel again must not add its height a second time, and hiding it twice below
    // must not take it off twice.
    log.ShowEDPprogress(5000, 0);
    EXPECT_EQ(window.height(), grownHeight);
    log.InitEDPquery(1000, 0);
    // The position within the current query of 1000 goes to both the label and the bar.
    log.SetProgressEDP(300);
    EXPECT_EQ(Control<QLabel>("LabelEDPcurrentCount")->text(), QStringLiteral("300"));
    EXPECT_EQ(Control<QProgressBar>("ProgressEDPcurrent")->value(), 300);

    log.HideEDPprogress();
    EXPECT_EQ(window.height(), initialHeight);
    log.HideEDPprogress();
    EXPECT_EQ(window.height(), initialHeight);
    EXPECT_FALSE(Control<QWidget>("PanelEDPProgress")->isVisible());
}

} // namespace

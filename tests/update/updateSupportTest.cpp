/*
 * Runs the update and support part against a temporary program folder, with fakes for the web
 * service, the download, the program starter and the desktop. SupportFixture builds that part; a
 * test sets config values or service failures, triggers a check and then waits for the client's
 * runsEnded signal. Results are read from the shared config, from a second config loaded from the
 * saved file, from the recorders and from the files in the folder. Modal windows and message boxes
 * block their caller, so their handlers and answers are set up before the call that opens them.
 * The support commands and the small dialogs are tested without the fixture.
 */
#include "update/updateSupport.h"

#include "foundation/files/processStarter.h"
#include "foundation/settings/config.h"
#include "foundation/settings/updateSettings.h"
#include "probeProgram.h"
#include "session/commands.h"
#include "support/fixedClock.h"
#include "support/modalWindow.h"
#include "support/recordingDesktopServices.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "update/supportCommands.h"
#include "update/updateDialogs.h"
#include "update/welcome.h"
#include "updateFakes.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {
// A moment counted in days, with .5 as half a day. Tests add plain day numbers to it: day0 + 60 is
// sixty days later at the same time.
const TDateTime day0 = 45700.5;

// Renders the widget without needing it on screen. The ASSERT leaves only this helper: the test is
// marked as failed but its caller carries on.
void SavePicture(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral(VIEWER_UPDATE_OUTPUT_FOLDER));
    widget.adjustSize();
    ASSERT_TRUE(widget.grab().save(
        QStringLiteral(VIEWER_UPDATE_OUTPUT_FOLDER "/%1.png").arg(QString::fromLatin1(name))));
}

// A download of the program that stands in for a new one (version 7.0.0.0).
std::unique_ptr<FakeDownloader> ProbeDownload() {
    auto downloader = std::make_unique<FakeDownloader>();
    downloader->content = ProbeProgram();
    return downloader;
}

// The update part over a temporary program folder with its settings file.
struct SupportFixture {
    // The program file and the saved settings come first, because the support part is built over
    // the program's path and the config.
    SupportFixture() {
        program = folder.WriteFile("vorlix_viewer", "old program");
        // Adds the execute right to the rights the file already has instead of replacing them.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        // Also ties the config to this file: tests later reload what was saved through
        // getFilename().
        config.SaveToFileAs(folder.FilePath("vorlix_viewer.ini"));
        support = std::make_unique<TviewerUpdateSupport>(
            TviewerMainExtensionContext{.window = &window,
                                        .config = &config,
                                        .settingsWrites = UpdateWrites(config),
                                        .processes = &starts,
                                        .desktop = &desktop},
            TviewerUpdateSupportServices{.createService = FakeServiceFactory(service),
                                         .downloader = ProbeDownload(),
                                         .serviceAddress = "http://updates.test",
                                         .programPath = program});
    }

    // Call this directly after the step that starts a check. The spy counts only signals sent
    // after it was made, so a run that ended earlier would leave it waiting for the full 20
    // seconds and then fail.
    void WaitForCheck() {
        QSignalSpy ended(&support->client(), &TvorlixCRMclient::runsEnded);
        ASSERT_TRUE(ended.wait(20'000));
    }

    // The member order matters: support is declared last and is therefore destroyed first, while
    // the window, config, recorders and service state it was given still exist.
    TempFolder folder;
    QString program;
    QWidget window;
    TConfig config;
    RecordingStarter starts;
    RecordingDesktop desktop;
    FakeUpdateServiceState service;
    std::unique_ptr<TviewerUpdateSupport> support;
};
} // namespace

TEST(UpdateSupport, WelcomeIsShownFirstAndOnceMoreSixtyDaysAfterACancel) {
    struct Case {
        int shown;
        TDateTime cancelDate;
        TDateTime now;
        bool due;
    };
    // Never shown is due at once. Shown once without a cancel date (0) is not due even 400 days
    // later. Shown once and cancelled on day0 is not due after 59.9 days but is due at exactly 60.
    // Shown twice is not due again, whatever the cancel date.
    const Case cases[] = {
        {0, 0, day0, true},         {1, 0, day0 + 400, false},    {1, day0, day0 + 59.9, false},
        {1, day0, day0 + 60, true}, {2, day0, day0 + 400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WelcomeDue(c.shown, c.cancelDate, c.now), c.due)
            << c.shown << " " << c.cancelDate << " " << c.now;
}

TEST(UpdateSupport, WelcomeAssistantStoresTheBoxesAndClosesOnlyThroughItsButtons) {
    SupportFixture f;
    Tviewer_welcome welcome(WelcomeWrites(f.config), f.support->client(), &f.window);
    bool closedByTitleBar = true;
    // The handler runs while exec() below is blocking, so everything that depends on the open
    // dialog is checked or recorded inside it.
    WhenModalOpens<Tviewer_welcome> act([&](Tviewer_welcome& w) {
        SavePicture(w, "welcome_page1");
        EXPECT_TRUE(w.CheckVorlixAutoUpdate->isChecked());
        EXPECT_FALSE(w.CheckVorlixSilentInstall->isChecked()) << "installing unasked is a choice";
        // Asks the window to close as the title bar would. The dialog has to refuse and stay
        // visible, or the steps after this would work on a closed window.
        w.close();
        closedByTitleBar = !w.isVisible();
        // Changed before ButtonNext is clicked, because that click is what saves the boxes of the
        // first page.
        w.CheckVorlixAutoUpdateAskReboot->setChecked(true);
        w.ButtonNext->click();
        EXPECT_EQ(w.PageWelcomeAssistent->currentIndex(), 1);
        w.frameCustData->edFirma->setText(QStringLiteral("Müller GmbH"));
        SavePicture(w, "welcome_page2");
        w.ButtonFinish->click();
    });
    EXPECT_EQ(welcome.exec(), QDialog::Accepted);
    EXPECT_FALSE(closedByTitleBar);
    EXPECT_TRUE(f.config.vorlixAutoUpdate);
    EXPECT_TRUE(f.config.vorlixAutoUpdateAskReboot);
    EXPECT_FALSE(f.config.vorlixSilentInstall);
    EXPECT_EQ(f.config.vorlixWelcomeShown, 1);
    EXPECT_EQ(f.support->client().Firmendaten.Firma, QStringLiteral("Müller GmbH"));
    // A second config read from the file shows that the value reached the disk and not just the
    // config in memory.
    TConfig saved;
    saved.LoadFromFile(f.config.getFilename());
    EXPECT_TRUE(saved.vorlixAutoUpdateAskReboot) << "Weiter saves the settings";
}

TEST(UpdateSupport, CancelledWelcomeKeepsItsDate) {
    SupportFixture f;
    // Holds the current time at day0, so the stored cancel date can be compared exactly.
    FixedClock clock(day0);
    Tviewer_welcome welcome(WelcomeWrites(f.config), f.support->client(), &f.window);
    WhenModalOpens<Tviewer_welcome> act([](Tviewer_welcome& w) { w.ButtonCancel->click(); });
    EXPECT_EQ(welcome.exec(), QDialog::Rejected);
    // Together with the count of 1 below, this is the state from which WelcomeDue allows one more
    // showing after sixty days.
    EXPECT_EQ(f.config.vorlixWelcomeCancelDate, day0);
    EXPECT_EQ(f.config.vorlixWelcomeShown, 1);
}

TEST(UpdateSupport, AManualCheckShowsOnlyItsFirstError) {
    SupportFixture f;
    // Makes just this one service call fail; the rest of the fake service keeps answering.
    f.service.failing = {QStringLiteral("GetVersionFromWeb")};
    ScriptedDialogs dialogs;
    // The answer is queued before the click because the box opens while the check is running.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    f.support->MenuItemCheckUpdateClick();
    f.WaitForCheck();
    // Exactly one box may have appeared. The ASSERT also guards the access to element 0 below.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    // The box says why, and the download window goes with the check.
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Bei der Arbeit mit dem Webdienst von vorlix ist ein Fehler "
                             "aufgetreten. Die aktuell im Web verfügbare Version konnte nicht "
                             "abgerufen werden.\n\r\n\rFehler: ERemotableException Dienst nicht "
                             "erreichbar mygetversion"));
    EXPECT_FALSE(f.support->downloadWindow().isVisible());
}

TEST(UpdateSupport, TheFiftyFirstFailedAutomaticCheckOffersToSwitchThemOff) {
    SupportFixture f;
    f.service.failing = {QStringLiteral("GetVersionFromWeb")};
    TConfigValues& values = f.config;
    values.vorlixAutoUpdate = true;
    values.vorlixWelcomeShown = 1;
    // The limit is passed at 51, not reached at 50. This check raises the count from 49 to 50 and
    // asks nothing; the next one makes it 51, brings the question, and the answer Yes sets the
    // count to 0 and turns automatic updates off.
    values.vorlixUpdateFailedCount = 49;
    f.support->AfterStart(false);
    f.WaitForCheck();
    EXPECT_EQ(f.config.vorlixUpdateFailedCount, 50) << "two errors of one check count once";

    // Created only after the first check, so the single question counted below belongs to the
    // second one.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    f.support->AfterStart(false);
    f.WaitForCheck();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith("Es sind mehr als 50 Versuche"));
    EXPECT_EQ(f.config.vorlixUpdateFailedCount, 0);
    EXPECT_FALSE(f.config.vorlixAutoUpdate);
    // The switch-off has to survive a restart, so it is read back from the settings file.
    TConfig saved;
    saved.LoadFromFile(f.config.getFilename());
    EXPECT_FALSE(saved.vorlixAutoUpdate);
}

TEST(UpdateSupport, ASilentStartAsksNothing) {
    SupportFixture f;
    TConfigValues& values = f.config;
    // The welcome counter is still 0, so a welcome would be due here; only the silent start holds
    // it back.
    values.vorlixAutoUpdate = true;
    // A version above the program's own, which leads the check on to download and install.
    f.service.version = QStringLiteral("7.0.0.0");
    f.support->AfterStart(true);
    f.WaitForCheck();
    // An install moves the running program to the first backup, so finding the old content there
    // proves that the update went through.
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer.backup.1"), "old program")
        << "installed without asking, no welcome";
    EXPECT_EQ(f.config.vorlixWelcomeShown, 0);
    EXPECT_TRUE(f.starts.starts.empty()) << "an automatic check never restarts unasked";
}

TEST(SupportCommands, TheNewestManualIsOpened) {
    TempFolder folder;
    const QString older = folder.WriteFile("Handbuch vorlix viewer 6.1.pdf", "a");
    const QString newer = folder.WriteFile("handbuch vorlix viewer 6.2.pdf", "b");
    const QString other = folder.WriteFile("handbuch anderes.pdf", "c");
    const QDateTime now = QDateTime::currentDateTime();
    // The times are set by hand because files written one after the other are too close in age to
    // compare. The file of age 0 is the newest of all, but its name is not that of a viewer
    // manual, so the one five days old has to win over the one ten days old.
    for (const auto& [file, age] : {std::pair{older, 10}, {newer, 5}, {other, 0}}) {
        // Qt sets a file time only on an open file, and ReadWrite opens it without cutting its
        // content.
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(now.addDays(-age), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(NewestManual(folder.Path()), newer);
    RecordingDesktop desktop;
    ShowManual(folder.Path(), desktop);
    EXPECT_EQ(desktop.opened, QStringList{newer});

    // A folder without a manual leads to a question that names the folder. The same recorder is
    // used again, so its last entry is the one that counts.
    TempFolder empty;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    ShowManual(empty.Path(), desktop);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(empty.Path()));
    EXPECT_EQ(desktop.opened.last(), empty.Path()) << "Yes opens the folder";
}

TEST(SupportCommands, RemoteSupportStartsTheFirstProgramFound) {
    TempFolder folder;
    RecordingStarter starts;
    ScriptedDialogs dialogs;
    // Both programs exist, and the one written second is started. The choice follows the command's
    // own order of preference and not the order in which the files appeared.
    folder.WriteFile("TeamViewerQS.exe", "x");
    folder.WriteFile("TeamViewerQS_de_vorlix.exe", "x");
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // the outdated version's note
    RecordingDesktop desktop;
    StartRemoteSupport(folder.Path(), starts, desktop);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, folder.FilePath("TeamViewerQS_de_vorlix.exe"));
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith("Sie benutzen eine veraltete Version"));
}

TEST(UpdateDialogs, PicturesOfTheSmallWindows) {
    Tfrmdownload download;
    download.lbMessage(QStringLiteral("Updateservice:Datei wird heruntergeladen."));
    download.setprogress(42);
    SavePicture(download, "download");
    Tfrmupdt_frage question(QStringLiteral("Update wurde installiert, jetzt neu starten?"), true);
    SavePicture(question, "question");
    TfrmKundendaten customer;
    SavePicture(customer, "kundendaten");
    TfrmTicket ticket(QStringLiteral("/opt/vorlix/vorlix_viewer.ini"));
    // The limit also holds for text set by the program and not only for typing: of 2500 characters
    // 2000 remain.
    ticket.ed->setPlainText(QString(2500, u'x'));
    EXPECT_EQ(ticket.ed->toPlainText().size(), 2000);
    EXPECT_EQ(ticket.edBetreff->maxLength(), 80);
    SavePicture(ticket, "ticket");
    Tviewer_info info(QStringLiteral("6.2.0.10"));
    SavePicture(info, "info");
}

TEST(UpdateSupport, CommandsOfTheMenus) {
    SupportFixture f;
    TviewerCommandRegistry registry;
    f.support->RegisterCommands(registry);
    // Find answers null for an id nobody registered, and the streamed id tells which one is
    // absent.
    for (const char* id : {"MenuItemStartTeamviewer", "MenuItemShowManual", "MenuItemCheckUpdate",
                           "Info1", "MenuItemShowExplorer"})
        EXPECT_NE(registry.Find(QString::fromLatin1(id)), nullptr) << id;
}

// The support items of the main window's menus on a desktop that opens nothing: "Extras ›
// Handbuch" and "Extras › TeamViewer starten" in a program folder without manual and remote-support
// program, and "Datei › Windows Explorer im Programmverzeichnis öffnen". The question stays as it
// is; after "Ja" the planner learns which folder did not open and why, in a box and in the log.
// With the window's own desktop services, an opener on the search path that fails is named with
// its exit code and message, once it has ended.
#include "foundation/files/desktopOpener.h"
#include "foundation/settings/config.h"
#include "support/logLineCapture.h"
#include "support/manualTimers.h"
#include "support/programFolderScope.h"
#include "support/recordingDesktopServices.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "ui/mainwindow/main.h"
#include "update/updateSupport.h"
#include "updateFakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace support_menus_window_test {

// The item of the command in the menu bar's menu of that title.
QAction* MenuBarItem(Tviewer_main& window, const QString& title, const QString& id) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text().remove(u'&') == title)
            for (QAction* item : menu->menu()->actions())
                if (item->objectName() == id)
                    return item;
    return nullptr;
}

const QString noOpener =
    QStringLiteral("Auf diesem System ist kein Programm zum Öffnen eingerichtet.");

// "Ja" to the question about what is missing, when one comes first, then "OK" to the error box.
void AnswerYesThenOk(ScriptedDialogs& dialogs, bool asks) {
    if (asks)
        dialogs.AnswerMessageDlg(TModalResult::mrYes);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
}

// The main window with the update and support part, shown, in a program folder of its own, on
// a desktop that opens nothing, or with the window's own desktop services.
struct SupportWindow {
    explicit SupportWindow(bool recordingDesktop = true) : recording(recordingDesktop) {
        desktop.failureReason = noOpener;
        window.show();
    }

    // The menu bar's item, triggered as a click on it does.
    void Choose(const char* menu, const char* id) {
        QAction* item = MenuBarItem(window, QString::fromUtf8(menu), QString::fromLatin1(id));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    bool recording;
    TempFolder folder;
    ProgramFolderScope scope{folder.Path()};
    RecordingDesktop desktop;
    FakeUpdateServiceState service;
    ManualTimers timers; // the start step never runs: no welcome, no automatic check
    QString program = folder.WriteFile("vorlix_viewer", "program");
    Tviewer_main window{
        {}, nullptr, [this](TviewerMainExtensionContext context) {
            if (recording)
                context.desktop = &desktop;
            return std::make_unique<TviewerUpdateSupport>(
                context, TviewerUpdateSupportServices{.createService = FakeServiceFactory(service),
                                                      .programPath = program});
        }};
};

TEST(SupportMenus, AFolderThatDoesNotOpenIsNamedWithTheReason) {
    const struct {
        const char* menu;
        const char* id;
        bool asks; // a question about what is missing comes first
    } commands[] = {
        {"Extras", "MenuItemShowManual", true},
        {"Extras", "MenuItemStartTeamviewer", true},
        {"Datei", "MenuItemShowExplorer", false},
    };
    SupportWindow w;
    const QString sentence = QStringLiteral("Der Ordner %1 konnte nicht geöffnet werden: %2")
                                 .arg(QDir::toNativeSeparators(w.folder.Path()), noOpener);
    for (const auto& command : commands) {
        SCOPED_TRACE(command.id);
        ScriptedDialogs dialogs;
        AnswerYesThenOk(dialogs, command.asks);
        LogLineCapture log;

        w.Choose(command.menu, command.id);

        ASSERT_EQ(dialogs.Questions().size(), command.asks ? 2u : 1u);
        EXPECT_EQ(dialogs.Questions().back().text, sentence);
        EXPECT_EQ(dialogs.Questions().back().type, TMsgDlgType::mtError);
        EXPECT_TRUE(log.HasLine({sentence}));
        EXPECT_EQ(w.desktop.opened.last(), w.folder.Path());
    }
}

// A manual that is there but does not open: the box says so, with the file and the reason.
TEST(SupportMenus, AManualThatDoesNotOpenIsNamedWithTheReason) {
    SupportWindow w;
    const QString manual = w.folder.WriteFile("handbuch vorlix viewer 6.2.pdf", "%PDF");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    w.Choose("Extras", "MenuItemShowManual");
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Beim Versuch, das Handbuch zu öffnen, ist ein Fehler aufgetreten."
                             "\n\r\n\rFehlermeldung:\n\rDie Datei %1 konnte nicht geöffnet "
                             "werden: %2")
                  .arg(QDir::toNativeSeparators(manual), noOpener));
}

// The desktop services say at once why a path does not open: it is not there, or the system has
// no opener.
TEST(SupportMenus, TheDesktopSaysAtOnceWhyAPathDoesNotOpen) {
    TempFolder folder;
    const struct {
        QString path;
        QString opener;
        QString reason;
    } cases[] = {
        {folder.FilePath(QStringLiteral("fehlt")), QStringLiteral("xdg-open"),
         QStringLiteral("Es gibt keine Datei und keinen Ordner dieses Namens.")},
        {folder.Path(), folder.FilePath(QStringLiteral("xdg-open")), noOpener},
    };
    for (const auto& c : cases) {
        QStringList reasons;
        TviewerOpenerDesktopServices(c.opener).OpenPath(
            c.path, [&reasons](const TviewerStartOutcome& outcome) { reasons << outcome.reason; });
        EXPECT_EQ(reasons, QStringList{c.reason}) << c.path.toStdString();
    }
}

// A program named xdg-open, first on the search path while it lasts, running the script.
class OpenerOnPath {
public:
    explicit OpenerOnPath(const QByteArray& script) : path_(qgetenv("PATH")) {
        QFile opener(folder_.WriteFile(QStringLiteral("xdg-open"), "#!/bin/sh\n" + script));
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder_.Path()) + ':' + path_);
    }
    ~OpenerOnPath() { qputenv("PATH", path_); }

private:
    TempFolder folder_;
    QByteArray path_;
};

// Lets the event loop run until the dialogs were asked that often; bounded only so that a fault
// fails the test instead of hanging it.
void WaitForQuestions(const ScriptedDialogs& dialogs, size_t count) {
    const QDeadlineTimer deadline(30000);
    while (dialogs.Questions().size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

// With xdg-open installed but no program behind it, xdg-open names each program it did not
// find and ends with exit code 3 and its reason. The command does not wait for it; once it has
// ended, the planner learns both in the box that names what did not open.
TEST(SupportMenus, AnOpenerThatFailsIsNamedWithItsExitCodeAndMessage) {
    OpenerOnPath opener("echo 'xdg-open: 882: firefox: not found' >&2\n"
                        "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    const auto reason = [](const QString& path) {
        return QStringLiteral("xdg-open endete mit dem Fehlercode 3 (xdg-open: no method "
                              "available for opening '%1').")
            .arg(path);
    };
    SupportWindow w(false);
    const QString manual = w.folder.WriteFile("handbuch vorlix viewer 6.2.pdf", "%PDF");
    const struct {
        const char* id;
        bool asks; // a question about what is missing comes first
        QString box;
    } commands[] = {
        {"MenuItemStartTeamviewer", true,
         QStringLiteral("Der Ordner %1 konnte nicht geöffnet werden: %2")
             .arg(w.folder.Path(), reason(w.folder.Path()))},
        {"MenuItemShowManual", false,
         QStringLiteral("Beim Versuch, das Handbuch zu öffnen, ist ein Fehler aufgetreten."
                        "\n\r\n\rFehlermeldung:\n\rDie Datei %1 konnte nicht geöffnet werden: %2")
             .arg(manual, reason(manual))},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.id);
        ScriptedDialogs dialogs;
        AnswerYesThenOk(dialogs, command.asks);
        const size_t questions = command.asks ? 1 : 0;

        w.Choose("Extras", command.id);
        EXPECT_EQ(dialogs.Questions().size(), questions) << "the window waited for the opener";
        WaitForQuestions(dialogs, questions + 1);

        ASSERT_EQ(dialogs.Questions().size(), questions + 1);
        EXPECT_EQ(dialogs.Questions().back().text, command.box);
        EXPECT_EQ(dialogs.Questions().back().type, TMsgDlgType::mtError);
    }
}

// An opener still running after the watch waits for the program it started, which shows the
// folder: nothing is reported, also not when it ends later (here, with the window).
TEST(SupportMenus, AnOpenerStillRunningAfterTheWatchHasOpenedThePath) {
    OpenerOnPath opener("exec sleep 600\n");
    SupportWindow w(false);
    ScriptedDialogs dialogs;

    w.Choose("Datei", "MenuItemShowExplorer");
    int fired = 0;
    for (ManualTimers::Timer* timer : w.timers.Armed())
        if (timer->interval == desktopOpenerWatchMs)
            fired += timer->Fire();
    QCoreApplication::processEvents();

    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(dialogs.Questions().empty());
}

} // namespace support_menus_window_test

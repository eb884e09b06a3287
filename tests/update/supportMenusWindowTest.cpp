// The support items of the main window's menus on a desktop that opens nothing: "Extras ›
// Handbuch" and "Extras › TeamViewer starten" in a program folder without manual and remote-support
// program, and "Datei › Windows Explorer im Programmverzeichnis öffnen". The question stays as it
// is; after "Ja" the planner learns which folder did not open and why, in a box and in the log.
#include "foundation/settings/config.h"
#include "foundation/widgets/desktopServices.h"
#include "support/logLineCapture.h"
#include "support/manualTimers.h"
#include "support/programFolderScope.h"
#include "support/recordingDesktopServices.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "ui/mainwindow/main.h"
#include "update/updateSupport.h"
#include "updateFakes.h"

#include <QDir>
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

// The main window with the update and support part, shown, in a program folder of its own, on
// a desktop that opens nothing.
struct SupportWindow {
    SupportWindow() {
        desktop.failureReason = noOpener;
        window.show();
    }

    // The menu bar's item, triggered as a click on it does.
    void Choose(const char* menu, const char* id) {
        QAction* item = MenuBarItem(window, QString::fromUtf8(menu), QString::fromLatin1(id));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    TempFolder folder;
    ProgramFolderScope scope{folder.Path()};
    RecordingDesktop desktop;
    FakeUpdateServiceState service;
    ManualTimers timers; // the start step never runs: no welcome, no automatic check
    QString program = folder.WriteFile("vorlix_viewer", "program");
    Tviewer_main window{
        {}, nullptr, [this](TviewerMainExtensionContext context) {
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
        if (command.asks)
            dialogs.AnswerMessageDlg(TModalResult::mrYes);
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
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

// The desktop services of Qt say why a path that is not there does not open.
TEST(SupportMenus, TheDesktopSaysThatAPathIsNotThere) {
    TempFolder folder;
    const QString missing = folder.FilePath(QStringLiteral("fehlt"));
    const TviewerStartOutcome outcome = TviewerQtDesktopServices().OpenPath(missing);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(OpenFailureText(missing, outcome),
              QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: Es gibt keine Datei und "
                             "keinen Ordner dieses Namens.")
                  .arg(missing));
}

} // namespace support_menus_window_test

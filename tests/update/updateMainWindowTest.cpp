// The main window with the update and support client: its menus show the commands, and the end
// of the start step brings the welcome assistant.
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"
#include "ui/mainwindow/main.h"
#include "ui/menus/mainMenus.h"
#include "update/updateSupport.h"
#include "update/welcome.h"
#include "updateFakes.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Returns the object names of a menu's entries in menu order. Separators are dropped, so an
// expected list names only the commands and still pins their order.
QStringList CommandIds(QMenu& menu) {
    QStringList ids;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            ids << action->objectName();
    return ids;
}
} // namespace

TEST(UpdateMainWindow, MenusShowTheCommandsAndTheStartEndsWithTheWelcome) {
    TempFolder folder;
    ProgramFolderScope scope(folder.Path());
    ManualTimers timers; // the start step never runs by itself
    FakeUpdateServiceState service;
    // Locals are destroyed in reverse order, so the folder and the service state declared above
    // outlive the window and the update part it is given here.
    Tviewer_main window({}, nullptr, [&](const TviewerMainExtensionContext& context) {
        return std::make_unique<TviewerUpdateSupport>(
            context, TviewerUpdateSupportServices{.createService = FakeServiceFactory(service),
                                                  .downloader = std::make_unique<FakeDownloader>(),
                                                  .serviceAddress = "http://updates.test",
                                                  .programPath = folder.FilePath("vorlix_viewer")});
    });
    window.show();
    QMenu* extras = window.mainMenus().Menu(QStringLiteral("Extras1"));
    // Ends the test on null, because the following checks dereference the pointer.
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(CommandIds(*extras), QStringList({"MenuItemStartTeamviewer", "MenuItemShowManual",
                                                "MenuItemCheckUpdate", "Optionen1", "Info1"}));
    EXPECT_TRUE(CommandIds(*window.mainMenus().Menu(QStringLiteral("Datei1")))
                    .contains("MenuItemShowExplorer"));

    bool welcomed = false;
    // Must be in place before the start step runs: the welcome dialog is modal, and the click on
    // ButtonCancel is what lets the call below return.
    WhenModalOpens<Tviewer_welcome> cancel([&](Tviewer_welcome& welcome) {
        welcomed = true;
        welcome.ButtonCancel->click();
    });
    window.StartUpdateClient(false);
    EXPECT_TRUE(welcomed);
    // A cancelled welcome counts as shown, so the counter moves from 0 to 1.
    EXPECT_EQ(window.objects().config().vorlixWelcomeShown, 1);

    // Unlike exec(), popup() returns at once, so the menu can be grabbed while it is open and has
    // to be hidden by hand.
    extras->popup(window.mapToGlobal(QPoint(0, 0)));
    // Saving a picture does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(VIEWER_UPDATE_OUTPUT_FOLDER));
    EXPECT_TRUE(extras->grab().save(QStringLiteral(VIEWER_UPDATE_OUTPUT_FOLDER "/extrasMenu.png")));
    extras->hide();
}

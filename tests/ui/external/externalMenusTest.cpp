// The menu parts that follow the planner's lists (external programs, export schemes) and the
// live viewer's window parts.
#include "ui/external/externalMenus.h"

#include "data/resource/dataResource.h"
#include "exchange/export/exportScheme.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "session/mainObjects.h"
#include "support/exchange/samplePlanImport.h"
#include "support/manualTimers.h"
#include "support/recordingERPClient.h"
#include "support/sessionFixture.h"
#include "support/tempFolder.h"
#include "ui/external/liveViewerWindow.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"
#include "ui/views/chartTabs.h"
#include "ui/views/queueTab.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sets just the kind and the headline; the list takes ownership. The place a program gets in the
// list matters to the callers, because its menu item is numbered by it.
void AddProgram(TviewerConfigExternalProgramList& list, TviewerPropType kind,
                const char* headline) {
    auto program = std::make_unique<TviewerConfigExternalProgram>();
    program->PropType = kind;
    program->headline = QString::fromUtf8(headline);
    list.push_back(std::move(program));
}

// One string per item in menu order: object name, a space and the caption, such as
// "MenuItemExternalAG0 A". A separator gives its object name without the space, so a comparison
// also shows where the separators stand.
QStringList ItemNames(const QMenu& menu) {
    QStringList names;
    for (const QAction* action : menu.actions())
        names << action->objectName() + (action->isSeparator() ? QString() : u' ' + action->text());
    return names;
}

} // namespace

TEST(ExternalProgramMenus, RebuildLeavesNoStaleItemAndOneSeparator) {
    QMenu popup;
    popup.addAction(QStringLiteral("Eigenschaften"))->setObjectName(QStringLiteral("MenuItemInfo"));
    // Owns the actions the callback makes, so they outlive a rebuild of the popup. Being declared
    // after the popup, it goes first, and a QAction takes itself out of its menus when it is
    // destroyed.
    QObject actions;
    // Hands out a new action on each call and keeps no record of earlier ones. A rebuild that left
    // the previous items in the popup would therefore show them next to the new ones.
    const TviewerItemAction actionFor = [&actions](const QString& name, int) {
        auto* action = new QAction(&actions);
        action->setObjectName(name);
        return action;
    };
    TviewerConfigExternalProgramList programs;
    AddProgram(programs, TviewerPropType::ptAG, "A");
    AddProgram(programs, TviewerPropType::ptOrder, "B");
    AddProgram(programs, TviewerPropType::ptAG, "C");
    // The number in an item's name is the index in the whole list, not a count within the kind:
    // "B" at index 1 is an order program and is passed over, so the operation menu gets the
    // numbers 0 and 2.
    CreateExternalProgramMenus(popup, TviewerPropType::ptAG, programs, actionFor);
    EXPECT_EQ(ItemNames(popup), (QStringList{"MenuItemInfo Eigenschaften", "MenuItemExternalAGSep",
                                             "MenuItemExternalAG0 A", "MenuItemExternalAG2 C"}));

    // Without "A", the program "C" moves from index 2 to 1, so its item must change its name as
    // well. The items 0 and 2 and the first separator have to be gone, while the popup's own entry
    // keeps its place in front.
    programs.erase(programs.begin());
    CreateExternalProgramMenus(popup, TviewerPropType::ptAG, programs, actionFor);
    EXPECT_EQ(ItemNames(popup), (QStringList{"MenuItemInfo Eigenschaften", "MenuItemExternalAGSep",
                                             "MenuItemExternalAG1 C"}));
    // With no program left the separator goes too; otherwise the popup would end in a bare line.
    programs.clear();
    CreateExternalProgramMenus(popup, TviewerPropType::ptAG, programs, actionFor);
    EXPECT_EQ(ItemNames(popup), QStringList{"MenuItemInfo Eigenschaften"});
}

TEST(ExportSchemeMenus, PlaceholderWithoutSchemesThenOneCommandPerScheme) {
    // Stands before the window, so it is built earlier and destroyed later than the window that
    // works in it.
    TestProgramFolder program;
    Tviewer_main window({});
    auto* menu = window.findChild<QMenu*>(QStringLiteral("MenuExportScheme"));
    ASSERT_NE(menu, nullptr);
    // The placeholder is an action like the others, so an empty list means one disabled entry and
    // not an empty menu. The count is asserted because the next lines read entry 0.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "(keine Vorlagen definiert)");
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    // The allocation tab's button offers the same schemes.
    auto* tabButton = window.findChild<QToolButton*>(QStringLiteral("ButtonMBLExport"));
    ASSERT_NE(tabButton, nullptr);
    EXPECT_FALSE(tabButton->isEnabled());

    // This is the window's own list, which the menu is built from. The test asks for the rebuild
    // itself after adding; the names then carry the list position, 0 for "Drehen" and 1 for
    // "Fräsen".
    TviewerExportSchemeList& schemes = window.objects().exportSchemes();
    for (const char* name : {"Drehen", "Fräsen"}) {
        auto scheme = std::make_unique<TviewerExportScheme>();
        scheme->name = QString::fromUtf8(name);
        schemes.Add(std::move(scheme));
    }
    window.externalLinks().BuildExportSchemeMenu();
    EXPECT_EQ(ItemNames(*menu),
              (QStringList{"ExportSchemeAuswahl0 Drehen", "ExportSchemeAuswahl1 Fräsen"}));
    EXPECT_TRUE(tabButton->isEnabled());
    // Compares object names as well as captions, so both menus must lead to the same commands in
    // the same order, not just look alike.
    EXPECT_EQ(ItemNames(*tabButton->menu()), ItemNames(*menu));
    // The builder also works on a popup and a button that do not belong to the window. The
    // callback turns the tag into a command name, so tag 1 yields the window's action
    // "ExportSchemeAuswahl1".
    QMenu popup;
    QWidget button;
    BuildExportSchemeMenus(*menu, &popup, &button, schemes, [&window](const QString&, int tag) {
        return window.CommandAction(QStringLiteral("ExportSchemeAuswahl") + QString::number(tag));
    });
    EXPECT_EQ(popup.actions().size(), 2);
    EXPECT_TRUE(button.isEnabled());
}

// The display hides what the settings name; the page shown stays the one shown, and switching
// off brings every part back. The picture of the bare display is left in the build folder.
TEST(LiveViewerWindow, HidesAndRestoresThePartsKeepingTheActivePage) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Datei"));
    window.statusBar()->showMessage(QStringLiteral("Bereit"));
    window.addToolBar(QStringLiteral("Symbole"))->addAction(QStringLiteral("Zurück"));
    // Made without a parent: the pages pass to the tab widget with addTab, and the tab widget to
    // the window with setCentralWidget, so nothing here is deleted by hand.
    auto* tabs = new QTabWidget;
    for (const char* title : {"Ressourcenbelegung", "Fertigungsaufträge", "Simulation"})
        tabs->addTab(new QLabel(QString::fromUtf8(title)), QString::fromUtf8(title));
    // A page in the middle is chosen, so a jump to the first page or to the one added last would
    // be noticed.
    tabs->setCurrentIndex(1);
    // This page is at index 3 and is not in front at any time in the test. InfoAreaVisible must
    // therefore tell whether the area is switched on, not whether it can be seen on screen.
    auto* frame = new Tviewer_Anzeige_generic;
    tabs->addTab(frame, QStringLiteral("Warteschlangen"));
    window.setCentralWidget(tabs);
    window.resize(640, 400);
    window.show();

    HideLiveViewerParts(window, *tabs, {frame},
                        {.tabs = true,
                         .quickbar = true,
                         .infoAreas = true,
                         .mainMenu = true,
                         .statusBar = true,
                         .windowTitle = true});
    // Qt hides a window when its flags are changed, so the visibility check below holds only if
    // the window is shown again after becoming frameless.
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.isVisible());
    // isHidden asks whether the widget itself was hidden, whatever its parents do. That makes the
    // answer independent of the window's own state.
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_TRUE(window.menuBar()->isHidden());
    EXPECT_TRUE(window.statusBar()->isHidden());
    EXPECT_TRUE(window.findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(frame->InfoAreaVisible());
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Saving a picture does not create folders, so the folder is made first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/liveViewer.png")));

    // Gets no list of parts: the call has to undo the six switches from the window, the tabs and
    // the frames alone.
    RestoreLiveViewerParts(window, *tabs, {frame});
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_TRUE(frame->InfoAreaVisible());
    EXPECT_FALSE(window.menuBar()->isHidden());
    EXPECT_FALSE(window.statusBar()->isHidden());
    EXPECT_FALSE(window.findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// The ids a context menu of each kind takes are registered commands of the window.
TEST(ExternalCommands, IdsOfferedForEachKindAreRegistered) {
    TestProgramFolder program;
    Tviewer_main window({});
    // The kinds are listed by hand, so a kind not named here goes unchecked.
    for (TviewerPopupKind kind :
         {TviewerPopupKind::operation, TviewerPopupKind::order, TviewerPopupKind::resource,
          TviewerPopupKind::priority, TviewerPopupKind::simulationList}) {
        const QStringList ids = ExternalCommandIds(kind);
        // Without this check an empty list would pass, because the loop below would have nothing
        // to look at.
        EXPECT_FALSE(ids.isEmpty()) << int(kind);
        for (const QString& id : ids)
            EXPECT_NE(window.commands().Find(id), nullptr) << id.toStdString();
    }
    // One known id for three of the kinds pins which list belongs to which kind; the loop above
    // would also accept swapped lists.
    EXPECT_TRUE(ExternalCommandIds(TviewerPopupKind::operation).contains("MenuItemERPResAGEdit"));
    EXPECT_TRUE(ExternalCommandIds(TviewerPopupKind::order).contains("PopMenuItemSelectOrder"));
    EXPECT_TRUE(ExternalCommandIds(TviewerPopupKind::resource).contains("MenuItemERPResShow"));
}

// Through the window: the ERP command opens the resource of the line last pressed in the shown
// frame; beside the bars the operation command is refused and opens nothing.
TEST(ExternalCommands, ErpCommandOpensTheResourceUnderTheLastPress) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    // The ERP kind and the parameter text are set before the command runs. The text reappears
    // unchanged behind the resource's id in the expected call.
    TConfig& config = window.objects().mutableConfig();
    config.ERPtype = TviewerERPType::erpAbas;
    config.abasRunguiShow = QStringLiteral("<(View)>");
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    Tviewer_Anzeige_generic* frame = window.viewTabs().currentViewFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(window.viewTabs().resourceChart().lines.Count(), 0);
    // The cast gives null for a line of another type, which the assertion below catches before the
    // line's resource is read.
    const auto* line =
        dynamic_cast<const TviewerChartLineRessource*>(window.viewTabs().resourceChart().lines[0]);
    ASSERT_NE(line, nullptr);
    frame->Controller().popupLineIndex = 0;
    frame->Controller().popupAGindex = -1;

    RecordingERPClient client;
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemERPResShow")),
              TviewerCommandOutcome::done);
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemERPResAGShow")),
              TviewerCommandOutcome::refused);
    // The whole list is compared, so the single entry also proves that the refused command sent
    // nothing.
    EXPECT_EQ(client.calls,
              QStringList{QStringLiteral("abas:") + line->origRessource->originalID + " <(View)>"});
}

// The hot key reaches the live viewer from anywhere in the window and switches it on and off;
// the menu and the information areas of the resource, order and queue views go and come back.
TEST(ExternalCommands, HotKeyTogglesTheLiveViewerOverALoadedPlan) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    // Two parts are set to be hidden, the main menu and the information areas, and these are the
    // ones looked at below. Ctrl+L is the key that ends the display, and it starts it too.
    TConfig& config = window.objects().mutableConfig();
    config.configLiveViewer = true;
    config.liveviewerStopAction = TviewerLiveviewerStopAction::vlsByHotKey;
    config.liveviewerStopHotkey = ShortCut('L', scCtrl);
    config.liveviewerHideMainmenu = true;
    config.liveviewerHideInfoArea = true;
    window.AdaptMenusToERP(); // as the settings window does after a change
    window.show();
    ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    TviewerViewTabs& tabs = window.viewTabs();
    // Three frames on different pages, so at least two are not in front while the key is pressed;
    // their areas must follow all the same.
    const QList<Tviewer_Anzeige_generic*> infoFrames = {&tabs.resourceFrame(), &tabs.orderFrame(),
                                                        &tabs.chartTabs().queueTab().frame()};
    const auto infoAreasShown = [&infoFrames](bool shown) {
        for (const Tviewer_Anzeige_generic* frame : infoFrames)
            EXPECT_EQ(frame->InfoAreaVisible(), shown) << frame->objectName().toStdString();
    };

    // The key goes to the view frame first and to the window itself the second time, so it must be
    // caught in both places. The second press comes while the menu bar is hidden and still has to
    // work.
    QTest::keyClick(tabs.currentViewFrame(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(window.externalLinks().LiveViewer().active());
    EXPECT_TRUE(window.menuBar()->isHidden());
    infoAreasShown(false);
    // The menu item's check mark must follow the key as if the item itself had been chosen.
    EXPECT_TRUE(window.CommandAction(QStringLiteral("MenuItemUseLiveViewer"))->isChecked());
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(window.externalLinks().LiveViewer().active());
    EXPECT_FALSE(window.menuBar()->isHidden());
    infoAreasShown(true);
}

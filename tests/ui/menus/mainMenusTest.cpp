// The main window's menus built from the menu tree: what they show by ERP and settings, the
// planner's customisation file at start, the language switch, the modules' tabs and the
// pictures of every main menu opened.
#include "ui/menus/mainMenus.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "foundation/text/languages.h"
#include "foundation/text/translate.h"
#include "session/board/contextMenus.h"
#include "session/mainObjects.h"
#include "settings/konfiguration.h"
#include "support/logLineCapture.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/recordingERPClient.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/board/board.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/panelSymbols.h"
#include "ui/sampleMainWindow.h"
#include "ui/settingsWindowControl.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The pointer is dereferenced unchecked, so the id has to be one the window has an action for.
QAction& Action(Tviewer_main& window, const char* id) {
    return *window.CommandAction(QString::fromLatin1(id));
}

// Asks the action that stands for the menu in its parent. The QMenu's own isVisible() would tell
// whether it is popped up, not whether it is offered. An action's visibility does not need the
// window to be shown, so most tests here never show it.
bool MenuShown(Tviewer_main& window, const char* name) {
    return window.mainMenus().Menu(QString::fromLatin1(name))->menuAction()->isVisible();
}

// The setting has to be written before AdaptMenusToERP, which brings the menus in line with it.
void SetErp(Tviewer_main& window, TviewerERPType erp) {
    window.objects().mutableConfig().ERPtype = erp;
    window.AdaptMenusToERP();
}

// One window goes through abas, Navision, IVS and no ERP in turn, so each switch also has to undo
// what the one before it hid or captioned.
TEST(MainMenus, ErpItemsShowAndAreCaptionedByTheErpInUse) {
    TestProgramFolder program;
    Tviewer_main window({});
    EXPECT_TRUE(MenuShown(window, "ERP1"));
    EXPECT_TRUE(Action(window, "MenuItemERPResShow").isVisible());
    EXPECT_EQ(Action(window, "MenuItemERPResShow").text(), "Ressource in abas anzeigen");

    SetErp(window, TviewerERPType::erpNavision);
    EXPECT_FALSE(Action(window, "MenuItemERPResShow").isVisible());
    EXPECT_TRUE(Action(window, "MenuItemERPResEdit").isVisible());
    // Formatted from the caption's template each time: no "abas" left behind.
    EXPECT_EQ(Action(window, "MenuItemERPResEdit").text(), "Ressource in Dynamics NAV bearbeiten");
    EXPECT_FALSE(Action(window, "MenuItemExportIVS").isVisible());
    EXPECT_TRUE(Action(window, "MenuItemExportNavision").isVisible());

    // The board's context menus leave out what the ERP hides, too.
    const QList<TviewerMenuItem> titleMenu = BuildContextMenu(
        window.board().contextMenus(), TviewerMenuTarget::resourceTitle, window.commands(),
        window.commandRunner(), TviewerUserRights::vurWrite, QStringLiteral("Dynamics NAV"));
    // Compared by command id, because the captions change with the ERP's name.
    QStringList ids;
    for (const TviewerMenuItem& item : titleMenu)
        ids << item.commandId;
    EXPECT_TRUE(ids.contains("MenuItemERPResEdit"));
    EXPECT_FALSE(ids.contains("MenuItemERPResShow"));

    // The two export items change places: under Navision the IVS export was hidden and the
    // Navision export shown.
    SetErp(window, TviewerERPType::erpIVS);
    EXPECT_TRUE(Action(window, "MenuItemExportIVS").isVisible());
    EXPECT_FALSE(Action(window, "MenuItemExportNavision").isVisible());
    SetErp(window, TviewerERPType::erpNone);
    EXPECT_FALSE(MenuShown(window, "ERPResource1")); // nothing left to show in it
    EXPECT_TRUE(MenuShown(window, "ERPOrder1"));     // the export marks stay
    EXPECT_TRUE(MenuShown(window, "Datei1"));
}

TEST(MainMenus, TheDebugExportsAndTheDataMenuFollowTheSettings) {
    TestProgramFolder program;
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    EXPECT_TRUE(MenuShown(window, "MenuItemData"));
    EXPECT_FALSE(Action(window, "menuItemDebugCustomerExport").isVisible());
    // From here on showDataMenu stays off, so debugMode alone decides: while it is on the menu
    // "MenuItemData" still shows, and only with both off does it disappear.
    config.showDataMenu = false;
    config.debugMode = true;
    window.AdaptMenusToERP();
    EXPECT_TRUE(MenuShown(window, "MenuItemData"));
    EXPECT_TRUE(Action(window, "menuItemDebugCustomerExport").isVisible());
    config.debugMode = false;
    window.AdaptMenusToERP();
    EXPECT_FALSE(MenuShown(window, "MenuItemData"));
}

// "Ständiges Arrangieren benutzen" in the menu "Daten": shown while the settings allow
// permanent arranging, checked while it is on for the session; after the settings window
// switched it on, shown and checked again.
TEST(MainMenus, PermanentArrangingIsSwitchedInTheDataMenuAndFollowsTheSettings) {
    TestProgramFolder program;
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    QAction& arrange = Action(window, "MenuItemArrangePermanent");
    // The item belongs to the menu even while it is hidden, as the check of isVisible() below
    // shows; switching it on later only changes its visibility.
    EXPECT_TRUE(
        window.mainMenus().Menu(QStringLiteral("MenuItemData"))->actions().contains(&arrange));
    EXPECT_EQ(arrange.text(), "Ständiges Arrangieren benutzen");
    EXPECT_FALSE(arrange.isVisible()) << "never arranging by default";

    // Has to be set up before the command runs, since a modal window holds up the caller until it
    // closes. OK is clicked outside the condition, so that the window closes even when the
    // setting's control is not found; the check of simArrangePermanent then reports the failure.
    WhenModalOpens<Tviewer_Konfiguration> settings([](Tviewer_Konfiguration& settingsWindow) {
        if (auto* choice = ShowSettingControl(settingsWindow, u"simArrangePermanent"))
            choice->findChildren<QRadioButton*>().at(1)->click(); // "Immer"
        settingsWindow.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    window.commandRunner().Run(QStringLiteral("Optionen1"));
    ASSERT_TRUE(settings.opened());
    EXPECT_EQ(config.simArrangePermanent, TviewerSimArrangePermanent::vsapAlways);
    EXPECT_TRUE(arrange.isVisible());
    EXPECT_TRUE(arrange.isChecked());

    // Triggering the item flips arrangePermanentActive, the switch for the session. It was checked
    // after the settings window closed, so the first trigger turns it off and the second turns it
    // on again.
    arrange.trigger();
    EXPECT_FALSE(config.arrangePermanentActive);
    EXPECT_FALSE(arrange.isChecked());
    arrange.trigger();
    EXPECT_TRUE(config.arrangePermanentActive);
}

TEST(MainMenus, TheCustomisationFileHidesRenamesAndMakesButtonsAtStart) {
    TestProgramFolder program;
    // Written before the window exists, because the file is read at its creation. The caption
    // holds a "=" itself, so only the first one separates key and value. The literal is split
    // after \xD6, a single-byte "Ö", since the hex escape would otherwise take in the two letters
    // f that follow. The shortcut 16463 is 0x404F: 0x4000 for Ctrl plus 0x4F, the letter O.
    program.folder.WriteFile("vorlixMenu.qmf",
                             "*MenuItemGone\r\nshowMenu=0\r\n"
                             "*Schlieen1\r\nshowMenu=0\r\n"
                             "*MenuItemExportRemFilter\r\nshowMenu=0\r\n"
                             "*Importieren1\r\nmenuNewCaption=Laden = \xD6"
                             "ffnen\r\n"
                             "showButton=1\r\nbuttonOrder=1\r\nmenuShortCut=16463\r\n"
                             "*MenuItemStandardExport\r\nshowButton=1\r\nbuttonOrder=0\r\n"
                             "*MenuItemRunForwardSched\r\nshowButton=1\r\nbuttonOrder=2\r\n"
                             "buttonSeparator=1\r\n");
    // Starts before the window is made, or the line logged while the file is read would be missed.
    LogLineCapture log;
    Tviewer_main window({});

    EXPECT_FALSE(Action(window, "Schlieen1").isVisible());
    EXPECT_FALSE(Action(window, "MenuItemExportRemFilter").isVisible());
    EXPECT_EQ(Action(window, "Importieren1").text(), "Laden = Öffnen");
    EXPECT_EQ(Action(window, "Importieren1").shortcut(), QKeySequence("Ctrl+O"));
    // A section whose command is not found is logged and passed over; the sections after it still
    // take effect.
    EXPECT_TRUE(log.HasLine({"MenuItemGone", "übergangen"}));
    // Three buttons and one separator make four actions. They stand by buttonOrder, not by their
    // place in the file: Importieren1 comes first there but has order 1, behind
    // MenuItemStandardExport with 0. buttonSeparator puts the separator in front of its own
    // button.
    const QList<QAction*> buttons = window.panelSymbols().toolBar().actions();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->objectName(), "MenuItemStandardExport");
    EXPECT_EQ(buttons[1]->objectName(), "Importieren1");
    EXPECT_TRUE(buttons[2]->isSeparator());
    EXPECT_EQ(buttons[3]->objectName(), "MenuItemRunForwardSched");
    // isHidden() rather than isVisible(): the window is never shown, so isVisible() would be false
    // for the tool bar in either case.
    EXPECT_FALSE(window.panelSymbols().toolBar().isHidden());

    // A command the program hides stays hidden whatever the file says.
    window.objects().mutableConfig().ERPtype = TviewerERPType::erpNone;
    window.AdaptMenusToERP();
    EXPECT_FALSE(Action(window, "MenuItemERPResEdit").isVisible());
}

// The counterpart of the test above: no customisation file is written here, so no command asks for
// a button and the empty bar does not take up room.
TEST(MainMenus, WithoutButtonsTheToolBarIsHidden) {
    TestProgramFolder program;
    Tviewer_main window({});
    EXPECT_TRUE(window.panelSymbols().toolBar().actions().isEmpty());
    EXPECT_TRUE(window.panelSymbols().toolBar().isHidden());
}

// The catalogues of the build beside the test's own program folder.
void LinkCatalogues(const TestProgramFolder& program) {
    // A failed ASSERT leaves only this function, not the test that called it; that test then goes
    // on without catalogues and fails at its English captions. The callers link the folder before
    // they make the window.
    ASSERT_TRUE(QFile::link(QStringLiteral(VIEWER_PROGRAM_FOLDER "/locale"),
                            program.folder.FilePath("locale")));
}

TEST(MainMenus, SwitchingTheLanguageRecaptionsTheMenus) {
    TestProgramFolder program;
    LinkCatalogues(program);
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    // Held across both switches: the same menu object has to take on the new title, not be
    // replaced by another.
    QMenu& file = *window.mainMenus().Menu("Datei1");

    // No method of the window is called afterwards, so the new captions have to come from the
    // language switch itself. The ERP item shows that the translated template is filled in again
    // with the ERP's name.
    SetUILanguage("en", config.Languages, config.TranslateWindows);
    EXPECT_EQ(file.title(), "File");
    EXPECT_EQ(window.mainMenus().Menu("Ansicht1")->title(), "View");
    EXPECT_EQ(Action(window, "Importieren1").text(), "Open...");
    EXPECT_EQ(Action(window, "MenuItemERPResShow").text(), "Show resource in abas");

    SetUILanguage("de", config.Languages, config.TranslateWindows);
    EXPECT_EQ(file.title(), "Datei");
    EXPECT_EQ(Action(window, "Importieren1").text(), "Öffnen...");
}

TEST(MainMenus, TheLanguageOfTheSettingsIsChosenAtCreation) {
    TestProgramFolder program;
    LinkCatalogues(program);
    // The settings file has to be in place before the window is created, since the language is
    // taken from it then, without any call to SetUILanguage.
    program.folder.WriteFile("vorlix_viewer.ini", "Version=2.1.0.0\nLanguageCode=en\n");
    {
        // The block ends the window's life before the language is switched back below.
        Tviewer_main window({});
        EXPECT_EQ(window.mainMenus().Menu("Datei1")->title(), "File");
    }
    // The catalogue chosen by the window outlives it. Without this line the tests that run later
    // in the same process would meet English captions where they expect German ones.
    SwitchTranslationCatalogue("de");
}

TEST(MainMenus, TheAbasLookMakesTheToolBarPanelTallerAndItsControlsLower) {
    TestProgramFolder program;
    program.folder.WriteFile("vorlix_viewer.ini",
                             "Version=2.1.0.0\nERPtype=erpAbas\nabasLayoutAnpassung=1\n");
    // Both settings are read while the window is created; nothing is shown or resized here, so the
    // two figures checked below come from its construction alone.
    Tviewer_main window({});
    EXPECT_EQ(window.panelSymbols().height(), 53);
    // The position is that of the widget holding the combo box, measured within that widget's own
    // parent.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("ComboZoom"))->parentWidget()->y(), 11);
}

TEST(MainMenus, NoTwoCommandsShareAShortcut) {
    TestProgramFolder program;
    Tviewer_main window({});
    QSet<QKeySequence> shortcuts;
    for (const TviewerCommand& command : window.commands().commands()) {
        if (command.shortcut.isEmpty())
            continue;
        // Portable text reads "Ctrl+B" alike on every platform and in every language. A text that
        // cannot be read gives an empty key, which the next check reports with the command's id.
        const QKeySequence key(command.shortcut, QKeySequence::PortableText);
        EXPECT_FALSE(key.isEmpty()) << command.id.toStdString();
        // Asked before the key is added, or every command would clash with itself.
        EXPECT_FALSE(shortcuts.contains(key)) << command.id.toStdString();
        shortcuts << key;
    }
    // Makes sure that the loop collected something; with no shortcuts at all it would pass without
    // checking any.
    EXPECT_TRUE(shortcuts.contains(QKeySequence("Ctrl+B")));
    // A menu shows its item's shortcut; the editor keeps the shortcut-only commands' keys.
    EXPECT_EQ(Action(window, "MenuItemRunBackSched").shortcut(), QKeySequence("Ctrl+B"));
    // The codes are built like menuShortCut in the customisation file: 0x4000 for Ctrl plus the
    // letter's code, so 0x52 is R and 0x42 is B. A key is in the list only when no menu item
    // carries it, which is why Ctrl+B is missing.
    const std::vector<int> reserved = window.mainMenus().ReservedShortCuts();
    EXPECT_NE(std::find(reserved.begin(), reserved.end(), 0x4052), reserved.end()); // Ctrl+R
    EXPECT_EQ(std::find(reserved.begin(), reserved.end(), 0x4042), reserved.end()); // in a menu
}

TEST(ModuleTabs, AllModulesOffWarnsSwitchesTheResourceTabOnAndSavesTheSettings) {
    TestProgramFolder program;
    ScriptedDialogs dialogs;
    // The answer has to be ready before ApplyModuleVisibility asks.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    // All eight modules are switched off, the one state in this test that leaves no tab to show.
    config.moduleResource = config.moduleOrders = config.moduleCustomerOrders = false;
    config.moduleQueues = config.moduleCapaview = config.moduleMBL = false;
    config.moduleSim = config.moduleWarnings = false;

    window.ApplyModuleVisibility();

    // An ASSERT, because the next line reads the first question; exactly one also means that the
    // planner is not asked twice.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        "In der Konfiguration wurden sämtliche Module des vorlix viewer deaktiviert."));
    EXPECT_TRUE(config.moduleResource);
    // The corrected setting is written to the file as well, not just kept in memory for this
    // session.
    EXPECT_TRUE(program.folder.ReadFile("vorlix_viewer.ini").contains("moduleResource=1"));
    const TviewerViewTabs& tabs = window.viewTabs();
    EXPECT_TRUE(tabs.isTabVisible(0));
    // Tab 0 is the resource tab, checked above, so the loop starts at 1.
    for (int tab = 1; tab < tabs.count(); ++tab)
        EXPECT_FALSE(tabs.isTabVisible(tab)) << tab;
    EXPECT_EQ(window.minVisibleTabIndex(), 0);
}

// The simulation list's context menu offers the ERP commands on the selected order.
TEST(MainMenus, TheSimulationListsSelectedOrderOpensInTheErp) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    // The text set here has to turn up at the end of the recorded call below.
    window.objects().mutableConfig().abasRunguiShow = QStringLiteral("<(View)>");
    // The simulation has to run before the pages are updated, since the list is filled from its
    // orders.
    ASSERT_TRUE(window.simulation().RunSimulation(0, true));
    window.UpdateSimOrderPages();
    QTreeWidget& list = *window.findChild<QTreeWidget*>(QStringLiteral("ListSimOrders"));
    ASSERT_GT(list.topLevelItemCount(), 0);
    EXPECT_EQ(list.contextMenuPolicy(), Qt::CustomContextMenu);

    // In place before the first run of the command, so that a call made by the refused run would
    // be recorded too.
    RecordingERPClient client;
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemERPSimOrderShow")),
              TviewerCommandOutcome::refused); // no row chosen
    list.setCurrentItem(list.topLevelItem(0));
    const TviewerDataAuftrag* order = window.externalLinks().popupObjects().SelectedSimOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemERPSimOrderShow")),
              TviewerCommandOutcome::done);
    // Comparing the whole list proves two things: the refused run sent nothing, and the second run
    // sent exactly one call, made of the order's originalID and the configured text.
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("abas:") + order->originalID + " <(View)>"});
}

TEST(ModuleTabs, APlanLoadedWithoutTheResourceModuleShowsTheFirstTabOfAnother) {
    TestProgramFolder program;
    TempFolder planFolder;
    program.folder.WriteFile("vorlix_viewer.ini", "Version=2.1.0.0\nmoduleResource=0\n");
    Tviewer_main window({});
    // A hidden tab keeps its index, so the first visible one is 1, not 0. Loading the plan must
    // not bring the hidden tab to the front either.
    EXPECT_EQ(window.minVisibleTabIndex(), 1);
    EXPECT_FALSE(window.viewTabs().isTabVisible(0));
    ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    EXPECT_EQ(window.viewTabs().currentIndex(), 1);
}

// The priority titles' menu offers the ERP commands on the line's first main operation.
TEST(MainMenus, ThePriorityLinesFirstOperationOpensInTheErp) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    TviewerAllocationTab& tab = window.viewTabs().chartTabs().allocationTab();
    Tviewer_Anzeige_generic& prio = tab.prioFrame();
    // Steps through the entries until one gives the priority chart a line, and does nothing when
    // it has lines already. The change handler is called directly after the index is set.
    for (int entry = 0; entry < tab.chooseRes().count() && prio.Chart()->lines.Count() == 0;
         ++entry) {
        tab.chooseRes().setCurrentIndex(entry);
        tab.ComboChooseResChange();
    }
    // Line index 0 is used below and needs at least one line.
    ASSERT_GT(prio.Chart()->lines.Count(), 0);
    TviewerFramePopupObjects& popup = window.externalLinks().popupObjects();
    // No mouse is used here, so the test itself sets the frame and the line for which
    // PopupPrioOperation looks up the operation.
    popup.SetPopupFrame(&prio);
    prio.Controller().popupLineIndex = 0;
    const TviewerDataAG* operation = popup.PopupPrioOperation();
    ASSERT_NE(operation, nullptr);

    // The menu is owned here. The two actions found in it are its children, so it has to live
    // until the trigger below.
    const std::unique_ptr<QMenu> menu =
        window.board().BuildMenu(prio, TviewerFrameMouseHandler::TArea::title);
    QAction* show = menu->findChild<QAction*>(QStringLiteral("MenuItemPrioShowAGerp"));
    QAction* edit = menu->findChild<QAction*>(QStringLiteral("MenuItemPrioEditAGerp"));
    ASSERT_TRUE(show && edit);
    EXPECT_EQ(show->text(), "Arbeitsgang in abas anzeigen");

    RecordingERPClient client;
    edit->trigger();
    ASSERT_EQ(client.calls.size(), 1);
    EXPECT_TRUE(client.calls[0].contains(operation->originalID)) << client.calls[0].toStdString();
}

// The window with the menu opened over it, as one picture.
QImage WindowWithMenu(Tviewer_main& window, QMenu& menu) {
    // A popup is a top-level window of its own and is missing from the window's picture, so it is
    // grabbed separately and painted over it.
    QImage picture = window.grab().toImage();
    const QAction* title = menu.menuAction();
    const QPoint below = window.menuBar()->actionGeometry(const_cast<QAction*>(title)).bottomLeft();
    // popup() returns at once, where exec() would wait for a choice. It may shift the menu to keep
    // it on the screen, so the painting uses the menu's real position, not the one asked for.
    menu.popup(window.menuBar()->mapToGlobal(below));
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(menu.pos()), menu.grab());
    menu.hide();
    return picture;
}

TEST(MainMenus, EveryMainMenuOpenedLeavesAPicture) {
    TestProgramFolder program;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    window.resize(1200, 800);
    window.show();
    // QImage::save does not create folders, so the output folder has to exist first.
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    int pictures = 0;
    for (QAction* title : window.menuBar()->actions()) {
        // Titles that are hidden or have no menu are passed over; the count at the end keeps the
        // test from passing when too many are.
        if (!title->isVisible() || !title->menu())
            continue;
        const QImage picture = WindowWithMenu(window, *title->menu());
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(
            QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainMenu_%1.png").arg(title->objectName())));
        ++pictures;
    }
    EXPECT_GE(pictures, 5); // "Extras" has no built command yet
    window.hide();
}

} // namespace

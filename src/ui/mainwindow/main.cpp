/*
 * Builds the application's main window and connects the parts that work on the loaded plan. The
 * constructor makes the session first, because objects() reaches the data set and the settings
 * through it, then the tabs, then the parts that hold references to both. User commands run by id
 * through runner_. A load goes through OpenDataSet, which puts the allocation table's preparation
 * and follow-up around the session's own load, while the session and the simulation call back into
 * the window to rebuild views and show status. Opening, unloading and closing are refused while
 * the session is busy. The first showing arms a timer that runs the start step.
 */
#include "ui/mainwindow/main.h"

#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "filter/filter.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/desktopOpener.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/languages.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"
#include "foundation/widgets/textFit.h"
#include "session/allocation/allocationController.h"
#include "session/erpDatabasePaths.h"
#include "session/external/externalCommands.h"
#include "session/mainObjects.h"
#include "session/menus/menuRules.h"
#include "session/start/login.h"
#include "session/start/samplePlan.h"
#include "session/start/settingsFileChoice.h"
#include "session/start/startStep.h"
#include "session/start/unattendedRun.h"
#include "settings/settingsCommand.h"
#include "sim/passes/planPasses.h"
#include "sim/sim.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/export/exportManualChanges.h"
#include "ui/filter/filterDialog.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/closeQuery.h"
#include "ui/mainwindow/commands/mainContextMenus.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/commands/mainNavOrders.h"
#include "ui/mainwindow/commands/mainOrderCommands.h"
#include "ui/mainwindow/commands/mainPasses.h"
#include "ui/mainwindow/commands/mainResourceCommands.h"
#include "ui/mainwindow/mainPartHosts.h"
#include "ui/mainwindow/tabs/mainAllocTable.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/mainwindow/tabs/zoomBack.h"
#include "ui/mainwindow/waitCursor.h"
#include "ui/mainwindow/wheelFocus.h"
#include "ui/mainwindow/windowPlacement.h"
#include "ui/menus/commandItems.h"
#include "ui/menus/mainMenus.h"
#include "ui/menus/panelSymbols.h"
#include "ui/opList/listAGsFrame.h"
#include "ui/opList/mainGroups.h"
#include "ui/operations/mainOperationLinks.h"
#include "ui/resourceChange/mainResourceChange.h"
#include "ui/results/simResultViews.h"
#include "ui/results/simResults.h"
#include "ui/shopfloor/mainShopFloor.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"
#include "ui/start/loginDialog.h"
#include "ui/start/mainStartHost.h"
#include "ui/start/openFilters.h"
#include "ui/start/waitForSignalFile.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabCommand.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/balloonHint.h"
#include "views/chart/chart.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/hintBalloon.h"
#include "widgets/menus/configMenuEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Also the caption that Schlieen1Click puts back after unloading, when the settings let the file
// name appear in the caption.
const QString programTitle = QStringLiteral("vorlix viewer");
// Room for a desktop's title bar and border around the window's contents; the true ones are
// known only once the window is shown.
constexpr QMargins assumedDecoration(8, 40, 8, 8);
} // namespace

// The order of the steps matters: later parts take references to earlier ones, so moving a block
// up can dereference a pointer that is still null. commands_ is a plain member and exists before
// the body runs, which is why it can be handed out before RegisterCommands fills it.
Tviewer_main::Tviewer_main(const QStringList& arguments,
                           std::unique_ptr<TviewerERPDatabasePaths> erpDatabases,
                           const TviewerMainExtensionFactory& extension, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments) {
    setWindowTitle(programTitle);
    const TviewerSettingsFileChoice settingsFile = ChooseSettingsFile(arguments);
    // Made before the session, which receives it as a raw pointer and does not own it.
    answerWindow_ = std::make_unique<TviewerDialogSignalWait>(this);
    desktop_ = std::make_unique<TviewerOpenerDesktopServices>();
    session_ = std::make_unique<TviewerSession>(settingsFile.fileName, *this, answerWindow_.get());
    // The paths move into the session's objects, so erpDatabases is empty from here on. Null is a
    // valid value; CreateShopFloor reads the paths back and checks for it.
    objects().BindERPDatabasePaths(std::move(erpDatabases));
    WarnAboutUnusableSettingsFiles(settingsFile);
    // The link bound before this window is kept, so that the destructor can put it back.
    previousLink_ = BindMainWindowLink(this);

    resize(1200, 800); // the size the window is designed for; ShowOnScreen fits it to the screen
    // A filter on the application sees the events of its widgets in other windows and dialogs too,
    // not just those of this window.
    qApp->installEventFilter(new TviewerWheelNeedsFocus(this));
    // Made without a parent; setCentralWidget below gives it to the window. width() is already
    // 1200 here because of the resize above, although the window is not shown yet.
    tabs_ = new TviewerViewTabs(
        objects().config(),
        [this](int TviewerDrawingSettings::*setting, int height) {
            TConfig& config = objects().mutableConfig();
            // The caller names the int field of TviewerDrawingSettings through a member pointer,
            // so one callback serves several heights. A call writes the settings file at once.
            config.*setting = height;
            config.SaveToFile();
        },
        objects().data(), objects().viewerMemLogList(), session_->simValues(), width());
    // The link runs both ways: the simulation gets the session, the tabs and this window as its
    // host, and the session then gets the simulation as the host of its runs.
    simulation_ = std::make_unique<TviewerMainSimulation>(*session_, *tabs_, *this);
    session_->BindSimRunHost(*simulation_);
    UseBalloonHintWindows();
    SetBalloonHintTiming(objects().config().tooltipDelay, objects().config().tooltipHide);
    // When the program loses the focus, no hint stays open over another program.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            CloseBalloonHint(false);
    });
    setCentralWidget(tabs_);
    // runner_ is still null at this point. The lambda reads it when the signal fires, so
    // connecting before the runner exists is fine.
    connect(&tabs_->simulationTab(), &TviewerSimulationTab::runRequested, this,
            [this] { runner_->Run(QStringLiteral("ButtonRunSim")); });
    // Needs tabs_ and simulation_, and has to come before BindSimOrderSelection, which reads the
    // overview list of the results made here.
    CreateSimResults();
    runner_ = std::make_unique<TviewerCommandRunner>(commands_, session_->busy(), *this);
    BindFilterWindow(objects().viewerConfigProperties());
    partHosts_ = std::make_unique<TviewerMainPartHosts>(*this);
    zoom_ = std::make_unique<TviewerMainZoom>(*tabs_, [this] { UpdateCommandStates(); });
    // Comes before the filter, the display and the passes: the filter and the passes take
    // popupObjects() from it, and the display takes the filter's control. The destructor frees
    // these four in the opposite order.
    externalLinks_ = std::make_unique<TviewerMainExternalLinks>(*session_, *tabs_, commands_,
                                                                *partHosts_, *desktop_);
    mainFilter_ = std::make_unique<TviewerMainFilter>(objects().data(), objects().config(),
                                                      objects().filterList(), *tabs_,
                                                      externalLinks_->popupObjects(), *partHosts_);
    mainDisplay_ = std::make_unique<TviewerMainDisplay>(
        *tabs_, objects().data(), objects().config(), mainFilter_->control(), *partHosts_);
    mainDisplay_->ApplySettings(TviewerDisplaySwitchChanges::All());
    passes_ = std::make_unique<TviewerMainPasses>(*session_, *tabs_, externalLinks_->popupObjects(),
                                                  *simulation_, commands_, *runner_, *partHosts_);
    // An empty factory leaves extension_ null, a state that StartUpdateClient checks for. The
    // factory gets raw pointers to the settings, the processes and the desktop services, so the
    // extension must be gone before they are.
    if (extension)
        extension_ = extension({.window = this,
                                .config = &objects().config(),
                                .settingsWrites = UpdateWrites(objects().mutableConfig()),
                                .processes = &objects().processes(),
                                .desktop = desktop_.get(),
                                .arguments = arguments_});
    RegisterCommands();
    const TviewerCommandAccess commandAccess{[this](const QString& id) { runner_->Run(id); },
                                             &commands_};
    tabs_->chartTabs().BindCommands(commandAccess);
    tabs_->customerTab().BindCommands(commandAccess);
    tabs_->BindResSplitCommands(commandAccess.run);
    BindSimOrderSelection();
    board_ = std::make_unique<TviewerBoard>(commands_, *runner_, objects().config(),
                                            tabs_->viewFrames(), this);
    // Tells popupObjects() which frame a popup belongs to. The filter, the passes, the groups and
    // the order commands were given that same object, so they work from one shared idea of what
    // was clicked.
    board_->popupFrameChanged = [this](Tviewer_Anzeige_generic* frame) {
        externalLinks_->popupObjects().SetPopupFrame(frame);
    };
    WireContextMenus(*board_, commands_, *externalLinks_);
    operationLinks_ = std::make_unique<TviewerMainOperationLinks>(
        objects().data(), objects().config(), *tabs_, externalLinks_->popupObjects(), *partHosts_);
    operationLinks_->Wire(commands_, *runner_, *board_);
    groups_ =
        std::make_unique<TviewerMainGroups>(objects().data(), objects().config(),
                                            tabs_->resourceFrame(), externalLinks_->popupObjects());
    groups_->Register(commands_, board_->contextMenus());
    orderCommands_ = std::make_unique<TviewerMainOrderCommands>(
        objects().data(), objects().config(), objects().filter(), *tabs_,
        externalLinks_->popupObjects(), commands_, *runner_, *partHosts_);
    orderCommands_->Wire(*board_);
    // The part gets callbacks in place of the window itself. Its loads therefore pass through the
    // window's OpenDataSet, with the busy check and the allocation table's preparation, and the
    // ERP paths are asked for at the time of use, when they may be null.
    navOrders_ = std::make_unique<TviewerMainNavOrders>(
        objects().data(), objects().config(), externalLinks_->popupObjects(),
        TviewerMainNavOrdersContext{
            .parent = this,
            .erpPaths = [this] { return objects().erpDatabasePaths(); },
            .openDataSet = [this](const TviewerOpenDataSetArgs& args) { OpenDataSet(args); },
            .showNewOrders =
                [this](const QList<TviewerDataAuftrag*>& orders) { tabs_->ShowNewOrders(orders); },
            .refreshViews = [this] { RefreshViews(); },
            .openNavForm =
                [](const QString& form) {
                    ERPClient().OpenNavClassicForm(form, {}, {QString()}, QString());
                }});
    navOrders_->Wire(commands_, *board_);
    // Has to exist before allocTable_ below, whose context calls procAGListChangeRes() while it is
    // being built. The uses of groups_ and runner_ in that context sit in lambdas and are resolved
    // later.
    resourceChange_ = std::make_unique<TviewerMainResourceChange>(
        objects().data(), objects().config(), *tabs_, *partHosts_);
    resourceChange_->Wire(commands_, *runner_, externalLinks_->popupObjects(), *board_);
    passes_->WireContextMenus(*board_);
    resourceCommands_ = std::make_unique<TviewerMainResourceCommands>(
        objects().data(), objects().config(), *tabs_, externalLinks_->popupObjects(), *this);
    resourceCommands_->Wire(commands_, *board_);
    simulation_->WireContextMenus(board_->contextMenus());
    mainDisplay_->WireTitleMenus(*board_);
    // The filter state and the maximised setting are passed as functions, so the table reads the
    // value of the moment and not the one at start-up.
    allocTable_ = std::make_unique<TviewerMainAllocTable>(TviewerMainAllocTableContext{
        .settings = &objects().config(),
        .resourceFrame = &tabs_->resourceFrame(),
        .startSimulation = [this] { runner_->Run(QStringLiteral("ButtonRunSim")); },
        .filterActive = [this] { return objects().filter().active; },
        .maximized = [this] { return objects().config().resourceAllocMaximized; },
        .listClicked = [this](Tviewer_frame_ListAGs& list) { groups_->AllocListClicked(list); },
        .fillListMenu =
            [this](QMenu& menu) {
                AddCommandItems(menu, GroupCommandIds(), commands_, *runner_, QString());
            },
        .changeResourceOfAGList = resourceChange_->procAGListChangeRes(),
        .showInResourceSplit = [this](TviewerDataAG& ag) { tabs_->ShowInResourceSplit(ag); }});
    board_->UsePropertySettings(objects().viewerConfigProperties());
    board_->DeferTitleClicks(tabs_->resourceFrame());
    // The capacity below the resource view answers the mouse with its hints only.
    board_->TakeOnlyHover(tabs_->chartTabs().splitCapacity().frame());
    board_->SetGoToFrame(tabs_->customerTab().frame(), tabs_->customerTab().subFrame());
    // The jump shows the resource view by its fixed tab index 0, so moving that tab means changing
    // this index too.
    board_->JumpFromCapacityAnalysis(
        {.analyseFrame = &tabs_->chartTabs().capacityTab().frame(),
         .resourceFrame = &tabs_->resourceFrame(),
         .showResourceTab = [this] { tabs_->setCurrentIndex(0); },
         .filterActive = [this] { return objects().filter().active; }});
    // The handlers ask mainDisplay_, groups_ and simulation_ at the time of the click, so a
    // changed display switch takes effect without binding again.
    board_->HandleResourceClicks(
        {.resourceFrame = &tabs_->resourceFrame(),
         .toolsOfClickedOnly = [this] { return mainDisplay_->toolsOfClickedOnly(); },
         .rebuildLines = [this] { tabs_->RebuildResourceLines(true); },
         .groupSelected =
             [this](const QList<TviewerDataAG*>& operations) {
                 groups_->controller().GroupSelectedAGs(operations);
             },
         // The information areas show the dropped operation where the arranging laid it.
         .arrangePermanently =
             [this] {
                 // The information areas are refreshed when the arranging reports true; on false
                 // they stay as they are.
                 if (simulation_->ArrangePermanentlyAfterMove())
                     tabs_->RefreshInfoAreas();
             },
         .redrawLowerSplit = [this] { tabs_->RedrawResourceSplit(); }});
    board_->titleDoubleClicked = [this](Tviewer_Anzeige_generic& frame,
                                        const TviewerChartLine& line) {
        return allocTable_->TitleDoubleClick(frame, line);
    };
    // From here the order is fixed by use: SetUpMenus dereferences menus_ and panelSymbols_, so
    // the menus and the tool bar come first, and CreateShopFloor passes panelSymbols_ on together
    // with the board's context menus.
    BindMenuRules(commands_, objects().config());
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    SetUpMenus();
    CreateShopFloor();
    mainDisplay_->SetWorkCenterDisplay(objects().config().ShowWorkCenter);
    UpdateCommandStates();
    // Bound at the end, because a busy change disables views and commands and so needs the parts
    // built above.
    session_->busy().AddObserver([this](bool busy) { BusyChanged(busy); });
    tabs_->BindPlanChanged([this] { session_->PlanChanged(); });
}

// Without ERP paths, or when they offer no polling threads, shopFloor_ stays null and the window
// works without it.
void Tviewer_main::CreateShopFloor() {
    TviewerERPDatabasePaths* paths = objects().erpDatabasePaths();
    if (!paths || !paths->PollThreads())
        return;
    // The context holds raw pointers to the runner, the panel and the board's context menus. The
    // destructor therefore frees shopFloor_ before the board and the tabs.
    shopFloor_ = std::make_unique<TviewerMainShopFloor>(TviewerMainShopFloorContext{
        .objects = &objects(),
        .threads = paths->PollThreads(),
        .panel = panelSymbols_,
        .commands = &commands_,
        .runner = runner_.get(),
        .window = this,
        .refreshViews = [this] { tabs_->RefreshViews(); },
        .planBusy = [this] { return session_->busy().busy(); },
        .rebuildQueueChart = [this] { tabs_->chartTabs().queueTab().Rebuild(true); },
        .rebuildCustomerSuborders = [this] { tabs_->customerTab().RebuildSubOrders(); },
        .currentViewFrame = [this] { return tabs_->currentViewFrame(); },
        .resourceChart = &tabs_->resourceChart(),
        .removeFromAllocation =
            [this](TviewerDataAG& operation, bool refreshDisplay) {
                tabs_->chartTabs().allocationTab().controller().RemoveAGFromAllocation(
                    operation, refreshDisplay);
            },
        .showStatus = [this](const QString& text) { SetStatusText(text); },
        .unexportedChanges = [this] { return session_->unexportedChanges(); },
        .keepSaved = [this] { session_->TakeSavePoint(); },
        .popupOperation = [this] { return externalLinks_->popupObjects().PopupOperation(); },
        .contextMenus = &board_->contextMenus()});
}

// The explicit resets are needed because tabs_ is a plain widget pointer: left alone, the base
// class would delete it after the members, long after the data set it shows. A new part that
// refers to the tabs or the session belongs in this list, ahead of what it uses.
Tviewer_main::~Tviewer_main() {
    // Workers first (their messages point into the data set), then the views, which show the
    // data set, then the data set and the rest of the objects.
    shopFloor_.reset();
    objects().StopWorkers();
    // The update client ends its run while the window and the settings are still there.
    extension_.reset();
    // Puts back the link that was bound before this window, so that later calls through it do not
    // reach a window being taken down.
    BindMainWindowLink(previousLink_);
    groups_.reset();
    navOrders_.reset();
    orderCommands_.reset();
    board_.reset();
    operationLinks_.reset();
    resourceChange_.reset();
    resourceCommands_.reset();
    allocTable_.reset();
    passes_.reset();
    mainDisplay_.reset();
    mainFilter_.reset();
    FilterEditor = nullptr; // its lines offer the filter properties of the objects that go
    externalLinks_.reset();
    zoom_.reset();
    // takeCentralWidget ends the window's ownership, so the delete frees the tabs exactly once. It
    // has to happen while session_ still holds the data set; after the reset below, objects() can
    // no longer be used.
    delete takeCentralWidget();
    tabs_ = nullptr;
    session_.reset();
}

// Uses zoom_ and mainFilter_, which put their own widgets into the bar, so both must have been
// made before.
void Tviewer_main::CreateToolBar() {
    QToolBar* holder = addToolBar(Translate(QStringLiteral("Symbole")));
    holder->setObjectName(QStringLiteral("PanelSymbolsHolder"));
    holder->setMovable(false);
    panelSymbols_ = new TviewerPanelSymbols;
    holder->addWidget(panelSymbols_);
    auto* zoom = new QWidget;
    auto* zoomLayout = new QHBoxLayout(zoom);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    zoomLayout->addWidget(&zoom_->CreateLevelBox(objects().config().Zoom));
    // With the command's action as its default action the button triggers the command and follows
    // its enabled state, without a connection of its own.
    auto* speedBack = new QToolButton;
    speedBack->setDefaultAction(CommandAction(QStringLiteral("SpeedBack")));
    speedBack->setToolTip(
        Translate(QStringLiteral("Zur Ansicht vor der letzten Änderung des Zooms zurückkehren")));
    zoomLayout->addWidget(speedBack);
    panelSymbols_->SetLeftWidget(zoom);
    auto* quickFilter = new QToolBar;
    quickFilter->setObjectName(QStringLiteral("GroupQuickFilter"));
    mainFilter_->CreateToolBarWidgets(*quickFilter);
    panelSymbols_->AddRightGroup(quickFilter);
    panelSymbols_->doubleClicked = [this] { ToolBarSymbolsDblClick(); };
    TConfig& config = objects().mutableConfig();
    // The special look needs both the ERP type and its own switch in the settings. An empty logo
    // name is handed on as empty and is not turned into a path in the program folder.
    if (config.ERPtype == TviewerERPType::erpAbas && config.abasLayoutAnpassung) {
        const QString logo = config.ReadabasLogoName();
        panelSymbols_->SetAbasLook(config.ReadabasPanelColor(),
                                   logo.isEmpty() ? QString() : PathFromExeFolder(logo),
                                   config.ReadabasLogoURL());
        // The icon is looked up from the current directory, whereas the logo above is resolved
        // against the program folder. When no icon file is found, the application keeps the icon
        // it has.
        if (const QString icon = AbasApplicationIconFile(QDir::current()); !icon.isEmpty())
            qApp->setWindowIcon(QIcon(icon));
    }
}

void Tviewer_main::SetUpMenus() {
    TConfig& config = objects().mutableConfig();
    // "default" keeps the program's own language.
    if (config.LanguageCode != QLatin1String("default"))
        SetUILanguage(config.LanguageCode, config.Languages, config.TranslateWindows);
    // Registered after the start language is set, so that call does not reach the menus yet. The
    // direct call below does the first translation, also for "default", where SetUILanguage is
    // skipped.
    config.TranslateWindows.Add(this, [this] { TranslateMainMenu(); });
    TranslateMainMenu();
    AdaptMenusToERP();
    // The customisation is read after the menus were translated and fitted to the ERP. The
    // tool-bar buttons come next, and the panel is laid out once they are in place.
    menus_->LoadMenuConfig(PathFromExeFolder(config.MenuConfigFileName));
    menus_->SetButtons(panelSymbols_->toolBar());
    panelSymbols_->LayoutControls();
    ApplyModuleVisibility();
}

void Tviewer_main::TranslateMainMenu() {
    menus_->TranslateMainMenu();
}

void Tviewer_main::AdaptMenusToERP() {
    menus_->SetMenu();
}

// Which tabs show depends on the module settings and also on the numbers of orders and customer
// orders, so the result can differ from one plan to the next.
void Tviewer_main::ApplyModuleVisibility() {
    TConfig& config = objects().mutableConfig();
    const TviewerData& data = objects().data();
    const TviewerModuleTabs modules =
        ModuleTabVisibility(config, data.Auftraege->Count(), data.Kundenauftraege->Count());
    if (modules.repairedNoModule) {
        DialogService().MessageDlg(
            Translate(QStringLiteral(
                "In der Konfiguration wurden sämtliche Module des vorlix viewer deaktiviert. Sie "
                "sollten diese Einstellung korrigieren. Die Ressourcensicht wird nun aktiviert.")),
            TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        // The module is switched on in memory before the save. If the save fails, the error goes
        // to the log and the resource module stays on for this session, while the file keeps its
        // old content.
        config.moduleResource = true;
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("Das Modul der Ressourcensicht wurde eingeschaltet und die "
                                     "Einstellungen gespeichert.")));
        try {
            config.SaveToFile();
        } catch (const EViewerError& error) {
            viewerLog().AddMessageFail(error.Message());
        }
    }
    // Both limits are needed: the first keeps the index inside modules.visible, the second inside
    // the tabs that exist. A tab at or beyond moduleTabCount keeps its visibility.
    for (int tab = 0; tab < moduleTabCount && tab < tabs_->count(); ++tab)
        tabs_->setTabVisible(tab, modules.visible[std::size_t(tab)]);
    tabs_->SetStartTab(modules.minVisibleTabIndex);
    // Moves away from a current tab that has just been hidden; a tab that is still visible stays
    // selected.
    if (!tabs_->isTabVisible(tabs_->currentIndex()))
        tabs_->setCurrentIndex(modules.minVisibleTabIndex);
}

// Returns the index ApplyModuleVisibility stored last and works nothing out again.
int Tviewer_main::minVisibleTabIndex() const {
    return tabs_->startTab();
}

void Tviewer_main::ToolBarSymbolsDblClick() {
    // When the editor returns false, the buttons and menus are left untouched.
    if (EditMenuConfig(menus_->menuConfig(), menus_->ReservedShortCuts(), this))
        ApplyMenuConfig();
}

// The layout follows the buttons, since it has to place the new set. AdaptMenusToERP then builds
// the menus again with the changed customisation.
void Tviewer_main::ApplyMenuConfig() {
    menus_->SetButtons(panelSymbols_->toolBar());
    panelSymbols_->LayoutControls();
    AdaptMenusToERP();
}

void Tviewer_main::CreateStatusBar() {
    // Minimum widths in pixels, 930 together. In a window 1200 wide about 270 remain, less margins
    // and spacing, and they go to panel 1, which has the stretch factor.
    constexpr int widths[] = {130, 400, 300, 100};
    for (int panel = 0; panel < 4; ++panel) {
        statusPanels_[panel] = new QLabel;
        statusPanels_[panel]->setMinimumWidth(widths[panel]);
        // Panel 1 carries the messages and takes the width the others leave.
        statusBar()->addWidget(statusPanels_[panel], panel == 1 ? 1 : 0);
    }
    mainDisplay_->BindHighlightPanel(*statusPanels_[2]);
    // Nobody may be logged in yet; the panel then stays empty until LoginUser fills it.
    if (viewerCurrentUser)
        statusPanels_[3]->setText(viewerCurrentUser->ID);
}

QString Tviewer_main::statusText() const {
    return statusPanels_[1]->text();
}

// The index is not checked: it must be 0 to 3, and CreateStatusBar must have run, because the
// labels are null before that. The same holds for the other status text methods, which use fixed
// indexes.
void Tviewer_main::SetStatusPanel(int panel, const QString& text) {
    statusPanels_[panel]->setText(text);
}

QString Tviewer_main::statusPanelText(int panel) const {
    return statusPanels_[panel]->text();
}

void Tviewer_main::UpdateSimOrderPages() {
    if (simResults_)
        simResults_->TabSimulationShow();
}

void Tviewer_main::ApplyFilter() {
    mainFilter_->control().ApplyFilter(true);
}

void Tviewer_main::SetStatusText(const QString& text) {
    statusPanels_[1]->setText(text);
}

void Tviewer_main::SetStatusTimeText(const QString& text) {
    statusPanels_[0]->setText(text);
}

void Tviewer_main::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void Tviewer_main::CreateSimResults() {
    simResults_ = new TviewerSimResults(objects().config(), objects().data(), objects().viewerSim(),
                                        objects().filter());
    tabs_->simulationTab().SetResultOverview(simResults_);
    simulation_->SetSimResultViews(simResults_);
    // The results are brought up to date when their tab is opened. The page is compared by its
    // widget and not by a number, so the order of the tabs does not matter; for index -1 widget()
    // returns null and nothing happens.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs_->widget(index) == &tabs_->simulationPage())
            simResults_->TabSimulationShow();
    });
}

void Tviewer_main::BindSimOrderSelection() {
    QTreeWidget& list = simResults_->overview().list();
    // The row is looked up when a command asks for the order, so a changed selection needs no new
    // binding. Without a current row the answer is nullptr.
    externalLinks_->popupObjects().BindSelectedSimOrder([this, &list] {
        QTreeWidgetItem* row = list.currentItem();
        return row ? simResults_->overview().RowOrder(list.indexOfTopLevelItem(row)) : nullptr;
    });
}

void Tviewer_main::ClearCharts() {
    tabs_->ClearCharts();
    simResults_->Clear();
}

// The resource combos of the results are filled again as well, because their entries come from the
// plan that has just changed.
void Tviewer_main::RebuildViews(TviewerViewRebuild how) {
    tabs_->RebuildViews(how);
    simResults_->FillResourceCombos(QString());
    // After every load or unload, as the plan's packages and setup properties came or went.
    simulation_->UpdateSetupOptAvailability();
}

// The window is handed to the simulation as its host before allocTable_ exists, so no run may
// start until the constructor has made the table.
void Tviewer_main::BeforeSimulationRun(int mode) {
    allocTable_->BeforeRun(mode);
}

void Tviewer_main::AfterSimulationRun(int mode) {
    allocTable_->AfterRun(mode);
}

// Does not ask about unexported changes; Importieren1Click and MenuItemImportNavisionClick do that
// before they call it, and a new caller has to do the same where changes could be lost.
TviewerLoadOutcome Tviewer_main::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    if (session_->busy().busy())
        return TviewerLoadOutcome::cancelled; // the plan stays as it is
    // The table's pages go before the plan they show is freed.
    allocTable_->PrepareReload();
    const TviewerLoadOutcome outcome = session_->OpenDataSet(args);
    passes_->commands().PlanChanged(); // a new plan carries no conflict marks
    // Runs for a failed or cancelled load as well, to complete what PrepareReload began; the flag
    // tells the table whether a new plan is there. The resources are fetched after the load, not
    // before it.
    allocTable_->AfterReload(*objects().data().Ressourcen, outcome == TviewerLoadOutcome::loaded);
    return outcome;
}

TviewerExportOutcome Tviewer_main::ExportDataSet(TviewerExportCommand command, bool silent) {
    return session_->ExportDataSet(command, silent);
}

bool Tviewer_main::AskExportDirectory(QString& folder) {
    // A cancelled dialog returns an empty string, so the result is false and the caller's folder
    // has been overwritten with the empty text.
    folder =
        QFileDialog::getExistingDirectory(this, Translate(QStringLiteral("Verzeichnis auswählen")));
    return !folder.isEmpty();
}

bool Tviewer_main::ConfirmManualChanges(const TviewerManualChangesShow& show) {
    return ConfirmManualChangesDialog(*objects().data().Auftraege, show, this);
}

void Tviewer_main::RebuildQueueChart() {
    // The data set's queues were built anew: the chart's bars lost their entries.
    tabs_->chartTabs().queueTab().Rebuild(true);
    tabs_->RefreshViews();
}

void Tviewer_main::RefreshViews() {
    tabs_->RefreshViews();
}

void Tviewer_main::Importieren1Click() {
    if (session_->busy().busy())
        return;
    // These texts run parallel to OpenFilters(): the position of a text here is the index of its
    // entry there. Both uses below rely on the same order in both lists.
    const QStringList filters = OpenFilterTexts();
    QFileDialog dialog(this);
    dialog.setNameFilters(filters);
    // The folder and the kind of the plan shown, so that a plan beside it is one step away.
    const QString& planFile = session_->planFile();
    dialog.selectNameFilter(filters[StartOpenFilter(planFile, objects().config().StandardImport)]);
    // The folder of the open plan wins. Without one, the import folder from the settings is used
    // if importDirMode is 1; otherwise the dialog starts where it would by itself.
    if (!planFile.isEmpty())
        dialog.setDirectory(QFileInfo(planFile).absolutePath());
    else if (objects().config().importDirMode == 1)
        dialog.setDirectory(PathFromExeFolder(objects().config().importDirName));
    // Qt's own dialog sizes its type box to the dialog, which cut the long types with their
    // masks; it now shows each whole. A dialog of the desktop has no such box.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setMinimumWidth(ComboWidthForEntries(*types));
    // The question about unexported changes comes last, so that someone who cancels the dialog is
    // not asked at all.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        !DiscardQueryAllows(session_->unexportedChanges()))
        return;
    // Turns the chosen text back into its entry: the second text has index 1 and so gives the type
    // and mode of OpenFilters()[1]. The texts must differ from each other, because indexOf returns
    // the first match.
    const TviewerOpenFilter& chosen = OpenFilters()[filters.indexOf(dialog.selectedNameFilter())];
    TviewerOpenDataSetArgs args;
    args.fileName = dialog.selectedFiles().constFirst();
    args.importType = chosen.type;
    args.mode = chosen.mode;
    OpenDataSet(args);
}

void Tviewer_main::MenuItemImportNavisionClick() {
    // The busy check stands first, so no question appears while work holds the plan. This import
    // needs no file name, as the import type alone tells the session where to load from.
    if (session_->busy().busy() || !DiscardQueryAllows(session_->unexportedChanges()))
        return;
    TviewerOpenDataSetArgs args;
    args.importType = TviewerImportType::vitNavision;
    OpenDataSet(args);
}

void Tviewer_main::Schlieen1Click() {
    if (session_->busy().busy() || !DiscardQueryAllows(session_->unexportedChanges()))
        return;
    SetStatusText(Translate(QStringLiteral("Daten werden aus dem Speicher entfernt...")));
    // Paints the message at once. A normal update would wait for the event loop, which is not
    // reached until the plan has been unloaded.
    repaint();
    // The same pairing as in OpenDataSet: the table lets go of the plan before it is freed, and is
    // then told that no new one was loaded.
    allocTable_->PrepareReload();
    session_->ClosePlan();
    allocTable_->AfterReload(*objects().data().Ressourcen, false);
    SetStatusText(Translate(QStringLiteral("Die Daten wurden aus dem Speicher entfernt.")));
    RebuildViews({});
    ApplyFilter();
    viewerLog().SetWarnlogName(QString());
    viewerLog().SetErrorlogName(QString());
    if (objects().config().showFilenameFormCaption)
        SetCaption(programTitle);
}

void Tviewer_main::FormActivate() {
    // Every show event ends up here, including the one after the window was hidden, and the start
    // step must not run a second time.
    if (!firstRun_)
        return;
    firstRun_ = false;
    statusPanels_[2]->setText(Translate(QStringLiteral("keine Hervorhebungen")));
    // A timer of the bound factory, so that a test showing the window decides whether the start
    // step runs.
    startTimer_ = NewTimer();
    // The start step runs from the timer and not inside showEvent, so its work does not hold up
    // the showing of the window.
    startTimer_->OnTimeout([this] { TimerStartParamsTimer(); });
    startTimer_->Start(IsHiddenBatchRun(arguments_) ? 50 : 300);
}

// The flag skips the questions but not the busy check: closeEvent still refuses while work holds
// the plan. Nothing in this class clears the flag, so it also applies to a later close.
void Tviewer_main::ForceClose() {
    forceClose_ = true;
    close();
}

void Tviewer_main::TimerStartParamsTimer() {
    // The host lives for this one call, so the start step must be finished with it when Run
    // returns.
    TviewerMainStartHost host(*session_, *tabs_, *partHosts_);
    TviewerStartStep(host, objects().config())
        .Run(arguments_, IsHiddenBatchRun(arguments_), CurrentStartSources());
}

const TviewerUser* Tviewer_main::LoginUser(const QString& name, const QString& password,
                                           bool atStart) {
    // An unattended run gets a prompt that declines, so a login that would need the dialog fails
    // instead of waiting for someone to answer it.
    std::unique_ptr<TviewerLoginPrompt> prompt;
    if (unattended_)
        prompt = std::make_unique<TviewerDeclinedLoginPrompt>();
    else
        prompt = std::make_unique<Tviewer_login>(this);
    // The leading :: is needed: without it the name would find this method and not the free
    // function.
    const TviewerLoginResult result = ::LoginUser(viewerUserList, UsersFileName(), *prompt,
                                                  {name, password}, atStart, viewerCurrentUser);
    // Set even when the login failed, so the current user can become null here. The status panel
    // is changed for a user who logged in; otherwise it keeps the earlier ID.
    viewerCurrentUser = result.user;
    loginFailure_ = result.failure;
    if (result.user)
        statusPanels_[3]->setText(result.user->ID);
    if (result.closeProgram)
        ForceClose();
    return result.user;
}

void Tviewer_main::StartUpdateClient(bool silent) {
    if (extension_)
        extension_->AfterStart(silent);
}

void Tviewer_main::MenuItemChangeUserClick() {
    const TviewerUser* previous = viewerCurrentUser;
    // Compares pointers: if the same user is still current after the dialog, rights and views need
    // no work.
    if (LoginUser(QString(), QString(), false) == previous)
        return;
    // The rights go into the data set first, so that the views are rebuilt under those of the new
    // user.
    objects().data().SetUserRights(viewerCurrentUser);
    RebuildViews({.showActiveTab = true});
}

void Tviewer_main::EndProgram(int exitCode) {
    // Stored as well as passed to exit(), so that exitCode() can still report it afterwards.
    exitCode_ = exitCode;
    ForceClose();
    // A hidden window's close does not end the event loop by itself.
    QCoreApplication::exit(exitCode);
}

void Tviewer_main::ShowOnScreen() {
    // The size passed is that of the contents, the result is a frame. For contents of 1200 by 800
    // the assumed decoration makes the frame 1216 by 848, and marginsRemoved below takes off the
    // same 16 and 48 again.
    const TviewerWindowPlacement placement =
        PlaceMainWindow(screen()->availableGeometry(), size(), assumedDecoration);
    move(placement.frame.topLeft()); // a window's position is that of its frame
    resize(placement.frame.marginsRemoved(assumedDecoration).size());
    // Position and size are set before this, so a maximised window has a sensible place to return
    // to when it is restored.
    if (placement.maximised)
        showMaximized();
    else
        show();
    WatchScreens();
}

// Adds its connections anew with each call, so it belongs to a single showing of the window. One
// change of the screens can queue several calls; the later ones find the window in place and do
// nothing.
void Tviewer_main::WatchScreens() {
    // Queued: a screen that goes hands its windows to another only while it is taken down.
    const auto bringBack = [this] {
        QMetaObject::invokeMethod(
            this, [this] { BringBackOntoScreen(); }, Qt::QueuedConnection);
    };
    const auto watch = [this, bringBack](const QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, bringBack);
    };
    for (const QScreen* screen : QGuiApplication::screens())
        watch(screen);
    // A screen added later gets the same watch as those present now. In the next connection the
    // removed screen is not passed on, since bringBack takes no argument.
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    connect(qApp, &QGuiApplication::screenRemoved, this, bringBack);
}

void Tviewer_main::BringBackOntoScreen() {
    // A maximised window follows its screen's area by itself.
    if (!isVisible() ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    // The window is visible now, so its true frame is known and assumedDecoration is not needed.
    const QRect frame = frameGeometry();
    const QRect inside =
        PlaceMainWindow(screen()->availableGeometry(), size(), QMargins(), frame).frame;
    if (inside == frame)
        return;
    // resize() sets the contents, while both rectangles are frames, so the difference is
    // subtracted. If a frame 848 high has to become 768, contents of 800 shrink to 720. With equal
    // sizes the window is just moved.
    resize(size() - (frame.size() - inside.size()));
    move(inside.topLeft());
}

void Tviewer_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormActivate();
}

void Tviewer_main::closeEvent(QCloseEvent* event) {
    // A busy session refuses the close before any question is asked. The values in braces go by
    // position, and forceClose_ and prioUnsaved_ are both bool, so swapping them would still
    // compile.
    if (session_->busy().busy() ||
        !CloseQueryAllows({forceClose_, prioUnsaved_, objects().config().AlwaysAskExit,
                           session_->unexportedChanges()})) {
        event->ignore();
        return;
    }
    SetStatusText(Translate(QStringLiteral("Daten werden aus dem Speicher entfernt...")));
    // Shows the text before the close goes on; the plan itself is freed in the destructor, not
    // here.
    repaint();
    event->accept();
}

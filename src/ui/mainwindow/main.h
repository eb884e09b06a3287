#pragma once
// The main window: creates and owns the process-wide objects, shows the plan in its tabs,
// loads every plan through the central loader, unloads on request and frees everything in a
// sound order when it goes.

#include "foundation/settings/configTypes.h"
#include "foundation/timers.h"
#include "session/commands.h"
#include "session/erpDatabasePaths.h"
#include "session/session.h"
#include "ui/mainwindow/mainExtension.h"
#include "ui/simulation/mainSimulation.h"
#include "views/mainWindowLink.h"

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class TviewerDesktopServices;
class TviewerDialogSignalWait;
class TviewerMainDisplay;
class TviewerMainFilter;
class TviewerMainExternalLinks;
class TviewerMainObjects;
class TviewerSimResults;
class TviewerUser;
class TviewerViewTabs;
class TviewerBoard;
class TviewerMainAllocTable;
class TviewerMainMenus;
class TviewerPanelSymbols;
class TviewerMainOperationLinks;
class TviewerMainGroups;
class TviewerMainNavOrders;
class TviewerMainOrderCommands;
class TviewerMainResourceChange;
class TviewerMainPartHosts;
class TviewerMainPasses;
class TviewerMainResourceCommands;
class TviewerMainZoom;
class TviewerMainShopFloor;
struct TviewerSettingsChanges;

class Tviewer_main : public QMainWindow,
                     public TviewerMainWindowLink,
                     public TviewerSessionHost,
                     public TviewerSimulationHost,
                     public TviewerCommandHost {
public:
    // `arguments`: the command-line parameters without the program's name ("/ini=<file>").
    // erpDatabases: the paths to the ERP databases that the program composes (nullptr: none);
    // extension: makes the update and support client's part (empty: none).
    explicit Tviewer_main(const QStringList& arguments,
                          std::unique_ptr<TviewerERPDatabasePaths> erpDatabases = nullptr,
                          const TviewerMainExtensionFactory& extension = {},
                          QWidget* parent = nullptr);
    ~Tviewer_main() override;

    TviewerSession& session() const { return *session_; }
    TviewerMainObjects& objects() const { return session_->objects(); }
    TviewerViewTabs& viewTabs() const { return *tabs_; }
    // Hints, context menus, double clicks and go-to commands of the views.
    TviewerBoard& board() const { return *board_; }
    // The ERP, export and live-viewer commands and the context menus' external programs.
    TviewerMainExternalLinks& externalLinks() const { return *externalLinks_; }
    // The commands of the menu "Daten": the passes over the plan and the order choice.
    TviewerMainPasses& passes() const { return *passes_; }
    // The tool bar's zoom level and the views to go back to.
    TviewerMainZoom& zoom() const { return *zoom_; }
    // The commands of the window and their runner; every menu item, tool-bar button and
    // shortcut runs through it.
    TviewerCommandRegistry& commands() { return commands_; }
    TviewerCommandRunner& commandRunner() { return *runner_; }
    // The action of the command (made on first use and added to the window, so that its
    // shortcut works everywhere in it).
    QAction* CommandAction(const QString& id);
    QString statusText() const;
    // The status bar's panels 0 (time under the mouse) to 3 (user).
    void SetStatusPanel(int panel, const QString& text);
    QString statusPanelText(int panel) const;
    // The filter's commands, quick filter and templates; the display options.
    TviewerMainFilter& mainFilter() const { return *mainFilter_; }
    TviewerMainDisplay& mainDisplay() const { return *mainDisplay_; }
    // The window "Belegungstabelle" and its part in loads and runs.
    TviewerMainAllocTable& allocTable() const { return *allocTable_; }
    // The resource change of operations: its commands, windows and the allocation lists' move.
    TviewerMainResourceChange& resourceChange() const { return *resourceChange_; }
    TviewerMainOrderCommands& orderCommands() const { return *orderCommands_; }
    // The group commands and where their selection comes from.
    TviewerMainGroups& groups() const { return *groups_; }
    // The runs of the simulation and the refresh of the views after them.
    TviewerMainSimulation& simulation() const { return *simulation_; }
    // The simulation tab's order list follows the filter.
    void UpdateSimOrderPages();
    // The simulation tab's results; nullptr before they are made.
    TviewerSimResults* simResults() const { return simResults_; }

    // The menu bar built from the menu tree, with the planner's customisation.
    TviewerMainMenus& mainMenus() const { return *menus_; }
    // The tool-bar panel with the planner's tool bar (`PanelSymbols`).
    TviewerPanelSymbols& panelSymbols() const { return *panelSymbols_; }
    // `TranslateMainMenu`: the menus' captions in the language now (also after a switch).
    void TranslateMainMenu();
    // `AdaptMenusToERP`: the items the ERP and the settings show, then the customisation.
    void AdaptMenusToERP();
    // The tool bar and menus after the menu customisation changed.
    void ApplyMenuConfig();
    // `ApplyModuleVisibility`: the tabs of the enabled modules; with none, the resource tab
    // after a warning, and the settings saved with its module on.
    void ApplyModuleVisibility();
    int minVisibleTabIndex() const;
    // After the settings window closed: the window follows the settings and their changes.
    void ApplySettings(const TviewerSettingsChanges& changes);
    // `ToolBarSymbolsDblClick`: the menu customisation's editor, then the buttons and menus.
    void ToolBarSymbolsDblClick();

    // Every load of a plan goes through here.
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args);
    // `Importieren1Click`: the open dialog, then the load of the chosen file.
    void Importieren1Click();
    // `MenuItemImportNavisionClick`: the plan from the Dynamics NAV database.
    void MenuItemImportNavisionClick();
    // `Schlieen1Click`: unloads the plan.
    void Schlieen1Click();
    // `FormActivate`: the set-up of the window's first showing, which arms the start step;
    // later calls change nothing. It runs when the window is shown, whether it gets the focus
    // or not: without a window manager a window may never be activated.
    void FormActivate();
    bool firstRun() const { return firstRun_; }

    // `ExportDataSet`: the file export of the whole plan, or of the selected orders for
    // MenuItemExportSelect; silent shows no status window. An unattended run calls it with
    // TviewerExportCommand::batch and ends with a code by the outcome.
    TviewerExportOutcome ExportDataSet(TviewerExportCommand command, bool silent);

    // Priorities were changed and not yet exported: closing asks first.
    void SetPrioUnsaved(bool unsaved) override { prioUnsaved_ = unsaved; }
    // A close that never asks (a failed login).
    void ForceClose();

    // `TimerStartParamsTimer`: the start step, which the first showing starts once (after
    // 50 ms in a hidden batch run, else 300 ms).
    void TimerStartParamsTimer();
    // `LoginUser`: the user logged in afterwards; none after a failed login, which (at start,
    // or without a previous user) closes the window.
    const TviewerUser* LoginUser(const QString& name, const QString& password, bool atStart);
    // Why the latest login at start failed, naming the users file; empty after one that went
    // through.
    const QString& LoginFailure() const { return loginFailure_; }
    // `MenuItemChangeUserClick` ("Benutzer wechseln...").
    void MenuItemChangeUserClick();
    // Nobody watches the run: the login dialog is never shown.
    void SetUnattended() { unattended_ = true; }
    // The end of the start step of a run with a window: the extension's welcome and update
    // check.
    void StartUpdateClient(bool silent);
    // Closes without asking and ends the program's event loop with this exit code.
    void EndProgram(int exitCode);
    int exitCode() const { return exitCode_; }

    // Shows the window within its screen's available area: at its size where that holds it,
    // else maximised. From then on a window that a screen's change leaves beyond the area of
    // its screen comes back into it.
    void ShowOnScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window's commands (mainCommands.cpp).
    void RegisterCommands();
    // The steps of ApplySettings.
    void ApplySettingsToMenus();
    void ApplySettingsToWindow();
    void ApplySettingsToPlan(const TviewerSettingsChanges& changes);
    void CreateMenus();
    // The language chosen in the settings, the menus in it and the planner's customisation.
    void SetUpMenus();
    // Enabled and checked states of every action from its command.
    void UpdateCommandStates();
    // While work holds the plan, the views take no mouse or key input and the commands show
    // disabled; the window still repaints.
    void BusyChanged(bool busy);
    void CreateToolBar();
    void CreateStatusBar();
    // The shop-floor lights and their connections, when the program has polling threads.
    void CreateShopFloor();
    // The result overview below the simulation tab's settings, bound as the run's result views.
    void CreateSimResults();
    // The ERP commands of the simulation order list's context menu act on its selected order.
    void BindSimOrderSelection();
    // Brings the window back into its screen's available area when a screen went or its area
    // changed (after the change, when the window's screen is settled).
    void WatchScreens();
    void BringBackOntoScreen();

    // TviewerMainWindowLink
    void SetStatusTimeText(const QString& text) override;

    // TviewerLoaderHost
    void ClearCharts() override;
    void RebuildViews(TviewerViewRebuild how) override;
    void ApplyFilter() override;
    void SetStatusText(const QString& text) override;
    void SetCaption(const QString& caption) override;

    // TviewerSimulationHost
    void BeforeSimulationRun(int mode) override;
    void AfterSimulationRun(int mode) override;

    // TviewerCommandHost
    void SetWaitCursor(bool on) override;
    void RefreshAfterCommand(TviewerViewRefresh what) override;
    void CommandStatesChanged() override { UpdateCommandStates(); }

    // TviewerExportHost
    bool AskExportDirectory(QString& folder) override;
    bool ConfirmManualChanges(const TviewerManualChangesShow& show) override;
    void RebuildQueueChart() override;
    void RefreshViews() override;

    std::unique_ptr<TviewerDialogSignalWait> answerWindow_;
    // Opens files and folders with the desktop's programs; it outlives the parts that use it.
    std::unique_ptr<TviewerDesktopServices> desktop_;
    std::unique_ptr<TviewerSession> session_;
    // The window as its parts see it; it outlives them.
    std::unique_ptr<TviewerMainPartHosts> partHosts_;
    std::unique_ptr<TviewerMainExtension> extension_;
    std::unique_ptr<TviewerMainSimulation> simulation_;
    TviewerSimResults* simResults_ = nullptr; // owned by the simulation tab
    TviewerViewTabs* tabs_ = nullptr;
    std::unique_ptr<TviewerBoard> board_;
    std::unique_ptr<TviewerMainAllocTable> allocTable_;
    std::unique_ptr<TviewerMainOperationLinks> operationLinks_;
    std::unique_ptr<TviewerMainGroups> groups_;
    std::unique_ptr<TviewerMainOrderCommands> orderCommands_;
    std::unique_ptr<TviewerMainNavOrders> navOrders_;
    std::unique_ptr<TviewerMainResourceChange> resourceChange_;
    QLabel* statusPanels_[4] = {};
    TviewerCommandRegistry commands_;
    std::unique_ptr<TviewerCommandRunner> runner_;
    std::unique_ptr<TviewerMainFilter> mainFilter_;
    std::unique_ptr<TviewerMainDisplay> mainDisplay_;
    std::unique_ptr<TviewerMainExternalLinks> externalLinks_;
    std::unique_ptr<TviewerMainPasses> passes_; // the commands of the menu "Daten"
    std::unique_ptr<TviewerMainResourceCommands> resourceCommands_; // the commands on resources
    std::unique_ptr<TviewerMainZoom> zoom_;
    std::unique_ptr<TviewerMainShopFloor> shopFloor_; // none without polling threads
    std::map<QString, QAction*> actions_;
    std::unique_ptr<TviewerMainMenus> menus_;
    TviewerPanelSymbols* panelSymbols_ = nullptr;
    TviewerMainWindowLink* previousLink_ = nullptr;
    std::unique_ptr<TviewerTimer> startTimer_; // the start step after the first showing
    bool firstRun_ = true;
    bool forceClose_ = false;
    bool prioUnsaved_ = false;
    QStringList arguments_;
    bool unattended_ = false;
    QString loginFailure_;
    int exitCode_ = 0;
};

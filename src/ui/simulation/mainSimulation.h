#pragma once
// The main window's simulation: the runs it starts (the tab's button, arranging resources of
// the resource view), the refresh of the views after a run or a whole-plan pass, and the
// window's side of the run control.

#include "session/runs/simRunControl.h"

class TviewerCommandRegistry;
class TviewerContextMenus;
class TviewerMainObjects;
class TviewerSession;
class TviewerSimResultViews;
class TviewerViewTabs;

// What the simulation needs of the main window.
class TviewerSimulationHost {
public:
    virtual ~TviewerSimulationHost() = default;
    // The window "Belegungstabelle" before and after a run of the mode (simRunMode).
    virtual void BeforeSimulationRun(int mode) = 0;
    virtual void AfterSimulationRun(int mode) = 0;
};

class TviewerMainSimulation final : public TviewerSimRunHost {
public:
    TviewerMainSimulation(TviewerSession& session, TviewerViewTabs& tabs,
                          TviewerSimulationHost& host);

    // `RunSimulation`: mode 0 full run, 1 rerun, 2 arrange the resource of the line under the
    // context menu, 3 arrange the resources the active filter matched (simRunMode); silent
    // shows no status window. Returns whether the run completed and the views were refreshed.
    bool RunSimulation(int mode, bool silent);
    // Registers "Simulation starten": the tab's button, and Ctrl+R, which also refreshes the
    // views; "Ständiges Arrangieren benutzen", checked while permanent arranging is on; and the
    // two arrange commands of the resource view's titles, shown with the NAV interface only,
    // the filtered resources' only while the filter is active.
    void RegisterCommands(TviewerCommandRegistry& registry);
    // The arrange commands in the resource view's title menu.
    void WireContextMenus(TviewerContextMenus& menus);
    // "Simulation starten": a full run before the first, then what the restart choice says.
    void ButtonRunSimClick();
    // "Ressource arrangieren": arranges the resource of the line under the context menu.
    void MenuItemArrangeRessourceClick();
    // "Alle gefilterten Ressourcen arrangieren": only while the filter is active.
    void MenuItemArrangeFilteredResourcesClick();
    // Permanent arranging after an operation was moved in the resource view: when the settings
    // ask for it, arranges the resource of the line under the mouse and keeps the left edge's
    // time in view. Returns whether it arranged.
    bool ArrangePermanentlyAfterMove();
    // `UpdateSetupOptAvailability`: setup optimisation needs packages, setup properties or
    // the item-number rule.
    void UpdateSetupOptAvailability();
    // The simulation's result views (not owned; nullptr: none).
    void SetSimResultViews(TviewerSimResultViews* views) { resultViews_ = views; }

    // TviewerSimRunHost
    void SimValuesChanged() override;
    TviewerDataRessource* PopupLineResource() const override;
    void ClearSimOrders() override;
    // `AfterScheduleRefresh`: brings the views up to date after a scheduling change of the
    // whole plan, given the plan's earliest operation start and latest operation end from
    // before the change. It draws nothing: the frames draw when they are shown next.
    void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) override;
    void ShowSimOrdersByNumber() override;
    void SimRunning(bool running) override;

private:
    TviewerMainObjects& objects() const;
    // run() between the window's steps before and after a run of the mode.
    template <class Run> bool AroundRun(int mode, Run run);

    TviewerSession& session_;
    TviewerViewTabs& tabs_;
    TviewerSimulationHost& host_;
    TviewerSimResultViews* resultViews_ = nullptr;
};

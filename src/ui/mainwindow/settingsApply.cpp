// The main window follows the settings after the settings window closed: what it applies every
// time (menus, tool bar, modules, simulation view, hint timing) and what the changes call for
// (order dates, divided views, colours, resource lists, the live viewer, the display switches the
// settings keep). The views redraw through the runner's refresh afterwards.

#include "data/data.h"
#include "foundation/settings/config.h"
#include "session/external/liveViewer.h"
#include "session/mainObjects.h"
#include "settings/settingsCommand.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/menus/mainMenus.h"
#include "ui/menus/panelSymbols.h"
#include "ui/results/simResults.h"
#include "ui/shopfloor/mainShopFloor.h"
#include "ui/simulation/mainSimulation.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "views/balloonHint.h"

void Tviewer_main::ApplySettings(const TviewerSettingsChanges& changes) {
    ApplySettingsToMenus();
    ApplySettingsToWindow();
    // A display switch the planner set from the menu stays unless the settings window changed it.
    mainDisplay_->ApplySettings(changes.displaySwitches);
    // Dates the orders took from their consumers under the old preferences are forgotten.
    if (changes.orderDates)
        objects().data().SetOrderDates(true, objects().config());
    tabs_->FollowSplitSettings(changes.resourceSplit, changes.orderSplit);
    if (objects().data().Arbeitsgaenge->Count() > 0)
        ApplySettingsToPlan(changes);
    if (changes.liveViewerOn)
        externalLinks_->LiveViewer().SetLiveViewer(true);
    UpdateCommandStates();
}

void Tviewer_main::ApplySettingsToMenus() {
    AdaptMenusToERP();
    menus_->SetButtons(panelSymbols_->toolBar());
    panelSymbols_->LayoutControls();
    ApplyModuleVisibility();
}

void Tviewer_main::ApplySettingsToWindow() {
    const TConfig& config = objects().config();
    tabs_->simulationTab().ApplySimpleSimView(config.UseSimpleSimView);
    SetBalloonHintTiming(config.tooltipDelay, config.tooltipHide);
    board_->UsePropertySettings(objects().viewerConfigProperties());
    tabs_->chartTabs().allocationTab().FollowSettings();
    mainFilter_->ShowTemplateButtonPerSettings();
    tabs_->RefreshInfoLabels();
    if (shopFloor_)
        shopFloor_->ApplySettings();
}

// What only a loaded plan shows.
void Tviewer_main::ApplySettingsToPlan(const TviewerSettingsChanges& changes) {
    if (changes.operationColor)
        mainDisplay_->ForceRecolorViews();
    tabs_->FollowResSplitViews();
    tabs_->ShowOrderTitleWidth();
    if (changes.allocationBase) {
        tabs_->chartTabs().allocationTab().Rebuild();
        simResults_->FillResourceCombos(QString());
    }
    // New columns empty the list: the page shown before is filled again.
    simResults_->overview().CreateSimOrderColumns();
    simResults_->overview().ShowSelectedPage();
    simulation_->UpdateSetupOptAvailability();
}

#pragma once
// "Optionen" of the menu "Extras": the settings window, created once with the main window and
// kept until the process ends.

#include "foundation/defaultedComparison.h"
#include "settings/settingsActions.h"

#include <functional>

class QWidget;
class TConfig;
struct TConfigValues;
class TviewerCommandRegistry;
class TviewerConfigProperties;

// The display switches that the settings keep and the menu "Ansicht" switches as well, each set
// when the settings window changed it: the window applies those to its charts and leaves the
// others as the planner switched them.
struct TviewerDisplaySwitchChanges {
    bool orderProposal = false;      // `ShowOrderProposal`
    bool criticalSupplyOnly = false; // `ShowCriticalSupplyOnly`
    bool exportMark = false;         // `MarkOrderExport`
    bool toolsOfClickedOnly = false; // `ShowToolsLastClickedAGonly`
    bool unlimitedMark = false;      // `ShowUnlimited`
    bool volumeBasedMark = false;    // `ShowVolumeBased`
    bool tools = false;              // `ShowTools`
    bool hiddenResources = false;    // `ShowHiddenResources`
    bool integrateSubOrders = false; // `IntegrateSubOrders`

    // Every switch, as the window takes the settings when it is made.
    static constexpr TviewerDisplaySwitchChanges All() {
        return {true, true, true, true, true, true, true, true, true};
    }
    bool operator==(const TviewerDisplaySwitchChanges&) const VIEWER_DEFAULTED_COMPARISON;
};

// What the open window must follow after the settings window closed, beyond what it applies
// every time.
struct TviewerSettingsChanges {
    bool orderDates = false;     // one of the seven order-date preferences: the dates anew
    bool resourceSplit = false;  // the resource split's height went to or from 0
    bool orderSplit = false;     // the order split's height likewise
    bool operationColor = false; // `AGColor`: the views recolour
    bool allocationBase = false; // `AllocBaseIsMgr`: the resource lists are filled anew
    bool liveViewerOn = false;   // the live viewer is now configured and active, before not
    TviewerDisplaySwitchChanges displaySwitches = {};
};

// What changed between the settings before the settings window ran and after it.
TviewerSettingsChanges SettingsChanges(const TConfigValues& before, const TConfigValues& after);

struct TviewerSettingsCommandContext {
    std::function<TConfig&()> config;
    // Edited and saved at once by the button of the page "Erweitert", whatever the settings
    // window's end.
    std::function<TviewerConfigProperties&()> viewerConfigProperties;
    // The main window's menus for the menu editor; without them its button does nothing.
    TviewerMenuEditing menus;
    QWidget* window = nullptr; // the settings window's parent
    // Applies the settings to the open window after the settings window closed: what the
    // views draw the runner's refresh takes, the rest is the window's to apply.
    std::function<void(const TviewerSettingsChanges&)> applySettings;
};

// Registers "Optionen1": the settings window, then the window's `applySettings` and the
// runner's refresh of the views. A failure to save the settings file ends at the runner's
// error box; one to save the property settings is shown while the settings window stays open.
void RegisterSettingsCommand(TviewerCommandRegistry& registry,
                             const TviewerSettingsCommandContext& context);

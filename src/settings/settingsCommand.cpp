/*
 * Builds the settings window once, runs it from a registered command and then tells the open main
 * window which of its parts have to follow the new settings. Each run copies the settings, lets
 * the user edit them and hands both states to `SettingsChanges`, which reduces them to flags. The
 * flags go to `applySettings`, so the receiver need not compare any settings itself. The buttons
 * inside the window get their actions at registration, before the command can run for the first
 * time.
 */
#include "settings/settingsCommand.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "settings/configPropVisible.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "settings/settingsActions.h"

namespace {

// A difference in a single preference is enough, as one flag stands for the whole group. A further
// order-date preference has to join this list, or a change of it alone would not be reported.
bool OrderDatePreferencesDiffer(const TConfigValues& a, const TConfigValues& b) {
    return a.simCustomerDatePrefDelivery != b.simCustomerDatePrefDelivery ||
           a.simCustomerDatePrefCompare != b.simCustomerDatePrefCompare ||
           a.simOrderDatePrefDelivery != b.simOrderDatePrefDelivery ||
           a.simOrderDatePrefCompare != b.simOrderDatePrefCompare ||
           a.simUseCustomerDatesDelivery != b.simUseCustomerDatesDelivery ||
           a.simUseCustomerDatesCompare != b.simUseCustomerDatesCompare ||
           a.simUseOrderDatesSub != b.simUseOrderDatesSub;
}

// A divided view switched on or off by its height: a height kept above 0 leaves the view as
// the planner has it.
bool SplitSwitched(int before, int after) {
    return before == 0 || after == 0;
}

// Both flags have to be set: a viewer that is configured but not active counts as off, and so does
// the reverse.
bool LiveViewerOn(const TConfigValues& settings) {
    return settings.configLiveViewer && settings.liveviewerActive;
}

// Compares settings with settings, not with what the charts show at the moment. If `ShowTools`
// goes from false to true and nothing else changes, only `tools` is set and the other flags stay
// false.
TviewerDisplaySwitchChanges DisplaySwitchChanges(const TConfigValues& before,
                                                 const TConfigValues& after) {
    return {.orderProposal = before.ShowOrderProposal != after.ShowOrderProposal,
            .criticalSupplyOnly = before.ShowCriticalSupplyOnly != after.ShowCriticalSupplyOnly,
            .exportMark = before.MarkOrderExport != after.MarkOrderExport,
            .toolsOfClickedOnly =
                before.ShowToolsLastClickedAGonly != after.ShowToolsLastClickedAGonly,
            .unlimitedMark = before.ShowUnlimited != after.ShowUnlimited,
            .volumeBasedMark = before.ShowVolumeBased != after.ShowVolumeBased,
            .tools = before.ShowTools != after.ShowTools,
            .hiddenResources = before.ShowHiddenResources != after.ShowHiddenResources,
            .integrateSubOrders = before.IntegrateSubOrders != after.IntegrateSubOrders};
}

} // namespace

// `liveViewerOn` reports one direction only: active going from false to true on a configured
// viewer sets it, while switching off or staying on leaves it false.
TviewerSettingsChanges SettingsChanges(const TConfigValues& before, const TConfigValues& after) {
    return {.orderDates = OrderDatePreferencesDiffer(before, after),
            .resourceSplit =
                SplitSwitched(before.resourceOrderViewHeight, after.resourceOrderViewHeight),
            .orderSplit = SplitSwitched(before.orderResViewHeight, after.orderResViewHeight),
            .operationColor = before.AGColor != after.AGColor,
            .allocationBase = before.AllocBaseIsMgr != after.AllocBaseIsMgr,
            .liveViewerOn = LiveViewerOn(after) && !LiveViewerOn(before),
            .displaySwitches = DisplaySwitchChanges(before, after)};
}

void RegisterSettingsCommand(TviewerCommandRegistry& registry,
                             const TviewerSettingsCommandContext& context) {
    // Owned by the main window, so it lives as long as the process shows windows.
    auto* settingsWindow =
        new Tviewer_Konfiguration(SettingsPages(), context.config().TranslateWindows,
                                  context.viewerConfigProperties(), context.window);
    ConnectSettingsActions(*settingsWindow, context.config);
    if (context.menus.list)
        ConnectMenuEditor(*settingsWindow, context.config, context.menus);
    // The lambda holds `context` by copy because it runs after this function has returned, when
    // the caller's object may be gone.
    settingsWindow->SetButtonAction(
        QStringLiteral("ButtonEditPropConfig"), [context, settingsWindow] {
            EditConfigProperties(context.viewerConfigProperties(), settingsWindow);
        });
    registry.Register({.id = QStringLiteral("Optionen1"),
                       .caption = TranslateLater("Optionen..."),
                       .run =
                           [context, settingsWindow] {
                               // Has to be a copy taken before editing: `config()` returns a
                               // reference, and holding on to that would set the edited settings
                               // against themselves.
                               const TConfigValues before = context.config();
                               EditConfig(context.config(), *settingsWindow);
                               // Reached whenever `EditConfig` returns, with no check of how the
                               // window was closed; an exception from it skips this call.
                               context.applySettings(SettingsChanges(before, context.config()));
                           },
                       .refresh = TviewerViewRefresh::views});
}

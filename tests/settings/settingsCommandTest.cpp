// What the closing of the settings window tells the main window to follow, by the settings
// before and after.

#include "settings/settingsCommand.h"

#include "foundation/settings/config.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs SettingsChanges over a table of cases. Each case starts from two default TConfigValues,
// lets its function alter one or both, and compares the reported changes with the expected ones.
// Fields that a case does not name keep their defaults, so an extra report fails as well as a
// missing one.
TEST(SettingsCommandTest, ChangesByTheSettingsBeforeAndAfter) {
    struct Case {
        const char* what;
        // Gets both sides, so a case can also alter the earlier state where the default is not the
        // start it needs.
        std::function<void(TConfigValues& before, TConfigValues& after)> change;
        TviewerSettingsChanges expected;
    };
    // For the splits only on or off counts, with height 0 as off: the default height to 0 is
    // reported, the default to 120 is not, and 0 to the default is reported again.
    const Case cases[] = {
        {"nothing", [](TConfigValues&, TConfigValues&) {}, {}},
        {"an order-date preference",
         [](TConfigValues&, TConfigValues& after) { after.simUseOrderDatesSub = true; },
         {.orderDates = true}},
        {"a customer-date preference",
         [](TConfigValues&, TConfigValues& after) {
             after.simCustomerDatePrefCompare = TviewerCustomerDatePreference::vcdDesiredDate;
         },
         {.orderDates = true}},
        {"resource split switched off",
         [](TConfigValues&, TConfigValues& after) { after.resourceOrderViewHeight = 0; },
         {.resourceSplit = true}},
        {"resource split kept on with another height",
         [](TConfigValues&, TConfigValues& after) { after.resourceOrderViewHeight = 120; },
         {}},
        {"order split switched on",
         [](TConfigValues& before, TConfigValues&) { before.orderResViewHeight = 0; },
         {.orderSplit = true}},
        {"operation colour",
         [](TConfigValues&, TConfigValues& after) { after.AGColor = 0x123456; },
         {.operationColor = true}},
        {"allocation base",
         [](TConfigValues&, TConfigValues& after) { after.AllocBaseIsMgr = true; },
         {.allocationBase = true}},
        {"live viewer configured and active",
         [](TConfigValues&, TConfigValues& after) {
             // Both flags are needed for the live viewer to count as on; the next case sets only
             // the second and expects no report.
             after.configLiveViewer = true;
             after.liveviewerActive = true;
         },
         {.liveViewerOn = true}},
        {"live viewer active but not configured",
         [](TConfigValues&, TConfigValues& after) { after.liveviewerActive = true; },
         {}},
        {"live viewer on before and after",
         [](TConfigValues& before, TConfigValues& after) {
             // Already on before, so nothing was switched on: the flag reports the change to on,
             // not the state.
             before.configLiveViewer = after.configLiveViewer = true;
             before.liveviewerActive = after.liveviewerActive = true;
         },
         {}},
        {"the tool display",
         [](TConfigValues&, TConfigValues& after) { after.ShowTools = TviewerShowTools::vstNever; },
         {.displaySwitches = {.tools = true}}},
        {"order proposals and hidden resources",
         [](TConfigValues&, TConfigValues& after) {
             // Flipped and not set to a fixed value, so the two sides differ whatever the default
             // is.
             after.ShowOrderProposal = !after.ShowOrderProposal;
             after.ShowHiddenResources = !after.ShowHiddenResources;
         },
         {.displaySwitches = {.orderProposal = true, .hiddenResources = true}}},
        {"every display switch",
         [](TConfigValues&, TConfigValues& after) {
             // Flips the eight yes/no switches through member pointers. All() expects every switch
             // to be reported, so a new one has to be added here too.
             for (bool TConfigValues::*setting :
                  {&TConfigValues::ShowOrderProposal, &TConfigValues::ShowCriticalSupplyOnly,
                   &TConfigValues::MarkOrderExport, &TConfigValues::ShowToolsLastClickedAGonly,
                   &TConfigValues::ShowUnlimited, &TConfigValues::ShowVolumeBased,
                   &TConfigValues::ShowHiddenResources, &TConfigValues::IntegrateSubOrders})
                 after.*setting = !(after.*setting);
             // Set on its own, because it is an enumeration and cannot be flipped with the others.
             after.ShowTools = TviewerShowTools::vstUsedOnly;
         },
         {.displaySwitches = TviewerDisplaySwitchChanges::All()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh objects for each case, so no change carries over into the next one.
        TConfigValues before;
        TConfigValues after;
        c.change(before, after);
        const TviewerSettingsChanges changes = SettingsChanges(before, after);
        EXPECT_EQ(changes.orderDates, c.expected.orderDates);
        EXPECT_EQ(changes.resourceSplit, c.expected.resourceSplit);
        EXPECT_EQ(changes.orderSplit, c.expected.orderSplit);
        EXPECT_EQ(changes.operationColor, c.expected.operationColor);
        EXPECT_EQ(changes.allocationBase, c.expected.allocationBase);
        EXPECT_EQ(changes.liveViewerOn, c.expected.liveViewerOn);
        // Compared as a whole, so a switch reported without need fails the case too.
        EXPECT_TRUE(changes.displaySwitches == c.expected.displaySwitches);
    }
}

} // namespace

// The lower charts of the divided views follow the menu's switches, at once and on the next pick
// alike: the order view's resources of the picked operation and the resource view's capacity of
// them follow the switches of resources, the resource view's orders those of orders. Pictures of
// the lower views after a switch are left in the build folder.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "ui/views/chartTabs.h"
#include "ui/views/resourceSplitCapacity.h"
#include "ui/views/sampleWindow.h"
#include "views/capacity/chartAnalyse.h"
#include "views/divided/chartDividedViews.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/dividedFrames.h"

#include <gtest/gtest.h>

namespace divided_view_switches_test {

// The first operation that needs a tool besides a machine with a line in the resource chart.
TviewerDataAG* OperationWithTool(TviewerViewTabs& tabs) {
    for (TviewerDataAG* ag : *viewerData->Arbeitsgaenge) {
        const QList<TviewerDataRessource*> resources = ag->RessourceMaschine().ToList();
        const bool tool = std::any_of(resources.begin(), resources.end(), [](auto* resource) {
            return resource->ResType == TviewerResourceType::vrtTool;
        });
        if (tool && ag->MainResource() && tabs.resourceChart().LineOf(*ag->MainResource()))
            return ag;
    }
    return nullptr;
}

// How many lines of the chart show a tool.
int ToolLines(const TviewerChart& chart) {
    int tools = 0;
    for (const TviewerChartLine* line : chart.lines)
        tools += static_cast<const TviewerChartLineRessource*>(line)->origRessource->ResType ==
                 TviewerResourceType::vrtTool;
    return tools;
}

struct DividedSample : ShownSampleWindow {
    DividedSample() {
        TConfig& config = window.objects().mutableConfig();
        config.resourceSplittedShowOrders = true;
        config.resourceSplittedShowCapa = true;
        EXPECT_EQ(Run("MenuItemShowFMalways"), TviewerCommandOutcome::done);
        picked = OperationWithTool(tabs());
    }
    TviewerDataAG* picked = nullptr;
};

TEST(DividedViewSwitches, TheResourcesBelowTheOrdersFollowTheToolSwitchAtOnce) {
    DividedSample sample;
    ASSERT_TRUE(sample.picked);
    TviewerViewTabs& tabs = sample.tabs();
    tabs.ShowPage(&tabs.orderFrame());
    ASSERT_EQ(sample.Run("MenuItemUseOrderSplit"), TviewerCommandOutcome::done);
    tabs.orderFrame().Controller().procAGPicked(*sample.picked);
    TviewerChartOrderViewRes& below = tabs.orderResChart();
    ASSERT_GT(ToolLines(below), 0);

    ASSERT_EQ(sample.Run("MenuItemShowFMnever"), TviewerCommandOutcome::done);

    EXPECT_EQ(below.mainAG, sample.picked);
    EXPECT_EQ(ToolLines(below), 0);
    EXPECT_GT(below.lines.Count(), 0);
    sample.SavePicture("dividedOrderViewWithoutTools.png");
    ASSERT_EQ(sample.Run("MenuItemShowFMalways"), TviewerCommandOutcome::done);
    EXPECT_GT(ToolLines(below), 0);
}

TEST(DividedViewSwitches, TheCapacityBelowTheResourcesFollowsTheToolSwitchAtOnceAndOnAPick) {
    DividedSample sample;
    ASSERT_TRUE(sample.picked);
    TviewerViewTabs& tabs = sample.tabs();
    tabs.UseResourceSplit(true);
    ASSERT_EQ(sample.Run("ButtonCapa"), TviewerCommandOutcome::done);
    tabs.ShowInResourceSplit(*sample.picked);
    TviewerChartAnalyse& below = tabs.chartTabs().splitCapacity().chart();
    ASSERT_GT(ToolLines(below), 0);

    ASSERT_EQ(sample.Run("MenuItemShowFMnever"), TviewerCommandOutcome::done);
    EXPECT_EQ(ToolLines(below), 0);
    EXPECT_GT(below.lines.Count(), 0);
    tabs.ShowInResourceSplit(*sample.picked);
    EXPECT_EQ(ToolLines(below), 0);
    sample.SavePicture("dividedCapacityWithoutTools.png");
}

// The orders below the resources take the order view's switches of supplies and marks, each
// time they are switched.
TEST(DividedViewSwitches, TheOrdersBelowTheResourcesTakeTheOrderSwitches) {
    DividedSample sample;
    TviewerViewTabs& tabs = sample.tabs();
    const struct {
        const char* id;
        bool TviewerChartOrder::*field;
    } switches[] = {
        {"MenuItemShowOrderProposal", &TviewerChartOrder::showOrderProposal},
        {"MenuItemCriticalSupplyOnly", &TviewerChartOrder::showCriticalSupplyOnly},
        {"MenuItemMarkOrderExport", &TviewerChartOrder::markExportSelect},
        {"MenuItemOrderStarted", &TviewerChartOrder::markStarted},
    };
    for (const auto& entry : switches) {
        SCOPED_TRACE(entry.id);
        for (int time = 0; time < 2; ++time) {
            const bool before = tabs.orderChart().*entry.field;
            ASSERT_EQ(sample.Run(entry.id), TviewerCommandOutcome::done);
            EXPECT_NE(tabs.orderChart().*entry.field, before);
            EXPECT_EQ(tabs.resViewOrderChart().*entry.field, tabs.orderChart().*entry.field);
        }
    }
}

} // namespace divided_view_switches_test

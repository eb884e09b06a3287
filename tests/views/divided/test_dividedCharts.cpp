// The lower charts of the divided views: the primary orders of the picked operation's orders,
// each once, and the copies of the picked operation's resource lines, both in the picked
// operation's colours; neither takes the links of the upper charts.
//
// The fixture: primary order P (operation P10) supplied by orders S and U; operation X10
// belongs to S and U. Resources M1 (shown) and M2 (hidden): X10 runs on both, P10 on M1.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "views/divided/chartDividedViews.h"

#include <gtest/gtest.h>

namespace divided_charts_test {

class DividedChartsTest : public ::testing::Test {
protected:
    DividedChartsTest() {
        m1 = &plan.build.Resource("M1");
        m1->DisplayLine = 1;
        m2 = &plan.build.Resource("M2");
        m2->DisplayLine = 0; // hidden: no line in the resource chart
        p = &plan.build.Order("P");
        p10 = &Op("P10", *p, {m1}, 2);
        s = &plan.build.Order("S");
        u = &plan.build.Order("U");
        x10 = &Op("X10", *s, {m1, m2}, 1);
        x10->JoinOrder(*u);
        plan.build.Supply(*p10, *s);
        plan.build.Supply(*p10, *u);
        s->primaryOrders = {p};
        u->primaryOrders = {p};
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 5;
        resourceChart.CreateLines();
    }
    TviewerDataAG& Op(const QString& key, TviewerDataAuftrag& order,
                      std::initializer_list<TviewerDataRessource*> resources, double day) {
        TviewerDataAG& ag = plan.build.Operation(key, order, resources);
        ag.StartIst = Day0 + day;
        ag.resultEndTime = Day0 + day + 0.5;
        return ag;
    }

    PlanFixture plan;
    TviewerDataRessource* m1 = nullptr;
    TviewerDataRessource* m2 = nullptr;
    TviewerDataAuftrag* p = nullptr;
    TviewerDataAuftrag* s = nullptr;
    TviewerDataAuftrag* u = nullptr;
    TviewerDataAG* p10 = nullptr;
    TviewerDataAG* x10 = nullptr;
    TviewerChartRessource resourceChart{
        plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr, 96};
};

TEST_F(DividedChartsTest, APrimaryOrderSharedByTwoOrdersOfTheOperationIsOneLine) {
    TviewerChartResViewOrder orders(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 96);
    orders.CreateLines(x10);
    ASSERT_EQ(orders.firstLevelLines, 1);
    const TviewerChartLineOrder& top = OrderLineOf(orders.lines[0]);
    EXPECT_EQ(top.OrigProc(), p);
    EXPECT_EQ(top.subLines.size(), 2); // S and U below it
    EXPECT_EQ(orders.mainAG, x10);
    EXPECT_EQ(orders.colorMode, colorModeMainAG);
    EXPECT_EQ(orders.PageHeight(), Config->calcMapHeight); // not one line high
    EXPECT_FALSE(p->views.OrderLine(TviewerViewFamily::vvfOrderChart));
    for (const TviewerChartLine* line : orders.lines) {
        for (const TviewerChartAG* bar : line->AGs)
            EXPECT_EQ(bar->useColor,
                      bar->origAG == x10 ? Config->FilterAGColor : Config->FilterNotAGColor);
    }

    orders.CreateLines(nullptr);
    EXPECT_TRUE(orders.lines.IsEmpty());
}

TEST_F(DividedChartsTest, TheResourceViewCopiesTheShownResourceLinesWithTheirBarPlaces) {
    TviewerChartLineRessource* original = resourceChart.LineOf(*m1);
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->AGs.Count(), 2);
    for (int i = 0; i < original->AGs.Count(); ++i) {
        original->AGs[i]->DisplayLineNr = i + 1; // lanes as the resource chart laid them
        original->AGs[i]->VirtualSearchLineNr = i + 2;
    }
    original->maxLines = 2;

    TviewerChartOrderViewRes resources(
        plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr, 96, resourceChart);
    resources.CreateLines(x10);
    ASSERT_EQ(resources.lines.Count(), 1); // M2 has no line in the resource chart
    const TviewerChartLine& copy = *resources.lines[0];
    EXPECT_EQ(static_cast<const TviewerChartLineRessource&>(copy).origRessource, m1);
    EXPECT_EQ(copy.maxLines, 2);
    ASSERT_EQ(copy.AGs.Count(), 2);
    for (int i = 0; i < copy.AGs.Count(); ++i) {
        const TviewerChartAG& bar = *copy.AGs[i];
        const TviewerChartAG& from = *original->AGs[i];
        EXPECT_EQ(bar.origAG, from.origAG);
        EXPECT_EQ(
            std::tuple(bar.StartX, bar.StopX, bar.DisplayLineNr, bar.VirtualSearchLineNr),
            std::tuple(from.StartX, from.StopX, from.DisplayLineNr, from.VirtualSearchLineNr));
        EXPECT_EQ(bar.useColor,
                  bar.origAG == x10 ? Config->FilterAGColor : Config->FilterNotAGColor);
    }
    // The resource and its operations still find the resource chart's line and bars.
    EXPECT_EQ(resourceChart.LineOf(*m1), original);
    EXPECT_EQ(x10->AGinRessChart().GetItemByRessource(m1),
              static_cast<TviewerChartAGLink*>(original->AGs[0]->origAG == x10 ? original->AGs[0]
                                                                               : original->AGs[1]));

    EXPECT_EQ(resources.NoLinesText(), "");

    TviewerDataAG& hiddenOnly = Op("S20", *s, {m2}, 3);
    resources.CreateLines(&hiddenOnly);
    EXPECT_TRUE(resources.lines.IsEmpty());
    EXPECT_EQ(resources.NoLinesText(), "Alle Ressourcen des Arbeitsgangs sind ausgeblendet und "
                                       "können daher hier nicht angezeigt werden.");
    resources.CreateLines(&Op("S30", *s, {}, 3));
    EXPECT_EQ(resources.NoLinesText(), "Dem Arbeitsgang sind keine Ressourcen zugeordnet.");
}

TEST_F(DividedChartsTest, AnOperationThatGoesLeavesTheCopiedBarWithoutIt) {
    TviewerChartOrderViewRes resources(
        plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr, 96, resourceChart);
    resources.CreateLines(x10);
    ASSERT_EQ(resources.lines[0]->AGs.Count(), 2);
    x10->views.NotifyGone();
    int withoutOperation = 0;
    for (const TviewerChartAG* bar : resources.lines[0]->AGs)
        withoutOperation += bar->origAG == nullptr;
    EXPECT_EQ(withoutOperation, 1);
}

} // namespace divided_charts_test

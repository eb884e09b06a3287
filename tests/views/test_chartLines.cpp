// Chart lines: laying lines out, expanding them, and finding lines and bars by position.

#include "filter/filter.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerExpandStatus;

// Checks how a chart stacks its lines and how a position is turned back into a line or a bar.
// RecalcLineStart gives the lines their StartY, ExpandLine changes one line's height and moves
// those below, and the two lookups return an index, or -1 when nothing is hit. The fixture builds
// bars with x positions and rows set by hand, so that hit tests need no painting first.
class ChartLinesTest : public testing::Test {
protected:
    // A bar from x1 to x2 in the given rows of an operation starting at x1 hours.
    TviewerChartAG& Bar(TviewerChartLine& line, int x1, int x2, int row, int virtualRow = 1) {
        TviewerDataAG& ag =
            plan.build.Operation(QStringLiteral("A1-%1").arg(++operations), order, {&machine});
        // The start time follows x1, so the bars' order in time agrees with their order on the x
        // axis.
        ag.StartIst = Day0 + x1 * Hour;
        TviewerChartAG& bar = chart.AddBar(line, ag);
        bar.StartX = x1;
        bar.StopX = x2;
        bar.DisplayLineNr = row;
        bar.VirtualSearchLineNr = virtualRow;
        return bar;
    }

    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TestChart chart{plan.data};
    int operations = 0;
};

TEST_F(ChartLinesTest, HiddenLinesTakeNoSpaceAndAnOrderChartStopsAtItsFirstSubOrder) {
    TestChart empty(plan.data);
    empty.RecalcLineStart(0);
    EXPECT_EQ(empty.totalHeight, 0);

    // All lines start at 0, so the expected positions can only come from RecalcLineStart. A shown
    // line takes its height plus one pixel, 24 + 1 = 25, and the hidden one shares its start with
    // the line after it.
    chart.AddLine(0, 24);
    chart.AddLine(0, 30).showLineFilter = false;
    chart.AddLine(0, 24);
    chart.RecalcLineStart(0);
    EXPECT_EQ(chart.lines[1]->StartY, 25);
    EXPECT_EQ(chart.lines[2]->StartY, 25);
    EXPECT_EQ(chart.totalHeight, 50);

    TestChart orders(plan.data, TviewerChartKind::vckOrder);
    orders.AddLine(0, 24);
    // The line with level 1 still gets its start, 25, but the walk ends there, so the third line
    // keeps the 99 it was created with.
    orders.AddLine(0, 24).level = 1;
    orders.AddLine(99, 24);
    orders.RecalcLineStart(0);
    EXPECT_EQ(orders.lines[1]->StartY, 25);
    EXPECT_EQ(orders.lines[2]->StartY, 99); // not reached
    EXPECT_EQ(orders.totalHeight, 26);      // without the sub-order line's height
}

TEST_F(ChartLinesTest, LineAtYSkipsHiddenAndNeverShownLines) {
    // The extra pixel under a line belongs to that line: the first is 24 high, yet y 24 still
    // finds it and 25 finds the next. The hidden line also starts at 25 and must not be returned
    // in place of index 2.
    chart.AddLine(0, 24);
    chart.AddLine(25, 24).showLineFilter = false;
    chart.AddLine(25, 24);
    chart.AddLine(50, 10);
    chart.AddLine(61, 24).DisplayOrder = lineNeverShown;
    for (const auto& [y, expected] : std::initializer_list<std::pair<int, int>>{
             {-1, -1}, {0, 0}, {24, 0}, {25, 2}, {49, 2}, {50, 3}, {60, 3}, {61, -1}, {80, -1}})
        EXPECT_EQ(chart.GetLineIndexByYPos(y), expected) << y;
}

TEST_F(ChartLinesTest, ExpandingGrowsTheLineByItsRowsAndMovesTheLinesBelow) {
    TestChartLine& line = chart.AddLine(0, 24);
    chart.AddLine(25, 24);
    line.maxLines = 3;
    chart.ExpandLine(0, false, vesAuto); // no bars: nothing changes
    EXPECT_FALSE(line.expanded);
    EXPECT_EQ(line.Height, 24);

    Bar(line, 10, 20, 1);
    chart.ExpandLine(0, false, vesAuto);
    EXPECT_TRUE(line.expanded);
    // Each row beyond the first adds 15 pixels; with three rows the height is 54, and the next
    // line starts one pixel after that, at 55.
    EXPECT_EQ(line.Height, 15 * 2 + 24);
    EXPECT_EQ(chart.lines[1]->StartY, 55);
    chart.ExpandLine(0, false, vesExpanded);
    EXPECT_TRUE(line.expanded);
    chart.ExpandLine(0, false, vesFold);
    EXPECT_EQ(line.Height, 24);
    EXPECT_EQ(chart.lines[1]->StartY, 25);
}

TEST_F(ChartLinesTest, ExpandedLineHitsByRowAndReturnsTheBarOnTop) {
    TestChartLine& line = chart.AddLine(100, 54);
    line.maxLines = 3;
    TviewerChartAG& lower = Bar(line, 10, 50, 1);
    TviewerChartAG& first = Bar(line, 60, 90, 2);
    TviewerChartAG& later = Bar(line, 80, 120, 2);
    chart.ExpandLine(0, false, vesExpanded);
    // The lookup takes a chart y and the bars hold page y: 120 becomes 20, inside row 2's 15 to
    // 30, and 140 becomes 40, inside row 1's 30 to 45.
    chart.startY = 100; // the page starts at the line: bar y are page y
    lower.StartY = 30;  // row 1 at the bottom
    lower.StopY = 45;
    first.StartY = later.StartY = 15;
    first.StopY = later.StopY = 30;
    const auto hit = [&](int x, int y) {
        const int index = line.GetAGIndexByPos(x, y);
        return index < 0 ? nullptr : line.AGs[index];
    };
    EXPECT_EQ(hit(85, 120), &later); // inside both: the later one is drawn on top
    EXPECT_EQ(hit(65, 120), &first);
    EXPECT_EQ(hit(20, 140), &lower);
    EXPECT_EQ(hit(20, 120), nullptr); // the right x in the wrong row
    EXPECT_EQ(hit(55, 140), nullptr);
}

TEST_F(ChartLinesTest, FoldedLineTriesTheHighestVirtualRowFirstAndNeverHitsHiddenBars) {
    TestChartLine& line = chart.AddLine(0, 24);
    line.maxVirtualLines = 2;
    TviewerChartAG& row1 = Bar(line, 10, 50, 1, 1);
    TviewerChartAG& row2 = Bar(line, 30, 70, 1, 2);
    line.SortAGsForHitTest();
    const auto hit = [&](int x) {
        // A y far outside the line still finds bars, because a folded line is searched by x and
        // virtual row alone.
        const int index = line.GetAGIndexByPos(x, 999);
        return index < 0 ? nullptr : line.AGs[index];
    };
    EXPECT_EQ(hit(40), &row2);
    EXPECT_EQ(hit(20), &row1);
    EXPECT_EQ(hit(80), nullptr);

    TviewerFilter filter;
    filter.active = true;
    filter.hideAGs = true;
    const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&filter);
    // With the filter hiding bars, row2 is passed over: x 40 falls through to row1, and x 60,
    // which only row2 covers, finds nothing.
    row2.FilterMatch = false;
    EXPECT_EQ(hit(40), &row1);
    EXPECT_EQ(hit(60), nullptr);
}

} // namespace

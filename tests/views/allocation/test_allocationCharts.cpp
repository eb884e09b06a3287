// The charts of the machine-allocation tab: the priority chart's lines, bars, rows, heights,
// sort orders and hits; the allocation chart's lines; the related-order chart's colours and
// height.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/views/recordingPaintDevice.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/allocation/chartRelateOrder.h"
#include "views/order/orderTitleCells.h"
#include "views/paintStyle.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace allocation_charts_test {

// A work centre G over R1 and R2 with calendars around the clock, and operations laid on them.
struct AllocPlan {
    // Owns the plan; the pointers below point into it and are valid as long as this object is.
    PlanFixture plan;
    TviewerDataRessource* group = nullptr;
    TviewerDataRessource* r1 = nullptr;
    TviewerDataRessource* r2 = nullptr;

    AllocPlan() {
        group = &Shown("G");
        group->ResType = TviewerResourceType::vrtWorkCenter;
        group->isPlanMGR = true;
        r1 = &Shown("R1");
        r2 = &Shown("R2");
        // Puts both resources below the group. A chart that searches for the group relies on these
        // links to gather the operations of R1 and R2.
        plan.data.Ressourcen->LinkUpperResources({{r1, group}, {r2, group}});
        // The plan's time range is set by hand: three days from Day0, which covers the operations
        // laid in these tests.
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 3;
    }
    // Adds a resource with a display line and a calendar. The line comes from the number of
    // resources, so it rises in the order of creation; a line of 0 would hide the resource from
    // the allocation chart.
    TviewerDataRessource& Shown(const QString& key) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        resource.DisplayLine = plan.data.Ressourcen->Count();
        TviewerDataPeriode& shifts = plan.build.ShiftPlan(key, Day0 - 7, Day0 + 70, &resource);
        // Seven shifts of one whole day each, 0 to 1 up to 6 to 7, fill the week without a gap.
        // Operations therefore run through, and their end is simply start plus duration.
        for (int day = 0; day < 7; ++day)
            plan.build.Shift(shifts, day, day + 1);
        return resource;
    }
    // Lays an operation at an hour counted from Day0. Op("A1-20", r1, 2, 8) runs on R1 from 2:00
    // to 10:00.
    TviewerDataAG& Op(const QString& key, TviewerDataRessource& resource, double startHour,
                      double hours) {
        // The part before the first "-" names the order: "A1-10" and "A1-20" both belong to A1.
        // The order is created by its first operation and found again by the later ones.
        const QString orderKey = key.section('-', 0, 0);
        TviewerDataAuftrag* order = plan.data.Auftraege->GetItemByOrigID(orderKey);
        if (!order)
            order = &plan.build.Order(orderKey);
        TviewerDataAG& ag = plan.build.Operation(key, *order, {&resource});
        ag.t_e = hours * Hour;
        Lay(ag, Day0 + startHour * Hour);
        return ag;
    }
};

// The cast is unchecked, so this may only be used on a priority chart and with an index below its
// line count.
TviewerChartLinePrio& PrioLine(TviewerChart& chart, int index) {
    return static_cast<TviewerChartLinePrio&>(*chart.lines[index]);
}

// Gives one text per line, with several main operations joined by "+". One comparison then covers
// the order of the lines and what each of them holds.
QStringList MainKeys(const TviewerChart& chart) {
    QStringList keys;
    for (const TviewerChartLine* line : chart.lines) {
        QStringList mains;
        for (const TviewerDataAG* ag : static_cast<const TviewerChartLinePrio*>(line)->mainAGList)
            mains << ag->originalID;
        keys << mains.join('+');
    }
    return keys;
}

// --- Priority chart ------------------------------------------------------------------------

TEST(PrioChart, ADividedOperationIsOneLineOfItsGroupAndALineOfEachResource) {
    AllocPlan alloc;
    TviewerDataAG& divided = alloc.Op("A1-20", *alloc.r1, 2, 8);
    // Divide returns the first part; the second one is item 1 of the sub-list. Both parts start
    // out on R1, and the second is then moved to R2.
    TviewerDataAG* first = divided.Divide(2, false, 0, *Config);
    ASSERT_NE(first, nullptr);
    TviewerDataAG* second = divided.SubAGlist()->Item(1);
    second->ChangeResource(alloc.r1, alloc.r2, {.settings = *Config});
    Lay(*second, Day0 + 1 + 4 * Hour); // the later part, on R2
    TviewerChartPrio chart(alloc.plan.data,
                           TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);

    // With the group as its base, the chart collects the parts from both resources into one line.
    chart.CreateLines({.searchID = alloc.group->ID, .BaseIsMGr = true});

    ASSERT_EQ(chart.lines.Count(), 1);
    TviewerChartLinePrio& line = PrioLine(chart, 0);
    ASSERT_EQ(line.mainAGList, QList<TviewerDataAG*>({first, second}));
    EXPECT_EQ(line.earliestMainAG, first->StartIst);
    // Only the part that starts last carries the latest mark, although both are main operations.
    const auto& latest = static_cast<const TviewerChartAGPrio&>(*line.AGs[1]);
    EXPECT_TRUE(latest.isLatestMain && latest.isMain);
    EXPECT_FALSE(static_cast<const TviewerChartAGPrio&>(*line.AGs[0]).isLatestMain);
    // The two parts share a row, so the line is no higher than one with a single bar.
    EXPECT_EQ(line.Height, line.GetOneLineHeight());

    // Searching for a single resource finds only the part planned there: the first on R1, the
    // second on R2. CreateLines builds the lines anew, so the line is fetched again after each
    // call.
    for (TviewerDataRessource* resource : {alloc.r1, alloc.r2}) {
        chart.CreateLines({.searchID = resource->ID});
        ASSERT_EQ(chart.lines.Count(), 1);
        EXPECT_EQ(PrioLine(chart, 0).mainAGList,
                  QList<TviewerDataAG*>({resource == alloc.r1 ? first : second}));
    }
}

// Three linked operations of order A1: A1-10 on R1 from 0:00 to 2:00, A1-20 on R1 from 4:00 to
// 6:00, and A1-30 on R2 from 8:00 to 10:00.
struct ChainPlan : AllocPlan {
    TviewerDataAG* pred = nullptr;
    TviewerDataAG* main = nullptr;
    TviewerDataAG* succ = nullptr;
    ChainPlan() {
        pred = &Op("A1-10", *r1, 0, 2);
        main = &Op("A1-20", *r1, 4, 2);
        succ = &Op("A1-30", *r2, 8, 2);
        plan.build.Chain(*pred, *main);
        plan.build.Chain(*main, *succ);
    }
};

TEST(PrioChart, PredecessorAndSuccessorTakeARowEachAndAreHitWhereDrawn) {
    ChainPlan chain;
    TviewerChartPrio chart(chain.plan.data,
                           TviewerChartStyle::FromConfig(chain.plan.settings.config), nullptr, 240);

    chart.CreateLines({.searchID = chain.r1->ID, .showPredSucc = true});

    // A1-10 and A1-20 are on R1 and get a line each. A1-30 is on R2 and appears only as the
    // successor in the line of A1-20.
    ASSERT_EQ(chart.lines.Count(), 2);
    TviewerChartLinePrio& line = PrioLine(chart, 1); // A1-20, started after A1-10
    ASSERT_EQ(line.AGs.Count(), 3);
    const int AH = line.GetCurrentAGheight();
    // The predecessor and the successor add one row each to the height of a plain line.
    EXPECT_EQ(line.Height, line.GetOneLineHeight() + 2 * AH);
    EXPECT_EQ(PrioLine(chart, 0).Height, line.GetOneLineHeight() + AH); // only a successor
    // The bars are stored as predecessor, main, successor, and the index of a bar is also the
    // number of its row.
    const QList<std::pair<TviewerDataAG*, bool>> rows{
        {chain.pred, false}, {chain.main, true}, {chain.succ, false}};
    for (int i = 0; i < 3; ++i) {
        const auto& bar = static_cast<const TviewerChartAGPrio&>(*line.AGs[i]);
        EXPECT_EQ(bar.origAG, rows[i].first) << i;
        EXPECT_EQ(bar.isMain, rows[i].second) << i;
        // Each row is AH high, and a bar begins 2 pixels below the top of its row.
        EXPECT_EQ(line.BarTop(i), line.StartY + i * AH + 2) << i;
        // The probe lies in the middle of the bar and one pixel below its upper edge, so drawing
        // and hit test have to agree on the row.
        EXPECT_EQ(line.GetAGIndexByPos((bar.StartX + bar.StopX) / 2, line.BarTop(i) + 1), i) << i;
    }
    // Five pixels past the end of the bar, still in its row, nothing is hit.
    EXPECT_EQ(line.GetAGIndexByPos(line.AGs[2]->StopX + 5, line.BarTop(2) + 1), -1);

    // The successor writes its text in its own row; the main bar, the latest, too.
    RecordingPaintDevice chartDevice;
    RecordingPaintDevice infoDevice;
    {
        // The painters live in their own block: they have to end before the recorded calls are
        // read and before their devices are destroyed.
        QPainter chartPainter(&chartDevice);
        QPainter infoPainter(&infoDevice);
        TviewerPagePainters page{chartPainter, infoPainter};
        line.PaintLine(page, 0, 0, false);
    }
    // Counts the texts whose upper edge lies below the top of the bar and at most AH + 2 pixels
    // further down, which assigns each text to a row by its position alone.
    const auto textsInRow = [&](int row) {
        int count = 0;
        for (const PaintCall& call : chartDevice.Calls(PaintCall::Kind::Text)) {
            const double y = call.rect.top();
            count += y > line.BarTop(row) && y <= line.BarTop(row) + AH + 2 ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(textsInRow(2), 0);
    EXPECT_GT(textsInRow(1), 0);
}

TEST(PrioChart, LinesSortByStartOrByPriority) {
    AllocPlan alloc;
    TviewerDataAG& early = alloc.Op("A1-10", *alloc.r1, 0, 2);
    TviewerDataAG& late = alloc.Op("B1-10", *alloc.r1, 6, 2);
    // The values run against the start times: A1-10 starts first but has 50, B1-10 starts later
    // but has 10. The lower value comes first, so the two sort orders give opposite results.
    early.prioKennzahl = 50;
    late.prioKennzahl = 10;
    TviewerChartPrio chart(alloc.plan.data,
                           TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);
    const QList<std::pair<TviewerSortPrioLines, QStringList>> table{
        {TviewerSortPrioLines::vspStartTime, {"A1-10", "B1-10"}},
        {TviewerSortPrioLines::vspPrio, {"B1-10", "A1-10"}}};
    for (const auto& [sortBy, expected] : table) {
        // Has to be set before CreateLines, which puts the lines in order.
        chart.sortPrioLinesBy = sortBy;
        chart.CreateLines({.searchID = alloc.r1->ID});
        EXPECT_EQ(MainKeys(chart), expected) << int(sortBy);
        // The first line starts at 0, and one pixel separates it from the next.
        EXPECT_EQ(chart.lines[1]->StartY, chart.lines[0]->Height + 1);
    }
}

TEST(PrioChart, TitleShowsWhetherTheOperationIsAllocatedHere) {
    AllocPlan alloc;
    TviewerDataAG& used = alloc.Op("A1-10", *alloc.r1, 0, 2);
    alloc.Op("B1-10", *alloc.r1, 6, 2);
    // Only A1-10 joins the allocation list. B1-10 is planned on the same resource but not
    // allocated, which is what its title colour has to show.
    used.JoinAllocationList(*alloc.r1);
    TviewerChartPrio chart(alloc.plan.data,
                           TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);
    chart.sortPrioLinesBy = TviewerSortPrioLines::vspStartTime;

    chart.CreateLines({.searchID = alloc.r1->ID});

    const TConfig& c = alloc.plan.settings.config;
    EXPECT_EQ(PrioLine(chart, 0).TitleColor(), c.DefaultBackgroundColor);
    EXPECT_EQ(PrioLine(chart, 1).TitleColor(), c.AllocUnusedAGColor);
}

TEST(PrioChart, TheDateColumnsShowThePriorityAsADateOnRequest) {
    AllocPlan alloc;
    TviewerDataAG& ag = alloc.Op("A1-10", *alloc.r1, 0, 2);
    // The priority number is read as a date here. It differs from the order's comparison date,
    // Day0 + 5, so the painted text tells which of the two was used.
    ag.prioKennzahl = Day0 + 40;
    ag.Auftrag()->Vergleichstermin = Day0 + 5;
    TviewerChartPrio chart(alloc.plan.data,
                           TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);
    chart.CreateLines({.searchID = alloc.r1->ID});
    // A date shown in a title cell, perhaps cut at its end to the cell's width.
    const auto titleShows = [&](TDateTime date) {
        RecordingPaintDevice chartDevice;
        RecordingPaintDevice infoDevice;
        {
            QPainter chartPainter(&chartDevice);
            QPainter infoPainter(&infoDevice);
            TviewerPagePainters page{chartPainter, infoPainter};
            chart.lines[0]->PaintLine(page, 0, 0, true);
        }
        for (const PaintCall& call : infoDevice.Calls(PaintCall::Kind::Text)) {
            // Accepts a date cut off at its end, but asks for at least five characters so that a
            // short text is not taken for its beginning.
            if (call.text.size() >= 5 && TitleDateText(date).startsWith(call.text))
                return true;
        }
        return false;
    };
    TConfig& c = alloc.plan.settings.config;
    const QList<std::pair<bool, TDateTime>> table{{true, Day0 + 40}, {false, Day0 + 5}};
    for (const auto& [showPrioDate, shown] : table) {
        // The lines are not built again after this change, so the setting has to take effect when
        // the title is painted.
        c.ShowPrioDate = showPrioDate;
        EXPECT_TRUE(titleShows(shown)) << showPrioDate;
    }
}

TEST(PrioChart, AnOperationThatGoesLeavesNoBarPointingAtIt) {
    ChainPlan chain;
    TviewerChartPrio chart(chain.plan.data,
                           TviewerChartStyle::FromConfig(chain.plan.settings.config), nullptr, 240);
    chart.CreateLines({.searchID = chain.r1->ID, .showPredSucc = true});
    // Bar 2 in the line of A1-20 is the successor A1-30, the operation removed next.
    TviewerChartAG* succBar = PrioLine(chart, 1).AGs[2];

    chain.plan.data.Arbeitsgaenge->Delete(chain.plan.data.Arbeitsgaenge->IndexOf(chain.succ));

    // The bar itself stays in the line and only lets go of its operation.
    EXPECT_EQ(succBar->origAG, nullptr);
    // Drawing has to cope with a bar that has no operation any more.
    chart.DrawChart();
}

// --- Allocation chart ----------------------------------------------------------------------

TEST(AllocationChart, ShowsTheShownResourcesOfTheGroupWithTheirAllocatedOperations) {
    AllocPlan alloc;
    // A1-10 runs from 0:00 to 4:00 and B1-10 from 1:00 to 5:00. They overlap between 1:00 and 4:00
    // and therefore need two lanes in one line.
    TviewerDataAG& a = alloc.Op("A1-10", *alloc.r1, 0, 4);
    TviewerDataAG& b = alloc.Op("B1-10", *alloc.r1, 1, 4);
    alloc.Op("C1-10", *alloc.r2, 0, 4); // planned there, not allocated
    a.JoinAllocationList(*alloc.r1);
    b.JoinAllocationList(*alloc.r1);
    TviewerChartAllocation chart(
        alloc.plan.data, TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);

    chart.CreateLines({.searchID = alloc.group->ID, .BaseIsMGr = true});

    // One line each for R1 and R2; the group itself gets none.
    ASSERT_EQ(chart.lines.Count(), 2);
    const auto resourceOf = [&](int i) {
        return static_cast<TviewerChartLineRessource*>(chart.lines[i])->origRessource;
    };
    EXPECT_EQ(resourceOf(0), alloc.r1);
    EXPECT_EQ(chart.lines[0]->AGs.Count(), 2);
    EXPECT_EQ(chart.lines[0]->maxLines, 2); // both overlap
    // C1-10 is planned on R2 but is not in its allocation list, so the line exists without a bar.
    EXPECT_TRUE(chart.lines[1]->AGs.IsEmpty());
    EXPECT_EQ(chart.lines[0]->relatedLines, QList<TviewerChartLine*>({chart.lines[1]}));
    // The operation knows its one bar in this chart family.
    EXPECT_EQ(a.views.Bars(TviewerViewFamily::vvfAllocationChart).size(), 1);

    // The chart's own sort direction: no other chart's sorting reaches it.
    chart.reverseSort = true;
    // Without arguments the chart repeats its last search, so the group's resources come back in
    // reverse order.
    chart.CreateLines();
    EXPECT_EQ(resourceOf(0), alloc.r2);

    // A display line of 0 takes a resource out of the chart, and with both hidden no line is left.
    alloc.r1->DisplayLine = alloc.r2->DisplayLine = 0;
    chart.CreateLines();
    EXPECT_EQ(chart.lines.Count(), 0);
}

TEST(AllocationChart, AMovedOperationSnapsInAgainstTheAllocationList) {
    AllocPlan alloc;
    TviewerDataAG& first = alloc.Op("A1-10", *alloc.r1, 0, 4);
    alloc.Op("C1-10", *alloc.r1, 2, 2.5); // planned there, ends at 4:30, not allocated
    // Runs from 5:00 to 7:00. Against the allocation list its nearest predecessor ends at 4:00;
    // against everything planned on R1 it would be C1-10, ending at 4:30.
    TviewerDataAG& moved = alloc.Op("B1-10", *alloc.r1, 5, 2);
    first.JoinAllocationList(*alloc.r1);
    moved.JoinAllocationList(*alloc.r1);
    TviewerChartAllocation chart(
        alloc.plan.data, TviewerChartStyle::FromConfig(alloc.plan.settings.config), nullptr, 240);
    chart.CreateLines({.searchID = alloc.r1->ID});
    TviewerChartAG* bar = nullptr;
    // Finds the bar by its operation, so the test does not depend on the order of the bars.
    for (TviewerChartAG* each : chart.lines[0]->AGs)
        bar = each->origAG == &moved ? each : bar;
    ASSERT_NE(bar, nullptr);

    chart.SettleMovedBar(*bar, true, false, alloc.plan.settings.config);

    // The tolerance is in days: 1e-6 is about 0.09 seconds, far less than the half hour between
    // the two possible ends.
    EXPECT_NEAR(moved.StartIst, first.resultEndTime, 1e-6);
    // After the move the bars run from 0:00 to 4:00 and from 4:00 to 6:00, so one lane is enough.
    // Counting C1-10 would have made it two.
    EXPECT_EQ(chart.lines[0]->maxLines, 1); // the allocation lanes: one after the other
}

// --- Related-order chart -------------------------------------------------------------------

TEST(RelateOrderChart, ShowsThePickedOperationInTheFilterColourInOneLine) {
    ChainPlan chain;
    TviewerChartRelateOrder chart(
        chain.plan.data, TviewerChartStyle::FromConfig(chain.plan.settings.config), nullptr, 240);

    // Takes the order to show and the operation picked in it; the pick decides the colours.
    chart.CreateLines(chain.main->Auftrag(), chain.main);

    ASSERT_GE(chart.lines.Count(), 1);
    EXPECT_EQ(chart.colorMode, colorModeMainAG);
    const TConfig& c = chain.plan.settings.config;
    // The picked operation has the filter colour, and the other bars of its order the colour for
    // operations outside the filter.
    for (const TviewerChartAG* bar : chart.lines[0]->AGs)
        EXPECT_EQ(bar->useColor, bar->origAG == chain.main ? c.FilterAGColor : c.FilterNotAGColor);
    // The chart is exactly as high as its first line, so no further line adds to it.
    EXPECT_EQ(chart.totalHeight, chart.lines[0]->Height);

    // Without an order the chart empties itself, and no lines of the earlier one remain.
    chart.CreateLines(nullptr, nullptr);
    EXPECT_EQ(chart.lines.Count(), 0);
}

} // namespace allocation_charts_test

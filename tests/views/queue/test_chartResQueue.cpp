// The queue chart: lanes and load of a resource's queue, the band colours, the folded and the
// expanded line as drawn, and hits where the bars are drawn.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/views/recordingPaintDevice.h"
#include "views/paintStyle.h"
#include "views/queue/chartResQueue.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace queue_chart_test {

// --- Lanes and load ---------------------------------------------------------------------------

struct LanesCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    QList<TviewerQueueSpan> spans;
    // One lane per span, in the order the spans were given and not by start; lanes count from 1,
    // and 0 means the span got none.
    QList<int> lanes;
    // The number waiting in each successive interval between two starts or ends. Neighbouring
    // intervals with equal counts stay separate: "reuse" gives 1 for 0-1, 2 for 1-3, 2 for 3-4 and
    // 1 for 4-5.
    QList<int> loadCounts;
    int maxLanes;
};

class QueueLanes : public ::testing::TestWithParam<LanesCase> {};

// Only the counts of the load intervals are compared, not where the intervals begin and end.
TEST_P(QueueLanes, GiveEachSpanTheSmallestFreeLaneAndCountTheWaiting) {
    const TviewerQueueLanes result = CalcQueueLanes(GetParam().spans);
    EXPECT_EQ(result.lanes, GetParam().lanes);
    EXPECT_EQ(result.maxLanes, GetParam().maxLanes);
    QList<int> counts;
    for (const TviewerQueueLoad& interval : result.load)
        counts << interval.count;
    EXPECT_EQ(counts, GetParam().loadCounts);
}

// In "unsorted" the span from 0 takes lane 1, the one from 0.5 lane 2, and the one from 2 lane 1
// again, free since 1. Listed in the given order that is 1, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    , QueueLanes,
    ::testing::Values(LanesCase{"none", {}, {}, {}, 0},
                      // The third starts when the second ends: it takes over its lane.
                      LanesCase{"reuse", {{0, 4}, {1, 3}, {3, 5}}, {1, 2, 2}, {1, 2, 2, 1}, 2},
                      // Given out of order, lanes still follow the starts.
                      LanesCase{
                          "unsorted", {{2, 3}, {0, 1}, {0.5, 2.5}}, {1, 1, 2}, {1, 2, 1, 2, 1}, 2},
                      // A span of no length waits nowhere.
                      LanesCase{"empty", {{1, 1}, {1, 2}}, {0, 1}, {1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each limit is inclusive: a count equal to a limit still has that limit's colour. Anything above
// the third limit takes the fourth colour, however large the count.
TEST(QueueBand, ColourFollowsTheLimits) {
    TestSettings settings;
    settings.config.QueueLimit1 = 1;
    settings.config.QueueLimit2 = 2;
    settings.config.QueueLimit3 = 3;
    const TConfig& c = settings.config;
    const QList<std::pair<int, TColor>> table{{1, c.QueueLimit1Color},
                                              {2, c.QueueLimit2Color},
                                              {3, c.QueueLimit3Color},
                                              {4, c.QueueLimit4Color},
                                              {40, c.QueueLimit4Color}};
    for (const auto& [count, colour] : table)
        EXPECT_EQ(QueueBandColor(TviewerChartStyle::FromConfig(c), count), colour) << count;
}

// --- The chart ---------------------------------------------------------------------------------

// A resource whose queue holds one entry per waiting span (hours of Day0), each of an order
// of its own; late orders end after their compare date.
struct QueuePlan {
    PlanFixture plan;
    TviewerDataRessource* machine = nullptr;

    QueuePlan() {
        machine = &plan.build.Resource("M1");
        machine->DisplayLine = 1;
        // The plan spans two days from Day0, so hour 0 of a waiting span lies at x = 0 of the
        // chart.
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 2;
    }
    // Adds one waiting entry with its own order and operation. Lateness lies in the order alone:
    // it ends half a day after or half a day before its compare date, whatever hours the entry
    // waits. The tests expect late bars in red and the others in green.
    TviewerDataAGQueue& Wait(const QString& key, double fromHour, double tillHour, bool late) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.Vergleichstermin = Day0 + 1;
        order.resultEndTime = late ? Day0 + 1.5 : Day0 + 0.5;
        TviewerDataAG& ag = plan.build.Operation(key + "-10", order, {machine});
        auto entry = std::make_unique<TviewerDataAGQueue>(&machine->QueuedAGs);
        // Taken before the move below, which leaves the pointer empty. Tests use the returned
        // reference to recognise the entry's bar.
        TviewerDataAGQueue& result = *entry;
        entry->origAG = &ag;
        entry->SetAuftrag(&order);
        entry->StartIst = Day0 + fromHour * Hour;
        entry->StopSoll = entry->resultEndTime = Day0 + tillHour * Hour;
        // Nothing is sorted here, so the tests add their entries in order of start.
        machine->QueuedAGs.AppendUnsorted(std::move(entry));
        return result;
    }
};

// Paints the whole page and returns the chart's rectangles filled with the given colour, in
// drawing order. What goes to the info device is ignored. The inner block ends both painters
// before the recorded calls are read.
std::vector<PaintCall> PaintedRects(TviewerChart& chart, TColor colour) {
    RecordingPaintDevice chartDevice;
    RecordingPaintDevice infoDevice;
    {
        QPainter chartPainter(&chartDevice);
        QPainter infoPainter(&infoDevice);
        TviewerPagePainters page{chartPainter, infoPainter};
        chart.PaintPage(page);
    }
    std::vector<PaintCall> rects;
    for (const PaintCall& call : chartDevice.Calls(PaintCall::Kind::Rect)) {
        if (call.brush == ToQColor(colour))
            rects.push_back(call);
    }
    return rects;
}

// The spans 0-4 and 1-3 overlap from hour 1 to hour 3. With the first limit at 1, that stretch
// takes the second colour, from x = 10 and 20 pixels wide, between two pieces in the first colour.
TEST(QueueChart, FoldedLineShowsOnlyTheBandAndNoBarCanBeHit) {
    QueuePlan queue;
    queue.plan.settings.config.QueueLimit1 = 1;
    queue.Wait("A1", 0, 4, true);
    queue.Wait("A2", 1, 3, false);
    TviewerChartResQueue chart(queue.plan.data,
                               TviewerChartStyle::FromConfig(queue.plan.settings.config), nullptr,
                               240); // ten pixels an hour
    chart.CreateLines();
    ASSERT_EQ(chart.lines.Count(), 1);
    auto& line = static_cast<TviewerChartLineResQueue&>(*chart.lines[0]);
    const TConfig& c = queue.plan.settings.config;

    EXPECT_FALSE(line.expanded);
    EXPECT_EQ(line.Height, chart.defaultLineHeight);
    EXPECT_TRUE(PaintedRects(chart, clRed).empty());
    EXPECT_TRUE(PaintedRects(chart, clGreen).empty());
    // One waiting, then two, then one: the middle in the second colour.
    const std::vector<PaintCall> band = PaintedRects(chart, c.QueueLimit2Color);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].rect, QRectF(10, line.BandTop(), 20, c.AGHeight));
    EXPECT_EQ(PaintedRects(chart, c.QueueLimit1Color).size(), 2u);
    // x = 15 lies within the hours of both entries, so a hit here would mean that folded bars
    // still react.
    EXPECT_EQ(line.GetAGIndexByPos(15, line.LaneTop(1) + 1), -1);
}

// A1 (0-4) takes lane 1, A2 (1-3) overlaps it and takes lane 2, and A3 (5-8) finds lane 1 free
// again. Three bars therefore need only two lanes.
TEST(QueueChart, ExpandedLineDrawsBarsInTheirLanesAndHitsThemThere) {
    QueuePlan queue;
    TviewerDataAGQueue& late = queue.Wait("A1", 0, 4, true);
    TviewerDataAGQueue& inTime = queue.Wait("A2", 1, 3, false);
    TviewerDataAGQueue& after = queue.Wait("A3", 5, 8, false);
    TviewerChartResQueue chart(
        queue.plan.data, TviewerChartStyle::FromConfig(queue.plan.settings.config), nullptr, 240);
    chart.CreateLines();
    const TConfig& c = queue.plan.settings.config;

    chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);

    auto& line = static_cast<TviewerChartLineResQueue&>(*chart.lines[0]);
    ASSERT_EQ(line.maxLines, 2);
    // Every lane adds the bar height plus two pixels to the height of a folded line.
    EXPECT_EQ(line.Height, (c.ParallelHeight + 2) * 2 + chart.defaultLineHeight);
    const std::vector<PaintCall> red = PaintedRects(chart, clRed);
    const std::vector<PaintCall> green = PaintedRects(chart, clGreen);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(green.size(), 2u);
    EXPECT_EQ(red[0].rect, QRectF(0, line.LaneTop(1), 40, c.ParallelHeight));
    EXPECT_EQ(green[0].rect.top(), line.LaneTop(2));
    // The band lies below both lanes.
    EXPECT_GT(line.BandTop(), line.LaneTop(1) + c.ParallelHeight);
    // Each bar is hit in the middle of where it was drawn.
    for (const TviewerDataAGQueue* entry : {&late, &inTime, &after}) {
        // Looks the bar up by the queue entry it points to, so the test does not depend on the
        // order of the line's bars. A missing bar gives -1 and stops the test before the index is
        // used.
        const int index = [&] {
            for (int i = 0; i < line.AGs.Count(); ++i)
                if (static_cast<TviewerChartAGResQueue*>(line.AGs[i])->origQueueAG == entry)
                    return i;
            return -1;
        }();
        ASSERT_GE(index, 0);
        const TviewerChartAG& bar = *line.AGs[index];
        const int middleX = (bar.StartX + bar.StopX) / 2;
        // The bar's StartY does not include the chart's startY, so that is added here; LaneTop and
        // BandTop are passed to the hit test as they are. One more pixel puts the point inside the
        // bar.
        EXPECT_EQ(line.GetAGIndexByPos(middleX, chart.startY + bar.StartY + 1), index);
    }
    // A1 ends at x = 40 and A3 starts at x = 50, both in lane 1.
    EXPECT_EQ(line.GetAGIndexByPos(45, line.LaneTop(1) + 1), -1); // between two bars
    // At x = 20 both lanes hold a bar, so only the height decides that nothing is hit.
    EXPECT_EQ(line.GetAGIndexByPos(20, line.BandTop() + 1), -1);  // on the band
}

// The queue is emptied without the lines being created again. The bar itself must survive with its
// pointer reset to null, and the next painting must cope with that and leave the bar out.
TEST(QueueChart, AQueueRebuiltUnderTheChartLeavesNoBarPointingAtIt) {
    QueuePlan queue;
    queue.Wait("A1", 0, 4, true);
    TviewerChartResQueue chart(
        queue.plan.data, TviewerChartStyle::FromConfig(queue.plan.settings.config), nullptr, 240);
    chart.CreateLines();
    chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);

    queue.machine->QueuedAGs.Clear();

    auto* bar = static_cast<TviewerChartAGResQueue*>(chart.lines[0]->AGs[0]);
    EXPECT_EQ(bar->origQueueAG, nullptr);
    EXPECT_TRUE(PaintedRects(chart, clRed).empty());
}

} // namespace queue_chart_test

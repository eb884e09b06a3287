// The queue chart of the sample plan, imported and scheduled: every line's bars lie in its
// lanes, and the expanded page is left in the build folder as a picture.

#include "data/resource/dataResource.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "views/queue/chartResQueue.h"

#include <QDir>
#include <gtest/gtest.h>

namespace queue_sample_test {

// Turns the scheduled sample plan into a queue chart, expands and draws it, then compares the bars
// with the queues they stand for. The queues have to be filled before the chart creates its lines,
// since each line must hold as many bars as its resource has queued operations.
TEST(QueueChartSamplePlan, ShowsTheQueuesInTheirLanesAndLeavesAPicture) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    plan.data.CreateQueuedAGs(*Config);
    TviewerChartResQueue chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                               nullptr, 100);
    // Scales the whole plan to 1800 pixels: 30 days give 60 pixels a day. The lower bound of one
    // day avoids a division by zero.
    chart.ReCreate(1800 / std::max(1.0, plan.data.maxAGEnd - plan.data.minAGStart));
    chart.SetSegmentLevel();

    chart.CreateLines();
    for (int i = 0; i < chart.lines.Count(); ++i)
        chart.ExpandLine(i, false, TviewerExpandStatus::vesExpanded);
    chart.DrawChart();
    chart.DrawInfoHead(-1);

    int entries = 0;
    for (const TviewerChartLine* line : chart.lines) {
        const auto* queueLine = static_cast<const TviewerChartLineResQueue*>(line);
        entries += static_cast<int>(queueLine->origRessource->QueuedAGs.Count());
        EXPECT_EQ(line->AGs.Count(), queueLine->origRessource->QueuedAGs.Count());
        for (const TviewerChartAG* bar : line->AGs) {
            // Lanes count from 1, so only a bar without width may keep lane 0.
            EXPECT_GE(bar->DisplayLineNr, bar->StopX > bar->StartX ? 1 : 0);
            EXPECT_LE(bar->DisplayLineNr, line->maxLines);
        }
    }
    EXPECT_GT(entries, 0);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) +
                                                "/queueChartSamplePlan.png"));
}

} // namespace queue_sample_test

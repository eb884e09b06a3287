// The capacity analysis of the sample plan, imported and scheduled, by day: every shown resource
// with operations gets a line of one column per day; the page with all lines expanded is left
// in the build folder as a picture.

#include "data/resource/dataResource.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "views/capacity/chartAnalyse.h"

#include <QDir>
#include <gtest/gtest.h>

namespace capacity_sample_test {

TEST(CapacityChartSamplePlan, ShowsTheDailyLoadsAndLeavesAPicture) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    TviewerAnalyseAllResourcesList analysis(plan.data);
    analysis.RunTimeAnalysisAllResources(plan.data.minAGStart, plan.data.maxAGEnd,
                                         TviewerAnalyseTimemode::atmDay, false);
    TviewerChartAnalyse chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                              nullptr, 30.0 / 7);
    chart.SetAnalysis(&analysis);

    chart.CreateLines();
    chart.SetSegmentLevel();
    chart.ExpandAll();
    chart.DrawInfoHead(-1);

    ASSERT_GT(chart.lines.Count(), 0);
    const auto& first = static_cast<const TviewerChartLineAnalyse&>(*chart.lines[0]);
    const int days =
        static_cast<int>(std::ceil(plan.data.maxAGEnd) - std::floor(plan.data.minAGStart));
    EXPECT_EQ(first.ColumnCount(), days);
    bool anyLoad = false;
    for (const TviewerChartLine* line : chart.lines) {
        const auto& analyseLine = static_cast<const TviewerChartLineAnalyse&>(*line);
        for (int k = 0; k < analyseLine.ColumnCount(); ++k)
            anyLoad = anyLoad || analyseLine.Column(k).heightPercent > 0;
    }
    EXPECT_TRUE(anyLoad);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) +
                                                "/capacityChartSamplePlan.png"));
}

} // namespace capacity_sample_test

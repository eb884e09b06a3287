// The resource chart of the sample plan, imported and scheduled: every visible resource gets a
// line, and the chart page with its title column and calendar head is left in the build folder
// as a picture.

#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "views/resource/chartRessource.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ResourceChartSamplePlan, ShowsEveryVisibleResourceAndLeavesAPicture) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    // The whole plan on one page.
    chart.ReCreate(1800 / std::max(1.0, plan.data.maxAGEnd - plan.data.minAGStart));
    chart.SetSegmentLevel();

    chart.CreateLines();
    chart.DrawChart();
    chart.DrawInfoHead(-1);

    int visible = 0;
    int bars = 0;
    for (const TviewerDataRessource* resource : *plan.data.Ressourcen) {
        if (resource->DisplayLine > 0 && resource->userRights != TviewerUserRights::vurNone &&
            resource->ResType != TviewerResourceType::vrtWorkCenter) {
            ++visible;
            bars += static_cast<int>(resource->AGs().size());
        }
    }
    ASSERT_GT(visible, 0);
    EXPECT_GE(chart.lines.Count(), visible);
    int chartBars = 0;
    for (const TviewerChartLine* line : chart.lines)
        chartBars += line->AGs.Count();
    EXPECT_GE(chartBars, bars);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) +
                                                "/resourceChartSamplePlan.png"));
}

} // namespace

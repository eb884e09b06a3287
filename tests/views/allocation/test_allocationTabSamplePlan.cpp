// The charts of the machine-allocation tab on the sample plan, imported and scheduled, for its
// busiest resource: every operation planned there has a priority line, every allocated one a
// bar; the pages are left in the build folder as pictures.

#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/allocation/chartRelateOrder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace allocation_sample_test {

// The head is drawn as well as the chart, and the folder is made before saving because saving an
// image does not create missing directories: it would return false and fail the expectation.
void SavePicture(TviewerChart& chart, const QString& name) {
    chart.DrawChart();
    chart.DrawInfoHead(-1);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/" + name));
}

TEST(AllocationTabSamplePlan, ShowsTheBusiestResourceAndLeavesPictures) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    TviewerDataRessource* busiest = nullptr;
    // Resources without a positive DisplayLine are passed over. The strict comparison keeps the
    // first of several equally busy resources, so the choice follows the list's order.
    for (TviewerDataRessource* resource : *plan.data.Ressourcen) {
        if (resource->DisplayLine > 0 &&
            (!busiest || resource->AGs().size() > busiest->AGs().size()))
            busiest = resource;
    }
    ASSERT_NE(busiest, nullptr);
    ASSERT_FALSE(busiest->AGs().isEmpty());
    // The whole plan spans about 1800 units: 30 days give 60 per day. The lower bound of one day
    // avoids a division by zero and keeps the scale at 1800 or less for very short plans.
    const double scale = 1800 / std::max(1.0, plan.data.maxAGEnd - plan.data.minAGStart);

    TviewerChartPrio prio(plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr,
                          scale);
    prio.SetSegmentLevel();
    prio.sortPrioLinesBy = TviewerSortPrioLines::vspPrio;
    prio.CreateLines({.searchID = busiest->ID, .showPredSucc = true});
    EXPECT_EQ(prio.lines.Count(), busiest->AGs().size());
    // Starting at 1 gives each line a predecessor to compare with; equal priorities are allowed,
    // so only a falling value fails.
    for (int i = 1; i < prio.lines.Count(); ++i)
        EXPECT_LE(static_cast<TviewerChartLinePrio*>(prio.lines[i - 1])->prio,
                  static_cast<TviewerChartLinePrio*>(prio.lines[i])->prio);
    SavePicture(prio, "prioChartSamplePlan.png");

    TviewerChartAllocation allocation(
        plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr, scale);
    allocation.SetSegmentLevel();
    allocation.CreateLines({.searchID = busiest->ID});
    ASSERT_EQ(allocation.lines.Count(), 1);
    EXPECT_EQ(allocation.lines[0]->AGs.Count(), busiest->AllocatedAGs().size());
    SavePicture(allocation, "allocationChartSamplePlan.png");

    // The list is known to be non-empty from the assertion made when the resource was chosen.
    TviewerDataAG* picked = busiest->AGs().first();
    TviewerChartRelateOrder related(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, scale);
    related.SetSegmentLevel();
    related.CreateLines(picked->Auftrag(), picked);
    ASSERT_GE(related.lines.Count(), 1);
    SavePicture(related, "relateOrderChartSamplePlan.png");
}

} // namespace allocation_sample_test

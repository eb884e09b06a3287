// The customer-order charts on the sample plan, imported and scheduled: every customer order
// has a line marking its used date, the sub-order chart of a served one shows the orders that
// serve it; the pages are left in the build folder as pictures.

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/views/chartPicture.h"
#include "views/customer/chartCustomerorder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace customer_sample_test {

// Draws the chart body first and its head second, then joins both into one picture. mkpath also
// succeeds when the folder is already there; a failed save marks the test as failed but lets it
// run on.
void SavePicture(TviewerChart& chart, const QString& name) {
    chart.DrawChart();
    chart.DrawInfoHead(-1);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(ComposeChartPicture(chart).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/" + name));
}

TEST(CustomerChartSamplePlan, ShowsEveryCustomerOrderAndTheNetOfAServedOne) {
    TempFolder folder;
    PlanFixture plan;
    ImportAndScheduleSamplePlan(plan, folder);
    ASSERT_GT(plan.data.Kundenauftraege->Count(), 0);
    // Spreads the plan over about 1800 pixels: a plan of 60 days gives a scale of 30. The lower
    // bound of 1.0 keeps a plan shorter than a day, or of no length, from dividing by zero or
    // blowing up the scale.
    const double scale = 1800 / std::max(1.0, plan.data.maxAGEnd - plan.data.minAGStart);

    TviewerChartCustomerorder chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, scale);
    chart.SetSegmentLevel();
    chart.CreateLines();
    int shown = 0;
    // An order tied to a simulation process counts only while that process is active; the bool
    // adds 0 or 1.
    for (const TviewerDataKundenAuftrag* order : *plan.data.Kundenauftraege)
        shown += !order->Simulationsprozess || order->simulationsprozessAktiv;
    ASSERT_EQ(chart.lines.Count(), shown);
    TviewerChartLineCustomerorder* served = nullptr;
    for (TviewerChartLine* line : chart.lines) {
        auto& customerLine = static_cast<TviewerChartLineCustomerorder&>(*line);
        EXPECT_GT(customerLine.useDate(), 0)
            << customerLine.CustomerOrder()->originalID.toStdString();
        if (!served && customerLine.State().hasSubOrders)
            served = &customerLine;
    }
    // Stops the test here if no line has sub-orders, since served is dereferenced further down.
    ASSERT_NE(served, nullptr);
    chart.suborderLine = served;
    SavePicture(chart, "customerOrderChartSamplePlan.png");

    TviewerChartCustomerSuborder sub(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                     nullptr, scale);
    sub.SetSegmentLevel();
    sub.CreateLines(served->CustomerOrder());
    // Without a top line the loop below would check nothing and still pass.
    ASSERT_GE(sub.firstLevelLines, 1);
    for (const TviewerChartLine* line : sub.lines) {
        // Only top lines must serve the order directly; deeper lines are not held to that.
        if (line->level == 0) {
            EXPECT_TRUE(served->CustomerOrder()->SubProcesses().contains(
                static_cast<const TviewerChartLineOrder*>(line)->OrigProc()));
        }
    }
    SavePicture(sub, "customerSuborderChartSamplePlan.png");
}

} // namespace customer_sample_test

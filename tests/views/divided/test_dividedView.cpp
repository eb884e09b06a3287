// A divided view without a display: the resource chart above, the orders of the picked
// operation below. A click on a bar above fills the lower chart; a scroll or zoom of either
// frame moves the other, and both map every x to the same time.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "views/divided/chartDividedViews.h"
#include "views/divided/dividedView.h"
#include "views/viewController.h"

#include <gtest/gtest.h>

namespace divided_view_test {

class DividedViewTest : public ::testing::Test {
protected:
    DividedViewTest() {
        Config->resetMode = TviewerResetMode::vrmResetZero;
        for (int r = 0; r < 3; ++r) {
            TviewerDataRessource& machine = plan.build.Resource(QString("M%1").arg(r));
            machine.DisplayLine = r + 1;
            for (int o = 0; o < 4; ++o) {
                TviewerDataAuftrag& order = plan.build.Order(QString("A%1%2").arg(r).arg(o));
                order.primaryOrders = {&order};
                TviewerDataAG& ag =
                    plan.build.Operation(order.originalID + "-10", order, {&machine});
                ag.StartIst = Day0 + 10 * o;
                ag.resultEndTime = ag.StartIst + 2;
            }
        }
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 60;
        resources.CreateLines();
        upper.SetChart(&resources);
        lower.SetChart(&orders);
        upper.SetViewSize({815, 300}); // a vertical scroll bar narrower than the lower frame
        lower.SetViewSize({800, 120});
        divided.SetOpen(true);
        resources.needsPrepare = true;
        upper.StartSHow();
        lower.StartSHow();
    }
    // The time at the left edge of a frame.
    static TDateTime LeftTime(const TviewerViewController& frame) {
        return frame.showChart->XToDateTime(frame.horiz.position);
    }

    PlanFixture plan;
    TviewerChartRessource resources{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 50};
    TviewerChartResViewOrder orders{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 50};
    TviewerViewHost upperHost, lowerHost;
    TviewerViewController upper{upperHost};
    TviewerViewController lower{lowerHost};
    TviewerDividedView divided{upper, lower,
                               [this](TviewerDataAG& ag) { orders.CreateLines(&ag); }};
};

TEST_F(DividedViewTest, AClickOnABarAboveShowsItsOrdersBelowAtTheSamePlace) {
    upper.SetScrollX(400);
    const TviewerChartLine& line = *resources.lines[1];
    const TviewerChartAG& bar = *line.AGs[2];
    const QPoint onBar(bar.StartX + 2 - upper.horiz.position,
                       line.StartY + line.Height / 2 - upper.vert.position);
    upper.MouseMove(onBar, Qt::NoButton, Qt::NoModifier);
    upper.MousePress(onBar, Qt::LeftButton, Qt::NoModifier);
    upper.MouseRelease(onBar, Qt::LeftButton, Qt::NoModifier);

    ASSERT_EQ(orders.lines.Count(), 1);
    EXPECT_EQ(OrderLineOf(orders.lines[0]).OrigProc(), bar.origAG->Auftrag());
    EXPECT_EQ(orders.mainAG, bar.origAG);
    EXPECT_EQ(lower.horiz.position, upper.horiz.position);
    EXPECT_EQ(orders.DateTimeToX(bar.origAG->StartIst), bar.StartX);
}

TEST_F(DividedViewTest, ScrollAndZoomOfEitherFrameMoveTheOther) {
    EXPECT_EQ(orders.scale, resources.scale); // the upper frame measures by the lower one
    upper.SetScrollX(700);
    EXPECT_EQ(lower.horiz.position, 700);
    lower.SetScrollX(250);
    EXPECT_EQ(upper.horiz.position, 250);

    resources.currZoom = 3; // the window's zoom, applied in the frame shown
    upper.ProcessResize();
    EXPECT_EQ(orders.scale, resources.scale);
    EXPECT_EQ(orders.currZoom, 3);
    EXPECT_DOUBLE_EQ(LeftTime(lower), LeftTime(upper));
    for (int x : {0, 123, 799})
        EXPECT_DOUBLE_EQ(orders.XToDateTime(lower.horiz.position + x),
                         resources.XToDateTime(upper.horiz.position + x));

    divided.SetOpen(false); // closed: each frame goes its own way
    upper.SetScrollX(upper.horiz.position + 100);
    EXPECT_NE(lower.horiz.position, upper.horiz.position);
}

} // namespace divided_view_test

// The divided resource tab on the sample plan, imported and scheduled: a click on a bar of the
// resource frame shows the orders of its operation in the lower frame; the lower frame's
// scroll bar moves both frames; the tab is left as a picture in the build folder.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "support/sim/scheduledSamplePlan.h"
#include "views/divided/chartDividedViews.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/dividedFrames.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets up two charts over one plan: resources in the upper frame, orders in the lower. The
// constructor fills and shows the upper chart, while the order chart gets its lines only through
// the callback given to the tab. PickableBar then finds a bar the mouse can really hit, and the
// test clicks it and compares the two frames' scroll positions and scales.
class DividedResourceTab : public testing::Test {
protected:
    DividedResourceTab() {
        plan.settings.config.resetMode = TviewerResetMode::vrmResetZero;
        ImportAndScheduleSamplePlan(plan, folder);
        // Both charts need the same zoom, as the test expects equal scales.
        resources.currZoom = orders.currZoom = 9; // a week
        resources.CreateLines();
        resources.needsPrepare = true;
        upper->SetChart(&resources);
        tab.resize(1000, 700);
        tab.SetLowerHeight(250);
        tab.show();
        upper->StartSHow();
        tab.LowerFrame().StartSHow();
    }

    // The first bar of an operation with primary orders, in view coordinates.
    std::pair<TviewerChartAG*, QPoint> PickableBar() {
        TviewerViewController& controller = upper->Controller();
        for (TviewerChartLine* line : resources.lines) {
            for (TviewerChartAG* bar : line->AGs) {
                const TviewerDataAuftrag* order = bar->origAG ? bar->origAG->Auftrag() : nullptr;
                // A bar without an operation yields a null order and is skipped. The width of at
                // least 8 pixels keeps the point 3 pixels inside the bar.
                if (!order || order->primaryOrders.isEmpty() || bar->StopX - bar->StartX < 8 ||
                    line->StartY + line->Height > controller.ViewSize().height())
                    continue;
                upper->GoToTime(bar->origAG->StartIst, TviewerTimeAlign::vtaLeft);
                // Computed after GoToTime, which may change the scroll position. A bar at 1200
                // with the view scrolled to 1000 gives x = 203.
                const QPoint at(bar->StartX + 3 - controller.horiz.position,
                                line->StartY + line->Height / 2 - controller.vert.position);
                QTest::mouseMove(upper->PaintMain(), at);
                // Hovering confirms the hit; if the controller reports another bar or none, the
                // search goes on.
                if (controller.BarUnderMouse() == bar)
                    return {bar, at};
            }
        }
        return {nullptr, {}};
    }

    // Members are destroyed in reverse order, so the tab goes before the charts and the charts
    // before the plan they refer to.
    TempFolder folder;
    PlanFixture plan;
    TviewerChartRessource resources{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 100};
    TviewerChartResViewOrder orders{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 100};
    Tviewer_Anzeige_generic* upper = new Tviewer_Anzeige_generic;
    Tviewer_DividedFrames tab{*upper, orders,
                              [this](TviewerDataAG& ag) { orders.CreateLines(&ag); }};
};

TEST_F(DividedResourceTab, AClickAboveShowsTheOrdersBelowAndOneScrollBarMovesBoth) {
    EXPECT_FALSE(upper->ScrollMainHoriz()->isVisible());
    auto [bar, at] = PickableBar();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(upper->PaintMain(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_GE(orders.firstLevelLines, 1);
    EXPECT_EQ(orders.mainAG, bar->origAG);
    TviewerViewController& lower = tab.LowerFrame().Controller();
    EXPECT_EQ(lower.horiz.position, upper->Controller().horiz.position);
    EXPECT_EQ(orders.scale, resources.scale);
    // Saving does not create missing folders.
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(
        tab.grab().save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/dividedResourceTabSamplePlan.png"));

    // Comparing the two positions with each other holds even if setValue clamps at the bar's
    // maximum.
    QScrollBar& shared = *tab.LowerFrame().ScrollMainHoriz();
    shared.setValue(shared.value() + 150);
    EXPECT_EQ(upper->Controller().horiz.position, lower.horiz.position);

    // Height 0 hides the lower frame, so the upper one shows its own scroll bar again.
    tab.SetLowerHeight(0);
    EXPECT_FALSE(tab.LowerFrame().isVisible());
    EXPECT_TRUE(upper->ScrollMainHoriz()->isVisible());
}

} // namespace

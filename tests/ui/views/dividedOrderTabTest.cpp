// The divided order tab in the main window on the sample plan: "Geteilte Auftragssicht
// benutzen" opens the lower frame, an operation picked above shows the resource lines of its
// resources below on the same time axis, and the command closes it again; a picture is left
// in the build folder.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "ui/views/sampleWindow.h"
#include "views/divided/chartDividedViews.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/dividedFrames.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace divided_order_tab_test {

struct OrderSampleWindow : ShownSampleWindow {
    OrderSampleWindow() { tabs().ShowPage(&tabs().orderFrame()); }
    // The first operation with a line in the resource chart.
    TviewerDataAG* OperationWithResourceLine() {
        for (TviewerDataAG* ag : *viewerData->Arbeitsgaenge) {
            if (ag->MainResource() && tabs().resourceChart().LineOf(*ag->MainResource()))
                return ag;
        }
        return nullptr;
    }
};

TEST(DividedOrderTab, TheCommandOpensTheResourcesOfThePickedOperationBelowTheOrders) {
    OrderSampleWindow sample;
    TviewerViewTabs& tabs = sample.tabs();
    Tviewer_DividedFrames& split = tabs.orderSplit();
    EXPECT_FALSE(split.LowerFrame().isVisible()); // off at start by default

    EXPECT_EQ(sample.Run("MenuItemUseOrderSplit"),
              TviewerCommandOutcome::done);
    ASSERT_TRUE(tabs.orderSplitShown());
    ASSERT_TRUE(split.LowerFrame().isVisible());
    EXPECT_FALSE(tabs.orderFrame().ScrollMainHoriz()->isVisible());

    // What a click on the operation's bar reports (the click itself is the frame's own).
    TviewerDataAG* picked = sample.OperationWithResourceLine();
    ASSERT_NE(picked, nullptr);
    ASSERT_TRUE(tabs.orderFrame().Controller().procAGPicked);
    tabs.orderFrame().Controller().procAGPicked(*picked);
    EXPECT_EQ(tabs.orderResChart().mainAG, picked);
    ASSERT_GE(tabs.orderResChart().lines.Count(), 1);
    TviewerViewController& lower = split.LowerFrame().Controller();
    EXPECT_EQ(lower.horiz.position, tabs.orderFrame().Controller().horiz.position);
    sample.SavePicture("dividedOrderTab.png");

    QScrollBar& shared = *split.LowerFrame().ScrollMainHoriz();
    shared.setValue(shared.value() + 120);
    EXPECT_EQ(tabs.orderFrame().Controller().horiz.position, lower.horiz.position);

    EXPECT_EQ(sample.Run("MenuItemUseOrderSplit"),
              TviewerCommandOutcome::done);
    EXPECT_FALSE(tabs.orderSplitShown());
    EXPECT_FALSE(split.LowerFrame().isVisible());
    EXPECT_TRUE(tabs.orderFrame().ScrollMainHoriz()->isVisible());
}

} // namespace divided_order_tab_test

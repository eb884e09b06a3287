// "Simulationsaufträge auswählen" offscreen: the filter boxes kept by the caller and restored
// by the next window, "Alle" over the row ticks, and the chosen orders in row order. It leaves
// a picture of itself in the build folder.
#include "ui/simOrders/simOrderSelection.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "support/planBuilder.h"

#include <QCheckBox>
#include <QDir>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// K1 and K3 simulated orders, K2 a simulated offer, K4 not simulated.
struct SimOrders {
    SimOrders() {
        for (TviewerDataKundenAuftrag* line : {&k1, &k2, &k3})
            line->Simulationsprozess = true;
        k2.orderType = TviewerCustomerOrderType::vcoOffer;
        k3.simulationsprozessAktiv = true;
        for (TviewerDataKundenAuftrag* line : {&k1, &k2, &k3, &k4})
            line->Nummer = line->originalID;
    }
    PlanFixture plan;
    TviewerSimOrderFilter boxes = SimOrderBoxesAtStart;
    TviewerDataKundenAuftrag& k1 = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& k2 = plan.build.CustomerOrder("K2");
    TviewerDataKundenAuftrag& k3 = plan.build.CustomerOrder("K3");
    TviewerDataKundenAuftrag& k4 = plan.build.CustomerOrder("K4");
};

QStringList Numbers(const Tviewer_simOrderSelection& window) {
    QStringList numbers;
    for (int row = 0; row < window.ListSimorders().topLevelItemCount(); ++row)
        numbers << window.ListSimorders().topLevelItem(row)->text(1);
    return numbers;
}

TEST(SimOrderSelectionTest, TheOfferBoxIsKeptByTheCallerAndRestoredByTheNextWindow) {
    SimOrders f;
    f.boxes.showOffers = false;
    {
        Tviewer_simOrderSelection window(f.plan.data, f.boxes);
        EXPECT_THAT(Numbers(window), ElementsAre("K1", "K3"));
        window.CheckShowOffers().click();
        EXPECT_TRUE(f.boxes.showOffers);
        EXPECT_THAT(Numbers(window), ElementsAre("K1", "K2", "K3"));
    }
    Tviewer_simOrderSelection next(f.plan.data, f.boxes);
    EXPECT_TRUE(next.CheckShowOffers().isChecked());
    EXPECT_THAT(Numbers(next), ElementsAre("K1", "K2", "K3"));
}

// The call-order box is kept like the offer box; an offer that is also a call order shows only
// with both boxes on.
TEST(SimOrderSelectionTest, TheCallOrderBoxIsKeptAndACallOrderOfferNeedsBothBoxes) {
    SimOrders f;
    f.k1.CallOrder = true;
    f.k2.CallOrder = true;
    f.boxes = {.showOffers = false, .showCallOrders = false};
    {
        Tviewer_simOrderSelection window(f.plan.data, f.boxes);
        EXPECT_THAT(Numbers(window), ElementsAre("K3"));
        window.CheckShowCallOrder().click();
        EXPECT_TRUE(f.boxes.showCallOrders);
        EXPECT_THAT(Numbers(window), ElementsAre("K1", "K3"));
        window.CheckShowOffers().click();
        EXPECT_THAT(Numbers(window), ElementsAre("K1", "K2", "K3"));
    }
    Tviewer_simOrderSelection next(f.plan.data, f.boxes);
    EXPECT_TRUE(next.CheckShowCallOrder().isChecked());
}

TEST(SimOrderSelectionTest, AlleTicksEveryRowAndARowChangeGreysIt) {
    SimOrders f;
    Tviewer_simOrderSelection window(f.plan.data, f.boxes);
    window.show();
    EXPECT_THAT(window.CreateSelectedOrderList(), ElementsAre(&f.k3));

    window.CheckAll().click();
    EXPECT_THAT(window.CreateSelectedOrderList(), ElementsAre(&f.k1, &f.k2, &f.k3));
    window.ListSimorders().topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(window.CheckAll().checkState(), Qt::PartiallyChecked);
    EXPECT_THAT(window.CreateSelectedOrderList(), ElementsAre(&f.k1, &f.k3));
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    EXPECT_TRUE(
        window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/simOrderSelection.png")));

    window.CheckAll().click(); // from grey: every row ticked
    EXPECT_EQ(window.CheckAll().checkState(), Qt::Checked);
    window.CheckAll().click();
    EXPECT_THAT(window.CreateSelectedOrderList(), IsEmpty());
}

} // namespace

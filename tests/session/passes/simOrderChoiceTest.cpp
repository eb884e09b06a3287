// The choice of simulation orders: the filter matrix, the ticks under "Alle", the row texts and
// the ERP items of the list's menu.
#include "session/passes/simOrderChoice.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TOrderType = TviewerCustomerOrderType;

// An order is listed if it is simulated and each property that has a filter box, offer or call
// order, finds its box ticked. An offer that is also a call order therefore stays hidden with just
// one box ticked. The last case ticks both boxes for an order that is not simulated, and it still
// is not listed.
TEST(SimOrderChoiceTest, TheFiltersHideOffersAndCallOrders) {
    const struct {
        bool simulated;
        TOrderType type;
        bool callOrder;
        bool offers, callOrders; // the filter boxes
        bool listed;
    } cases[] = {
        {true, TOrderType::vcoExternalOrder, false, false, false, true},
        {true, TOrderType::vcoOffer, false, false, false, false},
        {true, TOrderType::vcoOffer, false, true, false, true},
        {true, TOrderType::vcoInternalOrder, true, false, false, false},
        {true, TOrderType::vcoInternalOrder, true, false, true, true},
        // An offer that is also a call order needs both boxes.
        {true, TOrderType::vcoOffer, true, true, false, false},
        {true, TOrderType::vcoOffer, true, false, true, false},
        {true, TOrderType::vcoOffer, true, true, true, true},
        {false, TOrderType::vcoExternalOrder, false, true, true, false},
    };
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    int index = 0;
    for (const auto& c : cases) {
        // The trace gives the index of the failing row in cases, counted from 0. One order line
        // serves all cases, which works because the three fields the filter depends on are
        // overwritten in each pass.
        SCOPED_TRACE(index++);
        line.Simulationsprozess = c.simulated;
        line.orderType = c.type;
        line.CallOrder = c.callOrder;
        EXPECT_EQ(SimOrderListed(line, {.showOffers = c.offers, .showCallOrders = c.callOrders}), c.listed);
    }
}

struct ThreeSimOrders {
    ThreeSimOrders() {
        for (TviewerDataKundenAuftrag* line : {&k1, &k2, &k3})
            line->Simulationsprozess = true;
        // The mark that Fill turns into a tick: K2 alone carries it, so a fresh fill ticks row 1
        // and leaves rows 0 and 2 empty.
        k2.simulationsprozessAktiv = true;
        // Has to come after the marks are set, since the orders are filtered by Simulationsprozess
        // and the ticks are taken from simulationsprozessAktiv at this moment.
        ticks.Fill(ListedSimOrders(plan.data, {.showOffers = true, .showCallOrders = true}));
    }
    // The plan stands first because the three references are bound to orders that its builder
    // creates.
    PlanFixture plan;
    TviewerDataKundenAuftrag& k1 = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& k2 = plan.build.CustomerOrder("K2");
    TviewerDataKundenAuftrag& k3 = plan.build.CustomerOrder("K3");
    TviewerSimOrderTicks ticks;
};

TEST(SimOrderChoiceTest, TicksFollowTheProposalsAndAlleGreysOnARowChange) {
    ThreeSimOrders f;
    EXPECT_THAT(f.ticks.CreateSelectedOrderList(), ElementsAre(&f.k2));

    f.ticks.SetAll(true);
    EXPECT_EQ(f.ticks.allState(), TviewerSimOrderTicks::TAllState::checked);
    // Row 1 is K2. Taking one tick out of three leaves K1 and K3, so "Alle" can be neither checked
    // nor unchecked and turns partial.
    f.ticks.SetRow(1, false);
    EXPECT_EQ(f.ticks.allState(), TviewerSimOrderTicks::TAllState::partial);
    EXPECT_THAT(f.ticks.CreateSelectedOrderList(), ElementsAre(&f.k1, &f.k3));

    f.ticks.SetAll(false);
    EXPECT_THAT(f.ticks.CreateSelectedOrderList(), IsEmpty());
    // A refill loses the ticks given by hand.
    f.ticks.SetRow(0, true);
    // The same rows are filled in again. K1's tick from the line above disappears and K2's comes
    // back, although SetAll(false) had cleared it, because the marks in the plan count and not the
    // former ticks.
    f.ticks.Fill(f.ticks.rows());
    EXPECT_THAT(f.ticks.CreateSelectedOrderList(), ElementsAre(&f.k2));
}

TEST(SimOrderChoiceTest, ARowShowsTheOrderItemCustomerAndMarks) {
    ThreeSimOrders f;
    // The builder's keys "I1" and "C1" differ from the numbers set below, so the expected texts
    // show that the row prints Nummer and not the key.
    TviewerDataArtikel& item = f.plan.build.Item("I1");
    item.Nummer = QStringLiteral("4711");
    item.name = QStringLiteral("Welle");
    TviewerDataKunde& customer = f.plan.build.Customer("C1");
    customer.Nummer = QStringLiteral("10001");
    customer.name = QStringLiteral("Müller");
    f.k1.Nummer = QStringLiteral("K1");
    f.k1.Artikel = &item;
    f.k1.Kunde = &customer;
    f.k1.Liefertermin = DateTimeAt(2025, 3, 14, 10);
    // The long fraction checks the rounding: 1234.56789012345 becomes "1234,56789", with a decimal
    // comma and no thousands separator.
    f.k1.menge = 1234.56789012345;
    f.k1.orderType = TOrderType::vcoOffer;

    EXPECT_THAT(SimOrderRowTexts(f.k1, 0),
                ElementsAre("1", "K1", "4711", "Welle", "10001", "Müller", "14.03.2025",
                            "1234,56789", "ja", "nein"));
    // K2 has no item, customer, delivery date or Nummer, and these columns must come out as empty
    // texts. The whole quantity 2 shows without decimals, and the first column is the row index
    // plus one.
    f.k2.menge = 2;
    f.k2.CallOrder = true;
    EXPECT_THAT(SimOrderRowTexts(f.k2, 1),
                ElementsAre("2", "", "", "", "", "", "", "2", "nein", "ja"));
}

TEST(SimOrderChoiceTest, TheErpItemsFollowTheConfiguredErp) {
    const TviewerSimOrderErpItems abas = SimOrderErpItems(TviewerERPType::erpAbas);
    EXPECT_TRUE(abas.showVisible && abas.editVisible);
    EXPECT_EQ(abas.showCaption, "Auftrag in abas anzeigen");
    EXPECT_EQ(abas.editCaption, "Auftrag in abas bearbeiten");
    const TviewerSimOrderErpItems nav = SimOrderErpItems(TviewerERPType::erpNavision);
    EXPECT_TRUE(nav.showVisible);
    EXPECT_FALSE(nav.editVisible);
    EXPECT_EQ(nav.showCaption, "Auftrag in Dynamics NAV anzeigen");
    EXPECT_EQ(SimOrderErpItems(TviewerERPType::erpIVS).showCaption, "Auftrag in IVS anzeigen");
    // Without an ERP both items disappear; the captions are left unchecked here.
    const TviewerSimOrderErpItems none = SimOrderErpItems(TviewerERPType::erpNone);
    EXPECT_FALSE(none.showVisible || none.editVisible);
}

} // namespace

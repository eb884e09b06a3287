// The rows of the customer-order, by-product and stock-status lists on a small plan, and
// where a list opened at the mouse goes on the screen.
#include "session/board/orderListRows.h"

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/dateTime.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {
// Derives all three texts from the number but keeps them different: "K-7" gets the short name
// "k-7" and the name "Artikel K-7". A swapped column therefore shows up in the comparison.
TviewerDataArtikel& NamedItem(TPlanBuilder& build, const QString& number) {
    TviewerDataArtikel& item = build.Item(number);
    item.Nummer = number;
    item.kurzname = number.toLower();
    item.name = QStringLiteral("Artikel ") + number;
    return item;
}
} // namespace

TEST(OrderLists, CustomerOrdersShowTheCoveredQuantityOfEachDirectCustomer) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1");
    first.Nummer = "KA-100";
    // A TDateTime counts days, with the time of day as the fraction, so date and time are simply
    // added.
    first.Liefertermin = EncodeDate(2026, 3, 5) + EncodeTime(14, 30, 0);
    first.menge = 12.5;
    first.Kunde = &plan.build.Customer("C1");
    first.Kunde->name = "Müller GmbH";
    // This order gets no customer, and its row has to show an empty last cell.
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K2");
    second.Nummer = "KA-200";
    second.Liefertermin = EncodeDate(2026, 4, 1);
    second.menge = 3;
    // The first cell is the quantity supplied by this order, always with two decimals: 4 becomes
    // "4,00". The customer's full quantity further right drops its trailing zeros, as in "12,5"
    // and "3".
    plan.build.Supply(first, order, 4);
    plan.build.Supply(second, order, 2.25);
    TviewerDataKundenAuftrag& undated = plan.build.CustomerOrder("K3");
    undated.Nummer = "KA-300";
    undated.menge = 1;
    plan.build.Supply(undated, order, 1);
    plan.build.Supply(plan.build.Order("A0"), order, 1); // not a customer order: not listed

    const QList<TviewerCustomerOrderRow> rows = CustomerOrderRows(order, 2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells,
              QStringList({"4,00", "KA-100", "05.03.2026 14:30", "12,5", "Müller GmbH"}));
    // The row also carries a pointer to the customer order itself, not to a copy, so the caller
    // can go on from a chosen row.
    EXPECT_EQ(rows[0].order, &first);
    EXPECT_EQ(rows[1].cells, QStringList({"2,25", "KA-200", "01.04.2026 00:00", "3", ""}));
    EXPECT_EQ(rows[1].order, &second);
    // No delivery date: an empty cell, not the calendar's origin.
    EXPECT_EQ(rows[2].cells, QStringList({"1,00", "KA-300", "", "1", ""}));
    // Asked for the customer order, which supplies nobody, the list is empty.
    EXPECT_TRUE(CustomerOrderRows(first, 2).isEmpty());
}

TEST(OrderLists, ByProductsFollowTheOrdersOwnItem) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.Artikel = &NamedItem(plan.build, "W-1");
    TviewerDataAuftrag& byProduct = plan.build.Order("A1-K1");
    byProduct.Artikel = &NamedItem(plan.build, "K-7");
    // The second by-product has no item. It still takes its row and number, with the other cells
    // empty, so the numbering has no gaps.
    order.EditOrderSeldom().Kuppelprodukte = {&byProduct, &plan.build.Order("A1-K2")};

    EXPECT_EQ(ByProductRows(order), (QList<QStringList>{{"1", "W-1", "w-1", "Artikel W-1"},
                                                        {"2", "K-7", "k-7", "Artikel K-7"},
                                                        {"3", "", "", ""}}));
    // The link is followed in one direction only: a by-product lists its own item, not the order
    // it comes from.
    EXPECT_EQ(ByProductRows(byProduct), (QList<QStringList>{{"1", "K-7", "k-7", "Artikel K-7"}}));
}

TEST(OrderLists, RequirementsShowTheirStockStatus) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // 0.125 is rounded to "0,13" at two decimals, and the two shortage states share one text.
    const struct {
        const char* item; // none when empty
        double quantity;
        TviewerDataRequirementOnStockStatus status;
        QStringList row;
    } cases[] = {
        {"M-1",
         2.5,
         TviewerDataRequirementOnStockStatus::vmsOnStock,
         {"1", "M-1", "Artikel M-1", "m-1", "2,5", "L1", "V1", "auf Lager"}},
        {"M-2",
         1,
         TviewerDataRequirementOnStockStatus::vmsOtherLocation,
         {"2", "M-2", "Artikel M-2", "m-2", "1", "L2", "V2", "an anderem Ort auf Lager"}},
        {"M-3",
         0.125,
         TviewerDataRequirementOnStockStatus::vmsShortage,
         {"3", "M-3", "Artikel M-3", "m-3", "0,13", "L3", "V3", "nicht auf Lager"}},
        {"",
         4,
         TviewerDataRequirementOnStockStatus::vmsShortagePred,
         {"4", "", "", "", "4", "L4", "V4", "nicht auf Lager"}},
    };
    QList<QStringList> expected;
    for (const auto& c : cases) {
        // The running number comes from the rows collected so far, so the first requirement gets
        // L1 and V1. The location and the text behind it differ in each row, which ties every
        // expected row to its own requirement.
        const QString at = QString::number(expected.size() + 1);
        // An empty name in the table means a requirement without an item: a null pointer is
        // passed, and the three item cells stay empty.
        TviewerDataArtikel* item = *c.item ? &NamedItem(plan.build, c.item) : nullptr;
        TviewerDataBedarf* requirement =
            order.CreateRequirementObject(item, c.quantity, "B" + at, "L" + at, "V" + at);
        requirement->GedecktAusLager = c.status;
        expected.append(c.row);
    }
    // Compared once after the loop, so the order of the rows is checked as well: it follows the
    // creation of the requirements.
    EXPECT_EQ(RequirementStatusRows(order, 2), expected);
    EXPECT_TRUE(RequirementStatusRows(plan.build.Order("A2"), 2).isEmpty());
}

TEST(OrderLists, AListAtTheMouseMovesUpToStayOnTheScreen) {
    // The last row of this rectangle is 799. A list of 300 at y = 600 would end below it, so it
    // moves to 800 - 300 = 500 and covers 500 to 799. A height of 900 would give -100, which is
    // raised to 0. The x position stays that of the mouse.
    const QRect screen(0, 0, 1000, 800);
    const struct {
        QPoint mouse;
        int height;
        QPoint placed;
    } cases[] = {
        {{100, 200}, 300, {100, 200}}, // fits below the mouse
        {{100, 600}, 300, {100, 500}}, // bottom on the screen's last row
        {{100, 700}, 900, {100, 0}},   // taller than the screen: the top stays visible
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupListPosition(c.mouse, c.height, screen), c.placed) << c.mouse.y();
}

// Sort orders of order-chart lines: the level rule, type first, missing customers, ties.

#include "support/planBuilder.h"
#include "views/lines/orderLineSort.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using enum TviewerExportPropertyOrder;
using enum TviewerChartLineOrderType;

struct OrderLines {
    PlanFixture plan;
    QList<TviewerOrderSortLine> lines;

    // Adds the order to the plan and to the lines to be sorted. The line holds a pointer to it, so
    // fields set afterwards through the returned reference still count in the sort.
    TviewerDataAuftrag& Order(const char* key, TDateTime delivery = 0, int level = 0) {
        TviewerDataAuftrag& order = plan.build.Order(QString::fromLatin1(key));
        order.Liefertermin = delivery;
        lines.append({&order, vcoOrder, level});
        return order;
    }
    void WithCustomer(TviewerDataAuftrag& order, const char* name) {
        TviewerDataKunde& customer = plan.build.Customer(QString::fromLatin1(name));
        customer.name = QString::fromLatin1(name);
        order.Kunde = &customer;
    }

    // Sorts the lines in place and returns their keys. A second call in a test therefore starts
    // from the order the first one left, not from the order of insertion.
    QStringList Sorted(TviewerExportPropertyOrder key, bool reverse) {
        const TviewerOrderSortArgs args{key, reverse, false, -1};
        // Comparing with < 0 gives the strict ordering std::stable_sort requires; lines that
        // compare as 0 would keep their earlier order.
        std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
            return CompareOrderLines(a, b, args) < 0;
        });
        QStringList keys;
        for (const TviewerOrderSortLine& line : lines)
            keys.append(line.process->originalID);
        return keys;
    }
};

TEST(OrderLineSort, OrdersWithoutCustomerComeLastInBothDirections) {
    OrderLines lines;
    lines.Order("A1", 3);
    lines.WithCustomer(lines.Order("A2"), "Zeller");
    lines.Order("A3", 1);
    lines.WithCustomer(lines.Order("A4"), "Huber");
    EXPECT_EQ(lines.Sorted(vepOrderCustomerName, false), QStringList({"A4", "A2", "A3", "A1"}));
    // Two without customer keep the delivery-date rule ascending.
    EXPECT_EQ(lines.Sorted(vepOrderCustomerName, true), QStringList({"A2", "A4", "A3", "A1"}));
}

TEST(OrderLineSort, LevelRuleIsNeverReversedAndJobSortNumbersDecideBelowLevelOne) {
    OrderLines lines;
    // The line with the higher job sort number goes in first, so the expected S2 before S1 cannot
    // come from the insertion order.
    lines.Order("S1", 0, 2).SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, 2);
    lines.Order("T1", 5);
    lines.Order("S2", 0, 2).SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, 1);
    lines.Order("T2", 9);
    lines.Order("U1", 0, 1);
    EXPECT_EQ(lines.Sorted(vepOrderDeliveryDate, false),
              QStringList({"T1", "T2", "S2", "S1", "U1"}));
    // Only the level 0 lines change places, dates 5 and 9 becoming 9 and 5. The level 2 lines stay
    // in rising job sort number and the level 1 line stays last.
    EXPECT_EQ(lines.Sorted(vepOrderDeliveryDate, true),
              QStringList({"T2", "T1", "S2", "S1", "U1"}));
}

TEST(OrderLineSort, TypeFirstPutsOrderLinesBeforeSuppliesAndTiesFallToTheDeliveryDate) {
    OrderLines lines;
    TviewerDataBestellung& purchase = lines.plan.build.Purchase(QStringLiteral("P1"));
    // Appended by hand because Order() makes only vcoOrder lines, and put first so that the sort
    // has to move it to the end.
    lines.lines.append({&purchase, vcoSupply, 0});
    lines.Order("A1", 7).prioZuschlag = 1;
    lines.Order("A2", 2).prioZuschlag = 1;
    lines.Order("A3", 5).prioZuschlag = 3;
    EXPECT_EQ(lines.Sorted(vepOrderManualPrio, false), QStringList({"A2", "A1", "A3", "P1"}));
    // Reversing puts priority 3 before priority 1, but A2 and A1, tied at 1, still follow their
    // dates 2 and 7, and the purchase remains last.
    EXPECT_EQ(lines.Sorted(vepOrderManualPrio, true), QStringList({"A3", "A2", "A1", "P1"}));
}

TEST(OrderLineSort, EqualLinesWithoutTieRuleKeepTheOrderOfTheirKeys) {
    OrderLines lines;
    // A2 goes in before A1 on purpose: if equal numbers compared as 0, the stable sort would leave
    // A2 in front.
    lines.Order("A2").Nummer = QStringLiteral("100");
    lines.Order("A1").Nummer = QStringLiteral("100");
    EXPECT_EQ(lines.Sorted(vepOrderNr, false), QStringList({"A1", "A2"}));
    EXPECT_EQ(lines.Sorted(vepOrderNr, true), QStringList({"A1", "A2"}));
}

} // namespace

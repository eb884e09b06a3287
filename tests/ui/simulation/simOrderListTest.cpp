// The simulation order list's decisions: which orders pass the selection, the page labels, the
// row colours and the comparers with their directions and tie-breaks.
#include "ui/simulation/simOrderList.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "sim/sim.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {
using enum TviewerExportPropertyOrder;

// Times count in days with the time of day as the fraction, so day + 2 is two days later. A
// millisecond is about 1.16e-8 days, and a double near 46000 still resolves about 7e-12 days, so
// sums such as day + 0.4 * millisecond stay distinct from day.
constexpr TDateTime day = 46000;
constexpr TDateTime millisecond = 1.0 / 86400000;

// Clears just the primary option and leaves the rest at the defaults. The default selection keeps
// primaryOnly on, which the "not primary" case below relies on.
TviewerSimOrderSelection AllOrders() {
    TviewerSimOrderSelection selection;
    selection.primaryOnly = false;
    return selection;
}

// Holds a plan and the simulation orders wrapped around its orders. The plan is declared first, so
// it is destroyed after the wrappers that were made from pointers to its orders.
struct OrderPlan {
    PlanFixture plan;
    TviewerSimOrderList orders;

    // Uses the key as the order number too, so a test can read the sorted list back by key, and
    // marks the order primary because the default selection would otherwise drop it. Tests change
    // the returned order after it has been wrapped and expect the list to see the new values
    // through origOrder().
    TviewerDataAuftrag& Add(const QString& key) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.Nummer = key;
        order.isPrimaryOrder = true;
        orders.Add(std::make_unique<TviewerSimOrder>(&order));
        return order;
    }
    // Reads the numbers in the list's present order. Joined without a separator, one-letter
    // numbers give a string such as "ABCDEF" that shows the whole sort result at once.
    QStringList Numbers() const {
        QStringList numbers;
        for (const TviewerSimOrder* order : orders)
            numbers << order->origOrder()->Nummer;
        return numbers;
    }
};

TEST(SimOrderSelection, OptionsDecideToTheMillisecond) {
    struct Case {
        const char* name;
        TDateTime end;
        TDateTime delivery;
        TDateTime oldEnd;
        bool primary;
        TviewerSimOrderSelection selection;
        bool passes;
    };
    // Called on the spot, so late is a finished selection, whereas shift stays a function that
    // takes its limit from the case.
    const auto late = [] {
        TviewerSimOrderSelection s;
        s.lateOnly = true;
        return s;
    }();
    const auto shift = [](int days) {
        TviewerSimOrderSelection s;
        s.minEndShiftDays = days;
        return s;
    };
    // Lateness compares the end with the delivery date, the shift compares it with the old end. A
    // positive limit of 2 passes a shift of 2.0 but not 1.99, so nothing is rounded up. A negative
    // limit asks for earlier ends: moving 3 days forward in the calendar's past passes -3 but not
    // 2.
    const Case cases[] = {
        {"late by 2 ms", day + 2 * millisecond, day, day, true, late, true},
        {"late within a millisecond is not late", day + 0.4 * millisecond, day, day, true, late,
         false},
        {"on time", day - 1, day, day, true, late, false},
        {"shift exactly 2.0 days with 2", day + 2, day, day, true, shift(2), true},
        {"shift 1.99 days with 2", day + 1.99, day, day, true, shift(2), false},
        {"earlier end by 3 days with 2", day - 3, day, day, true, shift(2), false},
        {"earlier end by 3 days with -3", day - 3, day, day, true, shift(-3), true},
        {"not primary", day, day, day, false, {}, false},
        {"not primary, primaries not asked", day, day, day, false, AllOrders(), true},
    };
    for (const Case& c : cases) {
        // A plan of its own for each case, so the key A1 is free again and no value of the
        // previous case remains.
        OrderPlan p;
        TviewerDataAuftrag& order = p.Add(QStringLiteral("A1"));
        order.resultEndTime = c.end;
        order.Liefertermin = c.delivery;
        order.OrigStopIst = c.oldEnd;
        // Replaces the primary mark that Add has set; the two "not primary" cases depend on it.
        order.isPrimaryOrder = c.primary;
        EXPECT_EQ(PassesSimOrderSelection(*p.orders[0], c.selection), c.passes) << c.name;
    }
}

TEST(SimOrderSelection, ActiveFilterPassesMatchedAndUnaffectedOrders) {
    OrderPlan p;
    p.Add(QStringLiteral("A1"));
    p.Add(QStringLiteral("B1"));
    TviewerFilter filter;
    auto rule = std::make_unique<TviewerFilterElem>();
    // The rule's text "A" matches the order number A1 and not B1, so exactly one of the two orders
    // is left.
    rule->filterProperty = TviewerFilterProperty::vfpOrderNr;
    rule->text = QStringLiteral("A");
    filter.AddFilterElem(std::move(rule));
    filter.active = true;

    // The selection keeps the address of the filter. Emptying the rules further down therefore
    // takes effect in the second call without setting the pointer again.
    TviewerSimOrderSelection selection;
    selection.filter = &filter;
    selection.settings = &p.plan.settings.config;
    const QList<TviewerSimOrder*> passing = SelectSimOrders(p.orders, selection);
    ASSERT_EQ(passing.size(), 1);
    EXPECT_EQ(passing[0]->origOrder()->Nummer, QStringLiteral("A1"));

    filter.filterElemsOrder.Clear(); // no rule: every order is unaffected
    EXPECT_EQ(SelectSimOrders(p.orders, selection).size(), 2);
}

TEST(SimOrderSelection, OrderWhoseProductionOrderIsGoneNeverPasses) {
    // Wraps no production order at all. AllOrders is used so that the refusal cannot come from the
    // primary option.
    TviewerSimOrder orphan(nullptr);
    EXPECT_FALSE(PassesSimOrderSelection(orphan, AllOrders()));
}

TEST(SimOrderPages, LabelsCoverTheCountAndTheLastPageShowsAFullRange) {
    EXPECT_EQ(SimOrderPageLabels(500, 500), QStringList{QStringLiteral("Seite 1 (1-500)")});
    // One order beyond a full page opens a second page, and its label runs to 1000 although just
    // order 501 is on it. A count of zero gives no label rather than an empty first page.
    EXPECT_EQ(SimOrderPageLabels(501, 500), (QStringList{QStringLiteral("Seite 1 (1-500)"),
                                                         QStringLiteral("Seite 2 (501-1000)")}));
    EXPECT_TRUE(SimOrderPageLabels(0, 500).isEmpty());
}

TEST(SimOrderRows, EarlyIsGreenBeforeLateIsRed) {
    struct Case {
        TDateTime delivery;
        TDateTime end;
        TDateTime oldEnd;
        TviewerSimOrderRowColor color;
    };
    // In the Late rows the end lies after the old end as well. Row three ends a day after delivery
    // but exactly at its old end, so it stays Default. Row four ends half a millisecond before
    // delivery, which is too little to count as early, and a day after its old end, so it is Late.
    const Case cases[] = {
        {day + 1, day, day + 5, TviewerSimOrderRowColor::Early}, // early wins over any old end
        {day, day + 1, day, TviewerSimOrderRowColor::Late},
        {day, day + 1, day + 1, TviewerSimOrderRowColor::Default},
        {day + 0.5 * millisecond, day, day - 1, TviewerSimOrderRowColor::Late},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
        order.Liefertermin = c.delivery;
        order.resultEndTime = c.end;
        order.OrigStopIst = c.oldEnd;
        EXPECT_EQ(SimOrderRowColor(order), c.color) << c.delivery << " " << c.end;
    }
}

// Six orders with equal keys, a missing customer and a missing article.
struct ComparerPlan : OrderPlan {
    // Numbers and names are set against each other so that a comparer reading the wrong field
    // gives a different order. Customer "100" comes first by number, but "Zeta" comes first by
    // name. Article "1" comes first by number and by full name, but "A-bolt" comes first by short
    // name.
    ComparerPlan() {
        TviewerDataKunde& zeta = plan.build.Customer(QStringLiteral("K2"));
        zeta.Nummer = QStringLiteral("200");
        zeta.name = QStringLiteral("Zeta");
        TviewerDataKunde& alpha = plan.build.Customer(QStringLiteral("K1"));
        alpha.Nummer = QStringLiteral("100");
        alpha.name = QStringLiteral("alpha");
        TviewerDataArtikel& bolt = plan.build.Item(QStringLiteral("I1"));
        bolt.Nummer = QStringLiteral("9");
        bolt.kurzname = QStringLiteral("A-bolt");
        bolt.name = QStringLiteral("Bolt");
        TviewerDataArtikel& axle = plan.build.Item(QStringLiteral("I2"));
        axle.Nummer = QStringLiteral("1");
        axle.kurzname = QStringLiteral("Z-axle");
        axle.name = QStringLiteral("Axle");

        struct Row {
            const char* number;
            double endDay;
            double deliveryDay;
            bool fixed;
            TviewerDataKunde* customer;
            TviewerDataArtikel* item;
        };
        // The rows are added as F, B, E, A, D, C, so the list starts in none of the expected
        // orders. A null customer or article stands for a missing one.
        const Row rows[] = {
            {"F", 3, 1, true, &zeta, &bolt},    {"B", 1, 1, false, &alpha, &axle},
            {"E", 2, 1, false, nullptr, &bolt}, {"A", 2, 0, true, &zeta, nullptr},
            {"D", 1, 0, false, &alpha, &axle},  {"C", 4, 3, false, nullptr, nullptr},
        };
        for (const Row& row : rows) {
            TviewerDataAuftrag& order = Add(QString::fromLatin1(row.number));
            order.resultEndTime = day + row.endDay;
            order.Liefertermin = day + row.deliveryDay;
            order.fixiert = row.fixed;
            order.Kunde = row.customer;
            order.Artikel = row.item;
        }
    }
};

TEST(SimOrderComparers, AscendingAndDescendingByTable) {
    struct Case {
        TviewerExportPropertyOrder property;
        const char* ascending;
        const char* descending;
    };
    // Stop time as an example: the ends are A 2, B 1, C 4, D 1, E 2, F 3, which gives BD, AE, F, C
    // ascending. Descending turns the groups round to C, F, AE, BD, but inside a group the lower
    // number still comes first.
    const Case cases[] = {
        {vepOrderNr, "ABCDEF", "FEDCBA"},
        {vepOrderStopTime, "BDAEFC", "CFAEBD"},
        // delays: A 2, B 0, C 1, D 1, E 1, F 2; ties stay by number both ways
        {vepOrderDelay, "BCDEAF", "AFCDEB"},
        // fixed first, equal flags by end ascending also when descending
        {vepOrderFix, "AFBDEC", "BDECAF"},
        // customer numbers: "100" B D, "200" A F, none C E (last ascending)
        {vepOrderCustomerNr, "BDAFCE", "CEAFBD"},
        // ordinal: "Zeta" before "alpha"
        {vepOrderCustomerName, "AFBDCE", "CEBDAF"},
        // article numbers: "1" B D, "9" E F, none A C
        {vepOrderArticleNr, "BDEFAC", "ACEFBD"},
        {vepOrderArticleShortName, "EFBDAC", "ACBDEF"},
    };
    for (const Case& c : cases) {
        for (const bool descending : {false, true}) {
            // Sorting starts from the same unsorted rows each time, so a result cannot come from
            // the direction tried before.
            ComparerPlan p;
            const auto comparer = TviewerSimOrderComparer::For(c.property, descending);
            ASSERT_TRUE(comparer.has_value());
            p.orders.Sort(*comparer);
            EXPECT_EQ(p.Numbers().join(QString()),
                      QString::fromLatin1(descending ? c.descending : c.ascending))
                << EnumName(c.property).toStdString() << (descending ? " descending" : "");
        }
    }
}

TEST(SimOrderComparers, EqualNumbersFallBackOnTheID) {
    OrderPlan p;
    TviewerDataAuftrag& second = p.Add(QStringLiteral("K2"));
    TviewerDataAuftrag& first = p.Add(QStringLiteral("K1"));
    // Both numbers are overwritten after the orders were wrapped, so the number no longer decides
    // and the ID must. The strict comparison also requires the two IDs to differ.
    second.Nummer = first.Nummer = QStringLiteral("same");
    p.orders.Sort(TviewerSimOrderComparer::ByNumber());
    EXPECT_LT(p.orders[0]->origOrder()->ID, p.orders[1]->origOrder()->ID);
}

TEST(SimOrderSort, SameColumnFlipsAnotherStartsAscendingUnknownLeavesTheOrders) {
    ComparerPlan p;
    TviewerSimOrderSort sort;
    // Sorting after a run puts the orders by number but does not count as a click on that column:
    // the first click on it below still sorts ascending, and the second one flips.
    sort.SortAfterRun(p.orders);
    EXPECT_EQ(p.Numbers().join(QString()), QStringLiteral("ABCDEF"));

    EXPECT_TRUE(sort.ColumnClicked(vepOrderNr, p.orders));
    EXPECT_EQ(p.Numbers().join(QString()), QStringLiteral("ABCDEF"));
    EXPECT_TRUE(sort.ColumnClicked(vepOrderNr, p.orders));
    EXPECT_EQ(p.Numbers().join(QString()), QStringLiteral("FEDCBA"));
    EXPECT_TRUE(sort.descending());

    // There is no comparer for this column, so the call returns false and the rows stay as they
    // were. The column is remembered and the direction reset all the same.
    EXPECT_FALSE(sort.ColumnClicked(vepOrderVariantcode, p.orders));
    EXPECT_EQ(p.Numbers().join(QString()), QStringLiteral("FEDCBA"));
    EXPECT_EQ(sort.column(), vepOrderVariantcode);
    EXPECT_FALSE(sort.descending());

    // B and D are both unfixed with the same end. The list stood at FEDCBA before, so B ahead of D
    // shows that the number breaks the tie and not the earlier position.
    EXPECT_TRUE(sort.ColumnClicked(vepOrderFix, p.orders));
    EXPECT_EQ(p.Numbers().join(QString()), QStringLiteral("AFBDEC"));
}
} // namespace

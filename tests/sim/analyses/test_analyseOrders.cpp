// Punctuality of production orders: whole-day outcomes against the comparison date, the
// averages over several orders, and the analysis by period.
#include "sim/analyses/analyse.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// Checks the order analysis on small hand-built plans, with expected figures that can be worked
// out on paper. Orders and operations get their times written straight into the data set, so no
// simulation runs first. The analysis then either takes the whole data set or a list of orders in
// its constructor, or is run period by period through the order list. The last test needs no plan:
// it feeds points in time to the functions that find the start, end and successor of a period.
// Times are in days, so adding 0.5 means twelve hours.
class OrderAnalysis : public testing::Test {
protected:
    // A primary production order ending at `end`, compared with `compare`.
    TviewerDataAuftrag& Order(const QString& key, TDateTime end, TDateTime compare = 0) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.SetStopIst(end);
        // 0 stands for "no date given": the order is then compared with its own end and is exactly
        // on time.
        order.Vergleichstermin = compare == 0 ? end : compare;
        order.isPrimaryOrder = true;
        return order;
    }
    // An operation of the order from start to end.
    void Operation(TviewerDataAuftrag& order, TDateTime start, TDateTime end) {
        // The count of operations the order already has numbers the key, so those of A1 become
        // A1-0, A1-1 and so on without clashing.
        TviewerDataAG& ag = plan.build.Operation(
            order.originalID + QStringLiteral("-%1").arg(order.AGs().size()), order, {&machine});
        ag.StartIst = start;
        ag.resultEndTime = end;
    }
    QList<TviewerDataAuftrag*> ListOrder() const {
        return {plan.data.Auftraege->begin(), plan.data.Auftraege->end()};
    }

    // Must stay declared before the machine, whose initializer already builds into this plan.
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
};

TEST_F(OrderAnalysis, PunctualityCountsWholeDaysWithinTheTolerance) {
    struct Case {
        const char* name;
        int tolerance;
        TDateTime end;
        TDateTime compare;
        int early;
        int late;
        double difference;
    };
    // The difference is what is left beyond the tolerance: 10 January against 13 January is -3
    // days, and a tolerance of 2 leaves -1. Clock times don't count. 23:59 against 06:00 on the
    // same day gives 0, while 00:30 against 23:00 the evening before is a full day late, though
    // only an hour and a half lies between them.
    const Case cases[] = {
        {"two days before, tolerance 2", 2, DateTimeAt(2024, 1, 10, 8), DateTimeAt(2024, 1, 12), 0,
         0, 0},
        {"three days before, tolerance 2", 2, DateTimeAt(2024, 1, 10, 8), DateTimeAt(2024, 1, 13),
         1, 0, -1},
        {"three days after, tolerance 2", 2, DateTimeAt(2024, 1, 10, 8), DateTimeAt(2024, 1, 7), 0,
         1, 1},
        {"23:59 on the day, tolerance 0", 0, DateTimeAt(2024, 1, 12, 23, 59),
         DateTimeAt(2024, 1, 12, 6), 0, 0, 0},
        {"just after midnight, tolerance 0", 0, DateTimeAt(2024, 1, 13, 0, 30),
         DateTimeAt(2024, 1, 12, 23), 0, 1, 1},
    };
    // One order serves all cases, its dates overwritten in each, so the average must equal its
    // single difference.
    TviewerDataAuftrag& order = Order("A1", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.SetStopIst(c.end);
        order.Vergleichstermin = c.compare;
        const TviewerAnalyseOrders result(plan.data, {.toleranceDays = c.tolerance});
        EXPECT_EQ(result.countTotal, 1);
        EXPECT_EQ(result.countEarly, c.early);
        EXPECT_EQ(result.countLate, c.late);
        EXPECT_EQ(result.avgDifference, c.difference);
        // The extremes include 0 even when no order is on time: a single order one day late gives
        // a minimum of 0 and a maximum of 1.
        EXPECT_EQ(result.minDifference, std::min(c.difference, 0.0));
        EXPECT_EQ(result.maxDifference, std::max(c.difference, 0.0));
    }
}

TEST_F(OrderAnalysis, AveragesCostsAndPrimaryOrders) {
    const TDateTime compare = DateTimeAt(2024, 1, 10);
    // Part days are dropped: 2.5 days late counts as 2, and 0.9 as on time.
    Order("L2", compare + 2.5, compare);
    Order("L4", compare + 4, compare);
    Order("E1", compare - 1, compare);
    TviewerDataAuftrag& onTime = Order("T0", compare + 0.9, compare);
    // The latest order of all, so that counting it by mistake would lift the maximum from 4 to 10.
    Order("S10", compare + 10, compare).isPrimaryOrder = false;
    onTime.Artikel = &plan.build.Item("I1");
    onTime.Artikel->herstellungskosten = 2.5;
    onTime.menge = 4;

    const TviewerAnalyseOrders primaries(plan.data, {.primaryOnly = true});
    EXPECT_EQ(primaries.countTotal, 4);
    EXPECT_EQ(primaries.countLate, 2);
    EXPECT_EQ(primaries.countEarly, 1);
    // The mean over the late orders only, (2 + 4) / 2 = 3; the total variant spreads the same 6
    // days over all four orders, giving 1.5. The early figures work alike: -1 / 1 and -1 / 4. The
    // mean difference is (2 + 4 - 1 + 0) / 4 = 1.25.
    EXPECT_DOUBLE_EQ(primaries.avgDelay, 3);
    EXPECT_DOUBLE_EQ(primaries.avgDelayTotal, 1.5);
    EXPECT_DOUBLE_EQ(primaries.avgEarly, -1);
    EXPECT_DOUBLE_EQ(primaries.avgEarlyTotal, -0.25);
    EXPECT_DOUBLE_EQ(primaries.avgDifference, 1.25);
    EXPECT_EQ(primaries.minDifference, -1);
    EXPECT_EQ(primaries.maxDifference, 4);
    EXPECT_DOUBLE_EQ(primaries.sumCosts, 10);
    // Skipped orders advance the index too: it ends at 5, the length of the list, though only four
    // orders were counted.
    EXPECT_EQ(primaries.lastOrderIndex, 5);

    const TviewerAnalyseOrders all(plan.data, {});
    EXPECT_EQ(all.countTotal, 5);
    EXPECT_EQ(all.maxDifference, 10);
}

// An order without operations has no lead time: the means are over the orders with operations,
// whatever the order of the list.
TEST_F(OrderAnalysis, LeadAndWaitTimeAreMeansOverOrdersWithOperations) {
    const TDateTime start = DateTimeAt(2024, 1, 8, 8);
    TviewerDataAuftrag& twoDays = Order("A1", start + 2);
    Operation(twoDays, start, start + 1);
    Operation(twoDays, start + 1.5, start + 2);
    twoDays.arbeitsInhalt = 0.5;
    TviewerDataAuftrag& oneDay = Order("A2", start + 1);
    Operation(oneDay, start, start + 1);
    oneDay.arbeitsInhalt = 0.25;
    TviewerDataAuftrag& empty = Order("A3", start);

    // The empty order comes first in one list and last in the other, since a running mean could go
    // wrong at either place.
    for (const QList<TviewerDataAuftrag*>& orders :
         {QList{&empty, &twoDays, &oneDay}, QList{&twoDays, &oneDay, &empty}}) {
        const TviewerAnalyseOrders result(orders, {});
        EXPECT_EQ(result.countTotal, 3);
        // Lead time runs from first start to last end: (2 + 1) / 2 = 1.5, where dividing by all
        // three orders would give 1. Waiting time is lead time less work content: (1.5 + 0.75) / 2
        // = 1.125.
        EXPECT_DOUBLE_EQ(result.avgLeadTime, 1.5);
        EXPECT_DOUBLE_EQ(result.avgWaitTime, 1.125);
    }
    // With no operations at all the means stay 0 instead of dividing by zero.
    const TviewerAnalyseOrders none({&empty}, {});
    EXPECT_EQ(none.avgLeadTime, 0);
    EXPECT_EQ(none.avgWaitTime, 0);
}

// Monthly from 15 January to 3 March: January, February and March, each order in the month its
// end falls in, one ending before January in none; the data set's list keeps its order.
TEST_F(OrderAnalysis, RunByMonthCountsEachOrderInItsPeriodAndKeepsTheList) {
    TviewerDataArtikel& item = plan.build.Item("I1");
    item.herstellungskosten = 1;
    // At a cost of 1 per piece, the quantities make each sum of costs show which orders went into
    // it.
    const auto order = [&](const char* key, TDateTime end, double quantity) {
        Order(key, end, end - 1).Artikel = &item; // each one day late
        plan.data.Auftraege->GetItemByOrigID(key)->menge = quantity;
    };
    order("C", DateTimeAt(2024, 3, 2), 100);
    // Ends before the requested 15 January but still counts, because the first period is widened
    // to the whole month: January costs 1 + 2 = 3.
    order("A", DateTimeAt(2024, 1, 5), 1);
    order("E", DateTimeAt(2024, 4, 5), 1000);
    order("B", DateTimeAt(2024, 2, 29, 23, 59, 59), 10);
    order("D", DateTimeAt(2023, 12, 20), 10000);
    order("F", DateTimeAt(2024, 1, 31, 23), 2);
    plan.data.Auftraege->GetItemByOrigID("A"); // sorts the list by key, unlike by end or ID
    const QList<TviewerDataAuftrag*> before = ListOrder();

    TviewerAnalyseOrderList periods(plan.data);
    periods.RunTimeAnalysis(DateTimeAt(2024, 1, 15), DateTimeAt(2024, 3, 3),
                            TviewerAnalyseTimemode::atmMonth, 0, false);

    ASSERT_EQ(periods.Count(), 3);
    // One start more than there are periods, as each end is derived from the start of the
    // following month.
    const TDateTime months[] = {DateTimeAt(2024, 1, 1), DateTimeAt(2024, 2, 1),
                                DateTimeAt(2024, 3, 1), DateTimeAt(2024, 4, 1)};
    const int counts[] = {2, 1, 1};
    const double costs[] = {3, 10, 100};
    double cumulated = 0;
    for (int month = 0; month < 3; ++month) {
        SCOPED_TRACE(month);
        const TviewerAnalyseOrders& period = *periods[month];
        EXPECT_EQ(period.from, months[month]);
        EXPECT_EQ(period.till, months[month + 1] - OneMillisecond);
        EXPECT_EQ(period.countTotal, counts[month]);
        EXPECT_EQ(period.countLate, counts[month]);
        EXPECT_DOUBLE_EQ(period.sumCosts, costs[month]);
        cumulated += costs[month];
        // Costs add up across the periods: 3, then 13, then 113.
        EXPECT_DOUBLE_EQ(period.cumCosts, cumulated);
    }
    EXPECT_EQ(ListOrder(), before);
}

TEST(AnalysisPeriods, StartEndAndNextOfEachMode) {
    struct Case {
        TviewerAnalyseTimemode mode;
        TDateTime time;
        TDateTime start;
        TDateTime next;
    };
    using enum TviewerAnalyseTimemode;
    // Weeks begin on Monday: Sunday 14 January at 23:00 still belongs to the week of the 8th, and
    // midnight on the 15th opens the next. In the last case a time a quarter of a millisecond
    // short of 11:00 counts as 11:00, so rounding in a time does not push it into the hour before.
    const Case cases[] = {
        {atmWeek, DateTimeAt(2024, 1, 10, 15), DateTimeAt(2024, 1, 8), DateTimeAt(2024, 1, 15)},
        {atmWeek, DateTimeAt(2024, 1, 14, 23), DateTimeAt(2024, 1, 8), DateTimeAt(2024, 1, 15)},
        {atmWeek, DateTimeAt(2024, 1, 15), DateTimeAt(2024, 1, 15), DateTimeAt(2024, 1, 22)},
        {atmMonth, DateTimeAt(2024, 2, 15, 12), DateTimeAt(2024, 2, 1), DateTimeAt(2024, 3, 1)},
        {atmMonth, DateTimeAt(2023, 12, 31, 23), DateTimeAt(2023, 12, 1), DateTimeAt(2024, 1, 1)},
        {atmDay, DateTimeAt(2024, 2, 29, 18), DateTimeAt(2024, 2, 29), DateTimeAt(2024, 3, 1)},
        {atmHour, DateTimeAt(2024, 1, 10, 10, 37), DateTimeAt(2024, 1, 10, 10),
         DateTimeAt(2024, 1, 10, 11)},
        {atmHour, DateTimeAt(2024, 1, 10, 11) - OneMillisecond / 4, DateTimeAt(2024, 1, 10, 11),
         DateTimeAt(2024, 1, 10, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.time);
        // The computed start, not the expected one, is passed on below, as when stepping from
        // period to period.
        const TDateTime start = PeriodStart(c.mode, c.time);
        EXPECT_NEAR(start, c.start, OneMillisecond / 10);
        EXPECT_NEAR(NextPeriodStart(c.mode, start), c.next, OneMillisecond / 10);
        // An hour ends where the next begins, every other period at its last millisecond.
        const TDateTime end = c.mode == atmHour ? c.next : c.next - OneMillisecond;
        EXPECT_NEAR(PeriodEnd(c.mode, start), end, OneMillisecond / 10);
    }
}

} // namespace

/*
 * Measures how punctually production orders end against their comparison dates, and how much of
 * their lead time is waiting. One constructor walks a list of orders, collects sums and turns them
 * into means at the end. The period list runs that walk once per period on a copy sorted by
 * planned end and hands on the index where the walk stopped, so no period starts again from the
 * front. This depends on the ends ascending.
 */
#include "data/base/dataSort.h"
#include "data/data.h"
#include "foundation/helpFunctions.h"
#include "sim/analyses/analyse.h"

#include <algorithm>
#include <cmath>

namespace {

QList<TviewerDataAuftrag*> ProductionOrdersOf(const TviewerData& data) {
    return QList<TviewerDataAuftrag*>(data.Auftraege->begin(), data.Auftraege->end());
}

double Mean(double sum, int count) {
    return count > 0 ? sum / count : 0;
}

// The sums the walk over the orders collects.
struct TOrderSums {
    double delay = 0;
    double earliness = 0; // not positive
    double leadTime = 0;
    double waitTime = 0;
    int withOperations = 0;
};

} // namespace

TviewerAnalyseOrders::TviewerAnalyseOrders(const TviewerData& data,
                                           const TviewerAnalyseOrdersArgs& args)
    : TviewerAnalyseOrders(ProductionOrdersOf(data), args) {}

TviewerAnalyseOrders::TviewerAnalyseOrders(const QList<TviewerDataAuftrag*>& orders,
                                           const TviewerAnalyseOrdersArgs& args)
    : from(args.setStart), till(args.setStop) {
    const double tolerance = args.toleranceDays;
    TOrderSums sums;
    int index = std::max(args.startIndex, 0);
    for (; index < orders.size(); ++index) {
        const TviewerDataAuftrag& order = *orders[index];
        const TDateTime end = order.StopIst();
        // An order ending later stops the walk without being consumed: index stays on it, and
        // through lastOrderIndex the next period begins with this same order.
        if (args.setStop != 0 && CompareDateTimeMillisecond(end, args.setStop) > 0)
            break;
        if ((args.primaryOnly && !order.isPrimaryOrder) ||
            (args.setStart != 0 && CompareDateTimeMillisecond(end, args.setStart) < 0))
            continue;

        ++countTotal;
        // The time of day is cut off first, so it makes no order late. With a tolerance of 2, end
        // day 100 against comparison day 103 gives 102 < 103 and an earliness of -1; end day 106
        // gives 104 > 103 and a delay of 1.
        const double endDay = std::trunc(end);
        const double compareDay = std::trunc(order.Vergleichstermin);
        if (endDay + tolerance < compareDay) {
            const double earliness = tolerance + endDay - compareDay;
            ++countEarly;
            sums.earliness += earliness;
            minDifference = std::min(minDifference, earliness);
        } else if (endDay - tolerance > compareDay) {
            const double delay = endDay - tolerance - compareDay;
            ++countLate;
            sums.delay += delay;
            maxDifference = std::max(maxDifference, delay);
        }
        if (!order.AGs().isEmpty()) {
            const double leadTime =
                order.AGs().last()->resultEndTime - order.AGs().first()->StartIst;
            ++sums.withOperations;
            sums.leadTime += leadTime;
            sums.waitTime += leadTime - order.arbeitsInhalt;
        }
        if (order.Artikel)
            sumCosts += order.Artikel->herstellungskosten * order.menge;
    }
    lastOrderIndex = index;

    // Delays of 2 and 4 days among 10 counted orders give an avgDelay of 3 and an avgDelayTotal of
    // 0.6.
    avgDelay = Mean(sums.delay, countLate);
    avgDelayTotal = Mean(sums.delay, countTotal);
    avgEarly = Mean(sums.earliness, countEarly);
    avgEarlyTotal = Mean(sums.earliness, countTotal);
    avgDifference = Mean(sums.delay + sums.earliness, countTotal);
    avgLeadTime = Mean(sums.leadTime, sums.withOperations);
    avgWaitTime = Mean(sums.waitTime, sums.withOperations);
}

void TviewerAnalyseOrderList::RunTimeAnalysis(TDateTime analyseStart, TDateTime analyseStop,
                                              TviewerAnalyseTimemode timeMode, int toleranceDays,
                                              bool primaryOnly) {
    QList<TviewerDataAuftrag*> byEnd = ProductionOrdersOf(data_);
    std::stable_sort(byEnd.begin(), byEnd.end(),
                     [](const auto* a, const auto* b) { return CompareOrderByEndTime(a, b) < 0; });
    Clear();
    double cumulated = 0;
    int nextIndex = 0;
    // The last period may reach past analyseStop, and orders ending in that remainder still count.
    // In hour mode an order ending exactly at 11:00 counts in the period from 10:00, whose stop is
    // 11:00; the next walk begins behind it and does not count it again.
    for (TDateTime start = PeriodStart(timeMode, analyseStart); start <= analyseStop;
         start = NextPeriodStart(timeMode, start)) {
        TviewerAnalyseOrders& period = *Add(std::make_unique<TviewerAnalyseOrders>(
            byEnd, TviewerAnalyseOrdersArgs{.toleranceDays = toleranceDays,
                                            .primaryOnly = primaryOnly,
                                            .setStart = start,
                                            .setStop = PeriodEnd(timeMode, start),
                                            .startIndex = nextIndex}));
        cumulated += period.sumCosts;
        period.cumCosts = cumulated;
        nextIndex = period.lastOrderIndex;
    }
}

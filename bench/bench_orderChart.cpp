// The order chart of a generated plan, imported and scheduled once per size, untimed: building
// its lines, and laying out and painting one page (2000 x 2000 pixels) in the middle of the plan
// at a zoom of a week per page width. 10,000 and 20,000 orders of five operations each on
// average: the generated plans of 50,000 and 100,000 operations.
#include "chartedPlan.h"
#include "views/order/chartOrder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int OperationsPerOrder = 5;

using OrderPlan = ChartedPlan<TviewerChartOrder>;

// The scheduled plan of a number of orders with its order chart.
OrderPlan& PlanOf(int orders) {
    return OrderPlan::Of(GeneratedPlanFiles::Of(orders * OperationsPerOrder));
}

void Count(benchmark::State& state, const OrderPlan& plan) {
    state.counters["lines"] = plan.chart->lines.Count();
    state.counters["orders"] = static_cast<double>(plan.data.Auftraege->Count());
}

// The lines of every order and process with their bars, items and sub-order links.
void BM_OrderChartCreateLines(benchmark::State& state) {
    OrderPlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartOrder& chart = *plan.chart;
    for (auto _ : state) {
        chart.Clear();
        chart.CreateLines();
    }
    Count(state, plan);
}

// A new zoom laid out (scale, calendar rows, line starts), then the page in the middle of the
// plan painted: calendar head, title cells, backgrounds and every bar on the page.
void BM_OrderChartLayOutAndPage(benchmark::State& state) {
    OrderPlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartOrder& chart = *plan.chart;
    for (auto _ : state)
        PaintMiddlePageAtWeekZoom(chart);
    Count(state, plan);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_OrderChartCreateLines)->Apply(Sizes);
BENCHMARK(BM_OrderChartLayOutAndPage)->Apply(Sizes);

} // namespace

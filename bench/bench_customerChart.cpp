// The customer-order chart of a generated plan, imported and scheduled once per size, untimed:
// building its lines (a line per customer order with the orders serving it found, its used
// date and actual end), and preparing and painting one page (2000 x 2000 pixels) in the middle
// of the plan at a zoom of a week per page width. The generated plans of 100,000 and 200,000
// operations.
#include "chartedPlan.h"
#include "views/customer/chartCustomerorder.h"

#include <benchmark/benchmark.h>

namespace {

using CustomerPlan = ChartedPlan<TviewerChartCustomerorder>;

CustomerPlan& PlanOf(int operations) {
    return CustomerPlan::Of(GeneratedPlanFiles::Of(operations));
}

void Count(benchmark::State& state, const CustomerPlan& plan) {
    state.counters["lines"] = plan.chart->lines.Count();
    state.counters["customerOrders"] = static_cast<double>(plan.data.Kundenauftraege->Count());
}

void BM_CustomerChartCreateLines(benchmark::State& state) {
    CustomerPlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartCustomerorder& chart = *plan.chart;
    for (auto _ : state)
        chart.CreateLines();
    Count(state, plan);
}

// The page in the middle of the plan: the actual ends and used dates of its lines, title
// cells, backgrounds, date lines and delay bars.
void BM_CustomerChartPage(benchmark::State& state) {
    CustomerPlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartCustomerorder& chart = *plan.chart;
    for (auto _ : state)
        PaintMiddlePageAtWeekZoom(chart);
    Count(state, plan);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_CustomerChartCreateLines)->Apply(Sizes);
BENCHMARK(BM_CustomerChartPage)->Apply(Sizes);

} // namespace

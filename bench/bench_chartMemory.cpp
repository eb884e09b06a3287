// The heap a plan of 100,000 (and 200,000) operations takes per operation: imported and
// scheduled, then shown in a resource chart and an order chart. Counted in heap bytes in use
// (mallinfo2), so that the figure does not depend on what the allocator keeps for later; one
// iteration each, the counters are the result.
#include "chartedPlan.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_ChartMemoryPerOperation(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double before = HeapInUse();
        ChartedPlan<TviewerChartRessource> plan(files);
        const double withResourceChart = HeapInUse();
        TviewerChartOrder orderChart(plan.data, TviewerChartStyle::FromConfig(plan.config), nullptr,
                                     100);
        orderChart.CreateLines();
        const double withBothCharts = HeapInUse();
        const double operations = plan.data.Arbeitsgaenge->Count();
        state.counters["operations"] = operations;
        state.counters["planAndResourceChart"] = (withResourceChart - before) / operations;
        state.counters["orderChart"] = (withBothCharts - withResourceChart) / operations;
        state.counters["bytesPerOperation"] = (withBothCharts - before) / operations;
    }
}

BENCHMARK(BM_ChartMemoryPerOperation)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

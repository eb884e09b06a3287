// What the planner waits for when filtering or highlighting a generated plan of 100,000 and
// 200,000 operations, imported, scheduled and shown in the resource chart once per size,
// untimed: applying a marking filter (the hits counted over the data set, the chart's lines
// taking it over and laid out, the bars in the filter colours) and recolouring every bar by a
// highlight mode, each followed by drawing the page the frame shows.
#include "chartedPlan.h"
#include "data/base/dataRoutines.h"
#include "filter/filter.h"
#include "views/resource/chartRessource.h"

#include <benchmark/benchmark.h>

namespace {

using ResourcePlan = ChartedPlan<TviewerChartRessource>;

ResourcePlan& PlanOf(const benchmark::State& state) {
    return ResourcePlan::Of(GeneratedPlanFiles::Of(static_cast<int>(state.range(0))));
}

// Operations named like a tenth of them, on resources whose name holds a "1", either.
void MarkingFilter(TviewerFilter& filter) {
    filter.ClearAll();
    filter.hideAGs = false;
    filter.hideLines = false;
    filter.hideEmptyLines = false;
    for (const auto& [property, text] :
         {std::pair{TviewerFilterProperty::vfpAGname, QStringLiteral("0")},
          std::pair{TviewerFilterProperty::vfpResourceName, QStringLiteral("1")}}) {
        auto rule = std::make_unique<TviewerFilterElem>();
        rule->filterProperty = property;
        rule->text = text;
        filter.AddFilterElem(std::move(rule));
    }
    filter.active = true;
}

void Count(benchmark::State& state, const ResourcePlan& plan) {
    state.counters["operations"] = static_cast<double>(plan.data.Arbeitsgaenge->Count());
    state.counters["lines"] = plan.chart->lines.Count();
}

// The filter applied, as "Filtern..." does it; switching it off again is not timed.
void BM_ApplyFilter(benchmark::State& state) {
    ResourcePlan& plan = PlanOf(state);
    TviewerChartRessource& chart = *plan.chart;
    TviewerFilter filter;
    TviewerFilter* previous = SetViewerFilter(&filter);
    const auto apply = [&] {
        benchmark::DoNotOptimize(ApplyFilterAndCount(plan.data, plan.config));
        chart.ProcessFilter();
        chart.DrawChart();
    };
    for (auto _ : state) {
        MarkingFilter(filter);
        apply();
        state.PauseTiming();
        filter.ClearAll();
        apply();
        state.ResumeTiming();
    }
    SetViewerFilter(previous);
    Count(state, plan);
}

// Every bar recoloured by a highlight mode (fixations, then started operations) and the page
// drawn; counted per mode applied.
void BM_HighlightMode(benchmark::State& state) {
    ResourcePlan& plan = PlanOf(state);
    TviewerChartRessource& chart = *plan.chart;
    quint8 mode = 5;
    for (auto _ : state) {
        chart.colorMode = mode;
        chart.SetAGColor();
        chart.DrawChart();
        mode = mode == 5 ? 7 : 5;
    }
    Count(state, plan);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ApplyFilter)->Apply(Sizes);
BENCHMARK(BM_HighlightMode)->Apply(Sizes);

} // namespace

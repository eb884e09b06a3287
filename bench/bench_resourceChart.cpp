// One page (2000 x 2000 pixels) of the resource chart of a generated plan of 100,000
// operations, imported and scheduled once per size, untimed: painting the page in the middle
// of the plan, with and without laying every bar out at a new zoom first. Zooms of three days
// and of a month per page width; 1,000 and 2,000 machines (100 and 50 operations each). And
// the view frame scrolling through the whole chart page by page at a zoom of one week.
#include "chartedPlan.h"
#include "views/resource/chartRessource.h"
#include "views/viewController.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Operations = 100000;

using ResourcePlan = ChartedPlan<TviewerChartRessource>;

// The scheduled plan of the generated size with a number of machines, with its resource chart.
ResourcePlan& PlanOf(int machines) {
    TGenPlanSize size = TGenPlanSize::FromOperations(Operations);
    size.machines = machines;
    size.tools = machines / 10;
    return ResourcePlan::Of(GeneratedPlanFiles::Of(size));
}

// The page in the middle of the plan.
void ToMiddlePage(TviewerChartRessource& chart) {
    chart.startX = std::max(0, chart.totalWidth / 2 - chart.calcChart->width() / 2);
    chart.startY = std::max(0, chart.totalHeight / 2 - chart.calcChart->height() / 2);
}

void LayOut(TviewerChartRessource& chart, double scale) {
    chart.ReCreate(scale);
    chart.SetSegmentLevel();
    chart.PrepareLines();
    chart.RecalcLineStart(0);
}

double PageScale(const benchmark::State& state) {
    return Config->calcMapWidth / static_cast<double>(state.range(1));
}

void Count(benchmark::State& state, const ResourcePlan& plan) {
    state.counters["lines"] = plan.chart->lines.Count();
    state.counters["operations"] = static_cast<double>(plan.data.Arbeitsgaenge->Count());
}

// A new zoom: every bar laid out again, then the page painted. Arguments: machines, days per
// page width.
void BM_ResourceChartZoomAndPage(benchmark::State& state) {
    ResourcePlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartRessource& chart = *plan.chart;
    for (auto _ : state) {
        LayOut(chart, PageScale(state));
        ToMiddlePage(chart);
        chart.DrawChart();
    }
    Count(state, plan);
}

// Scrolling to another page at the same zoom: the page painted only.
void BM_ResourceChartPage(benchmark::State& state) {
    ResourcePlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartRessource& chart = *plan.chart;
    LayOut(chart, PageScale(state));
    ToMiddlePage(chart);
    for (auto _ : state)
        chart.DrawChart();
    Count(state, plan);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->ArgsProduct({{1000, 2000}, {3, 30}})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ResourceChartZoomAndPage)->Apply(Sizes);
BENCHMARK(BM_ResourceChartPage)->Apply(Sizes);

// The view frame's controller scrolls through the whole chart page by page, row of pages after
// row, at a zoom of one week per view width; counted per page rendered.
void BM_FrameScrollPages(benchmark::State& state) {
    ResourcePlan& plan = PlanOf(static_cast<int>(state.range(0)));
    TviewerChartRessource& chart = *plan.chart;
    TviewerViewHost host;
    TviewerViewController frame(host);
    chart.currZoom = 9; // a week
    chart.needsPrepare = true;
    frame.SetChart(&chart);
    frame.SetViewSize({1600, 900});
    frame.StartSHow();
    const int stepX = PageStep(1600, chart.calcChart->width());
    const int stepY = PageStep(900, chart.calcChart->height());
    int pages = 0;
    for (auto _ : state) {
        for (int y = 0; y <= frame.vert.maximum; y += stepY) {
            frame.SetScrollY(y);
            for (int x = 0; x <= frame.horiz.maximum; x += stepX) {
                frame.SetScrollX(x);
                ++pages;
            }
        }
    }
    state.counters["pages"] = pages;
    state.counters["perPage"] =
        benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameScrollPages)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

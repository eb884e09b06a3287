// The queue, priority, allocation and capacity-analysis charts of generated plans of 100,000
// and 200,000 operations, imported and scheduled once per size, untimed: building each chart,
// and laying out and painting one page (2000 x 2000 pixels) of it in the middle of the plan at
// a zoom of a week per page width. The priority and allocation charts show the busiest
// resource, all of whose operations are in its allocation list; the capacity analysis runs by
// day, and its divided view computes the loads of the columns on the page.
#include "chartedPlan.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "sim/analyses/analyse.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/capacity/chartAnalyse.h"
#include "views/queue/chartResQueue.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double daysPerPage = 7;

// The scheduled plan with its queues, its busiest resource allocated, and its capacity
// analysis by day.
struct PlanningPlan {
    explicit PlanningPlan(int operations) : charted(GeneratedPlanFiles::Of(operations)) {
        TviewerData& data = charted.data;
        data.CreateQueuedAGs(*Config);
        for (TviewerDataRessource* resource : *data.Ressourcen) {
            if (!busiest || resource->AGs().size() > busiest->AGs().size())
                busiest = resource;
        }
        for (TviewerDataAG* ag : busiest->AGs())
            ag->JoinAllocationList(*busiest);
        analysis = std::make_unique<TviewerAnalyseAllResourcesList>(data);
        analysis->RunTimeAnalysisAllResources(data.minAGStart, data.maxAGEnd,
                                              TviewerAnalyseTimemode::atmDay, false);
    }
    static PlanningPlan& Of(int operations) {
        static std::map<int, std::unique_ptr<PlanningPlan>> made;
        std::unique_ptr<PlanningPlan>& plan = made[operations];
        if (!plan)
            plan = std::make_unique<PlanningPlan>(operations);
        return *plan;
    }
    TviewerData& data() { return charted.data; }
    TviewerAllocSelection Selection() const { return {.searchID = busiest->ID}; }

    ChartedPlan<TviewerChartRessource> charted;
    TviewerDataRessource* busiest = nullptr;
    std::unique_ptr<TviewerAnalyseAllResourcesList> analysis;
};

int OperationsOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Every line with bars expanded, once, before the pages are timed.
void ExpandAll(TviewerChart& chart) {
    for (int i = 0; i < chart.lines.Count(); ++i)
        chart.ExpandLine(i, false, TviewerExpandStatus::vesExpanded);
}

// Laid out at a week per page width, the page in the middle painted.
void LayOutAndPaint(TviewerChart& chart) {
    if (!chart.traits().ownAxis)
        chart.ReCreate(Config->calcMapWidth / daysPerPage);
    chart.SetSegmentLevel();
    chart.PrepareLines();
    chart.RecalcLineStart(0);
    chart.startX = std::max(0, chart.totalWidth / 2 - chart.PageWidth() / 2);
    chart.startY = std::max(0, chart.totalHeight / 2 - chart.PageHeight() / 2);
    chart.DrawChart();
}

void BM_QueueChartBuild(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartResQueue chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                               nullptr, 100);
    for (auto _ : state) {
        chart.Clear();
        chart.CreateLines();
    }
    state.counters["lines"] = chart.lines.Count();
    int bars = 0;
    for (const TviewerChartLine* line : chart.lines)
        bars += line->AGs.Count();
    state.counters["bars"] = bars;
}

void BM_QueueChartPage(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartResQueue chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                               nullptr, 100);
    chart.CreateLines();
    ExpandAll(chart);
    for (auto _ : state)
        LayOutAndPaint(chart);
}

void BM_PrioChartBuild(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartPrio chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config), nullptr,
                           100);
    for (auto _ : state)
        chart.CreateLines({.searchID = plan.busiest->ID, .showPredSucc = true});
    state.counters["lines"] = chart.lines.Count();
}

void BM_PrioChartPage(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartPrio chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config), nullptr,
                           100);
    chart.CreateLines({.searchID = plan.busiest->ID, .showPredSucc = true});
    for (auto _ : state)
        LayOutAndPaint(chart);
}

void BM_AllocationChartBuild(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartAllocation chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                                 nullptr, 100);
    for (auto _ : state)
        chart.CreateLines(plan.Selection());
    state.counters["bars"] = chart.lines.IsEmpty() ? 0 : chart.lines[0]->AGs.Count();
}

void BM_AllocationChartPage(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartAllocation chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                                 nullptr, 100);
    chart.CreateLines(plan.Selection());
    ExpandAll(chart);
    for (auto _ : state)
        LayOutAndPaint(chart);
}

void BM_CapacityChartBuild(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartAnalyse chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                              nullptr, 30.0 / 7);
    chart.SetAnalysis(plan.analysis.get());
    for (auto _ : state)
        chart.CreateLines();
    state.counters["lines"] = chart.lines.Count();
}

void BM_CapacityChartPage(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartAnalyse chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                              nullptr, 30.0 / 7);
    chart.SetAnalysis(plan.analysis.get());
    chart.CreateLines();
    chart.ExpandAll();
    for (auto _ : state)
        LayOutAndPaint(chart);
}

// The divided view of the busiest resource's first operation: its lines made again at the
// zoom of a day (hour columns) and the page painted, which computes the loads on it.
void BM_CapacityDividedPage(benchmark::State& state) {
    PlanningPlan& plan = PlanningPlan::Of(OperationsOf(state));
    TviewerChartAnalyse chart(plan.data(), TviewerChartStyle::FromConfig(plan.charted.config),
                              nullptr, 100, true);
    chart.currZoom = 10; // day columns
    for (auto _ : state) {
        chart.CreateLines(plan.busiest->AGs().first());
        chart.ExpandAll();
        LayOutAndPaint(chart);
    }
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_QueueChartBuild)->Apply(Sizes);
BENCHMARK(BM_QueueChartPage)->Apply(Sizes);
BENCHMARK(BM_PrioChartBuild)->Apply(Sizes);
BENCHMARK(BM_PrioChartPage)->Apply(Sizes);
BENCHMARK(BM_AllocationChartBuild)->Apply(Sizes);
BENCHMARK(BM_AllocationChartPage)->Apply(Sizes);
BENCHMARK(BM_CapacityChartBuild)->Apply(Sizes);
BENCHMARK(BM_CapacityChartPage)->Apply(Sizes);
BENCHMARK(BM_CapacityDividedPage)->Apply(Sizes);

} // namespace

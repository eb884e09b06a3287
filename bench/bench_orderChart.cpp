// The order chart of a generated plan, imported and scheduled once per size, untimed: building
// its lines, and laying out and painting one page (2000 x 2000 pixels) in the middle of the plan
// at a zoom of a week per page width. 10,000 and 20,000 orders of five operations each on
// average: the generated plans of 50,000 and 100,000 operations.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "foundation/helpFunctions.h"
#include "generatedPlanFiles.h"
#include "sim/sim.h"
#include "views/order/chartOrder.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int OperationsPerOrder = 5;

// A scheduled plan with its order chart, made once per number of orders.
struct ChartedPlan {
    explicit ChartedPlan(int orders) {
        const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(orders * OperationsPerOrder);
        TviewerStdImport(data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        TviewerSim sim(data);
        sim.simStart = TimestampToDateTime(files.Timestamp());
        sim.DoAll();
        chart = std::make_unique<TviewerChartOrder>(data, nullptr, 100);
        chart->CreateLines();
    }

    static ChartedPlan& Of(int orders) {
        static std::map<int, std::unique_ptr<ChartedPlan>> made;
        std::unique_ptr<ChartedPlan>& plan = made[orders];
        if (!plan)
            plan = std::make_unique<ChartedPlan>(orders);
        return *plan;
    }

    TConfig& config = BenchConfig(); // bound before the data set, which reads it when made
    TviewerData data;
    std::unique_ptr<TviewerChartOrder> chart;
};

void Count(benchmark::State& state, const ChartedPlan& plan) {
    state.counters["lines"] = plan.chart->lines.Count();
    state.counters["orders"] = static_cast<double>(plan.data.Auftraege->Count());
}

// The lines of every order and process with their bars, items and sub-order links.
void BM_OrderChartCreateLines(benchmark::State& state) {
    ChartedPlan& plan = ChartedPlan::Of(static_cast<int>(state.range(0)));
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
    ChartedPlan& plan = ChartedPlan::Of(static_cast<int>(state.range(0)));
    TviewerChartOrder& chart = *plan.chart;
    const double weekPerPage = Config->calcMapWidth / 7.0;
    for (auto _ : state) {
        chart.ReCreate(weekPerPage);
        chart.SetSegmentLevel();
        chart.RecalcLineStart(0);
        chart.startX = std::max(0, chart.totalWidth / 2 - chart.calcChart->width() / 2);
        chart.startY = std::max(0, chart.totalHeight / 2 - chart.calcChart->height() / 2);
        chart.DrawChart();
    }
    Count(state, plan);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_OrderChartCreateLines)->Apply(Sizes);
BENCHMARK(BM_OrderChartLayOutAndPage)->Apply(Sizes);

} // namespace

// QPainter on images needs a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

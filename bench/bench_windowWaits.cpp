// What the planner waits for in the main window after a generated plan was opened (n = 50,000,
// 100,000 and 200,000 operations): Ctrl+R until the window is idle again, beside the same run
// with no window to refresh (a silent host, as the batch run has); the capacity tab's first
// open after a run; and a switch between tabs after a run. Every iteration has a window and a
// plan of its own, opened untimed; CPU of the whole process, one iteration each (run with
// --benchmark_repetitions for a median).
#include "generatedPlanFiles.h"
#include "planWindow.h"
#include "session/runs/simRunControl.h"
#include "sim/analyses/analyse.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <benchmark/benchmark.h>

namespace {

// The window's own host of the runs, timing the simulation between the run's start and end.
class TTimedSimHost final : public TviewerSimRunHost {
public:
    explicit TTimedSimHost(TviewerSimRunHost& host) : host_(host) {}
    void SimValuesChanged() override { host_.SimValuesChanged(); }
    TviewerDataRessource* PopupLineResource() const override { return host_.PopupLineResource(); }
    void ClearSimOrders() override { host_.ClearSimOrders(); }
    void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) override {
        host_.AfterScheduleRefresh(oldMin, oldMax);
    }
    void ShowSimOrdersByNumber() override { host_.ShowSimOrdersByNumber(); }
    void SimRunning(bool running) override {
        if (running)
            started_ = ProcessCpuSeconds();
        else
            seconds += ProcessCpuSeconds() - started_;
        host_.SimRunning(running);
    }

    TviewerSimRunHost& host() const { return host_; }

    double seconds = 0;

private:
    TviewerSimRunHost& host_;
    double started_ = 0;
};

// A window with the plan of state.range(0) operations open, settled; nullptr after an error.
std::unique_ptr<TBenchWindow> WindowWithPlan(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    auto window = std::make_unique<TBenchWindow>();
    if (!window->Open(files.DataFile())) {
        state.SkipWithError("the plan did not load");
        return nullptr;
    }
    window->Settle();
    return window;
}

void RunSimulationCommand(TBenchWindow& window) {
    window.window->commandRunner().Run(QStringLiteral("ShortCutRunSim"));
}

// Ctrl+R on the resource tab until the window is idle and painted; the counter simulation_s
// is the simulation's own part of it.
void BM_SimulationInWindow(benchmark::State& state) {
    double simulationSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TBenchWindow> window = WindowWithPlan(state);
        if (!window)
            break;
        TviewerSimRunControl& control = window->window->session().simRunControl();
        TTimedSimHost timed(control.host());
        control.BindHost(timed);
        state.ResumeTiming();
        RunSimulationCommand(*window);
        window->Settle();
        state.PauseTiming();
        simulationSeconds += timed.seconds;
        control.BindHost(timed.host());
        window.reset();
        state.ResumeTiming();
    }
    state.counters["simulation_s"] =
        benchmark::Counter(simulationSeconds, benchmark::Counter::kAvgIterations);
}

// The same run from the window's run control with no window to refresh.
void BM_SimulationWithoutWindowRefresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TBenchWindow> window = WindowWithPlan(state);
        if (!window)
            break;
        TviewerSimRunControl& control = window->window->session().simRunControl();
        TviewerSimRunHost& own = control.host();
        TviewerSilentSimRunHost silent;
        control.BindHost(silent);
        state.ResumeTiming();
        control.RunSimulation(simRunMode::full, true);
        state.PauseTiming();
        control.BindHost(own);
        window.reset();
        state.ResumeTiming();
    }
}

// A window in which Ctrl+R has run and the window has settled.
std::unique_ptr<TBenchWindow> WindowAfterSimulation(benchmark::State& state) {
    std::unique_ptr<TBenchWindow> window = WindowWithPlan(state);
    if (window) {
        RunSimulationCommand(*window);
        window->Settle();
    }
    return window;
}

// The page shown: the tab made current, its show handler run and the window painted; then
// counted, untimed.
void TimeShowingPage(benchmark::State& state, QWidget* (*page)(TviewerViewTabs&),
                     void (*count)(benchmark::State&, TviewerViewTabs&)) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TBenchWindow> window = WindowAfterSimulation(state);
        if (!window)
            break;
        TviewerViewTabs& tabs = window->window->viewTabs();
        state.ResumeTiming();
        tabs.setCurrentWidget(page(tabs));
        window->Settle();
        state.PauseTiming();
        count(state, tabs);
        window.reset();
        state.ResumeTiming();
    }
}

// "Kapazitätsauswertung" opened for the first time after the run (the analysis runs on its
// first showing), with the resources and periods it analysed.
void BM_CapacityTabFirstOpen(benchmark::State& state) {
    TimeShowingPage(
        state, [](TviewerViewTabs& tabs) -> QWidget* { return &tabs.chartTabs().capacityTab(); },
        [](benchmark::State& counted, TviewerViewTabs& tabs) {
            const TviewerAnalyseAllResourcesList& analysis =
                tabs.chartTabs().capacityTab().analysis();
            counted.counters["resources"] = analysis.Count();
            counted.counters["periods"] = analysis.IsEmpty() ? 0 : analysis[0]->Count();
        });
}

// "Fertigungsaufträge" after the run on the resource tab: its chart is prepared anew.
void BM_TabSwitchToOrders(benchmark::State& state) {
    TimeShowingPage(
        state, [](TviewerViewTabs& tabs) { return tabs.widget(1); },
        [](benchmark::State& counted, TviewerViewTabs& tabs) {
            counted.counters["lines"] = tabs.orderFrame().Chart()->lines.Count();
        });
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(50000)->Arg(100000)->Arg(200000)->Iterations(1);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_SimulationInWindow)->Apply(Sizes);
BENCHMARK(BM_SimulationWithoutWindowRefresh)->Apply(Sizes);
BENCHMARK(BM_CapacityTabFirstOpen)->Apply(Sizes);
BENCHMARK(BM_TabSwitchToOrders)->Apply(Sizes);

} // namespace

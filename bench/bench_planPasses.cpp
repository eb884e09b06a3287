// The whole-plan passes on generated plans of n operations (n/5 orders, n/100 machines),
// imported through the standard interface: the backward pass to the due dates with its
// corrections and post-processing, as the planner starts it, and the forward pass from the
// plan's start. Every iteration imports a fresh plan, untimed, and times one pass over it.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "generatedPlanFiles.h"
#include "sim/planPasses.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using TPass = std::function<void(TviewerPlanPasses&, const TviewerData&)>;

void RunPassOnFreshPlans(benchmark::State& state, const TPass& pass) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        TviewerPlanPasses passes(*data);
        state.ResumeTiming();
        pass(passes, *data);
        state.PauseTiming();
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        data.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(50000)->Arg(100000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_BackwardAllPrimary(benchmark::State& state) {
    RunPassOnFreshPlans(state, [](TviewerPlanPasses& passes, const TviewerData& data) {
        passes.BackwardAllPrimary({.nowTime = data.minAGStart, .aDoPostProcs = true});
    });
}
BENCHMARK(BM_BackwardAllPrimary)->Apply(Sizes);

void BM_ForwardAllProcs(benchmark::State& state) {
    RunPassOnFreshPlans(state, [](TviewerPlanPasses& passes, const TviewerData& data) {
        passes.ForwardAllProcs(data.minAGStart);
    });
}
BENCHMARK(BM_ForwardAllProcs)->Apply(Sizes);

} // namespace

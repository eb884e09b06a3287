// The whole-plan checks on generated plans of n operations (n/5 orders, n/100 machines),
// imported through the standard interface: the cycle search every import runs, and the data
// conflicts with their critical supplies, as the planner starts them. Every iteration imports
// a fresh plan, untimed, and times one check over it.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "generatedPlanFiles.h"
#include "sim/planChecks.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using TCheck = std::function<void(TviewerData&)>;

void RunCheckOnFreshPlans(benchmark::State& state, const TCheck& check) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        state.ResumeTiming();
        check(*data);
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

void BM_FindAndHandleCycles(benchmark::State& state) {
    RunCheckOnFreshPlans(state,
                         [](TviewerData& data) { TviewerPlanCycles(data).FindAndHandleCycles(); });
}
BENCHMARK(BM_FindAndHandleCycles)->Apply(Sizes);

void BM_CheckDataConflicts(benchmark::State& state) {
    RunCheckOnFreshPlans(
        state, [](TviewerData& data) { TviewerPlanConflicts(data).CheckDataConflicts(); });
}
BENCHMARK(BM_CheckDataConflicts)->Apply(Sizes);

} // namespace

// The file export (ExportToFile) of generated plans of n operations (n/5 orders, n/100
// machines) with the default settings, in table form and as abas batch records. Each size is
// imported once, untimed; every iteration exports the same data set into a fresh folder, whose
// making and removal are not timed.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/import/standard/importStandard.h"
#include "generatedPlanFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The data set of the generated plan of that size, imported on first use.
TviewerData& ImportedPlan(int operations) {
    static std::map<int, std::unique_ptr<TviewerData>> imported;
    std::unique_ptr<TviewerData>& data = imported[operations];
    if (!data) {
        data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, BenchConfig())
            .ImportStandard(TviewerAbasImportFormat::vaiFile,
                            GeneratedPlanFiles::Of(operations).DataFile(), false, false);
    }
    return *data;
}

void ExportGeneratedPlan(benchmark::State& state, TviewerExportTextFormat form) {
    TConfig& config = BenchConfig();
    TviewerData& data = ImportedPlan(static_cast<int>(state.range(0)));
    config.exportTextFormat = form;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        bool freeAGtooLong = false;
        bool freeOrderTooLong = false;
        ExportToFile(data, config, folder->path(), false, freeAGtooLong, freeOrderTooLong);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["operations"] = static_cast<double>(data.Arbeitsgaenge->Count());
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(50000)->Arg(100000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_ExportTable(benchmark::State& state) {
    ExportGeneratedPlan(state, TviewerExportTextFormat::vetTable);
}
BENCHMARK(BM_ExportTable)->Apply(Sizes);

void BM_ExportBatchRecords(benchmark::State& state) {
    ExportGeneratedPlan(state, TviewerExportTextFormat::vetEDP);
}
BENCHMARK(BM_ExportBatchRecords)->Apply(Sizes);

} // namespace

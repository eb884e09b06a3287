// Reading the exchange files of generated plans of n operations (n/100 machines): the operation
// file cut into records with its supplementary file joined, the machine records mapped into a
// fresh data set, and the movement data: orders, customer orders and purchases mapped, and the
// sub orders and purchases linked to the operations that consume them. The files are written once
// per size, untimed; every iteration reads them with a new reader, as an import does, on a heap
// given back to the system before (ReleaseFreedMemory), so that each reads into fresh pages as the
// first import of a session does.
#include "data/data.h"
#include "exchange/import/files/importFiles.h"
#include "exchange/import/records/readStarts.h"
#include "exchange/import/standard/links/orderLinks.h"
#include "exchange/import/standard/mappers/operationMapper.h"
#include "exchange/import/standard/mappers/orderMappers.h"
#include "exchange/import/standard/mappers/purchaseMappers.h"
#include "exchange/import/standard/mappers/stdRecordMappers.h"
#include "generatedPlanFiles.h"
#include "processMemory.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_ReadOperationFile(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    qsizetype fields = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        state.ResumeTiming();
        TviewerImportFiles reader(BenchConfig());
        if (!reader.InitImport(false, files.Folder(), files.Timestamp()) ||
            !reader.OpenImport(TviewerImportQuery::viqOperations)) {
            state.SkipWithError("the generated files cannot be read");
            return;
        }
        while (reader.GetNextLine())
            fields += reader.Record(TFormatSettings(), 0).Count();
        reader.CloseImport();
    }
    benchmark::DoNotOptimize(fields);
}
BENCHMARK(BM_ReadOperationFile)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_MapMachines(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        auto data = std::make_unique<TviewerData>();
        state.ResumeTiming();
        TviewerImportFiles reader(config);
        reader.InitImport(false, files.Folder(), files.Timestamp());
        bool wantConnectRes = false;
        TviewerStdRecordMappers(*data, reader, dataFormatSettings())
            .ImportStdResources(TviewerImportQuery::viqMachines, wantConnectRes);
        state.counters["resources"] = static_cast<double>(data->Ressourcen->Count());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapMachines)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Orders, customer orders and purchases mapped (n/5 orders), then, after the machines and
// operations were mapped untimed, the order and purchase links.
void BM_MapOrdersAndLinks(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    const TFormatSettings& settings = dataFormatSettings();
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        auto data = std::make_unique<TviewerData>();
        TviewerImportFiles reader(config);
        reader.InitImport(false, files.Folder(), files.Timestamp());
        TviewerStdRecordMappers masterData(*data, reader, settings);
        masterData.ImportStdCustomers();
        masterData.ImportStdItems();
        state.ResumeTiming();
        ImportStdOrders(*data, reader, TviewerImportQuery::viqOrders, settings);
        ImportCustomerOrders(*data, reader, settings);
        ImportPurchases(*data, reader, settings);
        state.PauseTiming();
        bool wantConnectRes = false;
        masterData.ImportStdResources(TviewerImportQuery::viqMachines, wantConnectRes);
        TviewerReadStarts readStarts;
        ImportStdOperations(*data, reader, TviewerImportQuery::viqOperations, settings, readStarts);
        state.ResumeTiming();
        ImportStdOrderDependencies(*data, reader, TviewerImportQuery::viqOrderAssignments,
                                   settings);
        ImportStdPurchaseorderDependencies(
            *data, reader, TviewerImportQuery::viqPurchaseOrderAssignments, settings);
        state.counters["orders"] = static_cast<double>(data->Auftraege->Count());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapOrdersAndLinks)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

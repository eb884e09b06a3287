// The whole import of the standard interface from an abas EDP server
// (TviewerStdImport::ImportStandard with the EDP reader) of generated plans of n operations,
// from the server's answer lines to the finished data set. The server runs on the loopback
// address in a thread of this process and answers with the records of each size's exchange
// files, the operations as the orders' production lists, the form the EDP queries deliver;
// writing the files and filling the server's tables are not timed. The time is wall time, the
// server's work included.
#include "abasImportRun.h"
#include "data/data.h"
#include "edpRecordTables.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeTables.h"
#include "foundation/settings/config.h"
#include "generatedPlanFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// One server with the tables of one size, and the settings whose definitions ask for them.
struct ServedPlan {
    explicit ServedPlan(int operations) {
        const GeneratedPlanFiles& files =
            GeneratedPlanFiles::Of(operations, TGenOperationForm::ProductionList);
        ServeExchangeFiles(files.Folder(), files.Timestamp(), config, tables);
        config.abasEDPserver = QStringLiteral("127.0.0.1");
        config.abasEDPport = server.Port();
        config.abasEDPNeverUseOnetimePassword = true;
        config.abasEDPlogfile = sideFiles.filePath(QStringLiteral("edp.log"));
        config.importDirName = sideFiles.path();
    }
    TConfig config;
    TEdpRecordTables tables;
    TLoopbackEdpServer server{tables.Handler()};
    QTemporaryDir sideFiles;
};

// Bound as the process-wide Config, which a data set reads.
TConfig& SettingsFor(int operations) {
    static std::map<int, std::unique_ptr<ServedPlan>> plans;
    std::unique_ptr<ServedPlan>& plan = plans[operations];
    if (!plan)
        plan = std::make_unique<ServedPlan>(operations);
    Config = &plan->config;
    return plan->config;
}

void BM_EdpImport(benchmark::State& state) {
    RunAbasImports(state, SettingsFor(static_cast<int>(state.range(0))),
                   TviewerAbasImportFormat::vaiEDP);
}
BENCHMARK(BM_EdpImport)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

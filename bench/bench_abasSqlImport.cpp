// The whole import of the standard interface from the abas PostgreSQL database
// (TviewerStdImport::ImportStandard with the SQL reader) of generated plans of n operations,
// from the statements' rows to the finished data set. The benchmark starts a throwaway server
// of its own and loads each size's exchange files into a schema of it, the operations as the
// orders' production lists, the form the abas statements deliver; neither is timed. The time
// is wall time, the server's work included; the CPU time is this process's alone.
#include "abasImportRun.h"
#include "data/data.h"
#include "exchange/import/abassql/pgDatabase.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeSchema.h"
#include "generatedPlanFiles.h"
#include "scratchPostgres.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

TScratchPostgres& Server() {
    static TScratchPostgres server;
    return server;
}

// The settings of a size: the server's login and the statements of the size's schema, which
// is filled on first use. Bound as the process-wide Config, which a data set reads.
TConfig& SettingsFor(int operations) {
    static std::map<int, std::unique_ptr<TConfig>> settings;
    std::unique_ptr<TConfig>& config = settings[operations];
    if (!config) {
        config = std::make_unique<TConfig>();
        const GeneratedPlanFiles& files =
            GeneratedPlanFiles::Of(operations, TGenOperationForm::ProductionList);
        const TAbasSqlLogin login = Server().Login();
        const QString schema = QStringLiteral("plan%1").arg(operations);
        TPgDatabase database;
        database.Connect(login);
        LoadExchangeFilesIntoSchema(database, schema, files.Folder(), files.Timestamp(), *config);
        config->abasSQLserver = login.server;
        config->abasSQLport = login.port;
        config->abasSQLdatabase = login.database;
        config->abasSQLusername = login.username;
        config->abasSQLpassword = login.password;
        config->abasSQLclient = schema;
        config->importDirName = files.Folder();
    }
    Config = config.get();
    return *config;
}

void BM_AbasSqlImport(benchmark::State& state) {
    RunAbasImports(state, SettingsFor(static_cast<int>(state.range(0))),
                   TviewerAbasImportFormat::vaiPostgreSQL);
}
BENCHMARK(BM_AbasSqlImport)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

// The NAV write-back of a generated plan of 100,000 operations, replayed into a data set once
// (untimed): the rows built and sent in steps of one transaction. The statements are T-SQL
// (SET DATEFORMAT, bracketed names), which no server here speaks, so the rows go to a
// connection that only counts them; the time is the program's own share of the write-back.
#include "benchSettings.h"
#include "data/data.h"
#include "erp/nav/import/navImport.h"
#include "erp/nav/writeBack/navExport.h"
#include "erp/sql/mssqlConnection.h"
#include "foundation/erp/SQLconfig.h"
#include "generatedPlanFiles.h"
#include "navReplaySet.h"
#include "session/start/login.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

namespace {

// The import tables as an installation with every optional column has them.
class ImportTableColumns final : public TSqlRows {
public:
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    bool Next() override { return ++current_ < int(names_.size()); }
    const TSqlValue& Value(int column) const override {
        value_ = TSqlValue::Text(names_[size_t(current_)][column]);
        return value_;
    }

private:
    std::vector<TSqlColumn> columns_{{"TABLE_NAME"}, {"COLUMN_NAME"}};
    std::vector<std::array<QString, 2>> names_{
        {"Zentrale$Adv_ Planning Import", "Vorlix Data Order Rtg_ Line"},
        {"Zentrale$Adv_ Planning Import", "Source Type"},
        {"Zentrale$Adv_ Planning Import", "Manually Planned"},
        {"Zentrale$Adv_ Planning Import", "Formkombi"},
        {"Zentrale$Adv_ Planning Import", "ReihenfolgePlaner"},
        {"Zentrale$Adv_ Planning Import", "Reihenfolgeposition"},
        {"Zentrale$Adv_ Planning Import", "Run Time (Sec_)"},
        {"Zentrale$Adv_ Plan_ Update Doc_ Dates", "Manually Planned"}};
    int current_ = -1;
    mutable TSqlValue value_;
};

// Counts the rows it is sent.
class CountingConnection final : public TSqlConnection {
public:
    explicit CountingConnection(int& rows) : rows_(rows) {}
    std::unique_ptr<TSqlRows> Query(const QString&, const TSqlParams&) override {
        return std::make_unique<ImportTableColumns>();
    }
    void Execute(const QString&, const TSqlParams&) override {}
    void ExecuteBatch(const QString&, std::span<const TSqlParams> rows) override {
        rows_ += int(rows.size());
    }
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

private:
    int& rows_;
};

class CountingConnector final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        return std::make_unique<CountingConnection>(rows);
    }
    int rows = 0;
};

void BM_WriteBackNavision(benchmark::State& state) {
    const QString stamp = QStringLiteral("20250303060000");
    QTemporaryDir folder;
    WriteNavReplaySet(BuildPlan(TGenPlanSize::FromOperations(int(state.range(0))), 1),
                      folder.path(), stamp);
    TConfig& config = BenchConfig();
    config.navisionSQL->MandantName = QStringLiteral("Zentrale");
    CountingConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    TNavUnavailableQueueSystem queues;
    TviewerData data;
    TviewerNavImport(
        data, config, {connector, prompt},
        {.debugFile = QDir(folder.path()).filePath(QStringLiteral("Operations.") + stamp + ".esd"),
         .debugMode = TviewerSQLDebugMode::vsdDebugImport})
        .ImportNavisionSQL();
    for (auto _ : state) {
        connector.rows = 0;
        const TviewerERPExportResult result =
            TviewerNavExport(data, config, {connector, prompt}, queues)
                .ExportNavisionSQL({.silent = true});
        if (!result.written)
            state.SkipWithError(result.failure.toStdString().c_str());
    }
    state.counters["operations"] = double(data.Arbeitsgaenge->Count());
    state.counters["rows"] = connector.rows;
    state.counters["rows/s"] = benchmark::Counter(
        double(connector.rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WriteBackNavision)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

} // namespace

#include "erp/sqlERPDatabasePaths.h"

#include "erp/ivs/exportIVS.h"
#include "erp/ivs/importIVS.h"
#include "erp/nav/navExport.h"
#include "erp/nav/navImport.h"

#include <algorithm>

TviewerSqlERPDatabasePaths::TviewerSqlERPDatabasePaths(
    std::unique_ptr<TviewerLoginPrompt> loginPrompt, std::unique_ptr<TSqlConnector> connector)
    : loginPrompt_(std::move(loginPrompt)), connector_(std::move(connector)) {}

bool TviewerSqlERPDatabasePaths::ImportIVS(TviewerData& data, const TConfig& config, int mode,
                                           const QString& fileName) {
    return TviewerIVSImport(data, config, Access(), IVSDebugFromFile(mode, fileName))
        .ImportIVSSQL();
}

TviewerERPExportResult TviewerSqlERPDatabasePaths::ExportIVS(TviewerData& data,
                                                             const TConfig& config) {
    return TviewerIVSExport(data, config, Access()).ExportIVSSQL();
}

TviewerERPExportResult
TviewerSqlERPDatabasePaths::ExportNavision(TviewerData& data, const TConfig& config,
                                           const TviewerNavExportRequest& request) {
    return TviewerNavExport(data, config, Access()).ExportNavisionSQL(request);
}

void TviewerSqlERPDatabasePaths::ImportNavision(TviewerData& data, TConfig& config,
                                                const TviewerNavImportRequest& request) {
    const int mode = std::clamp(request.mode, 0, int(TviewerSQLDebugMode::vsdDebugImport));
    TviewerNavImport(data, config, Access(),
                     {.importReferenceData = !request.movementOnly,
                      .importJobOnly = request.jobOnly,
                      .jobOnlyStructNo = request.jobStructNo,
                      .jobOnlyEntryNo = request.jobEntryNo,
                      .forceCalendarEntry = request.forceCalendarEntry,
                      .debugFile = request.fileName,
                      .debugMode = TviewerSQLDebugMode(mode)})
        .ImportNavisionSQL();
}

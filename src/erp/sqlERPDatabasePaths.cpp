#include "erp/sqlERPDatabasePaths.h"

#include "erp/ivs/exportIVS.h"
#include "erp/ivs/importIVS.h"
#include "erp/nav/navImport.h"

#include <algorithm>

TviewerSqlERPDatabasePaths::TviewerSqlERPDatabasePaths(std::unique_ptr<TSqlConnector> connector)
    : connector_(std::move(connector)) {}

void TviewerSqlERPDatabasePaths::ImportIVS(TviewerData& data, const TConfig& config, int mode,
                                           const QString& fileName) {
    TviewerIVSImport(data, config, *connector_, IVSDebugFromFile(mode, fileName)).ImportIVSSQL();
}

TviewerERPExportResult TviewerSqlERPDatabasePaths::ExportIVS(TviewerData& data,
                                                             const TConfig& config) {
    return TviewerIVSExport(data, config, *connector_).ExportIVSSQL();
}

void TviewerSqlERPDatabasePaths::ImportNavision(TviewerData& data, TConfig& config,
                                                const TviewerNavImportRequest& request) {
    const int mode = std::clamp(request.mode, 0, int(TviewerSQLDebugMode::vsdDebugImport));
    TviewerNavImport(data, config, *connector_,
                     {.importReferenceData = !request.movementOnly,
                      .importJobOnly = request.jobOnly,
                      .jobOnlyStructNo = request.jobStructNo,
                      .jobOnlyEntryNo = request.jobEntryNo,
                      .forceCalendarEntry = request.forceCalendarEntry,
                      .debugFile = request.fileName,
                      .debugMode = TviewerSQLDebugMode(mode)})
        .ImportNavisionSQL();
}

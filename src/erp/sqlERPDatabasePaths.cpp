#include "erp/sqlERPDatabasePaths.h"

#include "erp/ivs/exportIVS.h"
#include "erp/ivs/importIVS.h"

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

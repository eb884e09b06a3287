#pragma once
// The session's paths to the ERP databases through the SQL layer: the IVS import and
// write-back and the NAV import, every connection made through one connector.

#include "erp/sql/mssqlConnection.h"
#include "session/erpDatabasePaths.h"

#include <memory>

class TviewerSqlERPDatabasePaths final : public TviewerERPDatabasePaths {
public:
    // connector: ODBC through FreeTDS, unless a test hands in its own.
    explicit TviewerSqlERPDatabasePaths(
        std::unique_ptr<TSqlConnector> connector = std::make_unique<TOdbcConnector>());

    void ImportIVS(TviewerData& data, const TConfig& config, int mode,
                   const QString& fileName) override;
    TviewerERPExportResult ExportIVS(TviewerData& data, const TConfig& config) override;
    void ImportNavision(TviewerData& data, TConfig& config,
                        const TviewerNavImportRequest& request) override;

private:
    std::unique_ptr<TSqlConnector> connector_;
};

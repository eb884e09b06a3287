#pragma once
// The plan written back into the IVS ERP database: one row per operation into the export
// table, by the set's statement ExportAG, all rows in one transaction. A failed row leaves the
// table as it was and is named; the manual-change marks are cleared only after a write that
// stayed.

#include "erp/sql/mssqlConnection.h"
#include "erp/sql/sqlValue.h"
#include "session/erpDatabasePaths.h"

#include <QString>

class TConfig;
class TviewerData;
class TviewerDataAG;

class TviewerIVSExport {
public:
    TviewerIVSExport(TviewerData& data, const TConfig& config, TSqlAccess access);

    // `ExportIVSSQL`. A failure is the connection's, or the export's with the failing
    // operation where it is known; a cancelled login writes nothing. With more than 100
    // operations the status window's progress bar follows the rows sent.
    TviewerERPExportResult ExportIVSSQL();

private:
    QList<TviewerDataAG*> OperationsToExport() const;
    void ClearManualMarks();

    TviewerData& data_;
    const TConfig& config_;
    TSqlAccess access_;
};

// The bound values of ExportAG for one operation: "originalID", "erpID", "startTime",
// "stopTime", "resID", "erpResID", "resGroupID", "procTime" and "setupTime" (minutes).
TSqlParams ExportAGParams(const TviewerDataAG& operation);

// The statement that empties the export table ExportAG writes into: "[db].[dbo].[table]" with
// the dots of both names turned into "_", each name quoted.
QString ClearExportTableStatement(const QString& databaseForSQL, const QString& exportTable);

// "Beim Export in die IVS/ISGUS-Datenbank ist ein Fehler aufgetreten." with the reason, as the
// error box shows it.
QString IVSExportFailedText(const QString& reason);

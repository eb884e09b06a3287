/*
 * Writes planned operations into the IVS export table and reports the outcome. ExportIVSSQL
 * connects first, picks the operations, turns each into a row of bound values and sends the rows
 * in one transaction, optionally preceded by emptying the table. Rows and operations share their
 * positions, which is how a failed row is traced back to its operation. The manual-change marks
 * choose the rows when only manual changes are exported, and they are reset once the write has
 * succeeded.
 */
#include "erp/ivs/exportIVS.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/ivs/ivsStatements.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/transactionWrite.h"
#include "erp/sql/writeBackConnection.h"
#include "exchange/export/exportFormat.h"
#include "foundation/log/log.h"
#include "foundation/log/progressSteps.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

// An ERP key as the integer the export table holds; 0 when it is no number.
int KeyAsInteger(const QString& key) {
    // "4711" gives 4711; "12a", and a number too large for int such as "3000000000", give 0.
    bool ok = false;
    const int value = key.toInt(&ok);
    return ok ? value : 0;
}

// Brackets a name for T-SQL. A closing bracket inside is doubled, or it would end the name early:
// "a]b" becomes "[a]]b]".
QString QuotedName(QString name) {
    name.replace(u']', QStringLiteral("]]"));
    return u'[' + name + u']';
}

} // namespace

TSqlParams ExportAGParams(const TviewerDataAG& operation) {
    const TviewerDataRessource* resource = operation.MainResource();
    const TviewerDataRessource* group = resource ? resource->upperRes() : nullptr;
    return {
        {QStringLiteral("originalID"), TSqlValue::Integer(KeyAsInteger(operation.originalID))},
        {QStringLiteral("erpID"), TSqlValue::Text(QString())},
        {QStringLiteral("startTime"), TSqlValue::DateTime(operation.StartIst)},
        {QStringLiteral("stopTime"), TSqlValue::DateTime(operation.resultEndTime)},
        {QStringLiteral("resID"),
         TSqlValue::Integer(resource ? KeyAsInteger(resource->originalID) : -1)},
        {QStringLiteral("erpResID"), TSqlValue::Text(QString())},
        {QStringLiteral("resGroupID"), TSqlValue::Text(group ? group->originalID : QString())},
        {QStringLiteral("procTime"), TSqlValue::Float(operation.t_e * 1440)},
        {QStringLiteral("setupTime"), TSqlValue::Float(operation.t_r * 1440)},
    };
}

QString ClearExportTableStatement(const QString& databaseForSQL, const QString& exportTable) {
    // Works on a copy because replace edits in place. Table "erp.export" in database "plan" gives
    // DELETE FROM [plan].[dbo].[erp_export]; the database name is quoted as it was passed.
    QString table = exportTable;
    table.replace(u'.', u'_');
    return QStringLiteral("DELETE FROM ") + QuotedName(databaseForSQL) + QStringLiteral(".[dbo].") +
           QuotedName(table);
}

QString IVSExportFailedText(const QString& reason) {
    return Translate(QStringLiteral(
               "Beim Export in die IVS/ISGUS-Datenbank ist ein Fehler aufgetreten.")) +
           QStringLiteral("\n\r\r\r") + Translate(QStringLiteral("Fehlermeldung")) +
           QStringLiteral("\n\r") + reason;
}

// Data set and configuration are kept by reference and must outlive this object.
TviewerIVSExport::TviewerIVSExport(TviewerData& data, const TConfig& config, TSqlAccess access)
    : data_(data), config_(config), access_(access) {}

TviewerERPExportResult TviewerIVSExport::ExportIVSSQL() {
    // config_.ERPIVSSQL must be set before the call.
    const TviewerIVSERPSQLs& set = *config_.ERPIVSSQL;
    LogIVSStep("Beginne Export in MSSQL-Datenbank...");
    TviewerERPExportResult result;
    const std::unique_ptr<TSqlConnection> connection = ConnectForWriteBack(set, access_, result);
    if (!connection)
        return result;

    // Picked once and left unchanged until the write is over: index i here is index i in rows, and
    // the error handler below relies on that.
    const QList<TviewerDataAG*> operations = OperationsToExport();
    std::vector<TSqlParams> rows;
    rows.reserve(size_t(operations.size()));
    for (const TviewerDataAG* operation : operations)
        rows.push_back(ExportAGParams(*operation));
    // The bar shows above 100 operations and moves with every step of rows sent.
    TviewerProgressSteps progress(int(rows.size()), 100, 50);
    // The rows are not moved into the batch, since their count is needed again for the result. The
    // progress callback refers to the local bar, which therefore has to live until the write
    // returns.
    TSqlTransactionWrite write{
        .prelude = {},
        .batches = {{StatementText(set.ExportAG), rows}},
        .progress = [&progress](int stepRows) { progress.Advance(stepRows); },
        .cancelRequested = {}};
    // As a prelude the DELETE belongs to the same transaction as the rows, so a failed insert
    // brings the old contents back.
    if (config_.ERPIVSclearExportTable)
        write.prelude.append(ClearExportTableStatement(set.DatabaseNameForSQL(), set.ExportTable));

    LogIVSStep("Arbeitsgänge werden exportiert...");
    try {
        WriteInOneTransaction(*connection, write);
    } catch (const ESqlBatchError& error) {
        // An operation can be named only when the error covers a single row; for a range of rows
        // the message stands alone. Handlers are tried in order, so the general ESqlError stays
        // last.
        result.failure =
            error.FirstRow() == error.LastRow()
                ? FormatPlaceholders(Translate(QStringLiteral("Arbeitsgang %s: %s")),
                                     {operations[error.FirstRow()]->originalID, error.Message()})
                : error.Message();
    } catch (const ESqlCommitIncomplete& error) {
        // The commit went out and its answer never came: IVS may hold the rows or not.
        result.failure = FormatPlaceholders(
            Translate(QStringLiteral("Ob die Arbeitsgänge in die IVS/ISGUS-Datenbank geschrieben "
                                     "wurden, ist unbekannt: Die Antwort der Datenbank auf das "
                                     "Festschreiben ist nicht angekommen. Fehler: %s")),
            {error.Message()});
    } catch (const ESqlPreludeError& error) {
        result.failure = FormatPlaceholders(
            Translate(QStringLiteral("Die Exporttabelle konnte nicht geleert werden. Fehler: %s")),
            {error.Message()});
    } catch (const ESqlError& error) {
        result.failure = error.Message();
    }
    // The failure text alone decides between failure and success, so a new handler has to fill it.
    if (!result.failure.isEmpty()) {
        viewerLog().AddMessageFail(FormatPlaceholders(
            Translate(QStringLiteral(
                "Beim Export in die IVS/ISGUS-Datenbank ist ein Fehler aufgetreten. Fehler: %s")),
            {result.failure}));
        // Wrapped after logging, so that the log line carries the bare reason and not the headline
        // twice.
        result.failure = IVSExportFailedText(result.failure);
        return result;
    }
    result.written = true;
    result.rows = int(rows.size());
    if (config_.ERPIVSexportManualOnly)
        ClearManualMarks();
    return result;
}

// An order's own mark plays no part in the choice; the operation's mark decides.
QList<TviewerDataAG*> TviewerIVSExport::OperationsToExport() const {
    QList<TviewerDataAG*> operations;
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        if (!config_.ERPIVSexportManualOnly || operation->manualEdit)
            operations.append(operation);
    return operations;
}

// Resets the marks of orders as well as operations. Running it after a failed write would drop the
// changes from the next manual-only export.
void TviewerIVSExport::ClearManualMarks() {
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        operation->manualEdit = false;
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->manualEdit = false;
}

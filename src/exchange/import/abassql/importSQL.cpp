/*
 * Runs one statement per query kind and hands its rows out as Fields under Headlines. InitImport
 * logs in and starts the time limit; each kind then goes through OpenImport, GetNextLine until it
 * returns false, and CloseImport, all on the same connection, until FinishImport disconnects.
 * OpenImport does the waiting for the server, while GetNextLine only steps through the result held
 * in SQLQuery. A failure that ends the import leaves OpenImport as an EViewerError.
 */
#include "exchange/import/abassql/importSQL.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/abassql/abasSqlStatement.h"
#include "foundation/clock.h"
#include "foundation/erp/configAbas.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

TviewerImportSQL::TviewerImportSQL(const TConfig& config,
                                   std::unique_ptr<TAbasSqlDatabase> database, bool unattended)
    : TviewerImportAbas(config), SQLConnection(std::move(database)), unattended_(unattended) {
    fTimestamp = DateTimeToTimestamp(Now());
}

TviewerImportSQL::~TviewerImportSQL() = default;

// The server applies the statement limit to each statement separately, so several could add up to
// more than the bound; importDeadline_ covers their sum.
TAbasSqlLogin TviewerImportSQL::Login() const {
    return {.server = config.abasSQLserver,
            .port = config.abasSQLport,
            .database = config.abasSQLdatabase,
            .username = config.abasSQLusername,
            .password = config.abasSQLpassword,
            .statementTimeoutSeconds = unattended_ ? config.abasSQLbatchMaxImportSeconds : 0};
}

bool TviewerImportSQL::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                  const QString& aTimestamp) {
    TviewerImportAbas::InitImport(aDebugMode, aWorkingDir, aTimestamp);
    activeSQLconfig = nullptr;
    debugList.clear();
    // Started before the login, so connecting counts towards the bound. The 64-bit product
    // matters: in 32 bits it would overflow from 2147484 seconds on.
    importDeadline_ = unattended_
                          ? QDeadlineTimer(qint64(config.abasSQLbatchMaxImportSeconds) * 1000)
                          : QDeadlineTimer(QDeadlineTimer::Forever);
    try {
        SQLConnection->Connect(Login());
    } catch (const EAbasSqlError& error) {
        fLastError = error.Message();
        return false;
    }
    connected = true;
    return true;
}

// Also selects the definition that RunActiveStatement uses, so OpenImport has to call it first. A
// kind without a definition is not wanted.
bool TviewerImportSQL::WantImport(TviewerImportQuery aImportQuery) {
    if (!activeSQLconfig || activeSQLconfig->WhichQuery() != aImportQuery)
        activeSQLconfig = config.abasSQLconfig->GetQuery(aImportQuery);
    return !fIsCancelled && activeSQLconfig && activeSQLconfig->enabled;
}

bool TviewerImportSQL::OpenImport(TviewerImportQuery aImportQuery) {
    TviewerImportAbas::OpenImport(aImportQuery);
    debugList.clear();
    lineCounter = 0;
    if (!WantImport(aImportQuery))
        return false;
    // Checked only after WantImport, so a lost connection does not end the import at a kind that
    // would be skipped anyway.
    if (!SQLConnection->Connected()) {
        fLastError = Translate(QStringLiteral("SQL-Verbindung wurde getrennt."));
        throw EViewerError(fLastError);
    }
    // The time may have run out while the previous kind's rows were read, since GetNextLine does
    // not look at the deadline.
    RaiseWhenTooLong();
    SQLQuery = RunActiveStatement();
    if (!SQLQuery)
        return false;
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QStringLiteral("Starte SQL-Abfrage für: %s")),
                           {ImportQueryCaption(aImportQuery)}));
    if (procStatusBegin)
        procStatusBegin(SQLQuery->RowCount(), 0);
    Headlines.clear();
    for (int column = 0; column < SQLQuery->ColumnCount(); ++column)
        Headlines.append(SQLQuery->ColumnName(column));
    // GetNextLine writes by index and takes the column count from this size.
    Fields = QStringList(Headlines.size());
    if (debugMode)
        AddDebugLine(Headlines, debugList);
    return true;
}

std::unique_ptr<TAbasSqlRows> TviewerImportSQL::RunActiveStatement() {
    const TAbasSqlStatementText text =
        AbasSqlStatementText(activeSQLconfig->Lines(), config.abasSQLclient);
    std::unique_ptr<TAbasSqlRows> rows;
    try {
        // Either a cancel or the expired deadline stops the statement; both come back as null rows
        // and are told apart below by fIsCancelled.
        rows = SQLConnection->Query(text.sql, text.parameters, [this] {
            return KeepWaiting() && !importDeadline_.hasExpired();
        });
    } catch (const EAbasSqlError& error) {
        // The server's own statement time-out, or a connection lost while the time ran out.
        RaiseWhenTooLong();
        fLastError = error.Message();
        const QString failure =
            WithReason(FormatPlaceholders(Translate(QStringLiteral("Die SQL-Abfrage für %s ist "
                                                                   "fehlgeschlagen.")),
                                          {ImportQueryCaption(openedQuery)}),
                       error.Message());
        // Tested before abasSQLcancelOnError, because later kinds need the same connection and
        // logging alone would not help them.
        if (error.ConnectionLost())
            throw EViewerError(WithReason(Translate(QStringLiteral("SQL-Verbindung wurde "
                                                                   "getrennt.")),
                                          error.Message()));
        if (config.abasSQLcancelOnError)
            throw EViewerError(failure);
        viewerLog().AddMessageFail(failure);
        return nullptr;
    }
    // Stopped without the planner's cancel: by the import's bound.
    if (!rows && !fIsCancelled)
        RaiseWhenTooLong();
    return rows;
}

// Returns normally while time remains, so a call placed ahead of another failure makes the time
// limit the reported reason.
void TviewerImportSQL::RaiseWhenTooLong() const {
    if (!importDeadline_.hasExpired())
        return;
    throw EViewerError(
        Translate(
            QStringLiteral("Der Import aus der Datenbank hat länger als %1 Sekunden gedauert."))
            .arg(config.abasSQLbatchMaxImportSeconds));
}

bool TviewerImportSQL::GetNextLine() {
    // lineCounter is the index of the next row and, once raised, the number delivered: with 3
    // rows, the calls read rows 0, 1 and 2, report 1, 2 and 3, and the fourth returns false.
    if (fIsCancelled || !SQLQuery || lineCounter >= SQLQuery->RowCount())
        return false;
    for (int column = 0; column < Fields.size(); ++column)
        Fields[column] = SQLQuery->Value(lineCounter, column);
    if (debugMode)
        AddDebugLine(Fields, debugList);
    ++lineCounter;
    if (procStatusUpdate)
        procStatusUpdate(lineCounter);
    return true;
}

void TviewerImportSQL::CloseImport() {
    // Reports the rows actually delivered, which after a cancel can be fewer than the total given
    // to procStatusBegin.
    if (procStatusClose)
        procStatusClose(lineCounter);
    SQLQuery.reset();
    SaveDebugExport();
    activeSQLconfig = nullptr;
}

void TviewerImportSQL::FinishImport() {
    SQLConnection->Disconnect();
    connected = false;
    debugList.clear();
    if (procStatusFinish)
        procStatusFinish();
}

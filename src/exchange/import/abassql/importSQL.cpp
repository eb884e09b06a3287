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
                                   std::unique_ptr<TAbasSqlDatabase> database)
    : TviewerImportAbas(config), SQLConnection(std::move(database)) {
    fTimestamp = DateTimeToTimestamp(Now());
}

TviewerImportSQL::~TviewerImportSQL() = default;

TAbasSqlLogin TviewerImportSQL::Login() const {
    return {.server = config.abasSQLserver,
            .port = config.abasSQLport,
            .database = config.abasSQLdatabase,
            .username = config.abasSQLusername,
            .password = config.abasSQLpassword};
}

bool TviewerImportSQL::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                  const QString& aTimestamp) {
    TviewerImportAbas::InitImport(aDebugMode, aWorkingDir, aTimestamp);
    activeSQLconfig = nullptr;
    debugList.clear();
    try {
        SQLConnection->Connect(Login());
    } catch (const EAbasSqlError& error) {
        fLastError = error.Message();
        return false;
    }
    connected = true;
    return true;
}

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
    if (!SQLConnection->Connected()) {
        fLastError = Translate(QStringLiteral("SQL-Verbindung wurde getrennt."));
        throw EViewerError(fLastError);
    }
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
    Fields = QStringList(Headlines.size());
    if (debugMode)
        AddDebugLine(Headlines, debugList);
    return true;
}

std::unique_ptr<TAbasSqlRows> TviewerImportSQL::RunActiveStatement() {
    const TAbasSqlStatementText text =
        AbasSqlStatementText(activeSQLconfig->Lines(), config.abasSQLclient);
    try {
        return SQLConnection->Query(text.sql, text.parameters, [this] { return KeepWaiting(); });
    } catch (const EAbasSqlError& error) {
        fLastError = error.Message();
        const QString failure =
            WithReason(FormatPlaceholders(Translate(QStringLiteral("Die SQL-Abfrage für %s ist "
                                                                   "fehlgeschlagen.")),
                                          {ImportQueryCaption(openedQuery)}),
                       error.Message());
        if (error.ConnectionLost())
            throw EViewerError(WithReason(Translate(QStringLiteral("SQL-Verbindung wurde "
                                                                   "getrennt.")),
                                          error.Message()));
        if (config.abasSQLcancelOnError)
            throw EViewerError(failure);
        viewerLog().AddMessageFail(failure);
        return nullptr;
    }
}

bool TviewerImportSQL::GetNextLine() {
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

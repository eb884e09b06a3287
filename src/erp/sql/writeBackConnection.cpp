/*
 * Gets a login, opens the connection with it and turns a failure of either step into the result's
 * text, so the caller has to test the returned pointer before writing.
 */
#include "erp/sql/writeBackConnection.h"

#include "data/base/dataGeneric.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

std::unique_ptr<TSqlConnection> ConnectForWriteBack(const TviewerMSSQLs& set, TSqlAccess access,
                                                    TviewerERPExportResult& result) {
    const std::optional<TOdbcLogin> login = MSSQLlogin(set, access.loginPrompt);
    // A cancelled login is flagged and logged as information; a failed connection further down
    // leaves the flag alone.
    if (!login) {
        result.cancelled = true;
        result.failure = MSSQLloginCancelledText(set.ServerName);
        viewerLog().AddMessageInfo(result.failure);
        return nullptr;
    }
    viewerLog().AddMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Verbindung mit Datenbank-Server %s wird hergestellt...")),
        {set.ServerName}));
    std::unique_ptr<TSqlConnection> connection =
        InitMSSQLconnection(set, *login, access.connector, result.failure);
    if (!connection) {
        // Here result.failure still holds the bare reason from the connection attempt. It is
        // logged first, because the assignment below replaces it with the text that names the
        // server.
        viewerLog().AddMessageFail(FormatPlaceholders(
            Translate(QStringLiteral("Verbindung konnte nicht hergestellt werden. Fehler: %s")),
            {result.failure}));
        result.failure = MSSQLconnectionFailedText(set.ServerName, result.failure);
        return nullptr;
    }
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Verbindung hergestellt.")));
    return connection;
}

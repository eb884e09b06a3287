/*
 * Opens the database connection for one company and switches the statement set between companies.
 * UseRunConnection overwrites server, database and company in the set, so a TNavCompanyRestore has
 * to be created before it to bring the configured values back.
 */
#include "erp/nav/navConnect.h"

#include "data/base/dataGeneric.h"
#include "erp/nav/navContext.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/navConnection.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

std::unique_ptr<TSqlConnection> ConnectNavCompany(const TviewerNavisionSQLs& set, TSqlAccess access,
                                                  QString* failure) {
    LogNavStep("Verbindung mit Datenbank-Server %s wird hergestellt...", {set.ServerName});
    const std::optional<TOdbcLogin> login = MSSQLlogin(set, access.loginPrompt);
    // A cancelled login is logged as information and leaves *failure untouched, so a caller can
    // tell it from a failed connection.
    if (!login) {
        viewerLog().AddMessageInfo(MSSQLloginCancelledText(set.ServerName));
        return nullptr;
    }
    QString reason;
    std::unique_ptr<TSqlConnection> connection =
        InitMSSQLconnection(set, *login, access.connector, reason);
    if (connection)
        return connection;
    const QString line = FormatPlaceholders(
        Translate(QStringLiteral("Verbindung konnte nicht hergestellt werden. Fehler: %s")),
        {reason});
    viewerLog().AddMessageFail(line);
    if (failure)
        *failure = line;
    return nullptr;
}

void UseRunConnection(TviewerNavisionSQLs& set, const TviewerNavConnectionOverrides& overrides) {
    const TviewerNavConnection run = overrides.Over(set.Connection());
    set.ServerName = run.server;
    set.DatabaseName = run.database;
    set.MandantName = run.mandant;
}

// The values are copied, not referenced, because the set itself is overwritten later. The set must
// outlive the guard.
TNavCompanyRestore::TNavCompanyRestore(TviewerNavisionSQLs& set)
    : set_(set), server_(set.ServerName), database_(set.DatabaseName), company_(set.MandantName),
      index_(set.currentAltMandant) {}

TNavCompanyRestore::~TNavCompanyRestore() {
    set_.ServerName = server_;
    set_.DatabaseName = database_;
    set_.MandantName = company_;
    set_.currentAltMandant = index_;
}

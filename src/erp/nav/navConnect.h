#pragma once
// The connection to one NAV company as the import and the smaller NAV reads open it, and the
// guard that gives the statement set its own company back after a read switched it.

#include "erp/sql/mssqlConnection.h"

#include <QString>
#include <memory>

class TviewerNavisionSQLs;
struct TviewerNavConnectionOverrides;

// Logs "Verbindung mit Datenbank-Server %s wird hergestellt..." and connects with the set's
// login. A cancelled login or a failed connection is logged (the failure as a failure line) and
// gives no connection; the failure line also goes to *failure when given.
std::unique_ptr<TSqlConnection> ConnectNavCompany(const TviewerNavisionSQLs& set, TSqlAccess access,
                                                  QString* failure = nullptr);

// Puts the connection of this run into the set: what the command line names stands over the
// configured server, database and company. The guard below puts the configured ones back.
void UseRunConnection(TviewerNavisionSQLs& set, const TviewerNavConnectionOverrides& overrides);

// The statement set's own server, database and company come back when the guard goes, also by
// an exception: a company a read switched to must not stay for later write-backs, requests or a
// save of the settings.
class TNavCompanyRestore {
public:
    explicit TNavCompanyRestore(TviewerNavisionSQLs& set);
    ~TNavCompanyRestore();
    TNavCompanyRestore(const TNavCompanyRestore&) = delete;
    TNavCompanyRestore& operator=(const TNavCompanyRestore&) = delete;

private:
    TviewerNavisionSQLs& set_;
    QString server_;
    QString database_;
    QString company_;
    int index_;
};

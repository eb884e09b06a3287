#pragma once
// The connection of a statement set to its SQL Server, and the seam through which every
// connection is made: the program connects through ODBC and FreeTDS; tests hand in a connector
// of their own.

#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"

#include <QString>
#include <memory>

class TviewerMSSQLs;

class TSqlConnector {
public:
    virtual ~TSqlConnector() = default;
    // Raises ESqlError with the driver's reason.
    virtual std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) = 0;
};

// Connects through FreeTDS with the login's connection string.
class TOdbcConnector : public TSqlConnector {
public:
    explicit TOdbcConnector(TOdbcTimeouts timeouts = {}) : timeouts_(timeouts) {}
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override;

private:
    TOdbcTimeouts timeouts_;
};

// The set's login: its server and database as configured, the stored user and password, or
// the system's login for vatWindows. vatAlwaysAsk logs in with the stored values as well: the
// interactive caller asks for them before.
TOdbcLogin MSSQLlogin(const TviewerMSSQLs& set);

// `InitMSSQLconnection`: connects the set and makes its default database (DatabaseName with
// "." turned into "_") the current one. Returns no connection and the reason in ErrorMsg when
// it fails; it shows nothing, the caller reports (MSSQLconnectionFailedText).
std::unique_ptr<TSqlConnection> InitMSSQLconnection(const TviewerMSSQLs& set,
                                                    TSqlConnector& connector, QString& ErrorMsg);

// "Es konnte keine Verbindung zum MSSQL-Server ... hergestellt werden." with the reason.
QString MSSQLconnectionFailedText(const QString& server, const QString& reason);

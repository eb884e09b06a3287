#pragma once
// The connection of a statement set to its SQL Server, and the seam through which every
// connection is made: the program connects through ODBC and FreeTDS; tests hand in a connector
// of their own.

#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class TviewerLoginPrompt;
class TviewerMSSQLs;

class TSqlConnector {
public:
    virtual ~TSqlConnector() = default;
    // Raises ESqlError with the driver's reason.
    virtual std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) = 0;

    // How a connection made now waits for its server: by the rules of the job under way
    // (TSqlWaitScope) when the job's thread connects; by none on any other thread (a shop-floor
    // poll sharing the connector).
    TSqlWaitRules WaitRules() const;

private:
    friend class TSqlWaitScope;
    mutable std::mutex mutex_; // guards the two below
    TSqlWaitRules waitRules_;
    std::thread::id jobThread_;
};

// The wait rules of one job on a connector, for as long as the job runs on this thread.
class TSqlWaitScope {
public:
    TSqlWaitScope(TSqlConnector& connector, TSqlWaitRules rules);
    ~TSqlWaitScope();
    TSqlWaitScope(const TSqlWaitScope&) = delete;
    TSqlWaitScope& operator=(const TSqlWaitScope&) = delete;

private:
    TSqlConnector& connector_;
    TSqlWaitRules rulesBefore_;
    std::thread::id threadBefore_;
};

// Connects through FreeTDS with the login's connection string, under the connector's wait rules.
class TOdbcConnector : public TSqlConnector {
public:
    explicit TOdbcConnector(TOdbcTimeouts timeouts = {}) : timeouts_(timeouts) {}
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override;

private:
    TOdbcTimeouts timeouts_;
};

// How the import and export reach a database: the connector, and whom vatAlwaysAsk asks for
// user and password (the login window, or a stand-in that declines in a run nobody watches).
struct TSqlAccess {
    TSqlConnector& connector;
    TviewerLoginPrompt& loginPrompt;
};

// The set's login: its server and database as configured, with the stored user and password
// (vatSavePw), the system's login (vatWindows), or what the prompt is given (vatAlwaysAsk,
// asked at every connection). Nothing when the prompt was cancelled.
std::optional<TOdbcLogin> MSSQLlogin(const TviewerMSSQLs& set, TviewerLoginPrompt& prompt);

// `InitMSSQLconnection`: connects with the set's login and makes its default database
// (DatabaseName with "." turned into "_") the current one. Returns no connection and the
// reason in ErrorMsg when it fails; it shows nothing, the caller reports
// (MSSQLconnectionFailedText). A wait that the job's rules ended raises ESqlWaitEnded.
std::unique_ptr<TSqlConnection> InitMSSQLconnection(const TviewerMSSQLs& set,
                                                    const TOdbcLogin& login,
                                                    TSqlConnector& connector, QString& ErrorMsg);

// "Die Anmeldung am Datenbank-Server ... wurde abgebrochen.": the login prompt was cancelled.
QString MSSQLloginCancelledText(const QString& server);

// "Es konnte keine Verbindung zum MSSQL-Server ... hergestellt werden." with the reason.
QString MSSQLconnectionFailedText(const QString& server, const QString& reason);

/*
 * Turns a configured statement set into an open connection in its default database. MSSQLlogin
 * gathers the login, InitMSSQLconnection passes it to a connector and selects the database, and
 * the two text functions word the failures for the caller. TSqlWaitScope lends the connector a
 * job's wait rules, which Connect picks up through WaitRules on the job's thread.
 */
#include "erp/sql/mssqlConnection.h"

#include "data/base/dataGeneric.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/text/translate.h"
#include "session/start/login.h"

#include <utility>

// Returns a copy taken under the lock, so the caller's rules stay as they are when the scope ends.
// Without a job, jobThread_ is the default id, which no running thread has.
TSqlWaitRules TSqlConnector::WaitRules() const {
    const std::lock_guard lock(mutex_);
    return jobThread_ == std::this_thread::get_id() ? waitRules_ : TSqlWaitRules{};
}

// Keeps what was set before, so scopes can nest; they must end in the reverse order of their
// making.
TSqlWaitScope::TSqlWaitScope(TSqlConnector& connector, TSqlWaitRules rules)
    : connector_(connector) {
    const std::lock_guard lock(connector.mutex_);
    rulesBefore_ = std::exchange(connector.waitRules_, std::move(rules));
    threadBefore_ = std::exchange(connector.jobThread_, std::this_thread::get_id());
}

TSqlWaitScope::~TSqlWaitScope() {
    const std::lock_guard lock(connector_.mutex_);
    connector_.waitRules_ = std::move(rulesBefore_);
    connector_.jobThread_ = threadBefore_;
}

// WaitRules compares thread ids, so it has to be asked here, on the caller's thread, and not on
// the connection's own.
std::unique_ptr<TSqlConnection> TOdbcConnector::Connect(const TOdbcLogin& login) {
    return std::make_unique<TOdbcConnection>(FreeTdsConnectionString(login), timeouts_,
                                             WaitRules());
}

std::optional<TOdbcLogin> MSSQLlogin(const TviewerMSSQLs& set, TviewerLoginPrompt& prompt) {
    TOdbcLogin login;
    login.server = set.ServerName;
    login.database = set.DatabaseName;
    switch (set.authType) {
    case TviewerAuthType::vatWindows:
        login.integratedLogin = true;
        break;
    case TviewerAuthType::vatAlwaysAsk: {
        const std::optional<TviewerCredentials> given = prompt.Ask(false);
        if (!given)
            return std::nullopt;
        login.username = given->id;
        login.password = given->password;
        break;
    }
    case TviewerAuthType::vatSavePw:
        login.username = set.Username;
        login.password = set.Password;
        break;
    }
    return login;
}

std::unique_ptr<TSqlConnection> InitMSSQLconnection(const TviewerMSSQLs& set,
                                                    const TOdbcLogin& login,
                                                    TSqlConnector& connector, QString& ErrorMsg) {
    ErrorMsg.clear();
    try {
        std::unique_ptr<TSqlConnection> connection = connector.Connect(login);
        // The statements address some tables without database ("dbo.[%man$...]"): they lie in
        // the default database, whose name differs from the catalogue only by its dots.
        const QString defaultDatabase = set.DatabaseNameForSQL();
        if (defaultDatabase != set.DatabaseName) {
            QString quoted = defaultDatabase;
            // A "]" inside a bracketed name is written twice: a]b becomes [a]]b].
            quoted.replace(u']', QStringLiteral("]]"));
            connection->Execute(QStringLiteral("USE [") + quoted + u']', {});
        }
        return connection;
    } catch (const ESqlWaitEnded&) {
        throw; // the job ends, not only this connection
    } catch (const ESqlError& error) {
        // Reached also when the USE fails; the connection just made is closed on the way out of
        // the try block.
        ErrorMsg = error.Message();
        return nullptr;
    }
}

QString MSSQLloginCancelledText(const QString& server) {
    return FormatPlaceholders(
        Translate(QStringLiteral("Die Anmeldung am Datenbank-Server %s wurde abgebrochen.")),
        {server});
}

QString MSSQLconnectionFailedText(const QString& server, const QString& reason) {
    return FormatPlaceholders(
        Translate(QStringLiteral("Es konnte keine Verbindung zum MSSQL-Server "
                                 "%s hergestellt werden.\n\r\n\r"
                                 "Fehlermeldung: %s")),
        {server, reason});
}

#pragma once
// The ODBC connection string of the test program's PostgreSQL server, reached through
// PostgreSQL's ODBC driver as the program reaches SQL Server through FreeTDS; the write-back's
// T-SQL as that server takes it; and that server behind a proxy that loses a commit's answer.

#include "erp/sql/mssqlConnection.h"
#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"
#include "exchange/import/abassql/scratchServer.h"
#include "support/stallingProxy.h"

#include <memory>
#include <span>

inline QString PostgresConnectionString(const TAbasSqlLogin& login) {
    return OdbcAttribute("DRIVER", VIEWER_PSQLODBC_DRIVER) + OdbcAttribute("SERVER", login.server) +
           OdbcAttribute("PORT", QString::number(login.port)) +
           OdbcAttribute("DATABASE", login.database) + OdbcAttribute("UID", login.username) +
           OdbcAttribute("PWD", login.password) + OdbcAttribute("BoolsAsChar", "0");
}

// Loads the ODBC driver with one connection to the server, so that a job whose time a test
// measures does not spend it on the process's first connection (slow under the sanitizers).
inline void LoadPostgresOdbcDriver() {
    static const bool loaded = [] {
        TOdbcConnection(PostgresConnectionString(ScratchServer()->Login()), {});
        return true;
    }();
    (void)loaded;
}

// The write-back's T-SQL as the test's PostgreSQL server takes it: without "SET DATEFORMAT" (a
// statement of nothing else is left out), without the database before a table's schema, and with
// names in double quotes instead of brackets. Every call goes on to the server as it is otherwise.
class TsqlOnPostgres final : public TSqlConnection {
public:
    TsqlOnPostgres(std::unique_ptr<TSqlConnection> server, QString database)
        : server_(std::move(server)), database_(std::move(database)) {}

    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override {
        return server_->Query(AsPostgres(sql), params);
    }
    void Execute(const QString& sql, const TSqlParams& params) override {
        const QString statement = AsPostgres(sql);
        if (!statement.trimmed().isEmpty())
            server_->Execute(statement, params);
    }
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override {
        server_->ExecuteBatch(AsPostgres(sql), rows);
    }
    void BeginTransaction() override { server_->BeginTransaction(); }
    void Commit() override { server_->Commit(); }
    void Rollback() override { server_->Rollback(); }

private:
    QString AsPostgres(QString sql) const {
        sql.remove(QStringLiteral("SET DATEFORMAT ymd"));
        sql.remove(u'[' + database_ + QStringLiteral("]."));
        return sql.replace(u'[', u'"').replace(u']', u'"');
    }

    std::unique_ptr<TSqlConnection> server_;
    const QString database_;
};

// The test server behind a proxy that lets the client's COMMIT reach the server and holds back
// every answer from then on, as a connection that breaks right after the commit went out: the
// server keeps what was committed, and the client never learns it. The planner presses cancel
// once the answer is held back, which ends the wait for it.
class CommitAnswerLost {
public:
    CommitAnswerLost() { proxy_.StallAtClientText("COMMIT"); }

    // A connection through the proxy that waits by the job's rules and the planner's cancel.
    std::unique_ptr<TSqlConnection> Connect(TSqlWaitRules rules) {
        LoadPostgresOdbcDriver();
        TAbasSqlLogin login = ScratchServer()->Login();
        login.port = proxy_.Port();
        rules.cancelled = [this, job = std::move(rules.cancelled)] {
            return proxy_.HeldBack() > 0 || (job && job());
        };
        return std::make_unique<TOdbcConnection>(
            PostgresConnectionString(login), TOdbcTimeouts{.loginSeconds = 5, .querySeconds = 5},
            std::move(rules));
    }
    qint64 HeldBack() const { return proxy_.HeldBack(); }

private:
    StallingProxy proxy_{ScratchServer()->Port()};
};

// Connects every login to the server whose commit's answer is lost, by the job's wait rules.
class CommitAnswerLostConnector final : public TSqlConnector {
public:
    explicit CommitAnswerLostConnector(CommitAnswerLost& server) : server_(server) {}
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        return server_.Connect(WaitRules());
    }

private:
    CommitAnswerLost& server_;
};

#pragma once
// A connection through ODBC, by Qt SQL's QODBC driver over unixODBC: FreeTDS for SQL Server in
// the program, PostgreSQL's driver in the tests. Statements run prepared with positional
// parameters; results are read forward without keeping them; a batch of rows for one INSERT
// goes as multi-row VALUES lists, so a write-back of 100,000 rows takes a few hundred round
// trips rather than one per row, its values bound straight on the ODBC statement handle.

#include "erp/sql/driverSockets.h"
#include "erp/sql/sqlConnection.h"
#include "erp/sql/sqlWait.h"

#include <QString>
#include <memory>

struct TOdbcTimeouts {
    int loginSeconds = 15; // an unreachable server ends the attempt after this long
    int querySeconds = 60; // a statement that runs longer is cancelled with an error
};

class QSqlDatabase;
class TOdbcCalls;

// Every call of the driver runs on the connection's own thread, waited for by the wait rules
// (sqlWait.h): when they end a wait, the connection's sockets are shut down and the call raises
// ESqlError with their reason. The rows of a query must go before their connection.
class TOdbcConnection : public TSqlConnection {
public:
    // Connects; raises ESqlError with the driver's reason (the password masked). The login
    // itself is bounded by the login time-out only.
    TOdbcConnection(const QString& connectionString, const TOdbcTimeouts& timeouts,
                    TSqlWaitRules waitRules = {});
    ~TOdbcConnection() override;
    TOdbcConnection(const TOdbcConnection&) = delete;
    TOdbcConnection& operator=(const TOdbcConnection&) = delete;

    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override;
    void Execute(const QString& sql, const TSqlParams& params) override;
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

private:
    // Rows sent with one INSERT: SQL Server takes at most 1,000 rows and 2,100 parameters.
    static int RowsPerInsert(int parametersPerRow);
    // On the connection's thread.
    TDriverSockets Open(const QString& connectionString, const TOdbcTimeouts& timeouts);
    void SendBatch(const QString& sql, std::span<const TSqlParams> rows);
    void ExecuteRowByRow(const QString& sql, std::span<const TSqlParams> rows);
    void RunTransactionStep(bool (QSqlDatabase::*step)());

    QString name_; // Qt SQL's name of the connection
    int querySeconds_;
    std::unique_ptr<TOdbcCalls> calls_;
};

// The ODBC connection against a real server: the test program's PostgreSQL server, reached
// through PostgreSQL's ODBC driver as the program reaches SQL Server through FreeTDS.
#include "erp/postgresOdbc.h"
#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"
#include "erp/sql/transactionWrite.h"
#include "exchange/import/abassql/scratchServer.h"
#include "support/closedPort.h"
#include "support/stallingProxy.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class OdbcPostgres : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ScratchServer());
        connection =
            std::make_unique<TOdbcConnection>(PostgresConnectionString(ScratchServer()->Login()),
                                              TOdbcTimeouts{.loginSeconds = 5, .querySeconds = 1});
        static int tables = 0;
        table = QStringLiteral("odbc_t%1").arg(++tables);
        connection->Execute("CREATE TABLE " + table +
                                " (id integer PRIMARY KEY, name text, amount numeric(10,2), "
                                "rate double precision, due timestamp, done boolean)",
                            {});
    }

    int Count() {
        auto rows = connection->Query("SELECT count(*) FROM " + table, {});
        EXPECT_TRUE(rows->Next());
        return rows->Value(0).AsInteger();
    }

    TSqlParams Row(int id, const QString& name) {
        return {{"id", TSqlValue::Integer(id)},
                {"name", TSqlValue::Text(name)},
                {"amount", TSqlValue::Decimal("12.50")},
                {"rate", TSqlValue::Null(TSqlFieldType::ftFloat)},
                {"due", TSqlValue::DateTime(QDate(1899, 12, 30), QTime(6, 30))},
                {"done", TSqlValue::Boolean(id % 2 == 0)}};
    }

    QString InsertSql() const {
        return "INSERT INTO " + table +
               " (id, name, amount, rate, due, done) VALUES (:id, :name, :amount, :rate, :due, "
               ":done)";
    }

    std::unique_ptr<TOdbcConnection> connection;
    QString table;
};

} // namespace

TEST_F(OdbcPostgres, TypedColumnsNullsDatesAndBoundTextComeBack) {
    const QString awkward = "O'Brien; DROP TABLE x; -- Größe \"Ä\" :name";
    // Once alone, once in a batch, which binds its values by its own way.
    connection->Execute(InsertSql(), Row(1, awkward));
    const QString longText = QString(5000, u'ß');
    const std::vector<TSqlParams> batch{Row(3, awkward), Row(5, longText)};
    connection->ExecuteBatch(InsertSql(), batch);
    auto longRow = connection->Query("SELECT name FROM " + table + " WHERE id = 5", {});
    ASSERT_TRUE(longRow->Next());
    EXPECT_EQ(longRow->Value(0).AsString(), longText);
    auto rows = connection->Query("SELECT id, name, amount, rate, due, done, NULL::text FROM " +
                                      table + " WHERE name = :name ORDER BY id",
                                  {{"name", TSqlValue::Text(awkward)}});
    const std::vector<TSqlFieldType> types{TSqlFieldType::ftInteger,  TSqlFieldType::ftString,
                                           TSqlFieldType::ftDecimal,  TSqlFieldType::ftFloat,
                                           TSqlFieldType::ftDateTime, TSqlFieldType::ftBoolean,
                                           TSqlFieldType::ftString};
    ASSERT_EQ(rows->Columns().size(), types.size());
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(rows->Columns()[i].type, types[i]) << i;
    for (int id : {1, 3}) {
        ASSERT_TRUE(rows->Next());
        EXPECT_EQ(rows->Value(0).AsInteger(), id);
        EXPECT_EQ(rows->Value(1).AsString(), awkward);
        EXPECT_EQ(rows->Value(2).AsString(), "12.50");
        EXPECT_TRUE(rows->Value(3).IsNull());
        EXPECT_EQ(rows->Value(3).AsFloat(), 0);
        EXPECT_EQ(rows->Value(4).AsDateTime(), EncodeTime(6, 30, 0));
        EXPECT_FALSE(rows->Value(5).AsBoolean());
        EXPECT_TRUE(rows->Value(6).IsNull());
    }
    EXPECT_FALSE(rows->Next());
}

TEST_F(OdbcPostgres, AServerErrorATimeOutAndALostConnectionSayWhy) {
    try {
        connection->Query("SELECT no_such_column FROM " + table, {});
        FAIL() << "no error";
    } catch (const ESqlError& error) {
        EXPECT_TRUE(error.Message().contains("no_such_column")) << error.Message().toStdString();
        EXPECT_FALSE(error.ConnectionLost());
    }
    // A statement the driver refuses without a text of its own fails with a reason all the
    // same: the write-backs tell a failure by its text.
    try {
        connection->Execute(QString(), {});
        FAIL() << "no error";
    } catch (const ESqlError& error) {
        EXPECT_EQ(error.Message(), "Der Datenbanktreiber hat den Befehl ohne Angabe eines Grundes "
                                   "abgelehnt.");
    }
    EXPECT_THROW(connection->Execute("SELECT pg_sleep(30)", {}), ESqlError);
    EXPECT_EQ(Count(), 0); // still usable

    auto pid = connection->Query("SELECT pg_backend_pid()", {});
    ASSERT_TRUE(pid->Next());
    ConnectToScratchServer()->Query("SELECT pg_terminate_backend($1::int)",
                                    {pid->Value(0).AsString()}, {});
    try {
        Count();
        FAIL() << "no error";
    } catch (const ESqlError& error) {
        EXPECT_TRUE(error.ConnectionLost()) << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains(ScratchServer()->Login().password));
    }
}

TEST_F(OdbcPostgres, AWriteInOneTransactionKeepsAllOrNothingAndNamesTheFailingRow) {
    std::vector<TSqlParams> rows;
    for (int id = 1; id <= 700; ++id)
        rows.push_back(Row(id, QStringLiteral("Zeile %1").arg(id)));
    WriteInOneTransaction(
        *connection,
        {.prelude = {}, .batches = {{InsertSql(), rows}}, .progress = {}, .cancelRequested = {}});
    EXPECT_EQ(Count(), 700);

    // Row 612 collides with row 611 (the same key): nothing stays, not even the emptying.
    rows[611] = Row(611, "doppelt");
    try {
        WriteInOneTransaction(*connection, {.prelude = {"DELETE FROM " + table},
                                            .batches = {{InsertSql(), rows}},
                                            .progress = {},
                                            .cancelRequested = {}});
        FAIL() << "no error";
    } catch (const ESqlBatchError& error) {
        EXPECT_EQ(error.FirstRow(), 611);
        EXPECT_EQ(error.LastRow(), 611);
        EXPECT_TRUE(error.Message().contains("duplicate key")) << error.Message().toStdString();
    }
    EXPECT_EQ(Count(), 700);
}

TEST(OdbcConnect, AClosedLoopbackPortFailsWithTheDriversReason) {
    const ClosedPort closed;
    struct Case {
        const char* name;
        QString connectionString;
    };
    TOdbcLogin freeTds;
    freeTds.driver = VIEWER_TDSODBC_DRIVER;
    freeTds.server = QStringLiteral("127.0.0.1,%1").arg(closed.port);
    freeTds.database = "IVS";
    freeTds.username = "vorlix";
    freeTds.password = "geheim-1234";
    TAbasSqlLogin postgres{.server = "127.0.0.1",
                           .port = closed.port,
                           .database = "IVS",
                           .username = "vorlix",
                           .password = "geheim-1234"};
    const Case cases[] = {{"FreeTDS", FreeTdsConnectionString(freeTds)},
                          {"PostgreSQL", PostgresConnectionString(postgres)}};
    for (const Case& c : cases) {
        try {
            TOdbcConnection connection(c.connectionString, {.loginSeconds = 2, .querySeconds = 2});
            ADD_FAILURE() << c.name << ": connected";
        } catch (const ESqlError& error) {
            EXPECT_FALSE(error.Message().isEmpty()) << c.name;
            EXPECT_FALSE(error.Message().contains("geheim")) << c.name;
        }
    }
}

namespace {
// A connection to the test server through a proxy that the test can make stall.
struct StalledPeer {
    explicit StalledPeer(TSqlWaitRules rules) : proxy(ScratchServer()->Port()) {
        LoadPostgresOdbcDriver();
        TAbasSqlLogin login = ScratchServer()->Login();
        login.port = proxy.Port();
        connection = std::make_unique<TOdbcConnection>(
            PostgresConnectionString(login), TOdbcTimeouts{.loginSeconds = 5, .querySeconds = 1},
            std::move(rules));
    }
    StallingProxy proxy;
    std::unique_ptr<TOdbcConnection> connection;
};

// The wait rules of a job that may take two seconds.
TSqlWaitRules ATwoSecondJob() {
    TSqlWaitRules rules;
    rules.deadline = QDeadlineTimer(2000);
    rules.deadlinePassedText = "the job's time is up";
    return rules;
}
} // namespace

// A server that stops sending in the middle of a result (its query time-out has nothing left
// to cancel) holds no caller: the job's deadline or the planner's cancel ends the wait with its
// reason, and the window is kept drawn meanwhile.
TEST(OdbcStall, TheDeadlineOrACancelEndsTheWaitForAResultThatStopsMidway) {
    ASSERT_TRUE(ScratchServer());
    struct Case {
        const char* what;
        bool cancel;
        const char* reason;
    };
    const Case cases[] = {
        {"deadline", false, "the job's time is up"},
        {"cancel", true, "Das Warten auf den Datenbank-Server wurde abgebrochen."},
    };
    for (const Case& c : cases) {
        int redraws = 0;
        StallingProxy* proxy = nullptr;
        TSqlWaitRules rules = c.cancel ? TSqlWaitRules{} : ATwoSecondJob();
        rules.keepResponsive = [&redraws] { ++redraws; };
        if (c.cancel) // the planner presses cancel once the answer has stopped
            rules.cancelled = [&proxy] { return proxy && proxy->HeldBack() > 0; };
        StalledPeer peer(std::move(rules));
        proxy = &peer.proxy;
        peer.proxy.StallAfter(64 * 1024);
        try {
            peer.connection->Query("SELECT g, repeat('x', 200) FROM generate_series(1, 50000) AS g",
                                   {});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ESqlError& error) {
            EXPECT_EQ(error.Message(), c.reason) << c.what;
            EXPECT_TRUE(error.ConnectionLost()) << c.what;
        }
        EXPECT_GT(peer.proxy.HeldBack(), 0) << c.what << ": the answer stopped midway";
        EXPECT_GT(redraws, 0) << c.what;
    }
}

// A write-back whose server stops answering ends at the job's deadline, and its transaction is
// rolled back: the rows it emptied are there, and no lock of it is left.
TEST(OdbcStall, AWriteBackPastItsDeadlineIsRolledBack) {
    ASSERT_TRUE(ScratchServer());
    const std::unique_ptr<TAbasSqlDatabase> direct = ConnectToScratchServer();
    direct->Query("CREATE TABLE odbc_stalled (id integer PRIMARY KEY)", {}, {});
    direct->Query("INSERT INTO odbc_stalled SELECT generate_series(1, 10)", {}, {});
    std::vector<TSqlParams> rows;
    for (int id = 100; id < 5100; ++id)
        rows.push_back({{"id", TSqlValue::Integer(id)}});
    {
        StalledPeer peer(ATwoSecondJob());
        // The emptying is answered, the rows after it are not.
        peer.proxy.StallAfter(0);
        try {
            WriteInOneTransaction(
                *peer.connection,
                {.prelude = {"DELETE FROM odbc_stalled"},
                 .batches = {{"INSERT INTO odbc_stalled (id) VALUES (:id)", rows}},
                 .progress = {},
                 .cancelRequested = {}});
            ADD_FAILURE() << "no error";
        } catch (const ESqlError& error) {
            EXPECT_EQ(error.Message(), "the job's time is up");
        }
    }
    // The server ends the transaction when it sees the connection go; until then its lock holds.
    QElapsedTimer waited;
    waited.start();
    bool locked = false;
    while (!locked && waited.elapsed() < 30000) {
        try {
            direct->Query("BEGIN", {}, {});
            direct->Query("LOCK TABLE odbc_stalled IN ACCESS EXCLUSIVE MODE NOWAIT", {}, {});
            locked = true;
        } catch (const EViewerError&) {
            QThread::msleep(50);
        }
        direct->Query("ROLLBACK", {}, {});
    }
    EXPECT_TRUE(locked) << "the stalled transaction still holds its lock";
    EXPECT_EQ(direct->Query("SELECT count(*) FROM odbc_stalled", {}, {})->Value(0, 0), "10");
}

// A commit that reaches the server but whose answer never comes back: the server keeps the rows,
// so the write must not say only that its wait ended, but that whether it stayed is unknown.
TEST(OdbcStall, ACommitWhoseAnswerIsLostIsNotReportedAsRolledBack) {
    ASSERT_TRUE(ScratchServer());
    const std::unique_ptr<TAbasSqlDatabase> direct = ConnectToScratchServer();
    direct->Query("CREATE TABLE odbc_commit_lost (id integer PRIMARY KEY)", {}, {});
    const std::vector<TSqlParams> rows{{{"id", TSqlValue::Integer(1)}},
                                       {{"id", TSqlValue::Integer(2)}}};
    StallingProxy* proxy = nullptr;
    // The planner gives up once the server's answer to the commit is held back.
    TSqlWaitRules rules;
    rules.cancelled = [&proxy] { return proxy && proxy->HeldBack() > 0; };
    StalledPeer peer(std::move(rules));
    proxy = &peer.proxy;
    try {
        WriteInOneTransaction(
            *peer.connection,
            {.prelude = {},
             .batches = {{"INSERT INTO odbc_commit_lost (id) VALUES (:id)", rows}},
             .progress = {},
             // Asked once the rows are sent, before the commit: the server's answers stop.
             .cancelRequested = [&peer] {
                 peer.proxy.StallAfter(0);
                 return false;
             }});
        ADD_FAILURE() << "no error";
    } catch (const ESqlCommitIncomplete& error) {
        EXPECT_TRUE(error.OutcomeUnknown());
        EXPECT_EQ(error.Committed(), 0);
        EXPECT_EQ(error.Message(), "Das Warten auf den Datenbank-Server wurde abgebrochen.");
    }
    EXPECT_EQ(direct->Query("SELECT count(*) FROM odbc_commit_lost", {}, {})->Value(0, 0), "2");
}

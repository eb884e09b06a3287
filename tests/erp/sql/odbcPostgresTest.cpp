// The ODBC connection against a real server: the test program's PostgreSQL server, reached
// through PostgreSQL's ODBC driver as the program reaches SQL Server through FreeTDS.
#include "erp/postgresOdbc.h"
#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"
#include "erp/sql/transactionWrite.h"
#include "exchange/import/abassql/scratchServer.h"
#include "support/closedPort.h"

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

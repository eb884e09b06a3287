/*
 * Runs the SQL import reader and its database connection against a real PostgreSQL server. Each
 * test gets a schema of its own, whose name is the client that "%man" stands for. A test sets
 * statements in the settings, InitImport connects, OpenImport runs one kind's statement and
 * provides the head line, GetNextLine moves Fields through the records and CloseImport ends the
 * kind. The fixture's own session creates tables and holds locks independently of the reader.
 * Later tests stop statements by cancel, time bound or a stalled connection, and check what is
 * left of the connection.
 */
#include "data/data.h"
#include "exchange/import/abassql/importSQL.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/erp/configAbas.h"
#include "scratchServer.h"
#include "support/closedPort.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/stallingProxy.h"
#include "support/tempFolder.h"

#include <QDir>
#include <gmock/gmock.h>

using enum TviewerImportQuery;
using testing::HasSubstr;

namespace {

// A reader on the test server, with a schema of its own as the abas client.
class ImportSQLTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test uses a missing server.
    void SetUp() override {
        ASSERT_TRUE(ScratchServer());
        static int schemas = 0;
        // The counter lives as long as the program, so the schemas are reader1, reader2 and so on.
        // They are not dropped after a test, and a repeated name would make CREATE SCHEMA fail.
        client = QStringLiteral("reader%1").arg(++schemas);
        database = ConnectToScratchServer();
        Run(QStringLiteral("CREATE SCHEMA ") + client);
        Run(QStringLiteral("CREATE TABLE %1.art (nummer text, menge numeric(10,2), termin "
                           "timestamp, aktiv boolean, bez text)")
                .arg(client));
        // One row with every column filled and one with NULLs, to show how each arrives as text.
        Run(QStringLiteral("INSERT INTO %1.art VALUES ('A-1', 12.5, '2025-03-03 06:00', true, "
                           "'Welle Ø 40'), ('A-2', NULL, NULL, false, NULL)")
                .arg(client));
        SetLogin(Config(), ScratchServer()->Login());
        Config().abasSQLclient = client;
        // The reader works on the plan's settings and sees later changes to them: tests switch
        // abasSQLcancelOnError between two OpenImport calls and expect the second to follow it.
        reader = std::make_unique<TviewerImportSQL>(Config(), std::make_unique<TPgDatabase>());
        // The counts are collected as lists, so a call too many or too few shows as well as a
        // wrong number.
        reader->procStatusBegin = [this](int count, int) { begun.append(count); };
        reader->procStatusClose = [this](int count) { closed.append(count); };
    }

    TConfig& Config() { return plan.settings.config; }
    void Run(const QString& sql) { database->Query(sql, {}, {}); }
    // A table that the test's own session holds locked until the test ends: a statement on it
    // waits until it is cancelled.
    QString LockedTable() {
        // The table is created before BEGIN and so is committed and visible to other sessions. The
        // transaction is left open on purpose, since PostgreSQL releases the lock when it ends,
        // here with the fixture's connection.
        const QString table = client + QStringLiteral(".gesperrt");
        Run(QStringLiteral("CREATE TABLE %1 (nummer text)").arg(table));
        Run(QStringLiteral("BEGIN"));
        Run(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        return table;
    }
    // A reader as an unattended run makes it, whose import may take a second.
    void MakeUnattendedReader(int cancelGraceMs) {
        // This replaces the fixture's reader: Init must be called again, and the status callbacks
        // set in SetUp are gone. A test that needs another bound sets it after this call and
        // before Init.
        Config().abasSQLbatchMaxImportSeconds = 1;
        reader = std::make_unique<TviewerImportSQL>(
            Config(), std::make_unique<TPgDatabase>(cancelGraceMs), true);
    }
    void SetStatement(TviewerImportQuery kind, const QStringList& lines, bool enabled = true) {
        TviewerAbasSQL& statement = *Config().abasSQLconfig->GetQuery(kind);
        statement.SetLines(lines);
        statement.enabled = enabled;
    }
    bool Init() { return reader->InitImport(false, folder.Path(), QString()); }
    // Every record of the kind; none when it does not open.
    QList<QStringList> ReadAll(TviewerImportQuery kind) {
        QList<QStringList> records;
        if (!reader->OpenImport(kind))
            return records;
        // Fields holds the current record only, so it is appended before the next GetNextLine
        // replaces it.
        while (reader->GetNextLine())
            records.append(reader->Fields);
        reader->CloseImport();
        return records;
    }

    // Declared before the reader and so destroyed after it, because the reader uses the settings
    // inside.
    PlanFixture plan;
    TempFolder folder;
    LogLineCapture log;
    QString client;
    std::unique_ptr<TPgDatabase> database;
    std::unique_ptr<TviewerImportSQL> reader;
    QList<int> begun;
    QList<int> closed;
};

TEST_F(ImportSQLTest, DeliversTheColumnsAsTheServersTextWithTheirNamesAsHeadLine) {
    // The self join delivers the same source column twice under different names. The quotes around
    // "ID" keep its capitals, which PostgreSQL would otherwise fold to lower case.
    SetStatement(viqItems, {QStringLiteral("SELECT a.nummer AS \"ID\", a.menge, a.termin, "
                                           "a.aktiv, a.bez, b.nummer AS zweite"),
                            QStringLiteral("FROM %man.art a JOIN %man.art b ON b.nummer = "
                                           "a.nummer ORDER BY a.nummer")});
    ASSERT_TRUE(Init());
    const QList<QStringList> records = ReadAll(viqItems);
    EXPECT_EQ(reader->Headlines, QStringList({"ID", "menge", "termin", "aktiv", "bez", "zweite"}));
    ASSERT_EQ(records.size(), 2);
    // The values are the server's own text: numeric(10,2) turns 12.5 into "12.50", and true
    // becomes "t".
    EXPECT_EQ(records[0], QStringList({"A-1", "12.50", "2025-03-03 06:00:00", "t",
                                       QStringLiteral("Welle Ø 40"), "A-1"}));
    // NULL arrives as an empty field, so the record keeps its six fields.
    EXPECT_EQ(records[1], QStringList({"A-2", "", "", "f", "", "A-2"}));
    EXPECT_EQ(begun, QList<int>{2});
    EXPECT_EQ(closed, QList<int>{2});
    EXPECT_TRUE(log.HasLine({"Starte SQL-Abfrage für: Artikel"}));
}

TEST_F(ImportSQLTest, TheClientAsAWholeLiteralIsABoundValue) {
    Run(QStringLiteral("CREATE TABLE %1.mandant (name text)").arg(client));
    Run(QStringLiteral("INSERT INTO %1.mandant VALUES ('o''brien')").arg(client));
    // The client will be o'brien, which cannot name a schema, so the test's schema is written into
    // the text and only the quoted "%man" is left for the reader.
    SetStatement(viqCustomers, {QStringLiteral("SELECT name FROM reader0.mandant WHERE name = "
                                               "'%man'")
                                    .replace(QStringLiteral("reader0"), client)});
    Config().abasSQLclient = QStringLiteral("o'brien");
    ASSERT_TRUE(Init());
    EXPECT_EQ(ReadAll(viqCustomers), QList<QStringList>{{"o'brien"}});
}

TEST_F(ImportSQLTest, AnEmptyResultOpensAndDeliversNothing) {
    // WHERE false yields no rows but still describes the column, so opening succeeds and the head
    // line is there.
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.art WHERE false")});
    ASSERT_TRUE(Init());
    ASSERT_TRUE(reader->OpenImport(viqItems));
    EXPECT_EQ(reader->Headlines, QStringList{"nummer"});
    EXPECT_FALSE(reader->GetNextLine());
    reader->CloseImport();
    EXPECT_EQ(begun, QList<int>{0});
    EXPECT_EQ(closed, QList<int>{0});
}

TEST_F(ImportSQLTest, KindsWithoutAnEnabledStatementAreNotWantedAndNeverReachTheServer) {
    SetStatement(viqItems, {QStringLiteral("SELECT 1")}, false);
    // Not even connected: a statement sent would fail.
    EXPECT_FALSE(reader->WantImport(viqItems));
    // Not opening is no error here: nothing is raised and LastError stays empty, unlike after a
    // statement that failed.
    EXPECT_FALSE(reader->OpenImport(viqItems));
    EXPECT_FALSE(reader->OpenImport(viqOperations)); // a kind without statement
    EXPECT_TRUE(reader->LastError().isEmpty());
}

TEST_F(ImportSQLTest, ALoginThatFailsGivesTheServersMessage) {
    // Every case starts from the working login and spoils one value. A login that succeeds by
    // mistake gives an empty text, which contains none of the expected messages.
    const auto initWith = [this](auto change) {
        SetLogin(Config(), ScratchServer()->Login());
        change(Config());
        return Init() ? QString() : reader->LastError();
    };
    EXPECT_THAT(
        initWith([](TConfig& c) { c.abasSQLpassword = QStringLiteral("falsch"); }).toStdString(),
        HasSubstr("password authentication failed"));
    // A port that is taken but where nobody listens: the server is not there.
    const ClosedPort closed;
    EXPECT_THAT(initWith([&closed](TConfig& c) { c.abasSQLport = closed.port; }).toStdString(),
                HasSubstr("Connection refused"));
    EXPECT_THAT(
        initWith([](TConfig& c) { c.abasSQLdatabase = QStringLiteral("fehlt"); }).toStdString(),
        HasSubstr("database \"fehlt\" does not exist"));
}

TEST_F(ImportSQLTest, AFailingStatementEndsTheImportOnlyWhenTheSettingsSaySo) {
    SetStatement(viqCustomers, {QStringLiteral("SELEKT nummer FROM %man.art")});
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.art")});
    ASSERT_TRUE(Init());
    // The setting is untouched up to here, and the failure is raised as an exception that carries
    // the kind and the server's text.
    const QString raised = RaisedMessage([this] { reader->OpenImport(viqCustomers); });
    EXPECT_THAT(raised.toStdString(), HasSubstr("Die SQL-Abfrage für Kunden ist fehlgeschlagen."));
    EXPECT_THAT(raised.toStdString(), HasSubstr("syntax error"));

    // With the setting off the same failure only makes OpenImport return false; the message goes
    // to LastError and to the log.
    Config().abasSQLcancelOnError = false;
    EXPECT_FALSE(reader->OpenImport(viqCustomers));
    EXPECT_THAT(reader->LastError().toStdString(), HasSubstr("syntax error"));
    EXPECT_TRUE(log.HasLine({"Die SQL-Abfrage für Kunden ist fehlgeschlagen.", "syntax error"}));
    // The connection serves the next kind.
    EXPECT_EQ(ReadAll(viqItems).size(), 2);
}

TEST_F(ImportSQLTest, AClientThatCannotStandInTheTextEndsTheImport) {
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.art")});
    Config().abasSQLclient = QStringLiteral("erp; DROP TABLE art");
    // Init still succeeds, since the client is checked only when it has to be put into a
    // statement.
    ASSERT_TRUE(Init());
    // Even with this setting off the unusable client is raised and not passed over like a failed
    // statement.
    Config().abasSQLcancelOnError = false;
    EXPECT_THAT(RaisedMessage([this] { reader->OpenImport(viqItems); }).toStdString(),
                HasSubstr("Der Mandant \"erp; DROP TABLE art\" kann nicht"));
}

TEST_F(ImportSQLTest, ALostConnectionEndsTheImport) {
    // The statement ends its own server process, so the connection breaks while the reader waits
    // for the answer.
    SetStatement(viqCustomers, {QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())")});
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.art")});
    ASSERT_TRUE(Init());
    // Switched off to show that a lost connection is raised all the same.
    Config().abasSQLcancelOnError = false;
    const QString raised = RaisedMessage([this] { reader->OpenImport(viqCustomers); });
    EXPECT_THAT(raised.toStdString(), HasSubstr("SQL-Verbindung wurde getrennt."));
    EXPECT_THAT(raised.toStdString(), HasSubstr("terminating connection"));
    // The second kind has no server message to add, so its text is compared as a whole.
    EXPECT_EQ(RaisedMessage([this] { reader->OpenImport(viqItems); }),
              QStringLiteral("SQL-Verbindung wurde getrennt."));
}

TEST_F(ImportSQLTest, DebugModeWritesEachKindsRecordsToItsReplayFile) {
    SetStatement(viqItems, {QStringLiteral("SELECT nummer, aktiv FROM %man.art ORDER BY 1")});
    // The first argument turns the debug copy on, and the time stamp becomes part of the file's
    // name.
    ASSERT_TRUE(reader->InitImport(true, folder.Path(), QStringLiteral("20250303060000")));
    ReadAll(viqItems);
    // The head line comes first; every field is followed by "#" and every line ends with CR LF.
    // The file is read after ReadAll has closed the kind.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("ARTSTAMM.20250303060000.abasexport")),
              "nummer#aktiv#\r\nA-1#t#\r\nA-2#f#\r\n");
}

// Through the import: what was read before the failure does not stay behind.
TEST_F(ImportSQLTest, AFailureEndsTheImportWithTheServersMessageAndAnEmptyDataSet) {
    // This statement works and returns two records, so the customer list would not be empty if the
    // failure that follows left them behind.
    SetStatement(viqCustomers, {QStringLiteral("SELECT nummer, nummer, nummer, bez, '' AS c4 "
                                               "FROM %man.art")});
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.fehlt")});
    const QString raised = RaisedMessage([this] {
        TviewerStdImport(plan.data, Config())
            .ImportStandard(TviewerAbasImportFormat::vaiPostgreSQL, QString(), false, false);
    });
    EXPECT_THAT(raised.toStdString(), HasSubstr("Die SQL-Abfrage für Artikel ist fehlgeschlagen."));
    EXPECT_THAT(raised.toStdString(), HasSubstr("does not exist"));
    // Shows that the customers were really queried before the items failed; otherwise an empty
    // list would prove nothing.
    EXPECT_TRUE(log.HasLine({"Starte SQL-Abfrage für: Kunden"}));
    EXPECT_TRUE(plan.data.Kunden->IsEmpty());
}

// The cancel button pressed while the server works stops the statement at once; the planner
// never waits for a long statement to end.
TEST_F(ImportSQLTest, TheCancelButtonStopsAStatementTheServerWorksOn) {
    // Ten minutes of sleep: if the stop did not work, the test would hang visibly instead of
    // passing by chance.
    SetStatement(viqItems, {QStringLiteral("SELECT pg_sleep(600)")});
    ASSERT_TRUE(Init());
    TviewerCancelToken cancel;
    const TviewerCancelBinding binding(viewerLog(), cancel);
    // The token is already set when the statement is sent, so no second thread is needed to press
    // the button.
    cancel.Cancel();
    EXPECT_FALSE(reader->OpenImport(viqItems));
    // A cancel is told apart from a failure by this flag; nothing is raised and no error text is
    // left.
    EXPECT_TRUE(reader->isCancelled());
    EXPECT_TRUE(reader->LastError().isEmpty());
}

TEST_F(ImportSQLTest, TheCancelButtonStopsTheDelivery) {
    SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM %man.art")});
    ASSERT_TRUE(Init());
    ASSERT_TRUE(reader->OpenImport(viqItems));
    // The two records are already waiting, but after the cancel none is delivered and no further
    // kind is wanted.
    reader->CancelImport();
    EXPECT_FALSE(reader->GetNextLine());
    EXPECT_FALSE(reader->WantImport(viqItems));
}

// A stopped statement is cancelled on the server, and the connection serves on: here the
// statement waits for a lock, and is stopped once the server shows it waiting.
TEST_F(ImportSQLTest, AStatementStoppedWhileItWaitsForALockIsCancelledOnTheServer) {
    const QString table = LockedTable();
    // A session outside the fixture's open transaction, within which PostgreSQL would keep showing
    // the activity it had read first.
    const std::unique_ptr<TPgDatabase> observer = ConnectToScratchServer();
    // The table's name is passed as a parameter, so the observer's own query text does not match
    // the pattern. The session holding the lock has the name in its last statement too, but is not
    // waiting for a lock.
    const auto waitingForTheLock = [&] {
        return observer
                   ->Query(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                          "wait_event_type = 'Lock' AND query LIKE $1"),
                           {u'%' + table + u'%'}, {})
                   ->Value(0, 0) != QLatin1String("0");
    };
    // The grace only bounds a server that stays silent; this one answers the cancel at once.
    TPgDatabase stopped(60000);
    stopped.Connect(ScratchServer()->Login());
    // The callback returns true to go on and false to stop. It turns false once the server shows
    // the statement waiting, and the stopped query then gives null.
    EXPECT_EQ(stopped.Query(QStringLiteral("SELECT * FROM ") + table, {},
                            [&] { return !waitingForTheLock(); }),
              nullptr);
    // The server no longer lists a waiting statement, so it was cancelled there and not merely
    // abandoned on this side.
    EXPECT_FALSE(waitingForTheLock());
    ASSERT_TRUE(stopped.Connected());
    EXPECT_EQ(stopped.Query(QStringLiteral("SELECT 1"), {}, {})->Value(0, 0), "1");
}

// A server that stops sending in the middle of an answer does not hold a stopped statement,
// nor its cancel request, which goes the same way: after the grace the connection is given up.
TEST_F(ImportSQLTest, AStatementStoppedBehindAStalledPeerGivesUpTheConnection) {
    StallingProxy proxy(ScratchServer()->Port());
    TAbasSqlLogin login = ScratchServer()->Login();
    login.port = proxy.Port();
    TPgDatabase stalled(500);
    // Connected before the stall is set, so that the login passes through the proxy.
    stalled.Connect(login);
    // The answer has at least 50000 times 200 bytes, about 10 MB, so a stall after 65536 bytes
    // falls in its middle.
    proxy.StallAfter(64 * 1024);
    EXPECT_EQ(stalled.Query(QStringLiteral("SELECT g, repeat('x', 200) FROM generate_series(1, "
                                           "50000) AS g"),
                            {}, [&proxy] { return proxy.HeldBack() == 0; }),
              nullptr);
    // Unlike after the lock, the connection cannot be used again: no answer to the cancel came
    // within the 500 ms of grace.
    EXPECT_FALSE(stalled.Connected());
    EXPECT_GT(proxy.HeldBack(), 0) << "the answer stopped midway";
}

// Nobody can cancel an unattended import: its bound ends it, with the bound as the reason,
// whether the server waits for a lock or has stopped sending.
TEST_F(ImportSQLTest, AnUnattendedImportEndsWithItsBoundWhateverTheServerDoes) {
    const QString bound = QStringLiteral("Der Import aus der Datenbank hat länger als 1 Sekunden "
                                         "gedauert.");
    {
        // LockedTable runs while the statement is put together, so the lock is held before the
        // reader connects.
        SetStatement(viqItems, {QStringLiteral("SELECT nummer FROM ") + LockedTable()});
        MakeUnattendedReader(TPgDatabase::defaultCancelGraceMs);
        ASSERT_TRUE(Init());
        EXPECT_EQ(RaisedMessage([this] { reader->OpenImport(viqItems); }), bound) << "lock";
    }
    StallingProxy proxy(ScratchServer()->Port());
    // The new port counts from the next Init, which connects the new reader through the proxy.
    Config().abasSQLport = proxy.Port();
    SetStatement(viqItems, {QStringLiteral("SELECT g, repeat('x', 200) FROM generate_series(1, "
                                           "50000) AS g")});
    MakeUnattendedReader(500);
    ASSERT_TRUE(Init());
    // Set after Init for the same reason as above: the login itself must not be held back.
    proxy.StallAfter(64 * 1024);
    EXPECT_EQ(RaisedMessage([this] { reader->OpenImport(viqItems); }), bound) << "stalled peer";
    EXPECT_GT(proxy.HeldBack(), 0);
}

// The server itself cancels a statement of an unattended import that outlasts the bound; a
// planner's import has no such limit.
TEST_F(ImportSQLTest, TheServerBoundsTheStatementsOfAnUnattendedImportOnly) {
    // The statement returns the limit that is in force in the reader's own session, so no long
    // wait is needed to see it.
    SetStatement(viqItems, {QStringLiteral("SELECT current_setting('statement_timeout')")});
    ASSERT_TRUE(Init());
    // PostgreSQL gives "0" when there is no limit.
    EXPECT_EQ(ReadAll(viqItems), QList<QStringList>{{"0"}});
    MakeUnattendedReader(TPgDatabase::defaultCancelGraceMs);
    // Replaces the one second set by MakeUnattendedReader before Init reads it. PostgreSQL shows
    // 7200 seconds as "2h".
    Config().abasSQLbatchMaxImportSeconds = 7200;
    ASSERT_TRUE(Init());
    EXPECT_EQ(ReadAll(viqItems), QList<QStringList>{{"2h"}});
}

} // namespace

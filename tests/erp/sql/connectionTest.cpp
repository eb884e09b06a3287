// The connection string by login, the statement text's placeholders and VALUES list, the
// connection of a statement set through a connector that records what it was asked, a write in
// one transaction sent in steps, and writes over several connections committed together.
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/sqlText.h"
#include "erp/sql/transactionWrite.h"
#include "foundation/erp/SQLconfig.h"
#include "support/erp/recordingConnection.h"
#include "support/scriptedLoginPrompt.h"

#include <functional>
#include <gtest/gtest.h>

// Whole strings are compared, so the order of the fields counts: driver, server, a port if there
// is one, database, then either UID and PWD or Trusted_Connection, then the fixed tail.
TEST(FreeTdsConnectionString, IsBuiltByLogin) {
    struct Case {
        const char* name;
        TOdbcLogin login;
        QString expected;
    };
    TOdbcLogin plain;
    plain.server = "sql01";
    plain.database = "IVS.Prod";
    plain.username = "vorlix";
    plain.password = "kobalt7";
    TOdbcLogin withPort = plain;
    withPort.server = "10.1.2.3, 1433";
    TOdbcLogin integrated = plain;
    // Username and password are still filled in this copy, so the expected string also shows that
    // a system login leaves both out.
    integrated.integratedLogin = true;
    TOdbcLogin awkward = plain;
    // A ";" would end the value early and a "}" would end a braced one. So the value is put in
    // braces and its "}" doubled: a;b}c becomes {a;b}}c}.
    awkward.password = "a;b}c";
    awkward.server = "sql01\\WINCC";
    const QString tail = "TDS_Version=7.4;ClientCharset=UTF-8;";
    const Case cases[] = {
        {"user and password", plain,
         "DRIVER=FreeTDS;SERVER=sql01;DATABASE=IVS.Prod;UID=vorlix;PWD=kobalt7;" + tail},
        {"port after a comma", withPort,
         "DRIVER=FreeTDS;SERVER=10.1.2.3;PORT=1433;DATABASE=IVS.Prod;UID=vorlix;PWD=kobalt7;" +
             tail},
        {"system login", integrated,
         "DRIVER=FreeTDS;SERVER=sql01;DATABASE=IVS.Prod;Trusted_Connection=Yes;" + tail},
        {"braced value, named instance", awkward,
         "DRIVER=FreeTDS;SERVER=sql01\\WINCC;DATABASE=IVS.Prod;UID=vorlix;PWD={a;b}}c};" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeTdsConnectionString(c.login), c.expected) << c.name;
    // Masked with the awkward password on purpose: a mask that stopped at the first ";" would
    // leave the rest of the braced value readable. The braces go too, and the tail after the value
    // stays as it was.
    EXPECT_EQ(MaskedConnectionString(FreeTdsConnectionString(awkward)),
              "DRIVER=FreeTDS;SERVER=sql01\\WINCC;DATABASE=IVS.Prod;UID=vorlix;PWD=***;" + tail);
}

TEST(SqlText, PlaceholdersOutsideLiteralsBecomePositional) {
    // Five colons here must stay: in a string literal, a bracketed name, a quoted name, the "::"
    // cast and a line comment. The newline ends the comment, so :first and :second_2 after it are
    // placeholders again.
    const TSqlPlaceholders p = ToPositional("SELECT ':no', [a:b], \"c:d\", x::int -- "
                                            ":comment\nFROM t WHERE a=:first AND b = :second_2");
    EXPECT_EQ(p.positionalSql,
              "SELECT ':no', [a:b], \"c:d\", x::int -- :comment\nFROM t WHERE a=? AND b = ?");
    // The names come without their colon and in the order of the question marks, which is what
    // ties a named value to its position.
    EXPECT_EQ(p.names, QStringList({"first", "second_2"}));
}

TEST(SqlText, OnlyAStatementEndingInOneValuesTupleSplits) {
    // The ")" inside quotes must not close the tuple, and the bracket of f( must be counted.
    // Lower-case "values", a statement in front and a trailing ";" with a newline are all
    // accepted.
    const auto insert = SplitValuesInsert("SET DATEFORMAT ymd\nINSERT INTO t (a, b)\nvalues (:a, "
                                          "f(:b, ')'));\n");
    ASSERT_TRUE(insert);
    // The head keeps the blank after "values", so head and tuple joined give the statement again
    // without its closing ";" and newline.
    EXPECT_EQ(insert->head, "SET DATEFORMAT ymd\nINSERT INTO t (a, b)\nvalues ");
    EXPECT_EQ(insert->tuple, "(:a, f(:b, ')'))");
    // Three ways not to split: no VALUES at all, more text after the tuple, and a VALUES that only
    // stands inside a string literal.
    EXPECT_FALSE(SplitValuesInsert("INSERT INTO t SELECT * FROM u"));
    EXPECT_FALSE(SplitValuesInsert("INSERT INTO t VALUES (:a) ON CONFLICT DO NOTHING"));
    EXPECT_FALSE(SplitValuesInsert("UPDATE t SET a = 'VALUES (1)'"));
}

namespace {
// Hands out a recording connection and keeps the login it was asked for; fails when told to.
class LoginRecorder final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin& login) override {
        // Recorded before the failure check, so a login that is then refused is in the list as
        // well.
        logins.push_back(login);
        if (!failure.isEmpty())
            throw ESqlError(failure);
        auto connection = std::make_unique<TSqlRecordingConnection>();
        // The plain pointer is taken before ownership goes to the caller. It is valid only while
        // the caller keeps the returned connection.
        last = connection.get();
        return connection;
    }

    std::vector<TOdbcLogin> logins;
    TSqlRecordingConnection* last = nullptr;
    // Empty means that Connect succeeds; any other text is thrown as the message of an ESqlError.
    QString failure;
};
} // namespace

TEST(InitMSSQLconnection, LogsInByAuthKindAndUsesTheDefaultDatabase) {
    TviewerIVSERPSQLs set;
    set.ServerName = "sql01";
    set.DatabaseName = "IVS.Prod";
    set.Username = "vorlix";
    set.Password = "kobalt7";
    struct Case {
        TviewerAuthType auth;
        bool integrated;
        QString user;
        QString password;
        // How often the prompt must have been shown for this kind of login.
        int asked;
    };
    // Asking at every connection takes what is entered, not what is stored.
    for (const Case& c : {Case{TviewerAuthType::vatWindows, true, "", "", 0},
                          Case{TviewerAuthType::vatSavePw, false, "vorlix", "kobalt7", 0},
                          Case{TviewerAuthType::vatAlwaysAsk, false, "anna", "geheim", 1}}) {
        // Only the kind changes between the cases. The stored user and password stay in the set,
        // so the Windows case also shows that they are not copied into the login.
        set.authType = c.auth;
        ScriptedLoginPrompt prompt;
        // The answer is ready in every case, also where nobody should ask; a wrong prompt would
        // then show up in the count and in the user name.
        prompt.answers.push_back(TviewerCredentials{"anna", "geheim"});
        const std::optional<TOdbcLogin> login = MSSQLlogin(set, prompt);
        ASSERT_TRUE(login);
        EXPECT_EQ(prompt.shown, c.asked);
        EXPECT_EQ(login->integratedLogin, c.integrated);
        EXPECT_EQ(login->username, c.user);
        EXPECT_EQ(login->password, c.password);
        // The catalogue keeps the dots; the default database is the name with "_".
        EXPECT_EQ(login->database, "IVS.Prod");

        LoginRecorder connector;
        // Starts with a text so that the check below proves that a successful connection clears
        // it.
        QString reason = "old";
        // Held until the end of the loop body because connector.last points into it.
        const std::unique_ptr<TSqlConnection> connection =
            InitMSSQLconnection(set, *login, connector, reason);
        ASSERT_TRUE(connection);
        EXPECT_TRUE(reason.isEmpty());
        EXPECT_EQ(connector.logins.at(0).username, c.user);
        // Stops the test before Calls()[0] is read from an empty list, and shows that the USE
        // statement is the only thing sent on connecting.
        ASSERT_EQ(connector.last->Calls().size(), 1u);
        EXPECT_EQ(connector.last->Calls()[0].sql, "USE [IVS_Prod]");
    }
}

TEST(InitMSSQLconnection, AFailureReturnsTheReasonAndShowsNothing) {
    TviewerIVSERPSQLs set;
    set.ServerName = "sql01";
    LoginRecorder connector;
    connector.failure = "Login failed for user 'vorlix'.";
    QString reason;
    // The ESqlError thrown by the connector does not get through: it becomes an empty pointer and
    // the reason. An empty login is enough, since the recorder only stores it.
    EXPECT_FALSE(InitMSSQLconnection(set, TOdbcLogin{}, connector, reason));
    EXPECT_EQ(reason, connector.failure);
    // The text for the user is built by a separate call from server name and reason. The line
    // breaks are compared exactly, as "\n\r" twice.
    EXPECT_EQ(MSSQLconnectionFailedText(set.ServerName, reason),
              "Es konnte keine Verbindung zum MSSQL-Server sql01 hergestellt werden.\n\r\n\r"
              "Fehlermeldung: Login failed for user 'vorlix'.");
}

namespace {

// A connection whose commit fails with the failure given: the server refuses it, or its answer
// is lost.
class CommitFails final : public TSqlRecordingConnection {
public:
    explicit CommitFails(std::function<void()> failure) : failure_(std::move(failure)) {}
    // Does not call the base class, so a failed commit leaves no commit entry among the recorded
    // calls. The function given is expected to throw; if it returned, the commit would count as
    // done.
    void Commit() override { failure_(); }

private:
    std::function<void()> failure_;
};

void RefuseCommit() {
    throw ESqlError("Festschreiben abgelehnt");
}

// Reduces the recorded calls to their kinds, in the order they were made, so that a whole
// transaction can be compared in one line.
std::vector<TSqlRecordedCall::Kind> KindsOf(const TSqlRecordingConnection& connection) {
    std::vector<TSqlRecordedCall::Kind> kinds;
    for (const TSqlRecordedCall& call : connection.Calls())
        kinds.push_back(call.kind);
    return kinds;
}

} // namespace

TEST(WriteInOneTransaction, SendsTheRowsInStepsAndNamesAFailingRowByItsPlaceInTheWrite) {
    std::vector<TSqlParams> rows;
    // Two full steps and a rest of 3 rows. Each id equals the row's index from 0, so a row picked
    // by its id has a known place in the write.
    for (int row = 0; row < 2 * rowsPerWriteStep + 3; ++row)
        rows.push_back({{"id", TSqlValue::Integer(row)}});
    using Kind = TSqlRecordedCall::Kind;

    TSqlRecordingConnection connection;
    std::vector<int> steps;
    WriteInOneTransaction(connection, {.prelude = {},
                                       .batches = {{"INSERT INTO t VALUES (:id)", rows}},
                                       .progress = [&](int sent) { steps.push_back(sent); },
                                       .cancelRequested = {}});
    // Progress is told the rows of each step, not a running total: the last call gets 3.
    EXPECT_EQ(steps, (std::vector<int>{rowsPerWriteStep, rowsPerWriteStep, 3}));
    EXPECT_EQ(KindsOf(connection), (std::vector<Kind>{Kind::begin, Kind::batch, Kind::batch,
                                                      Kind::batch, Kind::commit}));

    // A row of the second step is named by its place in the whole write.
    TSqlRecordingConnection failing;
    // Within its own step this row has index 5; the error must add the rows of the step before it.
    failing.FailWhere("id", TSqlValue::Integer(rowsPerWriteStep + 5), "doppelter Schlüssel");
    try {
        WriteInOneTransaction(failing, {.prelude = {},
                                        .batches = {{"INSERT INTO t VALUES (:id)", rows}},
                                        .progress = {},
                                        .cancelRequested = {}});
        // Reached only if nothing was thrown; without it a write that wrongly succeeds would skip
        // the checks in the handler.
        ADD_FAILURE() << "the write did not fail";
    } catch (const ESqlBatchError& error) {
        EXPECT_EQ(error.FirstRow(), rowsPerWriteStep + 5);
        EXPECT_EQ(error.LastRow(), rowsPerWriteStep + 5);
    }
    // The failed batch is recorded too, the third step is no longer sent, and a rollback takes the
    // place of the commit.
    EXPECT_EQ(KindsOf(failing),
              (std::vector<Kind>{Kind::begin, Kind::batch, Kind::batch, Kind::rollback}));
}

TEST(WriteInOneTransaction, CountsRowsAcrossItsStatementsAndRollsBackWhenCancelled) {
    const std::vector<TSqlParams> first{{{"id", TSqlValue::Integer(1)}},
                                        {{"id", TSqlValue::Integer(2)}}};
    const std::vector<TSqlParams> second{{{"key", TSqlValue::Text("a")}},
                                         {{"key", TSqlValue::Text("b")}}};
    const TSqlTransactionWrite write{
        .prelude = {"SET DATEFORMAT ymd"},
        .batches = {{"INSERT INTO t VALUES (:id)", first}, {"INSERT INTO u VALUES (:key)", second}},
        .progress = {},
        .cancelRequested = {}};
    TSqlRecordingConnection failing;
    failing.FailWhere("key", TSqlValue::Text("b"), "zu lang");
    try {
        WriteInOneTransaction(failing, write);
        ADD_FAILURE() << "the write did not fail";
    } catch (const ESqlBatchError& error) {
        // Counted from 0 across both statements: ids 1 and 2 are rows 0 and 1, "a" is row 2 and
        // "b" is row 3.
        EXPECT_EQ(error.FirstRow(), 3);
        EXPECT_EQ(error.Message(), "zu lang");
    }
    EXPECT_EQ(failing.Calls().back().kind, TSqlRecordedCall::Kind::rollback);

    TSqlRecordingConnection cancelled;
    TSqlTransactionWrite cancelling = write;
    // Asks to cancel from the start, yet the first step still goes out: the question is put after
    // a step, not before the transaction begins.
    cancelling.cancelRequested = [] { return true; };
    EXPECT_THROW(WriteInOneTransaction(cancelled, cancelling), ESqlWriteCancelled);
    // The fourth call is the rollback, so the second statement was not sent at all.
    ASSERT_EQ(cancelled.Calls().size(), 4u); // begin, the prelude, the first statement's step
    EXPECT_EQ(cancelled.Calls()[2].sql, "INSERT INTO t VALUES (:id)");
    EXPECT_EQ(cancelled.Calls()[3].kind, TSqlRecordedCall::Kind::rollback);
}

TEST(WriteInTransactions, SendsEveryRowBeforeTheFirstCommitAndRollsAllBackOnAFailure) {
    using Kind = TSqlRecordedCall::Kind;
    const std::vector<TSqlParams> rows{{{"id", TSqlValue::Integer(1)}},
                                       {{"id", TSqlValue::Integer(2)}}};
    const TSqlTransactionWrite write{.prelude = {},
                                     .batches = {{"INSERT INTO t VALUES (:id)", rows}},
                                     .progress = {},
                                     .cancelRequested = {}};
    const std::vector<Kind> sentAndCommitted{Kind::begin, Kind::batch, Kind::commit};

    TSqlRecordingConnection first;
    TSqlRecordingConnection second;
    // The list refers to the connections, as the calls are read back from first and second
    // afterwards; they must outlive the write.
    const std::vector<TSqlConnectionWrite> both{{first, write}, {second, write}};
    WriteInTransactions(both);
    // This shows the order within each connection only. That no commit comes before the other
    // connection's rows is shown by the failing case below, where north has no commit.
    EXPECT_EQ(KindsOf(first), sentAndCommitted);
    EXPECT_EQ(KindsOf(second), sentAndCommitted);

    // A row of the second write fails: the first was never committed, and the row is counted
    // after the first write's rows.
    TSqlRecordingConnection north;
    TSqlRecordingConnection south;
    south.FailWhere("id", TSqlValue::Integer(2), "doppelter Schlüssel");
    try {
        WriteInTransactions(std::vector<TSqlConnectionWrite>{{north, write}, {south, write}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const ESqlBatchError& error) {
        // Both writes have two rows: north's are 0 and 1, south's are 2 and 3, and the row with id
        // 2 is south's second.
        EXPECT_EQ(error.FirstRow(), 3);
        EXPECT_EQ(error.LastRow(), 3);
    }
    EXPECT_EQ(KindsOf(north), (std::vector<Kind>{Kind::begin, Kind::batch, Kind::rollback}));
    EXPECT_EQ(KindsOf(south), (std::vector<Kind>{Kind::begin, Kind::batch, Kind::rollback}));

    // A cancel after the first write's rows leaves both rolled back.
    TSqlRecordingConnection kept;
    TSqlRecordingConnection notBegun;
    TSqlTransactionWrite cancelling = write;
    cancelling.cancelRequested = [] { return true; };
    EXPECT_THROW(WriteInTransactions(
                     std::vector<TSqlConnectionWrite>{{kept, cancelling}, {notBegun, cancelling}}),
                 ESqlWriteCancelled);
    EXPECT_EQ(KindsOf(kept).back(), Kind::rollback);
    // Not even a begin was sent here: the second connection's transaction starts only after the
    // first one's rows are through, so there is nothing to roll back.
    EXPECT_TRUE(notBegun.Calls().empty());
}

TEST(WriteInTransactions, ACommitRefusedAfterAnotherStayedSaysHowManyStayed) {
    using Kind = TSqlRecordedCall::Kind;
    const std::vector<TSqlParams> rows{{{"id", TSqlValue::Integer(1)}}};
    const TSqlTransactionWrite write{.prelude = {},
                                     .batches = {{"INSERT INTO t VALUES (:id)", rows}},
                                     .progress = {},
                                     .cancelRequested = {}};

    // The first commit refused: nothing stayed, and the error is the server's.
    CommitFails refusedFirst(RefuseCommit);
    TSqlRecordingConnection notCommitted;
    try {
        WriteInTransactions(
            std::vector<TSqlConnectionWrite>{{refusedFirst, write}, {notCommitted, write}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const ESqlCommitIncomplete&) {
        // This handler stands before the one for ESqlError, so an incomplete commit is reported
        // here and cannot pass as a plain refusal.
        ADD_FAILURE() << "nothing was committed";
    } catch (const ESqlError& error) {
        EXPECT_EQ(error.Message(), "Festschreiben abgelehnt");
    }
    EXPECT_EQ(KindsOf(notCommitted), (std::vector<Kind>{Kind::begin, Kind::batch, Kind::rollback}));

    // The second commit refused: the first stayed, the third was rolled back.
    TSqlRecordingConnection committed;
    CommitFails refused(RefuseCommit);
    TSqlRecordingConnection rolledBack;
    try {
        WriteInTransactions(std::vector<TSqlConnectionWrite>{
            {committed, write}, {refused, write}, {rolledBack, write}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const ESqlCommitIncomplete& error) {
        // Counts the commits that went through before the refused one; the refused and the rolled
        // back write are not in it.
        EXPECT_EQ(error.Committed(), 1);
        // A refusal is a definite answer, so it is known that this write did not stay.
        EXPECT_FALSE(error.OutcomeUnknown());
        EXPECT_EQ(error.Message(), "Festschreiben abgelehnt");
    }
    EXPECT_EQ(KindsOf(committed).back(), Kind::commit);
    // The connection whose commit was refused is rolled back as well, and the one already
    // committed gets no further call.
    EXPECT_EQ(KindsOf(refused).back(), Kind::rollback);
    EXPECT_EQ(KindsOf(rolledBack), (std::vector<Kind>{Kind::begin, Kind::batch, Kind::rollback}));
}

// A commit that went out and whose answer never came may have stayed: the write says so, with
// how many commits before it stayed for sure. A job that ended before its commit was sent
// leaves its write rolled back, as a refused commit does.
TEST(WriteInTransactions, ACommitWhoseAnswerIsLostMayHaveStayed) {
    const std::vector<TSqlParams> rows{{{"id", TSqlValue::Integer(1)}}};
    const TSqlTransactionWrite write{.prelude = {},
                                     .batches = {{"INSERT INTO t VALUES (:id)", rows}},
                                     .progress = {},
                                     .cancelRequested = {}};
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing;
        // CommitFails wraps it in a std::function.
        void (*failure)();
        bool committedBefore; // another write's commit went first
        bool unknown;
    };
    // The flag in the exception decides: ESqlError with true and ESqlWaitEnded without a flag
    // leave the outcome open, while ESqlWaitEnded with false counts like a refusal.
    const Case cases[] = {
        {"connection lost", [] { throw ESqlError("Verbindung getrennt", true); }, false, true},
        {"wait ended", [] { throw ESqlWaitEnded("Zeit abgelaufen"); }, false, true},
        {"after another stayed", [] { throw ESqlWaitEnded("Zeit abgelaufen"); }, true, true},
        {"job ended before the commit", [] { throw ESqlWaitEnded("Zeit abgelaufen", false); },
         false, false},
    };
    for (const Case& c : cases) {
        TSqlRecordingConnection before;
        CommitFails failing(c.failure);
        // The connection "before" takes part only where another commit is to go first; otherwise
        // the failing write stands alone.
        const std::vector<TSqlConnectionWrite> writes =
            c.committedBefore ? std::vector<TSqlConnectionWrite>{{before, write}, {failing, write}}
                              : std::vector<TSqlConnectionWrite>{{failing, write}};
        try {
            WriteInTransactions(writes);
            ADD_FAILURE() << c.what << ": the write did not fail";
        } catch (const ESqlCommitIncomplete& error) {
            // Which handler runs is itself the result: an open outcome must arrive as
            // ESqlCommitIncomplete even when no commit went before it.
            EXPECT_TRUE(c.unknown) << c.what;
            EXPECT_TRUE(error.OutcomeUnknown()) << c.what;
            // The commit in doubt is not counted: 1 if another one stayed before it, 0 if it was
            // alone.
            EXPECT_EQ(error.Committed(), c.committedBefore ? 1 : 0) << c.what;
        } catch (const ESqlError&) {
            // With nothing committed and nothing in doubt, the original kind of error comes
            // through.
            EXPECT_FALSE(c.unknown) << c.what;
        }
    }
}

// The polling threads against scripted result sets and real files.
#include "erp/shopfloor/bdeThreads.h"

#include "erp/shopfloor/mdeThread.h"
#include "foundation/helpFunctions.h"
#include "support/fileOpenCount.h"
#include "support/fixedClock.h"
#include "support/memoryRows.h"
#include "support/tempFolder.h"
#include "threadReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const TDateTime clockNow = 46000.5; // 9 December 2025, noon

TviewerPollConfig PollConfig(TSqlConnector& connector, const IClock& clock,
                             const QString& statement = "SELECT %date %maxID") {
    return {.login = TOdbcLogin{},
            .loginError = {},
            .SQLstatement = statement,
            .maxPrevDays = 10,
            .intervalSeconds = 60,
            .connector = &connector,
            .clock = &clock};
}

TSqlValue Text(const QString& text) {
    return TSqlValue::Text(text);
}
TSqlValue Null() {
    return TSqlValue::Null(TSqlFieldType::ftString);
}

// A row of the IVS view: 12 columns, those read by position filled in.
std::vector<TSqlValue> IvsRow(const QString& operation, const QString& person, const QString& kind,
                              TDateTime date, const QString& bookingID) {
    return {Null(),
            Text(operation),
            Null(),
            Text("M1"),
            Text(person),
            Text("Name " + person),
            TSqlValue::DateTime(date),
            TSqlValue::Float(2),
            TSqlValue::Float(0),
            Null(),
            Text(kind),
            Text(bookingID)};
}

std::unique_ptr<TSqlRows> Rows(int columns, std::vector<std::vector<TSqlValue>> rows) {
    return std::make_unique<TMemoryRows>(std::vector<TSqlColumn>(size_t(columns)), std::move(rows));
}

class PollThreads : public testing::Test {
protected:
    FixedClock clock{clockNow};
    ThreadReports reports;
    TviewerBDEmessageList messages{nullptr, nullptr};
};

TEST_F(PollThreads, AnUnreachableDatabaseReleasesTheFirstQueryWaitWithOneErrorReport) {
    ScriptedDatabase database([](const QString&) { return nullptr; });
    database.unreachable = true;
    TviewerThreadBDE thread(PollConfig(database, clock), 0, true, messages, reports.Callback(),
                            true);
    thread.start();
    EXPECT_TRUE(thread.EventFirstQuery.WaitFor(std::chrono::seconds(30)));
    ASSERT_TRUE(thread.wait(QDeadlineTimer(30000)));
    ASSERT_EQ(reports.Count(), 1u);
    const TviewerThreadState state = reports.WaitFor(1);
    EXPECT_EQ(state.DBstate, TviewerDBConnectState::vdbError);
    EXPECT_EQ(state.ErrorText, "Der Server antwortet nicht.");
}

TEST_F(PollThreads, TerminateEndsTheIntervalWaitAndTheLastReportIsOffline) {
    ScriptedDatabase database([](const QString&) { return Rows(12, {}); });
    TviewerThreadBDE thread(PollConfig(database, clock), 0, false, messages, reports.Callback(),
                            false);
    thread.start();
    EXPECT_EQ(reports.WaitFor(2).DBstate, TviewerDBConnectState::vdbConnected); // after a poll
    thread.Terminate();
    // Within the 60-second interval: the wait was woken, not waited out.
    EXPECT_TRUE(thread.wait(QDeadlineTimer(20000)));
    const TviewerThreadState last = reports.WaitFor(3);
    EXPECT_EQ(last.DBstate, TviewerDBConnectState::vdbOffline);
    EXPECT_TRUE(last.isTerminated);
}

TEST_F(PollThreads, IvsTakesARepeatedProcessingBookingOnceAndABookingReadAgainOnce) {
    const TDateTime booked = clockNow - 0.5 / 24; // within the next poll's window too
    std::atomic<int> poll = 0;
    ScriptedDatabase database([&](const QString&) {
        ++poll;
        std::vector<std::vector<TSqlValue>> rows{
            IvsRow("A1-10", "P1", "B", booked, "1"), IvsRow("A1-10", "P1", "B", booked, "2"),
            IvsRow("A1-10", "P2", "B", booked, "3"), IvsRow("A1-10", "P2", "S", booked, "4")};
        if (poll == 2)
            rows.push_back(IvsRow("A1-20", "P1", "R", clockNow, "5"));
        return Rows(12, std::move(rows));
    });
    TviewerThreadBDE thread(PollConfig(database, clock), 0, false, messages, reports.Callback(),
                            true);
    thread.start();
    const TviewerThreadState first = reports.WaitFor(2);
    EXPECT_EQ(first.ResultCount, 3);
    EXPECT_TRUE(first.newMessagesSound);
    clock.Advance(1.0 / 24);
    thread.PollNow();
    const TviewerThreadState second = reports.WaitFor(3);
    EXPECT_EQ(second.ResultCount, 4);
    thread.Terminate();
    thread.wait();
    {
        TviewerMessageGuard guard(messages.Lock());
        EXPECT_EQ(messages[0]->BookingID, "1");
        EXPECT_EQ(messages[1]->persNr, "P2");
        EXPECT_EQ(messages[3]->AGoriginalID, "A1-20");
        EXPECT_EQ(messages[3]->ResourceOriginalID, "M1");
        EXPECT_EQ(messages[3]->Yield, 2);
    }
    // The first window reaches maxPrevDays back, the next one an hour before the last poll.
    const QStringList sent = database.Statements();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[0], "SELECT 2025-11-29 12:00:00 -1");
    EXPECT_EQ(sent[1], "SELECT 2025-12-09 11:00:00 -1");
}

TEST_F(PollThreads, DigizeitKeysTheOperationAsARoutingLineAndReadsTheStatus) {
    auto row = [](const QString& order, int status, double yield) {
        std::vector<TSqlValue> values(16, Null());
        values[1] = Text("3");
        values[2] = Text(order);
        values[3] = Text("10000");
        values[4] = Text("R1");
        values[5] = Text("0" + QString::number(status));
        values[6] = Text("P7");
        values[12] = TSqlValue::Float(yield);
        values[14] = TSqlValue::Integer(status);
        values[15] = TSqlValue::DateTime(clockNow - 0.01 * status);
        return values;
    };
    ScriptedDatabase database([&](const QString&) {
        return Rows(16, {row("FA-1#2", 0, 1), row("FA-1", 1, 0), row("FA-1", 2, 0),
                         row("FA-1", 2, 3), row("FA-1", 3, 0), row("FA-1", 7, 0)});
    });
    TviewerThreadBDEDigizeit thread(PollConfig(database, clock), 0, false, messages,
                                    reports.Callback(), false, "__", "#");
    thread.start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 6);
    thread.Terminate();
    thread.wait();
    TviewerMessageGuard guard(messages.Lock());
    EXPECT_EQ(messages[0]->AGoriginalID, "3__FA-1__10000__R1__00");
    const QStringList expected{"M", "B", "S", "M", "F", ""};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(BDEflagsToText(messages[index]->Flags), expected[index]) << index;
    EXPECT_EQ(messages[0]->persNr, "P7");
}

TEST_F(PollThreads, MachineDataAsksOnlyForEntriesAboveTheHighestRead) {
    std::atomic<int> poll = 0;
    ScriptedDatabase database([&](const QString&) {
        if (++poll > 1)
            return Rows(4, {});
        auto change = [](int entry, const QString& state) {
            return std::vector<TSqlValue>{TSqlValue::Integer(entry), TSqlValue::DateTime(clockNow),
                                          Text("M1"), Text(state)};
        };
        return Rows(4, {change(5, "RUN"), change(9, "STOP"), change(7, "RUN")});
    });
    TviewerMDEnavMessageList machineMessages(nullptr);
    TviewerThreadMDEnav thread(PollConfig(database, clock, "WHERE id > %maxID"), 0, machineMessages,
                               reports.Callback());
    thread.start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 3);
    thread.PollNow();
    reports.WaitFor(3);
    thread.Terminate();
    thread.wait();
    EXPECT_EQ(database.Statements().mid(0, 2), (QStringList{"WHERE id > -1", "WHERE id > 9"}));
    TviewerMessageGuard guard(machineMessages.Lock());
    EXPECT_EQ(machineMessages[1]->flagOriginalID, "STOP");
}

// --- The text source on real files --------------------------------------------------------

class TextSource : public PollThreads {
protected:
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool Exists(const QString& name) { return QFile::exists(dir.FilePath(name)); }

    std::unique_ptr<TviewerThreadBDEText> Start(int repeatFail = 3) {
        auto thread = std::make_unique<TviewerThreadBDEText>(
            PollConfig(database, clock), 0, false, messages, reports.Callback(), false,
            TviewerBDEtextConfig{.filename = dir.FilePath("BDEmessages.txt"),
                                 .lockfile = dir.FilePath("BDEmessages.lck"),
                                 .repeatFail = repeatFail});
        thread->start();
        return thread;
    }
    // Polls once more and gives the report of that poll.
    TviewerThreadState Poll(TviewerThreadBDEText& thread) {
        ++polls;
        thread.PollNow();
        return reports.WaitFor(polls + 1);
    }
    // Ends the thread as closing the program does: asks it to end and joins it. A thread held
    // in the open of a named pipe is freed by a writer, so that the test ends either way; the
    // bound only keeps a held thread from hanging the test program.
    void Close(TviewerThreadBDEText& thread) {
        thread.Terminate();
        if (thread.wait(QDeadlineTimer(30000)))
            return;
        ADD_FAILURE() << "the poll is held by what lies under the drop file's name";
        const int writer = ::open(QFile::encodeName(dir.FilePath("BDEmessages.txt")).constData(),
                                  O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        thread.wait();
    }
    // A thread that gives up at its first failure fails its first poll, naming the drop file
    // and the reason, takes no booking and ends.
    void ExpectFirstPollRefused(const char* reason) {
        auto thread = Start(1);
        const TviewerThreadState state = reports.WaitFor(2);
        Close(*thread);
        EXPECT_EQ(state.DBstate, TviewerDBConnectState::vdbError);
        EXPECT_TRUE(state.ErrorText.contains(dir.FilePath("BDEmessages.txt")))
            << state.ErrorText.toStdString();
        EXPECT_TRUE(state.ErrorText.contains(QString::fromUtf8(reason)))
            << state.ErrorText.toStdString();
        TviewerMessageGuard guard(messages.Lock());
        EXPECT_EQ(messages.Count(), 0);
    }

    TempFolder dir;
    ScriptedDatabase database{[](const QString&) { return nullptr; }};
    size_t polls = 1; // polls made; a report before the first poll, then one per poll
};

TEST_F(TextSource, ReadsOnlyWithoutLockFileAndOnlyCompleteFiles) {
    Write("BDEmessages.lck", "");
    Write("BDEmessages.txt", "A1-10##20251219100000#7#Ute#1#0#B#k1\r\n");
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 0); // the first poll
    EXPECT_TRUE(Exists("BDEmessages.txt"));
    QFile::remove(dir.FilePath("BDEmessages.lck"));
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    EXPECT_FALSE(Exists("BDEmessages.txt"));

    // Caught while its writer is halfway through a line: left for the next poll, which takes
    // it when it has not grown.
    Write("BDEmessages.txt", "A1-10##20251219100500#7#Ute#1#0#M#k2\r\nA1-20##2025121910");
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    Write("BDEmessages.txt", "A1-10##20251219100500#7#Ute#1#0#M#k2\r\n"
                             "A1-20##20251219101000#7#Ute#1#0#B#k3");
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    EXPECT_EQ(Poll(*thread).ResultCount, 3);

    // Written again, with a booking stamped earlier by a terminal whose clock lags: the
    // known ones are not doubled, the new one is not dropped.
    Write("BDEmessages.txt", "A1-10##20251219100500#7#Ute#1#0#M#k2\r\n"
                             "A1-30##20251219090000#8#Max#1#0#B#k4\r\n");
    EXPECT_EQ(Poll(*thread).ResultCount, 4);
    thread->Terminate();
    thread->wait();
    TviewerMessageGuard guard(messages.Lock());
    EXPECT_EQ(messages[0]->BookingID, "k4"); // sorted by booking date
}

TEST_F(TextSource, RepeatedFailuresEndThePollingWithTheReasonAndASuccessResetsTheCount) {
    const QByteArray bad = "A1-10##20251219100000#7#Ute#eins#0#B\r\n";
    Write("BDEmessages.txt", bad);
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).DBstate, TviewerDBConnectState::vdbConnected);
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    Write("BDEmessages.txt", "A1-10##20251219100000#7#Ute#1#0#B\r\n");
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    Write("BDEmessages.txt", bad);
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    const TviewerThreadState failed = Poll(*thread);
    EXPECT_EQ(failed.DBstate, TviewerDBConnectState::vdbError);
    EXPECT_TRUE(failed.ErrorText.contains("Zeile 1")) << failed.ErrorText.toStdString();
    EXPECT_TRUE(thread->wait(QDeadlineTimer(30000)));
    EXPECT_TRUE(Exists("BDEmessages.txt")); // kept for the planner to mend
}

// What a poll checks of the drop file, how its text ends, it checks in what it read: a second
// open by name might find another file there by then.
TEST_F(TextSource, EachPollOpensTheDropFileOnce) {
    Write("BDEmessages.txt", "A1-10##20251219100000#7#Ute#1#0#B#k1\r\n");
    FileOpenCount opens(dir.Path());
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 1);
    thread->Terminate();
    thread->wait();
    EXPECT_EQ(opens.Opens().value("BDEmessages.txt"), 1);
}

// A named pipe under the drop file's name would hold the poll in its open until some writer
// came, and the program's end waits for the thread; a link would show the poll a file elsewhere
// and have it deleted. Neither is opened: the poll fails at once naming the file and what lies
// there.
TEST_F(TextSource, ANamedPipeUnderTheDropFilesNameFailsThePollAndNeverHoldsIt) {
    dir.MakePipe("BDEmessages.txt");
    ExpectFirstPollRefused("keine gewöhnliche Datei");
}

// Closing the program ends a thread that keeps polling while a named pipe lies under the drop
// file's name: each poll comes back, and the thread joins when asked to end.
TEST_F(TextSource, ClosingEndsThePollingWhileANamedPipeLiesUnderTheDropFilesName) {
    dir.MakePipe("BDEmessages.txt");
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 0); // the first poll
    EXPECT_EQ(Poll(*thread).ResultCount, 0);
    EXPECT_TRUE(thread->isRunning()) << "below its failures in a row, the thread polls on";
    Close(*thread);
    EXPECT_TRUE(thread->isFinished());
}

TEST_F(TextSource, ALinkUnderTheDropFilesNameIsNotFollowedAndItsFileStays) {
    TempFolder elsewhere;
    const QByteArray booking = "A1-10##20251219100000#7#Ute#1#0#B#k1\r\n";
    dir.MakeLink("BDEmessages.txt", elsewhere.WriteFile("private.txt", booking));
    FileOpenCount opens(elsewhere.Path());
    ExpectFirstPollRefused("symbolischer Verweis");
    EXPECT_EQ(opens.Opens().value("private.txt"), 0) << "read through the link";
    EXPECT_EQ(elsewhere.ReadFile("private.txt"), booking);
    EXPECT_TRUE(QFileInfo(dir.FilePath("BDEmessages.txt")).isSymLink());
}

} // namespace

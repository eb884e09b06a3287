// The polling threads against scripted result sets and real files.
#include "erp/shopfloor/bdeThreads.h"

#include "erp/shopfloor/mdeThread.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/codepage1252.h"
#include "support/fileOpenCount.h"
#include "support/fixedClock.h"
#include "support/memoryRows.h"
#include "support/tempFolder.h"
#include "threadReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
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

// A line of the drop file: a processing booking with its key.
QByteArray Booking(const QString& key, const QString& stamp = "20251219100000") {
    return QStringLiteral("A1-10##%1#7#Ute#1#0#B#%2\r\n").arg(stamp, key).toUtf8();
}

class TextSource : public PollThreads {
protected:
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Appends as a terminal books: open, append, close.
    void Append(const QByteArray& bytes) {
        const int file =
            ::open(QFile::encodeName(dropFile).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        ASSERT_GE(file, 0);
        EXPECT_EQ(::write(file, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(file);
    }
    bool Exists(const QString& name) { return QFile::exists(dir.FilePath(name)); }
    // Every file in the drop folder, hidden ones too.
    QStringList FilesLeft() const {
        return QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The keys of the bookings in the shared list, in its order.
    QStringList Taken() {
        TviewerMessageGuard guard(messages.Lock());
        QStringList keys;
        for (const TviewerBDEmessage* message : messages)
            keys.append(message->BookingID);
        return keys;
    }

    TviewerBDEtextConfig TextConfig() const {
        return {.filename = dropFile,
                .lockfile = dir.FilePath("BDEmessages.lck"),
                .deleteFile = true,
                .useANSI = false,
                .repeatFail = 3};
    }
    std::unique_ptr<TviewerThreadBDEText> Start(TviewerBDEtextConfig config,
                                                bool waitFirst = false) {
        auto thread = std::make_unique<TviewerThreadBDEText>(
            PollConfig(database, clock), 0, waitFirst, messages, reports.Callback(), false,
            std::move(config));
        thread->start();
        return thread;
    }
    std::unique_ptr<TviewerThreadBDEText> Start(int repeatFail = 3) {
        TviewerBDEtextConfig config = TextConfig();
        config.repeatFail = repeatFail;
        return Start(std::move(config));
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
        const int writer = ::open(QFile::encodeName(dropFile).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        thread.wait();
    }
    // Starts a thread as a program started anew does, on a fresh shared list, and gives the
    // keys its first poll took.
    QStringList TakenByANewStart() {
        {
            TviewerMessageGuard guard(messages.Lock());
            messages.Clear();
        }
        reports.Clear();
        polls = 1;
        auto thread = Start();
        reports.WaitFor(2);
        Close(*thread);
        return Taken();
    }
    // A thread that gives up at its first failure fails its first poll, naming the drop file
    // and the reason, takes no booking and ends.
    void ExpectFirstPollRefused(const char* reason) {
        auto thread = Start(1);
        const TviewerThreadState state = reports.WaitFor(2);
        Close(*thread);
        EXPECT_EQ(state.DBstate, TviewerDBConnectState::vdbError);
        EXPECT_TRUE(state.ErrorText.contains(dropFile)) << state.ErrorText.toStdString();
        EXPECT_TRUE(state.ErrorText.contains(QString::fromUtf8(reason)))
            << state.ErrorText.toStdString();
        TviewerMessageGuard guard(messages.Lock());
        EXPECT_EQ(messages.Count(), 0);
    }
    TempFolder dir;
    const QString dropFile = dir.FilePath("BDEmessages.txt");
    ScriptedDatabase database{[](const QString&) { return nullptr; }};
    size_t polls = 1; // polls made; a report before the first poll, then one per poll
};

TEST_F(TextSource, ReadsOnlyWithoutLockFileAndLeavesALineWithoutBreakUntilItsWriterIsGone) {
    Write("BDEmessages.lck", "");
    Write("BDEmessages.txt", Booking("k1"));
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 0); // the first poll
    EXPECT_TRUE(Exists("BDEmessages.txt"));
    QFile::remove(dir.FilePath("BDEmessages.lck"));
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    EXPECT_EQ(FilesLeft(), QStringList());

    // A last line without a line break whose writer has closed the file is complete.
    Write("BDEmessages.txt",
          Booking("k2", "20251219100500") + Booking("k3", "20251219101000").chopped(2));
    EXPECT_EQ(Poll(*thread).ResultCount, 3);

    // Written again, with a booking stamped earlier by a terminal whose clock lags: the
    // known ones are not doubled, the new one is not dropped.
    Write("BDEmessages.txt", Booking("k2", "20251219100500") + Booking("k4", "20251219090000"));
    EXPECT_EQ(Poll(*thread).ResultCount, 4);
    Close(*thread);
    EXPECT_EQ(Taken(), (QStringList{"k4", "k1", "k2", "k3"})); // sorted by booking date
    EXPECT_EQ(FilesLeft(), QStringList());
}

// A terminal that keeps the drop file open across polls writes on into the file the poll took
// away: each poll reads on where the last one stopped, a line half written waits for its end,
// and the file goes only once the terminal has closed it.
TEST_F(TextSource, AWriterThatKeepsTheFileOpenAcrossPollsLosesNothing) {
    const int writer =
        ::open(QFile::encodeName(dropFile).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    const auto write = [writer](const QByteArray& bytes) {
        ASSERT_EQ(::write(writer, bytes.constData(), size_t(bytes.size())), bytes.size());
    };
    const QByteArray k2 = Booking("k2");
    write(Booking("k1") + k2.first(12));
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 1);
    write(k2.sliced(12) + Booking("k3"));
    EXPECT_EQ(Poll(*thread).ResultCount, 3);
    EXPECT_EQ(Poll(*thread).ResultCount, 3);
    write(Booking("k4").chopped(2));
    ::close(writer);
    EXPECT_EQ(Poll(*thread).ResultCount, 4);
    Close(*thread);
    EXPECT_EQ(Taken(), (QStringList{"k1", "k2", "k3", "k4"}));
    EXPECT_EQ(FilesLeft(), QStringList());
}

// Terminals book while the polls run, as fast as they can: every booking is taken once.
TEST_F(TextSource, BookingsAppendedWhilePollsReadTheFileAreEachTakenOnce) {
    constexpr int bookings = 2000;
    auto thread = Start();
    reports.WaitFor(2);
    std::atomic<bool> writing = true;
    std::thread terminal([&] {
        for (int index = 0; index < bookings; ++index) {
            Append(Booking(QStringLiteral("w%1").arg(index, 5, 10, QChar('0'))));
            if (index % 8 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        writing = false;
    });
    while (writing)
        Poll(*thread);
    terminal.join();
    // What the last poll found still being written is taken by the next.
    for (int more = 0; more < 3 && !FilesLeft().isEmpty(); ++more)
        Poll(*thread);
    Close(*thread);
    QStringList expected;
    for (int index = 0; index < bookings; ++index)
        expected.append(QStringLiteral("w%1").arg(index, 5, 10, QChar('0')));
    const QStringList taken = Taken();
    EXPECT_EQ(taken.size(), bookings);
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(FilesLeft(), QStringList());
}

// The program ends while a terminal still holds the file it took: the next start reads on where
// the last poll stopped, and takes none of what was taken before again.
TEST_F(TextSource, AFileLeftWhenTheProgramEndedIsReadOnWhereItStopped) {
    const int writer =
        ::open(QFile::encodeName(dropFile).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    const QByteArray k1 = Booking("k1"), k2 = Booking("k2");
    ASSERT_EQ(::write(writer, k1.constData(), size_t(k1.size())), k1.size());
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 1);
    Close(*thread);
    ASSERT_EQ(::write(writer, k2.constData(), size_t(k2.size())), k2.size());
    ::close(writer);
    EXPECT_EQ(TakenByANewStart(), QStringList{"k2"});
    EXPECT_EQ(FilesLeft(), QStringList());
}

// Closing the program while a poll reads a large drop file ends the poll after the line it is
// reading; what it had not read is taken by the next start, each booking once.
TEST_F(TextSource, ClosingDuringALargePollEndsItAndLosesNothing) {
    constexpr int bookings = 60000; // about 2.5 MB: more than two slices
    QByteArray file;
    QStringList expected;
    for (int index = 0; index < bookings; ++index) {
        expected.append(QStringLiteral("k%1").arg(index, 6, 10, QChar('0')));
        file += Booking(expected.back());
    }
    Write("BDEmessages.txt", file);
    FileOpenCount opens(dir.Path());
    std::unique_ptr<TviewerThreadBDEText> thread;
    {
        // Holding the list's lock keeps the poll at its first slice, so that the end request
        // comes while it reads; waiting for the first poll, the thread reports nothing before it.
        TviewerMessageGuard holdSharedList(messages.Lock());
        thread = Start(TextConfig(), true);
        int dropFileOpens = 0;
        const QDeadlineTimer bound(30000);
        while (dropFileOpens == 0 && !bound.hasExpired()) {
            dropFileOpens += opens.Opens().value("BDEmessages.txt");
            QThread::msleep(1);
        }
        EXPECT_GT(dropFileOpens, 0) << "the poll did not begin";
        thread->Terminate();
    }
    ASSERT_TRUE(thread->wait(QDeadlineTimer(30000))) << "closing waited for the whole file";
    const QStringList first = Taken();
    EXPECT_LT(first.size(), bookings / 2);
    EXPECT_EQ(first + TakenByANewStart(), expected);
    EXPECT_EQ(FilesLeft(), QStringList());
}

// A line that is no booking holds its file there: the lines before it are taken, the poll
// fails naming the file and the line, and the line and those after it are read once the
// planner has mended it.
TEST_F(TextSource, ALineThatIsNoBookingStopsItsFileThereUntilItIsMended) {
    Write("BDEmessages.txt",
          Booking("k1") + "A1-10##20251219100000#7#Ute#eins#0#B#k2\r\n" + Booking("k3"));
    auto thread = Start(1);
    const TviewerThreadState failed = reports.WaitFor(2);
    Close(*thread);
    EXPECT_EQ(failed.DBstate, TviewerDBConnectState::vdbError);
    EXPECT_TRUE(failed.ErrorText.contains("Zeile 2")) << failed.ErrorText.toStdString();
    EXPECT_EQ(Taken(), QStringList{"k1"});
    const QStringList left = FilesLeft();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(failed.ErrorText.contains(dir.FilePath(left[0]))) << failed.ErrorText.toStdString();

    QByteArray held = dir.ReadFile(left[0]);
    held.replace("#eins#", "#1#");
    Write(left[0], held);
    EXPECT_EQ(TakenByANewStart(), (QStringList{"k2", "k3"}));
}

TEST_F(TextSource, RepeatedFailuresEndThePollingWithTheReasonAndASuccessResetsTheCount) {
    dir.MakePipe("BDEmessages.txt");
    auto thread = Start();
    EXPECT_EQ(reports.WaitFor(2).DBstate, TviewerDBConnectState::vdbConnected);
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    QFile::remove(dropFile);
    Write("BDEmessages.txt", Booking("k1"));
    EXPECT_EQ(Poll(*thread).ResultCount, 1);
    dir.MakePipe("BDEmessages.txt");
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    EXPECT_EQ(Poll(*thread).DBstate, TviewerDBConnectState::vdbConnected);
    const TviewerThreadState failed = Poll(*thread);
    EXPECT_EQ(failed.DBstate, TviewerDBConnectState::vdbError);
    EXPECT_TRUE(failed.ErrorText.contains("keine gewöhnliche Datei"))
        << failed.ErrorText.toStdString();
    EXPECT_TRUE(thread->wait(QDeadlineTimer(30000)));
}

// The encodings a drop file may come in: UTF-8 (with or without its byte-order mark), and with
// useANSI the 8-bit code page or the Unicode encoding a byte-order mark names. Its last line
// needs no line break.
TEST_F(TextSource, ReadsTheEncodingsOfTheSettingAndRefusesOthers) {
    const QString lines = "A1-10##20251219100000#7#Müller#1#0#B#k1\r\n"
                          "A1-10##20251219100500#8#Jäger#1#0#B#k2";
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const struct {
        const char* name;
        bool useANSI;
        QByteArray bytes;
        const char* failure; // nullptr: both bookings are read
    } cases[] = {
        {"UTF-8", false, lines.toUtf8(), nullptr},
        {"UTF-8 with byte-order mark", false, utf8Bom + lines.toUtf8(), nullptr},
        {"8-bit code page", true, EncodeCp1252(lines), nullptr},
        {"UTF-16 marked, read as 8-bit", true, "\xFF\xFE" + QByteArray(utf16.encode(lines)),
         nullptr},
        {"8-bit read as UTF-8", false, EncodeCp1252(lines), "Zeile 1"},
        {"UTF-16 marked, read as UTF-8", false, "\xFF\xFE" + QByteArray(utf16.encode(lines)),
         "UTF-16"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        {
            TviewerMessageGuard guard(messages.Lock());
            messages.Clear();
        }
        reports.Clear();
        Write("BDEmessages.txt", entry.bytes);
        TviewerBDEtextConfig config = TextConfig();
        config.useANSI = entry.useANSI;
        config.repeatFail = 1;
        auto thread = Start(config);
        const TviewerThreadState state = reports.WaitFor(2);
        Close(*thread);
        if (entry.failure) {
            EXPECT_TRUE(state.ErrorText.contains(entry.failure)) << state.ErrorText.toStdString();
            for (const QString& name : FilesLeft())
                QFile::remove(dir.FilePath(name));
            continue;
        }
        EXPECT_EQ(state.ResultCount, 2);
        TviewerMessageGuard guard(messages.Lock());
        ASSERT_EQ(messages.Count(), 2);
        EXPECT_EQ(messages[0]->persName, "Müller");
        EXPECT_EQ(messages[1]->persName, "Jäger");
        EXPECT_EQ(messages[1]->BookingID, "k2");
    }
}

// Without deleting, the drop file stays, is read whole at every poll, and each booking in it is
// taken once, one older than the keys remembered too.
TEST_F(TextSource, WithoutDeletingTheFileStaysAndEachBookingIsTakenOnce) {
    Write("BDEmessages.txt", Booking("k1", "20251217100000") + Booking("k2"));
    TviewerBDEtextConfig config = TextConfig();
    config.deleteFile = false;
    auto thread = Start(config);
    EXPECT_EQ(reports.WaitFor(2).ResultCount, 2);
    Append(Booking("k3", "20251219110000"));
    EXPECT_EQ(Poll(*thread).ResultCount, 3);
    EXPECT_EQ(Poll(*thread).ResultCount, 3);
    Close(*thread);
    EXPECT_EQ(FilesLeft(), QStringList{"BDEmessages.txt"});
}

// What a poll checks of the drop file, how its text ends, it checks in what it read: a second
// open by name might find another file there by then.
TEST_F(TextSource, EachPollOpensTheDropFileOnce) {
    Write("BDEmessages.txt", Booking("k1"));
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

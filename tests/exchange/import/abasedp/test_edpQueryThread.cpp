/*
 * Runs TRunEDP queries against a loopback EDP server whose answers are scripted per command, and
 * checks the delivered lines, the commands sent and the reported reason of a failure. QueryRun
 * logs in, starts the thread, waits for its end and then takes the queued lines. A query opens
 * with EXQ, asks for further blocks with GNR and is broken off with BRQ. The last tests look at
 * the log, first through a whole query and then with a file that cannot be written.
 */
#include "edpServerScripts.h"
#include "exchange/import/abasedp/edpQueryThread.h"
#include "foundation/dateTime.h"
#include "support/fixedClock.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using TAction = TEdpServerReply::TAction;

// Runs one query of the thread to its end against the server.
struct QueryRun {
    // InitConnection returns an empty text on success. The check is an EXPECT because the ASSERT
    // macros of gtest return from the function, which a constructor does not allow.
    explicit QueryRun(TLoopbackEdpServer::THandler handler) : server(std::move(handler)) {
        EXPECT_EQ(edp.InitConnection(LoopbackLogin(server)), QString());
    }
    // Starts the query and blocks until the thread has ended, so the results are read without a
    // race. It returns the lines the query delivered, in their order; a failed query is not
    // visible in the list and has to be asked for through QuerySuccessful.
    QStringList Run(const QString& logFile = QString(), TEdpQueryBounds bounds = {}) {
        thread = std::make_unique<TRunEDP>(TEdpThreadQuery{.edpDatabase = "8",
                                                           .edpGroup = "2",
                                                           .edpFieldlist = "id,name",
                                                           .logFilename = logFile,
                                                           .bounds = bounds},
                                           edp);
        thread->Start();
        thread->wait();
        EXPECT_TRUE(thread->Finished());
        QStringList lines;
        // An empty optional means that no line is left. An empty line would still be a value and
        // would not end the loop.
        while (const std::optional<QString> line = thread->TakeLine())
            lines.append(*line);
        return lines;
    }
    // The order of the members matters: the thread is destroyed first, then the connection it was
    // given, and last the server that both talk to.
    TLoopbackEdpServer server;
    TvorlixEDP edp{NewEdpTcpTransport()};
    std::unique_ptr<TRunEDP> thread;
};

TEST(EdpQueryThread, DeliversEveryRecordOfTheBlocksWithContinuationsJoined) {
    // The command and the number behind it are stripped from data lines, and DC carries on the
    // line before it: "2|Be" and "rta|" become "2|Berta|".
    QueryRun run(
        Script({{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "D|1|2|Be", "DC|1|rta|", "EOD|1|"})},
                {"GNR", Lines({"NAK|1|Ende|"})}}));
    EXPECT_EQ(run.Run(), (QStringList{"1|Anna|", "2|Berta|"}));
    // A refused GNR after a complete block is the normal end of a query, whereas a refused EXQ is
    // a failure.
    EXPECT_TRUE(run.thread->QuerySuccessful());
    EXPECT_EQ(run.server.ReceivedLines().filter("EXQ").first(),
              "EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,name|100|");
    // The last line of the first block arrives even though GNR is refused.
    EXPECT_TRUE(run.server.ReceivedLines().contains("GNR|1|"));
    EXPECT_TRUE(run.edp.IsConnected()); // the connection is back with the reader
}

TEST(EdpQueryThread, TerminationEndsTheExchangeAndBreaksTheQueryOff) {
    // The handler already runs during the login, while this is still null. It uses the pointer for
    // EXQ alone, which is sent after Start, so the assignment has to come before Start. That is
    // also why the thread is built here and not by Run.
    TRunEDP* running = nullptr;
    QueryRun run([&](const QString& command) {
        if (!command.startsWith("EXQ"))
            return Lines({"ACK|1|"});
        running->Terminate(); // while the exchange is under way; then the server stays silent
        return Lines({"BOD|1|", "D|1|1|Anna|"});
    });
    run.thread =
        std::make_unique<TRunEDP>(TEdpThreadQuery{.edpDatabase = "8", .edpGroup = "2"}, run.edp);
    running = run.thread.get();
    run.thread->Start();
    run.thread->wait();
    EXPECT_TRUE(run.thread->Finished());
    // Once the thread has finished, the wait returns true even with a timeout of 0, so a reader is
    // not left waiting for data.
    EXPECT_TRUE(run.thread->WaitForNewData(0));
    // BRQ as the last command shows that the open query was cancelled on the server, which sent no
    // EOD.
    EXPECT_EQ(run.server.ReceivedLines().last(), "BRQ|1|");
    EXPECT_FALSE(run.server.ReceivedLines().contains("GNR|1|"));
}

TEST(EdpQueryThread, AnEmptyBlockEndsTheQuery) {
    // The second way to end normally: a block without records. The script would answer a further
    // GNR in the same way, so the count of 1 shows that the thread stopped asking.
    QueryRun run(Script({{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "EOD|1|"})},
                         {"GNR", Lines({"BOD|1|", "EOD|1|"})}}));
    EXPECT_EQ(run.Run(), QStringList{"1|Anna|"});
    EXPECT_TRUE(run.thread->QuerySuccessful());
    EXPECT_EQ(run.server.ReceivedLines().filter("GNR").size(), 1);
}

// Gives data lines with the ids 1 to count, such as "D|1|3|" for the third. BOD and EOD are left
// to the caller, so a block can also stay open.
QList<QString> DataLines(int count) {
    QList<QString> lines;
    for (int i = 1; i <= count; ++i)
        lines.append("D|1|" + QString::number(i) + "|");
    return lines;
}

// A query that fails, at its start or later, reports why and is never taken as complete; none
// holds the thread longer than its bounds, which are small here.
TEST(EdpQueryThread, AFailedQueryReportsItsReason) {
    struct Case {
        const char* name;
        QList<EdpRule> rules;
        const char* error; // the reason starts so
        TEdpQueryBounds bounds = {};
        // Set by SilentInSecondBlock alone; it goes to the connection, while bounds go to the
        // query.
        int maxExchangeMs = 0;
    };
    // Ten records to a block, so the limit of 25 in EndlessBlocks is passed in the third block,
    // with 10+10+6 records.
    const QStringList block = QStringList{"BOD|1|"} + DataLines(10) + QStringList{"EOD|1|"};
    const Case cases[] = {
        {"Refused", {{"EXQ", Lines({"NAK|1|Tabelle unbekannt|"})}}, "NAK|1|Tabelle unbekannt|"},
        {"ErrorAnswer",
         {{"EXQ", Lines({"BOD|1|", "E|1|Feld unbekannt|", "EOD|1|"})}},
         "Feld unbekannt"},
        {"DroppedInSecondBlock",
         {{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "EOD|1|"})},
          {"GNR", {.lines = {"BOD|1|"}, .action = TAction::drop}}},
         "Die Verbindung zum EDP-Server wurde unterbrochen."},
        {"SilentInSecondBlock",
         {{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "EOD|1|"})},
          {"GNR", {.lines = {}, .action = TAction::silence}}},
         "Der EDP-Server hat nicht rechtzeitig geantwortet. Gewartet wurde ",
         {},
         300}, // in all, not ten seconds a hundred times
        {"EndDuringQuery",
         {{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "EOD|1|"})},
          {"GNR", Lines({"BOD|1|", "D|1|2|Berta|", "END|1|"})}},
         "Der EDP-Server hat die Sitzung während der Abfrage beendet."},
        {"EndlessBlocks",
         {{"EXQ", Lines(block)}, {"GNR", Lines(block)}},
         "Die EDP-Abfrage hat mehr als 25 Datensätze geliefert.",
         {.maxRecords = 25}},
        {"TrickleWithoutEnd",
         {{"EXQ", {.lines = QStringList{"BOD|1|"} + DataLines(200), .pauseMs = 50}}},
         "Die EDP-Abfrage hat länger als 0,3 Sekunden gedauert.",
         {.maxMs = 300}},
        {"EndlessLine",
         {{"EXQ", {.lines = {"BOD|1|"}, .tail = "D|1|" + QByteArray(5 << 20, 'x')}}},
         "Eine Antwortzeile des EDP-Servers ist länger als 1048576 Zeichen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryRun run(Script(c.rules));
        // Set after QueryRun has logged in, so the short limit applies to the query and not to the
        // login.
        run.edp.maxExchangeMs = c.maxExchangeMs;
        run.Run(QString(), c.bounds);
        EXPECT_FALSE(run.thread->QuerySuccessful());
        EXPECT_TRUE(run.thread->QueryErrorText().startsWith(QString::fromUtf8(c.error)))
            << run.thread->QueryErrorText().toStdString();
    }
}

TEST(EdpQueryThread, LogsIncidentsLineByLine) {
    const FixedClock clock(EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7));
    TempFolder folder;
    const QString logFile = folder.FilePath("edp.log");
    // Each kind of answer leads to its own log mark: S to "-", E to "!", and the refused BRQ to
    // "*". The refused GNR is the end of the data and leaves no entry.
    QueryRun run(
        Script({{"EXQ", Lines({"S|1|läuft|", "BOD|1|", "E|1|Feld x|", "D|1|1|", "EOD|1|"})},
                {"GNR", Lines({"NAK|1|Ende|"})},
                {"BRQ", Lines({"NAK|1|keine Abfrage|"})}}));
    run.Run(logFile);
    run.edp.CancelQuery(); // the connection's observers are unbound once the thread is gone
    run.thread.reset();
    run.edp.CancelQuery();
    const QString query = "EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,name|100|";
    // The comparison covers the whole file, so it also shows that the CancelQuery after the thread
    // was destroyed added no second "*" line.
    EXPECT_EQ(QString::fromUtf8(folder.ReadFile("edp.log")),
              "- [04.03.2026 05:06:07] Statusmeldung: " + query +
                  " --> S|1|läuft|\r\n"
                  "! [04.03.2026 05:06:07] Fehler bei der Verarbeitung: " +
                  query +
                  " --> E|1|Feld x|\r\n"
                  "* [04.03.2026 05:06:07] Kommando war nicht erfolgreich: BRQ|1| --> "
                  "NAK|1|keine Abfrage|\r\n");
}

TEST(EdpQueryThread, ALogThatCannotBeWrittenFallsSilent) {
    TempFolder folder;
    // The folders of this path do not exist, so the file cannot be opened.
    TviewerEDPLog log(folder.FilePath("missing/folder/edp.log"));
    log.AddMessageFail("eins");
    EXPECT_TRUE(log.logDisabledByError);
    // With the log disabled, a further message must neither raise an error nor create the file.
    log.AddMessageInfo("zwei");
    EXPECT_FALSE(QFile::exists(folder.FilePath("missing/folder/edp.log")));
}

} // namespace

#include "edpServerScripts.h"
#include "exchange/import/abasedp/edpQueryThread.h"
#include "foundation/dateTime.h"
#include "support/fixedClock.h"
#include "support/tempFolder.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using TAction = TEdpServerReply::TAction;

// Runs one query of the thread to its end against the server.
struct QueryRun {
    explicit QueryRun(TLoopbackEdpServer::THandler handler) : server(std::move(handler)) {
        EXPECT_EQ(edp.InitConnection(LoopbackLogin(server)), QString());
    }
    QStringList Run(const QString& logFile = QString()) {
        thread = std::make_unique<TRunEDP>(
            TEdpThreadQuery{
                .database = "8", .group = "2", .fieldList = "id,name", .logFilename = logFile},
            edp);
        thread->Start();
        thread->wait();
        EXPECT_TRUE(thread->Finished());
        QStringList lines;
        while (const std::optional<QString> line = thread->TakeLine())
            lines.append(*line);
        return lines;
    }
    TLoopbackEdpServer server;
    TvorlixEDP edp{NewEdpTcpTransport()};
    std::unique_ptr<TRunEDP> thread;
};

TEST(EdpQueryThread, DeliversEveryRecordOfTheBlocksWithContinuationsJoined) {
    QueryRun run(
        Script({{"EXQ", Lines({"BOD|1|", "D|1|1|Anna|", "D|1|2|Be", "DC|1|rta|", "EOD|1|"})},
                {"GNR", Lines({"NAK|1|Ende|"})}}));
    EXPECT_EQ(run.Run(), (QStringList{"1|Anna|", "2|Berta|"}));
    EXPECT_TRUE(run.thread->QuerySuccessful());
    EXPECT_EQ(run.server.ReceivedLines().filter("EXQ").first(),
              "EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,name|100|");
    // The last line of the first block arrives even though GNR is refused.
    EXPECT_TRUE(run.server.ReceivedLines().contains("GNR|1|"));
    EXPECT_TRUE(run.edp.IsConnected()); // the connection is back with the reader
}

TEST(EdpQueryThread, TerminationEndsTheExchangeAndBreaksTheQueryOff) {
    TRunEDP* running = nullptr;
    QueryRun run([&](const QString& command) {
        if (!command.startsWith("EXQ"))
            return Lines({"ACK|1|"});
        running->Terminate(); // while the exchange is under way; then the server stays silent
        return Lines({"BOD|1|", "D|1|1|Anna|"});
    });
    run.thread = std::make_unique<TRunEDP>(TEdpThreadQuery{.database = "8", .group = "2"}, run.edp);
    running = run.thread.get();
    run.thread->Start();
    run.thread->wait();
    EXPECT_TRUE(run.thread->Finished());
    EXPECT_TRUE(run.thread->WaitForNewData(0));
    EXPECT_EQ(run.server.ReceivedLines().last(), "BRQ|1|");
    EXPECT_FALSE(run.server.ReceivedLines().contains("GNR|1|"));
}

// A query that fails, at its start or later, reports why and is never taken as complete.
TEST(EdpQueryThread, AFailedQueryReportsItsReason) {
    struct Case {
        const char* name;
        QList<EdpRule> rules;
        const char* error;
    };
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
         "Der EDP-Server hat nicht rechtzeitig geantwortet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryRun run(Script(c.rules));
        // A silent server gets 300 ms per wait and one more wait.
        if (std::any_of(c.rules.begin(), c.rules.end(), [](const EdpRule& rule) {
                return rule.reply.action == TAction::silence;
            })) {
            run.edp.timeOut = 300;
            run.edp.timeOutMaxRetry = 1;
        }
        run.Run();
        EXPECT_FALSE(run.thread->QuerySuccessful());
        EXPECT_EQ(run.thread->QueryErrorText(), QString::fromUtf8(c.error));
    }
}

TEST(EdpQueryThread, LogsIncidentsLineByLine) {
    const FixedClock clock(EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7));
    TempFolder folder;
    const QString logFile = folder.FilePath("edp.log");
    QueryRun run(
        Script({{"EXQ", Lines({"S|1|läuft|", "BOD|1|", "E|1|Feld x|", "D|1|1|", "EOD|1|"})},
                {"GNR", Lines({"NAK|1|Ende|"})},
                {"BRQ", Lines({"NAK|1|keine Abfrage|"})}}));
    run.Run(logFile);
    run.edp.CancelQuery(); // the connection's observers are unbound once the thread is gone
    run.thread.reset();
    run.edp.CancelQuery();
    const QString query = "EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,name|100|";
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
    TviewerEDPLog log(folder.FilePath("missing/folder/edp.log"));
    log.AddMessageFail("eins");
    EXPECT_TRUE(log.logDisabledByError);
    log.AddMessageInfo("zwei");
    EXPECT_FALSE(QFile::exists(folder.FilePath("missing/folder/edp.log")));
}

} // namespace

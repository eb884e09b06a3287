/*
 * Runs the EDP client over TCP against a loopback server in the same process and checks both ends:
 * the lines the server received, and the results, texts and callbacks the client produced. Script
 * answers a command by the first rule whose beginning fits and with ACK|1| otherwise, so a test
 * lists just the answers that matter to it. The login sends lines of its own, so tests of later
 * traffic note the number of received lines first and compare what follows.
 */
#include "edpServerScripts.h"
#include "exchange/import/abasedp/edpClient.h"
#include "foundation/files/systemHelpers.h"

#include <QRegularExpression>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using TAction = TEdpServerReply::TAction;

// Number and order matter: the first test compares the server's whole list of received lines, and
// these stand between the login line and the query.
const QStringList setOptionLines = {
    "SET|1|CHARSET|UTF-8|", "SET|1|LOCKBEHAVIOR|NOWAIT|", "SET|1|ECHOMODE|0|",
    "SET|1|FOPMODE|1|",     "SET|1|UPDATEMODE|BATCH|",    "SET|1|DATEMODE|SORT|",
    "SET|1|NUMMODE|RAW|",   "SET|1|BOOLMODE|NUM|",        "SET|1|ENUMMODE|CODE|"};

// One call of procSaveData. The line is the payload after the second separator, so D|1|x| arrives
// as x|; continuation is true for a DC line and false for a D line.
struct Delivered {
    QString line;
    bool continuation;
    bool operator==(const Delivered&) const = default;
};

// A client whose data lines are collected.
struct Client {
    TvorlixEDP edp{NewEdpTcpTransport()};
    QList<Delivered> data;
    QStringList nacks;
    QStringList errors;
    Client() {
        edp.procSaveData = [this](const QString& line, bool continuation) {
            data.append({line, continuation});
        };
        edp.procSetNACK = [this](const QString& command, const QString& answer) {
            nacks.append(command + " --> " + answer);
        };
        edp.procSetError = [this](const QString& command, const QString& answer) {
            errors.append(command + " --> " + answer);
        };
    }
};

TEST(EdpClient, LogsInSetsTheOptionsAndRunsAQueryInBothEncodings) {
    // The greeting asks for the client name; the data arrive in UTF-8 after the switch.
    TLoopbackEdpServer server(Script({{"EXQ", Lines({"BOD|1|", "D|1|4711|Müller & Söhne|",
                                                     "D|1|4712|Straße|", "EOD|1|"})},
                                      {"GNR", Lines({"NAK|1|keine weiteren Daten|"})}}),
                              QStringLiteral("ACK|1|Grüße|VERSION|"));
    Client client;
    ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());
    EXPECT_TRUE(client.edp.IsConnected());

    // ExecuteQuery sends the EXQ line and ContinueQuery the GNR line. The refused GNR means there
    // are no more records, which is why the second call returns false while the failed text and
    // the nacks stay empty.
    EXPECT_TRUE(client.edp.ExecuteQuery({.tableName = "0:1", .fieldList = "id,name"}));
    EXPECT_FALSE(client.edp.ContinueQuery());
    EXPECT_EQ(client.edp.GetLastFailedText(), QString()); // a refused GNR is no failure
    EXPECT_TRUE(client.nacks.isEmpty());
    // The two records are followed by two empty entries. SendLine on its own delivers none, as the
    // test of the answer lines shows, so they come from ExecuteQuery and ContinueQuery, and a
    // receiver has to cope with an empty line.
    EXPECT_THAT(client.data, ElementsAre(Delivered{"4711|Müller & Söhne|", false},
                                         Delivered{"4712|Straße|", false}, Delivered{"", false},
                                         Delivered{"", false}));
    client.edp.EndConnection();
    EXPECT_FALSE(client.edp.IsConnected());

    const QString computer = ComputerNameText();
    const QString address = FirstLocalIPAddress(false);
    QStringList expected = {"CHM|1|erp|", "LGN|1|geheim|erp|3.21|" + computer + "|" + computer +
                                              " " + address + "  vorlix|" + computer + ":0|" +
                                              address + "|"};
    expected += setOptionLines;
    expected += {"EXQ|1|0:1,@richt=vorwärts;@verkn=und;@zeilen=nein|id,name|", "GNR|1|", "END|1|"};
    EXPECT_EQ(server.ReceivedLines(), expected);
}

TEST(EdpClient, RefusedLoginReportsTheAnswerInTheServersEncodingAndCloses) {
    TLoopbackEdpServer server(Script({{"LGN", Lines({"NAK|1|Passwort ungültig|1234|"})}}),
                              QStringLiteral("ACK|1|EDP|"));
    Client client;
    const QString error = client.edp.InitConnection(LoopbackLogin(server));
    // The returned text is the whole answer line, not just its message field. The refusal comes
    // before any SET line has been sent, so the umlaut has to be decoded in the encoding valid
    // until the CHARSET switch.
    EXPECT_EQ(error, QStringLiteral("NAK|1|Passwort ungültig|1234|"));
    EXPECT_FALSE(client.edp.IsConnected());
    // Without "VERSION" in the greeting no client name is sent; the observers never see the
    // password.
    EXPECT_EQ(server.ReceivedLines().size(), 1);
    EXPECT_TRUE(server.ReceivedLines().first().startsWith("LGN|1|geheim|"));
    ASSERT_EQ(client.nacks.size(), 1);
    EXPECT_FALSE(client.nacks.first().contains("geheim"));
}

// Every failure of a query exchange ends in bounded time with its result and text.
struct FailureCase {
    const char* name;
    TEdpServerReply reply; // to the EXQ line
    bool cancelOnReceipt;  // the client is asked to cancel while the server stays silent
    TEDPresult result;
    const char* errorText;
    bool broken; // the records of the query are incomplete
    bool stillConnected;
};

class EdpClientFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(EdpClientFailures, EndInBoundedTime) {
    const FailureCase& c = GetParam();
    Client client;
    // The handler uses client, so client is declared first: locals are destroyed in reverse order,
    // and the server is gone before the object it refers to.
    TLoopbackEdpServer server([&](const QString& command) {
        if (!command.startsWith("EXQ"))
            return Lines({"ACK|1|"});
        if (c.cancelOnReceipt)
            client.edp.Cancel();
        return c.reply;
    });
    ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());
    // 300 ms per wait; a silent server is given one more wait only, an answering one as many as
    // a busy machine may need.
    client.edp.timeOut = 300;
    // A silent server thus costs about 2 x 300 ms = 0.6 s, while the other cases may take up to
    // about 101 x 300 ms = 30 s before the client gives up.
    client.edp.timeOutMaxRetry = c.reply.action == TAction::silence ? 1 : 100;
    EXPECT_EQ(client.edp.SendLine(EDPQueryLine({.tableName = "8:2", .fieldList = "id"})), c.result);
    EXPECT_EQ(client.edp.GetLastErrorText(), QString::fromUtf8(c.errorText));
    EXPECT_EQ(client.edp.LastExchangeBroken(), c.broken);
    EXPECT_EQ(client.edp.IsConnected(), c.stillConnected);
}

// The broken flag is about missing records, not about success: a refusal, an error line and END
// are answers and leave it false, while silence, a drop in mid-block and a cancel set it. A cancel
// has no result of its own and gives erTimeOut like silence. The connection is lost only by the
// drop and the server's END.
const FailureCase failureCases[] = {
    {"Refused", Lines({"NAK|1|Tabelle unbekannt|"}), false, TEDPresult::erFailed, "", false, true},
    {"ErrorThenSilence", Lines({"BOD|1|", "E|1|Feld xyz unbekannt|"}), false, TEDPresult::erError,
     "Feld xyz unbekannt", false, true},
    {"Silence",
     {.lines = {}, .action = TAction::silence},
     false,
     TEDPresult::erTimeOut,
     "",
     true,
     true},
    {"DroppedConnection",
     {.lines = {"BOD|1|", "D|1|1|"}, .action = TAction::drop},
     false,
     TEDPresult::erError,
     "Die Verbindung zum EDP-Server wurde unterbrochen.",
     true,
     false},
    {"Cancel",
     {.lines = {}, .action = TAction::silence},
     true,
     TEDPresult::erTimeOut,
     "",
     true,
     true},
    {"ServerEndsSession", Lines({"END|1|"}), false, TEDPresult::erEnd, "", false, false},
};

INSTANTIATE_TEST_SUITE_P(Exchanges, EdpClientFailures, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             // GoogleTest appends this to the test name, as in
                             // EndInBoundedTime/Refused, so each name must be unique and consist
                             // of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(EdpClient, TheWindowCanCancelWhileTheLoginWaits) {
    TLoopbackEdpServer server(Script({{"LGN", {.lines = {}, .action = TAction::silence}}}));
    Client client;
    int calls = 0;
    // A minute per wait and a hundred more: only the cancel from the window ends the login.
    client.edp.procKeepResponsive = [&] {
        // The first call lets the wait go on and the second cancels it. Exactly two calls in the
        // end show that the client stops waiting at once instead of starting another round.
        if (++calls == 2)
            client.edp.Cancel();
    };
    EXPECT_EQ(client.edp.InitConnection(LoopbackLogin(server, 60000)),
              QStringLiteral("Der EDP-Server hat die Anmeldung nicht beantwortet."));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(client.edp.IsConnected());
}

TEST(EdpClient, AnExchangeWaitsNoLongerThanItsBoundAndSaysHowLong) {
    TLoopbackEdpServer server(Script({{"LGN", {.lines = {}, .action = TAction::silence}}}));
    Client client;
    // A minute per wait and a hundred more, but 300 ms for the whole exchange.
    TEdpLogin login = LoopbackLogin(server, 60000);
    login.maxExchangeMs = 300;
    const QString error = client.edp.InitConnection(login);
    // The time waited differs from run to run, so a pattern checks its form: whole seconds with at
    // most one decimal after a comma, such as 0,3 or 1.
    EXPECT_TRUE(QRegularExpression("^Der EDP-Server hat die Anmeldung nicht beantwortet\\. "
                                   "Gewartet wurde [0-9]+(,[0-9])? Sekunden\\.$")
                    .match(error)
                    .hasMatch())
        << error.toStdString();
    EXPECT_FALSE(client.edp.IsConnected());
}

TEST(EdpClient, ClassifiesAnswerLinesAndDeliversTheirPayload) {
    Client client;
    QStringList status;
    client.edp.procWriteStatus = [&](const QString& command, const QString& answer) {
        status.append(command + " --> " + answer);
    };
    TLoopbackEdpServer server(Script({{"EXQ", Lines({"S|1|Abfrage läuft|", "BOD|1|", "D|1|a|b\\|c|",
                                                     "DC|1|fortgesetzt|", "D|1x", "EOD|1|"})},
                                      {"GNR", Lines({"D|1|x|", "???", "ACK|1|"})},
                                      {"BRQ", Lines({"Unsinn|"})}}));
    ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());

    // One exchange takes in the whole block up to EOD. The S line goes to the status callback, the
    // D and DC lines go to procSaveData, and D|1x yields nothing because it lacks the second
    // separator, after which the payload starts.
    EXPECT_EQ(client.edp.SendLine("EXQ|1|t|f|"), TEDPresult::erEndDataBlock);
    EXPECT_EQ(status, QStringList{"EXQ|1|t|f| --> S|1|Abfrage läuft|"});
    // An unknown line after data counts as data: it has no field separator, so nothing comes.
    EXPECT_EQ(client.edp.SendLine("GNR|1|"), TEDPresult::erSuccess);
    // An unknown first line counts as a refusal.
    EXPECT_EQ(client.edp.SendLine("BRQ|1|"), TEDPresult::erFailed);
    EXPECT_EQ(client.edp.GetLastFailedText(), QStringLiteral("Unsinn|"));
    EXPECT_THAT(client.data, ElementsAre(Delivered{"a|b\\|c|", false},
                                         Delivered{"fortgesetzt|", true}, Delivered{"x|", false}));
}

struct QueryLineCase {
    TEdpQuery query;
    const char* line;
};

TEST(EdpClient, BuildsTheQueryLine) {
    // The part after the first comma is joined by semicolons: criterion, @sort, then @richt,
    // @verkn and @zeilen. An empty criterion or sort key drops out with its semicolon, whereas the
    // last three are written even at their defaults. A maxDataSets of 100 adds a final field 100|;
    // left at its default it adds none.
    const QueryLineCase cases[] = {
        {{.tableName = "8:2", .fieldList = "id,such"},
         "EXQ|1|8:2,@richt=vorwärts;@verkn=und;@zeilen=nein|id,such|"},
        {{.tableName = "4:5", .fieldList = "id", .krit = "limge<>0", .maxDataSets = 100},
         "EXQ|1|4:5,limge<>0;@richt=vorwärts;@verkn=und;@zeilen=nein|id|100|"},
        {{.tableName = "137:1",
          .fieldList = "zn",
          .sortKey = "Suchwort",
          .ascending = false,
          .andJunction = false,
          .forceLine = true},
         "EXQ|1|137:1,@sort=Suchwort;@richt=rückwärts;@verkn=oder;@zeilen=ja|zn|"},
        {{.tableName = "137:1", .fieldList = "zn", .krit = "such=KALSTD", .sortKey = "Suchwort"},
         "EXQ|1|137:1,such=KALSTD;@sort=Suchwort;@richt=vorwärts;@verkn=und;@zeilen=nein|zn|"},
    };
    for (const QueryLineCase& c : cases)
        EXPECT_EQ(EDPQueryLine(c.query), QString::fromUtf8(c.line));
}

TEST(EdpClient, SendsAListSkippingRefusedBlocksAndKeepingThoseWorthARetry) {
    TLoopbackEdpServer server(Script(
        {{"EDI|1|A", Lines({"NAK|1|gesperrt|2620|"})}, {"EDI|1|B", Lines({"NAK|1|falsch|999|"})}}));
    Client client;
    ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());
    QList<int> kept;
    client.edp.procSetRetry = [&](TedpFailedBlock& block) { kept.append(block.lineStart); };
    const QStringList list = {"LGN|1|x|", "SET|1|ECHOMODE|0|", "EDI|1|A|", "SFV|1|a|",
                              "COM|1|",   "EDI|1|B|",          "SFV|1|b|", "COM|1|",
                              "EDI|1|C|", "SFV|1|c|",          "COM|1|"};
    const qsizetype before = server.ReceivedLines().size();
    // True means the list was worked through to its end, even with refused blocks; whether every
    // block was accepted is what LastStringListSucceeded tells.
    EXPECT_TRUE(client.edp.SendStringList(list, true, "batch.txt"));
    EXPECT_FALSE(client.edp.LastStringListSucceeded());
    EXPECT_EQ(server.ReceivedLines().mid(before),
              (QStringList{"EDI|1|A|", "EDI|1|B|", "EDI|1|C|", "SFV|1|c|", "COM|1|"}));
    EXPECT_EQ(kept, QList<int>{2}); // positions in the list as sent, without the LGN line
    ASSERT_EQ(client.edp.FailedBlocks().size(), 1u);
    // The kept block includes the SFV and COM lines that were never sent, since a retry has to
    // send the block complete.
    EXPECT_EQ(client.edp.FailedBlocks()[0]->edpCommands,
              (QStringList{"EDI|1|A|", "SFV|1|a|", "COM|1|"}));
    EXPECT_EQ(client.edp.FailedBlocks()[0]->failedFilename, "batch.txt");
}

// A block refused for a locked record (2620) goes through when sent again, without its SET
// lines; one refused again fails its retry and is kept once more; without a connection nothing
// is sent.
TEST(EdpClient, ARetrySendsAKeptBlockAgainAndSaysWhetherItWentThrough) {
    std::atomic<int> lockedRefusals = 0;
    TLoopbackEdpServer server([&lockedRefusals](const QString& command) {
        // The counter rises only for EDI|1|A because && stops at a false left operand. The first
        // arrival sees 0 and is refused, the second sees 1 and is acknowledged; B is refused each
        // time.
        const bool stillLocked = command.startsWith("EDI|1|A") && lockedRefusals++ == 0;
        if (stillLocked || command.startsWith("EDI|1|B"))
            return Lines({"NAK|1|gesperrt|2620|"});
        return Lines({"ACK|1|"});
    });
    Client client;
    ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());
    client.edp.procSetRetry = [](TedpFailedBlock&) {};
    client.edp.SendStringList(
        {"EDI|1|A|", "SET|1|ECHOMODE|0|", "SFV|1|a|", "COM|1|", "EDI|1|B|", "SFV|1|b|", "COM|1|"},
        false, "batch.txt");
    ASSERT_EQ(client.edp.FailedBlocks().size(), 2u);
    // These refer to the blocks themselves, not to the slots of the list, so they stay valid when
    // the failed retry below adds a third entry.
    TedpFailedBlock& unlocked = *client.edp.FailedBlocks()[0];
    TedpFailedBlock& locked = *client.edp.FailedBlocks()[1];

    qsizetype before = server.ReceivedLines().size();
    EXPECT_TRUE(client.edp.RetryFailedBlock(unlocked));
    EXPECT_TRUE(unlocked.successRetry);
    EXPECT_EQ(server.ReceivedLines().mid(before), (QStringList{"EDI|1|A|", "SFV|1|a|", "COM|1|"}));

    EXPECT_FALSE(client.edp.RetryFailedBlock(locked));
    EXPECT_FALSE(locked.successRetry);
    // Two blocks plus the one kept again make three: neither the successful nor the failed retry
    // removes the old entry.
    ASSERT_EQ(client.edp.FailedBlocks().size(), 3u);
    EXPECT_EQ(client.edp.FailedBlocks()[2]->edpCommands, locked.edpCommands);

    client.edp.EndConnection();
    before = server.ReceivedLines().size();
    EXPECT_FALSE(client.edp.RetryFailedBlock(unlocked));
    EXPECT_FALSE(server.ReceivedLines().mid(before).contains("EDI|1|A|"));
}

TEST(EdpClient, AListEndsWithTheSessionOnlyAtItsLastLine) {
    for (const bool endAtLast : {true, false}) {
        TLoopbackEdpServer server(Script({{"SFV|1|end", Lines({"END|1|"})}}));
        Client client;
        ASSERT_EQ(client.edp.InitConnection(LoopbackLogin(server)), QString());
        QStringList list = {"SFV|1|a|", "SFV|1|end|"};
        if (!endAtLast)
            list.append("SFV|1|never|");
        // END in answer to the second of two lines leaves nothing unsent and counts as success;
        // with a third line outstanding the same answer makes the call return false.
        EXPECT_EQ(client.edp.SendStringList(list, false, QString()), endAtLast);
        EXPECT_FALSE(server.ReceivedLines().contains("SFV|1|never|"));
        EXPECT_FALSE(client.edp.IsConnected());
    }
}

} // namespace

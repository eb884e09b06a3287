// The message-queue link to NAV and the planner's requests: messages as NAV reads them, answers
// read into the link's flags, queues reused and reopened, and each request end to end against
// queues in memory and a request table played by a scripted server, with every pause counted
// instead of waited for.
#include "erp/nav/requests/navQueue.h"

#include "data/order/dataOrder.h"
#include "erp/nav/requests/navRequests.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "support/erp/recordingConnection.h"
#include "support/fixedClock.h"
#include "support/inProcessNavQueues.h"
#include "support/manualTimers.h"
#include "support/memoryRows.h"
#include "support/scriptedDialogs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Stands at the front of both the scripted answers and the expected messages. The messages are
// compared as whole strings, so a line break after the declaration would already fail a test.
const QString declaration =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");

// The data goes in as raw markup and is not escaped, so a caller can leave DATA out with an empty
// string or send an empty element with "<DATA/>". The parser is expected to treat these two
// differently.
QByteArray QueueAnswer(const QString& command, const QString& data) {
    return (declaration + "<VORLIX_NAV><COMMAND>" + command + "</COMMAND>" + data + "</VORLIX_NAV>")
        .toUtf8();
}
// A refusal is an empty number together with an error text. The ERROR element is written even when
// there is no error, so a reader has to judge by its content and not by its presence.
QByteArray OrderAnswer(const QString& number, const QString& error = {}) {
    return QueueAnswer("NEWPRODORDER", "<DATA><PRODORDERNO>" + number + "</PRODORDERNO><ERROR>" + error +
                                      "</ERROR></DATA>");
}
QByteArray PlanningAnswer(const QString& success, const QString& error = {}) {
    return QueueAnswer("NEWPLANNINGDONE",
                  "<DATA><SUCCESS>" + success + "</SUCCESS><ERROR>" + error + "</ERROR></DATA>");
}

// Counts the pauses a request asks for and lets queued deliveries happen in between; cancels
// once the given number of pauses passed.
class CountingWait final : public TNavRequestWait {
public:
    // The pause is recorded before the cancel is decided, so the cancelled one counts too: with
    // cancelAfter = 3 the sizes 1 and 2 return true and size 3 returns false. Events run first,
    // which means an answer can still arrive during the pause that ends the wait.
    bool Pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        QCoreApplication::processEvents();
        return cancelAfter < 0 || int(pauses.size()) < cancelAfter;
    }
    std::vector<int> pauses;
    // A negative value means the wait is not cancelled, however many pauses are asked for.
    int cancelAfter = -1;
};

TEST(NavQueueMessages, NewOrderAndQuantityChangeAreWrittenAsNavReadsThem) {
    // Both dates are set although useStartDate is left at its default. The first message must
    // therefore pick the due date by the flag, not by which date happens to be filled.
    TviewerNavNewOrderRequest request{.itemNo = "A-100",
                                      .status = 3,
                                      .deliveryDate = EncodeDate(2026, 12, 24),
                                      .startDate = EncodeDate(2026, 12, 18),
                                      .quantity = 12.5,
                                      .routingNo = {},
                                      .bomNo = {}};
    // The runs of blanks and the tab before QUANTITY belong to the expected text. Tidying them
    // here or in the writer breaks the comparison.
    const QString head = declaration + "<VORLIX_NAV>  <COMMAND>NEWPRODORDER</COMMAND>  <DATA>     "
                                       "<ITEMNO>A-100</ITEMNO>   \t<QUANTITY>12.5</QUANTITY>     ";
    // Dates are written as day.month.two-digit year, so 24 December 2026 becomes 24.12.26. The
    // empty routing and BOM numbers leave out their elements altogether instead of writing them
    // empty.
    EXPECT_EQ(NavNewOrderMessage(request),
              head + "<DUEDATE>24.12.26</DUEDATE>     <STATUS>3</STATUS>     "
                     "<STARTPLANNING>0</STARTPLANNING>  </DATA></VORLIX_NAV>");
    // With the flag set, STARTDATE takes the place of DUEDATE; the two do not appear together. The
    // routing and BOM values carry &, < and > to show that field texts are escaped on their way
    // into the XML.
    request.useStartDate = true;
    request.routingNo = "R&D";
    request.bomNo = "<B1>";
    request.startPlanning = true;
    EXPECT_EQ(NavNewOrderMessage(request),
              head + "<STARTDATE>18.12.26</STARTDATE>     <STATUS>3</STATUS>     "
                     "<ROUTINGNO>R&amp;D</ROUTINGNO>     <BOMNO>&lt;B1&gt;</BOMNO>     "
                     "<STARTPLANNING>1</STARTPLANNING>  </DATA></VORLIX_NAV>");
    // The quantity 1250 has to come out as plain digits, without decimals, grouping or an
    // exponent, while 12.5 above keeps its decimal point whatever the locale's usual sign is.
    EXPECT_EQ(NavChangeQuantityMessage({"3", "FA-7", "10000", 1250}),
              declaration + "<VORLIX_NAV>  <COMMAND>CHANGEORDERQUANTITY</COMMAND>  <DATA>     "
                            "<ORDERSTATUS>3</ORDERSTATUS>     <ORDERNO>FA-7</ORDERNO>     "
                            "<ORDERLINE>10000</ORDERLINE>   \t<QUANTITY>1250</QUANTITY>  "
                            "</DATA></VORLIX_NAV>");
    EXPECT_EQ(NavImportMessage(),
              declaration + "<VORLIX_NAV><COMMAND>IMPORT</COMMAND></VORLIX_NAV>");
}

TEST(NavQueueAnswers, AreReadByCommandAndIgnoredOtherwise) {
    using K = TNavQueueAnswer::Kind;
    struct Case {
        const char* name;
        QByteArray message;
        K kind;
        QString number;
        bool success;
        QString error;
    };
    // An order answer leaves success false even when it carries a number, so success only tells
    // something for planningDone. An empty DATA element is enough for a planning answer, which
    // then counts as failed, whereas an order answer with no DATA at all is no answer. A wrong
    // root, a foreign command and text that is not XML also end as none, with all other fields
    // empty.
    const Case cases[]{
        {"order", OrderAnswer("FA-9"), K::newOrder, "FA-9", false, ""},
        {"refused order", OrderAnswer("", "Artikel gesperrt"), K::newOrder, "", false,
         "Artikel gesperrt"},
        {"planned", PlanningAnswer("1"), K::planningDone, "", true, ""},
        {"planning failed", PlanningAnswer("0", "Fehler"), K::planningDone, "", false, "Fehler"},
        {"missing children", QueueAnswer("NEWPLANNINGDONE", "<DATA/>"), K::planningDone, "", false, ""},
        {"no data", QueueAnswer("NEWPRODORDER", ""), K::none, "", false, ""},
        {"other command", QueueAnswer("IMPORT", "<DATA/>"), K::none, "", false, ""},
        {"other root", "<NAV><COMMAND>NEWPRODORDER</COMMAND><DATA/></NAV>", K::none, "", false, ""},
        {"no XML", "NEWPRODORDER", K::none, "", false, ""},
    };
    for (const Case& c : cases) {
        // The checks below do not stop the loop, so one run shows every wrong row, each labelled
        // with its name.
        const TNavQueueAnswer answer = ParseNavQueueAnswer(c.message);
        EXPECT_EQ(answer.kind, c.kind) << c.name;
        EXPECT_EQ(answer.orderNo, c.number) << c.name;
        EXPECT_EQ(answer.success, c.success) << c.name;
        EXPECT_EQ(answer.error, c.error) << c.name;
    }
}

TEST(NavQueueLink, ReusesTheOpenSendQueueAndReopensForAnotherPath) {
    InProcessNavQueues queues;
    queues.Create("nav-in");
    queues.Create("nav-other");
    TviewerMSMQConnection link(queues);
    EXPECT_TRUE(link.SendXMLtoQueue(NavImportMessage(), "nav-in", false));
    // The second send to the same path must find the queue still open: Opened stays at 1 while the
    // number of sent messages rises to 2.
    EXPECT_TRUE(link.SendXMLtoQueue(NavImportMessage(), "nav-in", false));
    EXPECT_EQ(queues.Opened("nav-in"), 1);
    EXPECT_EQ(queues.Sent("nav-in").size(), 2);
    EXPECT_TRUE(link.SendXMLtoQueue(NavImportMessage(), "nav-other", true));
    EXPECT_EQ(queues.Opened("nav-other"), 1);
    // Nothing has received the two messages, so the count is 2. Asking for it opens nav-in once
    // more, after the link had gone on to nav-other.
    EXPECT_EQ(link.GetQueueMsgCount("nav-in", true), 2);
    EXPECT_EQ(queues.Opened("nav-in"), 2);
}

TEST(NavQueueLink, FailuresShowTheirBoxAndReportFailure) {
    InProcessNavQueues queues;
    queues.Create("nav-in");
    ScriptedDialogs dialogs;
    // One OK for each of the five failing calls below. The size check further down then proves
    // that no call showed two boxes or none.
    for (int box = 0; box < 5; ++box)
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TviewerMSMQConnection link(queues);
    EXPECT_FALSE(link.SendXMLtoQueue(NavImportMessage(), "nav-missing", true));
    EXPECT_TRUE(queues.Sent("nav-missing").isEmpty());
    // The text lacks its closing tag. It is turned down as XML although the queue exists, which is
    // why its box speaks of MSXML and not of the queue.
    EXPECT_FALSE(link.SendXMLtoQueue("<VORLIX_NAV>", "nav-in", true));
    queues.FailNext("nav-in", "Zugriff verweigert");
    EXPECT_FALSE(link.SendXMLtoQueue(NavImportMessage(), "nav-in", true));
    // FailNext is armed again because the failure set above was used up by the send.
    queues.FailNext("nav-in", "Zugriff verweigert");
    // A failed count is -1, which keeps it apart from the 0 of an empty queue.
    EXPECT_EQ(link.GetQueueMsgCount("nav-in", true), -1);
    TNavUnavailableQueueSystem unavailable;
    TviewerMSMQConnection nowhere(unavailable);
    EXPECT_EQ(nowhere.GetQueueMsgCount("nav-in", true), -1);

    const auto& asked = dialogs.Questions();
    // Stops the test here when a box is missing, since the lines below index up to asked[4].
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].text, "Auf die angegebene Message Queue \"nav-missing\" konnte nicht "
                             "zugegriffen werden, um eine Nachricht an NAV zu senden. Bitte "
                             "überprüfen Sie die Konfiguration.");
    // Only the beginning is compared; the error class and whatever follows it are left open.
    EXPECT_TRUE(asked[1].text.startsWith("Beim Versuch, MSXML 4.0 zu benutzen, ist ein Fehler "
                                         "aufgetreten.\n\r\n\rFehlerklasse: "));
    EXPECT_EQ(asked[2].text, "Bei der Kommunikation mit MSMQ ist ein Fehler aufgetreten.\n\r\n\r"
                             "Fehlermeldung\n\r\n\rZugriff verweigert");
    EXPECT_EQ(asked[3].text, asked[2].text);
    // The count's box ends without the reason.
    EXPECT_EQ(asked[4].text, "Beim Versuch, eine Verbindung zur Message Queue \"nav-in\" "
                             "herzustellen, ist ein unbekannter Fehler aufgetreten.");
}

TEST(NavQueueLink, TheLastMessageIsDoneOnlyWithTheLastWaitingAnswer) {
    InProcessNavQueues queues;
    queues.Create("nav-out");
    // Both answers are waiting before the link opens the queue, so one is still left after the
    // first has been read. Their opposite success values show which of the two the flags come
    // from.
    queues.Post("nav-out", PlanningAnswer("0", "erst"));
    queues.Post("nav-out", PlanningAnswer("1"));
    TviewerMSMQConnection link(queues);
    link.InitAndOpenQueue("nav-out", true);
    ASSERT_TRUE(link.queueIsConnected);
    // One round of events hands over one message. The first answer already sets newPlanningDone,
    // but lastMessageDone stays false because the second is still waiting. A caller that stopped
    // at newPlanningDone would take the older failure for the result.
    QCoreApplication::processEvents();
    EXPECT_TRUE(link.newPlanningDone);
    EXPECT_FALSE(link.newPlanningSuccess);
    EXPECT_FALSE(link.lastMessageDone);
    // The second round reads the remaining answer. It overwrites newPlanningSuccess with true, and
    // as the queue is now empty, lastMessageDone follows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(link.newPlanningSuccess);
    EXPECT_TRUE(link.lastMessageDone);
}

class NavQueueRequest : public testing::Test {
protected:
    NavQueueRequest() {
        config.navisionQueueSend = "nav-in";
        config.navisionQueueRcv = "nav-out";
        queues.Create("nav-in");
        queues.Create("nav-out");
    }
    // NAV answers every message with these.
    void NavAnswers(std::vector<QByteArray> answers) {
        // The answers are captured by value because the handler runs later, inside the request,
        // when the parameter is gone. Setting it again replaces the earlier handler, so a test can
        // go through several answers in turn.
        queues.answerSent = [this, answers](const QString&, const QByteArray&) {
            for (const QByteArray& answer : answers)
                queues.Post("nav-out", answer);
        };
    }
    TNavRequestResult Request() {
        return RequestNewOrderByQueue(config, {.itemNo = "A-100", .quantity = 5}, links);
    }

    TConfig config;
    InProcessNavQueues queues;
    CountingWait wait;
    // Built from queues and wait, and therefore declared after them: members are initialised in
    // the order of their declaration.
    TNavRequestLinks links{queues, wait};
};

TEST_F(NavQueueRequest, NewOrderAnswersGiveTheNumberOrNavsReason) {
    // The answer is posted while the request is being sent, and it reaches the link once
    // CountingWait lets events run.
    NavAnswers({OrderAnswer("FA-12")});
    TNavRequestResult result = Request();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.orderNo, "FA-12");
    ASSERT_EQ(queues.Sent("nav-in").size(), 1);
    EXPECT_TRUE(queues.Sent("nav-in")[0].contains("<ITEMNO>A-100</ITEMNO>"));

    NavAnswers({OrderAnswer("", "Artikel gesperrt")});
    result = Request();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Artikel gesperrt");

    // NAV may answer an order request with a finished planning instead of a number. That counts as
    // success and is told apart by plannedNew.
    NavAnswers({PlanningAnswer("1")});
    result = Request();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.plannedNew);

    NavAnswers({PlanningAnswer("0", "Planung fehlgeschlagen")});
    result = Request();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Planung fehlgeschlagen");
}

TEST_F(NavQueueRequest, NoAnswerEndsAfter120StepsAndCancelEndsAtOnce) {
    TNavRequestResult result = Request();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, NavNoAnswerText());
    // The parentheses make this 120 elements of 250, not a list of two numbers. 120 pauses of 250
    // ms are a time limit of 30 seconds.
    EXPECT_EQ(wait.pauses, std::vector<int>(120, 250));

    // The pauses add up over requests, and cancelAfter compares against their total. Without
    // clearing, the 120 old ones would cancel the next request at its first pause.
    wait.pauses.clear();
    wait.cancelAfter = 3;
    result = Request();
    EXPECT_EQ(wait.pauses.size(), 3u);
    EXPECT_EQ(result.message, "Das Warten auf Dynamics NAV wurde abgebrochen.");
}

TEST_F(NavQueueRequest, AnUnsentRequestFailsWithoutMessageOrWait) {
    ScriptedDialogs dialogs;
    // The send itself shows the box for the missing queue. The result's message stays empty so
    // that the user is not told a second time.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    config.navisionQueueSend = "nav-missing";
    const TNavRequestResult result = Request();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(wait.pauses.empty());
}

TEST_F(NavQueueRequest, AQuantityChangeWaitsForTheNewPlanning) {
    config.navisionIDsep = "__";
    TviewerDataAuftrag order(nullptr);
    // The ID is split at the configured separator into status, order number and line: 3, FA-7 and
    // 10000. These are the three key fields of the message compared below.
    order.originalID = "3__FA-7__10000";
    QString error;
    // An order answer is not what a quantity change waits for.
    NavAnswers({OrderAnswer("FA-8"), PlanningAnswer("1")});
    EXPECT_TRUE(ChangeOrderAmountNAV(config, order, 12.5, links, error));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(queues.Sent("nav-in").size(), 1);
    EXPECT_EQ(QString::fromUtf8(queues.Sent("nav-in")[0]),
              NavChangeQuantityMessage({"3", "FA-7", "10000", 12.5}));

    NavAnswers({PlanningAnswer("0", "gesperrt")});
    EXPECT_FALSE(ChangeOrderAmountNAV(config, order, 12.5, links, error));
    EXPECT_EQ(error, "gesperrt");

    // With no answers the handler posts nothing and the change runs into the time limit. The error
    // left over from the refusal above must be replaced by the no-answer text.
    NavAnswers({});
    EXPECT_FALSE(ChangeOrderAmountNAV(config, order, 12.5, links, error));
    EXPECT_EQ(error, NavNoAnswerText());
}

// The NAV database's request table: the INSERT and the identity are kept, each poll answers
// with the next scripted row (none: NAV has not handled the request yet).
class RequestTableServer final : public TSqlConnection {
public:
    struct Row {
        int status;
        QString orderNo;
        QString message;
    };
    // Any query without @@IDENTITY counts as a poll and uses up one entry of the script. The
    // identity 4711 given here is the number the polls are then expected to ask for.
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override {
        queries.append(sql);
        queryParams.push_back(params);
        if (sql.contains("@@IDENTITY"))
            return std::make_unique<TMemoryRows>(
                std::vector<TSqlColumn>{{"procID"}},
                std::vector<std::vector<TSqlValue>>{{TSqlValue::Integer(4711)}});
        std::vector<std::vector<TSqlValue>> rows;
        // A poll past the end of the script and an entry without a value both give an empty
        // result, so an empty script plays a NAV that stays silent.
        if (next < int(polls.size()) && polls[size_t(next)]) {
            const Row& row = *polls[size_t(next)];
            // The columns have no names, so only the position counts: entry number, status, four
            // unused values, order number, message. The row must have as many values as the eight
            // columns made below.
            rows.push_back({TSqlValue::Integer(4711),
                            TSqlValue::Integer(row.status),
                            {},
                            {},
                            {},
                            {},
                            TSqlValue::Text(row.orderNo),
                            TSqlValue::Text(row.message)});
        }
        ++next;
        return std::make_unique<TMemoryRows>(std::vector<TSqlColumn>(8), std::move(rows));
    }
    // A set failure throws before anything is recorded, so a failed INSERT leaves no trace in
    // inserts.
    void Execute(const QString& sql, const TSqlParams& params) override {
        if (!failure.isEmpty())
            throw ESqlError(failure);
        inserts.append(sql);
        insertParams.push_back(params);
    }
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

    std::vector<std::optional<Row>> polls;
    QString failure;
    QStringList inserts;
    std::vector<TSqlParams> insertParams;
    QStringList queries;
    std::vector<TSqlParams> queryParams;
    int next = 0;
};

class NavTableRequest : public testing::Test {
protected:
    NavTableRequest() {
        // The dots in the database and company names must turn into underscores in the SQL:
        // NAV.2018 becomes NAV_2018 and Zentrale.GmbH becomes Zentrale_GmbH. The blank in the
        // table name stays, as the name is in brackets.
        set.DatabaseName = "NAV.2018";
        set.MandantName = "Zentrale.GmbH";
        set.InteractiveTable = "Vorlix Request";
    }
    TNavRequestResult Request() {
        return RequestNewOrderByTable(server, set,
                                      {.itemNo = "A-100",
                                       .status = 2,
                                       .deliveryDate = EncodeDate(2026, 12, 24),
                                       .quantity = 12.5},
                                      wait);
    }

    // Holds the time at 6:00 so that the created and modified stamps of the INSERT can be compared
    // exactly.
    FixedClock clock{EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0)};
    TviewerNavisionSQLs set;
    RequestTableServer server;
    CountingWait wait;
};

TEST_F(NavTableRequest, TheRowIsWrittenAndPolledUntilNavHandledIt) {
    // The row is inserted with status 0 and the poll asks for a status above 0, so a request NAV
    // has not handled yet shows up as no row. Here the first poll finds nothing and the second
    // finds status 1 with the number.
    server.polls = {std::nullopt, RequestTableServer::Row{1, "FA-31", ""}};
    const TNavRequestResult result = Request();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.orderNo, "FA-31");
    EXPECT_EQ(wait.pauses, (std::vector<int>{5000, 5000}));
    ASSERT_EQ(server.inserts.size(), 1);
    EXPECT_EQ(server.inserts[0],
              "INSERT INTO [NAV_2018].[dbo].[Zentrale_GmbH$Vorlix Request]\n"
              "    ([Status], [Item No_]\n    ,[Quantity], [Due Date]\n"
              "    ,[Prod_ Order Status]\n    ,[Prod_ Order No_]\n    ,[Message]\n"
              "    ,[Created]\n    ,[Modified])\n"
              "VALUES (:lineStatus, :itemNo, :amount, :deliveryDate, :orderStatus, :orderNo, "
              ":messageStr, :createDate, :modifyDate)");
    const TSqlValue now = TSqlValue::DateTime(EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0));
    EXPECT_EQ(server.insertParams[0],
              (TSqlParams{{"lineStatus", TSqlValue::Integer(0)},
                          {"itemNo", TSqlValue::Text("A-100")},
                          {"amount", TSqlValue::Float(12.5)},
                          {"deliveryDate", TSqlValue::DateTime(EncodeDate(2026, 12, 24))},
                          {"orderStatus", TSqlValue::Integer(2)},
                          {"orderNo", TSqlValue::Text("")},
                          {"messageStr", TSqlValue::Text("")},
                          {"createDate", now},
                          {"modifyDate", now}}));
    // One identity query and two polls; the second poll is at index 2.
    ASSERT_EQ(server.queries.size(), 3);
    EXPECT_EQ(server.queries[0], "SELECT @@IDENTITY AS procID;");
    EXPECT_TRUE(server.queries[2].endsWith(" FROM [NAV_2018].[dbo].[Zentrale_GmbH$Vorlix Request]\n"
                                           "WHERE ([Entry No_]=:entryNo) and ([Status]>0)"));
    // The identity comes back as an integer but is passed on to the poll as text.
    EXPECT_EQ(server.queryParams[2], (TSqlParams{{"entryNo", TSqlValue::Text("4711")}}));
}

TEST_F(NavTableRequest, RefusalTimeOutAndAFailedInsertEndWithTheirText) {
    // Status 2 ends the polling just as status 1 does, but as a refusal whose reason is the row's
    // message.
    server.polls = {RequestTableServer::Row{2, "", "Artikel unbekannt"}};
    TNavRequestResult result = Request();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Artikel unbekannt");

    server.polls.clear();
    server.next = 0;
    // Without this the pause of the refused request would be counted into the three expected
    // below.
    wait.pauses.clear();
    result = Request();
    EXPECT_EQ(result.message, NavNoAnswerText());
    EXPECT_EQ(wait.pauses.size(), 3u);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // Now the INSERT throws. The reason goes into a box, and the request reports failure without
    // polling for a row that does not exist.
    server.failure = "Invalid object name";
    result = Request();
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Beim Eintragen in die Datenbank ist ein Fehler aufgetreten.\n\r\n\r"
              "Fehlermeldung: Invalid object name");
}

TEST(NavEventLoopWait, EndsWhenItsTimerExpiresAndTellsACancel) {
    ManualTimers timers;
    // Lets the timer expire as soon as the wait runs its event loop, so the 250 ms do not really
    // pass.
    timers.expiresOnEventLoop = true;
    TviewerCancelToken cancel;
    // The wait is given a pointer to the token, so the token is declared first and outlives it.
    TNavEventLoopWait wait(&cancel);
    EXPECT_TRUE(wait.Pause(250));
    // Cancelling happens between two pauses. The token keeps its state, so the next pause must
    // report the cancel even though it was not running at that moment.
    cancel.Cancel();
    EXPECT_FALSE(wait.Pause(250));
}

} // namespace

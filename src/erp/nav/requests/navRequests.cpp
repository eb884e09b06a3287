/*
 * Sends order requests to Dynamics NAV and waits for its answer, either by writing a row into a
 * request table and polling it, or by sending an XML message and watching the flags that a queue
 * link sets. Pauses go through TNavRequestWait, which also reports a cancellation, so a wait can
 * end by answer, by time-out or by cancel. CreateNewOrderNavision ties the parts together: it
 * connects first, picks the table or the queues, and reads the created order back over the same
 * connection. Each queue request owns a local link, so its flags start out cleared and its queues
 * go away on return.
 */
#include "erp/nav/requests/navRequests.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/order/dataOrder.h"
#include "erp/nav/navContext.h"
#include "erp/nav/requests/navOrderUpdate.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"

namespace {

QString CancelledText() {
    return Translate(QStringLiteral("Das Warten auf Dynamics NAV wurde abgebrochen."));
}

// Builds the three-part table name, with the company name and the table name joined by "$" inside
// one pair of brackets. With database Nav, company Demo and table Request, and names that pass
// unchanged, the result is [Nav].[dbo].[Demo$Request].
QString RequestTable(const TviewerNavisionSQLs& set) {
    return u'[' + set.DatabaseNameForSQL() + QStringLiteral("].[dbo].[") + set.MandantNameForSQL() +
           u'$' + NameForSQL(set.InteractiveTable, QStringLiteral("InteractiveTable")) + u']';
}

// [Entry No_] is missing from the columns because the database assigns it; RequestNewOrderByTable
// asks for it afterwards. The placeholders must keep the names that InsertParams binds.
QString InsertStatement(const QString& table) {
    return QStringList{QStringLiteral("INSERT INTO ") + table,
                       QStringLiteral("    ([Status], [Item No_]"),
                       QStringLiteral("    ,[Quantity], [Due Date]"),
                       QStringLiteral("    ,[Prod_ Order Status]"),
                       QStringLiteral("    ,[Prod_ Order No_]"),
                       QStringLiteral("    ,[Message]"),
                       QStringLiteral("    ,[Created]"),
                       QStringLiteral("    ,[Modified])"),
                       QStringLiteral("VALUES (:lineStatus, :itemNo, :amount, :deliveryDate, "
                                      ":orderStatus, :orderNo, :messageStr, :createDate, "
                                      ":modifyDate)")}
        .join(u'\n');
}

// TableAnswer reads the columns by position, so their order is fixed: 1 is [Status], 6 is [Prod_
// Order No_] and 7 is [Message]. The row is inserted with status 0, and the condition [Status]>0
// keeps it out of the result until that status has been raised.
QString PollStatement(const QString& table) {
    return QStringList{QStringLiteral("SELECT [Entry No_]"),
                       QStringLiteral("      ,[Status]"),
                       QStringLiteral("      ,[Item No_]"),
                       QStringLiteral("      ,[Quantity]"),
                       QStringLiteral("      ,[Due Date]"),
                       QStringLiteral("      ,[Prod_ Order Status]"),
                       QStringLiteral("      ,[Prod_ Order No_]"),
                       QStringLiteral("      ,[Message]"),
                       QStringLiteral("      ,[Created]"),
                       QStringLiteral("      ,[Modified]"),
                       QStringLiteral(" FROM ") + table,
                       QStringLiteral("WHERE ([Entry No_]=:entryNo) and ([Status]>0)")}
        .join(u'\n');
}

// Status 0 marks the row as unanswered for PollStatement. Order number and message start as empty
// texts, and the clock is read once so that [Created] and [Modified] are equal in a new row.
TSqlParams InsertParams(const TviewerNavNewOrderRequest& request) {
    const TSqlValue now = TSqlValue::DateTime(Now());
    return {{QStringLiteral("lineStatus"), TSqlValue::Integer(0)},
            {QStringLiteral("itemNo"), TSqlValue::Text(request.itemNo)},
            {QStringLiteral("amount"), TSqlValue::Float(request.quantity)},
            {QStringLiteral("deliveryDate"), TSqlValue::DateTime(request.deliveryDate)},
            {QStringLiteral("orderStatus"), TSqlValue::Integer(request.status)},
            {QStringLiteral("orderNo"), TSqlValue::Text({})},
            {QStringLiteral("messageStr"), TSqlValue::Text({})},
            {QStringLiteral("createDate"), now},
            {QStringLiteral("modifyDate"), now}};
}

QString DoubleBreak() {
    return QStringLiteral("\n\r\n\r");
}

// Waits in steps until answered says so, at most the given steps; false when cancelled.
template <class Answered>
bool WaitSteps(TNavRequestWait& wait, int steps, int stepMs, Answered answered) {
    // The answer is tested before each pause, so one that is already there costs no waiting. With
    // 120 steps of 250 ms the loop pauses for 30 seconds at most.
    for (int step = 0; step < steps && !answered(); ++step)
        if (!wait.Pause(stepMs))
            return false;
    // Reached both when the answer came and when the steps ran out, possibly with an answer that
    // arrived during the last pause. Callers therefore look at the link's flags again and use this
    // result only to tell a time-out from a cancellation.
    return true;
}

// The receive queue opened after the request went out; false (nothing to wait for) when the
// request could not be sent.
bool SendAndListen(TviewerMSMQConnection& link, const TConfig& config, const QString& message) {
    if (!link.SendXMLtoQueue(message, config.navisionQueueSend, true))
        return false;
    LogNavStep("Erfolgreich gesendet. Warte auf Antwort in Message Queue %s...",
               {config.navisionQueueRcv});
    link.InitAndOpenQueue(config.navisionQueueRcv, true);
    return true;
}

// The new order's number from a finished row of the request table.
TNavRequestResult TableAnswer(TSqlRows& rows) {
    // Needs rows to stand on a row already. Status 1 means success and yields the order number;
    // PollStatement lets only positive values through, so 2 or higher counts as a refusal with the
    // row's message as its reason.
    const int status = rows.Value(1).AsInteger();
    if (status == 1)
        return {.ok = true, .orderNo = rows.Value(6).AsString()};
    return {.message = rows.Value(7).AsString()};
}

} // namespace

// The token is read after the pause, so a cancellation made while the event loop was running
// already counts for this step. Without a token the wait cannot be cancelled.
bool TNavEventLoopWait::Pause(int milliseconds) {
    PauseOnEventLoop(milliseconds);
    return !(cancel_ && cancel_->IsCancelled());
}

// A cancelled login and a failed connection both leave the pointer empty and a text in reason, so
// one branch reports either case. On success failure is left untouched.
std::unique_ptr<TSqlConnection> ConnectNav(const TviewerNavisionSQLs& set, TSqlAccess access,
                                           QString& failure) {
    LogNavStep("Verbindung mit Datenbank-Server %s wird hergestellt...", {set.ServerName});
    QString reason;
    std::unique_ptr<TSqlConnection> connection;
    if (const std::optional<TOdbcLogin> login = MSSQLlogin(set, access.loginPrompt))
        connection = InitMSSQLconnection(set, *login, access.connector, reason);
    else
        reason = MSSQLloginCancelledText(set.ServerName);
    if (!connection) {
        failure = FormatPlaceholders(
            Translate(QStringLiteral("Verbindung konnte nicht hergestellt werden. Fehler: %s")),
            {reason});
        viewerLog().AddMessageFail(failure);
        return nullptr;
    }
    LogNavStep("Verbindung hergestellt.");
    return connection;
}

QString NavNoAnswerText() {
    return Translate(QStringLiteral(
        "Von Dynamics NAV ist innerhalb der vorgegebenen Wartezeit keine Antwort eingetroffen."));
}

// Inserts the row, learns its entry number and polls for that number until the status changes. An
// error while inserting or fetching the number ends the request before any waiting, and the result
// carries the same text as the error box.
TNavRequestResult RequestNewOrderByTable(TSqlConnection& connection, const TviewerNavisionSQLs& set,
                                         const TviewerNavNewOrderRequest& request,
                                         TNavRequestWait& wait) {
    const QString table = RequestTable(set);
    LogNavStep("Anfrage für Artikel %s, Status %s, Liefertermin %s, Menge %s wird gesendet...",
               {request.itemNo, QString::number(request.status),
                QDateFromDateTime(request.deliveryDate).toString(QStringLiteral("dd.MM.yyyy")),
                QString::number(request.quantity, 'f', 2)});
    QString entryNo;
    try {
        connection.Execute(InsertStatement(table), InsertParams(request));
        // @@IDENTITY holds the last identity value created in the current session. The query must
        // therefore run on the same connection as the INSERT, with no other insert in between.
        const std::unique_ptr<TSqlRows> identity =
            connection.Query(QStringLiteral("SELECT @@IDENTITY AS procID;"), {});
        if (!identity->Next())
            throw ESqlError(Translate(QStringLiteral("Die Vorgangs-ID ist nicht bekannt.")));
        entryNo = identity->Value(0).AsString();
    } catch (const EViewerError& error) {
        const QString message =
            Translate(QStringLiteral("Beim Eintragen in die Datenbank ist ein Fehler "
                                     "aufgetreten.")) +
            DoubleBreak() +
            FormatPlaceholders(Translate(QStringLiteral("Fehlermeldung: %s")), {error.Message()});
        ShowErrorMessage(message);
        viewerLog().AddMessageFail(message);
        return {.message = message};
    }
    LogNavStep("Erfolgreich gesendet. Vorgangs-ID: %s", {entryNo});
    const TSqlParams entry{{QStringLiteral("entryNo"), TSqlValue::Text(entryNo)}};
    // Each attempt pauses first and polls afterwards. With InteractiveRepeat 3 and InteractiveTime
    // 5 the polls come after about 5, 10 and 15 seconds; with InteractiveRepeat 0 there is no poll
    // and the no-answer text is returned at once.
    for (int attempt = 1; attempt <= set.InteractiveRepeat; ++attempt) {
        LogNavStep("Versuch %s von max. %s: Warte %s Sekunden auf Antwort von Dynamics NAV...",
                   {QString::number(attempt), QString::number(set.InteractiveRepeat),
                    QString::number(set.InteractiveTime)});
        if (!wait.Pause(set.InteractiveTime * 1000))
            return {.message = CancelledText()};
        const std::unique_ptr<TSqlRows> rows = connection.Query(PollStatement(table), entry);
        if (rows->Next())
            return TableAnswer(*rows);
    }
    return {.message = NavNoAnswerText()};
}

// NAV can answer in two ways, by naming a new order or by reporting a new planning, and either one
// ends the wait. A message that could not be sent gives an empty result: not ok and without a
// text.
TNavRequestResult RequestNewOrderByQueue(const TConfig& config,
                                         const TviewerNavNewOrderRequest& request,
                                         const TNavRequestLinks& links) {
    TviewerMSMQConnection link(links.queues);
    LogNavStep("Sende Nachricht für neuen Auftrag an Message Queue %s...",
               {config.navisionQueueSend});
    if (!SendAndListen(link, config, NavNewOrderMessage(request)))
        return {};
    // The lambda reads the link's flags, which change while Pause runs the event loop.
    // lastMessageDone is required as well, so that an answer is not evaluated before its message
    // is finished.
    const bool waited = WaitSteps(links.wait, navQueueWaitSteps, navQueueWaitStepMs, [&link] {
        return (link.newOrderReceived || link.newPlanningDone) && link.lastMessageDone;
    });
    // The flags are tested before waited, so an answer that arrived in the last pause, or in the
    // one that was cancelled, still counts. A named order takes precedence over a planning report.
    // An answer without a number is a refusal, explained by receivedError.
    if (link.newOrderReceived && link.lastMessageDone)
        return link.receivedNo.isEmpty()
                   ? TNavRequestResult{.message = link.receivedError}
                   : TNavRequestResult{.ok = true, .orderNo = link.receivedNo};
    // Success here carries no order number; plannedNew tells the caller that there is no single
    // order to read.
    if (link.newPlanningDone && link.lastMessageDone)
        return link.newPlanningSuccess ? TNavRequestResult{.ok = true, .plannedNew = true}
                                       : TNavRequestResult{.message = link.receivedError};
    return {.message = waited ? NavNoAnswerText() : CancelledText()};
}

// Only a planning report ends this wait; a new-order answer does not. When NAV reports a failed
// planning, resultError takes the text from its answer.
bool ChangeOrderAmountNAV(const TConfig& config, const TviewerDataAuftrag& Aorder,
                          double AnewAmount, const TNavRequestLinks& links, QString& resultError) {
    resultError.clear();
    // The key parts are used in the order status, order number, line. value() yields an empty text
    // for a part that the split did not deliver, so a short key does not cause an access out of
    // range.
    const QStringList key = SplitNavKey(Aorder.originalID, config.navisionIDsep);
    const TNavQuantityChange change{key.value(0), key.value(1), key.value(2), AnewAmount};
    TviewerMSMQConnection link(links.queues);
    LogNavStep("Sende Nachricht für neue Auftragsmenge für Auftrags %s an Message Queue %s...",
               {Aorder.originalID, config.navisionQueueSend});
    if (!SendAndListen(link, config, NavChangeQuantityMessage(change)))
        return false;
    const bool waited = WaitSteps(links.wait, navQueueWaitSteps, navQueueWaitStepMs,
                                  [&link] { return link.newPlanningDone && link.lastMessageDone; });
    if (link.newPlanningDone && link.lastMessageDone) {
        if (!link.newPlanningSuccess)
            resultError = link.receivedError;
        return link.newPlanningSuccess;
    }
    resultError = waited ? NavNoAnswerText() : CancelledText();
    return false;
}

// The outcome's text has two meanings: the reason when ok is false, and the new order's number
// when an order was read. It stays empty when NAV planned anew.
TviewerNavNewOrderOutcome CreateNewOrderNavision(TviewerData& data, const TConfig& config,
                                                 const TviewerNavNewOrderRequest& request,
                                                 TSqlAccess access, const TNavRequestLinks& links) {
    TviewerNavNewOrderOutcome outcome;
    LogNavStep("Neuer Auftrag wird in Dynamics NAV angelegt...");
    const TviewerNavisionSQLs& set = *config.navisionSQL;
    // The connection is needed in queue mode too, because the new order is read from the database
    // later. If it fails, no request goes out, and outcome.text already holds the reason.
    const std::unique_ptr<TSqlConnection> connection = ConnectNav(set, access, outcome.text);
    if (!connection)
        return outcome;
    const TNavRequestResult answer =
        config.navisionInteractiveMode == TviewerNAVinteractiveMode::vniTable
            ? RequestNewOrderByTable(*connection, set, request, links.wait)
            : RequestNewOrderByQueue(config, request, links);
    outcome.isPlannedNew = answer.plannedNew;
    if (!answer.ok) {
        outcome.text = answer.message;
        viewerLog().AddMessageFail(FormatPlaceholders(
            Translate(QStringLiteral(
                "Das Erstellen eines neuen Auftrags ist fehlgeschlagen. Meldung: %s")),
            {answer.message}));
        return outcome;
    }
    // Set before the order is read, so ok says that NAV carried out the request, whatever
    // ReadNewNavOrder returns.
    outcome.ok = true;
    if (answer.plannedNew)
        return outcome;
    LogNavStep("Verarbeitung in Dynamics NAV erfolgreich. Neuer Auftrag %s wird abgefragt...",
               {answer.orderNo});
    // The query works on a bare pointer, so connection has to outlive it; being declared earlier,
    // it is destroyed later.
    TvorlixADOQuery query(connection.get());
    TNavReadContext context{data, config, {config.navisionIDsep, {}}, 0};
    outcome.newOrderList = ReadNewNavOrder(context, query, answer.orderNo, request);
    outcome.text = answer.orderNo;
    return outcome;
}

// False stands for three cases: the receive queue did not open, the wait was cancelled, or NAV
// reported a planning that failed.
bool WaitForNewPlanning(const TConfig& config, const TNavRequestLinks& links,
                        const std::function<bool()>& cancelled) {
    TviewerMSMQConnection link(links.queues);
    link.InitAndOpenQueue(config.navisionQueueRcv, true);
    if (!link.queueIsConnected)
        return false;
    // An answer is noticed before cancelled() is asked, so a finished planning wins over a
    // cancellation made at the same time. Without that callback or a false Pause the loop runs
    // until NAV answers.
    while (!(link.newPlanningDone && link.lastMessageDone))
        if (cancelled() || !links.wait.Pause(navQueueWaitStepMs))
            return false;
    return link.newPlanningSuccess;
}

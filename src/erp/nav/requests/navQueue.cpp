/*
 * Exchanges XML messages with NAV over message queues: it builds the request texts, sends them and
 * turns incoming answers into flags and texts kept on the connection. Sending and receiving have a
 * queue each, and the send queue stays open for the next call unless the caller wants it closed.
 * Queue errors arrive through a callback that shows a box and sets queueHasError; the send and
 * count methods clear that flag before and after their work, so an error counts only for the call
 * it happened in.
 */
#include "erp/nav/requests/navQueue.h"

#include "data/base/dataGeneric.h"
#include "foundation/dateTime.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

#include <QXmlStreamReader>

namespace {

QString Quoted(const QString& translated, const QString& value) {
    return FormatPlaceholders(translated, {value});
}

// The children of DATA by name, read as texts.
QHash<QString, QString> ReadData(QXmlStreamReader& xml) {
    QHash<QString, QString> values;
    // The reader must stand on the start of DATA and ends on its closing tag, so the caller's loop
    // goes on with the next sibling. Of two children with the same name the later one wins.
    while (xml.readNextStartElement())
        values.insert(xml.name().toString(),
                      xml.readElementText(QXmlStreamReader::IncludeChildElements));
    return values;
}

QString Element(const QString& name, const QString& value) {
    // The value is escaped, so an ampersand or angle bracket in an item number cannot break the
    // message. The name is not, so it must be a valid element name.
    return u'<' + name + u'>' + value.toHtmlEscaped() + QStringLiteral("</") + name + u'>';
}

QString NavQueueDate(double date) {
    // Day first with a two-digit year: 5 March 2024 becomes 05.03.24.
    return QDateFromDateTime(date).toString(QStringLiteral("dd.MM.yy"));
}

} // namespace

std::unique_ptr<TNavQueue> TNavUnavailableQueueSystem::Open(const QString&, bool) {
    throw ENavQueueError(
        Translate(QStringLiteral("Message Queuing (MSMQ) steht auf diesem System nicht zur "
                                 "Verfügung.")));
}

TNavQueueAnswer ParseNavQueueAnswer(const QByteArray& message) {
    QXmlStreamReader xml(message);
    TNavQueueAnswer answer;
    // A message with another root element is not an error: it yields an untouched answer, which
    // QueueRecieve passes over.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("VORLIX_NAV"))
        return answer;
    QString command;
    QHash<QString, QString> data;
    bool hasData = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("COMMAND")) {
            command = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.name() == QLatin1String("DATA")) {
            hasData = true;
            data = ReadData(xml);
        } else {
            // Unknown elements are skipped whole; otherwise their children would be taken for
            // children of the root.
            xml.skipCurrentElement();
        }
    }
    // Checked only after the loop, because a parse error also ends it. A message cut off halfway
    // is thus ignored even if its command was already read.
    if (xml.hasError() || !hasData)
        return answer;
    if (command == QLatin1String("NEWPRODORDER")) {
        answer.kind = TNavQueueAnswer::Kind::newOrder;
        answer.orderNo = data.value(QStringLiteral("PRODORDERNO"));
    } else if (command == QLatin1String("NEWPLANNINGDONE")) {
        answer.kind = TNavQueueAnswer::Kind::planningDone;
        // Only the exact text 1 counts as success; a missing or different value means failure.
        answer.success = data.value(QStringLiteral("SUCCESS")) == QLatin1String("1");
    } else {
        return answer;
    }
    answer.error = data.value(QStringLiteral("ERROR"));
    return answer;
}

// --- TviewerMSMQConnection ---------------------------------------------------------------------

void TviewerMSMQConnection::InitAndOpenQueue(const QString& queueName, bool ARecieveMode) {
    OpenQueue(queueName, ARecieveMode, TOpenFailureBox::withReason);
}

void TviewerMSMQConnection::OpenQueue(const QString& queueName, bool receive, TOpenFailureBox box) {
    if (receive) {
        // Opening for receipt starts a new wait, so the flags and texts of an earlier answer must
        // not be mistaken for the next one.
        newOrderReceived = false;
        newPlanningDone = false;
        lastMessageDone = false;
        receivedNo.clear();
        receivedError.clear();
    }
    std::unique_ptr<TNavQueue>& slot = receive ? queueRcv : queueSend;
    // The old queue is dropped before anything can fail, so after an error the slot is empty and
    // SendSlot returns nullptr instead of a queue with another name.
    slot.reset();
    queueIsConnected = false;
    if (!system_.QueueExists(queueName)) {
        ShowErrorMessage(
            Quoted(Translate(QStringLiteral(
                       "Auf die angegebene Message Queue \"%s\" konnte nicht zugegriffen "
                       "werden, um eine Nachricht an NAV zu senden. Bitte überprüfen Sie die "
                       "Konfiguration.")),
                   queueName));
        return;
    }
    try {
        slot = system_.Open(queueName, receive);
    } catch (const ENavQueueError& error) {
        // The count's box leaves the reason out.
        ShowErrorMessage(box == TOpenFailureBox::withReason
                             ? Quoted(Translate(QStringLiteral(
                                          "Beim Versuch, eine Verbindung zur Message Queue \"%s\" "
                                          "herzustellen, ist ein unbekannter Fehler aufgetreten. "
                                          "Fehlermeldung:")),
                                      queueName) +
                                   navDoubleBreak + error.Message()
                             : Quoted(Translate(QStringLiteral(
                                          "Beim Versuch, eine Verbindung zur Message Queue \"%s\" "
                                          "herzustellen, ist ein unbekannter Fehler aufgetreten.")),
                                      queueName));
        return;
    }
    // The handlers capture this, so the connection must stay at its address and outlive the queue.
    // They are attached only after opening has succeeded; failures before that are reported here
    // directly.
    slot->OnError = [this](const QString& reason) { QueueError(reason); };
    if (receive)
        slot->OnReceiveMessage = [this](const QByteArray& message) { QueueRecieve(message); };
    queueIsConnected = true;
}

TNavQueue* TviewerMSMQConnection::SendSlot(const QString& queueName, TOpenFailureBox box) {
    // An open queue is reused as long as the name is the same; another name replaces it. After a
    // failed opening the slot is empty, so the next call tries again.
    if (!queueSend || queueSend->Path() != queueName)
        OpenQueue(queueName, false, box);
    return queueSend.get();
}

bool TviewerMSMQConnection::SendXMLtoQueue(const QString& xmlText, const QString& queueName,
                                           bool closeQueue) {
    queueHasError = false;
    bool sent = false;
    if (TNavQueue* queue = SendSlot(queueName, TOpenFailureBox::withReason)) {
        // The text is parsed once to its end just to find out whether it is well-formed; a
        // malformed message is reported and never reaches the queue.
        QXmlStreamReader check(xmlText);
        while (!check.atEnd())
            check.readNext();
        if (check.hasError()) {
            ShowErrorMessage(
                Translate(QStringLiteral("Beim Versuch, MSXML 4.0 zu benutzen, ist ein Fehler "
                                         "aufgetreten.")) +
                navDoubleBreak +
                Quoted(Translate(QStringLiteral("Fehlerklasse: %s")),
                       QStringLiteral("XMLParseError")) +
                QStringLiteral("\n\r") +
                Quoted(Translate(QStringLiteral("Fehlermeldung: %s")), check.errorString()));
        } else {
            try {
                queue->Send(xmlText.toUtf8());
                sent = true;
            } catch (const ENavQueueError& error) {
                QueueError(error.Message());
            }
        }
    }
    if (closeQueue)
        queueSend.reset();
    // Both conditions are needed: Send can return normally while the queue reports an error
    // through OnError. The result is worked out before the flag is cleared for the next call.
    const bool result = sent && !queueHasError;
    queueHasError = false;
    return result;
}

int TviewerMSMQConnection::GetQueueMsgCount(const QString& queueName, bool closeQueue) {
    queueHasError = false;
    // -1 stands for a count that could not be taken, which keeps it apart from 0 for an empty
    // queue. An error reported while counting also turns the result into -1.
    int count = -1;
    if (TNavQueue* queue = SendSlot(queueName, TOpenFailureBox::withoutReason))
        count = queue->MessageCount();
    if (queueHasError)
        count = -1;
    if (closeQueue)
        queueSend.reset();
    queueHasError = false;
    return count;
}

void TviewerMSMQConnection::QueueRecieve(const QByteArray& xmlMessage) {
    const TNavQueueAnswer answer = ParseNavQueueAnswer(xmlMessage);
    switch (answer.kind) {
    case TNavQueueAnswer::Kind::newOrder:
        newOrderReceived = true;
        receivedNo = answer.orderNo;
        receivedError = answer.error;
        break;
    case TNavQueueAnswer::Kind::planningDone:
        newPlanningDone = true;
        newPlanningSuccess = answer.success;
        receivedError = answer.error;
        break;
    case TNavQueueAnswer::Kind::none:
        break;
    }
    // A count of one or less makes the message just handled the last one. This check also runs for
    // messages that were not understood, so an unknown one at the end still finishes the wait.
    if (!queueRcv || queueRcv->MessageCount() <= 1)
        lastMessageDone = true;
}

void TviewerMSMQConnection::QueueError(const QString& ErrorMessage) {
    // Called by the queue's error handler and by SendXMLtoQueue when Send throws, so both kinds of
    // failure end in the same flag and the same box.
    queueHasError = true;
    ShowErrorMessage(
        Translate(QStringLiteral("Bei der Kommunikation mit MSMQ ist ein Fehler aufgetreten.")) +
        navDoubleBreak + Translate(QStringLiteral("Fehlermeldung")) + navDoubleBreak +
        ErrorMessage);
}

// --- Messages ------------------------------------------------------------------------------------

QString NavQueueDeclaration() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
}

QString NavQueueNumber(double value) {
    // Fifteen significant digits with a point as decimal separator, whatever the locale: 12.5
    // stays 12.5, and 0.1 + 0.2 is written as 0.3 without the rounding residue.
    return QString::number(value, 'g', 15);
}

QString NavImportMessage() {
    return NavQueueDeclaration() +
           QStringLiteral("<VORLIX_NAV><COMMAND>IMPORT</COMMAND></VORLIX_NAV>");
}

QString NavNewOrderMessage(const TviewerNavNewOrderRequest& request) {
    QString text = NavQueueDeclaration() +
                   QStringLiteral("<VORLIX_NAV>  <COMMAND>NEWPRODORDER</COMMAND>  <DATA>     ") +
                   Element(QStringLiteral("ITEMNO"), request.itemNo) + QStringLiteral("   \t") +
                   Element(QStringLiteral("QUANTITY"), NavQueueNumber(request.quantity)) +
                   QStringLiteral("     ");
    // The message carries exactly one of the two dates, so NAV gets either a start or a due date
    // to plan from.
    text += request.useStartDate
                ? Element(QStringLiteral("STARTDATE"), NavQueueDate(request.startDate))
                : Element(QStringLiteral("DUEDATE"), NavQueueDate(request.deliveryDate));
    text += QStringLiteral("     ") +
            Element(QStringLiteral("STATUS"), QString::number(request.status));
    // Routing and bill of materials are left out entirely when empty, rather than sent as empty
    // elements.
    if (!request.routingNo.isEmpty())
        text += QStringLiteral("     ") + Element(QStringLiteral("ROUTINGNO"), request.routingNo);
    if (!request.bomNo.isEmpty())
        text += QStringLiteral("     ") + Element(QStringLiteral("BOMNO"), request.bomNo);
    text += QStringLiteral("     ") +
            Element(QStringLiteral("STARTPLANNING"),
                    request.startPlanning ? QStringLiteral("1") : QStringLiteral("0")) +
            QStringLiteral("  </DATA></VORLIX_NAV>");
    return text;
}

QString NavChangeQuantityMessage(const TNavQuantityChange& change) {
    return NavQueueDeclaration() +
           QStringLiteral("<VORLIX_NAV>  <COMMAND>CHANGEORDERQUANTITY</COMMAND>  <DATA>     ") +
           Element(QStringLiteral("ORDERSTATUS"), change.status) + QStringLiteral("     ") +
           Element(QStringLiteral("ORDERNO"), change.orderNo) + QStringLiteral("     ") +
           Element(QStringLiteral("ORDERLINE"), change.line) + QStringLiteral("   \t") +
           Element(QStringLiteral("QUANTITY"), NavQueueNumber(change.quantity)) +
           QStringLiteral("  </DATA></VORLIX_NAV>");
}

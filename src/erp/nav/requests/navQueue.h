#pragma once
// The message-queue link to Dynamics NAV: XML commands go into NAV's send queue, NAV's answers
// come from its receive queue and turn into flags that a waiting request watches. The queues
// themselves are reached through TNavQueueSystem; Windows' message queuing has no counterpart
// on Linux, so the program binds the unavailable system and tests bind queues in memory.

#include "foundation/exceptions.h"
#include "session/erpDatabasePaths.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// A queue operation that failed, with the system's reason.
class ENavQueueError : public EViewerError {
public:
    using EViewerError::EViewerError;
};

// One open queue. A queue opened for receiving hands each arriving message to OnReceiveMessage from
// the event loop; the message stays counted in MessageCount until the handler returns.
class TNavQueue {
public:
    virtual ~TNavQueue() = default;
    virtual QString Path() const = 0;
    // Raise ENavQueueError.
    virtual void Send(const QByteArray& message) = 0;
    virtual int MessageCount() const = 0;

    std::function<void(const QByteArray&)> OnReceiveMessage;
    // An error the queue reports on its own, outside a call.
    std::function<void(const QString&)> OnError;
};

class TNavQueueSystem {
public:
    virtual ~TNavQueueSystem() = default;
    virtual bool QueueExists(const QString& path) = 0;
    // Raises ENavQueueError.
    virtual std::unique_ptr<TNavQueue> Open(const QString& path, bool receive) = 0;
};

// The system of this platform: every queue exists, and opening one fails with the reason that
// message queuing is not available here, so that every request and the write-back's check
// take their failure paths.
class TNavUnavailableQueueSystem final : public TNavQueueSystem {
public:
    bool QueueExists(const QString&) override { return true; }
    std::unique_ptr<TNavQueue> Open(const QString& path, bool receive) override;
};

// What an answer of NAV says.
struct TNavQueueAnswer {
    enum class Kind { none, newOrder, planningDone };
    Kind kind = Kind::none;
    QString orderNo;
    bool success = false;
    QString error;
};

// Reads an answer: root "VORLIX_NAV" with "COMMAND" NEWPRODORDER (PRODORDERNO, ERROR) or
// NEWPLANNINGDONE (SUCCESS "1", ERROR) and their "DATA"; another root, another command, no
// "DATA" or text that is no XML give Kind::none. A missing child reads as "".
TNavQueueAnswer ParseNavQueueAnswer(const QByteArray& message);

// `TviewerMSMQConnection`: one send queue and one receive queue, and what NAV answered since
// the receive queue was opened. Failures are shown as error boxes through the dialog service.
class TviewerMSMQConnection {
public:
    explicit TviewerMSMQConnection(TNavQueueSystem& system) : system_(system) {}
    TviewerMSMQConnection(const TviewerMSMQConnection&) = delete;
    TviewerMSMQConnection& operator=(const TviewerMSMQConnection&) = delete;

    void InitAndOpenQueue(const QString& queueName, bool ARecieveMode);
    bool SendXMLtoQueue(const QString& xmlText, const QString& queueName, bool closeQueue);
    // The messages waiting in the queue; -1 when it cannot be opened or reports an error.
    int GetQueueMsgCount(const QString& queueName, bool closeQueue);

    void QueueRecieve(const QByteArray& xmlMessage);
    void QueueError(const QString& ErrorMessage);

    bool queueHasError = false;
    bool queueIsConnected = false;
    bool newOrderReceived = false;
    bool lastMessageDone = false;
    bool newPlanningDone = false;
    bool newPlanningSuccess = false;
    QString receivedNo;
    QString receivedError;

private:
    enum class TOpenFailureBox { withReason, withoutReason };
    void OpenQueue(const QString& queueName, bool receive, TOpenFailureBox box);
    // The send slot open on the path, opened when it is not.
    TNavQueue* SendSlot(const QString& queueName, TOpenFailureBox box);

    TNavQueueSystem& system_;
    std::unique_ptr<TNavQueue> queueSend;
    std::unique_ptr<TNavQueue> queueRcv;
};

// --- Messages to NAV -------------------------------------------------------------------------

// The paragraph break of the NAV boxes' texts.
inline const QString navDoubleBreak = QStringLiteral("\n\r\n\r");

// The XML declaration every message starts with.
QString NavQueueDeclaration();
// "IMPORT": NAV is to process the written plan.
QString NavImportMessage();

// "NEWPRODORDER" with the exact spacing NAV's reader was written against; values escaped.
QString NavNewOrderMessage(const TviewerNavNewOrderRequest& request);

// A new quantity of an existing order, the order named by the three parts of its key.
struct TNavQuantityChange {
    QString status;
    QString orderNo;
    QString line;
    double quantity = 0;
};
QString NavChangeQuantityMessage(const TNavQuantityChange& change);

// A quantity as NAV reads it: "." as decimal separator, no thousands separator.
QString NavQueueNumber(double value);

#pragma once
// A SOAP 1.1 call over HTTP: the operation's envelope is posted with its SOAPAction, and the
// answer is the operation's result, the server's SOAP fault or the HTTP failure, each with a
// German text that names the service but never its user or password. The answer is read on a
// thread of its own, so that the window that waits for it keeps drawing.

#include "erp/soap/httpCall.h"
#include "erp/soap/soapMessage.h"

#include <atomic>

class QThread;

// The services answer in a few KB; an answer past this cap is refused, not read.
constexpr qint64 maxSoapAnswerBytes = qint64(8) << 20;
// A call that still has not received its whole answer after this time ends, even while bytes
// keep trickling in.
constexpr int defaultSoapTotalTimeoutMs = 180'000;

struct TviewerSoapRequest {
    QUrl endpoint;
    QString soapAction; // sent quoted, as SOAP 1.1 asks
    TviewerSoapOperation operation;
    QString user;
    QString password;
    int idleTimeoutMs = 30000;
    int totalTimeoutMs = defaultSoapTotalTimeoutMs;
    qint64 maxAnswerBytes = maxSoapAnswerBytes;
    const TviewerCallCancel* cancel = nullptr;
};

struct TviewerSoapAnswer {
    // The HTTP call's outcomes, in their order, then what the SOAP answer adds.
    enum class Outcome {
        Answered,
        HttpError,
        NetworkError,
        TimedOut,
        TookTooLong,
        TooLarge,
        Redirected,
        Cancelled,
        Fault,
        Unreadable
    };
    Outcome outcome = Outcome::NetworkError;
    int httpStatus = 0;
    TviewerSoapBody body;
    QString errorText;

    bool Ok() const { return outcome == Outcome::Answered; }
    // The text of the result's child element `name`; empty when it is missing.
    QString Value(const QString& name) const;
};

// The HTTP request that carries the operation.
TviewerHttpRequest SoapHttpRequest(const TviewerSoapRequest& request);
// Reads the HTTP answer of a SOAP call; a fault may come with status 500. `cancelled` (may be
// empty) is asked between the reading's steps and ends it as cancelled.
TviewerSoapAnswer ReadSoapAnswer(const TviewerSoapRequest& request, const TviewerHttpAnswer& http,
                                 const TviewerReadCancelled& cancelled = {});

class TviewerSoapClient : public QObject {
    Q_OBJECT
public:
    explicit TviewerSoapClient(QObject* parent = nullptr);
    // Stops the reading of an answer still under way and waits for its current step.
    ~TviewerSoapClient() override;

    // One call at a time: while one is under way nothing starts and the result is false;
    // otherwise Finished follows once.
    bool Start(const TviewerSoapRequest& request);
    // Waits in a local event loop. Asked while a call is under way (by a window's event during
    // that wait), it ends at once, refused, and the call under way goes on.
    TviewerSoapAnswer Call(const TviewerSoapRequest& request);
    // Ends the call under way as cancelled: its HTTP exchange, or the reading of its answer.
    void Cancel();
    bool IsRunning() const { return http_.IsRunning() || reader_; }

Q_SIGNALS:
    void Finished(const TviewerSoapAnswer& answer);

private:
    void Read(const TviewerHttpAnswer& http);
    void Deliver();

    TviewerHttpCall http_;
    TviewerSoapRequest request_;
    QThread* reader_ = nullptr; // reads the answer into read_
    TviewerSoapAnswer read_;
    std::atomic<bool> readCancelled_{false}; // asked by reader_
};

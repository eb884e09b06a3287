#pragma once
// One HTTP request with bounded waits and size: the call ends when no byte has moved for the
// idle time, when the whole exchange (every redirect included) takes longer than its total time,
// or when the answer grows past its cap. The answer is read as it arrives and counted, whatever
// its framing (length, chunks or none) and compressed or not (answerBody.h), so a server that
// sends without end, or an answer that inflates without end, is cut off at the cap. It can be
// cancelled at any moment, also from another thread. It follows a
// redirect only to the same scheme, host and port, so that neither the body nor the credentials
// reach another server; it answers an authentication challenge of the addressed server once with
// the user and password it was given, and never puts those into a message.

#include "erp/soap/answerBody.h"

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QAuthenticator;
class TviewerTimer;

// A request to stop that any thread may give; the calls that watch it end at once.
class TviewerCallCancel : public QObject {
    Q_OBJECT
public:
    void Cancel() {
        cancelled_ = true;
        Q_EMIT Cancelled();
    }
    bool IsCancelled() const { return cancelled_; }

Q_SIGNALS:
    void Cancelled();

private:
    std::atomic<bool> cancelled_{false};
};

struct TviewerHttpRequest {
    enum class Method { Get, Post };
    QUrl url;
    Method method = Method::Get;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body; // sent with Post
    QString user;    // for the server's challenge (Basic, Digest or NTLM)
    QString password;
    int idleTimeoutMs = 30000;
    int totalTimeoutMs = 0;    // 0: no bound on the whole exchange, counted from the first request
    qint64 maxAnswerBytes = 0; // 0: no cap on the answer's body, as sent and as inflated
    const TviewerCallCancel* cancel = nullptr; // watched while the call runs
};

struct TviewerHttpAnswer {
    enum class Outcome {
        Answered,
        HttpError,
        NetworkError,
        TimedOut,
        TookTooLong,
        TooLarge,
        Redirected,
        Cancelled
    };
    Outcome outcome = Outcome::NetworkError;
    int status = 0;    // the HTTP status when the server answered
    QByteArray body;   // what arrived, also with an error status
    QString errorText; // German, for a box or the log; free of user and password
};

// What a reply holds of an answer before it is read; a call takes the body off piece by piece
// and counts it against its cap as it comes.
inline constexpr qint64 httpReadBufferBytes = 64 * 1024;
// Bounds what Qt buffers of the reply's answer: its network thread stops reading from the server
// while the reply holds `bytes` unread. Qt hands the size to that thread only if the request has
// started when it is set. A GET starts within get(), but a request with a body (a POST) starts
// from the event loop after post() returns: a size set at once is then lost, and the network
// thread takes all a flooding server sends. So the size is set at once and again from the event
// loop, after either has started.
void BoundReadBuffer(QNetworkReply& reply, qint64 bytes);

// The URL as it may be shown or logged: without user, password, query and fragment.
QString ShownUrl(const QUrl& url);

class TviewerHttpCall : public QObject {
    Q_OBJECT
public:
    explicit TviewerHttpCall(QObject* parent = nullptr);
    ~TviewerHttpCall() override;

    // Sends the request; Finished follows once, from the event loop. One request at a time.
    void Start(const TviewerHttpRequest& request);
    // Sends the request and waits for its end in a local event loop.
    TviewerHttpAnswer Run(const TviewerHttpRequest& request);
    // Ends a running call as cancelled; nothing happens when none runs.
    void Cancel();
    bool IsRunning() const { return reply_ != nullptr; }

Q_SIGNALS:
    void Received(qint64 bytes, qint64 total); // as they come over the wire; total -1: unknown
    void Finished(const TviewerHttpAnswer& answer);

private:
    void Send(const QUrl& url, TviewerHttpRequest::Method method);
    bool FollowRedirect(const QNetworkReply& reply);
    void Answer(QNetworkReply* reply, QAuthenticator* authenticator);
    void Read();
    // Adds what the reply holds to the body; the outcome that ends the call, if any.
    std::optional<TviewerHttpAnswer::Outcome> TakeBody(QNetworkReply& reply);
    void Stop(TviewerHttpAnswer::Outcome outcome);
    QString CutShortText(const QNetworkReply& reply) const;
    void Complete();
    QString ErrorText(const TviewerHttpAnswer& answer, const QNetworkReply& reply) const;

    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<TviewerTimer> idle_;
    std::unique_ptr<TviewerTimer> deadline_; // the total time, armed once per call
    QNetworkReply* reply_ = nullptr;
    std::optional<TviewerAnswerBody> answerBody_; // of the current answer, from its head on
    QByteArray body_;                             // of the current answer, as read so far
    TviewerHttpRequest request_;
    bool challenged_ = false;
    TviewerHttpAnswer::Outcome stoppedAs_ = TviewerHttpAnswer::Outcome::Answered;
    int redirects_ = 0;
    QUrl redirectTarget_;
    QString failure_; // why the call ended, when our own rule ended it
};

// The same scheme, host and port: an address a call may follow with its body and credentials.
bool SameOrigin(const QUrl& first, const QUrl& second);

// Redirects are followed by hand, one request per address, so that a reply never carries the
// bodies of two answers and every address is checked before anything goes there.
inline constexpr int httpMaxRedirects = 5;
// Where the reply's answer leads when it is a redirect (301, 302, 303, 307, 308), resolved
// against the address asked; std::nullopt for any other answer. A redirect without a target
// leads to the address itself, which counts as one more hop.
std::optional<QUrl> RedirectTarget(const QNetworkReply& reply, const QUrl& asked);
// The failure of a chain of redirects longer than httpMaxRedirects.
QString TooManyRedirectsText(const QUrl& server);
// The system's text of a network failure, in German for the usual ones.
QString NetworkFailureText(int networkError, const QString& systemText);
// The failure of a call to the address that was cancelled.
QString CancelledCallText(const QUrl& url);
// The failure of an answer whose compression cannot be undone (TviewerAnswerBody::Unreadable).
QString UnpackFailureText(const QUrl& server);

// Runs `start` and waits in a local event loop for the `finished` signal of `sender`; its answer.
template <class Sender, class Answer>
Answer WaitForAnswer(Sender& sender, void (Sender::*finished)(const Answer&),
                     const std::function<void()>& start) {
    Answer answer;
    bool done = false;
    QEventLoop loop;
    const QMetaObject::Connection connection =
        QObject::connect(&sender, finished, &loop, [&](const Answer& given) {
            answer = given;
            done = true;
            loop.quit();
        });
    start();
    if (!done)
        loop.exec();
    QObject::disconnect(connection);
    return answer;
}

#pragma once
// One HTTP request with a bounded wait: the call ends when no byte has moved for the idle time,
// can be cancelled at any moment, answers an authentication challenge once with the user and
// password it was given, and never puts those into a message.

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QAuthenticator;
class TviewerTimer;

struct TviewerHttpRequest {
    enum class Method { Get, Post };
    QUrl url;
    Method method = Method::Get;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body; // sent with Post
    QString user;    // for the server's challenge (Basic, Digest or NTLM)
    QString password;
    int idleTimeoutMs = 30000;
};

struct TviewerHttpAnswer {
    enum class Outcome { Answered, HttpError, NetworkError, TimedOut, Cancelled };
    Outcome outcome = Outcome::NetworkError;
    int status = 0;    // the HTTP status when the server answered
    QByteArray body;   // what arrived, also with an error status
    QString errorText; // German, for a box or the log; free of user and password
};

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
    void Received(qint64 bytes, qint64 total); // total -1 while unknown
    void Finished(const TviewerHttpAnswer& answer);

private:
    void Answer(QAuthenticator* authenticator);
    void Stop(TviewerHttpAnswer::Outcome outcome);
    void Complete();

    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<TviewerTimer> idle_;
    QNetworkReply* reply_ = nullptr;
    TviewerHttpRequest request_;
    bool challenged_ = false;
    TviewerHttpAnswer::Outcome stoppedAs_ = TviewerHttpAnswer::Outcome::Answered;
};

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

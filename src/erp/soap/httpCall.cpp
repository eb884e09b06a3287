#include "erp/soap/httpCall.h"

#include "foundation/log/log.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QAuthenticator>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

namespace {

QString Seconds(int milliseconds) {
    return QString::number((milliseconds + 999) / 1000);
}

// A password sent over plain http can be read on the way; the log says so once per server.
void WarnOncePlainPassword(const QUrl& url) {
    static QMutex mutex;
    static QSet<QString> warned;
    const QString server = url.host().toLower() + u':' + QString::number(url.port(80));
    {
        const QMutexLocker lock(&mutex);
        if (warned.contains(server))
            return;
        warned.insert(server);
    }
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Der Server %1 verlangt eine Anmeldung über unverschlüsseltes "
                                 "HTTP: das Kennwort wird unverschlüsselt übertragen."))
            .arg(ShownUrl(url)));
}

} // namespace

void BoundReadBuffer(QNetworkReply& reply, qint64 bytes) {
    reply.setReadBufferSize(bytes);
    QMetaObject::invokeMethod(
        &reply, [&reply, bytes] { reply.setReadBufferSize(bytes); }, Qt::QueuedConnection);
}

QString ShownUrl(const QUrl& url) {
    return ShownPeerText(
        url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

bool SameOrigin(const QUrl& first, const QUrl& second) {
    return first.scheme().compare(second.scheme(), Qt::CaseInsensitive) == 0 &&
           first.host().compare(second.host(), Qt::CaseInsensitive) == 0 &&
           first.port(first.scheme() == u"https" ? 443 : 80) ==
               second.port(second.scheme() == u"https" ? 443 : 80);
}

std::optional<QUrl> RedirectTarget(const QNetworkReply& reply, const QUrl& asked) {
    switch (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        return asked.resolved(QUrl(QString::fromUtf8(reply.rawHeader("Location"))));
    default:
        return std::nullopt;
    }
}

QString TooManyRedirectsText(const QUrl& server) {
    return Translate(QStringLiteral("Der Server %1 leitet öfter als %2-mal um."))
        .arg(ShownUrl(server), QString::number(httpMaxRedirects));
}

QString NetworkFailureText(int networkError, const QString& systemText) {
    switch (QNetworkReply::NetworkError(networkError)) {
    case QNetworkReply::ConnectionRefusedError:
        return Translate(QStringLiteral("Die Verbindung wurde abgelehnt."));
    case QNetworkReply::RemoteHostClosedError:
        return Translate(QStringLiteral("Der Server hat die Verbindung vorzeitig getrennt."));
    case QNetworkReply::HostNotFoundError:
        return Translate(QStringLiteral("Der Servername ist unbekannt."));
    case QNetworkReply::TimeoutError:
        return Translate(QStringLiteral("Die Verbindung kam nicht zustande."));
    case QNetworkReply::SslHandshakeFailedError:
        return Translate(QStringLiteral("Die verschlüsselte Verbindung kam nicht zustande."));
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return Translate(QStringLiteral("Es besteht keine Netzwerkverbindung."));
    case QNetworkReply::ProtocolFailure:
        return Translate(QStringLiteral("Die Antwort verletzt das HTTP-Protokoll."));
    default:
        // Qt's text may carry the server's own words (its reason phrase).
        return ShownPeerText(systemText);
    }
}

QString UnreachableText(const QUrl& server, int networkError, const QString& systemText) {
    return Translate(QStringLiteral("Der Server %1 ist nicht erreichbar: %2"))
        .arg(ShownUrl(server), NetworkFailureText(networkError, systemText));
}

QString CancelledCallText(const QUrl& url) {
    return Translate(QStringLiteral("Der Aufruf von %1 wurde abgebrochen.")).arg(ShownUrl(url));
}

QString UnpackFailureText(const QUrl& server) {
    return Translate(QStringLiteral("Die Antwort des Servers %1 ist komprimiert und kann nicht "
                                    "entpackt werden."))
        .arg(ShownUrl(server));
}

QString TviewerHttpCall::ErrorText(const TviewerHttpAnswer& answer,
                                   const QNetworkReply& reply) const {
    const QString url = ShownUrl(request_.url);
    switch (answer.outcome) {
    case TviewerHttpAnswer::Outcome::Answered:
        return {};
    case TviewerHttpAnswer::Outcome::HttpError:
        return Translate(QStringLiteral("Der Server %1 antwortet mit HTTP-Status %2 (%3)."))
            .arg(url, QString::number(answer.status),
                 ShownPeerText(
                     reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    case TviewerHttpAnswer::Outcome::NetworkError:
        return UnreachableText(request_.url, reply.error(), reply.errorString());
    case TviewerHttpAnswer::Outcome::TimedOut:
        return Translate(QStringLiteral("Der Server %1 hat %2 Sekunden lang nicht geantwortet."))
            .arg(url, Seconds(request_.idleTimeoutMs));
    case TviewerHttpAnswer::Outcome::TookTooLong:
        return Translate(QStringLiteral("Der Server %1 hat seine Antwort nicht innerhalb von %2 "
                                        "Sekunden vollständig gesendet."))
            .arg(url, Seconds(request_.totalTimeoutMs));
    case TviewerHttpAnswer::Outcome::TooLarge:
        return Translate(QStringLiteral("Die Antwort des Servers %1 ist größer als %2 KB und "
                                        "wird nicht angenommen."))
            .arg(url, QString::number(request_.maxAnswerBytes / 1024));
    case TviewerHttpAnswer::Outcome::Redirected:
        return Translate(QStringLiteral("Der Server %1 leitet auf %2 um; einer Umleitung auf "
                                        "einen anderen Server wird nicht gefolgt."))
            .arg(url, ShownUrl(redirectTarget_));
    case TviewerHttpAnswer::Outcome::Cancelled:
        return CancelledCallText(request_.url);
    }
    return {};
}

TviewerHttpCall::TviewerHttpCall(QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()), idle_(NewTimer()),
      deadline_(NewTimer()) {
    idle_->OnTimeout([this] { Stop(TviewerHttpAnswer::Outcome::TimedOut); });
    deadline_->OnTimeout([this] { Stop(TviewerHttpAnswer::Outcome::TookTooLong); });
    connect(network_.get(), &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                Answer(reply, authenticator);
            });
}

TviewerHttpCall::~TviewerHttpCall() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void TviewerHttpCall::Start(const TviewerHttpRequest& request) {
    Q_ASSERT(!reply_);
    // The manager keeps the credentials a server took; other ones must not meet them there.
    if (request.user != request_.user || request.password != request_.password)
        network_->clearAccessCache();
    request_ = request;
    challenged_ = false;
    stoppedAs_ = TviewerHttpAnswer::Outcome::Answered;
    redirects_ = 0;
    failure_.clear();
    if (request.totalTimeoutMs > 0)
        deadline_->Start(request.totalTimeoutMs);
    Send(request.url, request.method);
}

// One request of the call: the first, or one that follows a redirect. The total time counts from
// the first: its timer is not armed again here.
void TviewerHttpCall::Send(const QUrl& address, TviewerHttpRequest::Method method) {
    QUrl url = address;
    url.setUserInfo({}); // credentials go only to a challenge
    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader("Accept-Encoding", httpAcceptedEncodings);
    for (const auto& [name, value] : request_.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    reply_ = method == TviewerHttpRequest::Method::Post
                 ? network_->post(networkRequest, request_.body)
                 : network_->get(networkRequest);
    BoundReadBuffer(*reply_, httpReadBufferBytes);
    answerBody_.reset();
    body_.clear();
    connect(reply_, &QNetworkReply::uploadProgress, this,
            [this] { idle_->Start(request_.idleTimeoutMs); });
    connect(reply_, &QNetworkReply::readyRead, this, &TviewerHttpCall::Read);
    connect(reply_, &QNetworkReply::finished, this, &TviewerHttpCall::Complete);
    idle_->Start(request_.idleTimeoutMs);
    if (request_.cancel) {
        connect(request_.cancel, &TviewerCallCancel::Cancelled, reply_,
                [this] { Stop(TviewerHttpAnswer::Outcome::Cancelled); });
        if (request_.cancel->IsCancelled())
            Stop(TviewerHttpAnswer::Outcome::Cancelled);
    }
}

TviewerHttpAnswer TviewerHttpCall::Run(const TviewerHttpRequest& request) {
    return WaitForAnswer(*this, &TviewerHttpCall::Finished, [&] { Start(request); });
}

void TviewerHttpCall::Cancel() {
    Stop(TviewerHttpAnswer::Outcome::Cancelled);
}

// Every piece that arrives is taken off the reply at once and restarts the idle wait; an answer
// past its cap ends the call there, whatever its framing (length, chunks or none) and however
// far it would inflate.
void TviewerHttpCall::Read() {
    if (!reply_)
        return;
    idle_->Start(request_.idleTimeoutMs);
    if (const std::optional<TviewerHttpAnswer::Outcome> ended = TakeBody(*reply_))
        return Stop(*ended);
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    Q_EMIT Received(answerBody_->WireBytes(), length.isValid() ? length.toLongLong() : -1);
}

std::optional<TviewerHttpAnswer::Outcome> TviewerHttpCall::TakeBody(QNetworkReply& reply) {
    if (!answerBody_)
        answerBody_.emplace(reply.rawHeader("Content-Encoding"), request_.maxAnswerBytes);
    if (!reply.isOpen())
        return std::nullopt;
    switch (answerBody_->Take(reply.readAll(), body_)) {
    case TviewerAnswerBody::Taken::Ok:
        return std::nullopt;
    case TviewerAnswerBody::Taken::TooLarge:
        return TviewerHttpAnswer::Outcome::TooLarge;
    case TviewerAnswerBody::Taken::Unreadable:
        break;
    }
    failure_ = UnpackFailureText(request_.url);
    return TviewerHttpAnswer::Outcome::NetworkError;
}

// Sends the request again to where a redirect of the addressed server leads; false when the
// answer is no redirect or the redirect ends the call (another server, too many hops). As
// browsers do, 303 and a POST's 301 or 302 ask the new address with GET.
bool TviewerHttpCall::FollowRedirect(const QNetworkReply& reply) {
    const std::optional<QUrl> target = RedirectTarget(reply, reply.url());
    if (!target)
        return false;
    if (!SameOrigin(*target, request_.url)) {
        redirectTarget_ = *target;
        stoppedAs_ = TviewerHttpAnswer::Outcome::Redirected;
        return false;
    }
    if (redirects_++ == httpMaxRedirects) {
        failure_ = TooManyRedirectsText(request_.url);
        stoppedAs_ = TviewerHttpAnswer::Outcome::NetworkError;
        return false;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool keepsMethod = status == 307 || status == 308;
    Send(*target, keepsMethod ? request_.method : TviewerHttpRequest::Method::Get);
    return true;
}

// Only the addressed server gets the credentials. A second challenge means the server refused
// the user: the reply then ends with its status.
void TviewerHttpCall::Answer(QNetworkReply* reply, QAuthenticator* authenticator) {
    if (challenged_ || request_.user.isEmpty() || reply != reply_ ||
        !SameOrigin(reply->url(), request_.url))
        return;
    challenged_ = true;
    if (reply->url().scheme() == u"http")
        WarnOncePlainPassword(reply->url());
    authenticator->setUser(request_.user);
    authenticator->setPassword(request_.password);
}

// The first rule that ends the call gives its reason.
void TviewerHttpCall::Stop(TviewerHttpAnswer::Outcome outcome) {
    if (!reply_ || stoppedAs_ != TviewerHttpAnswer::Outcome::Answered)
        return;
    stoppedAs_ = outcome;
    reply_->abort(); // finishes the reply at once
}

// Qt may finish a reply without error when the server closes the connection before the answer is
// whole, depending on whether the close is seen together with the last bytes: a compressed stream
// that stops inside, or fewer bytes than the answer declared. Empty when the answer is whole.
QString TviewerHttpCall::CutShortText(const QNetworkReply& reply) const {
    if (!answerBody_ || reply.error() != QNetworkReply::NoError)
        return {};
    if (!answerBody_->Complete())
        return UnpackFailureText(request_.url);
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && answerBody_->WireBytes() < length.toLongLong())
        return UnreachableText(request_.url, QNetworkReply::RemoteHostClosedError, {});
    return {};
}

void TviewerHttpCall::Complete() {
    idle_->Stop();
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    reply->deleteLater();
    reply->disconnect(this);
    if (stoppedAs_ == TviewerHttpAnswer::Outcome::Answered && FollowRedirect(*reply))
        return;
    deadline_->Stop();
    if (stoppedAs_ == TviewerHttpAnswer::Outcome::Answered)
        stoppedAs_ = TakeBody(*reply).value_or(TviewerHttpAnswer::Outcome::Answered);
    if (stoppedAs_ == TviewerHttpAnswer::Outcome::Answered) {
        failure_ = CutShortText(*reply);
        if (!failure_.isEmpty())
            stoppedAs_ = TviewerHttpAnswer::Outcome::NetworkError;
    }
    TviewerHttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stoppedAs_ != TviewerHttpAnswer::Outcome::TooLarge)
        answer.body = std::move(body_);
    body_.clear();
    if (stoppedAs_ != TviewerHttpAnswer::Outcome::Answered)
        answer.outcome = stoppedAs_;
    else if (answer.status >= 400)
        answer.outcome = TviewerHttpAnswer::Outcome::HttpError;
    else if (reply->error() != QNetworkReply::NoError)
        answer.outcome = TviewerHttpAnswer::Outcome::NetworkError;
    else
        answer.outcome = TviewerHttpAnswer::Outcome::Answered;
    answer.errorText = failure_.isEmpty() ? ErrorText(answer, *reply) : failure_;
    // Qt's network thread may go on reading what a stopped server still sends, on a connection
    // it keeps, and then serves no further request. A new thread with new connections does.
    if (stoppedAs_ != TviewerHttpAnswer::Outcome::Answered)
        network_->clearConnectionCache();
    Q_EMIT Finished(answer);
}

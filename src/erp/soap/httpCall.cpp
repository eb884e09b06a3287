#include "erp/soap/httpCall.h"

#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

QString Seconds(int milliseconds) {
    return QString::number((milliseconds + 999) / 1000);
}

QString ErrorText(const TviewerHttpRequest& request, const TviewerHttpAnswer& answer,
                  const QNetworkReply& reply) {
    const QString url = ShownUrl(request.url);
    switch (answer.outcome) {
    case TviewerHttpAnswer::Outcome::Answered:
        return {};
    case TviewerHttpAnswer::Outcome::HttpError:
        return Translate(QStringLiteral("Der Server %1 antwortet mit HTTP-Status %2 (%3)."))
            .arg(url, QString::number(answer.status),
                 reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    case TviewerHttpAnswer::Outcome::NetworkError:
        return Translate(QStringLiteral("Der Server %1 ist nicht erreichbar: %2"))
            .arg(url, reply.errorString());
    case TviewerHttpAnswer::Outcome::TimedOut:
        return Translate(QStringLiteral("Der Server %1 hat %2 Sekunden lang nicht geantwortet."))
            .arg(url, Seconds(request.idleTimeoutMs));
    case TviewerHttpAnswer::Outcome::Cancelled:
        return Translate(QStringLiteral("Der Aufruf von %1 wurde abgebrochen.")).arg(url);
    }
    return {};
}

} // namespace

QString ShownUrl(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

TviewerHttpCall::TviewerHttpCall(QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()), idle_(NewTimer()) {
    idle_->OnTimeout([this] { Stop(TviewerHttpAnswer::Outcome::TimedOut); });
    connect(network_.get(), &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply*, QAuthenticator* authenticator) { Answer(authenticator); });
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
    QUrl url = request.url;
    url.setUserInfo({}); // credentials go only to a challenge
    QNetworkRequest networkRequest(url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    reply_ = request.method == TviewerHttpRequest::Method::Post
                 ? network_->post(networkRequest, request.body)
                 : network_->get(networkRequest);
    // Every piece that arrives restarts the idle wait (Qt's progress signals come throttled).
    connect(reply_, &QNetworkReply::uploadProgress, this,
            [this] { idle_->Start(request_.idleTimeoutMs); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        idle_->Start(request_.idleTimeoutMs);
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        Q_EMIT Received(reply_->bytesAvailable(), length.isValid() ? length.toLongLong() : -1);
    });
    connect(reply_, &QNetworkReply::finished, this, &TviewerHttpCall::Complete);
    idle_->Start(request.idleTimeoutMs);
}

TviewerHttpAnswer TviewerHttpCall::Run(const TviewerHttpRequest& request) {
    return WaitForAnswer(*this, &TviewerHttpCall::Finished, [&] { Start(request); });
}

void TviewerHttpCall::Cancel() {
    Stop(TviewerHttpAnswer::Outcome::Cancelled);
}

// A second challenge means the server refused the user: the reply then ends with its status.
void TviewerHttpCall::Answer(QAuthenticator* authenticator) {
    if (challenged_ || request_.user.isEmpty())
        return;
    challenged_ = true;
    authenticator->setUser(request_.user);
    authenticator->setPassword(request_.password);
}

void TviewerHttpCall::Stop(TviewerHttpAnswer::Outcome outcome) {
    if (!reply_)
        return;
    stoppedAs_ = outcome;
    reply_->abort(); // finishes the reply at once
}

void TviewerHttpCall::Complete() {
    idle_->Stop();
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    reply->deleteLater();
    TviewerHttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    if (stoppedAs_ != TviewerHttpAnswer::Outcome::Answered)
        answer.outcome = stoppedAs_;
    else if (answer.status >= 400)
        answer.outcome = TviewerHttpAnswer::Outcome::HttpError;
    else if (reply->error() != QNetworkReply::NoError)
        answer.outcome = TviewerHttpAnswer::Outcome::NetworkError;
    else
        answer.outcome = TviewerHttpAnswer::Outcome::Answered;
    answer.errorText = ErrorText(request_, answer, *reply);
    Q_EMIT Finished(answer);
}

#include "update/httpDownload.h"

#include "erp/soap/httpCall.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace {
// The rate rule over the whole download, redirects included: at the end of every window since
// the first request the bytes received must have grown by the minimum, so that a chain of slow
// redirects counts against it as a slow answer does.
class TRateRule {
public:
    explicit TRateRule(const THttpDownloadBounds& bounds) : bounds_(bounds), window_(NewTimer()) {
        window_->OnTimeout([this] { EndWindow(); });
        window_->Start(bounds_.rateWindowMilliseconds);
    }

    void Count(qint64 bytes) { received_ += bytes; }
    // What the request under way does when a window ends below the minimum.
    void OnTooSlow(std::function<void()> tooSlow) { tooSlow_ = std::move(tooSlow); }
    QString TooSlowText(const QUrl& address) const {
        return Translate(QStringLiteral("Der Server %1 sendet seit %2 Sekunden weniger als %3 KB."))
            .arg(ShownUrl(address), QString::number(bounds_.rateWindowMilliseconds / 1000),
                 QString::number(bounds_.minBytesPerWindow / 1024));
    }

private:
    void EndWindow() {
        if (received_ - receivedAtWindowStart_ < bounds_.minBytesPerWindow) {
            if (tooSlow_)
                tooSlow_();
            return;
        }
        receivedAtWindowStart_ = received_;
        window_->Start(bounds_.rateWindowMilliseconds);
    }

    const THttpDownloadBounds& bounds_;
    std::unique_ptr<TviewerTimer> window_;
    std::function<void()> tooSlow_;
    qint64 received_ = 0;
    qint64 receivedAtWindowStart_ = 0;
};

// One request of a download and its answer. An answer that redirects ends at its head: only
// where it leads is kept, its body never reaches the file. Any other answer is the file, whose
// bytes go to the file as they come, from its start. Each run bounds its own answer by silence,
// too many bytes and a cancel request; the download's rate rule ends it too.
class TDownloadRun {
public:
    TDownloadRun(const TDownloadRequest& request, const THttpDownloadBounds& bounds,
                 TRateRule& rate, QFile& file, QUrl address)
        : request_(request), bounds_(bounds), rate_(rate), file_(file),
          address_(std::move(address)) {}

    // Sends the request and runs until its answer has ended.
    void Run(QNetworkAccessManager& network) {
        QNetworkRequest httpRequest{address_};
        httpRequest.setRawHeader("Accept-Encoding", httpAcceptedEncodings);
        httpRequest.setTransferTimeout(bounds_.stallMilliseconds);
        // Each redirect gets a request of its own (see Download), so one reply never carries
        // the bodies of two answers.
        httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::ManualRedirectPolicy);
        reply_.reset(network.get(httpRequest));
        // Keeps the reading buffer small: the bytes wait in the socket, not in memory.
        BoundReadBuffer(*reply_, 256 * 1024);
        Report(TDownloadStatus::connecting);
        QEventLoop loop;
        rate_.OnTooSlow([this] { Abort(rate_.TooSlowText(address_)); });
        QObject::connect(reply_.get(), &QNetworkReply::metaDataChanged, &loop,
                         [this] { TakeHead(); });
        QObject::connect(reply_.get(), &QIODevice::readyRead, &loop, [this] { TakeBytes(); });
        QObject::connect(reply_.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (request_.cancel) {
            QObject::connect(request_.cancel, &TviewerCallCancel::Cancelled, &loop,
                             [this] { Cancel(); });
            if (request_.cancel->IsCancelled())
                Cancel();
        }
        if (!reply_->isFinished())
            loop.exec();
        rate_.OnTooSlow(nullptr);
        TakeBytes();
    }

    bool Redirected() const { return answerKind_ == TAnswerKind::redirect; }
    // Where a redirect leads, resolved against the address asked.
    const QUrl& RedirectedTo() const { return redirectTarget_; }

    // The outcome of an answer that was no redirect: 0 when it ended well with the whole file
    // in place.
    TDownloadResult Finish() {
        const TDownloadResult result = Result();
        if (result.code == 0)
            Report(TDownloadStatus::endData);
        return result;
    }

private:
    // The head of the answer came (or its bytes before the head was told).
    void TakeHead() {
        if (answerKind_ != TAnswerKind::unknown || !reply_->isOpen())
            return;
        if (!reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        if (const std::optional<QUrl> target = RedirectTarget(*reply_, address_)) {
            answerKind_ = TAnswerKind::redirect;
            redirectTarget_ = *target;
            reply_->abort();
            return;
        }
        answerKind_ = TAnswerKind::file;
        body_.emplace(reply_->rawHeader("Content-Encoding"), request_.maxBytes);
        if (!file_.resize(0) || !file_.seek(0))
            return Abort(file_.errorString());
        Report(TDownloadStatus::beginData);
    }

    // The bytes that came go to the file, inflated a step at a time when the server compressed
    // them: a piece of a few hundred kilobytes that inflates to hundreds of megabytes never lies
    // in memory whole.
    void TakeBytes() {
        TakeHead();
        if (answerKind_ != TAnswerKind::file || !reply_->isOpen())
            return;
        const QByteArray wire = reply_->readAll();
        rate_.Count(wire.size());
        TviewerAnswerBody::Taken taken = TviewerAnswerBody::Taken::Ok;
        try {
            taken = body_->Take(wire, [this](QByteArrayView piece) { WriteToFile(piece); });
        } catch (const EFileError& error) {
            return Abort(error.Message());
        }
        switch (taken) {
        case TviewerAnswerBody::Taken::Ok:
            break;
        case TviewerAnswerBody::Taken::TooLarge:
            return Abort(Translate(QStringLiteral("Die Datei ist größer als erlaubt.")));
        case TviewerAnswerBody::Taken::Unreadable:
            return Abort(UnpackFailureText(address_));
        }
        Report(TDownloadStatus::data);
    }

    void WriteToFile(QByteArrayView piece) {
        if (file_.write(piece.data(), piece.size()) != piece.size())
            throw FileWriteError(request_.targetFile, file_.errorString());
    }

    // The progress counts the bytes as they come over the wire, as the announced length does.
    void Report(TDownloadStatus status) {
        if (request_.progress)
            request_.progress(status, body_ ? body_->WireBytes() : 0, Announced());
    }

    void Cancel() { Abort(Translate(QStringLiteral("Der Download wurde abgebrochen."))); }

    TDownloadResult Result() {
        if (!failure_.isEmpty())
            return {-1, failure_};
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Qt ends a transfer that stalls longer than its timeout as cancelled.
        if (reply_->error() == QNetworkReply::OperationCanceledError)
            return {-int(reply_->error()),
                    Translate(QStringLiteral("Der Server %1 hat %2 Sekunden lang nichts gesendet."))
                        .arg(ShownUrl(address_),
                             QString::number((bounds_.stallMilliseconds + 999) / 1000))};
        if (reply_->error() != QNetworkReply::NoError)
            return {status >= 400 ? status : -int(reply_->error()),
                    NetworkFailureText(reply_->error(), reply_->errorString())};
        if (!file_.flush())
            return {-1, file_.errorString()};
        if (!Complete())
            return {-1, Translate(QStringLiteral("Die Datei ist unvollständig."))};
        return {};
    }

    qint64 Announced() const {
        return reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    }

    // Without a length or chunks the end of the body is the end of the connection, which a cut
    // looks like too: such a body is never complete. A compressed one must also reach the end
    // of its stream.
    bool Complete() const {
        if (!body_ || !body_->Complete())
            return false;
        if (reply_->header(QNetworkRequest::ContentLengthHeader).isValid())
            return body_->WireBytes() == Announced();
        return reply_->rawHeader("Transfer-Encoding").toLower().contains("chunked");
    }

    void Abort(const QString& reason) {
        if (failure_.isEmpty())
            failure_ = reason;
        reply_->abort();
    }

    enum class TAnswerKind { unknown, redirect, file };

    const TDownloadRequest& request_;
    const THttpDownloadBounds& bounds_;
    TRateRule& rate_;
    QFile& file_;
    const QUrl address_;
    std::unique_ptr<QNetworkReply> reply_;
    TAnswerKind answerKind_ = TAnswerKind::unknown;
    std::optional<TviewerAnswerBody> body_; // once the answer is the file
    QUrl redirectTarget_;
    QString failure_;
};

// Why a redirect from one address to another is not followed; empty when it is. Only http and
// https lead on, and only to addresses the request accepts.
QString RedirectRefusal(const TDownloadRequest& request, const QUrl& from, const QUrl& to,
                        int redirectsSoFar) {
    const bool web = to.isValid() && (to.scheme() == u"http" || to.scheme() == u"https");
    if (!web || (request.acceptsAddress && !request.acceptsAddress(to)))
        return Translate(QStringLiteral("Der Server %1 leitet auf %2 um; diese Adresse wird "
                                        "nicht angenommen."))
            .arg(ShownUrl(from), ShownUrl(to));
    if (redirectsSoFar == httpMaxRedirects)
        return TooManyRedirectsText(from);
    return QString();
}

// Asks the request's address and follows its redirects, one request per address, until an
// answer is the file.
TDownloadResult Fetch(const TDownloadRequest& request, const THttpDownloadBounds& bounds,
                      QFile& file) {
    QNetworkAccessManager network;
    TRateRule rate(bounds);
    QUrl address(request.url);
    for (int redirects = 0;; ++redirects) {
        TDownloadRun run(request, bounds, rate, file, address);
        run.Run(network);
        if (!run.Redirected())
            return run.Finish();
        const QString refusal = RedirectRefusal(request, address, run.RedirectedTo(), redirects);
        if (!refusal.isEmpty())
            return {-1, refusal};
        address = run.RedirectedTo();
    }
}
} // namespace

TDownloadResult THttpDownloader::Download(const TDownloadRequest& request) {
    // The program's folder may be shared: a link planted under the update's name must not have
    // the download write elsewhere, and a named pipe there must not hold it up.
    QFile file;
    try {
        OpenRegularFile(file, request.targetFile, TFileAccess::writeAnew, TLinkAtName::refuse);
    } catch (const EFileError& error) {
        return {-1, error.Message()};
    }
    TDownloadResult result = Fetch(request, bounds_, file);
    if (result.code == 0) {
        result.written = IdentityOfOpenFile(file);
        return result;
    }
    file.close();
    QFile::remove(LocalPath(request.targetFile));
    return result;
}

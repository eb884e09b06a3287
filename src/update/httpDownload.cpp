#include "update/httpDownload.h"

#include "erp/soap/httpCall.h"
#include "foundation/text/translate.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {
constexpr int maxRedirects = 5;

// One download in progress: the reply's bytes go to the file as they come.
class TDownloadRun {
public:
    TDownloadRun(const TDownloadRequest& request, const THttpDownloadBounds& bounds,
                 QNetworkReply& reply, QFile& file)
        : request_(request), bounds_(bounds), reply_(reply), file_(file) {}

    void TakeBytes() {
        if (!reply_.isOpen())
            return;
        const QByteArray bytes = reply_.readAll();
        if (written_ + bytes.size() > request_.maxBytes)
            return Abort(Translate(QStringLiteral("Die Datei ist größer als erlaubt.")));
        if (file_.write(bytes) != bytes.size())
            return Abort(file_.errorString());
        written_ += bytes.size();
        Report(TDownloadStatus::data);
    }

    void Report(TDownloadStatus status) {
        if (request_.progress)
            request_.progress(status, written_, Announced());
    }

    // At the end of each window: fewer bytes than the minimum in it end the download.
    void CheckRate() {
        if (written_ - writtenAtWindowStart_ < bounds_.minBytesPerWindow)
            return Abort(Translate(QStringLiteral("Der Server %1 sendet seit %2 Sekunden "
                                                  "weniger als %3 KB."))
                             .arg(ShownUrl(QUrl(request_.url)),
                                  QString::number(bounds_.rateWindowMilliseconds / 1000),
                                  QString::number(bounds_.minBytesPerWindow / 1024)));
        writtenAtWindowStart_ = written_;
    }

    void Redirect(const QUrl& target) {
        if (request_.acceptsAddress && !request_.acceptsAddress(target))
            return Abort(Translate(QStringLiteral("Der Server %1 leitet auf %2 um; diese "
                                                  "Adresse wird nicht angenommen."))
                             .arg(ShownUrl(QUrl(request_.url)), ShownUrl(target)));
        Q_EMIT reply_.redirectAllowed();
    }

    // The head of an answer came. After a redirect, bytes already written were the body of the
    // redirect answer, not of the file: the file starts again with the answer from the new address.
    void BeginAnswer() {
        if (reply_.url() != answerUrl_) {
            answerUrl_ = reply_.url();
            if (!file_.resize(0) || !file_.seek(0))
                return Abort(file_.errorString());
            written_ = writtenAtWindowStart_ = 0;
        }
        Report(TDownloadStatus::beginData);
    }

    void Cancel() { Abort(Translate(QStringLiteral("Der Download wurde abgebrochen."))); }

    // 0 when the reply ended well with the whole file in place.
    TDownloadResult Result() {
        if (!failure_.isEmpty())
            return {-1, failure_};
        const int status = reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Qt ends a transfer that stalls longer than its timeout as cancelled.
        if (reply_.error() == QNetworkReply::OperationCanceledError)
            return {-int(reply_.error()),
                    Translate(QStringLiteral("Der Server %1 hat %2 Sekunden lang nichts gesendet."))
                        .arg(ShownUrl(QUrl(request_.url)),
                             QString::number((bounds_.stallMilliseconds + 999) / 1000))};
        if (reply_.error() != QNetworkReply::NoError)
            return {status >= 400 ? status : -int(reply_.error()),
                    NetworkFailureText(reply_.error(), reply_.errorString())};
        if (!file_.flush())
            return {-1, file_.errorString()};
        if (!Complete())
            return {-1, Translate(QStringLiteral("Die Datei ist unvollständig."))};
        return {};
    }

private:
    qint64 Announced() const {
        return reply_.header(QNetworkRequest::ContentLengthHeader).toLongLong();
    }

    // Without a length or chunks the end of the body is the end of the connection, which a cut
    // looks like too: such a body is never complete.
    bool Complete() const {
        if (reply_.header(QNetworkRequest::ContentLengthHeader).isValid())
            return written_ == Announced();
        return reply_.rawHeader("Transfer-Encoding").toLower().contains("chunked");
    }

    void Abort(const QString& reason) {
        if (failure_.isEmpty())
            failure_ = reason;
        reply_.abort();
    }

    const TDownloadRequest& request_;
    const THttpDownloadBounds& bounds_;
    QNetworkReply& reply_;
    QFile& file_;
    qint64 written_ = 0;
    qint64 writtenAtWindowStart_ = 0;
    QUrl answerUrl_{request_.url};
    QString failure_;
};
// Closes before removing: on a full disk the close's last write fails, and QFile::remove skips
// the removal when its own close reports an error.
void DiscardPartialFile(QFile& file) {
    file.close();
    file.remove();
}
} // namespace

TDownloadResult THttpDownloader::Download(const TDownloadRequest& request) {
    QFile file(request.targetFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {-1, file.errorString()};
    QNetworkAccessManager network;
    QNetworkRequest httpRequest{QUrl(request.url)};
    httpRequest.setTransferTimeout(bounds_.stallMilliseconds);
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
    httpRequest.setMaximumRedirectsAllowed(maxRedirects);
    // A download is never cached: Qt fails a redirected reply that turns caching on after the
    // redirect answer's body arrived.
    httpRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Keeps the reading buffer small: the bytes wait in the socket, not in memory.
    // The reply outlives the run that reads it: the last report still asks for its length.
    const std::unique_ptr<QNetworkReply> reply(network.get(httpRequest));
    reply->setReadBufferSize(256 * 1024);
    TDownloadRun run(request, bounds_, *reply, file);
    run.Report(TDownloadStatus::connecting);
    QEventLoop loop;
    QTimer rateWindow;
    QObject::connect(&rateWindow, &QTimer::timeout, &loop, [&run] { run.CheckRate(); });
    rateWindow.start(bounds_.rateWindowMilliseconds);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                     [&run] { run.BeginAnswer(); });
    QObject::connect(reply.get(), &QIODevice::readyRead, &loop, [&run] { run.TakeBytes(); });
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop,
                     [&run](const QUrl& target) { run.Redirect(target); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (request.cancel) {
        QObject::connect(request.cancel, &TviewerCallCancel::Cancelled, &loop,
                         [&run] { run.Cancel(); });
        if (request.cancel->IsCancelled())
            run.Cancel();
    }
    if (!reply->isFinished())
        loop.exec();
    run.TakeBytes();
    const TDownloadResult result = run.Result();
    if (result.code == 0)
        run.Report(TDownloadStatus::endData);
    else
        DiscardPartialFile(file);
    return result;
}

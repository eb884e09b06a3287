#include "update/httpDownload.h"

#include "foundation/text/translate.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {
// One download in progress: the reply's bytes go to the file as they come.
class TDownloadRun {
public:
    TDownloadRun(const TDownloadRequest& request, QNetworkReply& reply, QFile& file)
        : request_(request), reply_(reply), file_(file) {}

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

    // 0 when the reply ended well with every announced byte in the file.
    TDownloadResult Result() {
        if (!failure_.isEmpty())
            return {-1, failure_};
        const int status = reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply_.error() != QNetworkReply::NoError)
            return {status >= 400 ? status : -int(reply_.error()), reply_.errorString()};
        if (!file_.flush())
            return {-1, file_.errorString()};
        if (Announced() > 0 && written_ != Announced())
            return {-1, Translate(QStringLiteral("Die Datei ist unvollständig."))};
        return {};
    }

private:
    qint64 Announced() const {
        return reply_.header(QNetworkRequest::ContentLengthHeader).toLongLong();
    }

    void Abort(const QString& reason) {
        failure_ = reason;
        reply_.abort();
    }

    const TDownloadRequest& request_;
    QNetworkReply& reply_;
    QFile& file_;
    qint64 written_ = 0;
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
    httpRequest.setTransferTimeout(stallMilliseconds_);
    // Keeps the reading buffer small: the bytes wait in the socket, not in memory.
    // The reply outlives the run that reads it: the last report still asks for its length.
    const std::unique_ptr<QNetworkReply> reply(network.get(httpRequest));
    reply->setReadBufferSize(256 * 1024);
    TDownloadRun run(request, *reply, file);
    run.Report(TDownloadStatus::connecting);
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                     [&run] { run.Report(TDownloadStatus::beginData); });
    QObject::connect(reply.get(), &QIODevice::readyRead, &loop, [&run] { run.TakeBytes(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    run.TakeBytes();
    const TDownloadResult result = run.Result();
    if (result.code == 0)
        run.Report(TDownloadStatus::endData);
    else
        DiscardPartialFile(file);
    return result;
}

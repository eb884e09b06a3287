// An update file downloaded to disk: how far the process's peak memory grows while it streams.
// Sent as it is at 20 and 200 MB (flat: the same for both sizes), and compressed: a gzip bomb of
// 16 MB that would inflate to 16 GB and ends at the 1 GiB cap, and a valid file of 50 MB. The
// file comes from a server on the loopback address in a thread of this process that makes its
// bytes as it sends them, so that only the download's own memory shows.

#include "processMemory.h"
#include "support/gzip.h"
#include "update/httpDownload.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <mutex>

namespace {
constexpr qint64 pieceBytes = 64 << 10;
constexpr qint64 megabyte = 1 << 20;

// What the server sends: a unit repeated up to its length, compressed or not.
struct TBody {
    QByteArray unit;
    qint64 bytes = 0;
    bool gzip = false;
};
// Set before each download.
std::mutex bodyLock;
TBody body;

TBody Served() {
    const std::lock_guard guard(bodyLock);
    return body;
}

void Serve(TBody served) {
    const std::lock_guard guard(bodyLock);
    body = std::move(served);
}

// Answers every request with the body, written piece by piece as the socket empties.
class GeneratingServer : public QObject {
public:
    GeneratingServer() {
        server_->listen(QHostAddress::LocalHost);
        connect(server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server_->nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                const TBody served = Served();
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(served.bytes) +
                    (served.gzip ? "\r\nContent-Encoding: gzip" : "") +
                    "\r\nConnection: close\r\n\r\n");
                socket->setProperty("sent", qint64(0));
                WriteMore(socket);
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] { WriteMore(socket); });
        });
    }
    quint16 Port() const { return server_->serverPort(); }

private:
    static void WriteMore(QTcpSocket* socket) {
        const TBody served = Served();
        qint64 sent = socket->property("sent").toLongLong();
        while (sent < served.bytes && socket->bytesToWrite() < 4 * pieceBytes) {
            const qint64 at = sent % served.unit.size();
            const qint64 size = std::min(served.bytes - sent, served.unit.size() - at);
            socket->write(served.unit.constData() + at, size);
            sent += size;
        }
        socket->setProperty("sent", sent);
        if (sent == served.bytes && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    }
    QTcpServer* server_ = new QTcpServer(this);
};

// How a download must end: the file's size, or the reason it failed.
struct TOutcome {
    qint64 fileBytes = 0;
    const char* reason = "";
};

// Downloads what the server serves, each iteration, and tells how far the peak memory grew
// (peak_growth_MB).
void MeasureDownload(benchmark::State& state, const TBody& served, const TOutcome& expected) {
    Serve(served);
    // Made in its thread, so that its sockets belong to it.
    QThread serverThread;
    serverThread.start();
    QObject context;
    context.moveToThread(&serverThread);
    GeneratingServer* server = nullptr;
    QMetaObject::invokeMethod(
        &context, [&server] { server = new GeneratingServer; }, Qt::BlockingQueuedConnection);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("vorlix_viewer.update"));
    THttpDownloader downloader;
    qint64 growth = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const qint64 before = PeakResidentBytes();
        const TDownloadResult result = downloader.Download(
            {.url = QStringLiteral("http://127.0.0.1:%1/vorlix_viewer").arg(server->Port()),
             .targetFile = target,
             .maxBytes = qint64(1) << 30});
        growth = std::max(growth, PeakResidentBytes() - before);
        const qint64 fileBytes = result.code == 0 ? QFile(target).size() : 0;
        if (fileBytes != expected.fileBytes || result.reason != QString::fromUtf8(expected.reason))
            state.SkipWithError(result.reason.toUtf8().constData());
    }
    state.counters["peak_growth_MB"] = double(growth) / megabyte;
    if (expected.fileBytes > 0)
        state.SetBytesProcessed(state.iterations() * expected.fileBytes);
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}

void BM_UpdateDownload(benchmark::State& state) {
    const qint64 bytes = state.range(0) * megabyte;
    MeasureDownload(state, {QByteArray(pieceBytes, 'u'), bytes}, {bytes});
}
BENCHMARK(BM_UpdateDownload)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// A gzip member of a megabyte of zeros inflates a thousandfold: 16 MB of such members is a bomb
// of 16 GB, which the cap ends after 1 GiB. Gzip bodies may hold many members, one after another.
void BM_CompressedUpdateDownloadBomb(benchmark::State& state) {
    const QByteArray member = Gzip(QByteArray(megabyte, '\0'));
    MeasureDownload(state, {member, 16 * megabyte / member.size() * member.size(), true},
                    {0, "Die Datei ist größer als erlaubt."});
}
BENCHMARK(BM_CompressedUpdateDownloadBomb)->Unit(benchmark::kMillisecond)->Iterations(1);

// A valid compressed file that inflates to 50 MB.
void BM_CompressedUpdateDownload50MB(benchmark::State& state) {
    QByteArray text;
    for (int line = 0; text.size() < megabyte; ++line)
        text += "Arbeitsgang " + QByteArray::number(line) + " auf Ressource " +
                QByteArray::number(line % 997) + "\n";
    text.truncate(megabyte);
    const QByteArray member = Gzip(text);
    MeasureDownload(state, {member, 50 * member.size(), true}, {50 * megabyte});
}
BENCHMARK(BM_CompressedUpdateDownload50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

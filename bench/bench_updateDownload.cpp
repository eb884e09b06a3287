// An update file of 20 and 200 MB downloaded to disk: how far the process's peak memory grows
// while it streams (flat: the same for both sizes). The file comes from a server on the loopback
// address in a thread of this process that makes its bytes as it sends them, so that only the
// download's own memory shows.

#include "processMemory.h"
#include "update/httpDownload.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {
// The size of the file the server sends; set before each download.
std::atomic<qint64> fileBytes = 0;
constexpr qint64 pieceBytes = 64 << 10;

// Answers every request with fileBytes of a pattern, written piece by piece as the socket
// empties.
class GeneratingServer : public QObject {
public:
    GeneratingServer() {
        server_->listen(QHostAddress::LocalHost);
        connect(server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server_->nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(fileBytes.load()) +
                    "\r\nConnection: close\r\n\r\n");
                socket->setProperty("left", fileBytes.load());
                WriteMore(socket);
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] { WriteMore(socket); });
        });
    }
    quint16 Port() const { return server_->serverPort(); }

private:
    static void WriteMore(QTcpSocket* socket) {
        static const QByteArray piece(pieceBytes, 'u');
        qint64 left = socket->property("left").toLongLong();
        while (left > 0 && socket->bytesToWrite() < 4 * pieceBytes) {
            const qint64 size = std::min(left, pieceBytes);
            socket->write(piece.constData(), size);
            left -= size;
        }
        socket->setProperty("left", left);
        if (left == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    }
    QTcpServer* server_ = new QTcpServer(this);
};

void BM_UpdateDownload(benchmark::State& state) {
    fileBytes = state.range(0) << 20;
    // Made in its thread, so that its sockets belong to it.
    QThread serverThread;
    serverThread.start();
    QObject context;
    context.moveToThread(&serverThread);
    GeneratingServer* server = nullptr;
    QMetaObject::invokeMethod(
        &context, [&server] { server = new GeneratingServer; }, Qt::BlockingQueuedConnection);
    QTemporaryDir folder;
    THttpDownloader downloader;
    qint64 growth = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const qint64 before = PeakResidentBytes();
        const TDownloadResult result = downloader.Download(
            {.url = QStringLiteral("http://127.0.0.1:%1/vorlix_viewer").arg(server->Port()),
             .targetFile = folder.filePath(QStringLiteral("vorlix_viewer.update")),
             .maxBytes = qint64(1) << 30});
        growth = std::max(growth, PeakResidentBytes() - before);
        if (result.code != 0 ||
            QFile(folder.filePath(QStringLiteral("vorlix_viewer.update"))).size() != fileBytes)
            state.SkipWithError("download failed");
    }
    state.counters["peak_growth_MB"] = double(growth) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * fileBytes);
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}
BENCHMARK(BM_UpdateDownload)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Runs a small TCP server on its own thread and passes each received line to the handler. Run
 * accepts a client and Serve keeps it until it leaves, is dropped, or the server stops. The waits
 * are short, so that the stop flag is seen soon.
 */
#include "loopbackEdpServer.h"

#include "foundation/text/codepage1252.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <memory>

namespace {
// The server looks for its stop request this often while it waits.
constexpr int pollMs = 20;
} // namespace

TLoopbackEdpServer::TLoopbackEdpServer(THandler handler, QString greeting)
    : handler_(std::move(handler)), greeting_(std::move(greeting)) {
    std::future<int> port = listening_.get_future();
    thread_ = std::thread([this] { Run(); });
    // Blocks until Run has set the promise, so Port() is ready when the constructor returns.
    port_ = port.get();
}

TLoopbackEdpServer::~TLoopbackEdpServer() {
    stop_ = true;
    thread_.join();
}

QStringList TLoopbackEdpServer::ReceivedLines() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

void TLoopbackEdpServer::Run() {
    // Created inside the thread because Qt sockets must be used in the thread they belong to.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    listening_.set_value(server.serverPort());
    while (!stop_) {
        if (!server.waitForNewConnection(pollMs))
            continue;
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        Serve(*socket);
    }
}

void TLoopbackEdpServer::Serve(QTcpSocket& socket) {
    bool utf8 = false;
    // No event loop runs here, so the waiting itself sends the bytes; a failed wait ends the loop.
    auto flush = [&] {
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(pollMs * 50)) {
        }
    };
    // A pause ends early when the client has gone or the server stops.
    auto pause = [&](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (stop_ || socket.state() != QAbstractSocket::ConnectedState)
                return false;
            socket.waitForDisconnected(pollMs);
        }
        return true;
    };
    // If a pause is cut short, the remaining lines and the tail are not sent.
    auto write = [&](const TEdpServerReply& reply) {
        const bool trickle = reply.pauseMs > 0;
        for (const QString& line : reply.lines) {
            if (trickle && !pause(reply.pauseMs))
                return;
            socket.write((utf8 ? line.toUtf8() : EncodeCp1252(line)) + "\r\n");
            if (trickle)
                flush();
        }
        socket.write(reply.tail);
        flush();
    };
    write({.lines = {greeting_}});
    while (!stop_) {
        // Buffered lines are looked for before the connection state, so commands from a client
        // that has already gone are still handled.
        if (!socket.canReadLine()) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                return;
            socket.waitForReadyRead(pollMs);
            continue;
        }
        QByteArray bytes = socket.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QString command = QString::fromUtf8(bytes);
        {
            const std::lock_guard lock(mutex_);
            received_.append(command);
        }
        const TEdpServerReply reply = handler_(command);
        if (reply.action != TEdpServerReply::TAction::silence)
            write(reply);
        // Switched after the reply is written, so the answer to this command itself still goes out
        // in Windows-1252.
        if (command == u"SET|1|CHARSET|UTF-8|")
            utf8 = true;
        if (reply.action == TEdpServerReply::TAction::drop) {
            socket.disconnectFromHost();
            if (socket.state() != QAbstractSocket::UnconnectedState)
                socket.waitForDisconnected(pollMs * 50);
            return;
        }
    }
}

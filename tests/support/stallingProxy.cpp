/*
 * Relays TCP connections between local clients and a server on the same machine, and can hold back
 * the server's answers. The listener and its sockets live in a thread of their own, whose event
 * loop runs Accept, Up and Down. Client bytes are passed on in full, while server bytes pass only
 * as far as the budget allows.
 */
#include "support/stallingProxy.h"

#include "support/runInThread.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

StallingProxy::StallingProxy(int serverPort) : serverPort_(serverPort), thread_(new QThread) {
    thread_->start();
    RunInThread(*thread_, [this] {
        auto* server = new QTcpServer;
        // Port 0 lets the system pick a free port. RunInThread blocks, so port_ is set when the
        // constructor returns.
        server->listen(QHostAddress::LocalHost, 0);
        port_ = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, server,
                         [this, server] { Accept(*server); });
        listener_ = server;
    });
}

StallingProxy::~StallingProxy() {
    // The listener and its connections go in their own thread, which then ends.
    RunInThread(*thread_, [this] { delete listener_; });
    thread_->quit();
    // A QThread must not be destroyed while it still runs.
    thread_->wait();
    delete thread_;
}

void StallingProxy::StallAtClientText(const QByteArray& text) {
    // Up reads the text in the proxy's thread, while this may be called from another.
    const std::lock_guard lock(mutex_);
    stallText_ = text;
}

void StallingProxy::Accept(QTcpServer& server) {
    while (QTcpSocket* client = server.nextPendingConnection()) {
        client->setParent(&server);
        // Being a child of the client, which is a child of the server, the socket goes with either
        // of them.
        auto* upstream = new QTcpSocket(client);
        QObject::connect(upstream, &QTcpSocket::connected, client, [this, client, upstream] {
            QObject::connect(client, &QTcpSocket::readyRead, client,
                             [this, client, upstream] { Up(*client, *upstream); });
            // Bytes the client sent before the upstream connection stood have already been
            // signalled, so they are fetched here.
            Up(*client, *upstream);
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, client,
                         [this, client, upstream] { Down(*client, *upstream); });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        upstream->connectToHost(QHostAddress::LocalHost, quint16(serverPort_));
    }
}

void StallingProxy::Up(QTcpSocket& client, QTcpSocket& upstream) {
    const QByteArray bytes = client.readAll();
    {
        const std::lock_guard lock(mutex_);
        // Set before the text is passed on, so that its answer already meets the empty budget.
        if (!stallText_.isEmpty() && bytes.contains(stallText_))
            budget_ = 0;
    }
    upstream.write(bytes);
}

void StallingProxy::Down(QTcpSocket& client, QTcpSocket& upstream) {
    qint64 bytes = upstream.bytesAvailable();
    const qint64 budget = budget_;
    // A negative budget means no limit. With a budget of 100 and 150 bytes waiting, 100 pass, the
    // budget falls to 0 and 50 stay in the upstream socket's buffer.
    if (budget >= 0) {
        bytes = std::min(bytes, budget);
        budget_ = budget - bytes;
        heldBack_ = upstream.bytesAvailable() - bytes;
    }
    if (bytes > 0)
        client.write(upstream.read(bytes));
}

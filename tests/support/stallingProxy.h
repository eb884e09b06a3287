#pragma once
// A TCP proxy on the loopback address in front of a server on the loopback address, for tests
// of clients that wait for a database: it forwards both ways in a thread of its own until it is
// told to stall, then passes only so many more bytes of the server's answers and holds the rest
// back, keeping every connection open, as a server that stops sending in the middle of a result
// (or a firewall that dropped the connection's state) looks to the client. It can also stall at
// a statement of the client: the statement reaches the server, its answer never comes back.

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <mutex>

class QObject;
class QTcpServer;
class QTcpSocket;
class QThread;

class StallingProxy {
public:
    explicit StallingProxy(int serverPort);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    int Port() const { return port_; }
    // From now on the server's answers pass `bytes` more bytes in all, then nothing.
    void StallAfter(qint64 bytes) { budget_ = bytes; }
    // From the moment the client sends `text` (a statement such as "COMMIT"), the server's
    // answers pass nothing more.
    void StallAtClientText(const QByteArray& text);
    // The bytes of the server's answers held back so far.
    qint64 HeldBack() const { return heldBack_; }

private:
    void Accept(QTcpServer& server);
    // Forwards what the client sent, stalling first when it holds the text.
    void Up(QTcpSocket& client, QTcpSocket& upstream);
    // Forwards what the server sent as far as the stall lets it.
    void Down(QTcpSocket& client, QTcpSocket& upstream);

    const int serverPort_;
    std::atomic<qint64> budget_{-1}; // < 0: no stall
    std::atomic<qint64> heldBack_{0};
    std::mutex mutex_; // guards stallText_
    QByteArray stallText_;
    int port_ = 0;
    QThread* thread_;
    QTcpServer* listener_ = nullptr; // lives in the thread
};

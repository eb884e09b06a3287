#pragma once
// A TCP server on 127.0.0.1 (a free port) that answers EDP command lines from a script. It runs
// in a thread of its own and serves one connection at a time, accepting the next when the
// client has gone. Answers are written in Windows-1252 until the client has switched the
// character set with "SET|1|CHARSET|UTF-8|", in UTF-8 afterwards, as an abas server does.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

struct TEdpServerReply {
    enum class TAction {
        answer,  // write the lines
        silence, // write nothing
        drop     // write the lines, then close the connection
    };
    QStringList lines;
    TAction action = TAction::answer;
    int pauseMs = 0;   // a pause before each line: a server that trickles its answer
    QByteArray tail{}; // bytes written as they are after the lines, without a line end
};

class TLoopbackEdpServer {
public:
    using THandler = std::function<TEdpServerReply(const QString& aCommand)>;

    // The handler is called on the server's thread, once per command line.
    explicit TLoopbackEdpServer(THandler handler,
                                QString greeting = QStringLiteral("ACK|1|EDP-Server|VERSION|"));
    ~TLoopbackEdpServer();
    TLoopbackEdpServer(const TLoopbackEdpServer&) = delete;
    TLoopbackEdpServer& operator=(const TLoopbackEdpServer&) = delete;

    int Port() const { return port_; }
    // Every command line received so far, in order.
    QStringList ReceivedLines() const;

private:
    void Run();
    void Serve(class QTcpSocket& socket);

    THandler handler_;
    const QString greeting_;
    std::promise<int> listening_; // the port, once the server listens
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    QStringList received_;
    std::thread thread_;
};

#pragma once
// A LoopbackHttpServer on a thread of its own: it goes on sending while the test's thread is
// busy, as a real server does, and the test can wait until it has sent so much, for example to
// see how far a flooding server gets ahead of a client that does not read.

#include "support/loopbackHttpServer.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class ThreadedLoopbackServer {
public:
    explicit ThreadedLoopbackServer(const QList<LoopbackHttpServer::Answer>& answers);
    ~ThreadedLoopbackServer();
    ThreadedLoopbackServer(const ThreadedLoopbackServer&) = delete;
    ThreadedLoopbackServer& operator=(const ThreadedLoopbackServer&) = delete;

    QUrl Url() const { return url_; }
    // Blocks the calling thread, its event loop included, until the answers' bytes that have
    // left for the system (heads and framing included) reach `bytes`; false when they have not
    // after a minute, far longer than a server on the loopback address needs, so that a test
    // whose client stops the server fails instead of hanging.
    [[nodiscard]] bool WaitUntilSent(qint64 bytes);

private:
    QThread thread_;
    LoopbackHttpServer* server_ = nullptr; // lives in thread_
    QUrl url_;
    QMutex mutex_;
    QWaitCondition sentMore_;
    qint64 sent_ = 0; // guarded by mutex_
};

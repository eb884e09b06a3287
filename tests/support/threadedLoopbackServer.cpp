/*
 * Runs the HTTP server on a thread of its own and adds up the bytes it reports as written, so that
 * the test's thread can sleep until the sum reaches a mark.
 */
#include "support/threadedLoopbackServer.h"

#include "support/runInThread.h"

#include <QDeadlineTimer>

ThreadedLoopbackServer::ThreadedLoopbackServer(const QList<LoopbackHttpServer::Answer>& answers) {
    thread_.start();
    RunInThread(thread_, [this, &answers] {
        server_ = new LoopbackHttpServer;
        server_->Script(answers);
        url_ = server_->Url();
        QObject::connect(
            server_, &LoopbackHttpServer::BytesWritten, server_,
            [this](qint64 bytes) {
                const QMutexLocker lock(&mutex_);
                sent_ += bytes;
                sentMore_.wakeAll();
            },
            Qt::DirectConnection);
    });
}

ThreadedLoopbackServer::~ThreadedLoopbackServer() {
    // The server is deleted through its own thread, so this comes before quit(), while that thread
    // still takes calls.
    RunInThread(thread_, [this] { delete server_; });
    thread_.quit();
    thread_.wait();
}

bool ThreadedLoopbackServer::WaitUntilSent(qint64 bytes) {
    // One deadline for all rounds of the loop, so a trickle of bytes cannot stretch the minute.
    const QDeadlineTimer failAfter(60'000);
    const QMutexLocker lock(&mutex_);
    while (sent_ < bytes)
        if (!sentMore_.wait(&mutex_, failAfter))
            return false;
    return true;
}

#include "support/threadedLoopbackServer.h"

#include "support/runInThread.h"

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
    RunInThread(thread_, [this] { delete server_; });
    thread_.quit();
    thread_.wait();
}

void ThreadedLoopbackServer::WaitUntilSent(qint64 bytes) {
    const QMutexLocker lock(&mutex_);
    while (sent_ < bytes)
        sentMore_.wait(&mutex_);
}

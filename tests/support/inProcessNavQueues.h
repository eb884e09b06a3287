#pragma once
// NAV's message queues in memory: the queues a test creates exist, what is sent stays readable,
// and a message posted into a queue that is open for receiving is handed over at the event
// loop's next pass, one message per pass, as the system's queues deliver through the event
// loop. A test plays NAV by answering what it is sent (answerSent).

#include "erp/nav/requests/navQueue.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <deque>
#include <functional>

class InProcessNavQueues final : public TNavQueueSystem {
public:
    void Create(const QString& path) { queues_[path]; }
    // The messages sent into the queue, oldest first.
    QList<QByteArray> Sent(const QString& path) const { return queues_.value(path).sent; }
    int Opened(const QString& path) const { return queues_.value(path).opened; }
    // A message of NAV's into the queue.
    void Post(const QString& path, const QByteArray& message) {
        queues_[path].waiting.push_back(message);
        Deliver(path);
    }
    // The queue's next operation fails with the reason (an error the system reports).
    void FailNext(const QString& path, const QString& reason) { queues_[path].failure = reason; }
    // Called for every message sent: NAV's side of the conversation.
    std::function<void(const QString& path, const QByteArray& message)> answerSent;

    bool QueueExists(const QString& path) override { return queues_.contains(path); }
    std::unique_ptr<TNavQueue> Open(const QString& path, bool receive) override {
        ++queues_[path].opened;
        auto queue = std::make_unique<Queue>(*this, path);
        if (receive) {
            receiver_[path] = queue.get();
            Deliver(path);
        }
        return queue;
    }

private:
    struct State {
        std::deque<QByteArray> waiting;
        QList<QByteArray> sent;
        QString failure;
        int opened = 0;
    };

    class Queue final : public TNavQueue {
    public:
        Queue(InProcessNavQueues& owner, QString path) : owner_(owner), path_(std::move(path)) {}
        ~Queue() override {
            if (owner_.receiver_.value(path_) == this)
                owner_.receiver_.remove(path_);
        }
        QString Path() const override { return path_; }
        void Send(const QByteArray& message) override {
            State& state = owner_.queues_[path_];
            if (!state.failure.isEmpty())
                throw ENavQueueError(std::exchange(state.failure, {}));
            state.sent.append(message);
            if (owner_.answerSent)
                owner_.answerSent(path_, message);
        }
        int MessageCount() const override {
            State& state = owner_.queues_[path_];
            if (!state.failure.isEmpty() && OnError)
                OnError(std::exchange(state.failure, {}));
            return int(state.waiting.size()) + int(state.sent.size());
        }

        QObject context; // drops a pending delivery with the queue

    private:
        InProcessNavQueues& owner_;
        QString path_;
    };

    void Deliver(const QString& path) {
        Queue* queue = receiver_.value(path);
        if (!queue || queues_[path].waiting.empty())
            return;
        QMetaObject::invokeMethod(
            &queue->context,
            [this, path, queue] {
                State& state = queues_[path];
                if (state.waiting.empty() || !queue->OnReceiveMessage)
                    return;
                queue->OnReceiveMessage(state.waiting.front());
                state.waiting.pop_front();
                Deliver(path);
            },
            Qt::QueuedConnection);
    }

    QHash<QString, State> queues_;
    QHash<QString, Queue*> receiver_;
};

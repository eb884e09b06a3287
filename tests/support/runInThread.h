#pragma once
// Runs a piece of work in the event loop of another thread and waits for its end, so that the
// objects it makes live in that thread.

#include <QObject>
#include <QThread>

template <class Work> void RunInThread(QThread& thread, Work work) {
    // The call needs a receiver in the thread; it leaves the thread again before it goes, since
    // an object may be destroyed only in its own thread.
    QObject context;
    context.moveToThread(&thread);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            work();
            context.moveToThread(nullptr);
        },
        Qt::BlockingQueuedConnection);
}

/*
 * Hands one call at a time from the waiting caller to a worker thread. Run stores a pointer and
 * wakes Loop, which runs the call and reports its end through the shared flags; meanwhile Run
 * wakes after each slice to check the rules. One mutex and one condition variable serve both
 * directions.
 */
#include "erp/sql/sqlWait.h"

#include "erp/sql/sqlConnection.h"
#include "foundation/text/translate.h"

namespace {
// How often a waiting caller looks at its rules and keeps its window drawn.
constexpr std::chrono::milliseconds waitSlice{100};
} // namespace

QString WaitEndReason(const TSqlWaitRules& rules) {
    if (rules.cancelled && rules.cancelled())
        return Translate(QStringLiteral("Das Warten auf den Datenbank-Server wurde abgebrochen."));
    if (rules.deadline.hasExpired())
        return rules.deadlinePassedText;
    return QString();
}

TSqlCallThread::TSqlCallThread() : thread_([this] { Loop(); }) {}

TSqlCallThread::~TSqlCallThread() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TSqlCallThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_)
            return;
        const std::function<void()>& call = *pending_;
        pending_ = nullptr;
        // The call runs unlocked, since AwaitEnd needs the mutex to return after each slice.
        lock.unlock();
        std::exception_ptr failure;
        try {
            call();
        } catch (...) {
            // An exception leaving the thread's function would terminate the program, so it is
            // carried over to Run.
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        ended_ = true;
        changed_.notify_all();
    }
}

bool TSqlCallThread::AwaitEnd(std::chrono::milliseconds slice) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, slice, [this] { return ended_; });
}

void TSqlCallThread::Run(const std::function<void()>& call, const TSqlWaitRules& rules,
                         const std::function<void()>& cutLink) {
    // A job whose time is up starts no further call, however short.
    QString reason = WaitEndReason(rules);
    if (!reason.isEmpty())
        throw ESqlWaitEnded(reason, false);
    {
        const std::lock_guard lock(mutex_);
        pending_ = &call;
        // Without this reset AwaitEnd would see the previous call's end.
        ended_ = false;
        failure_ = nullptr;
    }
    changed_.notify_all();
    while (!AwaitEnd(waitSlice)) {
        // Once a reason is set the link is not cut again, but the loop still waits, because the
        // thread is using the caller's function object.
        if (reason.isEmpty()) {
            reason = WaitEndReason(rules);
            if (!reason.isEmpty())
                cutLink();
        }
        if (rules.keepResponsive)
            rules.keepResponsive();
    }
    // The reason outranks the failure, which may merely come from the cut link.
    if (!reason.isEmpty())
        throw ESqlWaitEnded(reason);
    if (failure_)
        std::rethrow_exception(failure_);
}

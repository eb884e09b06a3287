#pragma once
// How a caller waits for its database, and the thread a connection's calls run on so that the
// wait can end while the driver still waits. A driver's query time-out asks the server to
// cancel; a server that stopped sending in the middle of an answer (or a connection whose
// state a firewall dropped) has nothing to cancel, and the driver waits for bytes that never
// come. The caller therefore waits for the call's thread by its own rules, and when those end
// the wait it cuts the connection's link, which ends the driver's wait with an error.

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

struct TSqlWaitRules {
    // The end of the whole job the calls belong to (a load, a write-back); none by default.
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    QString deadlinePassedText; // the reason when the deadline has passed
    // Asked while waiting: the planner pressed cancel.
    std::function<bool()> cancelled;
    // Called while waiting, so that a window stays drawn and its cancel button works.
    std::function<void()> keepResponsive;
};

// The reason the rules end a wait now; empty while it may go on.
QString WaitEndReason(const TSqlWaitRules& rules);

// One thread that runs the calls given to it one at a time, for as long as it lives.
class TSqlCallThread {
public:
    TSqlCallThread();
    // Ends the thread after the call under way.
    ~TSqlCallThread();
    TSqlCallThread(const TSqlCallThread&) = delete;
    TSqlCallThread& operator=(const TSqlCallThread&) = delete;

    // Runs call on the thread and waits for it under rules; raises what the call raised. When
    // the rules end the wait first, cutLink is called to make the call end, its end is awaited,
    // and ESqlWaitEnded is raised with the rules' reason. A job whose rules have ended starts no
    // further call.
    void Run(const std::function<void()>& call, const TSqlWaitRules& rules,
             const std::function<void()>& cutLink);

private:
    void Loop();
    // Waits up to the slice for the call's end; whether it has ended.
    bool AwaitEnd(std::chrono::milliseconds slice);

    std::mutex mutex_; // guards everything below
    std::condition_variable changed_;
    const std::function<void()>* pending_ = nullptr;
    bool ended_ = false;
    bool quit_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last: starts when the rest is ready
};

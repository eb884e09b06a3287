#pragma once
// The lock of a shop-floor message list. The polling thread holds it only while it appends the
// rows it has already fetched, the main thread while it applies, shows, saves or loads the
// list; nobody shows a window or waits for a database while holding it, so a plain mutex does.

#include <atomic>
#include <mutex>

class TviewerMessageLock {
public:
    void lock() {
        mutex_.lock();
        acquisitions_.fetch_add(1, std::memory_order_relaxed);
    }
    void unlock() { mutex_.unlock(); }
    // How often the lock was taken, so that a test can see that a pass takes it once.
    int Acquisitions() const { return acquisitions_.load(std::memory_order_relaxed); }

private:
    std::mutex mutex_;
    std::atomic<int> acquisitions_{0};
};

using TviewerMessageGuard = std::lock_guard<TviewerMessageLock>;

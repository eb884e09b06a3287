/*
 * Supplies timers and steady time from Qt unless another source is bound. Two file-level pointers
 * hold the bindings and are read at each call, so rebinding leaves existing timers alone. Neither
 * pointer owns its object, which must outlive the binding.
 */
#include "foundation/timers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace {

class QtTimer final : public TviewerTimer {
public:
    QtTimer() {
        timer_.setSingleShot(true);
        // The connection ends with timer_, a member, so the captured pointer is not used after
        // destruction.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Expire(); });
    }
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class QtTimerFactory final : public TviewerTimerFactory {
public:
    std::unique_ptr<TviewerTimer> NewTimer() override { return std::make_unique<QtTimer>(); }
};

class SystemSteadyClock final : public TviewerSteadyClock {
public:
    SystemSteadyClock() { elapsed_.start(); }
    qint64 Milliseconds() const override { return elapsed_.elapsed(); }

private:
    QElapsedTimer elapsed_;
};

QtTimerFactory qtTimers;
TviewerTimerFactory* boundTimers = &qtTimers;

// Built at first use and counting from then, so only differences between readings carry meaning.
const TviewerSteadyClock& SystemSteady() {
    static const SystemSteadyClock clock;
    return clock;
}
const TviewerSteadyClock* boundSteadyClock = nullptr;

} // namespace

std::unique_ptr<TviewerTimer> NewTimer() {
    return boundTimers->NewTimer();
}

TviewerTimerFactory& SystemTimers() {
    return qtTimers;
}

TviewerTimerFactory* BindTimerFactory(TviewerTimerFactory* factory) {
    // Null stands for Qt's timers in both directions, so passing the returned value back restores
    // the earlier binding.
    TviewerTimerFactory* previous = std::exchange(boundTimers, factory ? factory : &qtTimers);
    return previous == &qtTimers ? nullptr : previous;
}

void PauseOnEventLoop(int milliseconds) {
    QEventLoop loop;
    const std::unique_ptr<TviewerTimer> timer = NewTimer();
    timer->OnTimeout([&loop] { loop.quit(); });
    timer->Start(milliseconds);
    // The expiry must arrive while exec runs; a quit before that is lost and the call would not
    // return.
    loop.exec();
}

qint64 SteadyMilliseconds() {
    return (boundSteadyClock ? *boundSteadyClock : SystemSteady()).Milliseconds();
}

const TviewerSteadyClock* BindSteadyClock(const TviewerSteadyClock* clock) {
    return std::exchange(boundSteadyClock, clock);
}

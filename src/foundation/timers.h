#pragma once
// Timers and the steady clock behind small interfaces. Debounced resizes, delayed balloon
// hints, the look for a signal file and the throttled log refresh wait for time to pass; the
// program binds nothing and gets Qt's timers and the system's steady clock, while tests bind
// doubles that move only when the test moves them, so that no test waits or depends on how
// fast the machine is.

#include <QtGlobal>
#include <functional>
#include <memory>

// A single-shot timer: Start (again) arms it, and the handler runs once when it expires,
// from the event loop.
class TviewerTimer {
public:
    virtual ~TviewerTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    void OnTimeout(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void Expire() const {
        if (handler_)
            handler_();
    }

private:
    std::function<void()> handler_;
};

// Makes the timers of the objects created while it is bound.
class TviewerTimerFactory {
public:
    virtual ~TviewerTimerFactory() = default;
    virtual std::unique_ptr<TviewerTimer> NewTimer() = 0;
};

// A new timer of the bound factory (by default one on Qt's event loop).
std::unique_ptr<TviewerTimer> NewTimer();
// Qt's timers whatever is bound: for objects that live as long as the process and so must not
// keep a timer of a test's factory.
TviewerTimerFactory& SystemTimers();
// Binds a factory (nullptr: Qt's timers); returns the one bound before.
TviewerTimerFactory* BindTimerFactory(TviewerTimerFactory* factory);
// Lets the event loop run until a timer of the bound factory expires after the time, so that
// windows keep drawing and queued calls arrive while the caller waits in steps.
void PauseOnEventLoop(int milliseconds);

// Milliseconds of a clock that only moves forward, for measuring intervals.
class TviewerSteadyClock {
public:
    virtual ~TviewerSteadyClock() = default;
    virtual qint64 Milliseconds() const = 0;
};

qint64 SteadyMilliseconds();
// Binds a steady clock (nullptr: the system's); returns the one bound before.
const TviewerSteadyClock* BindSteadyClock(const TviewerSteadyClock* clock);

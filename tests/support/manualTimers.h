#pragma once
// Timers that expire only when the test fires them (or, with expiresOnEventLoop, at the event
// loop's next pass whatever the interval), and a steady clock that the test advances; each is
// bound for its lifetime and then gives back what was bound before.

#include "foundation/timers.h"
#include "support/serviceBinding.h"

#include <QObject>
#include <algorithm>
#include <map>
#include <vector>

class ManualTimers final : public TviewerTimerFactory {
public:
    class Timer final : public TviewerTimer {
    public:
        explicit Timer(ManualTimers& owner) : owner_(&owner) {}
        ~Timer() override {
            if (owner_)
                std::erase(owner_->timers_, this);
        }

        void Start(int milliseconds) override {
            interval = milliseconds;
            active_ = true;
            if (owner_)
                ++owner_->starts_[milliseconds];
            if (owner_ && owner_->expiresOnEventLoop)
                QMetaObject::invokeMethod(
                    &context_, [this] { Fire(); }, Qt::QueuedConnection);
        }
        void Stop() override { active_ = false; }
        bool IsActive() const override { return active_; }

        // Expires the timer when it is armed; true when it was.
        bool Fire() {
            if (!active_)
                return false;
            active_ = false;
            Expire();
            return true;
        }

        int interval = 0; // of the last start

    private:
        friend class ManualTimers;
        ManualTimers* owner_; // nullptr once the factory is gone: the timer never expires
        bool active_ = false;
        QObject context_; // drops a queued expiry with the timer
    };

    ManualTimers() = default;
    // A timer that outlives the factory stays inert.
    ~ManualTimers() override {
        for (Timer* timer : timers_)
            timer->owner_ = nullptr;
    }
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    std::unique_ptr<TviewerTimer> NewTimer() override {
        auto timer = std::make_unique<Timer>(*this);
        timers_.push_back(timer.get());
        return timer;
    }

    // Expires every timer armed now, once; the number expired.
    int FireArmed() {
        const std::vector<Timer*> armed = Armed();
        int fired = 0;
        for (Timer* timer : armed)
            if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end() && timer->Fire())
                ++fired;
        return fired;
    }
    std::vector<Timer*> Armed() const {
        std::vector<Timer*> armed;
        std::copy_if(timers_.begin(), timers_.end(), std::back_inserter(armed),
                     [](const Timer* timer) { return timer->IsActive(); });
        return armed;
    }

    // How often a timer of this interval was started, those gone included: a bound meant to be
    // armed once for a whole job shows here whether it was armed anew on the way.
    int Starts(int interval) const {
        const auto found = starts_.find(interval);
        return found == starts_.end() ? 0 : found->second;
    }

    bool expiresOnEventLoop = false;

private:
    std::vector<Timer*> timers_;
    std::map<int, int> starts_; // by interval
    ServiceBinding<TviewerTimerFactory, BindTimerFactory> binding_{this};
};

class ManualSteadyClock final : public TviewerSteadyClock {
public:
    qint64 Milliseconds() const override { return now_; }
    void Advance(qint64 milliseconds) { now_ += milliseconds; }

private:
    qint64 now_ = 0;
    ServiceBinding<const TviewerSteadyClock, BindSteadyClock> binding_{this};
};

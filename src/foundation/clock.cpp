#include "foundation/clock.h"

#include <QDateTime>
#include <utility>

namespace {

// The system clock in local time. Reading the clock is cheap, but its conversion to local time
// consults the time-zone rules on every call, which costs a thousand times as much (thousands of
// entities read their creation time while a plan is imported). The local offset is therefore
// looked up once per second of the clock, per thread: an offset changes only on a whole second.
class SystemClock final : public IClock {
public:
    TDateTime Now() const override {
        constexpr qint64 msecsPerDay = 86'400'000;
        constexpr qint64 unixEpochDay = 25569; // 1970-01-01 as TDateTime
        const qint64 utc = QDateTime::currentMSecsSinceEpoch();
        thread_local qint64 offsetSecond = -1;
        thread_local qint64 offsetMsecs = 0;
        if (utc / 1000 != offsetSecond) {
            offsetSecond = utc / 1000;
            offsetMsecs = qint64{QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()} * 1000;
        }
        const qint64 local = utc + offsetMsecs;
        return ComposeDateTime(static_cast<double>(unixEpochDay + local / msecsPerDay),
                               static_cast<double>(local % msecsPerDay) / MSecsPerDay);
    }
};

const SystemClock systemClock;
const IClock* currentClock = &systemClock;

} // namespace

TDateTime Now() {
    return currentClock->Now();
}

const IClock* SetClock(const IClock* clock) {
    return std::exchange(currentClock, clock ? clock : &systemClock);
}

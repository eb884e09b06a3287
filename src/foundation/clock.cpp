#include "foundation/clock.h"

#include <QDateTime>
#include <utility>

namespace {

class SystemClock final : public IClock {
public:
    TDateTime Now() const override { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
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

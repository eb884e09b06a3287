#include "foundation/clock.h"

#include <QDateTime>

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

void SetClock(const IClock* clock) {
    currentClock = clock ? clock : &systemClock;
}

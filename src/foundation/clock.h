#pragma once
// The process-wide clock. Code asks Now() instead of the system so that tests can fix the time.

#include "foundation/dateTime.h"

class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() const = 0;
};

// Local time from the process-wide clock.
TDateTime Now();

// Replaces the process-wide clock; nullptr restores the system clock. The caller keeps
// ownership and must restore the clock before the replacement is destroyed. Returns the clock
// replaced, to be set again afterwards.
const IClock* SetClock(const IClock* clock);

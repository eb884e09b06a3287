#pragma once
// A clock that stands still at a chosen time; installed for its lifetime, then the clock it
// replaced is back.

#include "foundation/clock.h"
#include "support/serviceBinding.h"

class FixedClock final : public IClock {
public:
    explicit FixedClock(TDateTime now) : now_(now) {}
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void Advance(TDateTime days) { now_ += days; }

private:
    TDateTime now_;
    ServiceBinding<const IClock, SetClock> binding_{this};
};

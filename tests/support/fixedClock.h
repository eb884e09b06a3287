#pragma once
// A clock that stands still at a chosen time; installed for its lifetime.

#include "foundation/clock.h"

class FixedClock final : public IClock {
public:
    explicit FixedClock(TDateTime now) : now_(now) { SetClock(this); }
    ~FixedClock() override { SetClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void Advance(TDateTime days) { now_ += days; }

private:
    TDateTime now_;
};

#pragma once
// A simulation counterpart that only marks a process as taking part in the simulation.

#include "data/dataServices.h"

class SimCounterpartStub final : public TviewerSimCounterpart {
public:
    bool simFix() const override { return false; }
    void ZeroizeTimePreSim() override {}
    void RestoreTimesAfterSim() override {}
};

#pragma once
// The sample plan imported and scheduled by a full simulation run that starts at its data time
// stamp, as the charts and exports of a scheduled plan see it.

#include "foundation/helpFunctions.h"
#include "sim/sim.h"
#include "support/exchange/samplePlanImport.h"

inline void ImportAndScheduleSamplePlan(PlanFixture& plan, const TempFolder& folder) {
    ImportSamplePlan(plan, folder);
    TviewerSim sim(plan.data);
    sim.settings().simStart = TimestampToDateTime(sampleTimestamp);
    sim.DoAll();
}

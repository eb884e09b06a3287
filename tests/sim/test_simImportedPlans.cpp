// A whole run on the sample plan of the repository, loaded through the import as a planner opens
// it (its machines share tools): every operation the run takes is scheduled, and no resource
// runs more operations at once than it has units.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "foundation/helpFunctions.h"
#include "sim/sim.h"
#include "support/exchange/samplePlanImport.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Operations the run took and did not schedule.
QStringList UnscheduledOperations(const TviewerData& data) {
    QStringList keys;
    for (const TviewerDataAG* ag : *data.Arbeitsgaenge)
        if (const TviewerSimAG* simAG = SimAGOf(*ag); simAG && !simAG->isDone)
            keys << ag->originalID;
    return keys;
}

// Limited resources on which, at some operation's start, more operations run than it has units.
QStringList OverbookedResources(const TviewerData& data) {
    QStringList keys;
    for (TviewerDataRessource* resource : *data.Ressourcen) {
        if (resource->capaType != TRessourceCapacityType::rctLimitedCapacity)
            continue;
        const QList<TviewerDataAG*>& ags = resource->AGs();
        for (const TviewerDataAG* ag : ags) {
            const auto running = std::count_if(ags.begin(), ags.end(), [ag](const auto* other) {
                return other->StartIst <= ag->StartIst + 1e-7 &&
                       other->resultEndTime > ag->StartIst + 1e-7;
            });
            if (running > resource->GetQuantityForTime(ag->StartIst)) {
                keys << resource->originalID;
                break;
            }
        }
    }
    return keys;
}

TEST(SamplePlanRun, EveryOperationIsScheduledWithinTheUnitsOfItsResources) {
    TempFolder folder;
    PlanFixture plan;
    WarningCapture warnings;
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile, CopySamplePlan(folder), true, false);
    ASSERT_GT(plan.data.Arbeitsgaenge->Count(), 0);
    TviewerSim sim(plan.data);
    sim.simStart = TimestampToDateTime(sampleTimestamp);

    sim.DoAll();

    EXPECT_EQ(UnscheduledOperations(plan.data), QStringList());
    EXPECT_EQ(OverbookedResources(plan.data), QStringList());
}

} // namespace

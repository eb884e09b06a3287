// A whole run on the sample plan of the repository, loaded through the import as a planner opens
// it (its machines share tools): every operation the run takes is scheduled, and no resource
// runs more operations at once than it has units.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/helpFunctions.h"
#include "sim/scheduleSummary.h"
#include "sim/sim.h"
#include "sim/simScheduleChecks.h"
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

TEST(SamplePlanRun, EveryOperationIsScheduledWithinTheUnitsOfItsResources) {
    TempFolder folder;
    PlanFixture plan;
    WarningCapture warnings;
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile, CopySamplePlan(folder), true, false);
    ASSERT_GT(plan.data.Arbeitsgaenge->Count(), 0);
    TviewerSim sim(plan.data);
    sim.settings().simStart = TimestampToDateTime(sampleTimestamp);

    sim.DoAll();

    EXPECT_EQ(UnscheduledOperations(plan.data), QStringList());
    EXPECT_EQ(OverbookedResources(plan.data), QStringList());
    QList<TviewerDataRessource*> resources;
    for (TviewerDataRessource* resource : *plan.data.Ressourcen)
        resources.append(resource);
    ExpectKeptSchedule(ScheduleSummary(*plan.data.Auftraege, resources),
                       QStringLiteral("samplePlan.txt"));
}

// An operation whose tear-down is shorter than its transport time: its successor follows once
// both have passed, and nothing is lost.
TEST(SamplePlanRun, ASuccessorWaitsForTheLongerOfTearDownAndTransport) {
    TempFolder folder;
    PlanFixture plan;
    WarningCapture warnings;
    ImportSamplePlan(plan, folder);
    const auto withSuccessor =
        std::find_if(plan.data.Arbeitsgaenge->begin(), plan.data.Arbeitsgaenge->end(),
                     [](const TviewerDataAG* ag) {
                         return !ag->Fixiert && !ag->isFinished && ag->succAGList().count() == 1;
                     });
    ASSERT_NE(withSuccessor, plan.data.Arbeitsgaenge->end());
    TviewerDataAG& ag = **withSuccessor;
    ag.SetSeldom(&TviewerDataAGSeldom::Abruestzeit, 1.0 / 24);
    ag.TransportLiegezeit = 3.0 / 24;
    TviewerSim sim(plan.data);
    sim.settings().simStart = TimestampToDateTime(sampleTimestamp);

    sim.DoAll();

    EXPECT_EQ(UnscheduledOperations(plan.data), QStringList());
    const TviewerDataAG& successor = *ag.succAGList().first();
    EXPECT_GE(successor.StartIst, ag.resultEndTime + 3.0 / 24 - OneMillisecond)
        << ag.originalID.toStdString();
}

} // namespace

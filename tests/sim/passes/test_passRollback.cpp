// A cancelled whole-plan pass leaves the plan as it found it: the sample plan, scheduled by a
// run, goes through a full backward pass and is put back, and a pass cancelled in its second
// run through the status window's cancel button changes nothing.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "sim/passes/passRollback.h"
#include "sim/passes/planPasses.h"
#include "support/sim/scheduledSamplePlan.h"

#include <gtest/gtest.h>

namespace {

// Every time, resource, lane and mark a pass may change, one line per entity.
QStringList PlanState(const TviewerData& data) {
    QStringList lines;
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    for (const TviewerDataAG* ag : *data.Arbeitsgaenge) {
        QStringList resources;
        for (const TviewerDataRessource* resource : ag->RessourceMaschine())
            resources << resource->originalID;
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(ag->originalID, number(ag->StartIst), number(ag->StopIst()),
                          resources.join(u','), number(ag->t_r))
                     .arg(ag->isCriticalPath)
                     .arg(ag->Positions.Count());
    }
    for (const TviewerDataProzessKeinAG* process : data.CreateNonAGprocList(true))
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(process->originalID, number(process->StartIst),
                          number(process->resultEndTime))
                     .arg(int(process->dataConflict));
    lines << number(data.minAGStart) + u' ' + number(data.maxAGEnd);
    return lines;
}

struct SamplePass {
    SamplePass() { ImportAndScheduleSamplePlan(plan, folder); }
    void Backward(TviewerPlanPasses& passes) const {
        passes.BackwardAllPrimary(
            {.nowTime = TimestampToDateTime(sampleTimestamp), .aDoPostProcs = true});
    }
    TempFolder folder;
    PlanFixture plan;
};

TEST(PassRollbackTest, APutBackPlanIsThePlanBeforeTheBackwardPass) {
    SamplePass sample;
    const QStringList before = PlanState(sample.plan.data);
    TviewerPassRollback rollback(sample.plan.data);
    TviewerPlanPasses passes(sample.plan.data);
    sample.Backward(passes);
    ASSERT_NE(PlanState(sample.plan.data), before);

    rollback.Restore();

    EXPECT_EQ(PlanState(sample.plan.data), before);
    EXPECT_FALSE(sample.plan.data.backwardMode);
}

TEST(PassRollbackTest, APassCancelledInItsSecondRunChangesNothing) {
    SamplePass sample;
    const QStringList before = PlanState(sample.plan.data);
    int runs = 0;
    // The second run begins once the first has laid every primary order anew.
    const QMetaObject::Connection connection =
        QObject::connect(&viewerLog(), &Tviewer_log::progressShown, [&runs](int) {
            if (++runs == 2)
                viewerLog().ButtonCancelClick();
        });

    const bool completed = RunCancellablePass(
        sample.plan.data, true, [&sample](TviewerPlanPasses& passes) { sample.Backward(passes); });
    QObject::disconnect(connection);

    EXPECT_FALSE(completed);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PlanState(sample.plan.data), before);
    EXPECT_EQ(viewerLog().procCancel(), nullptr);
}

TEST(PassRollbackTest, AnUncancelledPassCompletes) {
    SamplePass sample;
    const QStringList before = PlanState(sample.plan.data);
    EXPECT_TRUE(RunCancellablePass(sample.plan.data, true,
                                   [](TviewerPlanPasses& passes) { passes.ForwardAllProcs(0); }));
    EXPECT_NE(PlanState(sample.plan.data), before);
}

} // namespace

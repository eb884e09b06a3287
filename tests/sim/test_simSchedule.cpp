// Whole runs on a small plant: every operation is scheduled once, no resource runs more than it
// can, no operation starts before its predecessors and supplies allow, and runs repeat exactly.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Three machines (M3 works only from 06:00 to 14:00), an unlimited test bench U; five orders of
// three or four operations crossing the machines, one of them fixed, one waiting for a purchase
// order, one with a manual release.
class SmallPlant : public testing::Test {
protected:
    SmallPlant() {
        TviewerDataPeriode& shift = p.plan.build.ShiftPlan("M3-Plan", Day - 7, Day + 60, &m3, 1);
        p.plan.build.Shift(shift, Hours(6), Hours(14));
        const QList<QList<TviewerDataRessource*>> routes = {
            {&u, &m1, &m2, &m3}, {&m1, &m2, &m3}, {&m2, &m1, &u}, {&m3, &m1, &m2}, {&m1, &m3}};
        for (int index = 0; index < routes.size(); ++index) {
            TviewerDataAuftrag& order = p.plan.build.Order(QStringLiteral("A%1").arg(index));
            TviewerDataAG* previous = nullptr;
            for (int step = 0; step < routes[index].size(); ++step) {
                TviewerDataAG& ag =
                    p.Operation(QStringLiteral("A%1-%2").arg(index).arg(10 * (step + 1)), order,
                                {routes[index][step]}, Day + 10, 1 + (index + step) % 3);
                if (previous)
                    p.plan.build.Chain(*previous, ag);
                previous = &ag;
                operations.append(&ag);
            }
        }
        TviewerDataAG& fixed = *operations[5];
        fixed.Fixiert = true;
        Lay(fixed, Day + Hours(3));
        TviewerDataBestellung& purchase = p.plan.build.Purchase("E1");
        purchase.Beschaffungsstatus = 1;
        purchase.StartIst = Day;
        purchase.resultEndTime = Day + Hours(5);
        p.plan.build.Supply(*operations[8], purchase);
        p.sim.settings().StartSupply = true;
        p.plan.data.Auftraege->Item(3)->manuelleFreigabe = Day + Hours(4);
    }

    QHash<QString, Placement> Plan() const { return PlacementsOf(operations); }

    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataRessource& m3 = p.plan.build.Resource("M3");
    TviewerDataRessource& u = p.Resource("U", false);
    QList<TviewerDataAG*> operations;
};

TEST_F(SmallPlant, EveryOperationIsScheduledOnceOnAResourceItMayUse) {
    p.sim.DoAll();

    ExpectScheduledOnce(operations, Day);
}

TEST_F(SmallPlant, NoLimitedResourceRunsTwoOperationsAtOnce) {
    p.sim.DoAll();

    ExpectNoOverlap({&m1, &m2, &m3});
}

TEST_F(SmallPlant, NoOperationStartsBeforeItsPredecessorsSupplyAndRelease) {
    p.sim.DoAll();

    ExpectAfterPredecessors(operations);
    EXPECT_GE(operations[8]->StartIst, Day + Hours(5)) << "after its purchase order";
    EXPECT_GE(p.plan.data.Auftraege->Item(3)->AGs()[0]->StartIst, Day + Hours(4))
        << "after the release";
    EXPECT_DOUBLE_EQ(operations[5]->StartIst, Day + Hours(3)) << "fixed";
    const TDateTime dayTime = m3.AGs()[0]->StartIst - std::floor(m3.AGs()[0]->StartIst);
    EXPECT_GE(dayTime, Hours(6) - 1e-9) << "within M3's shift";
}

TEST_F(SmallPlant, RunsRepeatExactly) {
    p.sim.DoAll();
    const QHash<QString, Placement> first = Plan();

    p.sim.DoAll();
    EXPECT_EQ(Plan(), first) << "a second run of a fresh model";

    p.sim.DoRerun();
    EXPECT_EQ(Plan(), first) << "a run of the reset model";
}

} // namespace

namespace {

// The waiting times a run leaves for the queue chart count an open purchase from this run's
// start, not from the run before (none, on the first run).
TEST(SimQueues, AnOpenPurchaseHoldsItsConsumerFromTheStartOfTheRunThatJustEnded) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& consumer = p.Operation("A1-10", order, {&m1});
    TviewerDataBestellung& purchase = p.plan.build.Purchase("E1");
    purchase.Beschaffungsstatus = 0;
    purchase.Dauer = 3;
    p.plan.build.Supply(consumer, purchase);

    p.sim.DoAll();

    EXPECT_GE(consumer.startWait, Day + 3);
}

} // namespace

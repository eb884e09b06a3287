// Critical supplies: a purchase ordered now that pushes a primary order past its reference
// date by more than the tolerance, and a trial that leaves every time and mark as it was.
#include "data/data.h"
#include "sim/criticalSupplyPlan.h"
#include "sim/passes/planChecks.h"
#include "sim/simSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(CriticalSuppliesTest, APurchaseIsCriticalWhenItDelaysAnOrderBeyondTheTolerance) {
    struct Case {
        double daysLate;
        bool critical;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.daysLate);
        CriticalPlan plan(5 + c.daysLate);

        plan.SetCriticalSupplies();

        EXPECT_EQ(plan.purchase.isCritical, c.critical);
        if (c.critical) {
            EXPECT_THAT(plan.order.CriticalSupplies, ElementsAre(&plan.purchase));
            EXPECT_THAT(plan.line.CriticalSupplies, ElementsAre(&plan.purchase));
            EXPECT_NEAR(plan.line.delayByCriticalSupply, c.daysLate, 1e-6);
        } else {
            EXPECT_THAT(plan.order.CriticalSupplies, IsEmpty());
            EXPECT_EQ(plan.line.delayByCriticalSupply, 0);
        }
    }
}

// A1 is done by a supplier: its operation A1-10 ends when the supplier's purchase arrives.
TEST(CriticalSuppliesTest, AnOrderedSubcontractingPurchaseDelaysItsOrder) {
    for (const bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "ordered" : "proposed");
        CriticalPlan plan(1);
        TviewerDataAGLohnfertigung& subcontracted =
            plan.p.plan.build.SubcontractOperation("A1-20", plan.order, {&plan.m1});
        subcontracted.t_e = Hours(2);
        Lay(subcontracted, Day + 20 + Hours(2));
        plan.p.plan.build.Chain(plan.ag, subcontracted);
        TviewerDataBestellung& supplier =
            plan.p.plan.build.SubcontractPurchase("L1", subcontracted);
        supplier.Beschaffungsstatus = ordered ? 1 : 0;
        supplier.StartIst = Day + 1;
        supplier.SetStopIst(Day + 9);
        const TDateTime start = subcontracted.StartIst;

        plan.SetCriticalSupplies();

        EXPECT_EQ(supplier.isCritical, ordered);
        EXPECT_EQ(plan.order.CriticalSupplies.contains(&supplier), ordered);
        EXPECT_FALSE(plan.purchase.isCritical) << "B1 is in time";
        EXPECT_EQ(subcontracted.StartIst, start);
    }
}

// A pass inside a run reads the settings the run started with, its moves too: the planner
// may change the settings object while the run shows its progress. The trial would pull the
// fixed A1-10 back from Day + 20 to the purchase ordered now, one day past A1's date, within
// the tolerance; simFixBlockMove holds it at Day + 20, far past it.
TEST(CriticalSuppliesTest, TheTrialMovesFollowTheRunsSettingsNotTheSettingsObject) {
    for (const bool fixBlocksAtStart : {false, true}) {
        SCOPED_TRACE(fixBlocksAtStart ? "fixed operations block at the start" : "they move");
        CriticalPlan plan(6);
        plan.ag.Fixiert = true;
        TConfig& config = plan.p.plan.settings.config;
        config.simFixBlockMove = fixBlocksAtStart;
        const TviewerSettingsSnapshot run;
        config.simFixBlockMove = !fixBlocksAtStart;

        plan.SetCriticalSupplies();

        EXPECT_EQ(plan.purchase.isCritical, fixBlocksAtStart);
    }
}

// What a process shows of its times after the pass.
struct Times {
    TDateTime start;
    TDateTime end;
    bool operator==(const Times&) const = default;
};

std::vector<Times> TimesOf(const QList<TviewerDataProzess*>& processes) {
    std::vector<Times> times;
    for (const TviewerDataProzess* process : processes)
        times.push_back({process->StartIst, process->StopIst()});
    return times;
}

TEST(CriticalSuppliesTest, TheTrialMovesLeaveEveryTimeAndMarkAsItWas) {
    CriticalPlan plan(8);
    TConfig& config = plan.p.plan.settings.config;
    config.simPastBlockMove = true;
    // A2-10 lies where its calendar would not lay it (times from the ERP system) and is
    // pushed by the trial as well.
    TviewerDataRessource& day = plan.p.WeeklyResource("M2", 5, 8, 16);
    TviewerDataAuftrag& other = plan.p.plan.build.Order("A2");
    TviewerDataAG& offShift = plan.p.plan.build.Operation("A2-10", other, {&day});
    offShift.t_e = Hours(2);
    offShift.StartIst = Day + 20 + Hours(20);
    offShift.SetStopIst(Day + 20 + Hours(22));
    plan.p.plan.build.Supply(offShift, plan.purchase);
    const QList<TviewerDataProzess*> processes = plan.p.plan.data.CreateAllProcList();
    const std::vector<Times> before = TimesOf(processes);
    const TDateTime earliest = plan.m1.fruehesterStart;

    plan.SetCriticalSupplies();

    ASSERT_TRUE(plan.purchase.isCritical) << "the trial moved the operations";
    EXPECT_EQ(TimesOf(processes), before);
    EXPECT_FALSE(plan.ag.manualEdit || offShift.manualEdit || plan.order.manualEdit);
    EXPECT_FALSE(plan.ag.agfChangeStart);
    EXPECT_EQ(plan.m1.fruehesterStart, earliest);
    EXPECT_THAT(plan.p.plan.data.recalcSetupTimesResourceList.Items(), IsEmpty());
    EXPECT_EQ(plan.p.plan.data.ResetMovedProcesses, nullptr);
    EXPECT_TRUE(config.simPurchaseBlockMove && config.simPastBlockMove) << "settings back";
}

} // namespace

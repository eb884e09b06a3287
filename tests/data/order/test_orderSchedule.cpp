// Scheduling a production order: backward and forward along its operation network with its
// sub-processes, its moves through first and last operations and by days, and its derived
// dates (remaining days, NAV due date, delivery and compare dates, critical path).
#include "data/process/dataSchedulePass.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/orderChain.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The order chain with b on M2, both machines unlimited, laid on Tuesday: a 08-11, b 11-14,
// c 16-19. The order S1 has one such operation s on M2. Now is Monday 00:00.
struct SchedulePlan : OrderChain {
    SchedulePlan() : OrderChain(MachineOfB::m2) {
        sub.ignoreShifts = true;
        for (TviewerDataRessource* machine : {&m1, &m2})
            machine->capaType = TRessourceCapacityType::rctUnlimitedCapacity;
        s.t_r = s.t_r_original = Hours(1);
        s.t_e = Hours(2);
        LayOnTuesday();
        order.SetFirstLastAGs();
        order.CalcActStartStop();
        sub.SetFirstLastAGs();
    }
    std::string Starts() const {
        return MinuteText(a.StartIst) + " " + MinuteText(b.StartIst) + " " + MinuteText(c.StartIst);
    }
    void Backward(TDateTime end, const TviewerBackwardScheduleArgs& args = {.settings = *Config}) {
        order.BackwardSchedule(end, args);
    }

    FixedClock clock{At(0, 0)};
    TviewerDataAuftrag& sub = plan.build.Order(QStringLiteral("S1"));
    TviewerDataAG& s = plan.build.Operation(QStringLiteral("S1-10"), sub, {&m2});
};

TEST(OrderScheduleTest, BackwardLaysTheOperationsBackToBackWithWaitingAndTransport) {
    SchedulePlan p;
    p.c.TransportLiegezeit = Hours(1);
    p.b.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(1));
    p.Backward(At(1, 20));
    EXPECT_EQ(p.Starts(), "09.01. 09:00 09.01. 13:00 09.01. 16:00");
    EXPECT_EQ(MinuteText(p.c.resultEndTimeTL), "09.01. 20:00");
    EXPECT_EQ(p.order.firstAG, &p.a);
    EXPECT_EQ(p.order.dataConflict, TviewerDataConflict::vbcNone);
}

TEST(OrderScheduleTest, AFixedOperationKeepsItsTimesAndFlagsOnlyALateEnd) {
    struct Case {
        const char* name;
        TDateTime end;
        TviewerDataConflict conflict;
    };
    const Case cases[] = {
        {"ends in time", At(1, 20), TviewerDataConflict::vbcNone},
        {"ends late", At(1, 18), TviewerDataConflict::vbcFixation},
    };
    for (const Case& testCase : cases) {
        SchedulePlan p;
        p.c.Fixiert = true;
        p.Backward(testCase.end, {.settings = *Config, .keepFixedTimes = true});
        EXPECT_EQ(p.Starts(), "09.01. 10:00 09.01. 13:00 09.01. 16:00") << testCase.name;
        EXPECT_EQ(p.order.dataConflict, testCase.conflict) << testCase.name;
    }
}

TEST(OrderScheduleTest, StopOnLimitedResourceLaysNothingBeforeIt) {
    SchedulePlan p;
    p.m2.capaType = TRessourceCapacityType::rctLimitedCapacity;
    p.Backward(At(1, 22), {.settings = *Config, .aStartAG = &p.c, .aStopOnLimitedResource = true});
    EXPECT_EQ(p.Starts(), "09.01. 08:00 09.01. 11:00 09.01. 19:00");
}

TEST(OrderScheduleTest, AStartBeforeNowIsInThePast) {
    SchedulePlan p;
    p.clock.Set(At(1, 12));
    p.Backward(At(1, 19));
    EXPECT_EQ(p.order.dataConflict, TviewerDataConflict::vbcInPast);
}

TEST(OrderScheduleTest, SuppliersEndWhereTheOperationStartsWaiting) {
    SchedulePlan p;
    p.a.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(1));
    p.plan.build.Supply(p.a, p.sub);
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("B1"));
    purchase.Beschaffungsstatus = 1;
    purchase.StartIst = At(1, 6);
    purchase.SetStopIst(At(1, 10));
    p.plan.build.Supply(p.a, purchase);
    p.Backward(At(1, 19));
    EXPECT_EQ(MinuteText(p.a.StartIst), "09.01. 10:00");
    EXPECT_EQ(MinuteText(p.s.resultEndTimeTL), "09.01. 09:00");
    EXPECT_EQ(MinuteText(purchase.StopIst()), "09.01. 10:00"); // an ordered purchase stays
    EXPECT_EQ(p.order.dataConflict, TviewerDataConflict::vbcSupply);
}

// Records how often the simulation is asked whether the operation is fixed: a backward step
// from the simulation asks once each time it lays the operation.
class LayCounter final : public TviewerSimCounterpart {
public:
    bool simFix() const override {
        ++lays;
        return false;
    }
    void ZeroizeTimePreSim() override {}
    void RestoreTimesAfterSim() override {}
    mutable int lays = 0;
};

// The schedule plan with the orders X1 and Y1 of one operation each, on M1 and M2, laid
// straight through time.
struct TwoSupplyOrders : SchedulePlan {
    TwoSupplyOrders() { x.ignoreShifts = y.ignoreShifts = true; }

    TviewerDataAuftrag& x = plan.build.Order(QStringLiteral("X1"));
    TviewerDataAuftrag& y = plan.build.Order(QStringLiteral("Y1"));
    TviewerDataAG& xOp = plan.build.Operation(QStringLiteral("X1-10"), x, {&m1});
    TviewerDataAG& yOp = plan.build.Operation(QStringLiteral("Y1-10"), y, {&m2});
};

// a needs X (3 h) and then Y (10 h), both need S1: depth first, S1 would be laid for X and
// again for Y, which needs it earlier.
TEST(OrderScheduleTest, ASupplierSharedUnderADiamondIsLaidOnceForTheEarliestNeed) {
    TwoSupplyOrders p;
    p.xOp.t_r = p.yOp.t_r = p.s.t_r;
    p.xOp.t_e = Hours(2);
    p.yOp.t_e = Hours(9);
    p.plan.build.Supply(p.a, p.x);
    p.plan.build.Supply(p.a, p.y);
    p.plan.build.Supply(p.xOp, p.sub);
    p.plan.build.Supply(p.yOp, p.sub);
    LayCounter counter;
    p.s.ProcInSim = &counter;
    p.order.BackwardSchedule(At(1, 19), {.settings = *Config, .aCallFromSim = true});
    EXPECT_EQ(counter.lays, 1);
    EXPECT_EQ(MinuteText(p.xOp.StartIst), "09.01. 07:00");
    EXPECT_EQ(MinuteText(p.yOp.StartIst), "09.01. 00:00");
    EXPECT_EQ(MinuteText(p.s.resultEndTimeTL), "09.01. 00:00"); // before x and y
    p.s.ProcInSim = nullptr;
}

// A run's record of backward layouts spares only the layout of an operation that still lies
// as it left it: one moved since is laid again.
TEST(OrderScheduleTest, ARunLaysAgainAnOperationMovedSinceItsLastLayout) {
    SchedulePlan p;
    TviewerBackwardLayouts laid(p.plan.data.Arbeitsgaenge.get());
    p.Backward(At(1, 20), {.settings = *Config, .laidBackward = &laid});
    EXPECT_EQ(p.Starts(), "09.01. 11:00 09.01. 14:00 09.01. 17:00");
    p.b.StartIst += Hours(2);
    p.b.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    p.Backward(At(1, 20), {.settings = *Config, .laidBackward = &laid});
    EXPECT_EQ(p.Starts(), "09.01. 11:00 09.01. 14:00 09.01. 17:00");
    EXPECT_EQ(MinuteText(p.b.StopIst()), "09.01. 17:00");
}

// The record finds an operation by its ID: an operation that shares its ID with one laid
// before is another operation, laid although it lies where the other one was laid.
TEST(OrderScheduleTest, ARunTellsApartOperationsThatShareAnID) {
    SchedulePlan p;
    TviewerBackwardLayouts laid(p.plan.data.Arbeitsgaenge.get());
    p.Backward(At(1, 20), {.settings = *Config, .laidBackward = &laid});
    p.s.ID = p.c.ID;
    p.s.t_e = Hours(4);
    p.s.StartIst = p.c.StartIst;
    p.s.SetStopIst(p.c.StopIst());
    p.sub.BackwardSchedule(At(1, 20), {.settings = *Config, .laidBackward = &laid});
    EXPECT_EQ(MinuteText(p.s.StartIst), "09.01. 15:00");
}

// X supplies both a and Y, which supplies a too; between them a needs 16 purchases, so that
// the step reaches more suppliers than it keeps in place. X is laid after Y, to end where Y
// starts.
TEST(OrderScheduleTest, ASupplierSharedBelowManyIsLaidAfterAllItsConsumers) {
    TwoSupplyOrders p;
    p.xOp.t_e = p.yOp.t_e = Hours(1);
    p.plan.build.Supply(p.a, p.x);
    for (int purchase = 0; purchase < 16; ++purchase)
        p.plan.build.Supply(p.a, p.plan.build.Purchase(QStringLiteral("E%1").arg(purchase)));
    p.plan.build.Supply(p.a, p.y);
    p.plan.build.Supply(p.yOp, p.x);
    p.Backward(At(1, 20));
    EXPECT_EQ(MinuteText(p.yOp.StopIst()), MinuteText(p.a.StartIst));
    EXPECT_EQ(MinuteText(p.xOp.StopIst()), MinuteText(p.yOp.StartIst));
}

TEST(OrderScheduleTest, ASupplyCycleIsLaidOnceWithOneWarning) {
    SchedulePlan p;
    p.plan.build.Supply(p.a, p.sub);
    p.plan.build.Supply(p.s, p.order);
    const WarningCapture warnings;
    p.Backward(At(1, 19));
    EXPECT_EQ(p.Starts(), "09.01. 10:00 09.01. 13:00 09.01. 16:00");
    EXPECT_EQ(MinuteText(p.s.resultEndTimeTL), "09.01. 10:00");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
}

TEST(OrderScheduleTest, ForwardTwiceInOnePassMovesOnlyToALaterStart) {
    SchedulePlan p;
    p.b.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(1));
    p.order.ForwardSchedule(At(1, 8), *Config);
    EXPECT_EQ(p.Starts(), "09.01. 08:00 09.01. 12:00 09.01. 15:00");
    p.order.ForwardSchedule(At(1, 7), *Config);
    EXPECT_EQ(p.Starts(), "09.01. 08:00 09.01. 12:00 09.01. 15:00");
    p.order.ForwardSchedule(At(1, 9), *Config);
    EXPECT_EQ(p.Starts(), "09.01. 09:00 09.01. 13:00 09.01. 16:00");
    EXPECT_EQ(MinuteText(p.order.StartIst), "09.01. 09:00");
    EXPECT_EQ(MinuteText(p.order.StopIst()), "09.01. 19:00");
}

TEST(OrderScheduleTest, MoveGoesThroughTheLastOrTheFirstOperations) {
    struct Case {
        const char* name;
        double hours;
        bool dropLastAGs;
        const char* starts;
        const char* stop;
    };
    const Case cases[] = {
        {"earlier: the end side", -2, false, "09.01. 08:00 09.01. 11:00 09.01. 14:00",
         "09.01. 17:00"},
        {"earlier without last operations rebuilds them", -2, true,
         "09.01. 08:00 09.01. 11:00 09.01. 14:00", "09.01. 17:00"},
        {"later: the start side pushes the successors", 4, false,
         "09.01. 12:00 09.01. 15:00 09.01. 18:00", "09.01. 21:00"},
    };
    for (const Case& testCase : cases) {
        SchedulePlan p;
        if (testCase.dropLastAGs) {
            // Ends derived while the last operation had a successor elsewhere stay stale.
            p.c.AddSuccessor(&p.s);
            p.order.SetFirstLastAGs();
            p.c.RemoveSuccessor(&p.s);
        }
        p.order.Move({.settings = p.plan.settings.config, .diffTime = Hours(testCase.hours)});
        EXPECT_EQ(p.Starts(), testCase.starts) << testCase.name;
        EXPECT_EQ(MinuteText(p.order.StopIst()), testCase.stop) << testCase.name;
    }
}

TEST(OrderScheduleTest, MoveByDaysLeavesTheLanesOfAZeroLengthOperation) {
    SchedulePlan p;
    p.b.t_r = p.b.t_r_original = p.b.t_e = 0;
    Lay(p.b, At(1, 11));
    p.m1.CalcParallels({.sortAGList = true});
    p.m2.CalcParallels({.sortAGList = true});
    const int m2Lanes = p.m2.ParallelAGs.Count();
    p.order.MoveByDays(1, *Config);
    EXPECT_EQ(MinuteText(p.b.StartIst), "10.01. 11:00");
    EXPECT_EQ(p.m2.ParallelAGs.Count(), m2Lanes);
    ASSERT_GT(p.m1.ParallelAGs.Count(), 0);
    EXPECT_EQ(MinuteText(p.m1.ParallelAGs[0]->leftTime), "10.01. 08:00");
    EXPECT_EQ(MinuteText(p.order.StartIst), "10.01. 08:00");
    EXPECT_EQ(MinuteText(p.order.StopIst()), "10.01. 19:00");
}

TEST(OrderScheduleTest, RestTageGivesTheFirstOperationTheWholeWork) {
    SchedulePlan p;
    p.a.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(1));
    p.order.CalcResttage();
    EXPECT_DOUBLE_EQ(p.a.Resttage, Hours(9));
    EXPECT_DOUBLE_EQ(p.c.Resttage, Hours(3));
    EXPECT_DOUBLE_EQ(p.order.arbeitsInhalt, Hours(9));
    EXPECT_DOUBLE_EQ(p.order.arbeitsInhaltMitTL, Hours(10));
}

TEST(OrderScheduleTest, NavDueDateWithoutWebServiceAddsWorkingDaysToTheEnd) {
    SchedulePlan p;
    p.plan.settings.config.navisionDueDateBuffer = 1;
    p.order.SetStopIst(At(4, 12)); // Friday
    p.order.CalcNavDueDate(p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.order.OrderSeldom().Faelligkeitsdatum), "15.01. 12:00");
}

TEST(OrderScheduleTest, SetDatesFollowsThePreferenceUnlessSetElsewhere) {
    using enum TviewerOrderDatePreference;
    struct Case {
        TviewerOrderDatePreference preference;
        bool manual;
        TDateTime expected;
    };
    const Case cases[] = {
        {vpsWunschtermin, false, At(2, 0)},
        {vpsSollEnde, false, At(3, 0)},
        {vpsFruehesterTermin, false, At(4, 0)},
        {vpsSollEnde, true, At(9, 0)},
    };
    for (const Case& testCase : cases) {
        SchedulePlan p;
        p.plan.settings.config.simOrderDatePrefDelivery = testCase.preference;
        p.plan.settings.config.simOrderDatePrefCompare = testCase.preference;
        p.order.Wunschtermin = At(2, 0);
        p.order.StopSoll = At(3, 0);
        p.order.FruehesterTermin = At(4, 0);
        p.order.Liefertermin = p.order.Vergleichstermin = At(9, 0);
        p.order.deliverySetManually = p.order.compareSetManually = testCase.manual;
        p.order.SetDates(p.plan.settings.config);
        EXPECT_EQ(MinuteText(p.order.Liefertermin), MinuteText(testCase.expected));
        EXPECT_EQ(MinuteText(p.order.Vergleichstermin), MinuteText(testCase.expected));
    }
}

TEST(OrderScheduleTest, CriticalPathMarksTheOperationsWithoutSlack) {
    SchedulePlan p;
    p.order.firstAG = &p.a;
    p.order.SetCriticalPath(p.plan.settings.config);
    EXPECT_TRUE(p.a.isCriticalPath);
    EXPECT_TRUE(p.b.isCriticalPath);
    EXPECT_FALSE(p.c.isCriticalPath); // two hours of slack before it
}

} // namespace

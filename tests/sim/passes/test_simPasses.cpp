// The whole-plan passes at the start of a run: latest theoretical starts when due, the
// backward pass of the order synchronisation, the sub-orders of fixed orders and the softly
// fixed orders.
#include "sim/simRunPlan.h"
#include "support/fixedClock.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using E = TEventType;

// A1 with one 2 h operation on M1 laid at Day, due at Day + 3; now is Day.
struct PassRun {
    PassRun() { order.Vergleichstermin = Day + 3; }

    FixedClock clock{Day};
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1});
};

TEST(SimPassesTest, LatestStartsAreComputedWhenTheSettingAsksForThem) {
    using L = TviewerBackwardForLatestStartTime;
    struct Case {
        L mode;
        bool calcedBefore;
        bool runs;
    };
    const Case cases[] = {
        {L::vblNever, false, false},
        {L::vblFirstSimOnly, false, true},
        {L::vblFirstSimOnly, true, false},
        {L::vblEverySim, true, true},
    };
    for (const Case& testCase : cases) {
        PassRun r;
        r.p.plan.settings.config.simBackwardForLatestStartTime = testCase.mode;
        r.p.plan.data.LatestTheoreticalStartCalced = testCase.calcedBefore;
        r.p.Init();
        EXPECT_EQ(r.ag.TimingExtras().spaetesterTheoretischerStart,
                  testCase.runs ? Day + 3 - Hours(2) : 0)
            << int(testCase.mode) << testCase.calcedBefore;
        EXPECT_DOUBLE_EQ(r.ag.StartIst, Day);
        EXPECT_FALSE(r.p.plan.data.backwardMode);
    }
}

TEST(SimPassesTest, TheBackwardSynchronisationTakesTheOrdersBackwardStartAndRestoresTheTimes) {
    PassRun r;
    r.p.sim.settings().CalcEarliestOrderStart = true;
    r.p.sim.settings().CalcEarliestOrderStartMode = TviewerSimSyncMode::vsmBackwardSchedule;
    r.p.sim.settings().CalcEarliestOrderAdd = 1;
    r.p.Init();
    const TviewerSimOrder& simOrder = *SimOrderOf(r.order);
    EXPECT_DOUBLE_EQ(simOrder.startSyncAfterBackwardSched, Day + 2 - Hours(2));
    EXPECT_DOUBLE_EQ(simOrder.earliestExeTime, Day + 2 - Hours(2));
    EXPECT_EQ(simOrder.earliestExeReason, TviewerEarliestExeReason::veeAutoCalcSync);
    EXPECT_DOUBLE_EQ(r.ag.StartIst, Day);
    EXPECT_DOUBLE_EQ(r.ag.resultEndTime, Day + Hours(2));
}

// Orders due at Day + 3, each with one 2 h operation laid from Day: the backward pass lays each
// to end at Day + 3, and afterwards each lies where it lay before, whether a resource lists it
// or not and whether its ID leads to it or not.
TEST(SimPassesTest, TheBackwardSynchronisationLaysEveryOperationBackFromItsSavedStart) {
    enum class Id { own, takenByFirst, pastTheLast, negative };
    struct Case {
        const char* key;
        bool onResource;
        Id id;
    };
    const Case cases[] = {
        {"A1", true, Id::own},         {"A2", false, Id::own},      {"A3", true, Id::takenByFirst},
        {"A4", true, Id::pastTheLast}, {"A5", false, Id::negative},
    };
    FixedClock clock{Day};
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    std::vector<TviewerDataAG*> operations;
    for (const Case& testCase : cases) {
        TviewerDataAuftrag& order = p.plan.build.Order(testCase.key);
        order.Vergleichstermin = Day + 3;
        TviewerDataAG& ag = testCase.onResource
                                ? p.Operation(QString(testCase.key) + "-10", order, {&m1})
                                : p.Operation(QString(testCase.key) + "-10", order, {});
        if (testCase.id == Id::takenByFirst)
            ag.ID = operations.front()->ID;
        else if (testCase.id == Id::pastTheLast)
            ag.ID = p.plan.data.Arbeitsgaenge->LastUsedID + 1000;
        else if (testCase.id == Id::negative)
            ag.ID = -5;
        operations.push_back(&ag);
    }
    std::vector<std::pair<TDateTime, TDateTime>> before;
    for (const TviewerDataAG* ag : operations)
        before.emplace_back(ag->StartIst, ag->resultEndTime);
    p.sim.settings().CalcEarliestOrderStart = true;
    p.sim.settings().CalcEarliestOrderStartMode = TviewerSimSyncMode::vsmBackwardSchedule;
    p.Init();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const TviewerDataAG& ag = *operations[i];
        const TDateTime backwardStart = SimOrderOf(*ag.Auftrag())->startSyncAfterBackwardSched;
        EXPECT_LT(backwardStart, Day + 3) << qPrintable(ag.originalID);
        EXPECT_GT(backwardStart, before[i].second) << qPrintable(ag.originalID);
        EXPECT_DOUBLE_EQ(ag.StartIst, before[i].first) << qPrintable(ag.originalID);
        EXPECT_DOUBLE_EQ(ag.resultEndTime, before[i].second) << qPrintable(ag.originalID);
    }
}

// A1-10 works 10 h on M1, which works 06:00-14:00 on weekdays: laid from Day 06:00 by the
// calendar it ends the next day at 08:00. It runs through non-working time once started, which
// the run's start sets before the synchronising pass: the pass must not put back the layout it
// found, made without that flag, but lay the operation again, straight through to 16:00.
TEST(SimPassesTest, TheBackwardSynchronisationLaysAgainWhatTheRunsStartChangedForTheLayout) {
    FixedClock clock{Day};
    RunPlan p;
    TviewerDataRessource& m1 = p.WeeklyResource("M1", 5, 6, 14);
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    order.Vergleichstermin = Day + 3;
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1}, Day + Hours(6), 10);
    ASSERT_DOUBLE_EQ(ag.resultEndTime, Day + 1 + Hours(8));
    ag.ignoreShiftsIfStartedActive = true;
    p.sim.settings().CalcEarliestOrderStart = true;
    p.sim.settings().CalcEarliestOrderStartMode = TviewerSimSyncMode::vsmBackwardSchedule;
    p.Init();
    EXPECT_TRUE(ag.ignoreShifts);
    EXPECT_DOUBLE_EQ(ag.StartIst, Day + Hours(6));
    EXPECT_DOUBLE_EQ(ag.resultEndTime, Day + Hours(16));
}

// A1 is fixed; S1 with one 2 h operation laid at Day supplies A1-10, laid at Day + 2.
TEST(SimPassesTest, TheSubOrdersOfAFixedOrderAreLaidBeforeItAndFixedForTheRun) {
    for (const auto mode :
         {TviewerBackwardSchedule::vbsAlways, TviewerBackwardSchedule::vbsNever}) {
        PassRun r;
        r.p.plan.settings.config.simFixBackwardMode = mode;
        r.order.fixiert = true;
        Lay(r.ag, Day + 2);
        TviewerDataAuftrag& sub = r.p.plan.build.Order("S1");
        TviewerDataAG& subAG = r.p.Operation("S1-10", sub, {&r.m1});
        r.p.plan.build.Supply(r.ag, sub);
        r.p.Init();
        const bool scheduled = mode == TviewerBackwardSchedule::vbsAlways;
        EXPECT_DOUBLE_EQ(subAG.StartIst, scheduled ? Day + 2 - Hours(2) : Day) << int(mode);
        EXPECT_EQ(SimAGOf(subAG)->simFix, scheduled) << int(mode);
    }
}

TEST(SimPassesTest, ASoftlyFixedOrderStartsWhereTheBackwardPassLaysIt) {
    PassRun r;
    r.order.softFix = true;
    r.p.Init();
    EXPECT_DOUBLE_EQ(r.ag.StartIst, Day + 3 - Hours(2));
    const std::vector<InitEvent> events = r.p.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        InitEvent{E::etSoftFixAGStart, Day + 3 - Hours(2), "A1-10"}),
              events.end());
    EXPECT_FALSE(r.p.plan.data.backwardMode);
}

} // namespace

// A1: a on the unlimited M0 at Day, then b on the limited M1 at Day + 1, 2 h each; the
// purchase E1 supplies a.
struct UnlimitedFirst {
    UnlimitedFirst() {
        r.p.plan.build.Chain(a, b);
        r.order.SetFirstLastAGs();
        r.p.plan.build.Supply(a, purchase);
        r.p.plan.settings.config.simBackwardUnlimitedResourcesWhenSubOrders = true;
    }

    PassRun r;
    TviewerDataRessource& m0 = r.p.Resource("M0", false);
    TviewerDataAG& a = r.p.Operation("A1-05", r.order, {&m0}, Day);
    TviewerDataAG& b = r.p.Operation("A1-20", r.order, {&r.m1}, Day + 1);
    TviewerDataBestellung& purchase = r.p.plan.build.Purchase("E1");
};

TEST(SimPassesTest, TheRunZeroisesTheTimesBeforeTheFirstLimitedResourceWhenAsked) {
    for (const bool zeroize : {false, true}) {
        UnlimitedFirst u;
        u.r.p.plan.settings.config.simUnlimitedResourcesZeroizeTimes = zeroize;
        u.r.p.Init();
        EXPECT_EQ(SimAGOf(u.a)->TimeZeroized, zeroize);
        EXPECT_EQ(u.a.t_e, zeroize ? 0 : Hours(2));
        EXPECT_FALSE(SimAGOf(u.b)->TimeZeroized);
    }
}

TEST(SimPassesTest, TheEndOfARunLaysWhatRunsBeforeTheFirstLimitedResourceJustInTime) {
    for (const bool backward : {false, true}) {
        UnlimitedFirst u;
        u.r.p.plan.settings.config.simBackwardUnlimitedResourcesWhenSubOrders = backward;
        u.r.p.sim.BuildModel();
        u.r.p.sim.Finalize();
        EXPECT_DOUBLE_EQ(u.a.StartIst, backward ? Day + 1 - Hours(2) : Day) << backward;
        EXPECT_DOUBLE_EQ(u.b.StartIst, Day + 1) << backward;
        EXPECT_FALSE(u.r.p.plan.data.backwardMode);
    }
}

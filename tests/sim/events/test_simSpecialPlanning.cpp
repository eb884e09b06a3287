// Special planning: operations needing two resources at once, operations that start together,
// successor chains with a start limit, and the capacity lanes they are fitted on.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"
#include "support/warningCapture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

constexpr double Tolerance = 1e-6; // days; calendar arithmetic in days rounds

// --- Operations on two resources ----------------------------------------------------------

TEST(MultiCapaPlanning, StartsWhenTheLaterResourceFreesAndHoldsBoth) {
    RunPlan p;
    TviewerDataRessource& machine = p.Resource("M");
    TviewerDataRessource& worker = p.Resource("W");
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& before = p.Operation("A-10", order, {&machine}, Day, 8);
    TviewerDataAG& both = p.Operation("A-20", order, {&machine, &worker}, Day, 2);
    p.plan.build.Chain(before, both);
    p.Operation("B-10", p.plan.build.Order("B"), {&worker}, Day, 10);

    p.sim.DoAll();

    EXPECT_NEAR(both.StartIst, Day + Hours(10), Tolerance) << "the machine is free at 08:00";
    EXPECT_THAT(both.RessourceMaschine(), ElementsAre(&machine, &worker));
    EXPECT_TRUE(SimAGOf(both)->isDone);
    ExpectNoOverlap({&machine, &worker});
}

// The worker works from 08:00: an operation queued at 00:00 on both is not fixed, and the
// worker is checked when it starts work, where the operation waits in its queue as well.
TEST(MultiCapaPlanning, AResourceNotWorkingAtTheStartIsCheckedWhenItWorks) {
    RunPlan p;
    TviewerDataRessource& machine = p.Resource("M");
    TviewerDataRessource& worker = p.WeeklyResource("W", 7, 8, 16);
    TviewerDataAG& both = p.Operation("A-10", p.plan.build.Order("A"), {&machine, &worker}, Day);
    p.Init();
    TviewerSimAG& simBoth = *SimAGOf(both);
    p.TakeEvents();
    p.sim.EventAGavailable(simBoth, Day);
    p.TakeEvents();

    EXPECT_FALSE(p.sim.MultiCapaPlanning(simBoth, *SimResourceOf(machine), 0, Day));

    EXPECT_FALSE(simBoth.simFix);
    EXPECT_THAT(p.TakeEvents(),
                ElementsAre(InitEvent{TEventType::etResCheck, Day + Hours(8), "W"}));
}

// --- Common starts ------------------------------------------------------------------------

TEST(ParallelStartPlanning, MembersStartTogetherAtTheLaterFreeTime) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataAuftrag& a = p.plan.build.Order("A");
    TviewerDataAuftrag& b = p.plan.build.Order("B");
    TviewerDataAG& a10 = p.Operation("A-10", a, {&m1}, Day, 6);
    TviewerDataAG& x = p.Operation("A-20", a, {&m1}, Day, 2);
    TviewerDataAG& b10 = p.Operation("B-10", b, {&m2}, Day, 9);
    TviewerDataAG& y = p.Operation("B-20", b, {&m2}, Day, 2);
    p.plan.build.Chain(a10, x);
    p.plan.build.Chain(b10, y);
    p.plan.build.ParallelStart({&x, &y});

    p.sim.DoAll();

    EXPECT_NEAR(x.StartIst, Day + Hours(9), Tolerance);
    EXPECT_NEAR(y.StartIst, Day + Hours(9), Tolerance);
}

// A member without resources is planned by its partner once both are available: neither waits
// for the other for ever.
TEST(ParallelStartPlanning, AMemberWithoutResourcesStartsWithItsPartner) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& a = p.plan.build.Order("A");
    TviewerDataAG& free = p.plan.build.Operation("B-10", p.plan.build.Order("B"), {});
    free.t_e = Hours(1);
    TviewerDataAG& a10 = p.Operation("A-10", a, {&m1}, Day, 3);
    TviewerDataAG& partner = p.Operation("A-20", a, {&m1}, Day, 2);
    p.plan.build.Chain(a10, partner);
    p.plan.build.ParallelStart({&free, &partner});

    p.sim.DoAll();

    ASSERT_TRUE(SimAGOf(free)->isDone);
    ASSERT_TRUE(SimAGOf(partner)->isDone);
    EXPECT_TRUE(SimAGOf(free)->simFix);
    EXPECT_NEAR(partner.StartIst, Day + Hours(3), Tolerance);
    EXPECT_GE(free.StartIst, partner.StartIst) << "from then on the standard calendar";
}

// M1 works from 06:00 to 14:00, M2 from 14:00 to 22:00: the three never start together. After
// two weeks of tries the common start is given up and each is planned on its own, the one
// without resources as well.
TEST(ParallelStartPlanning, ACommonStartThatNeverFitsIsGivenUp) {
    RunPlan p;
    WarningCapture warnings;
    TviewerDataRessource& m1 = p.WeeklyResource("M1", 7, 6, 14);
    TviewerDataRessource& m2 = p.WeeklyResource("M2", 7, 14, 22);
    TviewerDataAG& x = p.Operation("X-10", p.plan.build.Order("X"), {&m1}, Day, 2);
    TviewerDataAG& y = p.Operation("Y-10", p.plan.build.Order("Y"), {&m2}, Day, 2);
    TviewerDataAG& free = p.plan.build.Operation("F-10", p.plan.build.Order("F"), {});
    free.t_e = Hours(1);
    p.plan.build.ParallelStart({&x, &y, &free});

    p.sim.DoAll();

    for (const TviewerDataAG* member : {&x, &y, &free}) {
        EXPECT_TRUE(SimAGOf(*member)->isDone) << member->originalID.toStdString();
        EXPECT_GE(member->StartIst, Day + 14) << member->originalID.toStdString();
    }
    EXPECT_TRUE(std::any_of(warnings.list.begin(), warnings.list.end(), [](const auto& warning) {
        return warning.logMessage.contains("gemeinsame Start des AG X-10");
    }));
}

// M1 works 08:00-16:00 and wants operations within one working period; M2 runs P2 until 14:00.
// At 09:00 the pair's common start is 14:00: a member of one hour is fixed there, one of six
// hours would run past 16:00, so nothing is fixed and both stay queued.
class CommonStartInWorkingPeriod : public testing::TestWithParam<double> {
protected:
    CommonStartInWorkingPeriod() {
        m1.AGcompleteActiveTime = true;
        p.plan.build.ParallelStart({&x, &y});
        p.Init();
        p.TakeEvents();
        sim.EventAGavailable(*SimAGOf(p2), Day);
        sim.EventResourceCheckOrAvailable(*SimResourceOf(m2), Day);
        sim.EventAGavailable(*SimAGOf(y), Day + Hours(8));
        sim.EventAGavailable(*SimAGOf(x), Day + Hours(9));
        p.TakeEvents();
    }

    RunPlan p;
    TviewerSim& sim = p.sim;
    TviewerDataRessource& m1 = p.WeeklyResource("M1", 7, 8, 16);
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataAG& p2 = p.Operation("P-10", p.plan.build.Order("P"), {&m2}, Day, 14);
    TviewerDataAG& y = p.Operation("Y-10", p.plan.build.Order("Y"), {&m2}, Day, 2);
    TviewerDataAG& x = p.Operation("X-10", p.plan.build.Order("X"), {&m1}, Day, GetParam());
};

TEST_P(CommonStartInWorkingPeriod, FixesOnlyWhatCompletesInThePeriod) {
    const bool fits = GetParam() <= 2;

    EXPECT_TRUE(sim.ParallelStartPlanning(*SimAGOf(x), SimResourceOf(m1), Day + Hours(9)));

    for (const TviewerDataAG* member : {&x, &y}) {
        const TviewerSimAG& simMember = *SimAGOf(*member);
        EXPECT_EQ(simMember.simFix, fits) << member->originalID.toStdString();
        EXPECT_EQ(simMember.QueuePositions.isEmpty(), fits);
    }
    const std::vector<InitEvent> expected =
        fits ? std::vector<InitEvent>{{TEventType::etFixedAGstart, Day + Hours(14), "Y-10"},
                                      {TEventType::etFixedAGstart, Day + Hours(14), "X-10"}}
             : std::vector<InitEvent>{};
    EXPECT_THAT(p.TakeEvents(), testing::UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Hours, CommonStartInWorkingPeriod, testing::Values(1.0, 6.0));

// Two members of a common start on one resource, beside a fixed operation from 00:00 to 04:00:
// the second member counts the first as placed, so two units hold only one of them at 00:00.
TEST(ParallelStartPlanning, MembersOnOneResourceCountEachOtherAsPlaced) {
    for (const int units : {3, 2}) {
        SCOPED_TRACE(units);
        RunPlan p;
        TviewerDataRessource& m = p.Resource("M");
        m.Anzahl = units;
        TviewerDataAG& fixed = p.Operation("F-10", p.plan.build.Order("F"), {&m}, Day, 4);
        TviewerDataAG& x = p.Operation("X-10", p.plan.build.Order("X"), {&m}, Day, 1);
        TviewerDataAG& y = p.Operation("Y-10", p.plan.build.Order("Y"), {&m}, Day, 1);
        p.plan.build.ParallelStart({&x, &y});
        p.Init();
        p.TakeEvents();
        SimResourceOf(m)->AddFixedAG(fixed);
        p.sim.EventAGavailable(*SimAGOf(x), Day);
        p.sim.EventAGavailable(*SimAGOf(y), Day);
        p.TakeEvents();

        const bool together = units == 3;
        EXPECT_EQ(p.sim.ParallelStartPlanning(*SimAGOf(x), SimResourceOf(m), Day), together);
        EXPECT_EQ(SimAGOf(x)->simFix, together);
        EXPECT_EQ(SimAGOf(y)->simFix, together);
    }
}

// --- Successor chains ---------------------------------------------------------------------

// C-10 on M1 limits the start of C-20 on M2 by `limit` days after its end. M2 works around the
// clock, or only from 06:00 to 14:00.
struct ChainPlan {
    explicit ChainPlan(bool m2InShifts, double limit = 0)
        : m2(m2InShifts ? p.WeeklyResource("M2", 7, 6, 14) : p.Resource("M2")) {
        first.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, limit);
        p.plan.build.Chain(first, second);
    }

    RunPlan p;
    TviewerSim& sim = p.sim;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2;
    TviewerDataAuftrag& order = p.plan.build.Order("C");
    TviewerDataAG& first = p.Operation("C-10", order, {&m1}, Day, 2);
    TviewerDataAG& second = p.Operation("C-20", order, {&m2}, Day, 2);
};

TEST(ChainPlanning, TheSuccessorStartsExactlyAtThePredecessorsEnd) {
    ChainPlan chain(false);
    TviewerDataAG& blocker =
        chain.p.Operation("B-10", chain.p.plan.build.Order("B"), {&chain.m2}, Day, 3);
    blocker.Fixiert = true;

    chain.sim.DoAll();

    EXPECT_NEAR(chain.first.StartIst, Day + Hours(1), Tolerance) << "retried to end when M2 frees";
    EXPECT_NEAR(chain.second.StartIst, chain.first.resultEndTime, Tolerance);
    EXPECT_TRUE(SimAGOf(chain.second)->simFix);
    ExpectNoOverlap({&chain.m2});
}

// C-10 (limit 6 hours) -> C-20 (limit 0) -> C-30; M3 is held until 06:00. C-30 starts at 06:00,
// so C-20 is pulled later to end just then, within its own limit after C-10.
TEST(ChainPlanning, AMemberThatStartsLatePullsItsPredecessorsLater) {
    ChainPlan chain(false, 0.25);
    TviewerDataRessource& m3 = chain.p.Resource("M3");
    TviewerDataAG& third = chain.p.Operation("C-30", chain.order, {&m3}, Day, 2);
    chain.p.plan.build.Chain(chain.second, third);
    chain.second.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, 0);
    chain.p.Operation("B-10", chain.p.plan.build.Order("B"), {&m3}, Day, 6).Fixiert = true;

    chain.sim.DoAll();

    EXPECT_NEAR(chain.first.StartIst, Day, Tolerance);
    EXPECT_NEAR(chain.second.StartIst, Day + Hours(4), Tolerance) << "pulled from 02:00";
    EXPECT_NEAR(third.StartIst, Day + Hours(6), Tolerance);
    for (const TviewerDataAG* member : {&chain.first, &chain.second, &third})
        EXPECT_TRUE(SimAGOf(*member)->simFix) << member->originalID.toStdString();
}

// C-20 cannot start at 02:00, when C-10 ends, for M2 works only from 06:00: no capacity frees
// later, so the chain is tried again a day later, and after two weeks of tries it is given up
// (else the run would try for ever).
TEST(ChainPlanning, AChainThatDoesNotFitIsTriedADayLaterAndGivenUpAfterTwoWeeks) {
    ChainPlan chain(true);
    WarningCapture warnings;
    chain.p.Init();
    TviewerSimAG& start = *SimAGOf(chain.first);
    TviewerSimResource& m1 = *SimResourceOf(chain.m1);
    chain.p.TakeEvents();
    chain.sim.EventAGavailable(start, Day);
    chain.p.TakeEvents();

    EXPECT_FALSE(chain.sim.ChainPlanning(start, m1, 0, Day));
    EXPECT_THAT(chain.p.TakeEvents(),
                ElementsAre(InitEvent{TEventType::etResCheck, Day + 1, "M1"}));
    EXPECT_TRUE(start.PlansAsChain());
    EXPECT_FALSE(SimAGOf(chain.second)->simFix);

    EXPECT_FALSE(chain.sim.ChainPlanning(start, m1, 0, Day + 14));
    EXPECT_THAT(chain.p.TakeEvents(),
                ElementsAre(InitEvent{TEventType::etResCheck, Day + 14, "M1"}));
    EXPECT_FALSE(start.PlansAsChain());
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"C-10"}));
}

TEST(ChainPlanning, AChainThatNeverFitsDoesNotHoldTheRunForEver) {
    ChainPlan chain(true);

    chain.sim.DoAll();

    EXPECT_TRUE(SimAGOf(chain.first)->isDone);
    EXPECT_TRUE(SimAGOf(chain.second)->isDone);
    EXPECT_NEAR(chain.first.StartIst, Day + 14, Tolerance) << "planned plainly once given up";
    ExpectAfterPredecessors({&chain.first, &chain.second});
}

// -1 is no limit; other negative values are no limit either, and such an operation starts
// plainly like one with -1.
TEST(ChainPlanning, OnlyALimitOfZeroOrMoreMakesAChain) {
    for (const double limit : {-1.0, -2.0, -0.5, 0.0, 0.5}) {
        SCOPED_TRACE(limit);
        ChainPlan chain(false, limit);

        chain.sim.DoAll();

        ASSERT_TRUE(SimAGOf(chain.first)->isDone);
        ASSERT_TRUE(SimAGOf(chain.second)->isDone);
        EXPECT_NEAR(chain.first.StartIst, Day, Tolerance);
        EXPECT_NEAR(chain.second.StartIst, chain.first.resultEndTime, Tolerance);
        EXPECT_EQ(SimAGOf(chain.second)->simFix, limit >= 0) << "fixed by the chain";
    }
}

// --- Capacity lanes -----------------------------------------------------------------------

// A resource of two units with fixed operations giving the lanes
//   01-02: 1   02-03: 2   03-05: 1   06-07: 2   07-08: 1   (hours of Day)
// and an operation X of one hour to fit beside them.
class CapacityLanes : public testing::Test {
protected:
    CapacityLanes() {
        m.Anzahl = 2;
        TviewerDataAuftrag& order = p.plan.build.Order("F");
        const QList<std::pair<double, double>> fixed = {{1, 2}, {2, 3}, {6, 1}, {6, 2}};
        QList<TviewerDataAG*> fixedAGs;
        for (int index = 0; index < fixed.size(); ++index)
            fixedAGs.append(&p.Operation(QStringLiteral("F-%1").arg(index), order, {&m},
                                         Day + Hours(fixed[index].first), fixed[index].second));
        TviewerDataAG& x = p.Operation("X-10", p.plan.build.Order("X"), {&m}, Day, 1);
        p.sim.BuildModel();
        resource = SimResourceOf(m);
        ag = SimAGOf(x);
        for (TviewerDataAG* fixedAG : fixedAGs)
            resource->AddFixedAG(*fixedAG);
    }

    RunPlan p;
    TviewerDataRessource& m = p.Resource("M");
    TviewerSimResource* resource = nullptr;
    TviewerSimAG* ag = nullptr;
};

TEST_F(CapacityLanes, AnOperationFitsAtTheEarliestStartThatMeetsNoFullLane) {
    struct Case {
        int placed;
        double latestHour; // 0: none
        double startHour;
        bool fits;
        double foundHour;
    };
    for (const Case& c : {
             Case{0, 0, 0, true, 0},    // ends where the first lane begins
             Case{0, 0, 1.5, true, 3},  // would run into the full lane 02-03
             Case{0, 3, 1.5, true, 3},  // found exactly at the latest start
             Case{1, 0, 1.5, true, 5},  // one placed already: 01-05 is full for it
             Case{1, 4, 1.5, false, 0}, // ... which passes the latest start
             Case{0, 0, 5.5, true, 7},  // would run into the full lane 06-07
             Case{1, 0, 6.5, true, 8},  // every lane full for it: after the last one
         }) {
        SCOPED_TRACE(testing::Message() << c.placed << " " << c.latestHour << " " << c.startHour);
        const TDateTime latest = c.latestHour > 0 ? Day + Hours(c.latestHour) : 0;

        EXPECT_EQ(resource->FitAGInCapa(*ag, c.placed, latest, Day + Hours(c.startHour)), c.fits);
        if (c.fits) {
            EXPECT_NEAR(ag->origAG()->StartIst, Day + Hours(c.foundHour), Tolerance);
        }
    }
}

TEST_F(CapacityLanes, FullCapacityEndsAtTheFirstLaneWithAUnitFreeAndBeginsAtTheNextFullLane) {
    EXPECT_NEAR(resource->GetFreeCapaEnd(Day + Hours(1.5)), Day + Hours(3), Tolerance);
    EXPECT_NEAR(resource->GetFreeCapaEnd(Day + Hours(6.5)), Day + Hours(7), Tolerance);
    EXPECT_EQ(resource->GetFreeCapaEnd(Day + Hours(8.5)), 0) << "a unit is free";

    EXPECT_NEAR(resource->GetNextFullCapaStart(Day + Hours(10), Day), Day + Hours(2), Tolerance);
    EXPECT_NEAR(resource->GetNextFullCapaStart(Day + Hours(10), Day + Hours(3.5)), Day + Hours(6),
                Tolerance);
    EXPECT_EQ(resource->GetNextFullCapaStart(Day + Hours(5.5), Day + Hours(3.5)), 0)
        << "the next full lane begins after the limit";
    EXPECT_EQ(resource->GetNextFullCapaStart(0, Day), 0);
}

// A fixed operation added at the same instant changes the lanes the next question sees.
TEST_F(CapacityLanes, LanesFollowTheFixedOperations) {
    EXPECT_NEAR(resource->GetFreeCapaEnd(Day + Hours(3.5)), Day + Hours(7), Tolerance);
    TviewerDataAG& more = p.Operation("F-9", p.plan.build.Order("G"), {&m}, Day + Hours(3), 3);
    resource->AddFixedAG(more);

    EXPECT_NEAR(resource->GetFreeCapaEnd(Day + Hours(3.5)), Day + Hours(5), Tolerance)
        << "03-05 is full now";
}

} // namespace

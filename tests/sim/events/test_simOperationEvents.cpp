// The events of operations and other processes: successors made available after transport and
// waiting times, at the run's start, the order's earliest start or directly on the same
// machine; overlaps; sub-processes reporting upwards; empty orders, purchases and the end of
// an operation.
#include "sim/sim.h"
#include "sim/simBuildPlan.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Order A: A-10 -> A-20, A-10 on M1, A-20 on M1 or M2; order B's B-10 on M2 is supplied by
// order A. The model is built; A-10 runs on M1.
struct EventPlan {
    explicit EventPlan(bool successorOnM1) {
        plan.build.Chain(a10, a20);
        if (!successorOnM1)
            a20.ChangeResource(&m1, &m2, {.settings = *Config});
        plan.build.Supply(b10, a);
        for (TviewerDataAG* ag : {&a10, &a20, &b10}) {
            ag->SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, -1);
            ag->t_e = 0.5;
        }
        a10.StartIst = Day;
        a10.resultEndTime = Day + 1;
        sim.settings().simStart = Day;
        sim.BuildModel();
        TviewerSimAG& running = *SimAGOf(a10);
        running.isStarted = true;
        running.requiredResources[0]->workingRes = SimResourceOf(m1);
        SimResourceOf(m1)->usedCapa = 1;
    }

    struct Event {
        TEventType type;
        std::string key;
        TDateTime time;
        bool operator==(const Event&) const = default;
    };
    // The events still listed, in order, that concern processes.
    std::vector<Event> ProcessEvents() {
        std::vector<Event> events;
        while (!sim.Events.IsEmpty()) {
            const TviewerSimEvent event = sim.Events.TakeFirst();
            if (const TviewerSimProcess* process = event.Process())
                events.push_back(
                    {event.EventType, process->origProc->originalID.toStdString(), event.Time});
        }
        return events;
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& a = plan.build.Order("A");
    TviewerDataAuftrag& b = plan.build.Order("B");
    TviewerDataAG& a10 = plan.build.Operation("A-10", a, {&m1});
    TviewerDataAG& a20 = plan.build.Operation("A-20", a, {&m1});
    TviewerDataAG& b10 = plan.build.Operation("B-10", b, {&m2});
    TviewerSim sim{plan.data};
};

void PrintTo(const EventPlan::Event& event, std::ostream* os) {
    *os << static_cast<int>(event.type) << ' ' << event.key << " at " << event.time - Day;
}

// --- Successor availability ---------------------------------------------------------------

// A-10 ends at Day + 1; what becomes of A-20.
struct SuccessorAvailabilityCase {
    const char* name;
    bool sameMachine = false; // A-20 on M1, else on M2
    bool dontSeparate = false;
    double transport = 0;
    double overlap = -1;
    bool fixedPred = false;
    TDateTime simStartAfter = 0; // days after Day
    TDateTime earliestAfter = 0; // the order's earliest start, days after Day; 0: none
    std::optional<TEventType> type;
    TDateTime timeAfter = 0; // of the event, days after Day
    bool m1Released = true;
};

class SuccessorAvailability : public testing::TestWithParam<SuccessorAvailabilityCase> {};

TEST_P(SuccessorAvailability, FollowsTheRulesOfTheEnd) {
    const SuccessorAvailabilityCase& c = GetParam();
    EventPlan p(c.sameMachine);
    p.plan.settings.config.simDontSeparateWP = c.dontSeparate;
    p.a10.TransportLiegezeit = c.transport;
    TviewerSimAG& a10 = *SimAGOf(p.a10);
    a10.overlaps = c.overlap >= 0;
    a10.simFix = c.fixedPred;
    p.sim.settings().simStart = Day + c.simStartAfter;
    if (c.earliestAfter > 0)
        SimOrderOf(p.a)->earliestExeTime = Day + c.earliestAfter;

    p.sim.EventAGdone(a10, Day + 1);

    std::vector<EventPlan::Event> expected;
    if (c.type)
        expected.push_back({*c.type, "A-20", Day + c.timeAfter});
    EXPECT_EQ(p.ProcessEvents(), expected);
    EXPECT_EQ(SimResourceOf(p.m1)->usedCapa, c.m1Released ? 0 : 1);
    EXPECT_TRUE(a10.isDone);
    EXPECT_EQ(p.sim.doneAGs, 1);
    if (c.type == TEventType::etSameResAGstart) {
        EXPECT_EQ(SimAGOf(p.a20)->requiredResources[0]->workingRes, SimResourceOf(p.m1));
    }
}

constexpr auto Available = TEventType::etAGavailable;
constexpr auto SameRes = TEventType::etSameResAGstart;

INSTANTIATE_TEST_SUITE_P(
    Cases, SuccessorAvailability,
    testing::Values(SuccessorAvailabilityCase{"at_the_end", false, false, 0, -1, false, 0, 0,
                                              Available, 1},
                    SuccessorAvailabilityCase{"after_transport", false, false, 0.25, -1, false, 0,
                                              0, Available, 1.25},
                    SuccessorAvailabilityCase{"at_the_orders_earliest_start", false, false, 0.25,
                                              -1, false, 0, 3, Available, 3},
                    SuccessorAvailabilityCase{"fixed_pred_before_run_start", false, false, 0, -1,
                                              true, 2, 0, Available, 2},
                    SuccessorAvailabilityCase{"same_machine_separated", true, false, 0, -1, false,
                                              0, 0, Available, 1},
                    SuccessorAvailabilityCase{"same_machine_follows_directly", true, true, 0.25, -1,
                                              false, 0, 3, SameRes, 1.25, false},
                    SuccessorAvailabilityCase{
                        "released_at_overlap_start", false, false, 0, 0.1, false, 0, 0, {}, 0}),
    [](const testing::TestParamInfo<SuccessorAvailabilityCase>& info) {
        return std::string(info.param.name);
    });

TEST(SuccessorAvailability, AnOverlapMakesTheSuccessorAvailableBeforeTheEnd) {
    EventPlan p(false);
    TviewerSimAG& a10 = *SimAGOf(p.a10);
    p.a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 0.1);
    a10.overlaps = true;
    p.a10.offeneMenge = p.a20.offeneMenge = 10; // handed over piece by piece

    p.sim.CreateNextAGoverlap(a10);

    const std::vector<EventPlan::Event> events = p.ProcessEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Available);
    EXPECT_EQ(events[0].key, "A-20");
    EXPECT_LT(events[0].time, p.a10.resultEndTime);
}

TEST(SuccessorAvailability, AnOverlapOnTheSameMachineIsDroppedWithAWarning) {
    EventPlan p(true);
    p.plan.settings.config.simDontSeparateWP = true;
    TviewerSimAG& a10 = *SimAGOf(p.a10);
    a10.overlaps = true;
    WarningCapture warnings;

    p.sim.CreateNextAGoverlap(a10);
    EXPECT_TRUE(p.ProcessEvents().empty());
    EXPECT_FALSE(a10.overlaps);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"A-10", "Überlappung"}));

    // At its end the successor follows on the machine.
    p.sim.EventAGdone(a10, Day + 1);
    EXPECT_THAT(p.ProcessEvents(),
                testing::ElementsAre(EventPlan::Event{SameRes, "A-20", Day + 1}));
}

TEST(SuccessorAvailability, AFailedDirectStartHandsTheMachineBackAndQueuesAfterWaiting) {
    EventPlan p(true);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    TviewerSimResource& m1 = *SimResourceOf(p.m1);
    a20.requiredResources[0]->workingRes = &m1;
    // A fixed operation to come fills M1's only unit at that time.
    TviewerDataAG& fixed = p.plan.build.Operation("F-10", p.b, {&p.m1});
    fixed.Fixiert = true;
    fixed.t_e = 0.5;
    Lay(fixed, Day + 1);
    p.m1.FixedAGs.AddInStartOrder(&fixed);
    p.m1.CalcParallels({.AGList = &p.m1.FixedAGs,
                        .ParallelList = &p.m1.FixedParallelAGs,
                        .useMaxParallelQueue = true});

    p.sim.EventSameResAGstart(a20, Day + 1);

    EXPECT_EQ(m1.usedCapa, 0);
    EXPECT_FALSE(a20.isStarted);
    EXPECT_THAT(p.ProcessEvents(), testing::Contains(EventPlan::Event{Available, "A-20", Day + 1}));
}

TEST(SuccessorAvailability, AWaitingFixedOperationGetsAnEventFromItsLatestPredecessor) {
    EventPlan p(false);
    TviewerSimAG& a10 = *SimAGOf(p.a10);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    a20.simFix = true;
    a10.isDone = true;

    EXPECT_FALSE(a20.CheckPrevAvailable(p.sim, Day + 0.5));
    EXPECT_TRUE(a20.CheckPrevAvailable(p.sim, Day + 1));
    EXPECT_THAT(p.ProcessEvents(),
                testing::ElementsAre(EventPlan::Event{Available, "A-20", Day + 1}));
}

// --- Queueing and fixed starts -----------------------------------------------------------------

TEST(OperationAvailable, QueuesAtEveryPossibleResourceOnceItsPredecessorsAllowIt) {
    EventPlan p(false);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    a20.requiredResources[0]->possibleResources = {SimResourceOf(p.m1), SimResourceOf(p.m2)};

    p.sim.EventAGavailable(a20, Day + 0.5); // A-10 still runs
    EXPECT_FALSE(a20.isAvailable);
    SimAGOf(p.a10)->isDone = true;
    a20.earliestExeTime = Day + 2;
    p.sim.EventAGavailable(a20, Day + 1);
    EXPECT_THAT(p.ProcessEvents(),
                testing::ElementsAre(EventPlan::Event{Available, "A-20", Day + 2}));

    p.sim.EventAGavailable(a20, Day + 2);
    EXPECT_TRUE(a20.isAvailable);
    EXPECT_TRUE(SimResourceOf(p.m1)->Queue.IsInQueue(a20));
    EXPECT_TRUE(SimResourceOf(p.m2)->Queue.IsInQueue(a20));
    std::vector<std::pair<TEventType, TviewerSimResource*>> checks;
    while (!p.sim.Events.IsEmpty()) {
        const TviewerSimEvent event = p.sim.Events.TakeFirst();
        checks.emplace_back(event.EventType, event.Resource());
    }
    EXPECT_THAT(checks, testing::UnorderedElementsAre(
                            std::pair{TEventType::etResCheck, SimResourceOf(p.m1)},
                            std::pair{TEventType::etResCheck, SimResourceOf(p.m2)}));
}

TEST(FixedStart, AFrozenOperationNotYetAvailableLeavesTheZoneAndItsOwnFixedEntry) {
    EventPlan p(true);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    a20.inFrozenZone = true;
    a20.simFix = true;
    a20.requiredResources[0]->workingRes = SimResourceOf(p.m1);
    TviewerDataAG& earlier = p.plan.build.Operation("F-10", p.b, {&p.m1});
    p.m1.FixedAGs.append({&earlier, &p.a20});

    p.sim.EventFixedAGstart(a20, {}, Day + 0.5); // A-10 still runs

    EXPECT_FALSE(a20.inFrozenZone);
    EXPECT_FALSE(a20.simFix);
    EXPECT_FALSE(a20.isStarted);
    EXPECT_THAT(p.m1.FixedAGs, testing::ElementsAre(&earlier));
}

TEST(FixedStart, TakesItsUnitAndEndsAtItsPlannedEnd) {
    EventPlan p(false);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    TviewerSimResource& m2 = *SimResourceOf(p.m2);
    a20.simFix = true;
    a20.requiredResources[0]->workingRes = &m2;
    p.m2.FixedAGs.append(&p.a20);
    Lay(p.a20, Day + 2);

    p.sim.EventFixedAGstart(a20, {}, Day + 2);

    EXPECT_TRUE(a20.isStarted);
    EXPECT_EQ(m2.usedCapa, 1);
    EXPECT_EQ(m2.usedFixedCapa, 1);
    EXPECT_TRUE(p.m2.FixedAGs.isEmpty());
    EXPECT_THAT(p.ProcessEvents(), testing::ElementsAre(EventPlan::Event{
                                       TEventType::etAGdone, "A-20", p.a20.resultEndTime}));
}

// --- Setup history ------------------------------------------------------------------------------

TEST(SetupHistory, AFinishedPackageWaitsForTheNextUnitAndBecomesRecentWhenAnotherStarts) {
    EventPlan p(false);
    p.sim.settings().SetupOpt = true;
    p.plan.settings.config.simSetupOptNotParallel = true;
    p.plan.settings.config.simSetupOptRecentDays = 1;
    p.m1.Mindestpaketlaenge = 0.5;
    TviewerDataPaket& first = p.plan.build.Package("P", {&p.a10});
    TviewerDataPaket& second = p.plan.build.Package("Q", {&p.a20});
    TviewerSimResource& m1 = *SimResourceOf(p.m1);
    m1.activeAGGroups = {&first};

    p.sim.EventAGdone(*SimAGOf(p.a10), Day + 1);
    EXPECT_TRUE(m1.activeAGGroups.isEmpty());
    EXPECT_THAT(m1.nextAGGroups, testing::ElementsAre(&first));

    TviewerSimAG& a20 = *SimAGOf(p.a20);
    a20.requiredResources[0]->workingRes = &m1;
    p.sim.EventFixedAGstart(a20, {.dontRemoveFromFixAGlist = true}, Day + 1);
    EXPECT_TRUE(m1.nextAGGroups.isEmpty());
    EXPECT_THAT(m1.recentAGgroups, testing::ElementsAre(&first));
    EXPECT_THAT(m1.activeAGGroups, testing::ElementsAre(&second));
    ASSERT_NE(m1.AGgroupsStarts.GetByPackage(&second), nullptr);
    EXPECT_EQ(m1.AGgroupsStarts.GetByPackage(&second)->startTime, Day + 1);
}

TEST(SetupHistory, UnderMatrixChainsTheFinishedOperationIsComparedNext) {
    EventPlan p(false);
    p.m1.setupOptMode = TviewerSetupOptMode::vsoMinSetupChainWithMatrix;
    TviewerSimResource& m1 = *SimResourceOf(p.m1);
    m1.nextCompareAGList = {SimAGOf(p.b10)}; // of an earlier unit, beyond the one M1 has

    p.sim.EventAGdone(*SimAGOf(p.a10), Day + 1);

    EXPECT_THAT(m1.nextCompareAGList, testing::ElementsAre(SimAGOf(p.a10)));
}

// --- Reports upwards ----------------------------------------------------------------------

TEST(OperationDone, TheLastOperationReportsItsOrderToTheOperationItSupplies) {
    EventPlan p(false);
    TviewerSimAG& a20 = *SimAGOf(p.a20);
    TviewerSimOrder& order = *SimOrderOf(p.a);
    p.a20.TransportLiegezeit = 0.25;
    p.a20.resultEndTime = Day + 2;

    p.sim.EventAGdone(a20, Day + 2);

    EXPECT_EQ(order.lastAGdone, 1);
    EXPECT_TRUE(order.isDone);
    EXPECT_EQ(order.latestLastAGend, Day + 2);
    EXPECT_THAT(p.ProcessEvents(), testing::ElementsAre(EventPlan::Event{TEventType::etSubProcDone,
                                                                         "B-10", Day + 2.25}));
}

// A process with two sub-processes hears from both.
struct SubProcCase {
    const char* name;
    const char* upper; // "B-10", "B" (an order), "E" (a purchase)
    bool fixed = false;
    TDateTime earliestAfter = 0;
    std::optional<TEventType> type;
    TDateTime timeAfter = 0;
};

class SubProcDone : public testing::TestWithParam<SubProcCase> {};

TEST_P(SubProcDone, StartsTheProcessOnceAllItsSubProcessesHaveFinished) {
    const SubProcCase& c = GetParam();
    EventPlan p(false);
    TviewerSimProcess* upper = nullptr;
    if (std::string_view(c.upper) == "B-10")
        upper = SimAGOf(p.b10);
    else if (std::string_view(c.upper) == "B")
        upper = SimOrderOf(p.b);
    else
        upper =
            p.sim.NonAGprocs.Add(std::make_unique<TviewerSimProcess>(&p.plan.build.Purchase("E")));
    TviewerSimProcess first(nullptr), second(nullptr);
    upper->LinkSubProc(first);
    upper->LinkSubProc(second);
    // Those it had before have reported already.
    upper->subProcReadyCount = static_cast<int>(upper->SubProcs().count()) - 2;
    if (TviewerSimAG* ag = upper->AsAG())
        ag->simFix = c.fixed;
    SimOrderOf(p.b)->earliestExeTime = c.earliestAfter > 0 ? Day + c.earliestAfter : 0;
    p.sim.settings().simStart = Day + 1;

    p.sim.EventSubProcDone(*upper, Day + 2);
    EXPECT_TRUE(p.ProcessEvents().empty());
    p.sim.EventSubProcDone(*upper, Day + 2);

    std::vector<EventPlan::Event> expected;
    if (c.type)
        expected.push_back({*c.type, c.upper, Day + c.timeAfter});
    EXPECT_EQ(p.ProcessEvents(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubProcDone,
    testing::Values(SubProcCase{"operation_at_the_report", "B-10", false, 0, Available, 2},
                    SubProcCase{"operation_at_the_orders_earliest_start", "B-10", false, 4,
                                Available, 4},
                    SubProcCase{"fixed_operation_has_its_own_start", "B-10", true, 0, {}, 0},
                    SubProcCase{"order", "B", false, 0, TEventType::etSkipEmptyOrder, 2},
                    SubProcCase{"purchase", "E", false, 0, TEventType::etNonAGprocStart, 2}),
    [](const testing::TestParamInfo<SubProcCase>& info) { return std::string(info.param.name); });

TEST(EmptyOrder, PassesOnceAndLogsASecondAttempt) {
    BuildPlan p;
    p.sim.BuildModel();
    TviewerSimOrder& empty = *p.SimOrder(p.empty);
    WarningCapture warnings;

    p.sim.EventSkipEmptyOrder(empty, Day);
    EXPECT_TRUE(empty.isDone);
    EXPECT_EQ(empty.lastAGdone, 1);
    EXPECT_EQ(warnings.list.Count(), 0);

    p.sim.EventSkipEmptyOrder(empty, Day);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"FEHLER:", "A0"}));
}

// A purchase ending at Day + 3 is asked to start at Day + 1.
struct PurchaseCase {
    const char* name;
    bool startSupply;
    int status; // Beschaffungsstatus
    TDateTime doneAfter;
};

class PurchaseStart : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseStart, AConfirmedDeliveryHoldsUpWhatItSupplies) {
    const PurchaseCase& c = GetParam();
    EventPlan p(false);
    TviewerDataBestellung& data = p.plan.build.Purchase("E");
    data.Beschaffungsstatus = c.status;
    data.resultEndTime = Day + 3;
    TviewerSimProcess& purchase = *p.sim.NonAGprocs.Add(std::make_unique<TviewerSimProcess>(&data));
    p.sim.settings().StartSupply = c.startSupply;

    p.sim.EventNonAGprocStart(purchase, Day + 1);

    EXPECT_THAT(p.ProcessEvents(), testing::ElementsAre(EventPlan::Event{
                                       TEventType::etNonAGprocDone, "E", Day + c.doneAfter}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseStart,
    testing::Values(PurchaseCase{"confirmed_waits_for_its_end", true, 1, 3},
                    PurchaseCase{"without_start_supply_at_once", false, 1, 1},
                    PurchaseCase{"proposal_without_start_supply_at_once", false, 0, 1}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

} // namespace

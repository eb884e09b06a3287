// The start of a run: earliest starts of orders and operations, synchronised orders, frozen
// zones, fixed starts, passed-over leading chains and the first events.
#include "sim/simRunPlan.h"
#include "support/serviceBinding.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using E = TEventType;
using R = TviewerEarliestExeReason;

namespace {

// --- Earliest starts ----------------------------------------------------------------------

struct OrderStartCase {
    const char* name;
    bool worksOrder = false;
    int delayFV = 0;
    TDateTime release = 0;
    TDateTime upperManual = 0;
    bool manualSubOrder = true;
    double delayWithSuborders = 0;
    TDateTime expectedTime = 0;
    R expectedReason = R::veeNone;
};

TEST(SimInit, EarliestStartsOfOrders) {
    const OrderStartCase cases[] = {
        {.name = "a proposal waits delayFV days",
         .delayFV = 1,
         .expectedTime = Day + 1,
         .expectedReason = R::veeAutoCalcFV},
        {.name = "a works order does not", .worksOrder = true, .delayFV = 1},
        {.name = "a release replaces an earlier automatic start",
         .delayFV = 3,
         .release = Day + 1,
         .expectedTime = Day + 1,
         .expectedReason = R::veeManualSet},
        {.name = "an inherited manual start",
         .upperManual = Day + 2,
         .expectedTime = Day + 2,
         .expectedReason = R::veeManualSetUpper},
        {.name = "inherited starts switched off", .upperManual = Day + 2, .manualSubOrder = false},
        {.name = "the own release before the inherited start",
         .release = Day + 1,
         .upperManual = Day + 2,
         .expectedTime = Day + 1,
         .expectedReason = R::veeManualSet},
        {.name = "orders with sub-orders wait, not a manual release",
         .worksOrder = true,
         .release = Day + 1,
         .delayWithSuborders = 4,
         .expectedTime = Day + 1,
         .expectedReason = R::veeManualSet},
        {.name = "orders with sub-orders wait",
         .worksOrder = true,
         .delayWithSuborders = 4,
         .expectedTime = Day + 4,
         .expectedReason = R::veeAutoCalcOrderWithSuborders},
    };
    for (const OrderStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunPlan p;
        TviewerDataRessource& m1 = p.Resource("M1");
        TviewerDataAuftrag& order = p.plan.build.Order("A1");
        TviewerDataAuftrag& sub = p.plan.build.Order("A2");
        sub.istBA = true;
        TviewerDataAG& ag = p.Operation("A1-10", order, {&m1});
        p.plan.build.Supply(ag, sub);
        order.istBA = c.worksOrder;
        order.manuelleFreigabe = c.release;
        order.SetFruehesterStartManuellOber(c.upperManual);
        p.sim.settings().delayFV = c.delayFV;
        p.plan.settings.config.simManualSubOrder = c.manualSubOrder;
        p.plan.settings.config.simDelayDaysOrdersWithSuborders = c.delayWithSuborders;

        p.Init();

        const TviewerSimOrder& simOrder = *SimOrderOf(order);
        EXPECT_DOUBLE_EQ(simOrder.earliestExeTime, c.expectedTime);
        EXPECT_EQ(simOrder.earliestExeReason, c.expectedReason);
    }
}

TEST(SimInit, EarliestStartsOfOperationsFromTheirManualStartAndTheirMilestones) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& manual = p.Operation("A1-10", order, {&m1});
    TviewerDataAG& milestone = p.Operation("A1-20", order, {&m1});
    TviewerDataAG& plain = p.Operation("A1-30", order, {&m1});
    manual.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, Day + 1);
    milestone.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, Day + 1);
    p.sim.BuildModel();
    SimAGOf(milestone)->RaiseEarliestExeMilestone(Day + 2);
    SimAGOf(manual)->RaiseEarliestExeMilestone(Day + 0.5);

    p.sim.Init();

    EXPECT_EQ(std::pair(SimAGOf(manual)->earliestExeTime, SimAGOf(manual)->earliestExeReason),
              std::pair(Day + 1, R::veeManualSet));
    EXPECT_EQ(std::pair(SimAGOf(milestone)->earliestExeTime, SimAGOf(milestone)->earliestExeReason),
              std::pair(Day + 2, R::veeMilestone));
    EXPECT_EQ(std::pair(SimAGOf(plain)->earliestExeTime, SimAGOf(plain)->earliestExeReason),
              std::pair(TDateTime(0), R::veeNone));
}

// --- Synchronised orders ------------------------------------------------------------------

struct SyncCase {
    const char* name;
    TDateTime dueDate = Day + 10;
    bool offer = false;
    double add = 0;
    double factor = 1;
    TviewerUseShiftMode useShift = TviewerUseShiftMode::vusNone;
    TDateTime release = 0;
    bool manualOverrides = false;
    TDateTime expectedTime = 0;
    R expectedReason = R::veeAutoCalcSync;
    TDateTime expectedSync = 0;
};

// The order's work takes two days: it starts that long before its due date, or before the
// earliest possible delivery when the due date cannot be met.
TEST(SimInit, SynchronisedOrdersStartTheirLeadTimeBeforeTheirTarget) {
    const SyncCase cases[] = {
        {.name = "lead time before the due date", .expectedTime = Day + 8, .expectedSync = Day + 8},
        {.name = "days added", .add = 1, .expectedTime = Day + 7, .expectedSync = Day + 7},
        {.name = "factor", .factor = 1.5, .expectedTime = Day + 7, .expectedSync = Day + 7},
        {.name = "working days back from a Monday",
         .dueDate = Day + 7,
         .useShift = TviewerUseShiftMode::vusWorkingDays,
         .expectedTime = Day + 3,
         .expectedSync = Day + 3},
        {.name = "a due date that cannot be met",
         .dueDate = Day + 1,
         .expectedTime = Day,
         .expectedSync = Day},
        {.name = "an offer aims at its earliest delivery",
         .offer = true,
         .expectedTime = Day,
         .expectedSync = Day},
        {.name = "a later synchronised start passes a release",
         .release = Day + 1,
         .expectedTime = Day + 8,
         .expectedSync = Day + 8},
        {.name = "a release that overrides the synchronisation",
         .release = Day + 1,
         .manualOverrides = true,
         .expectedTime = Day + 1,
         .expectedReason = R::veeManualSet,
         .expectedSync = Day + 8},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunPlan p;
        TviewerDataRessource& m1 = p.Resource("M1");
        TviewerDataAuftrag& order = p.plan.build.Order("A1");
        p.Operation("A1-10", order, {&m1});
        order.Vergleichstermin = c.dueDate;
        order.arbeitsInhaltMitTL = 2;
        order.isOffer = c.offer;
        order.manuelleFreigabe = c.release;
        p.sim.settings().CalcEarliestOrderStart = true;
        p.sim.settings().CalcEarliestOrderAdd = c.add;
        p.sim.settings().CalcEarliestOrderStartFactor = c.factor;
        p.sim.settings().CalcEarliestOrderUseShifts = c.useShift;
        p.plan.settings.config.simManualOverridesSync = c.manualOverrides;

        p.Init();

        const TviewerSimOrder& simOrder = *SimOrderOf(order);
        EXPECT_DOUBLE_EQ(simOrder.earliestExeTime, c.expectedTime);
        EXPECT_EQ(simOrder.earliestExeReason, c.expectedReason);
        EXPECT_DOUBLE_EQ(order.fruehesterStartSync, c.expectedSync);
    }
}

// --- Frozen zone --------------------------------------------------------------------------

// M1 has a frozen zone of one day; A1-10 runs in it from 02:00, A1-20 starts after it.
class FrozenZone : public testing::Test {
protected:
    FrozenZone() {
        m1.frozenDays = 1;
        p.sim.settings().useFrozenZone = true;
        inZone.resultEndTimeTD = Day + Hours(10);
    }

    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& inZone = p.Operation("A1-10", order, {&m1}, Day + Hours(2));
    TviewerDataAG& afterZone = p.Operation("A1-20", order, {&m1}, Day + 2);
};

TEST_F(FrozenZone, KeepCompleteFreezesWhatStartsInItAndTheResourceWaitsForItsEnd) {
    p.Init();

    EXPECT_TRUE(SimAGOf(inZone)->simFix && SimAGOf(inZone)->inFrozenZone);
    EXPECT_FALSE(SimAGOf(afterZone)->simFix || SimAGOf(afterZone)->inFrozenZone);
    const TviewerSimResource& resource = *SimResourceOf(m1);
    EXPECT_DOUBLE_EQ(resource.EarliestExeTime, Day + Hours(10));
    EXPECT_FALSE(resource.Available);
    EXPECT_THAT(p.TakeEvents(),
                testing::Contains(InitEvent{E::etResAvailable, Day + Hours(10), "M1"}));
}

TEST_F(FrozenZone, FrozenWorkRunningPastTheZoneMakesTheResourceWaitForTheZoneEnd) {
    inZone.resultEndTimeTD = Day + 1.5;
    p.Init();
    EXPECT_DOUBLE_EQ(SimResourceOf(m1)->EarliestExeTime, Day + 1);
}

TEST(SimInit, OrdersThatMayNotBeFrozenLeaveTheFrozenZoneOpenUpTheirUpperOrders) {
    struct Case {
        const char* name;
        bool removeFV = false;
        bool removeEarliest = false;
        TDateTime release = 0;
    };
    for (const Case& c :
         {Case{"a proposal", true}, Case{"a later release", false, true, Day + 1}}) {
        SCOPED_TRACE(c.name);
        RunPlan q;
        TviewerDataRessource& m = q.Resource("M1");
        m.frozenDays = 1;
        q.sim.settings().useFrozenZone = true;
        TviewerDataAuftrag& upper = q.plan.build.Order("A0");
        upper.istBA = true;
        TviewerDataAG& upperAG = q.Operation("A0-10", upper, {&m}, Day + Hours(1));
        TviewerDataAuftrag& sub = q.plan.build.Order("A1");
        sub.istBA = !c.removeFV;
        sub.manuelleFreigabe = c.release;
        TviewerDataAG& ag = q.Operation("A1-10", sub, {&m}, Day + Hours(2));
        q.plan.build.Supply(upperAG, sub);
        q.plan.settings.config.simFrozenRemoveFV = c.removeFV;
        q.plan.settings.config.simFrozenRemoveEarliestExe = c.removeEarliest;

        q.Init();

        EXPECT_FALSE(SimAGOf(ag)->inFrozenZone);
        EXPECT_FALSE(SimOrderOf(upper)->allowFrozenZone) << "the refusal passes upwards";
        EXPECT_FALSE(SimAGOf(upperAG)->inFrozenZone);
        EXPECT_DOUBLE_EQ(SimResourceOf(m)->EarliestExeTime, Day + 1);
    }
}

TEST_F(FrozenZone, KeepOrderHoldsTheQueueUntilTheZoneMelts) {
    p.sim.settings().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.Init();

    EXPECT_FALSE(SimAGOf(inZone)->inFrozenZone);
    const TviewerSimResource& resource = *SimResourceOf(m1);
    EXPECT_TRUE(resource.frozenZoneActive);
    EXPECT_DOUBLE_EQ(resource.EarliestExeTime, Day);
    EXPECT_THAT(p.TakeEvents(), testing::Contains(InitEvent{E::etSimMelt, Day + 1, "M1"}));
}

// --- Fixed starts -------------------------------------------------------------------------

TEST(SimInit, StampedAndFixedOperationsStartFixedInStampOrderOnTheirResources) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& stampedLate = p.Operation("A1-10", order, {&m1}, Day + 3);
    TviewerDataAG& stampedEarly = p.Operation("A1-20", order, {&m1}, Day + 3);
    TviewerDataAG& fixed = p.Operation("A1-30", order, {&m1}, Day + 2);
    TviewerDataAG& interrupted = p.Operation("A1-40", order, {&m1}, Day + 4);
    stampedLate.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day + Hours(5));
    stampedEarly.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day + Hours(1));
    fixed.Fixiert = true;
    interrupted.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day + Hours(3));
    interrupted.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, Day + Hours(4));

    p.Init();

    EXPECT_DOUBLE_EQ(stampedEarly.StartIst, Day + Hours(1)) << "laid from its stamp";
    EXPECT_DOUBLE_EQ(stampedLate.StartIst, Day + Hours(5));
    EXPECT_THAT(m1.FixedAGs, ElementsAre(&stampedEarly, &stampedLate, &fixed));
    for (const TviewerDataAG* ag : {&stampedEarly, &stampedLate, &fixed}) {
        EXPECT_TRUE(SimAGOf(*ag)->simFix);
        EXPECT_EQ(SimAGOf(*ag)->requiredResources[0]->workingRes, SimResourceOf(m1));
    }
    EXPECT_THAT(p.TakeEvents(), ElementsAre(InitEvent{E::etAGavailable, Day, "A1-40"},
                                            InitEvent{E::etFixedAGstart, Day + Hours(1), "A1-20"},
                                            InitEvent{E::etFixedAGstart, Day + Hours(5), "A1-10"},
                                            InitEvent{E::etFixedAGstart, Day + 2, "A1-30"}));
}

// Records the sequences laid back to back.
class RecordingArrange final : public TviewerArrangeService {
public:
    void ArrangeAGList(TDateTime aStartTime, const QList<TviewerDataAG*>& aAGlist,
                       TviewerArrangeAGListArgs args) override {
        EXPECT_TRUE(args.aMoveStartTime);
        calls.emplace_back(aStartTime, aAGlist);
    }

    std::vector<std::pair<TDateTime, QList<TviewerDataAG*>>> calls;

private:
    ServiceBinding<TviewerArrangeService, BindArrangeService> binding_{this};
};

TEST(SimInit, ASequenceFixedResourceLaysItsSequenceFromTheStartRunningStampsFirst) {
    RunPlan p;
    RecordingArrange arrange;
    TviewerDataRessource& m1 = p.Resource("M1");
    p.Resource("M2");
    m1.hasSequenceFixed = true;
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& late = p.Operation("A1-10", order, {&m1}, Day + 2);
    TviewerDataAG& early = p.Operation("A1-20", order, {&m1}, Day + 1);
    TviewerDataAG& stamped = p.Operation("A1-30", order, {&m1}, Day + 5);
    TviewerDataAG& onlyFixed = p.Operation("A1-40", order, {&m1}, Day);
    TviewerDataAG& interrupted = p.Operation("A1-50", order, {&m1}, Day + 1.5);
    stamped.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, Day + 4);
    interrupted.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt,
                               Day + 3); // stamped before A1-30, but interrupted since
    interrupted.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, Day + 3.5);
    for (TviewerDataAG* ag : {&late, &early, &stamped, &interrupted})
        ag->Fixiert = ag->FixiertReihenfolge = true;
    onlyFixed.Fixiert = true;

    p.Init();

    ASSERT_EQ(arrange.calls.size(), 1u) << "only the resource with a fixed sequence";
    EXPECT_DOUBLE_EQ(arrange.calls[0].first, Day);
    EXPECT_THAT(arrange.calls[0].second, ElementsAre(&stamped, &early, &interrupted, &late))
        << "an interrupted operation keeps its place by start";
}

// --- First events -------------------------------------------------------------------------

// Operations alone on unlimited resources at the head of an order are laid at once; the first
// operation after them enters the event flow when they end.
TEST(SimInit, ALeadingChainOnUnlimitedResourcesIsLaidAtOnce) {
    RunPlan p;
    TviewerDataRessource& u = p.Resource("U", false);
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& first = p.Operation("A1-10", order, {&u}, Day + 5);
    TviewerDataAG& second = p.Operation("A1-20", order, {&u}, Day + 5, 3);
    TviewerDataAG& limited = p.Operation("A1-30", order, {&m1}, Day + 5);
    p.plan.build.Chain(first, second);
    p.plan.build.Chain(second, limited);
    order.manuelleFreigabe = Day + 1;

    p.Init();

    EXPECT_DOUBLE_EQ(first.StartIst, Day + 1);
    EXPECT_DOUBLE_EQ(second.StartIst, Day + 1 + Hours(2));
    EXPECT_TRUE(SimAGOf(first)->isDone && SimAGOf(second)->isDone);
    EXPECT_EQ(SimOrderOf(order)->skippedTillAG, SimAGOf(second));
    EXPECT_THAT(p.TakeEvents(),
                ElementsAre(InitEvent{E::etAGavailable, Day + 1 + Hours(5), "A1-30"}));
}

TEST(SimInit, AChainEndsBeforeALimitedOrLastOperationAndAtAComplexSequence) {
    RunPlan p;
    TviewerDataRessource& u = p.Resource("U", false);
    TviewerDataAuftrag& single = p.plan.build.Order("A1");
    TviewerDataAG& alone = p.Operation("A1-10", single, {&u}, Day + 5);
    TviewerDataAuftrag& complex = p.plan.build.Order("A2");
    complex.complexAGsquence = true;
    TviewerDataAG& head = p.Operation("A2-10", complex, {&u}, Day + 5);
    p.plan.build.Chain(head, p.Operation("A2-20", complex, {&u}, Day + 6));

    p.Init();

    EXPECT_FALSE(SimAGOf(alone)->isDone);
    EXPECT_FALSE(SimAGOf(head)->isDone);
    EXPECT_THAT(p.TakeEvents(), ElementsAre(InitEvent{E::etAGavailable, Day, "A1-10"},
                                            InitEvent{E::etAGavailable, Day, "A2-10"}));
}

TEST(SimInit, EmptyOrdersPurchasesAndOpenSetupOperationsGetTheirEvents) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& empty = p.plan.build.Order("A0");
    empty.manuelleFreigabe = Day + 2;
    TviewerDataAuftrag& setupOrder = p.plan.build.Order("R1");
    setupOrder.istRuestauftrag = true;
    p.Operation("R1-10", setupOrder, {&m1});
    TviewerDataBestellung& proposal = p.plan.build.Purchase("E1");
    TviewerDataBestellung& ordered = p.plan.build.Purchase("E2");
    ordered.Beschaffungsstatus = 1;
    ordered.resultEndTime = Day + 3;
    p.sim.settings().StartSupply = true;
    p.sim.forbidReset = true;

    p.Init();

    EXPECT_FALSE(p.sim.forbidReset);
    EXPECT_THAT(p.sim.OpenSetupAGs, ElementsAre(SimAGOf(*setupOrder.AGs()[0])));
    EXPECT_THAT(p.TakeEvents(), ElementsAre(InitEvent{E::etNonAGprocStart, Day, "E1"},
                                            InitEvent{E::etSkipEmptyOrder, Day + 2, "A0"},
                                            InitEvent{E::etNonAGprocStart, Day + 3, "E2"},
                                            InitEvent{E::etSimDone, Day + 3, ""}));
    Q_UNUSED(proposal);
}

TEST(SimInit, OperationsOnToolsOnlyAreReported) {
    RunPlan p;
    WarningCapture warnings;
    TviewerDataRessource& tool = p.Resource("T1");
    tool.ResType = TviewerResourceType::vrtTool;
    p.Operation("A1-10", p.plan.build.Order("A1"), {&tool});

    p.Init();

    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Fertigungsmittel", "A1-10"}));
}

} // namespace

// The derivations that finish an import: queues of waiting operations, order dates, plan
// bounds, user rights, customer-order heads, parallel-start lists, form combinations, changing
// the resource of several operations and the next calendar event of a resource.
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingChart.h"
#include "support/simCounterpartStub.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A whole number of days is midnight, so the tests add hours and days to it. Day + Hours(1) is
// Monday 01:00.
constexpr TDateTime Day = 45299; // a Monday

// --- Queues -------------------------------------------------------------------------------

// One order: ag10 on M1, then ag20 on M1 and M2; no waiting times.
struct QueuePlan {
    // The body runs after all members below are initialised, so the operations exist here. ag10
    // runs from 00:00 to 01:00 and ag20 starts at 03:00, which leaves a gap of two hours in which
    // ag20 waits.
    QueuePlan() {
        plan.build.Chain(ag10, ag20);
        ag10.StartIst = Day;
        ag10.resultEndTime = Day + Hours(1);
        ag20.StartIst = Day + Hours(3);
    }

    // Members are destroyed in reverse order, so standing first keeps this stub alive until the
    // plan is gone. One test lets the order point at it.
    SimCounterpartStub inSim; // outlives the plan
    PlanFixture plan;
    // The references are bound in the order of declaration. The plan must come before them, the
    // resources and the order before the operations that use them.
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1, &m2});
};

TEST(QueuedAGs, AWaitingOperationIsQueuedOnEachResourceFromThePredecessorsTransportEnd) {
    QueuePlan p;
    // ag10 ends at 01:00 and the transport takes one hour, so ag20 waits from 02:00 until its
    // start at 03:00. Both waiting times must show the 02:00.
    p.ag10.TransportLiegezeit = Hours(1);

    p.plan.data.CreateQueuedAGs(*Config);

    EXPECT_DOUBLE_EQ(p.ag20.startWait, Day + Hours(2));
    EXPECT_DOUBLE_EQ(p.ag20.startWaitPlanned, Day + Hours(2));
    EXPECT_EQ(p.ag10.startWait, p.ag10.StartIst) << "an order outside the simulation never waits";
    // ag20 needs both resources and must stand in the queue of each, with an entry of its own that
    // runs from the start of waiting to the operation's start. ag10 never waits, so M1 has one
    // entry too and not two.
    for (TviewerDataRessource* resource : {&p.m1, &p.m2}) {
        ASSERT_EQ(resource->QueuedAGs.Count(), 1) << resource->originalID.toStdString();
        const TviewerDataAGQueue& entry = *resource->QueuedAGs[0];
        EXPECT_EQ(entry.origAG, &p.ag20);
        EXPECT_DOUBLE_EQ(entry.StartIst, Day + Hours(2));
        EXPECT_EQ(entry.StopSoll, p.ag20.StartIst);
        EXPECT_EQ(entry.resultEndTime, p.ag20.StartIst);
        EXPECT_EQ(entry.Auftrag(), &p.order);
    }
}

TEST(QueuedAGs, ABatchRunsPlanGetsTheWaitingTimesButNoEntries) {
    QueuePlan p;
    p.plan.data.CreateQueuedAGs(*Config); // entries of the plan before
    // Switched on only after a first run has filled the queues. The second run must therefore
    // remove the old entries as well as create no new ones.
    p.plan.data.simOnlyMode = true;

    p.plan.data.CreateQueuedAGs(*Config);

    // No transport time is set here, so waiting starts at the end of ag10, at 01:00.
    EXPECT_DOUBLE_EQ(p.ag20.startWait, Day + Hours(1));
    EXPECT_DOUBLE_EQ(p.ag20.startWaitPlanned, Day + Hours(1));
    EXPECT_EQ(p.m1.QueuedAGs.Count(), 0);
    EXPECT_EQ(p.m2.QueuedAGs.Count(), 0);
}

TEST(QueuedAGs, TheOrdersSynchronisedStartBindsAsTheSettingsHandedInSay) {
    QueuePlan p;
    // Two bounds compete for ag20: the end of ag10 at 01:00 and the order's start at 02:00. With
    // the setting allowed the order's start binds and gives 02:00, otherwise ag20 waits from
    // 01:00.
    p.order.hasWPignoreOrderSync = true;
    p.order.fruehesterStartErg = Day + Hours(2);
    TConfigValues settings = *Config;
    for (const bool allowed : {false, true}) {
        // The settings object says otherwise: only the settings handed in count.
        p.plan.settings.config.simOrderSyncAllowIgnoreOp = !allowed;
        settings.simOrderSyncAllowIgnoreOp = allowed;
        p.plan.data.CreateQueuedAGs(settings);
        EXPECT_DOUBLE_EQ(p.ag20.startWaitPlanned, Day + Hours(allowed ? 2 : 1)) << allowed;
    }
}

// The queue chart draws an entry with a bar of its own; rebuilding the queue frees the entry,
// and the bar must not keep pointing at it.
TEST(QueuedAGs, RebuildingClearsTheBarsOfTheFreedEntries) {
    RecordingBar bar(TviewerViewFamily::vvfQueueChart, nullptr); // outlives the plan
    QueuePlan p;
    p.plan.data.CreateQueuedAGs(*Config);
    ASSERT_EQ(p.m1.QueuedAGs.Count(), 1);
    // The bar now refers to the entry in the queue of M1. The rebuild frees that entry and has to
    // tell the bar first.
    p.m1.QueuedAGs[0]->views.Add(bar);

    p.plan.data.CreateQueuedAGs(*Config);

    EXPECT_TRUE(bar.cleared);
    // ag20 still waits, so the count is 1 again. The count alone could not show that the entry was
    // replaced, which is why the bar is checked.
    EXPECT_EQ(p.m1.QueuedAGs.Count(), 1);
}

TEST(QueuedAGs, RebuildQueuesNothingForAStartAtTheSameMillisecond) {
    QueuePlan p;
    p.plan.data.CreateQueuedAGs(*Config);
    ASSERT_EQ(p.m1.QueuedAGs.Count(), 1);

    // A day has 86400000 milliseconds, so this is 0.4 of one. As doubles the two times still
    // differ, so a plain comparison would see a wait. Only a comparison at the precision of
    // milliseconds queues nothing.
    p.ag20.StartIst = p.ag10.resultEndTime + 0.4 / 86400000; // under half a millisecond later
    p.plan.data.CreateQueuedAGs(*Config);

    EXPECT_EQ(p.m1.QueuedAGs.Count(), 0);
    EXPECT_EQ(p.m2.QueuedAGs.Count(), 0);
}

// The first operation of an order in the simulation could start at its earliest start, unless
// it is alone on a resource of unlimited capacity.
TEST(QueuedAGs, FirstOperationOfAnOrderInTheSimulation) {
    struct Case {
        TRessourceCapacityType capaType;
        TDateTime expectedStartWait;
        int expectedEntries;
    };
    // 22:00 on the day before. The operation's own earliest start, set below to 19:00, is earlier
    // still, so the later of the two must win.
    const TDateTime orderEarliest = Day - Hours(2);
    // On unlimited capacity ag10 does not wait: its waiting time is its own start and it gets no
    // entry. On limited capacity it waits from 22:00 and gets one.
    for (const Case& c : {Case{TRessourceCapacityType::rctUnlimitedCapacity, Day, 0},
                          Case{TRessourceCapacityType::rctLimitedCapacity, orderEarliest, 1}}) {
        QueuePlan p;
        // This pointer is what puts the order into the simulation. In the first queue test it is
        // not set, and there ag10 does not wait.
        p.order.ProcInSim = &p.inSim;
        p.order.fruehesterStartErg = orderEarliest;
        p.ag10.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, Day - Hours(5));
        p.m1.capaType = c.capaType;

        p.plan.data.CreateQueuedAGs(*Config);

        EXPECT_EQ(p.ag10.startWait, c.expectedStartWait);
        EXPECT_EQ(p.ag10.startWaitPlanned, c.expectedStartWait);
        // ag20 can stand in the queue of M1 as well, so the entries are counted by their operation
        // and not by the length of the queue.
        const int ag10Entries = static_cast<int>(std::count_if(
            p.m1.QueuedAGs.begin(), p.m1.QueuedAGs.end(),
            [&p](const TviewerDataAGQueue* entry) { return entry->origAG == &p.ag10; }));
        EXPECT_EQ(ag10Entries, c.expectedEntries);
    }
}

TEST(QueuedAGs, AFirstOperationWithRequirementsWaitsForItsSupply) {
    QueuePlan p;
    TviewerDataBestellung& purchase = p.plan.build.Purchase("E1");
    // The purchase arrives at 20:00 on the day before, four hours ahead of the start of ag10. ag10
    // waits for that time although its order is not in the simulation, because it has a supply to
    // wait for.
    purchase.resultEndTime = Day - Hours(4);
    p.plan.build.Supply(p.ag10, purchase);

    p.plan.data.CreateQueuedAGs(*Config);

    EXPECT_EQ(p.ag10.startWait, Day - Hours(4));
    // M1 now queues both operations, with ag10 ahead of ag20. ASSERT guards the access to element
    // 0 that follows.
    ASSERT_EQ(p.m1.QueuedAGs.Count(), 2);
    EXPECT_EQ(p.m1.QueuedAGs[0]->origAG, &p.ag10);
}

// --- Order dates --------------------------------------------------------------------------

// A customer-order line supplied by order A, which A's sub-order B supplies.
struct DatePlan {
    // Each of the three has a different date, ten days apart, so the date found after the call
    // shows whom it came from: Day is the line, Day + 10 is A and Day + 20 is B.
    DatePlan() {
        plan.build.Supply(line, a);
        plan.build.Supply(a, b);
        line.Zusagetermin = Day;
        a.StopSoll = Day + 10;
        b.StopSoll = Day + 20;
    }

    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& a = plan.build.Order("A");
    TviewerDataAuftrag& b = plan.build.Order("B");
};

TEST(OrderDates, TheLinesDatesReachItsOrderAndThePrimaryOrdersCompareDateItsSubOrder) {
    DatePlan p;
    p.plan.settings.config.simUseOrderDatesSub = true;

    p.plan.data.SetOrderDates(false, *Config);

    // The line's promised date replaces A's own Day + 10, both as delivery date and as compare
    // date. B gets Day only as its compare date and keeps its own Day + 20 for delivery.
    EXPECT_EQ(p.a.Liefertermin, Day);
    EXPECT_EQ(p.a.Vergleichstermin, Day);
    EXPECT_EQ(p.b.Liefertermin, Day + 20) << "only the compare date goes below an order";
    EXPECT_EQ(p.b.Vergleichstermin, Day);
}

TEST(OrderDates, ResetForgetsTheDatesTakenFromConsumers) {
    DatePlan p;
    // Marks the delivery date as one taken from a consumer. Without reset it stays at Day + 5.
    // With reset it is dropped and B falls back to its own target end, Day + 20.
    p.b.deliverySetByUpper = true;
    p.b.Liefertermin = Day + 5;

    p.plan.data.SetOrderDates(false, *Config);
    EXPECT_EQ(p.b.Liefertermin, Day + 5);
    p.plan.data.SetOrderDates(true, *Config);
    EXPECT_EQ(p.b.Liefertermin, Day + 20);
}

// --- Plan bounds --------------------------------------------------------------------------

TEST(PlanBounds, ForcedPeriodLiesAroundNowEvenForAnEmptyPlan) {
    PlanFixture plan;
    // Stops the clock at Day, so that the bounds counted from now can be compared exactly.
    FixedClock clock(Day);
    plan.settings.config.calendarForcePeriod = true;
    plan.settings.config.calendarForcePeriodPastDays = 10;
    plan.settings.config.calendarForcePeriodFutureDays = 30;

    // The plan has no operation that could supply a bound, so both values come from the settings
    // alone: ten days back and thirty days ahead.
    plan.data.SetMinStartMaxStop(plan.settings.config);

    EXPECT_EQ(plan.data.minAGStart, Day - 10);
    EXPECT_EQ(plan.data.maxAGEnd, Day + 30);
}

TEST(PlanBounds, EarliestStartAndLatestEndWithTransportSkippingUnscheduledOperations) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& late = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& early = plan.build.Operation("A1-20", order, {});
    TviewerDataAG& unscheduled = plan.build.Operation("A1-30", order, {});
    // The order of creation is not the order of time: the latest operation comes first. Its end
    // with transport, Day + 4, is later than its plain end, Day + 3, and must be the one that
    // counts.
    late.StartIst = Day + 2;
    late.resultEndTime = Day + 3;
    late.resultEndTimeTL = Day + 4;
    early.StartIst = Day + 1;
    early.resultEndTimeTL = Day + 2;
    // A start of 0 means not scheduled. If it were counted, the minimum would be 0 and not Day +
    // 1.
    unscheduled.StartIst = 0;

    plan.data.SetMinStartMaxStop(plan.settings.config);

    EXPECT_EQ(plan.data.minAGStart, Day + 1);
    EXPECT_EQ(plan.data.maxAGEnd, Day + 4);
}

// --- User rights --------------------------------------------------------------------------

TviewerUser UserWith(const QStringList& read, const QStringList& blockWrite,
                     const QStringList& write) {
    TviewerUser user;
    user.flagsRead = read;
    user.flagsBlockWrite = blockWrite;
    user.flagsWrite = write;
    return user;
}

TEST(UserRights, ResourceRightFromItsFlagsAndTheUsersFlags) {
    using enum TviewerUserRights;
    // The flags are in mixed case on purpose, here and in the cases below. "SCHREIBEN" must match
    // a resource's "schreiben".
    const TviewerUser user = UserWith({"lesen", "x"}, {"block"}, {"SCHREIBEN"});
    struct Case {
        QStringList accessFlags;
        const TviewerUser* user;
        TviewerUserRights expected;
    };
    // From low to high the rights are none, read, block write and write. A resource gets the
    // highest right that one of its flags finds among the user's flags.
    const Case cases[] = {
        {{}, &user, vurWrite},                     // a resource without flags is open
        {{"fremd"}, nullptr, vurWrite},            // without a user everything is open
        {{"fremd"}, &user, vurNone},               // no flag matches
        {{"Lesen"}, &user, vurRead},               // letter case does not matter
        {{"x", "BLOCK"}, &user, vurBlockWrite},    // the highest flag counts
        {{"block", "schreiben"}, &user, vurWrite}, // write wins
    };
    for (const Case& c : cases) {
        // A new plan for each case, so that no right is left over from the case before.
        PlanFixture plan;
        TviewerDataRessource& resource = plan.build.Resource("M1");
        resource.accessFlags = c.accessFlags;
        plan.data.SetUserRights(c.user);
        EXPECT_EQ(resource.userRights, c.expected) << c.accessFlags.join(';').toStdString();
    }
}

struct RightsPlan {
    // Each resource carries one flag, and the user below holds each of these flags for one right.
    // So every resource ends up with exactly one of the three rights.
    RightsPlan() {
        write.accessFlags = {"w"};
        read.accessFlags = {"r"};
        block.accessFlags = {"b"};
    }

    const TviewerUser user = UserWith({"r"}, {"b"}, {"w"});
    PlanFixture plan;
    TviewerDataRessource& write = plan.build.Resource("W");
    TviewerDataRessource& read = plan.build.Resource("R");
    TviewerDataRessource& block = plan.build.Resource("B");
};

TEST(UserRights, OperationsTakeTheirMainResourcesRightAndTheOrderTheHighest) {
    RightsPlan p;
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    // The main resource is the first in the list. The second would allow writing, but the
    // operation must get only the right to read.
    TviewerDataAG& onRead = p.plan.build.Operation("A1-10", order, {&p.read, &p.write});
    TviewerDataAG& onWrite = p.plan.build.Operation("A1-20", order, {&p.write});
    TviewerDataAG& noResource = p.plan.build.Operation("A1-30", order, {});
    TviewerDataAuftrag& empty = p.plan.build.Order("A2");
    // Starts at the opposite of the expected value, so the right to write can only come from the
    // call below.
    empty.userRights = TviewerUserRights::vurNone;

    p.plan.data.SetUserRights(&p.user);

    EXPECT_EQ(onRead.userRights, TviewerUserRights::vurRead);
    EXPECT_EQ(onWrite.userRights, TviewerUserRights::vurWrite);
    EXPECT_EQ(noResource.userRights, TviewerUserRights::vurWrite);
    // The operations have read, write and write, so the highest is write. A full right to write
    // needs no move en bloc, so blockMove stays false.
    EXPECT_EQ(order.userRights, TviewerUserRights::vurWrite);
    EXPECT_FALSE(order.blockMove);
    EXPECT_EQ(empty.userRights, TviewerUserRights::vurWrite);
}

TEST(UserRights, BlockWriteMovesTheOrderEnBlocUnlessRoughPlanningIsDone) {
    for (const bool roughPlanned : {false, true}) {
        RightsPlan p;
        TviewerDataAuftrag& order = p.plan.build.Order("A1");
        order.roughPlanningDone = roughPlanned;
        TviewerDataAG& onBlock = p.plan.build.Operation("A1-10", order, {&p.block});
        // The second operation can only be read. The order takes the higher block-write right from
        // the first, so one such operation is enough to move the order en bloc.
        p.plan.build.Operation("A1-20", order, {&p.read});

        p.plan.data.SetUserRights(&p.user);

        // Once rough planning is done, block write is worth no more than read. That holds for the
        // operation and, through it, for the order, which then no longer moves en bloc.
        const TviewerUserRights expected =
            roughPlanned ? TviewerUserRights::vurRead : TviewerUserRights::vurBlockWrite;
        EXPECT_EQ(onBlock.userRights, expected) << roughPlanned;
        EXPECT_EQ(order.userRights, expected) << roughPlanned;
        EXPECT_EQ(order.blockMove, !roughPlanned);
    }
}

// --- Groupings ----------------------------------------------------------------------------

TEST(CustomerOrderHeads, LinesOfOneNumberShareAHead) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1-1");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K1-2");
    TviewerDataKundenAuftrag& other = plan.build.CustomerOrder("K2-1");
    TviewerDataKundenAuftrag& unnumbered = plan.build.CustomerOrder("K3-1");
    // K3-1 gets no number, so of the four lines three have a head, and two of these share one.
    // That is why two heads are expected.
    first.Nummer = second.Nummer = "K1";
    other.Nummer = "K0"; // a number before the first line's

    plan.data.BuildCustomerOrderHeads();

    ASSERT_EQ(plan.data.Kundenauftragskoepfe->Count(), 2);
    ASSERT_NE(first.Kopf, nullptr);
    EXPECT_EQ(first.Kopf, second.Kopf);
    EXPECT_EQ(first.Kopf->nummer, "K1");
    // A head lists its lines in the order of the customer orders, and each line points back at its
    // head.
    EXPECT_THAT(first.Kopf->Zeilen, ElementsAre(&first, &second));
    EXPECT_THAT(other.Kopf->Zeilen, ElementsAre(&other));
    EXPECT_EQ(unnumbered.Kopf, nullptr);

    plan.data.BuildCustomerOrderHeads(); // again: no line twice
    EXPECT_EQ(plan.data.Kundenauftragskoepfe->Count(), 2);
    EXPECT_THAT(first.Kopf->Zeilen, ElementsAre(&first, &second));
}

TEST(ParallelStartLists, OneListPerKeyInKeyOrderRebuiltFromScratch) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& b1 = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& a1 = plan.build.Operation("A1-20", order, {});
    TviewerDataAG& none = plan.build.Operation("A1-30", order, {});
    TviewerDataAG& a2 = plan.build.Operation("A1-40", order, {});
    // The key that sorts last goes to the operation created first, so lists in order of creation
    // would fail the checks below.
    b1.EditSeldom().parallelStartID = "P2";
    a1.EditSeldom().parallelStartID = a2.EditSeldom().parallelStartID = "P1";

    plan.data.BuildParallelStartLists();
    // The second call must start from nothing. If it added to the lists of the first, the members
    // would appear twice.
    plan.data.BuildParallelStartLists();

    const TviewerDataParallelStartAGlists& lists = *plan.data.parallelStartAGlist;
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_THAT(lists[0]->members(), ElementsAre(&a1, &a2));
    EXPECT_THAT(lists[1]->members(), ElementsAre(&b1));
    // Each operation points at the list that holds it, and after the rebuild this must be the new
    // list. An operation without a key points at none.
    EXPECT_EQ(a2.parallelStartList(), lists[0]);
    EXPECT_EQ(b1.parallelStartList(), lists[1]);
    EXPECT_EQ(none.parallelStartList(), nullptr);
}

// --- Processes without operations ---------------------------------------------------------

TEST(EmptyOrders, AnUnlinkedOrderWithoutOperationsRunsToItsTargetEnd) {
    PlanFixture plan;
    TviewerDataAuftrag& noStart = plan.build.Order("A1");
    noStart.StopSoll = Day + 3;
    TviewerDataAuftrag& withStart = plan.build.Order("A2");
    withStart.SetStartSoll(Day + 1);
    withStart.StopSoll = Day + 4;

    plan.data.SetActStartStopForEmptyOrders();

    // Without a target start the order gets its target end as start too, so it lasts no time. With
    // one it runs from Day + 1 to Day + 4.
    EXPECT_EQ(noStart.StartIst, Day + 3);
    EXPECT_EQ(noStart.StopIst(), Day + 3);
    EXPECT_EQ(withStart.StartIst, Day + 1);
    EXPECT_EQ(withStart.StopIst(), Day + 4);
}

TEST(EmptyOrders, AnOperationPassesItsStartDownToTheEmptyOrderSupplyingIt) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& consumer = plan.build.Operation("A1-10", order, {});
    TviewerDataAuftrag& supplier = plan.build.Order("S1");
    plan.build.Supply(consumer, supplier);
    // The consumer starts three days before the supplier's target end. The consumer's start wins,
    // and the supplier, which has no target start, gets it for both start and end.
    consumer.StartIst = Day + 2;
    supplier.StopSoll = Day + 5;

    plan.data.SetActStartStopForEmptyOrders();

    EXPECT_EQ(supplier.StopIst(), Day + 2);
    EXPECT_EQ(supplier.StartIst, Day + 2);
}

// --- Resources of several operations ------------------------------------------------------

TEST(FormCombination, PartsNameResourcesAndCombinationEntriesDuplicatesIncluded) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("0__M1");
    TviewerDataRessource& m2 = plan.build.Resource("0__M2");
    // The entry has the ID of one whole part of the text and leads to M2, while the same part also
    // names the resource M1.
    auto entry = std::make_unique<TviewerDataFormcombinationResource>(
        plan.data.FormkombinationRessourcenZuordnung.get());
    entry->originalID = "M1 oben";
    entry->Resources = {&m2};
    plan.data.FormkombinationRessourcenZuordnung->AppendUnsorted(std::move(entry));

    // "M1 oben" gives M1 by its name and then M2 by the entry. "M1 unten" has no entry and gives
    // M1 once more, so the result is M1, M2, M1.
    EXPECT_THAT(plan.data.GetResourceListForFormCombination("M1 oben / M1 unten"),
                ElementsAre(&m1, &m2, &m1));
    // No part is known, so the result is empty. With resources handed in as second argument, these
    // come back instead.
    EXPECT_THAT(plan.data.GetResourceListForFormCombination("Q1 oben/Q2 unten"), IsEmpty());
    EXPECT_THAT(plan.data.GetResourceListForFormCombination("Q1 oben/Q2 unten", {&m2}),
                ElementsAre(&m2));
}

TEST(ChangeResourceList, ChangesEveryOperationEvenWhenGivenTheResourcesOwnList) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1});

    // The list handed in is the one that shrinks with each change. When ag10 leaves M1, ag20 moves
    // to its place, and a loop running directly over the list would skip it.
    plan.data.ChangeResourceAGlist(&m1, &m2, m1.AGs(), false, *Config);

    EXPECT_THAT(m1.AGs(), IsEmpty());
    EXPECT_THAT(ag10.RessourceMaschine(), ElementsAre(&m2));
    EXPECT_THAT(ag20.RessourceMaschine(), ElementsAre(&m2));
}

TEST(ChangeResourceList, AllowedOnlyWhenEveryOperationIsAllowed) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& free = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& locked = plan.build.Operation("A1-20", order, {&m1});
    free.allowChangeResource = TviewerChangeResource::vcrAlways;
    locked.allowChangeResource = TviewerChangeResource::vcrNever;

    // An empty list has no operation that could forbid the change, so it is allowed. In the last
    // check a single locked operation is enough to refuse it for both.
    EXPECT_TRUE(plan.data.CheckAllowChangeResAGlist(&m1, &m2, {}));
    EXPECT_TRUE(plan.data.CheckAllowChangeResAGlist(&m1, &m2, {&free}));
    EXPECT_FALSE(plan.data.CheckAllowChangeResAGlist(&m1, &m2, {&free, &locked}));
}

// --- Next calendar event ------------------------------------------------------------------

// The resource works Mondays from 06:00 to 14:00 in a plan valid for ten weeks from Monday;
// the search starts Monday 00:00 unless a case says otherwise.
TEST(NextCalendarEntry, FactoryCalendarWinsATieAndAnOwnExceptionOnlyAnEarlierStart) {
    const TDateTime shiftStart = Day + Hours(6);
    struct Case {
        const char* name;
        TDateTime factoryFrom; // 0: none
        TDateTime ownFrom;     // 0: none
        TKalenderTyp expected;
        TDateTime expectedFrom;
        // Stands last because it has a default: cases that leave it out search from Monday 00:00.
        TDateTime searchTime = Day;
    };
    // The type found tells the source: ktIntervall is the shift, ktBKTag an exception of the
    // factory and ktZuAbschlag one of the resource. In the last case the search starts exactly at
    // the shift of the second Monday, so the next one is a week later, at Day + 14 and 06:00.
    const Case cases[] = {
        {"shift only", 0, 0, TKalenderTyp::ktIntervall, shiftStart},
        {"factory tie", shiftStart, 0, TKalenderTyp::ktBKTag, shiftStart},
        {"own tie", shiftStart, shiftStart, TKalenderTyp::ktBKTag, shiftStart},
        {"own tie with the shift", 0, shiftStart, TKalenderTyp::ktIntervall, shiftStart},
        {"own earlier", shiftStart, Day + Hours(5), TKalenderTyp::ktZuAbschlag, Day + Hours(5)},
        {"factory later", Day + Hours(7), 0, TKalenderTyp::ktIntervall, shiftStart},
        {"after every plan: the last one has none", Day + 80, 0, TKalenderTyp::ktBKTag, Day + 80,
         Day + 75},
        {"starting exactly then is not after", shiftStart + 7, 0, TKalenderTyp::ktIntervall,
         shiftStart + 14, shiftStart + 7},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataRessource& m1 = plan.build.Resource("M1");
        plan.build.Shift(plan.build.ShiftPlan("P", Day, Day + 70, &m1), Hours(6), Hours(14));
        // An exception without a resource belongs to the factory calendar. The one below names M1
        // and so is the resource's own.
        if (c.factoryFrom > 0)
            plan.build.Exception(c.factoryFrom, c.factoryFrom + Hours(1), false);
        if (c.ownFrom > 0)
            plan.build.Exception(c.ownFrom, c.ownFrom + Hours(1), true, &m1);

        const std::unique_ptr<TKalenderEintrag> next =
            plan.data.CreateNextKalenderByTime(c.searchTime, m1);

        ASSERT_NE(next, nullptr) << c.name;
        EXPECT_EQ(next->eintragsTyp, c.expected) << c.name;
        // Sums of days and hours are not exact as doubles, so a billionth of a day, less than a
        // tenth of a millisecond, is tolerated.
        EXPECT_NEAR(next->from, c.expectedFrom, 1e-9) << c.name;
        // The entry belongs to no list, so the caller's unique_ptr is what frees it.
        EXPECT_EQ(next->Owner, nullptr) << c.name;
    }
}

TEST(NextCalendarEntry, TakesTheTimesActivityAndEfficiencyOfTheEventOrNone) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    EXPECT_EQ(plan.data.CreateNextKalenderByTime(Day, m1), nullptr) << "no plans, no exceptions";

    TviewerDataZuAbschlag& holiday = plan.build.Exception(Day + 1, Day + 2, false);
    // Set to a value of its own, so that the check below shows that the efficiency is carried over
    // from the exception.
    holiday.leistungsgrad = 40;
    const std::unique_ptr<TKalenderEintrag> next = plan.data.CreateNextKalenderByTime(Day, m1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->eintragsTyp, TKalenderTyp::ktBKTag);
    EXPECT_DOUBLE_EQ(next->till, Day + 2);
    EXPECT_FALSE(next->aktiv);
    EXPECT_EQ(next->leistungsgrad, 40);

    // The shift starts at 06:00 on Monday, before the holiday at Day + 1. The same search
    // therefore now gives the shift, with its end and its activity in place of the holiday's.
    plan.build.Shift(plan.build.ShiftPlan("P", Day, Day + 70, &m1), Hours(6), Hours(14));
    const std::unique_ptr<TKalenderEintrag> shift = plan.data.CreateNextKalenderByTime(Day, m1);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->eintragsTyp, TKalenderTyp::ktIntervall);
    EXPECT_DOUBLE_EQ(shift->till, Day + Hours(14));
    EXPECT_TRUE(shift->aktiv);
}

} // namespace

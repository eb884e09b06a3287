// Data conflicts: the tests of an order's own dates and operations (the last one that fires
// wins), purchases, transfers, and the first conflict of a primary order's chain.
#include "data/data.h"
#include "sim/passes/planChecks.h"
#include "sim/simRunPlan.h"
#include "support/fixedClock.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerDataConflict;

// Order A1 with two operations of two hours on M1, the first at `firstStart`, the second after
// it; now is Day at noon.
class PlanConflictsTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so `order` already exists. The distant date
    // keeps the lateness test quiet unless a case sets an earlier one.
    PlanConflictsTest() { order.Vergleichstermin = Day + 10; }

    // Each call builds its own checker, so only what is stored in the plan can carry over from one
    // check to the next.
    void Check() { TviewerPlanConflicts(p.plan.data).CheckDataConflicts(); }

    // Declaration order matters: the clock is fixed before the plan is built, and `p` must come
    // before the references below, which are bound to objects made through it.
    FixedClock clock{Day + Hours(12)};
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    // Both operations lie after now: A1-10 starts twelve hours after noon of Day, and A1-20 starts
    // exactly when A1-10 ends. A test that wants a conflict has to create it.
    TviewerDataAG& ag10 = p.Operation("A1-10", order, {&m1}, Day + 1);
    TviewerDataAG& ag20 = p.Operation("A1-20", order, {&m1}, Day + 1 + Hours(2));
};

TEST_F(PlanConflictsTest, TheLastTestThatFiresOverTheOperationsIsTheOrdersConflict) {
    struct Case {
        const char* name;
        TDateTime start10;
        TDateTime start20;
        bool primary;
        TDateTime compareDate;
        TviewerDataConflict expected;
    };
    // In the third case A1-10 runs from 0:00 to 2:00 and A1-20 starts at 1:00. Both begin before
    // noon, but the overlap is tested later and replaces vbcInPast. The fifth case keeps these
    // times and ends at 3:00, after a compare date of 0:00, so vbcTooLate replaces both. The last
    // case is also past its compare date, yet a sub-order is not tested for that.
    const Case cases[] = {
        {"in time", Day + 1, Day + 1 + Hours(2), true, Day + 10, vbcNone},
        {"first operation before now", Day, Day + 1, true, Day + 10, vbcInPast},
        // A1-20 starts in the past too, but after that its predecessor is not ready.
        {"in the past, then a late predecessor", Day, Day + Hours(1), true, Day + 10,
         vbcPredNotReady},
        {"a late predecessor", Day + 1, Day + 1 + Hours(1), true, Day + 10, vbcPredNotReady},
        {"a primary order ending after its compare date", Day, Day + Hours(1), true, Day,
         vbcTooLate},
        {"a sub-order is not late against its compare date", Day + 1, Day + 1 + Hours(2), false,
         Day, vbcNone},
    };
    // Linked once for all cases, since the loop changes only times and order fields. The late
    // predecessor cases depend on this link.
    p.plan.build.Chain(ag10, ag20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(ag10, c.start10);
        Lay(ag20, c.start20);
        // The order's end follows its last operation in each case, because lateness is judged from
        // the order's own end and not from A1-20.
        order.SetStopIst(ag20.resultEndTime);
        order.isPrimaryOrder = c.primary;
        order.Vergleichstermin = c.compareDate;
        Check();
        EXPECT_EQ(order.dataConflict, c.expected);
    }
}

// A1-10 starts at Day + 1 and the purchase arrives one hour later. The purchase itself starts
// after now, so the conflict belongs to the consuming order alone and the purchase stays at
// vbcNone.
TEST_F(PlanConflictsTest, ASupplyEndingAfterTheOperationStartsIsNotReady) {
    TviewerDataBestellung& late = p.plan.build.Purchase("B1");
    late.Beschaffungsstatus = 1;
    late.StartIst = Day + 1;
    late.SetStopIst(ag10.StartIst + Hours(1));
    p.plan.build.Supply(ag10, late);

    Check();

    EXPECT_EQ(order.dataConflict, vbcSubNotReady);
    EXPECT_EQ(late.dataConflict, vbcNone);
}

// The milestone's begin is its date minus its duration of one day. StartIst stays at Day + 5,
// after the order's end, in both cases; a check that read StartIst would miss the late one.
TEST_F(PlanConflictsTest, AnOrderSupplyingAMilestoneIsLateWhenTheMilestoneBeginsBeforeItsEnd) {
    TviewerDataUmlagerung& milestone = *p.plan.data.Umlagerungen->AppendUnsorted(
        std::make_unique<TviewerDataUmlagerung>(p.plan.data.Umlagerungen.get()));
    milestone.originalID = "U1";
    milestone.StartIst = Day + 5;
    milestone.SetStopIst(Day + 5);
    milestone.istMeilenstein = true;
    milestone.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDauer, 1);
    p.plan.build.Supply(milestone, order);
    // Must be set before the loop, whose second case is computed from this end. The order ends at
    // Day + 1 plus four hours, so a begin at Day + 3 is in time and a begin one hour before the
    // end is too late.
    order.SetStopIst(ag20.resultEndTime);

    // The milestone begins a day before its date.
    for (const auto& [begins, expected] :
         {std::pair{Day + 3, vbcNone}, std::pair{order.StopIst() - Hours(1), vbcTooLate}}) {
        SCOPED_TRACE(expected == vbcNone ? "after the end" : "before the end");
        milestone.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, begins + 1);
        Check();
        EXPECT_EQ(order.dataConflict, expected);
    }
}

// All four processes start at Day, twelve hours before now. The status of 1 spares the ordered
// purchase, while the proposal and the transfer are reported as in the past.
TEST_F(PlanConflictsTest, PurchasesAndTransfersAreCheckedButCustomerOrdersNever) {
    TviewerDataBestellung& ordered = p.plan.build.Purchase("B1");
    ordered.Beschaffungsstatus = 1;
    TviewerDataBestellung& proposal = p.plan.build.Purchase("B2");
    TviewerDataUmlagerung& transfer = *p.plan.data.Umlagerungen->AppendUnsorted(
        std::make_unique<TviewerDataUmlagerung>(p.plan.data.Umlagerungen.get()));
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder("K1");
    for (TviewerDataProzess* inThePast :
         std::initializer_list<TviewerDataProzess*>{&ordered, &proposal, &transfer, &line}) {
        inThePast->StartIst = Day;
        inThePast->SetStopIst(Day + 3);
    }
    // The customer order now also ends three days after its compare date, so vbcNone shows that
    // neither its start nor its lateness is tested.
    line.Vergleichstermin = Day;

    Check();

    EXPECT_EQ(ordered.dataConflict, vbcNone) << "ordered in time";
    EXPECT_EQ(proposal.dataConflict, vbcInPast);
    EXPECT_EQ(transfer.dataConflict, vbcInPast);
    EXPECT_EQ(line.dataConflict, vbcNone);
}

// A1 has no conflict of its own: its operations start at Day + 1 and its compare date is Day + 10.
// A2 ends at Day plus two hours, well before A1-10 needs it, so the supply is ready and vbcInPast
// can only come from A2's own start.
TEST_F(PlanConflictsTest, APrimaryOrderTakesTheFirstConflictOfItsChain) {
    order.isPrimaryOrder = true;
    order.SetStopIst(ag20.resultEndTime);
    TviewerDataAuftrag& subOrder = p.plan.build.Order("A2");
    TviewerDataAG& sub10 = p.Operation("A2-10", subOrder, {&m1}, Day);
    subOrder.SetStopIst(sub10.resultEndTime);
    p.plan.build.Supply(ag10, subOrder);

    Check();

    EXPECT_EQ(subOrder.dataConflict, vbcInPast);
    EXPECT_EQ(order.dataConflict, vbcInPast) << "from its sub-order";
}

} // namespace

// The smaller corrections: purchases turned into buffer times and back, manual-edit marks
// cleared, and the zeroised times a run starts with, found afresh after an earlier search.
#include "data/data.h"
#include "sim/passes/planChecks.h"
#include "sim/simRunPlan.h"
#include "support/fixedClock.h"
#include "support/setupDataBuilder.h"

#include <gtest/gtest.h>

namespace {

// Now is Day. Purchase order B1 runs from Day + 3 to its end and supplies A1-10.
class PurchaseBufferTest : public testing::Test {
protected:
    // The duration of 2 matches the span from Day + 3 to Day + 5, and the operation at Day + 6
    // starts after the purchase has arrived. With working days switched off, buffers count in
    // calendar days, so the expected ends are plain sums.
    PurchaseBufferTest() {
        purchase.Beschaffungsstatus = 1;
        purchase.StartIst = Day + 3;
        purchase.Dauer = 2;
        purchase.SetStopIst(Day + 5);
        p.plan.build.Supply(ag, purchase);
        p.plan.settings.config.simProcUseWorkingDays = false;
    }
    // A new corrections object serves each call, so the values needed to turn a purchase back
    // cannot be kept in that object; they have to outlive it.
    void Convert(bool on) { TviewerPlanCorrections(p.plan.data).ConvertPurchaseIntoBuffertime(on); }

    FixedClock clock{Day};
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1}, Day + 6);
    TviewerDataBestellung& purchase = p.plan.build.Purchase("B1");
};

// The setting is in hours and the operation's buffer in days: 36 / 24 = 1.5. The purchase then
// runs from now to Day + 1.5, and its status drops to 0. Turning it back must restore start, end,
// duration and status together, as the conversion overwrites them.
TEST_F(PurchaseBufferTest, APurchaseBecomesABufferFromNowAndComesBack) {
    TConfig& config = p.plan.settings.config;
    config.Std30ConvertAllPurchaseIntoBuffertime = true;
    config.Std30PurchaseBufferTime = 36;

    Convert(true);

    EXPECT_DOUBLE_EQ(ag.Seldom().PurchaseBufferTime, 1.5) << "36 hours";
    EXPECT_TRUE(purchase.BufferOnly);
    EXPECT_EQ(purchase.StartIst, Day);
    EXPECT_DOUBLE_EQ(purchase.StopIst(), Day + 1.5);
    EXPECT_EQ(purchase.Beschaffungsstatus, 0) << "a buffer moves";

    Convert(false);

    EXPECT_FALSE(purchase.BufferOnly);
    EXPECT_EQ(purchase.StartIst, Day + 3);
    EXPECT_EQ(purchase.StopIst(), Day + 5);
    EXPECT_EQ(purchase.Dauer, 2);
    EXPECT_EQ(purchase.Beschaffungsstatus, 1);
}

TEST_F(PurchaseBufferTest, OnlyOperationsWithABufferAndWithPastOnlyOnlyPurchasesDueByThen) {
    struct Case {
        const char* name;
        double bufferDays; // of the operation; negative: none
        bool pastOnly;
        TDateTime purchaseEnd;
        bool converted;
    };
    // With past only, the purchase's end is compared with now plus the buffer, here Day + 2. An
    // end at Day + 5 is left alone, while an end at exactly Day + 2 is converted, so the limit
    // itself counts as due.
    const Case cases[] = {
        {"no buffer", -1, false, Day + 5, false},
        {"a buffer", 2, false, Day + 5, true},
        {"past only, due after the buffer", 2, true, Day + 5, false},
        {"past only, due within the buffer", 2, true, Day + 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the conversion of the case before. Without it the third case would still find the
        // purchase marked as a buffer. It has to come before SetStopIst below, because turning
        // back also restores the old end.
        Convert(false);
        ag.SetSeldom(&TviewerDataAGSeldom::PurchaseBufferTime, c.bufferDays);
        p.plan.settings.config.Std30ConvertPurchasePastOnly = c.pastOnly;
        purchase.SetStopIst(c.purchaseEnd);

        Convert(true);

        EXPECT_EQ(purchase.BufferOnly, c.converted);
    }
}

// Each flag clears its own kind of mark and leaves the other standing. The plan is built anew for
// each pair, so both marks start out set.
TEST(ManualEditTest, OrdersAndOperationsAreClearedAsAsked) {
    for (const auto& [orders, operations] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        RunPlan p;
        TviewerDataAuftrag& order = p.plan.build.Order("A1");
        TviewerDataAG& ag = p.plan.build.Operation("A1-10", order, {});
        order.manualEdit = ag.manualEdit = true;

        TviewerPlanCorrections(p.plan.data).ResetManualEdit(orders, operations);

        EXPECT_EQ(order.manualEdit, !orders);
        EXPECT_EQ(ag.manualEdit, !operations);
    }
}

// M1 starts on "rot"; A1-10 needs "blau", which the matrix reaches in two hours.
TEST(MatrixSetupTimesTest, TheQueuedResourcesGetTheirMatrixSetupTimesAndTheQueueEmpties) {
    RunPlan p;
    TSetupDataBuilder setup(p.plan.data);
    TviewerDataRessource& machine = p.Resource("M1");
    machine.setupOptMode = TviewerSetupOptMode::vsoMinSetupChainWithMatrix;
    setup.AddMatrixTime(machine.setupMatrices, "Farbe", "rot", "blau", 2);
    setup.AddValue(machine.setupStartValues, "Farbe", "rot");
    TviewerDataAG& ag = p.Operation("A1-10", p.plan.build.Order("A1"), {&machine});
    setup.AddValue(ag.EditSetupData().fSetupValueList, "Farbe", "blau");
    // The pass takes its resources from this queue, so the machine is entered by hand after its
    // matrix, start value and operation are in place.
    p.plan.data.recalcSetupTimesResourceList.Add(&machine);

    TviewerPlanCorrections(p.plan.data).RecalcSetupTimesByMatrix();

    // Times are in days, hence the small tolerances. Two hours of setup from "rot" to "blau" plus
    // two hours of work put the end four hours after the start, so the pass must also lay the
    // operation out again, not just store t_r.
    EXPECT_NEAR(ag.t_r, Hours(2), 1e-12);
    EXPECT_NEAR(ag.resultEndTime, ag.StartIst + Hours(4), 1e-9) << "laid out again";
    EXPECT_TRUE(p.plan.data.recalcSetupTimesResourceList.Items().isEmpty());
}

// A1-10 on an unlimited resource runs before A1-20 on a limited one.
TEST(ZeroizedTimesTest, ARunStartsWithZeroTimesBeforeTheFirstLimitedResource) {
    // The second setting is on in both rounds, so the difference in the result comes from
    // simBackwardUnlimitedResourcesWhenSubOrders alone.
    for (const bool zeroize : {false, true}) {
        SCOPED_TRACE(zeroize);
        RunPlan p;
        p.plan.settings.config.simBackwardUnlimitedResourcesWhenSubOrders = zeroize;
        p.plan.settings.config.simUnlimitedResourcesZeroizeTimes = true;
        TviewerDataRessource& unlimited = p.Resource("U1", false);
        TviewerDataRessource& limited = p.Resource("M1");
        TviewerDataAuftrag& order = p.plan.build.Order("A1");
        TviewerDataAG& ag10 = p.Operation("A1-10", order, {&unlimited});
        TviewerDataAG& ag20 = p.Operation("A1-20", order, {&limited}, Day + Hours(2));
        p.plan.build.Chain(ag10, ag20);
        // A search that trusted this old mark would skip the order, and A1-10 would keep its times
        // in the round that expects them zeroised. Init therefore has to search afresh.
        order.SearchFirstLimitedVisited = true; // left by an earlier search

        p.Init();

        EXPECT_EQ(SimAGOf(ag10)->TimeZeroized, zeroize);
        // A1-20 is on the limited resource, where the zeroising stops, so it keeps its times in
        // both rounds.
        EXPECT_FALSE(SimAGOf(ag20)->TimeZeroized);
    }
}

} // namespace

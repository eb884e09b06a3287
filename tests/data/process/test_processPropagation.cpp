// What processes pass on through their requirement links: call orders, the earliest manual
// start, the times of empty production orders, flags over a net, and stock shortage marks.
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerDataRequirementOnStockStatus;

// The plan's operation list takes over the new object through the unique_ptr, so the returned
// reference lives only as long as that list keeps the element. The cast back to the subcontracted
// type holds because the element just appended was created as exactly that type.
TviewerDataAGLohnfertigung& SubcontractedOperation(PlanFixture& plan, TviewerDataAuftrag& order) {
    auto& operation =
        static_cast<TviewerDataAGLohnfertigung&>(*plan.data.Arbeitsgaenge->AppendUnsorted(
            std::make_unique<TviewerDataAGLohnfertigung>(plan.data.Arbeitsgaenge.get())));
    operation.JoinOrder(order);
    return operation;
}

} // namespace

// A1 supplies both the call line and the plain line, so it must stay an ordinary order. A2 has the
// call line as its only consumer, and A3 can be reached only through A2.
TEST(ProcessPropagation, OnlyTheSubOrderSupplyingCallOrdersAloneBecomesACallOrder) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& callLine = plan.build.CustomerOrder("CALL");
    TviewerDataKundenAuftrag& plainLine = plan.build.CustomerOrder("PLAIN");
    TviewerDataAuftrag& shared = plan.build.Order("A1");
    TviewerDataAuftrag& exclusive = plan.build.Order("A2");
    TviewerDataAuftrag& belowExclusive = plan.build.Order("A3");
    // The flag is set by hand on the line alone; the flags expected further down must come from
    // the call below.
    callLine.CallOrder = true;
    plan.build.Supply(callLine, shared);
    plan.build.Supply(callLine, exclusive);
    plan.build.Supply(plainLine, shared);
    plan.build.Supply(exclusive, belowExclusive);

    callLine.SetCallOrderSubOrder(true);

    EXPECT_FALSE(shared.CallOrder);
    EXPECT_TRUE(exclusive.CallOrder);
    EXPECT_TRUE(belowExclusive.CallOrder) << "the call goes on below a new call order";
}

// The date 45300 meets three states of A1. Unset (0) takes 45300, a held 45299 is earlier and
// stays, and a held 45301 gives way to 45300. Zero means no date here, so a plain comparison for
// the smaller value would go wrong: 0 would win over every real date.
TEST(ProcessPropagation, EarliestManualStartReachesOrdersWithoutTheirOwnRelease) {
    const TDateTime date = 45300;
    struct Case {
        const char* name;
        // Value A1 holds before the call, with 0 for none. The two fields below are the values
        // expected afterwards on A1 and on A2, where 0 means that the date never arrived.
        TDateTime heldByFirst;
        TDateTime first, belowFirst;
    };
    const Case cases[] = {
        {"unset", 0, date, date},
        {"held earlier: the branch ends", date - 1, date - 1, 0},
        {"held later", date + 1, date, date},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
        TviewerDataAuftrag& first = plan.build.Order("A1");
        // A purchase sits between the two orders to show that the date travels through a process
        // that is not an order and still reaches A2.
        TviewerDataBestellung& passedThrough = plan.build.Purchase("B1");
        TviewerDataAuftrag& belowFirst = plan.build.Order("A2");
        TviewerDataAuftrag& released = plan.build.Order("A3");
        TviewerDataAuftrag& belowReleased = plan.build.Order("A4");
        plan.build.Supply(line, first);
        plan.build.Supply(first, passedThrough);
        plan.build.Supply(passedThrough, belowFirst);
        plan.build.Supply(line, released);
        plan.build.Supply(released, belowReleased);
        // A manual release of its own shields A3 and ends that branch, so A4 stays at 0 as well,
        // although it has no release.
        released.manuelleFreigabe = date - 10;
        first.SetFruehesterStartManuellOber(c.heldByFirst);

        line.SetEarliestManualSubOrder(date);

        EXPECT_EQ(first.fruehesterStartManuellOber(), c.first) << c.name;
        EXPECT_EQ(belowFirst.fruehesterStartManuellOber(), c.belowFirst) << c.name;
        EXPECT_EQ(released.fruehesterStartManuellOber(), 0) << c.name;
        EXPECT_EQ(belowReleased.fruehesterStartManuellOber(), 0) << c.name;
    }
}

// Both call orders must give the same result. Early first brings 10 and then has to be raised to
// 12; late first brings 12, which the following 10 must not lower.
TEST(ProcessPropagation, AnEmptyUpperOrderStartsAtTheLaterEndOfItsSuppliers) {
    for (const bool laterFirst : {false, true}) {
        PlanFixture plan;
        TviewerDataAuftrag& early = plan.build.Order("A1");
        TviewerDataAuftrag& late = plan.build.Order("A2");
        // One operation each makes A1 and A2 non-empty, so they act as sources of a date and do
        // not take one. The braces are an empty resource list.
        plan.build.Operation("A1-10", early, {});
        plan.build.Operation("A2-10", late, {});
        TviewerDataAuftrag& empty = plan.build.Order("E1");
        TviewerDataAuftrag& emptyAbove = plan.build.Order("E2");
        plan.build.Supply(empty, early);
        plan.build.Supply(empty, late);
        // E2 is supplied by E1 alone and no call is made on its suppliers' behalf, so its date can
        // only come through E1.
        plan.build.Supply(emptyAbove, empty);
        early.SetStopIst(10);
        late.SetStopIst(12);

        for (TviewerDataAuftrag* order : laterFirst ? QList{&late, &early} : QList{&early, &late})
            order->SetDateEmptyUpperOrder();

        EXPECT_EQ(empty.StartIst, 12) << laterFirst;
        EXPECT_EQ(empty.StopIst(), 12) << "an empty order ends at its start";
        // The flag records that the start was derived from a supplier, which tells it apart from a
        // start set otherwise.
        EXPECT_TRUE(empty.ActStartSetBySub);
        EXPECT_EQ(emptyAbove.StartIst, 12) << laterFirst;
        EXPECT_EQ(late.StartIst, 0) << "an order with operations keeps its times";
    }
}

// Without an empty order to pass to, a pass still completes the order it starts from.
TEST(ProcessPropagation, ALoneEmptyOrderCompletesItsOwnDates) {
    PlanFixture plan;
    TviewerDataAuftrag& withOperations = plan.build.Order("A1");
    plan.build.Operation("A1-10", withOperations, {});
    TviewerDataAuftrag& startOnly = plan.build.Order("E1");
    // E1 stands at the top and E2 at the bottom of the chain, with A1 between them. The upward
    // pass from E1 and the downward pass from E2 therefore find no neighbour to go on to.
    plan.build.Supply(startOnly, withOperations);
    startOnly.StartIst = 7;
    TviewerDataAuftrag& stopOnly = plan.build.Order("E2");
    plan.build.Supply(withOperations, stopOnly);
    stopOnly.SetStopIst(9);
    // A start of 11 after an end of 9 contradicts itself. The downward pass treats the end as
    // binding and pulls the start back to 9.
    stopOnly.StartIst = 11;

    startOnly.SetDateEmptyUpperOrder();
    stopOnly.SetDateEmptySubOrder();

    EXPECT_EQ(startOnly.StopIst(), 7) << "ends at its start";
    EXPECT_EQ(stopOnly.StartIst, 9) << "starts no later than its end";
    EXPECT_EQ(withOperations.StartIst, 0) << "an order with operations takes no date";
}

// An empty order E is reached over two empty upper orders, the one with the later start first;
// the earlier start must still reach the empty order F below E.
TEST(ProcessPropagation, AnEmptySubOrderEndsAtTheEarliestStartOfItsUpperOrdersAtAnyDepth) {
    // The links form a diamond: T is supplied by U1 and U2, both are supplied by E, and E by F. E
    // is thus reached twice in one pass, first with 10 through U1 and then with 4 through U2.
    PlanFixture plan;
    TviewerDataAuftrag& top = plan.build.Order("T");
    TviewerDataAuftrag& laterUpper = plan.build.Order("U1");
    TviewerDataAuftrag& earlierUpper = plan.build.Order("U2");
    TviewerDataAuftrag& middle = plan.build.Order("E");
    TviewerDataAuftrag& bottom = plan.build.Order("F");
    // The sequence of the Supply calls matters, as it puts U1 with the later start ahead of U2.
    plan.build.Supply(top, laterUpper);
    plan.build.Supply(top, earlierUpper);
    plan.build.Supply(laterUpper, middle);
    plan.build.Supply(earlierUpper, middle);
    plan.build.Supply(middle, bottom);
    top.SetStopIst(10);
    // With this flag set, the start of 4 has to survive the pass, although U2 is handed an end of
    // 10 from above.
    earlierUpper.ActStartSetBySub = true; // a sub-process set its start earlier
    earlierUpper.StartIst = 4;

    top.SetDateEmptySubOrder();

    EXPECT_EQ(top.StartIst, 10);
    EXPECT_EQ(laterUpper.StopIst(), 10);
    EXPECT_EQ(laterUpper.StartIst, 10);
    EXPECT_EQ(earlierUpper.StartIst, 4);
    // The smaller of the two upper starts wins: min(10, 4) = 4.
    EXPECT_EQ(middle.StopIst(), 4);
    EXPECT_TRUE(middle.ActStopSetByUpper);
    // F could already have received 10 on the first visit to E. A pass that skipped E's suppliers
    // on the second visit would leave F too late, so a lowered end has to be handed down again.
    EXPECT_EQ(bottom.StopIst(), 4) << "the earliest start goes on below";
}

TEST(ProcessPropagation, EmptyOrderDatesEndAtACycleWithOneWarning) {
    PlanFixture plan;
    TviewerDataAuftrag& upper = plan.build.Order("E1");
    TviewerDataAuftrag& lower = plan.build.Order("E2");
    plan.build.Supply(upper, lower);
    plan.build.Supply(lower, upper);
    upper.SetStopIst(10);
    // The capture has to exist before the pass starts, or the warning would be missed.
    const WarningCapture warnings;

    upper.SetDateEmptySubOrder();

    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
    // Detecting the cycle ends the walk but does not undo it: E2 keeps the 10 it received from E1
    // before the walk came back round.
    EXPECT_EQ(lower.StopIst(), 10);
}

// A2 lies below both A1 and B1, so two paths lead to it. K2 also consumes A2 but is not below K1,
// which makes it the probe for a setter that wrongly climbs upwards.
TEST(ProcessPropagation, RecursiveSettersReachEveryProcessBelowOnce) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& left = plan.build.Order("A1");
    TviewerDataBestellung& right = plan.build.Purchase("B1");
    TviewerDataAuftrag& foot = plan.build.Order("A2");
    TviewerDataKundenAuftrag& aside = plan.build.CustomerOrder("K2");
    TviewerDataBestellung& subcontract = plan.build.Purchase("B2");
    plan.build.Supply(line, left);
    plan.build.Supply(line, right);
    plan.build.Supply(left, foot);
    plan.build.Supply(right, foot);
    plan.build.Supply(aside, foot);
    // B2 hangs on the operation's purchase list and not on a requirement link, so rough planning
    // has to follow that list to reach it.
    SubcontractedOperation(plan, foot).BestellungList.append(&subcontract);
    // K2 and B2 are left out on purpose, since each has an expectation of its own further down.
    const QList<TviewerDataProzess*> net{&line, &left, &right, &foot};

    line.SetIgnoreBlocks(true);
    line.SetImportKeepProcess(true);
    line.SetRoughPlanning(true);
    for (const TviewerDataProzess* process : net) {
        EXPECT_TRUE(process->ignoreBlocks) << process->originalID.toStdString();
        EXPECT_TRUE(process->importKeepProcess) << process->originalID.toStdString();
        EXPECT_TRUE(process->roughPlanningDone) << process->originalID.toStdString();
    }
    EXPECT_TRUE(subcontract.roughPlanningDone) << "an order's subcontract purchase";
    EXPECT_FALSE(aside.ignoreBlocks) << "nothing above is reached";

    // Starting in the middle of the net clears the flag on A1 and downwards only, so K1 above
    // keeps its value.
    left.SetIgnoreBlocks(false);
    EXPECT_TRUE(line.ignoreBlocks);
    EXPECT_FALSE(foot.ignoreBlocks);
}

TEST(ProcessPropagation, ExportNetOfAnOrderSpansItsPrimaryOrders) {
    PlanFixture plan;
    TviewerDataAuftrag& primary = plan.build.Order("A1");
    TviewerDataAuftrag& sub = plan.build.Order("A2");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    plan.build.Supply(primary, sub);
    plan.build.Supply(sub, purchase);
    plan.build.Supply(line, primary);
    primary.isPrimaryOrder = true;
    // The primary orders of A2 are gathered only after the links and the flag on A1 are in place,
    // since the list is built from them.
    sub.SetPrimaryOrderList();

    // The call starts at A2 but has to go both ways: up to the primary order A1 and down to the
    // purchase B1. K1 lies above A1 and stays outside.
    sub.SetExportNet(true);
    EXPECT_TRUE(primary.ExportSelect) << "the primary order above";
    EXPECT_TRUE(purchase.ExportSelect);
    EXPECT_FALSE(line.ExportSelect) << "the line above the primary order is not in the net";

    // Clearing starts at the line, so it runs down through A1 and A2 to B1 and removes the marks
    // set from A2.
    line.SetExportNet(false);
    const QList<const TviewerDataAuftragBase*> net{&line, &primary, &sub, &purchase};
    for (const TviewerDataAuftragBase* orderLike : net)
        EXPECT_FALSE(orderLike->ExportSelect) << orderLike->originalID.toStdString();
}

namespace {

// A purchase supplies an empty order, which supplies the first of two chained operations of
// order B; order C's operation already holds a shortage and supplies nothing further.
struct ShortageFixture {
    // The members below are already initialised when this body runs, so it only has to link them
    // and set the starting mark.
    ShortageFixture() {
        plan.build.Chain(b10, b20);
        plan.build.Chain(c10, c20);
        plan.build.Supply(empty, purchase);
        plan.build.Supply(b10, empty);
        plan.build.Supply(c10, purchase);
        c10.BedarfAusLagerGedeckt = vmsShortage;
    }
    // The plan must stay the first member: the references below are initialised through it in
    // declaration order, and it owns what they refer to.
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("P1");
    TviewerDataAuftrag& empty = plan.build.Order("E1");
    TviewerDataAuftrag& b = plan.build.Order("B1");
    TviewerDataAG& b10 = plan.build.Operation("B1-10", b, {});
    TviewerDataAG& b20 = plan.build.Operation("B1-20", b, {});
    TviewerDataAuftrag& c = plan.build.Order("C1");
    TviewerDataAG& c10 = plan.build.Operation("C1-10", c, {});
    TviewerDataAG& c20 = plan.build.Operation("C1-20", c, {});
};

} // namespace

TEST(ProcessStockShortage, APurchaseHandsAnInheritedMarkUpToItsConsumers) {
    ShortageFixture f;
    // The mark travels from P1 over E1 to B1-10 and B1-20, and on a second branch to C1-10. Beyond
    // the purchase each receiver gets vmsShortagePred, the inherited form, unless it already holds
    // a mark.
    f.purchase.MarkStockShortage(false);

    // An order without operations has no operation to carry the status, so the mark sits on the
    // order itself and is passed on from there.
    EXPECT_EQ(f.empty.BedarfAllerAGausLager, vmsShortagePred);
    EXPECT_EQ(f.b10.BedarfAusLagerGedeckt, vmsShortagePred);
    EXPECT_EQ(f.b20.BedarfAusLagerGedeckt, vmsShortagePred) << "the successor inherits";
    EXPECT_EQ(f.b.BedarfAllerAGausLager, vmsShortagePred);
    EXPECT_EQ(f.c10.BedarfAusLagerGedeckt, vmsShortage) << "a held mark stays";
    EXPECT_EQ(f.c20.BedarfAusLagerGedeckt, vmsOnStock) << "and ends the branch";
    // The fixture marked only C1-10 and not its order, so order C still takes the inherited mark
    // that arrives.
    EXPECT_EQ(f.c.BedarfAllerAGausLager, vmsShortagePred);
}

TEST(ProcessStockShortage, AnOwnShortageOutranksAnInheritedOne) {
    ShortageFixture f;
    f.purchase.MarkStockShortage(false);
    // The argument says whether the mark is inherited. With true, B1-10 keeps the vmsShortagePred
    // it has; with false in the next call, its own shortage replaces the inherited one.
    f.b10.MarkStockShortage(true);
    EXPECT_EQ(f.b10.BedarfAusLagerGedeckt, vmsShortagePred) << "an inherited mark is not renewed";

    f.b10.MarkStockShortage(false);
    EXPECT_EQ(f.b10.BedarfAusLagerGedeckt, vmsShortage);
    EXPECT_EQ(f.b.BedarfAllerAGausLager, vmsShortage) << "the order takes the own shortage";
    // The successor still only inherits, so the stronger mark of B1-10 does not turn it into an
    // own shortage.
    EXPECT_EQ(f.b20.BedarfAusLagerGedeckt, vmsShortagePred);

    f.empty.BedarfAllerAGausLager = vmsShortage;
    // B1-20 is reset by hand so that any mark reaching it again would show.
    f.b20.BedarfAusLagerGedeckt = vmsOnStock;
    f.empty.MarkStockShortage(false);
    EXPECT_EQ(f.b20.BedarfAusLagerGedeckt, vmsOnStock) << "an order holding the mark stops";
}

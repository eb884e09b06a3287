// Requirement links between processes and the walks of the base process along them.
#include "data/data.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Links supplier to the consumer's requirement of the item under the keys.
void Link(TviewerDataProzess& consumer, TviewerDataProzess& supplier, TviewerDataArtikel* item,
          double coverage, const QString& location = QString(), double openQuantity = -1) {
    // The demanded quantity 10 and the keys S1 and 45000 are the same in each call. Two links from
    // one consumer for the same item therefore meet in one requirement unless the location
    // differs.
    consumer.SetSubProcess(&supplier, item, 10, coverage, nullptr, QStringLiteral("S1"), 45000,
                           openQuantity, false, QString(), location);
}

} // namespace

// Linking to an operation creates two requirements, one on the operation and a mirror on its
// order, and the supplier lists both. Code that counts what a supplier covers has to expect the
// quantity twice.
TEST(RequirementLinks, AreKeptOnBothSidesAndMirroredOnTheOrder) {
    PlanFixture plan;
    TviewerDataArtikel& item = plan.build.Item("I1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");

    Link(ag, purchase, &item, 4, QStringLiteral("L1"));

    ASSERT_EQ(ag.BedarfList.Count(), 1);
    const TviewerDataBedarf& own = *ag.BedarfList[0];
    EXPECT_EQ(own.owner, &ag);
    EXPECT_EQ(own.Lagerort, "L1");
    EXPECT_EQ(own.offeneMenge, 10) << "open quantity -1 means the demanded quantity";
    EXPECT_TRUE(own.UsedInReservation);
    EXPECT_THAT(own.BedarfsdeckerMenge, ElementsAre(4));
    ASSERT_EQ(order.BedarfList.Count(), 1);
    const TviewerDataBedarf& mirror = *order.BedarfList[0];
    EXPECT_EQ(mirror.originalID, "S1");
    EXPECT_EQ(mirror.Lagerort, "") << "the order's requirement has no location or variant";
    // The operation's own requirement comes first and the mirror second, so position 0 of the
    // upper processes is the operation.
    EXPECT_THAT(purchase.DecktBedarfList, ElementsAre(&own, &mirror));
    EXPECT_THAT(purchase.DecktBedarfMenge, ElementsAre(4, 4));
    EXPECT_EQ(purchase.GetUpperProcess(0), &ag);
    // Two requirements are covered, so position 2 is just past the end and gives null.
    EXPECT_EQ(purchase.GetUpperProcess(2), nullptr);
}

TEST(RequirementLinks, ASupplierLinkedTwiceIsOneLinkThatCoversTheSum) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAuftrag& other = plan.build.Order("A2");
    // The first two calls agree in all keys, so their coverage adds up to 1 + 2 = 3 on a single
    // link. The third differs in its location and opens a second requirement.
    Link(line, order, nullptr, 1);
    Link(line, order, nullptr, 2);
    Link(line, other, nullptr, 3, QStringLiteral("L2")); // another location: another requirement

    EXPECT_EQ(line.BedarfList.Count(), 2);
    EXPECT_EQ(line.CountSubProc(), 2);
    // The position counts through the suppliers of all requirements: 0 is the order in the first
    // one, 1 the other order in the second.
    EXPECT_EQ(line.GetSubProcess(1), &other);
    EXPECT_EQ(line.GetSubProcess(2), nullptr);
    EXPECT_THAT(line.BedarfList[0]->BedarfsdeckerMenge, ElementsAre(3));
    EXPECT_THAT(order.DecktBedarfMenge, ElementsAre(3));

    // With true the supplier forgets the requirement as well, which is why its list is empty
    // afterwards.
    line.RemoveSubProcess(&order, true);
    EXPECT_EQ(line.CountSubProc(), 1);
    EXPECT_THAT(order.DecktBedarfList, IsEmpty());
}

TEST(RequirementLinks, ARequirementWithoutSuppliersStaysOnlyWhenTheSettingsSaySo) {
    struct Case {
        bool dontRemoveDemand;
        bool removeLinkSubToUp;
        int requirementsLeft;
        int coveredLeft;
    };
    // With both defaults off the last supplier takes the requirement with it, and with the setting
    // on an empty requirement stays. In the third case the supplier's side is kept: it still
    // points at the requirement, so the requirement has to stay although the setting alone would
    // drop it.
    for (const Case c :
         {Case{false, true, 0, 0}, Case{true, true, 1, 0}, Case{false, false, 1, 1}}) {
        PlanFixture plan;
        plan.settings.config.Std30DontRemoveDemandWhenDeletingSubProc = c.dontRemoveDemand;
        TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
        TviewerDataAuftrag& order = plan.build.Order("A1");
        Link(line, order, nullptr, 1);
        line.RemoveSubProcess(&order, c.removeLinkSubToUp);
        EXPECT_EQ(line.BedarfList.Count(), c.requirementsLeft) << c.dontRemoveDemand;
        EXPECT_EQ(order.DecktBedarfList.size(), c.coveredLeft) << c.removeLinkSubToUp;
    }
}

// The order in the middle supplies an operation and a customer order line and is itself supplied
// by a purchase. Dropping its links has to clean up all these partners, or they would keep links
// to a process that no longer knows them.
TEST(RequirementLinks, RemoveAllSubUpProcsDropsEveryLinkInBothDirections) {
    PlanFixture plan;
    TviewerDataAuftrag& upper = plan.build.Order("A1");
    TviewerDataAG& upperAG = plan.build.Operation("A1-10", upper, {});
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& middle = plan.build.Order("A2");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(upperAG, middle);
    plan.build.Supply(line, middle);
    plan.build.Supply(middle, purchase);

    middle.RemoveAllSubUpProcs();

    EXPECT_THAT(middle.DecktBedarfList, IsEmpty());
    EXPECT_EQ(middle.CountSubProc(), 0);
    EXPECT_EQ(upperAG.CountSubProc(), 0);
    EXPECT_EQ(upper.CountSubProc(), 0) << "the mirror goes with the operation's link";
    EXPECT_EQ(line.CountSubProc(), 0);
    EXPECT_THAT(purchase.DecktBedarfList, IsEmpty());
}

// --- Walks of the base process --------------------------------------------------------------

TEST(ProcessWalks, ManualPlanStateOfTheBaseKnowsOnlySimulationOnlyMode) {
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    // Outside simulation-only mode the answer is 0 even when asked with true. Within it, the
    // argument decides between 2 and 3.
    EXPECT_EQ(purchase.GetManualPlanState(true), 0);
    plan.settings.config.simOnlyMode = true;
    EXPECT_EQ(purchase.GetManualPlanState(false), 2);
    EXPECT_EQ(purchase.GetManualPlanState(true), 3);
}

TEST(ProcessWalks, CallOrdersReachOnlySubOrdersWhoseUpperOrdersAreAllCallOrders) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& callLine = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& plainLine = plan.build.CustomerOrder("K2");
    TviewerDataAuftrag& shared = plan.build.Order("A1");
    TviewerDataAuftrag& own = plan.build.Order("A2");
    TviewerDataAuftrag& below = plan.build.Order("A3");
    // The line has to be a call order itself before the walk, because a sub-order is judged by the
    // flags of all its upper orders.
    callLine.CallOrder = true;
    plan.build.Supply(callLine, shared);
    plan.build.Supply(plainLine, shared);
    plan.build.Supply(callLine, own);
    plan.build.Supply(shared, below);

    // A1 also supplies the plain line K2 and so stays a normal order, while A2 has the call line
    // alone above it. A3 is supplied to A1, where the walk has already stopped.
    callLine.SetCallOrderSubOrder(true);

    EXPECT_FALSE(shared.CallOrder);
    EXPECT_TRUE(own.CallOrder);
    EXPECT_FALSE(below.CallOrder) << "the branch ends at an order that stays a normal order";
}

TEST(ProcessWalks, CustomerPassesDownUnlessAnotherUpperOrderHasItsOwn) {
    PlanFixture plan;
    // With overwriting off, a customer coming from another upper order blocks the one passed down.
    plan.settings.config.Std30OverwriteSubCustomer = false;
    auto& customers = *plan.data.Kunden;
    // The list takes ownership of the customer, and the reference stays usable because the list
    // stores pointers.
    TviewerDataKunde& customer =
        *customers.AppendUnsorted(std::make_unique<TviewerDataKunde>(&customers));
    TviewerDataKunde& stranger =
        *customers.AppendUnsorted(std::make_unique<TviewerDataKunde>(&customers));
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& otherLine = plan.build.CustomerOrder("K2");
    otherLine.Kunde = &stranger;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataAuftrag& viaPurchase = plan.build.Order("A1");
    TviewerDataAuftrag& contested = plan.build.Order("A2");
    // One branch leads through a purchase to an order, to show that the walk goes on below a
    // purchase. The other ends at an order that also supplies the line of the second customer.
    plan.build.Supply(line, purchase);
    plan.build.Supply(purchase, viaPurchase);
    plan.build.Supply(line, contested);
    plan.build.Supply(otherLine, contested);

    line.SetCustomerSubOrder(&customer);

    EXPECT_EQ(purchase.Kunde, &customer);
    EXPECT_EQ(viaPurchase.Kunde, &customer);
    // The contested order gets neither of the two customers and stays without one.
    EXPECT_EQ(contested.Kunde, nullptr);
}

TEST(ProcessWalks, CompareDatePassesDownToEarlierDatesOnly) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(line, order);
    plan.build.Supply(ag, purchase);
    // The order is prepared as if an upper process had already given it 45100; the two calls then
    // try one later and one earlier date.
    order.compareSetByUpper = true;
    order.Vergleichstermin = 45100;

    line.SetDatesSubProc(45200);
    EXPECT_EQ(order.Vergleichstermin, 45100) << "a later date does not replace an upper one";

    // 45050 lies before 45100 and replaces it. The purchase hangs on the operation and not on the
    // order, yet it is reached because the operation's link is mirrored on the order.
    line.SetDatesSubProc(45050);
    EXPECT_EQ(order.Vergleichstermin, 45050);
    EXPECT_EQ(purchase.Vergleichstermin, 45050) << "reached through the order's mirror requirement";
    EXPECT_TRUE(purchase.compareSetByUpper);
}

TEST(ProcessWalks, EnblocMarksTheNetAndSavesTheGaps) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& proposal = plan.build.Purchase("B1");
    TviewerDataBestellung& firm = plan.build.Purchase("B2");
    TviewerDataBestellung& belowFirm = plan.build.Purchase("B3");
    // This status makes the purchase firm, so it is not marked. B3 hangs below it alone and is
    // therefore not reached either.
    firm.Beschaffungsstatus = 1;
    line.StartIst = 100;
    line.resultEndTime = 110;
    proposal.resultEndTime = 90;
    firm.resultEndTime = 95;
    plan.build.Supply(line, proposal);
    plan.build.Supply(line, firm);
    plan.build.Supply(firm, belowFirm);

    line.SetEnblocMove(true);
    EXPECT_TRUE(line.blockMove && proposal.blockMove);
    EXPECT_FALSE(firm.blockMove || belowFirm.blockMove) << "a firm purchase keeps its times";
    // A gap is the consumer's start minus the supplier's end: 100 - 90 = 10 for the proposal and
    // 100 - 95 = 5 for the firm purchase. The gap to the firm one is saved although it does not
    // move along.
    EXPECT_THAT(line.subProcGaps, ElementsAre(10, 5));
    EXPECT_THAT(proposal.upperProcGaps, ElementsAre(10));

    // Switching the block move off takes back the marks and empties the saved gaps, so a later one
    // starts afresh.
    line.SetEnblocMove(false);
    EXPECT_FALSE(line.blockMove || proposal.blockMove);
    EXPECT_THAT(line.subProcGaps, IsEmpty());
}

TEST(ProcessWalks, SearchForLimitedResourcesMarksEveryUpperProcessOnce) {
    PlanFixture plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K2");
    plan.build.Supply(first, purchase);
    plan.build.Supply(second, purchase);
    // Both customer order lines have to be reached, so the walk must not end after the first upper
    // process. The marks it leaves behind are all that is checked here.
    purchase.AddFirstOpInUpperOrderOnLimitedResToList(nullptr,
                                                      TviewerDataUnlimitedZeroizeTimes::vztKeep);
    EXPECT_TRUE(purchase.SearchFirstLimitedVisited);
    EXPECT_TRUE(first.SearchFirstLimitedVisited && second.SearchFirstLimitedVisited);
}

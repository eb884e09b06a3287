// The requirement network of processes: the life of links, the list builders and queries that
// walk it, what a cycle or a diamond in the data does to a walk, and the cached properties.
#include "data/data.h"
#include "data/process/dataProcessWalk.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// A small order network (a consumer above, its suppliers below):
//
//   K1 (customer-order line)  <- A1 (order with A1-10, A1-20), B1 (purchase)
//   A1-10                     <- A2 (order with A2-10)
//   A1-20                     <- B2 (purchase)
//   B1                        <- A4 (order without operations)
//   A2-10                     <- A3 (order without operations)
//   A3                        <- B3 (purchase)
struct OrderNetwork : PlanFixture {
    // The members are bound in the order of their declaration, after the PlanFixture base with its
    // builder exists. An order must therefore stand above its operations: a1_10 and a1_20 read a1
    // in their initialisers.
    TviewerDataKundenAuftrag& k1 = build.CustomerOrder("K1");
    TviewerDataAuftrag& a1 = build.Order("A1");
    TviewerDataAG& a1_10 = build.Operation("A1-10", a1, {});
    TviewerDataAG& a1_20 = build.Operation("A1-20", a1, {});
    TviewerDataAuftrag& a2 = build.Order("A2");
    TviewerDataAG& a2_10 = build.Operation("A2-10", a2, {});
    TviewerDataAuftrag& a3 = build.Order("A3");
    TviewerDataAuftrag& a4 = build.Order("A4");
    TviewerDataBestellung& b1 = build.Purchase("B1");
    TviewerDataBestellung& b2 = build.Purchase("B2");
    TviewerDataBestellung& b3 = build.Purchase("B3");

    // Supply takes the consumer first and the supplier second. The order of the calls is the order
    // in which the lists below are expected: K1 gets A1 before B1, so a downward walk finishes
    // everything under A1 before it turns to B1.
    OrderNetwork() {
        build.Supply(k1, a1);
        build.Supply(k1, b1);
        build.Supply(a1_10, a2);
        build.Supply(a1_20, b2);
        build.Supply(b1, a4);
        build.Supply(a2_10, a3);
        build.Supply(a3, b3);
    }
};

// count purchases in layers of two, each process of a layer supplying both of the layer
// above: 2^(count / 2) ways lead from the top to the bottom.
std::vector<TviewerDataBestellung*> BuildLattice(PlanFixture& plan, int count) {
    std::vector<TviewerDataBestellung*> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        nodes.push_back(&plan.build.Purchase(QStringLiteral("P%1").arg(index, 5, 10, QChar('0'))));
    for (int index = 0; index + 2 < count; ++index) {
        // Rounds down to the first index of the process's own layer and steps one layer on:
        // indexes 2 and 3 both give 4, so both are linked to 4 and 5.
        const int nextLayer = index - index % 2 + 2;
        plan.build.Supply(*nodes[index], *nodes[nextLayer]);
        // With an odd count the last layer holds a single process. For count 5, index 2 gives
        // layer 4, and index 5 does not exist.
        if (nextLayer + 1 < count)
            plan.build.Supply(*nodes[index], *nodes[nextLayer + 1]);
    }
    return nodes;
}

// Both sides of every link of the data set agree: each requirement lists its suppliers with a
// quantity each, and each supplier lists the requirement as often and with the same
// quantities; each covered requirement lists the process. Reading a freed process on either
// side fails under the address sanitizer.
void ExpectLinksAgree(const TviewerData& data) {
    // A failed ASSERT in here leaves only this helper, and the calling test goes on with its own
    // expectations.
    for (const TviewerDataProzess* process : data.CreateAllProcList()) {
        for (const TviewerDataBedarf* requirement : process->BedarfList) {
            EXPECT_EQ(requirement->owner, process) << process->originalID.toStdString();
            // Fatal rather than EXPECT, because the loop below reads both lists with the same
            // index.
            ASSERT_EQ(requirement->BedarfsdeckerList().size(),
                      requirement->BedarfsdeckerMenge().size());
            for (qsizetype at = 0; at < requirement->BedarfsdeckerList().size(); ++at) {
                const TviewerDataProzess* supplier = requirement->BedarfsdeckerList()[at];
                const qsizetype coveredAt = supplier->DecktBedarfList().indexOf(requirement);
                // indexOf gives -1 when the supplier does not list the requirement. The check has
                // to stop here, since the next line uses the result as an index.
                ASSERT_GE(coveredAt, 0) << supplier->originalID.toStdString();
                EXPECT_EQ(supplier->DecktBedarfMenge()[coveredAt],
                          requirement->BedarfsdeckerMenge()[at]);
            }
        }
        // The loop above starts from requirements and cannot notice an entry that exists on the
        // supplier's side alone. This second pass starts from the supplier and finds such
        // leftovers.
        ASSERT_EQ(process->DecktBedarfList().size(), process->DecktBedarfMenge().size());
        for (const TviewerDataBedarf* covered : process->DecktBedarfList())
            EXPECT_TRUE(covered->BedarfsdeckerList().contains(process))
                << process->originalID.toStdString();
    }
}

// A process of a job structure.
template <class Process> Process& Job(Process& process, TDateTime stopSoll = 0) {
    // Returns the reference it was given, so that it can be wrapped around a builder call in a
    // member initialiser and still bind to the process held by the plan.
    process.isProject = true;
    process.StopSoll = stopSoll;
    return process;
}

// A job that structure lines serve, with their production orders and purchases:
//
//   J (job order, with operations J-10 and J-20)
//   J-10   <- L1 (structure line, an order), L2 and L4 (structure lines, purchases)
//   J-20   <- L1
//   K1     <- L1, L2 (a customer-order line consumes both)
//   E1     <- L2, B2 (an order without operations, already supplied by B2)
//   L1     <- L3 (a structure line below L1)
//   L1 is served by P1 (order) and B1 (purchase), L2 by B2 (purchase) and P2 (order), L4 by
//   B3 (purchase).
struct JobNetwork : PlanFixture {
    TviewerDataAuftrag& j = Job(build.Order("J__1"));
    TviewerDataAG& j10 = build.Operation("J__1-10", j, {});
    TviewerDataAG& j20 = build.Operation("J__1-20", j, {});
    TviewerDataKundenAuftrag& k1 = build.CustomerOrder("K1");
    TviewerDataAuftrag& e1 = build.Order("E1");
    // L1 and L2 get different dates, 45100 and 45200, so that a serving process shows by its
    // StopSoll which line it was handed over from.
    TviewerDataAuftrag& l1 = Job(build.Order("JSL__1"), 45100);
    TviewerDataBestellung& l2 = Job(build.Purchase("JSL__2"), 45200);
    TviewerDataAuftrag& l3 = Job(build.Order("JSL__3"));
    TviewerDataBestellung& l4 = Job(build.Purchase("JSL__4"));
    TviewerDataAuftrag& p1 = build.Order("P1");
    TviewerDataAuftrag& p2 = build.Order("P2");
    TviewerDataBestellung& b1 = build.Purchase("B1");
    TviewerDataBestellung& b2 = build.Purchase("B2");
    TviewerDataBestellung& b3 = build.Purchase("B3");

    JobNetwork() {
        l1.jobOrderType = TviewerOrderType::votJobStructure;
        // S1 has a counterpart on P2, which brings its own structure number. Likewise B2 has a
        // name of its own while B1 is given none here. The hand-over test reads from these pairs
        // what is filled in and what is kept.
        l1.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QStringLiteral("S1"));
        l1.name = QStringLiteral("Linie 1");
        l2.name = QStringLiteral("Linie 2");
        p2.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, QStringLiteral("eigene"));
        b2.name = QStringLiteral("eigener Name");
        // The serving processes are listed on the line but not linked to it as suppliers. Links to
        // the consumers come into being only when the line is resolved.
        l1.prodProcList = {&p1, &b1};
        l2.prodProcList = {&b2, &p2};
        l4.prodProcList = {&b3};
        build.Supply(j10, l1);
        build.Supply(j10, l2);
        build.Supply(j10, l4);
        build.Supply(j20, l1);
        build.Supply(k1, l1);
        build.Supply(k1, l2);
        build.Supply(e1, l2);
        // E1 has B2 as a supplier before L2 is resolved, and B2 also serves L2. Handing L2 over to
        // E1 thus meets a link that is already there and must not double it.
        build.Supply(e1, b2);
        build.Supply(l1, l3);
    }
};

} // namespace

// --- Life of links --------------------------------------------------------------------------

TEST(ProcessNetworkLinks, AFreedProcessLeavesNoPointerOnEitherSide) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& lower = plan.build.Purchase("B2");
    // Owned by the test and not by the plan, so that it can be freed alone while the processes
    // above and below it live on.
    auto middle = std::make_unique<TviewerDataBestellung>();
    plan.build.Supply(line, *middle);
    plan.build.Supply(*middle, lower);

    // The destructor has to undo two kinds of links: the one in which the purchase supplies K1 and
    // the one in which it consumes B2. A pointer left on either neighbour would dangle from here
    // on.
    middle.reset();

    EXPECT_EQ(line.CountSubProc(), 0);
    EXPECT_THAT(lower.DecktBedarfList(), IsEmpty());
    EXPECT_THAT(lower.DecktBedarfMenge(), IsEmpty());
}

TEST(ProcessNetworkLinks, ARequirementDroppedWithoutTheSupplierSideIsForgottenWhenFreed) {
    PlanFixture plan; // Std30DontRemoveDemandWhenDeletingSubProc keeps empty requirements
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataBestellung& other = plan.build.Purchase("B2");
    {
        // Lives on the stack of this inner block, so it is freed while both purchases still exist
        // and can be asked what they list.
        TviewerDataKundenAuftrag line;
        plan.build.Supply(line, purchase);
        plan.build.Supply(line, other);
        // With false as the second argument only the requirement forgets the purchase. The
        // purchase keeps its entry, which now has no counterpart.
        line.RemoveSubProcess(&purchase, false);
        EXPECT_EQ(purchase.DecktBedarfList().size(), 1) << "the supplier still lists it";
        // The supplier linked again is one more entry on its side, one link on the other.
        plan.build.Supply(line, purchase);
        // One entry is left over from the removed link and one belongs to the new link. The line
        // counts two as well, but for another reason: its suppliers are B2 and B1.
        EXPECT_EQ(purchase.DecktBedarfList().size(), 2);
        EXPECT_EQ(line.CountSubProc(), 2);
    } // the line and its requirement are freed
    // Freeing the requirement has to clear every entry that names it, the leftover one too.
    // Removing one entry per existing link would leave a pointer to freed memory in the purchase.
    EXPECT_THAT(purchase.DecktBedarfList(), IsEmpty());
    EXPECT_THAT(other.DecktBedarfList(), IsEmpty());
}

TEST(ProcessNetworkLinks, DeleteConnectionsDropsOnlyTheProcessLinksOnBothSides) {
    OrderNetwork net;
    // A2 stands in the middle: it supplies A1-10 and carries the mirror of what its operation
    // A2-10 consumes. The call clears the order's own two lists and leaves the operation's link to
    // A3 alone.
    net.a2.DeleteConnections();

    EXPECT_TRUE(net.a2.BedarfList.IsEmpty());
    EXPECT_THAT(net.a2.DecktBedarfList(), IsEmpty());
    EXPECT_EQ(net.a3.DecktBedarfList().size(), 1) << "the operation's own link stays";
    EXPECT_EQ(net.a1_10.BedarfList.Count(), 1) << "other processes keep their requirements";
    // The requirement of A1-10 survives without a supplier, so the count of requirements stays at
    // one while the count of suppliers drops to zero.
    EXPECT_EQ(net.a1_10.CountSubProc(), 0);
    EXPECT_EQ(net.a1.CountSubProc(), 1) << "only B2 is left on the order's mirrors";
}

TEST(ProcessNetworkLinks, AnOperationWithoutTheLinkLeavesTheOrdersOwnLinkAlone) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(order, purchase); // the order's own requirement, no operation behind it

    // Removing a supplier from an operation also concerns the mirror on its order. Here the
    // operation never had the link, so the matching entry on the order is not a mirror and must
    // survive.
    operation.RemoveSubProcess(&purchase, true);

    EXPECT_EQ(order.CountSubProc(), 1);
    EXPECT_EQ(purchase.DecktBedarfList().size(), 1);
}

TEST(ProcessNetworkLinks, RemoveAllSubUpProcsStepsOverEntriesTheOwnerNoLongerLists) {
    PlanFixture plan;
    plan.settings.config.Std30DontRemoveDemandWhenDeletingSubProc = false;
    // The data set is given the changed configuration before any process is built, so the links
    // below are made and removed under this setting.
    plan.data.ClearForLoad(plan.settings.config);
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K2");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(first, purchase);
    plan.build.Supply(second, purchase);
    first.RemoveSubProcess(&purchase, false); // K1's requirement no longer lists the purchase

    // The purchase still lists both requirements, but only K2's lists the purchase in return. The
    // entry for K1 stays in the list afterwards, so a loop that ran until the list was empty would
    // never end here.
    purchase.RemoveAllSubUpProcs();

    EXPECT_EQ(second.BedarfList.Count(), 0) << "the link to K2 went, with its empty requirement";
    // K1's requirement still exists although it is empty, which is why it can be named here as the
    // one entry left.
    EXPECT_THAT(purchase.DecktBedarfList(), ElementsAre(first.BedarfList[0]));
}

TEST(ProcessNetworkLinks, CreateRequirementObjectMirrorsOnTheOrderWhenThereIsOne) {
    PlanFixture plan;
    TviewerDataArtikel& item = plan.build.Item("I1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {});
    TviewerDataAG loose; // an operation without an order

    // The operation becomes the owner of the requirement that is returned, and the order gets a
    // separate record with the same details. Stock place and variant are kept in the seldom-used
    // part of the record.
    TviewerDataBedarf* requirement = operation.CreateRequirementObject(
        &item, 5, QStringLiteral("S1"), QStringLiteral("L1"), QStringLiteral("V1"));
    // Without an order there is nothing to mirror on: the requirement is created on the operation
    // alone, and the missing order must not be followed.
    loose.CreateRequirementObject(&item, 1, QStringLiteral("S2"), QString(), QString());

    EXPECT_EQ(requirement->owner, &operation);
    EXPECT_EQ(requirement->offeneMenge, 5);
    EXPECT_EQ(requirement->RequirementSeldom().Lagerort, "L1");
    ASSERT_EQ(order.BedarfList.Count(), 1);
    EXPECT_EQ(order.BedarfList[0]->RequirementSeldom().Variantencode, "V1");
    EXPECT_EQ(loose.BedarfList.Count(), 1);
}

TEST(ProcessNetworkLinks, UpperIndexAndSubProcessTests) {
    OrderNetwork net;
    // A2 is listed by two requirements, first that of A1-10 and then its mirror on A1, so A1 is
    // found at index 1.
    EXPECT_EQ(net.a2.GetUpperProcessIndex(&net.a1), 1) << "after the operation's entry";
    // K1 consumes A1, not A2. An indirect consumer counts as not found and gives -1.
    EXPECT_EQ(net.a2.GetUpperProcessIndex(&net.k1), -1);
    EXPECT_TRUE(net.a3.HasSubProcs());
    EXPECT_FALSE(net.b3.HasSubProcs());
    EXPECT_TRUE(net.k1.IsSubProcess(&net.b1));
    // A4 supplies K1 only by way of B1, and the test looks at direct suppliers.
    EXPECT_FALSE(net.k1.IsSubProcess(&net.a4));
}

// --- List builders --------------------------------------------------------------------------

TEST(ProcessNetworkLists, DownwardListsOfTheCustomerOrderLine) {
    OrderNetwork net;
    // With false, each way down ends at the first order it meets: A1 hides A2 and A3. B1 is no
    // order, so the walk passes it and finds A4.
    EXPECT_THAT(net.k1.CreateSubOrderList(false), ElementsAre(&net.a1, &net.a4))
        << "the purchase is walked through";
    EXPECT_THAT(net.k1.CreateSubOrderList(true), ElementsAre(&net.a1, &net.a2, &net.a3, &net.a4));
    // Depth first, each process before its suppliers: A1 leads over A2 and A3 down to B3, then B2,
    // and only then B1 with A4. Operations do not appear, since an order's mirrors already lead to
    // their suppliers.
    EXPECT_THAT(net.k1.CreateSubAllList(),
                ElementsAre(&net.a1, &net.a2, &net.a3, &net.b3, &net.b2, &net.b1, &net.a4));
    // The purchases B2 and B3 are missing because they lie below orders, where this walk stops.
    EXPECT_THAT(net.k1.CreateSubNonOrderList(), ElementsAre(&net.b1));
    // Basic processes are those without suppliers, in the order in which the walk reaches them. A
    // process that has none itself is its own answer, as the next check shows.
    EXPECT_THAT(net.k1.CreateBasicProcList(), ElementsAre(&net.b3, &net.b2, &net.a4));
    EXPECT_THAT(net.b3.CreateBasicProcList(), ElementsAre(&net.b3));
}

TEST(ProcessNetworkLists, ACollectionGivenToABuilderIsExtendedAndItsOrdersAreNotWalkedAgain) {
    OrderNetwork net;
    // The collection serves as the result and as the record of what was visited. A2 counts as done
    // from the start, keeps its first place, and the walk does not go below it.
    TviewerOrderCollection orders(QList<TviewerDataAuftrag*>{&net.a2});
    net.k1.CreateSubOrderList(true, orders);
    EXPECT_THAT(orders.Items(), ElementsAre(&net.a2, &net.a1, &net.a4))
        << "A3 lies below the listed A2 only";

    // Here the starting order itself is already listed, so the walk ends before its first step and
    // neither A2 nor A4 is found.
    TviewerOrderCollection connected(QList<TviewerDataAuftrag*>{&net.a1});
    net.a1.CreateConnectedOrderList(connected);
    EXPECT_THAT(connected.Items(), ElementsAre(&net.a1)) << "a listed order is not walked from";
}

TEST(ProcessNetworkLists, UpwardListsAndTheConnectedOrders) {
    OrderNetwork net;
    // The way up from A4 leads through the purchase B1 to the customer-order line. The walk passes
    // purchases but not orders.
    EXPECT_THAT(net.a4.CreateCustomerOrderList(), ElementsAre(&net.k1));
    EXPECT_THAT(net.b3.CreateCustomerOrderList(), IsEmpty()) << "A3 is an order: the end";
    EXPECT_THAT(net.b1.CreateDirectCustomerOrderList(), ElementsAre(&net.k1));
    // The direct list looks one step up, and there A4 meets only the purchase.
    EXPECT_THAT(net.a4.CreateDirectCustomerOrderList(), IsEmpty());
    EXPECT_THAT(net.b2.CreateUpperOrderAGList(), ElementsAre(&net.a1_20))
        << "the order with operations is reached through its operation";
    // A3 has no operations that could stand for it, so the order itself is listed.
    EXPECT_THAT(net.b3.CreateUpperOrderAGList(), ElementsAre(&net.a3));
    EXPECT_THAT(net.a4.CreateUpperOrderAGList(), IsEmpty());
    // The walk starts with A3 itself, climbs over A2 to A1 and on to K1, and from there comes down
    // again through B1 to A4. K1 and the purchases connect the orders but are not listed.
    EXPECT_THAT(net.a3.CreateConnectedOrderList(), ElementsAre(&net.a3, &net.a2, &net.a1, &net.a4));
}

TEST(ProcessNetworkLists, PrimaryOrdersAreTheOrdersThatSupplyNoOrder) {
    OrderNetwork net;
    // The return value is dropped on purpose: the call also stores its finding in isPrimaryOrder,
    // which the checks below read.
    for (TviewerDataAuftrag* order : {&net.a1, &net.a2, &net.a3, &net.a4})
        order->HasUpperOrders();
    EXPECT_TRUE(net.a1.isPrimaryOrder && net.a4.isPrimaryOrder);
    EXPECT_FALSE(net.a2.isPrimaryOrder || net.a3.isPrimaryOrder);

    QList<TviewerDataAuftrag*> primaries;
    // From B3 the way up over A3 and A2 ends at A1. The next call starts at A1 itself and must not
    // list it a second time.
    net.b3.AddPrimaryToList(primaries);
    net.a1.AddPrimaryToList(primaries);
    net.a4.AddPrimaryToList(primaries);
    EXPECT_THAT(primaries, ElementsAre(&net.a1, &net.a4));

    // A3 still supplies A2-10, so a fresh walk would answer true. The mark is taken as the result,
    // and code that sets it by hand thereby decides the answer.
    net.a3.isPrimaryOrder = true; // a mark once set is the answer
    EXPECT_FALSE(net.a3.HasUpperOrders());
}

// --- Job structures and deletion marks -----------------------------------------------------

TEST(ProcessNetworkJobs, StructureLinesHandTheirConsumersOverToTheirServingProcesses) {
    JobNetwork net;
    // Compared only: the hand-over frees the structure purchases.
    const QList<const TviewerDataProzess*> freed{&net.l2, &net.l4};
    WarningCapture warnings;

    // False because J itself is not freed. Its structure purchases are, so from here on the
    // references l2 and l4 may be compared by address but not read.
    EXPECT_FALSE(net.j.ResolveJobProdProcs(net.settings.config));

    // Comes before the single expectations, because a half-undone link would make their results
    // hard to interpret.
    ExpectLinksAgree(net.data);
    for (const char* key : {"JSL__2", "JSL__4"})
        EXPECT_EQ(net.data.Bestellungen->GetItemByOrigID(QString::fromUtf8(key)), nullptr);
    for (const TviewerDataProzess* process : net.data.CreateAllProcList()) {
        EXPECT_FALSE(freed.contains(process));
        for (const TviewerDataProzess* sub : process->SubProcesses())
            EXPECT_FALSE(freed.contains(sub)) << process->originalID.toStdString();
    }
    // L1, a structure order: its consuming operations and orders without operations.
    EXPECT_EQ(net.p1.OrderSeldom().jobOriginalID, "JSL__1");
    EXPECT_EQ(net.p1.OrderSeldom().jobStructureNo, "S1");
    EXPECT_EQ(net.p1.StopSoll, 45100);
    // L1 served two operations, and its serving order now supplies both directly.
    EXPECT_THAT(net.p1.CreateUpperOrderAGList(), ElementsAre(&net.j10, &net.j20));
    // L1 had several consumers, yet B1 notes the line a single time. The list of dates runs in
    // step with the list of keys, one entry for each line.
    EXPECT_THAT(net.b1.jobOriginalIDList, ElementsAre("JSL__1")) << "one hand-over per line";
    EXPECT_THAT(net.b1.jobOriginalStopSollArray, ElementsAre(45100));
    EXPECT_EQ(net.b1.name, "Linie 1");
    EXPECT_THAT(net.b1.CreateDirectCustomerOrderList(), ElementsAre(&net.k1));
    EXPECT_TRUE(net.j20.IsSubProcess(&net.b1) && net.j.IsSubProcess(&net.b1));
    EXPECT_TRUE(net.l1.DeleteByData && net.l1.deleteOrder);
    // L1 was the only consumer of L3, so with L1 marked no unmarked order above it is left to keep
    // it.
    EXPECT_TRUE(net.l3.deleteOrder) << "marked with the line it served";
    EXPECT_FALSE(net.p1.deleteOrder);
    // L2, a structure purchase: every consumer but orders with operations.
    EXPECT_EQ(net.p2.OrderSeldom().jobOriginalID, "JSL__2");
    EXPECT_EQ(net.p2.OrderSeldom().jobStructureNo, "eigene")
        << "a purchase line has no structure number";
    EXPECT_EQ(net.p2.StopSoll, 45200);
    EXPECT_THAT(net.p2.CreateUpperOrderAGList(), ElementsAre(&net.j10, &net.e1));
    EXPECT_THAT(net.b2.jobOriginalIDList, ElementsAre("JSL__2"));
    // B2 had a name before the hand-over and keeps it, while B1 had none and took the name of its
    // line.
    EXPECT_EQ(net.b2.name, "eigener Name");
    EXPECT_TRUE(net.j10.IsSubProcess(&net.b2) && net.k1.IsSubProcess(&net.b2));
    EXPECT_EQ(net.e1.CountSubProc(), 2) << "B2 supplied E1 already: P2 and B2";
    // L2 and L4 have been replaced by the processes that serve them. L1 is an order, which is
    // marked but not freed, so it stays next to P1 and B1.
    EXPECT_THAT(net.j10.SubProcesses(),
                UnorderedElementsAre(&net.l1, &net.p1, &net.b1, &net.b2, &net.p2, &net.b3));
    // L2 is freed while the suppliers of J-10 are being worked through. A loop that went on by
    // index over the shrunken list would skip L4, and B3 would have no entry.
    EXPECT_THAT(net.b3.jobOriginalIDList, ElementsAre("JSL__4")) << "the line after a freed one";
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST(ProcessNetworkJobs, AStructurePurchaseCalledItselfLeavesItsListAndSaysSo) {
    JobNetwork net;
    // True tells the caller that the process has left its list and is freed, so net.l2 must not be
    // used after this line.
    EXPECT_TRUE(net.l2.ResolveJobProdProcs(net.settings.config));
    ExpectLinksAgree(net.data);
    EXPECT_EQ(net.data.Bestellungen->GetItemByOrigID(QStringLiteral("JSL__2")), nullptr);
    EXPECT_FALSE(net.l1.DeleteByData) << "only the line called";

    // Held by no list, a structure purchase stays without links and is not freed.
    TviewerDataKundenAuftrag line;
    TviewerDataBestellung loose;
    TviewerDataBestellung serving;
    loose.prodProcList = {&serving};
    line.SetSubProcess(&loose, nullptr, 1, 1, nullptr, QStringLiteral("S"), 0, -1, false, QString(),
                       QString());
    // Neither of the plan's lists holds this purchase, so nothing frees it and the answer is
    // false. The consumer is handed over all the same: the line is now supplied by the serving
    // purchase.
    EXPECT_FALSE(loose.ResolveJobProdProcs(net.settings.config));
    EXPECT_THAT(line.SubProcesses(), ElementsAre(&serving));
    EXPECT_THAT(loose.DecktBedarfList(), IsEmpty());
}

TEST(ProcessNetworkJobs, DeletionMarksReachASubOrderWhenAllItsUpperOrdersAreMarked) {
    struct Case {
        bool markSecondUpper;
        bool neverDeleteSubOrders;
        bool subOrderMarked;
    };
    // Reads as: second order marked too, setting that spares sub-orders, expected mark on the
    // shared order. Only the middle case meets both conditions.
    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        PlanFixture plan;
        plan.settings.config.Std30NeverDeleteSubOrders = c.neverDeleteSubOrders;
        TviewerDataAuftrag& first = plan.build.Order("A1");
        TviewerDataAuftrag& second = plan.build.Order("A2");
        TviewerDataBestellung& purchase = plan.build.Purchase("B1");
        TviewerDataAuftrag& shared = plan.build.Order("A3");
        TviewerDataAuftrag& belowPurchase = plan.build.Order("A4");
        plan.build.Supply(first, shared);
        plan.build.Supply(second, shared);
        plan.build.Supply(first, purchase);
        plan.build.Supply(purchase, belowPurchase);
        // Both orders have this flag in every case, so the flag alone does not mark the shared
        // order. What counts is whether MarkDeleteSubOrders ran on the second order as well.
        first.DeleteByData = second.DeleteByData = true;

        first.MarkDeleteSubOrders(false, plan.settings.config);
        if (c.markSecondUpper)
            second.MarkDeleteSubOrders(false, plan.settings.config);

        EXPECT_EQ(shared.CountUpperOrders(), 2);
        EXPECT_TRUE(first.deleteOrder);
        EXPECT_EQ(shared.deleteOrder, c.subOrderMarked) << c.markSecondUpper;
        // A4 has a single way up, over the purchase to the first order, so it does not depend on
        // the second one. It is marked in the first two cases and spared by the setting in the
        // third.
        EXPECT_EQ(belowPurchase.deleteOrder, !c.neverDeleteSubOrders)
            << "a purchase passes the mark on";
    }
}

// --- Queries --------------------------------------------------------------------------------

TEST(ProcessNetworkQueries, UpperProcessesAndCustomerOrders) {
    OrderNetwork net;
    // With false only direct consumers are compared; with true the whole way up is searched.
    // Unlike the customer-order list, this search also goes on beyond orders: B3 finds K1 although
    // A3, A2 and A1 lie between them.
    EXPECT_TRUE(net.b3.IsUpperProc(&net.a3, false));
    EXPECT_FALSE(net.b3.IsUpperProc(&net.a1, false));
    EXPECT_TRUE(net.b3.IsUpperProc(&net.a1, true));
    EXPECT_TRUE(net.b3.IsUpperProc(&net.k1, true));
    EXPECT_TRUE(net.a4.SetHasCustomerOrders());
    EXPECT_FALSE(net.b3.SetHasCustomerOrders());
    EXPECT_TRUE(net.b2.HasUpperOrders());
    // The only consumer of B1 is the customer-order line, which does not count as an order.
    EXPECT_FALSE(net.b1.HasUpperOrders());

    net.b1.SetHasDirectCustomerOrders();
    net.a4.SetHasDirectCustomerOrders();
    EXPECT_TRUE(net.b1.hasDirectCustomerOrder);
    EXPECT_FALSE(net.a4.hasDirectCustomerOrder);

    // K1, the one consumer of B1, now belongs to a project, so B1 no longer replenishes
    // production. A3 is consumed by the operation A2-10, which is not touched by this.
    net.k1.isProject = true;
    EXPECT_FALSE(net.b1.IsReplenishmentForProd());
    EXPECT_TRUE(net.a3.IsReplenishmentForProd());
}

TEST(ProcessNetworkQueries, ActualStopDateOfOrdersWithoutOperations) {
    OrderNetwork net;
    // The dates all differ so that the result shows its source. A3's own end, 45005, is later than
    // that of its supplier, 45003, and still gives way to it.
    net.a3.StartIst = 45000;
    net.a3.resultEndTime = 45005;
    net.b3.resultEndTime = 45003;
    net.a2.resultEndTime = 45020;
    EXPECT_EQ(net.a2.GetActualOrderStopDate(), 45020) << "an order with operations: StopIst";
    EXPECT_EQ(net.a3.GetActualOrderStopDate(), 45003) << "the latest end of its suppliers";
    // Zero stands for a date that is not set. Clearing one source after the other leads through
    // the fallbacks: supplier end, own end, own start.
    net.b3.resultEndTime = 0;
    EXPECT_EQ(net.a3.GetActualOrderStopDate(), 45005) << "no supplier end: its own StopIst";
    net.a3.resultEndTime = 0;
    EXPECT_EQ(net.a3.GetActualOrderStopDate(), 45000) << "nor its own: its StartIst";
    net.a3.ActStartSetBySub = true;
    net.a3.StartIst = 45001;
    EXPECT_EQ(net.a3.GetActualOrderStopDate(), 45001);

    // An empty order above an empty order takes that order's derived end.
    TviewerDataAuftrag& top = net.build.Order("A5");
    net.build.Supply(top, net.a4);
    // A4 has neither a supplier nor an end, so its start serves as its derived end and is handed
    // up to A5.
    net.a4.StartIst = 44990;
    EXPECT_EQ(top.GetActualOrderStopDate(), 44990);
}

TEST(ProcessNetworkQueries, MilestonesStartsAndUnits) {
    OrderNetwork net;
    net.a1_20.istMeilenstein = true;
    net.a1_20.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, 45100);
    net.a1.istMeilenstein = true;
    net.a1.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, 45090);
    // The operation has 45100 and its order 45090. The walk does not stop at the first milestone,
    // and the smaller date wins.
    EXPECT_EQ(net.b2.GetUpperMilestoneDate(), 45090) << "the earliest of the milestones above";
    // The milestone on A1 lies above B3 too, but the walk up ends before it gets there. Zero means
    // that no milestone was found.
    EXPECT_EQ(net.b3.GetUpperMilestoneDate(), 0);
    EXPECT_EQ(net.k1.GetSubMilestoneDate(), 45090);
    EXPECT_EQ(net.b1.GetSubMilestoneDate(), 0);

    net.k1.StartIst = 45050;
    net.b3.StartIst = 45010;
    net.a4.StartIst = 45020;
    // The missing start of A1, for example, enters the comparison as 0, which is smaller than any
    // real date. The result is therefore a date only when every process below has a start.
    EXPECT_EQ(net.k1.GetEarliestStartProcAndSubProcs(), 0) << "processes without a start count";
    // Fills the gaps with 45030 and leaves the three given starts alone. The minimum is then 45010
    // from B3, ahead of A4 with 45020 and K1 itself with 45050.
    for (TviewerDataProzess* p : net.k1.CreateSubAllList())
        if (p->StartIst == 0)
            p->StartIst = 45030;
    EXPECT_EQ(net.k1.GetEarliestStartProcAndSubProcs(), 45010);

    TviewerDataArtikel& item = net.build.Item("I1");
    item.Einheit = QStringLiteral("kg");
    net.b1.Artikel = &item;
    EXPECT_EQ(net.b1.GetArticleUnitText(), "kg");
    // Without an item there is no unit to read, and the fixed text for pieces is returned.
    EXPECT_EQ(net.b2.GetArticleUnitText(), QStringLiteral("Stück"));
    EXPECT_EQ(net.a1_10.GetArticleUnitText(), QStringLiteral("Stück"));
}

TEST(ProcessNetworkQueries, ManualEditAndExportSelectionAnywhereAroundTheProcess) {
    struct Case {
        const char* what;
        // Both functions take the network as an argument because the table is built before any
        // network exists, and each case runs on one of its own.
        std::function<void(OrderNetwork&)> mark;
        std::function<TviewerDataProzess&(OrderNetwork&)> asked;
        bool manual;
        bool selected;
    };
    const Case cases[] = {
        {"nothing marked", [](OrderNetwork&) {}, [](OrderNetwork & n) -> auto& {return n.b1;
}
, false, false
}
, {"the nearest order below", [](OrderNetwork& n) { n.a4.manualEdit = n.a4.ExportSelect = true; },
   [](OrderNetwork& n) -> auto& {return n.b1;
}
, true, true
}
, {"an order further below", [](OrderNetwork& n) { n.a3.manualEdit = n.a3.ExportSelect = true; },
   [](OrderNetwork& n) -> auto& {return n.k1;
}
, false, false
}
, {"the consuming operation",
   [](OrderNetwork& n) { n.a1_20.manualEdit = n.a1.ExportSelect = true; },
   [](OrderNetwork& n) -> auto& {return n.b2;
}
, true, true
}
, {"a purchase below", [](OrderNetwork& n) { n.b1.ExportSelect = true; },
   [](OrderNetwork& n) -> auto& {return n.k1;
}
, false, true
}
, {"the process itself", [](OrderNetwork& n) { n.a3.manualEdit = n.a3.ExportSelect = true; },
   [](OrderNetwork& n) -> auto& {return n.a3;
}
, true, true
}
,
}
;
for (const Case& c : cases) {
    // A fresh network for each case, so that the marks of one case cannot answer for the next.
    OrderNetwork net;
    c.mark(net);
    // The two questions walk alike. They differ for the purchase below K1 because that case sets
    // only the export mark. An order hides what lies below it: a mark on A3 is not seen from K1,
    // since A1 comes first.
    EXPECT_EQ(c.asked(net).HasManualEditProc(), c.manual) << c.what;
    EXPECT_EQ(c.asked(net).HasSelectedProc(), c.selected) << c.what;
}
}

// --- Cached properties ----------------------------------------------------------------------

TEST(ProcessNetworkCaches, FollowEveryLinkChangeAboveAndBelow) {
    OrderNetwork net;
    // These first questions fill the caches. Without them the later expectations would be computed
    // afresh and would say nothing about outdated values.
    EXPECT_TRUE(net.b1.IsPrimaryProcess());
    EXPECT_FALSE(net.a4.IsPrimaryProcess());
    EXPECT_TRUE(net.k1.IsPrimaryProcess()) << "covering nothing is primary";
    EXPECT_TRUE(net.k1.HasSubOrders());
    EXPECT_FALSE(net.b2.HasSubOrders());
    EXPECT_FALSE(net.a3.HasSubOrders());
    EXPECT_TRUE(net.b1.UseAllInSim());

    TviewerDataBestellung& below = net.build.Purchase("B4");
    net.build.Supply(net.b3, below);
    TviewerDataAuftrag& deep = net.build.Order("A9");
    net.build.Supply(below, deep); // two levels below A3
    net.build.Supply(net.a1_20, net.b1);
    // The mark is written straight to the requirement, without a call that changes links.
    // UseAllInSim is not asked between the new link and this line, so its next answer already
    // takes the mark into account.
    net.b1.DecktBedarfList().last()->useInSim = false;

    // The new order hangs below B4, which hangs below B3. A3's own links did not change, so the
    // change has to be noticed from further down.
    EXPECT_TRUE(net.a3.HasSubOrders()) << "a link two levels below";
    EXPECT_FALSE(net.b1.IsPrimaryProcess()) << "it now also supplies an operation";
    EXPECT_FALSE(net.b1.UseAllInSim());

    net.build.Supply(net.b2, deep);
    EXPECT_TRUE(net.b2.HasSubOrders());
    // Takes away the only order below A3, so the answer has to turn back to false. B2 keeps its
    // own link to the same order.
    below.RemoveSubProcess(&deep, true);
    EXPECT_FALSE(net.a3.HasSubOrders()) << "the removal is seen too";
}

// --- Cycles and diamonds --------------------------------------------------------------------

TEST(ProcessNetworkWalks, ACycleInTheDataEndsEveryWalkWithOneWarning) {
    struct Walk {
        const char* name;
        // The customer is needed by one of the walks alone; the others leave the parameter
        // unnamed.
        std::function<void(TviewerDataBestellung&, TviewerDataKunde&)> run;
    };
    const Walk walks[] = {
        {"CreateSubAllList", [](auto& p, auto&) { EXPECT_EQ(p.CreateSubAllList().size(), 3); }},
        {"CreateSubOrderList",
         [](auto& p, auto&) { EXPECT_THAT(p.CreateSubOrderList(true), IsEmpty()); }},
        {"CreateBasicProcList",
         [](auto& p, auto&) { EXPECT_THAT(p.CreateBasicProcList(), IsEmpty()); }},
        {"CreateCustomerOrderList",
         [](auto& p, auto&) { EXPECT_THAT(p.CreateCustomerOrderList(), IsEmpty()); }},
        {"CreateUpperOrderAGList",
         [](auto& p, auto&) { EXPECT_THAT(p.CreateUpperOrderAGList(), IsEmpty()); }},
        {"HasUpperOrders", [](auto& p, auto&) { EXPECT_FALSE(p.HasUpperOrders()); }},
        {"HasSubOrders", [](auto& p, auto&) { EXPECT_FALSE(p.HasSubOrders()); }},
        {"IsUpperProc", [](auto& p, auto&) { EXPECT_FALSE(p.IsUpperProc(nullptr, true)); }},
        {"GetEarliestStartProcAndSubProcs",
         [](auto& p, auto&) { EXPECT_EQ(p.GetEarliestStartProcAndSubProcs(), 0); }},
        {"SetCallOrderSubOrder",
         [](auto& p, auto&) {
             // The starting process carries the mark itself before it passes it on to its
             // suppliers.
             p.CallOrder = true;
             p.SetCallOrderSubOrder(true);
         }},
        {"SetCustomerSubOrder",
         [](auto& p, auto& customer) { p.SetCustomerSubOrder(&customer, TConfigValues()); }},
    };
    for (const Walk& walk : walks) {
        // Declared before the plan and so destroyed after it: the pointer given to
        // SetCustomerSubOrder stays valid for as long as the processes exist.
        TviewerDataKunde customer;
        PlanFixture plan;
        TviewerDataBestellung& p1 = plan.build.Purchase("P1");
        TviewerDataBestellung& p2 = plan.build.Purchase("P2");
        TviewerDataBestellung& p3 = plan.build.Purchase("P3");
        // Three purchases in a ring, each supplied by the next. Seen from P1 all three lie below,
        // P1 included, and none is without a supplier, which gives 3 for the full list and an
        // empty list of basic processes.
        plan.build.Supply(p1, p2);
        plan.build.Supply(p2, p3);
        plan.build.Supply(p3, p1);
        // Starts after the links are made, so that only warnings of the walk itself are counted.
        WarningCapture warnings;
        walk.run(p1, customer);
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"})) << walk.name;
    }
}

TEST(ProcessNetworkWalks, AnEmptyOrderOnACycleEndsItsActualStopDate) {
    PlanFixture plan;
    TviewerDataAuftrag& a1 = plan.build.Order("A1");
    TviewerDataAuftrag& a2 = plan.build.Order("A2");
    a1.resultEndTime = 45001;
    a2.resultEndTime = 45002;
    plan.build.Supply(a1, a2);
    plan.build.Supply(a2, a1);
    WarningCapture warnings;
    // The walk goes from A1 to its supplier A2 and from there back to A1, where it stops. A2 thus
    // has no supplier end and gives its own, 45002, which A1 takes in place of its own 45001.
    EXPECT_EQ(a1.GetActualOrderStopDate(), 45002);
    EXPECT_EQ(warnings.list.Count(), 1);
}

TEST(ProcessNetworkWalks, ADiamondIsVisitedOnceAndWithoutWarning) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& top = plan.build.CustomerOrder("K1");
    TviewerDataBestellung& left = plan.build.Purchase("B1");
    TviewerDataBestellung& right = plan.build.Purchase("B2");
    TviewerDataAuftrag& bottom = plan.build.Order("A1");
    plan.build.Supply(top, left);
    plan.build.Supply(top, right);
    plan.build.Supply(left, bottom);
    plan.build.Supply(right, bottom);
    WarningCapture warnings;

    // The bottom order is listed where it is first met, below the left purchase. Meeting it again
    // from the right is no cycle, because the walk has already left it by then; only a process
    // still on the current way is one.
    EXPECT_THAT(top.CreateSubAllList(), ElementsAre(&left, &bottom, &right));
    EXPECT_THAT(top.CreateBasicProcList(), ElementsAre(&bottom));
    EXPECT_THAT(top.CreateSubOrderList(false), ElementsAre(&bottom));
    EXPECT_THAT(bottom.CreateCustomerOrderList(), ElementsAre(&top));
    EXPECT_THAT(bottom.CreateConnectedOrderList(), ElementsAre(&bottom));
    EXPECT_EQ(warnings.list.Count(), 0);
}

// Twenty diamonds in a row: a walk that went every way would meet the last order 2^20 times.
// Each process is visited once, so that the order stands in the list of basic processes once.
TEST(ProcessNetworkWalks, AChainOfDiamondsGivesEachProcessOnce) {
    PlanFixture plan;
    TviewerDataAuftrag& top = plan.build.Order("A0");
    TviewerDataAuftrag* upper = &top;
    QList<TviewerDataProzess*> all;
    for (int diamond = 1; diamond <= 20; ++diamond) {
        const QString key = QStringLiteral("A%1").arg(diamond);
        TviewerDataAuftrag& left = plan.build.Order(key + "L");
        TviewerDataAuftrag& right = plan.build.Order(key + "R");
        TviewerDataAuftrag& lower = plan.build.Order(key);
        for (TviewerDataAuftrag* side : {&left, &right}) {
            plan.build.Supply(*upper, *side);
            plan.build.Supply(*side, lower);
        }
        // Gathers three processes for each diamond, 60 in the end, as the expected content of the
        // full list.
        all << &left << &right << &lower;
        // The lower order of this diamond is the top of the next. After the loop upper points to
        // the last order, the only one without suppliers.
        upper = &lower;
    }
    WarningCapture warnings;

    EXPECT_THAT(top.CreateBasicProcList(), ElementsAre(upper));
    EXPECT_THAT(top.CreateSubAllList(), testing::UnorderedElementsAreArray(all));
    EXPECT_EQ(warnings.list.Count(), 0);
}

// A walk keeps its first marks in place and moves them into a hash when it enters more: a
// process marked before the move must still be known after it.
TEST(ProcessNetworkWalks, AProcessMarkedEarlyIsKnownWhenTheWalkHasEnteredManyMore) {
    PlanFixture plan;
    std::vector<TviewerDataBestellung*> chain;
    for (int index = 0; index < 40; ++index)
        chain.push_back(&plan.build.Purchase(QStringLiteral("P%1").arg(index)));
    for (std::size_t index = 1; index < chain.size(); ++index)
        plan.build.Supply(*chain[index - 1], *chain[index]);
    // Linked last to the start, so a depth-first walk enters it after the whole chain. It then
    // meets the second process of the chain, whose mark was set among the very first.
    TviewerDataBestellung& twin = plan.build.Purchase("Q");
    plan.build.Supply(*chain.front(), twin);
    plan.build.Supply(twin, *chain[1]); // a diamond closing deep in the walk
    {
        WarningCapture warnings;
        // 39 processes of the chain below the start, plus the twin.
        EXPECT_EQ(chain.front()->CreateSubAllList().size(), 40) << "every process below once";
        EXPECT_EQ(warnings.list.Count(), 0);
    }
    // Now the start lies below itself and is listed too, which makes 41. The first capture ended
    // with its block, so the new one counts the warnings of this walk alone.
    plan.build.Supply(*chain.back(), *chain.front()); // a cycle back to the start
    WarningCapture warnings;
    EXPECT_EQ(chain.front()->CreateSubAllList().size(), 41);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
}

// No time is measured. A walk that followed every way would simply not come to an end on this
// data, and the 5000 layers also make the walk very deep.
TEST(ProcessNetworkWalks, ALatticeOfTenThousandProcessesIsWalkedInLinearTime) {
    PlanFixture plan;
    const std::vector<TviewerDataBestellung*> nodes = BuildLattice(plan, 10000);
    TviewerDataBestellung& top = *nodes.front();
    TviewerDataBestellung& bottom = *nodes.back();
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    // The line consumes only the first process of the top layer. Its twin has no consumer, so the
    // way up from the bottom leads to the line through one of the two.
    plan.build.Supply(line, top);
    WarningCapture warnings;

    // Leaves out two of the 10000: the start itself and the other process of its layer, which does
    // not supply it.
    EXPECT_EQ(top.CreateSubAllList().size(), 9998) << "every process below but its twin";
    EXPECT_EQ(top.CreateBasicProcList().size(), 2);
    EXPECT_FALSE(top.HasSubOrders());
    EXPECT_THAT(bottom.CreateCustomerOrderList(), ElementsAre(&line));
    EXPECT_FALSE(bottom.HasUpperOrders());
    EXPECT_TRUE(bottom.IsUpperProc(&line, true));
    // Each process of the second layer supplies both processes of the top layer, so both carry the
    // mark and no consumer is left unmarked when it is passed down from the first.
    top.CallOrder = nodes[1]->CallOrder = true;
    top.SetCallOrderSubOrder(true);
    EXPECT_TRUE(bottom.CallOrder);
    EXPECT_EQ(warnings.list.Count(), 0);
}

// --- Requirement records ----------------------------------------------------------------------

TEST(ProcessNetworkRequirements, FileExportAndReplenishment) {
    OrderNetwork net;
    TviewerDataBedarf& ofOperation = *net.a1_20.BedarfList[0];
    EXPECT_TRUE(ofOperation.CheckDoFileExport(net.settings.config));
    EXPECT_FALSE(net.k1.BedarfList[0]->CheckDoFileExport(net.settings.config))
        << "a customer-order line's";
    EXPECT_FALSE(net.b1.BedarfList[0]->CheckDoFileExport(net.settings.config)) << "a purchase's";

    // While the option is off, an open quantity of zero does not keep the requirement from being
    // exported; the same requirement is refused once the option is on.
    ofOperation.offeneMenge = 0;
    EXPECT_TRUE(ofOperation.CheckDoFileExport(net.settings.config));
    net.settings.config.exportOpenQuantityGreater0 = true;
    EXPECT_FALSE(ofOperation.CheckDoFileExport(net.settings.config));
    // Restores a quantity that passes the option, so that the refusal below can come only from the
    // flag set next.
    ofOperation.offeneMenge = 1;
    ofOperation.istLieferantenbeistellung = true;
    EXPECT_FALSE(ofOperation.CheckDoFileExport(net.settings.config));

    EXPECT_TRUE(ofOperation.HasReplenishmentFromProd());
    // The answer depends on the supplier, not on the requirement: nothing but B2 changes between
    // the two checks.
    net.b2.isProject = true;
    EXPECT_FALSE(ofOperation.HasReplenishmentFromProd());
}

// Construction defaults of the entities and the references their destruction clears.
#include "foundation/clock.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingChart.h"
#include "support/simCounterpartStub.h"

#include <array>
#include <gmock/gmock.h>
#include <memory>
#include <typeinfo>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(EntityDefaults, ResourceOwnsItsCalendarsBoundToTheDataSet) {
    PlanFixture plan;
    // The overlap has to be in the config before ClearForLoad receives it and before the resources
    // are built, since M1 is expected to carry the value right after construction.
    plan.settings.config.conflictOverlap = 90;
    plan.data.ClearForLoad(plan.settings.config);
    plan.build.Resource("M0");
    TviewerDataRessource& resource = plan.build.Resource("M1");
    EXPECT_EQ(resource.DisplayLine, resource.ID);
    EXPECT_EQ(resource.DisplayLine, 2);
    // The setting counts minutes and the resource keeps a fraction of a day: 90 / 1440 = 0.0625.
    EXPECT_DOUBLE_EQ(resource.ZulaessigeUeberlappung, 90.0 / 1440) << "beyond 59 minutes too";
    EXPECT_EQ(resource.ZuAbSchlaege.ownerResource, &resource);
    EXPECT_EQ(resource.dauertaktungZuAbschlaege.owner(), &plan.data);
    EXPECT_EQ(resource.Perioden.owner(), &plan.data);
    EXPECT_EQ(resource.Perioden.standardPeriode, nullptr) << "the data set's serves";
    // With no standard period of its own, the resource falls back to the object held by the data
    // set. Comparing the addresses shows that it is shared and not copied.
    EXPECT_EQ(&resource.Perioden.FallbackPeriode(), plan.data.Perioden->standardPeriode.get());
    EXPECT_EQ(resource.QueuedAGs.owner(), &plan.data);
    EXPECT_EQ(resource.setupMatrices.ownerData, &plan.data);
    EXPECT_EQ(resource.AnzahlListe.ownerRes, &resource);
    // A resource constructed outside a data set has calendars with a null owner, so code that goes
    // through owner() cannot count on one.
    EXPECT_EQ(TviewerDataRessource().Perioden.owner(), nullptr);
}

TEST(EntityDefaults, OrderLikeProcessesItemsAndCustomerOrderLines) {
    PlanFixture plan;
    // The clock has to be fixed before the entities are built, because they take their dates from
    // the current time during construction. The fraction .5 of a TDateTime is noon.
    const FixedClock clock(45427.5);
    EXPECT_EQ(plan.build.Order("A1").Anlagedatum, 45427.5);
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    EXPECT_EQ(purchase.purchaseStart, 45427.5);
    EXPECT_EQ(purchase.purchaseStop, 45427.5);
    TviewerDataArtikel& item = plan.build.Item("I1");
    EXPECT_EQ(item.Einheit, "Stück");
    EXPECT_EQ(item.originalLagerbestand, -1);

    // The types belong to the list and have to be set before the line is built or its properties
    // are read. The defaults follow them by position: string and timestamp start empty, real and
    // boolean start as "0".
    plan.data.Kundenauftraege->additionalPropertyType = {
        TviewerAdditionalPropertyType::vapString, TviewerAdditionalPropertyType::vapReal,
        TviewerAdditionalPropertyType::vapTimestamp, TviewerAdditionalPropertyType::vapBoolean};
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    EXPECT_EQ(line.SAPstatus, 1);
    EXPECT_THAT(line.additionalProperty(), ElementsAre("", "0", "", "0"));
}

namespace {

// Gives the makers of all classes one signature, so that the table below can hold them as plain
// function pointers. The caller owns the process it gets.
template <class Process> std::unique_ptr<TviewerDataProzess> MakeProcess() {
    return std::make_unique<Process>();
}

} // namespace

// Every class of the process family answers the kind questions as what it is, and each
// checked downcast agrees with the class itself (dynamic_cast serves as the witness here).
TEST(EntityDefaults, EachProcessClassAnswersItsKind) {
    TestSettings settings;
    using enum TviewerProcessKind;
    // A case holds a maker instead of a finished process, so each process is built in its own pass
    // of the loop and destroyed at the end of it.
    struct Case {
        std::unique_ptr<TviewerDataProzess> (*make)();
        TviewerProcessKind kind;
        // IsOperation, IsSubcontractOperation, IsProductionOrder, IsCustomerOrderLine,
        // IsPurchase, IsStockTransfer, IsOrderLike, IsNonOperation
        std::array<bool, 8> answers;
    };
    // The kind names the class itself, while the answers also cover its base classes. A
    // subcontract operation therefore answers yes to IsOperation too, a stock transfer is a
    // non-operation without being order-like, and the plain process answers no to everything.
    const Case cases[] = {
        {MakeProcess<TviewerDataProzess>, vpkProcess, {0, 0, 0, 0, 0, 0, 0, 0}},
        {MakeProcess<TviewerDataAG>, vpkOperation, {1, 0, 0, 0, 0, 0, 0, 0}},
        {MakeProcess<TviewerDataAGLohnfertigung>,
         vpkSubcontractOperation,
         {1, 1, 0, 0, 0, 0, 0, 0}},
        {MakeProcess<TviewerDataAuftrag>, vpkProductionOrder, {0, 0, 1, 0, 0, 0, 1, 1}},
        {MakeProcess<TviewerDataKundenAuftrag>, vpkCustomerOrderLine, {0, 0, 0, 1, 0, 0, 1, 1}},
        {MakeProcess<TviewerDataBestellung>, vpkPurchase, {0, 0, 0, 0, 1, 0, 1, 1}},
        {MakeProcess<TviewerDataUmlagerung>, vpkStockTransfer, {0, 0, 0, 0, 0, 1, 0, 1}},
        {MakeProcess<TviewerDataProzessJobInfo>, vpkJobInfo, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TviewerDataProzess> owned = c.make();
        TviewerDataProzess& p = *owned;
        const TviewerDataProzess& constant = p;
        // typeid on a reference to a polymorphic object yields the class of the object, so a
        // failure names the class at fault and not the common base.
        SCOPED_TRACE(typeid(p).name());
        EXPECT_EQ(p.Kind(), c.kind);
        // The calls have to stand in the order of the columns in the table, because the arrays are
        // compared position by position. A new question needs a place in both.
        const std::array<bool, 8> answers = {p.IsOperation(),       p.IsSubcontractOperation(),
                                             p.IsProductionOrder(), p.IsCustomerOrderLine(),
                                             p.IsPurchase(),        p.IsStockTransfer(),
                                             p.IsOrderLike(),       p.IsNonOperation()};
        EXPECT_EQ(answers, c.answers);
        // dynamic_cast gives null where the object is not of the class, so these lines check
        // refusals as well as hits. For the stock transfer, AsOrderLike has to be null while
        // AsNonOperation has to return the process.
        EXPECT_EQ(p.AsOperation(), dynamic_cast<TviewerDataAG*>(&p));
        EXPECT_EQ(p.AsSubcontractOperation(), dynamic_cast<TviewerDataAGLohnfertigung*>(&p));
        EXPECT_EQ(p.AsProductionOrder(), dynamic_cast<TviewerDataAuftrag*>(&p));
        EXPECT_EQ(p.AsCustomerOrderLine(), dynamic_cast<TviewerDataKundenAuftrag*>(&p));
        EXPECT_EQ(p.AsPurchase(), dynamic_cast<TviewerDataBestellung*>(&p));
        EXPECT_EQ(p.AsOrderLike(), dynamic_cast<TviewerDataAuftragBase*>(&p));
        EXPECT_EQ(p.AsNonOperation(), dynamic_cast<TviewerDataProzessKeinAG*>(&p));
        // The const overloads are separate functions and have to give the same pointer as the
        // others.
        EXPECT_EQ(constant.AsOperation(), p.AsOperation());
        EXPECT_EQ(constant.AsOrderLike(), p.AsOrderLike());
    }
}

// Both operations join a group, a parallel start and a shared list of alternatives. These hold
// plain pointers to their members, so a destroyed operation that stayed listed would dangle there.
// The second operation shows that nothing but the destroyed entry goes.
TEST(EntityLifecycle, DestroyedOperationLeavesGroupParallelStartAndSharedAlternatives) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {});
    TviewerDataGroup& group = plan.build.Group("G1", {&ag10, &ag20});
    TviewerDataParallelStartAGlist& together = plan.build.ParallelStart({&ag10, &ag20});
    TviewerDataAltResListStandAlone& shared = plan.build.SharedAltRes("ALT", {&ag10, &ag20});

    // Delete destroys the operation, so ag10 must not be used from here on; the checks below name
    // ag20 alone.
    plan.data.Arbeitsgaenge->Delete(plan.data.Arbeitsgaenge->IndexOf(&ag10));

    EXPECT_THAT(group.members(), ElementsAre(&ag20));
    EXPECT_THAT(together.members(), ElementsAre(&ag20));
    EXPECT_THAT(shared.AltResList.usedbyAGList(), ElementsAre(&ag20));
}

// The opposite direction of the test above: the groupings are destroyed while their members live
// on, and the back references of the members have to become null.
TEST(EntityLifecycle, DestroyedGroupingsLeaveTheirMembersWithoutThem) {
    PlanFixture plan;
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    plan.build.Group("G1", {&ag});
    plan.build.ParallelStart({&ag});
    plan.build.SharedAltRes("ALT", {&ag});
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    plan.build.CustomerOrderHead("KK1", {&line});

    plan.data.Gruppen->Clear();
    plan.data.parallelStartAGlist->Clear();
    plan.data.AlternativeRessourcen->Clear();
    plan.data.Kundenauftragskoepfe->Clear();

    EXPECT_EQ(ag.Group(), nullptr);
    EXPECT_EQ(ag.parallelStartList(), nullptr);
    EXPECT_EQ(ag.alternativeRes(), nullptr);
    EXPECT_EQ(line.Kopf, nullptr);
}

TEST(EntityLifecycle, DestroyedLineLeavesItsHead) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& first = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& second = plan.build.CustomerOrder("K2");
    TviewerDataKundenauftragKopf& head = plan.build.CustomerOrderHead("KK1", {&first, &second});
    // Delete takes a position, so the line is first looked up by its address. Afterwards the
    // reference first is dead.
    plan.data.Kundenauftraege->Delete(plan.data.Kundenauftraege->IndexOf(&first));
    EXPECT_THAT(head.Zeilen, ElementsAre(&second));
}

// Three pairs that point at each other are taken apart from one side: item and stock ledger (in
// both directions), item and bill of materials, order and its bill. Whichever side is destroyed
// first has to clear the pointer in the other.
TEST(EntityLifecycle, ItemLedgerAndBillsOfMaterialsForgetEachOther) {
    PlanFixture plan;
    TviewerDataArtikel& item = plan.build.Item("I1");
    TviewerDataLager& ledger = plan.build.StockLedger(item);
    // The test owns this bill, not the plan, and links both sides by hand. It therefore outlives
    // the item and can show whether its pointer was cleared.
    auto bill = std::make_unique<TviewerDataStLElem>();
    bill->OberArtikel = &item;
    item.StueckListe = bill.get();
    plan.data.Artikel->Clear();
    EXPECT_EQ(ledger.Artikel, nullptr);
    EXPECT_EQ(bill->OberArtikel, nullptr);

    // The first item was destroyed with its list, so the opposite direction needs a new pair: here
    // the ledger goes and the item stays.
    TviewerDataArtikel& other = plan.build.Item("I2");
    plan.build.StockLedger(other);
    plan.data.Lager->Clear();
    EXPECT_EQ(other.Lager, nullptr);

    TviewerDataAuftrag& order = plan.build.Order("A1");
    auto orderBill = std::make_unique<TviewerDataAuftragsStLElem>();
    orderBill->Auftrag = &order;
    order.Stueckliste = orderBill.get();
    // Destroys the bill while its order is still alive, so the order's pointer can be read
    // afterwards.
    orderBill.reset();
    EXPECT_EQ(order.Stueckliste, nullptr);
}

// Every chart's lines and bars are the entities' views, found by family and told when the
// entity goes; a family the data model knows nothing of is told the same.
TEST(EntityLifecycle, DestroyedEntitiesTellEveryViewOfEveryChart) {
    using enum TviewerViewFamily;
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&resource});
    TviewerDataRessource& other = plan.build.Resource("M2");
    // The lines and bars are owned by the test and outlive the entities, which lets them report
    // what they were told. The resource lines are found further down without being added here, so
    // constructing them already registers them; the order line is added to the views by hand.
    RecordingResourceLine resourceLine(resource);
    RecordingResourceLine otherLine(other);
    RecordingResourceLine allocLine(resource, vvfAllocationChart);
    RecordingOrderLine orderLine(&order);
    order.views.Add(orderLine);
    // A bar built on a line counts for the family of that line: two of them land in the resource
    // chart and one in the allocation chart. The queue bar has no line and names its family
    // itself.
    RecordingBar otherBar(&otherLine);
    RecordingBar resourceBar(&resourceLine);
    RecordingBar allocBar(&allocLine);
    RecordingBar orderBar(nullptr, &orderLine);
    RecordingBar queueBar(vvfQueueChart, nullptr);
    for (RecordingBar* bar : {&otherBar, &resourceBar, &allocBar, &orderBar, &queueBar})
        ag.views.Add(*bar);
    // Five views were added to the operation, and the accessor filters them by family while
    // keeping the order in which they were added.
    EXPECT_THAT(ag.AGinRessChart(), ElementsAre(&otherBar, &resourceBar));
    // The lookup goes by the resource of the bar's line. The bar for M2 was added first, so taking
    // simply the first bar of the family would fail here.
    EXPECT_EQ(ag.AGinRessChart().GetItemByRessource(&resource), &resourceBar);
    EXPECT_EQ(ag.AGinAllocChart().GetItemByRessource(&resource), &allocBar);
    // The operation does have an allocation bar, but on the line of M1, so asking for M2 has to
    // give null.
    EXPECT_EQ(ag.AGinAllocChart().GetItemByRessource(&other), nullptr);
    EXPECT_EQ(ag.AGinOrderChart().GetItemByOrder(&order), &orderBar);
    // Asking for a null order finds nothing, even though bars without an order line are among the
    // views.
    EXPECT_EQ(ag.AGinOrderChart().GetItemByOrder(nullptr), nullptr);
    EXPECT_EQ(resource.RessourceInRessChart(), &resourceLine);
    EXPECT_EQ(resource.RessourceInAllocChart(), &allocLine);
    EXPECT_EQ(order.ProcLineInOrderChart(), &orderLine);

    // Destroys the entities while the lines and bars still exist. Each view has to be told now, or
    // it would keep a pointer to a destroyed entity.
    plan.data.Clear();

    EXPECT_TRUE(otherBar.cleared && resourceBar.cleared && allocBar.cleared && orderBar.cleared &&
                queueBar.cleared);
    EXPECT_EQ(resourceLine.OrigRessource(), nullptr);
    EXPECT_EQ(allocLine.OrigRessource(), nullptr);
    EXPECT_EQ(orderLine.OrigOrder(), nullptr);
}

TEST(EntityLifecycle, DestroyedProcessTellsTheSimulation) {
    PlanFixture plan;
    SimCounterpartStub counterpart;
    QList<TviewerSimCounterpart*> told;
    // The hook is global, so the previous one is kept and put back. The lambda writes into the
    // local list told, which is destroyed before the plan; if it stayed installed, a process
    // destroyed later would append to a dead list.
    const TProcessDestroyedHook previous =
        std::exchange(ProcessDestroyedHook,
                      [&told](TviewerSimCounterpart* procInSim) { told.append(procInSim); });
    plan.build.Order("A1").ProcInSim = &counterpart;
    // The second order has no counterpart in the simulation and must not be reported, which is why
    // told has to hold exactly one entry.
    plan.build.Order("A2");
    plan.data.Clear();
    ProcessDestroyedHook = previous;
    EXPECT_THAT(told, ElementsAre(&counterpart));
}

TEST(EntityLifecycle, DestroyedPlaceholderResourceLeavesTheList) {
    PlanFixture plan;
    TviewerDataRessource& placeholder = plan.build.Resource("?");
    plan.data.Ressourcen->pseudoResource = &placeholder;
    // The placeholder is the only resource and thus at position 0. The list names it a second time
    // through pseudoResource, and that pointer has to be cleared along with the entry.
    plan.data.Ressourcen->Delete(0);
    EXPECT_EQ(plan.data.Ressourcen->pseudoResource, nullptr);
}

// Two resources share the ID M1. The later one is linked to an operation, as its machine and as
// its imported resource, and to an upper resource, so its removal has to undo all three links.
TEST(EntityLifecycle, DuplicateResourceLeavesItsOperationsAndHierarchy) {
    PlanFixture plan;
    TviewerDataRessource& center = plan.build.Resource("C1");
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataRessource& twin = plan.build.Resource("M1");
    machine.SetUpperRes(&center);
    twin.SetUpperRes(&center);
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&twin});
    ag.importedResource = &twin;

    plan.data.Ressourcen->FindAndDeleteDoubleOrigID("Ressource", false);

    // The operation loses the duplicate without being moved to the remaining M1, so its list of
    // machines ends up empty.
    EXPECT_THAT(ag.RessourceMaschine(), IsEmpty());
    EXPECT_EQ(ag.importedResource, nullptr);
    // The first resource with the ID is the one that stays, and its place below the center is
    // untouched.
    EXPECT_THAT(center.lowerResList(), ElementsAre(&machine));
}

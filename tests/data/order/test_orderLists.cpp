// The order lists: deleting marked orders with everything that refers to them (run under
// AddressSanitizer, a reference left behind is a use after free), fixation reset and the export
// selection by the view filter.

#include "support/planBuilder.h"
#include "support/serviceBinding.h"

#include <gtest/gtest.h>

namespace {

// Sub-order S supplies the operations of U1 and U2; S also has a purchase below it. The plan
// refers to S and its operation from every kind of list that may hold them.
struct DeleteOrdersFixture : testing::Test {
    // Members are initialised in declaration order, so plan has to stay first: the references
    // below are bound to objects that plan.build creates.
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& u1 = plan.build.Order("U1");
    TviewerDataAuftrag& u2 = plan.build.Order("U2");
    TviewerDataAuftrag& s = plan.build.Order("S");
    TviewerDataAG& u1Op = plan.build.Operation("U1-10", u1, {&machine});
    TviewerDataAG& u2Op = plan.build.Operation("U2-10", u2, {&machine});
    TviewerDataAG& sOp = plan.build.Operation("S-10", s, {&machine});
    TviewerDataBestellung& supply = plan.build.Purchase("B1");
    TviewerDataBestellung& orphan = plan.build.Purchase("B2");
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    TviewerDataArtikel& item = plan.build.Item("I1");

    DeleteOrdersFixture() {
        // The first argument of Supply is the consumer, the second the supplier. S therefore has
        // two upper orders, U1 and U2.
        plan.build.Supply(u1Op, s);
        plan.build.Supply(u2Op, s);
        plan.build.Supply(sOp, supply);
        plan.build.Supply(line, u1);
        plan.build.Package("P1", {&sOp, &u1Op});
        // From here on pointers are entered directly into lists. Each of them must be gone before
        // its target is freed.
        sOp.JoinAllocationList(machine);
        machine.FixedAGs.append(&sOp);
        s.Artikel = &item;
        item.Auftraege.append(&s);
        u1.primaryOrders.append(&s);
        u2.prodProcList.append(&s);
        u2.EditOrderSeldom().jobSubProcs.append(&s);
        // B2 is named here but supplies nothing through Supply, so an entry in a critical list
        // alone does not keep a purchase alive.
        line.CriticalSupplies.append(&orphan);
        plan.data.enblocVisitedList.Add(&s);
    }

    // Compares keys instead of pointers, so a test can ask for an object that has been freed
    // already.
    bool Holds(const TviewerDataGenericList& list, const QString& key) {
        for (const TviewerDataGeneric* entry : list)
            if (entry->originalID == key)
                return true;
        return false;
    }
};

TEST_F(DeleteOrdersFixture, SubOrderStaysWhileAnotherUpperOrderNeedsIt) {
    // Only U1 is marked. S loses one of its two upper orders, which takes CountUpperOrders from 2
    // to 1, and stays because of U2.
    u1.DeleteByData = true;
    plan.data.Auftraege->DeleteMarkedOrders(plan.settings.config);

    EXPECT_FALSE(Holds(*plan.data.Auftraege, "U1"));
    EXPECT_TRUE(Holds(*plan.data.Auftraege, "S"));
    EXPECT_FALSE(Holds(*plan.data.Arbeitsgaenge, "U1-10"));
    EXPECT_EQ(s.CountUpperOrders(), 1);
    EXPECT_FALSE(Holds(*plan.data.Bestellungen, "B2")); // linked to nothing
    EXPECT_TRUE(line.CriticalSupplies.isEmpty());
    EXPECT_TRUE(line.BedarfList.IsEmpty()); // its requirement lost its only supplier
    EXPECT_EQ(plan.data.Pakete->Item(0)->members(), QList<TviewerDataAG*>({&sOp}));
}

TEST_F(DeleteOrdersFixture, SubOrderGoesWithAllItsUpperOrdersAndLeavesNoReference) {
    // S itself is not marked. It goes because its last upper order goes, so marking two orders
    // empties a list of three.
    u1.DeleteByData = true;
    u2.DeleteByData = true;
    plan.data.Auftraege->DeleteMarkedOrders(plan.settings.config);

    // The references to the orders and their operations dangle from here on, so only the lists of
    // the plan, the machine and the item may be read.
    EXPECT_EQ(plan.data.Auftraege->Count(), 0);
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 0);
    EXPECT_TRUE(machine.AGs().isEmpty());
    EXPECT_TRUE(machine.AllocatedAGs().isEmpty());
    EXPECT_TRUE(machine.FixedAGs.isEmpty());
    EXPECT_TRUE(plan.data.Pakete->Item(0)->members().isEmpty());
    EXPECT_TRUE(item.Auftraege.isEmpty());
    EXPECT_TRUE(plan.data.enblocVisitedList.Items().isEmpty());
    // The purchase that supplied S is linked to nothing once S is gone, and goes too.
    EXPECT_EQ(plan.data.Bestellungen->Count(), 0);
}

TEST_F(DeleteOrdersFixture, SharedOperationStaysWithTheOtherOrder) {
    // S-10 now belongs to S and U2, so deleting S may only take S out of the operation's order
    // list.
    sOp.JoinOrder(u2);
    // DoDeleteOneOrder takes a position in the list and needs no mark. U1 and U2 survive and can
    // be read afterwards.
    plan.data.Auftraege->DoDeleteOneOrder(plan.data.Auftraege->IndexOf(&s));

    ASSERT_TRUE(Holds(*plan.data.Arbeitsgaenge, "S-10"));
    EXPECT_EQ(sOp.AuftragList(), QList<TviewerDataAuftrag*>({&u2}));
    EXPECT_TRUE(u1.primaryOrders.isEmpty());
    EXPECT_TRUE(u2.prodProcList.isEmpty());
    EXPECT_TRUE(u2.OrderSeldom().jobSubProcs.isEmpty());
    EXPECT_TRUE(u1Op.BedarfList.IsEmpty());
    EXPECT_TRUE(u1.BedarfList.IsEmpty()); // the mirror went with its last supplier
}

TEST_F(DeleteOrdersFixture, DeletingAPurchaseClearsSubcontractAndCriticalLists) {
    // The list takes ownership through the unique_ptr. The cast down is valid because the object
    // was created with exactly this type.
    TviewerDataAGLohnfertigung& subcontracted =
        static_cast<TviewerDataAGLohnfertigung&>(*plan.data.Arbeitsgaenge->AppendUnsorted(
            std::make_unique<TviewerDataAGLohnfertigung>(plan.data.Arbeitsgaenge.get())));
    subcontracted.BestellungList.append(&orphan);
    u2.CriticalSupplies.append(&orphan);

    // No order is marked, so all three stay, but the call still removes the unlinked purchase B2
    // and its entries in both lists.
    plan.data.Auftraege->DeleteMarkedOrders(plan.settings.config);

    EXPECT_EQ(plan.data.Auftraege->Count(), 3);
    EXPECT_TRUE(subcontracted.BestellungList.isEmpty());
    EXPECT_TRUE(u2.CriticalSupplies.isEmpty());
}

TEST_F(DeleteOrdersFixture, IndexOutsideTheListRaises) {
    // Three orders occupy the indices 0 to 2, so 3 is the first one outside.
    EXPECT_ANY_THROW(plan.data.Auftraege->DoDeleteOneOrder(3));
    EXPECT_EQ(plan.data.Auftraege->Count(), 3);
}

TEST(OrderList, RemoveFixStatusTakesOneStepPerCall) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    // Fixing twice raises the count to 2. The first removal leaves 1, still fixed, and the second
    // reaches 0.
    order.SetzeFixierung({.settings = *Config, .isFix = true});
    order.SetzeFixierung({.settings = *Config, .isFix = true});

    plan.data.Auftraege->RemoveFixStatus(*Config);
    EXPECT_TRUE(order.fixiert);
    plan.data.Auftraege->RemoveFixStatus(*Config);
    EXPECT_FALSE(order.fixiert);
}

// A filter that matches the orders whose key starts with "A".
class OrderKeyFilter : public TviewerDataFilterService {
public:
    bool active() const override { return true; }
    bool FilterOrder(const TviewerDataProzess& proc, bool& NotAffected,
                     const TviewerWindowSettings& /*settings*/) override {
        NotAffected = false;
        return proc.originalID.startsWith(u'A');
    }
};

TEST(OrderList, ExportSetFromFilterTouchesOnlyMatchedOrdersOfAnActiveFilter) {
    PlanFixture plan;
    TviewerDataAuftrag& matched = plan.build.Order("A1");
    TviewerDataAuftrag& other = plan.build.Order("X1");
    // Preset to true so that an unmatched order that gets cleared would show up below.
    other.ExportSelect = true;

    plan.data.Auftraege->ExportSetFromFilter(true, plan.settings.config);
    EXPECT_FALSE(matched.ExportSelect);

    OrderKeyFilter filter;
    {
        // The filter is declared outside this block and so outlives its binding.
        const ServiceBinding<TviewerDataFilterService, BindDataFilter> bound(&filter);
        plan.data.Auftraege->ExportSetFromFilter(true, plan.settings.config);
        // Repeating the call with the same value shows that it sets the selection and does not
        // toggle it.
        plan.data.Auftraege->ExportSetFromFilter(true, plan.settings.config);
    }
    EXPECT_TRUE(matched.ExportSelect);
    EXPECT_TRUE(other.ExportSelect);
    plan.data.Auftraege->ExportUnselectAll();
    EXPECT_FALSE(other.ExportSelect);
}

} // namespace

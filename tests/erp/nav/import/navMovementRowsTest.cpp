// The handlers of the NAV movement data on rows in memory: purchases and proposals, customer-order
// lines, components and stock, reservation links, tools, priorities, by-products, alternative
// resources and setup matrices.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataStock.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "erp/nav/import/navOperationSupplements.h"
#include "erp/nav/import/navPurchases.h"
#include "erp/nav/import/navRequirementLinks.h"
#include "erp/nav/navRows.h"
#include "foundation/clock.h"
#include "foundation/log/log.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

using V = TSqlValue;
// Times in the plan are fractions of a day, so a minute is 1/1440; 30 * oneMinute is the half hour
// that a row gives as 30.
constexpr double oneMinute = 1.0 / 1440;

// Cells that a test leaves unset are empty text, not NULL. A column that has to arrive as NULL
// must be set to V::Null explicitly, as the date and type columns below do.
std::vector<TSqlValue> TextRow(int count) {
    return std::vector<TSqlValue>(size_t(count), V::Text(""));
}

// A plan to read into, on 14 Dec 2026 06:00.
struct MovementPlant {
    // The "__" joins the parts of a key, so the cells 1, EK-1 and 10000 end in "1__EK-1__10000".
    // The context works on the fixture's own plan and settings, so what a handler reads shows up
    // in plan.data.
    TNavReadContext context() { return {plan.data, plan.settings.config, {"__", ""}, 0}; }

    // Fixes Now(), which the far-future receipt date below falls back to. Declared before the
    // plan, the clock is set before the plan is built and outlives it.
    FixedClock clock{EncodeDate(2026, 12, 14) + EncodeTime(6, 0, 0)};
    PlanFixture plan;
};

// The plant stays a plain struct apart from the gtest fixture, so that a test can also build a
// fresh one for each case of a loop.
class NavMovementRows : public testing::Test, public MovementPlant {};

// --- Purchases -------------------------------------------------------------------------------

std::vector<TSqlValue> Proposal(const char* line, const char* item, TSqlValue ordered,
                                TSqlValue due) {
    // Columns 0 to 2 give the key behind the prefix 246, as in "246__BV__STD__10000". Column 6 is
    // the quantity, 7 the order date and 8 the due date; 11 and 12 become the short name and the
    // unit of an item made from the row.
    std::vector<TSqlValue> v = TextRow(14);
    v[0] = V::Text("BV");
    v[1] = V::Text("STD");
    v[2] = V::Text(line);
    v[4] = V::Text(item);
    v[5] = V::Text("Blech");
    v[6] = V::Decimal("12");
    v[7] = std::move(ordered);
    v[8] = std::move(due);
    v[9] = V::Text("L-1");
    v[10] = V::Text("Stahl AG");
    v[11] = V::Text("BLECH");
    v[12] = V::Text("KG");
    return v;
}

// A row of 21 columns whose columns 0 to 2 give the key behind the prefix 39, as in
// "39__1__EK-1__10000". The expected receipt in column 9 sets the end, the formula in column 14
// the duration.
std::vector<TSqlValue> PurchaseLine(const char* line, const char* item, TSqlValue due) {
    std::vector<TSqlValue> v = TextRow(21);
    v[0] = V::Integer(1);
    v[1] = V::Text("EK-1");
    v[2] = V::Text(line);
    v[4] = V::Text(item);
    v[6] = V::Text("Schraube");
    v[9] = std::move(due);
    // These two columns are dates without a value, so they are typed NULLs and not the empty text
    // that TextRow puts there.
    v[12] = V::Null(TSqlFieldType::ftDateTime);
    v[13] = V::Null(TSqlFieldType::ftDateTime);
    v[10] = V::Decimal("100");
    v[11] = V::Decimal("80");
    v[14] = V::Text(QStringLiteral("2\x02")); // two days
    // This date does not set the start: the purchase due on 18 Dec with two days is expected to
    // begin on 16 Dec, not on the first.
    v[15] = NavDay(2026, 12, 1);
    return v;
}

// Proposals and purchase lines are read one after the other through the same context. Each has to
// get its dates from its own columns, and an item number that both use must lead to one item.
TEST_F(NavMovementRows, PurchasesTakeTheirDatesAndMakeTheirItemOnce) {
    TNavReadContext c = context();
    Feed(*NavPurchaseProposalRows(c), Columns(14),
         {Proposal("10000", "B-1", NavDay(2026, 12, 10), NavDay(2026, 12, 20)),
          Proposal("20000", "0", V::Null(TSqlFieldType::ftDateTime), NavDay(2026, 12, 20)),
          Proposal("30000", "", NavDay(2026, 12, 22), NavDay(2026, 12, 20))});
    // The order of the two feeds matters: the proposal for B-1 comes first and makes the item with
    // BLECH and KG, and the purchase line for B-1 then has to find it. B-2 is new here, so the
    // plan ends with two items.
    Feed(*NavPurchaseOrderRows(c), Columns(21),
         {PurchaseLine("10000", "B-1", NavDay(2026, 12, 18)),
          PurchaseLine("20000", "B-2", NavDay(2500, 1, 1))});

    TviewerDataBestellungList& purchases = *plan.data.Bestellungen;
    ASSERT_EQ(purchases.Count(), 5);
    const TDateTime due = EncodeDate(2026, 12, 20);
    struct Case {
        const char* key;
        int status;
        double duration;
        TDateTime end;
        bool hasItem;
    } cases[] = {
        {"246__BV__STD__10000", 0, 10, due, true},
        // Without order date, or ordered after it is due, a proposal has no lead time.
        {"246__BV__STD__20000", 0, 0, due, false},
        {"246__BV__STD__30000", 0, 0, due, false},
        {"39__1__EK-1__10000", 1, 2, EncodeDate(2026, 12, 18), true},
        // An expected receipt centuries ahead is due now.
        {"39__1__EK-1__20000", 1, 2, Now(), true},
    };
    // The start is the end less the duration: 20 Dec less 10 days is 10 Dec for the first
    // proposal. For the receipt in the year 2500 the end is the fixed now, 14 Dec 06:00, and the
    // start 12 Dec 06:00. Item numbers "0" and "" both leave the purchase without an item.
    for (const Case& k : cases) {
        const TviewerDataBestellung* purchase = purchases.GetItemByOrigID(k.key);
        ASSERT_TRUE(purchase) << k.key;
        EXPECT_EQ(purchase->Beschaffungsstatus, k.status) << k.key;
        EXPECT_DOUBLE_EQ(purchase->Dauer, k.duration) << k.key;
        EXPECT_DOUBLE_EQ(purchase->StopSoll, k.end) << k.key;
        EXPECT_DOUBLE_EQ(purchase->StartIst, k.end - k.duration) << k.key;
        EXPECT_EQ(purchase->Artikel != nullptr, k.hasItem) << k.key;
    }
    // The proposal made the item; the purchase of the same number found it.
    ASSERT_EQ(plan.data.Artikel->Count(), 2);
    const TviewerDataArtikel* item = plan.data.Artikel->GetItemByOrigID("B-1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kurzname, "BLECH");
    EXPECT_EQ(item->Einheit, "KG");
    // Compares pointers, not numbers: an equal item made a second time would fail here.
    EXPECT_EQ(purchases.GetItemByOrigID("39__1__EK-1__10000")->Artikel, item);
    EXPECT_EQ(purchases.GetItemByOrigID("246__BV__STD__10000")->menge, 12);
}

// --- Customer-order lines --------------------------------------------------------------------

TEST_F(NavMovementRows, CustomerLinesReadTheirNamedColumns) {
    plan.build.Customer("K-1");
    plan.build.Item("A-1");
    TNavReadContext c = context();
    // The named columns follow the 11 fixed ones in this order, so they stand at 11, 12 and 13 of
    // the row. Changing the order here means changing the cells in the lambda too.
    const QStringList named{"isOffer", "LieferterminUeberschreibend", "Warenausgangsdatum"};
    // Columns 8 to 10 hold three different dates, 20 to 22 Dec, while the shipment date in column
    // 13 is the 19th. That way a result shows which group of columns it came from.
    const auto line = [](int number, int offer, TSqlValue delivery) {
        std::vector<TSqlValue> v = TextRow(14);
        v[0] = V::Integer(1);
        v[1] = V::Text("VK-1");
        v[2] = V::Integer(number);
        v[4] = V::Text("K-1");
        v[5] = V::Text("A-1");
        v[6] = V::Decimal("5");
        v[7] = V::Decimal("5");
        v[8] = NavDay(2026, 12, 20);
        v[9] = NavDay(2026, 12, 21);
        v[10] = NavDay(2026, 12, 22);
        v[11] = V::Integer(offer);
        v[12] = std::move(delivery);
        v[13] = NavDay(2026, 12, 19);
        return v;
    };
    // The first line is an offer with a delivery date that overrides the others. The second is a
    // firm order with 1 Jan 1753, the date NAV stores for an empty one.
    Feed(*NavSalesLineRows(c), Columns(11, named),
         {line(10000, 1, NavDay(2026, 12, 30)), line(20000, 0, NavDay(1753, 1, 1))});
    ASSERT_EQ(plan.data.Kundenauftraege->Count(), 2);
    const TviewerDataKundenAuftrag& offer =
        *plan.data.Kundenauftraege->GetItemByOrigID("1__VK-1__10000");
    EXPECT_EQ(offer.orderType, TviewerCustomerOrderType::vcoOffer);
    EXPECT_FALSE(offer.confirmed);
    EXPECT_EQ(offer.Liefertermin, EncodeDate(2026, 12, 30));
    EXPECT_TRUE(offer.deliverySetManually);
    EXPECT_EQ(offer.originalShipmentDate, EncodeDate(2026, 12, 19));
    EXPECT_EQ(offer.Kunde, plan.data.Kunden->GetItemByOrigID("K-1"));
    EXPECT_EQ(offer.Zeilennr, "10000");
    // A delivery date that is no date keeps the one the line's dates give.
    const TviewerDataKundenAuftrag& order =
        *plan.data.Kundenauftraege->GetItemByOrigID("1__VK-1__20000");
    EXPECT_FALSE(order.deliverySetManually);
    EXPECT_TRUE(order.confirmed);
    // A date after the 19th rules out both the 1753 value and the shipment date of column 13; the
    // test leaves open which of the line's own dates is used.
    EXPECT_GT(order.Liefertermin, EncodeDate(2026, 12, 19));
}

// --- Components, stock and reservations -------------------------------------------------------

// Two orders, the first with operations 10 and 20 (link code "LC20"), a proposal, a purchase and
// a customer-order line.
struct ReservationPlant : MovementPlant {
    // The IDs have to match the keys that the handlers build from the rows below, for example
    // "3__FA-1__10000__R__20" for operation 20. FA-2 has no operations, so it shows what happens
    // when a link can go to nothing but the order itself.
    ReservationPlant() {
        TviewerDataRessource& resource = plan.build.Resource("0__100");
        withOperations = &plan.build.Order("3__FA-1__10000");
        first = &plan.build.Operation("3__FA-1__10000__R__10", *withOperations, {&resource});
        linked = &plan.build.Operation("3__FA-1__10000__R__20", *withOperations, {&resource});
        // With this code on operation 20 and not on 10, a test can tell a choice by link code from
        // simply taking the first operation.
        linked->SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, "LC20");
        withoutOperations = &plan.build.Order("3__FA-2__10000");
        proposal = &plan.build.Purchase("246__BV__STD__10000");
        purchase = &plan.build.Purchase("39__1__EK-1__10000");
        line = &plan.build.CustomerOrder("1__VK-1__10000");
        item = &plan.build.Item("A-1");
        line->Artikel = item;
    }

    // The pointers refer to objects in the inherited plan and are valid as long as this plant
    // lives.
    TviewerDataAuftrag* withOperations;
    TviewerDataAuftrag* withoutOperations;
    TviewerDataAG* first;
    TviewerDataAG* linked;
    TviewerDataBestellung* proposal;
    TviewerDataBestellung* purchase;
    TviewerDataKundenAuftrag* line;
    TviewerDataArtikel* item;
};

class NavReservations : public testing::Test, public ReservationPlant {};

enum class Demand { order, line };
// With furtherPurchase the row's first supply is passed over for a second one in later columns.
// With unknownPurchase the row names EK-9, which the plant does not hold.
enum class Supply { order, proposal, purchase, furtherPurchase, unknownPurchase };

// Builds one reservation row: the demand in columns 2 to 7, the supply in 9 to 14, a further
// supply in 16 to 21 and the link code in 22. The width stands for statements that select more or
// fewer columns: item, quantities and date need 28, location and variant 30. At least 23 are
// required, because column 22 is written without a check.
std::vector<TSqlValue> Reservation(Demand demand, Supply supply, int columns) {
    std::vector<TSqlValue> v = TextRow(columns);
    // NULL here means that there is no further supply; the furtherPurchase case overwrites it.
    v[16] = V::Null(TSqlFieldType::ftInteger);
    if (demand == Demand::order) {
        // The order's key comes from columns 3, 4 and 6, and column 7 adds the component line,
        // which gives the requirement ID "3__FA-1__10000__7". A customer line uses 3, 4 and 7 and
        // leaves 6 empty: "1__VK-1__10000".
        v[2] = V::Integer(5407);
        v[3] = V::Text("3");
        v[4] = V::Text("FA-1");
        v[6] = V::Text("10000");
        v[7] = V::Integer(7);
    } else {
        v[2] = V::Integer(37);
        v[3] = V::Integer(1);
        v[4] = V::Text("VK-1");
        v[7] = V::Integer(10000);
    }
    // Set for both kinds of demand, though a customer line has no operations and is the consumer
    // itself.
    v[22] = V::Text("LC20");
    switch (supply) {
    case Supply::order:
        // The line number of the supply changes place with its kind: an order has it in column 13,
        // a proposal or a purchase in column 14. A proposal also fills column 12 and leaves column
        // 10 empty.
        v[9] = V::Integer(5406);
        v[10] = V::Text("3");
        v[11] = V::Text("FA-2");
        v[13] = V::Text("10000");
        break;
    case Supply::proposal:
        v[9] = V::Integer(246);
        v[11] = V::Text("BV");
        v[12] = V::Text("STD");
        v[14] = V::Integer(10000);
        break;
    case Supply::purchase:
    case Supply::unknownPurchase:
        v[9] = V::Integer(39);
        v[10] = V::Text("1");
        v[11] = V::Text(supply == Supply::purchase ? "EK-1" : "EK-9");
        v[14] = V::Integer(10000);
        break;
    case Supply::furtherPurchase:
        v[9] = V::Integer(5130116);
        v[16] = V::Integer(39);
        v[17] = V::Text("1");
        v[18] = V::Text("EK-1");
        v[21] = V::Integer(10000);
        break;
    }
    // The three quantities differ so that the coverage tells which was read: column 25 with its
    // sign turned gives 4, the further quantity in column 26 gives 3, and a 5 would mean column
    // 24.
    if (columns >= 28) {
        v[23] = V::Text("A-1");
        v[24] = V::Decimal("-5");
        v[25] = V::Decimal("-4");
        v[26] = V::Decimal("3");
        v[27] = NavDay(2026, 12, 20);
    }
    if (columns >= 30) {
        v[28] = V::Text("LAGER");
        v[29] = V::Text("ROT");
    }
    return v;
}

// Runs pairs of demand and supply at several row widths and checks the link, its ID, coverage,
// location and item. With 23 columns the row has no quantity, so the link is made with coverage 0.
TEST_F(NavReservations, LinkEachSupplyToItsConsumer) {
    struct Case {
        Demand demand;
        Supply supply;
        int columns;
        double coverage;
        const char* setID;
    } cases[] = {
        {Demand::order, Supply::order, 30, 4, "3__FA-1__10000__7"},
        {Demand::order, Supply::proposal, 28, 4, "3__FA-1__10000__7"},
        {Demand::order, Supply::purchase, 23, 0, "3__FA-1__10000__7"},
        {Demand::line, Supply::order, 30, 4, "1__VK-1__10000"},
        {Demand::line, Supply::proposal, 28, 4, "1__VK-1__10000"},
        {Demand::line, Supply::purchase, 30, 4, "1__VK-1__10000"},
        // A forwarding reservation leads to the purchase, which covers the further quantity.
        {Demand::line, Supply::furtherPurchase, 30, 3, "1__VK-1__10000"},
        {Demand::order, Supply::furtherPurchase, 28, 3, "3__FA-1__10000__7"},
    };
    // Each case needs its own plant, since a link left by an earlier case would add to the
    // consumer's subprocesses.
    for (const Case& k : cases) {
        ReservationPlant fixture;
        TNavReadContext c = fixture.context();
        Feed(*NavReservationRows(c), Columns(k.columns),
             {Reservation(k.demand, k.supply, k.columns)});
        // The casts bring orders and purchases to their common base; the conditional operator
        // finds no common type for two different derived pointers.
        TviewerDataProzess* supplier = k.supply == Supply::order ? fixture.withoutOperations
                                       : k.supply == Supply::proposal
                                           ? static_cast<TviewerDataProzess*>(fixture.proposal)
                                           : fixture.purchase;
        // An order consumes through the operation of the routing link code.
        TviewerDataProzess* consumer =
            k.demand == Demand::order ? static_cast<TviewerDataProzess*>(fixture.linked)
                                      : fixture.line;
        // Names the failing case by its numbers: "1/3/30" is a customer line, a further purchase
        // and 30 columns.
        const std::string name = std::to_string(int(k.demand)) + "/" +
                                 std::to_string(int(k.supply)) + "/" +
                                 std::to_string(k.columns);
        // Stops the test on a mismatch, because the checks below read the consumer's first
        // requirement.
        ASSERT_EQ(consumer->SubProcesses(), QList<TviewerDataProzess*>{supplier}) << name;
        EXPECT_TRUE(fixture.first->SubProcesses().isEmpty()) << name;
        const TviewerDataBedarf& requirement = *consumer->BedarfList[0];
        EXPECT_EQ(requirement.originalID, k.setID) << name;
        EXPECT_DOUBLE_EQ(requirement.BedarfsdeckerMenge()[0], k.coverage) << name;
        EXPECT_EQ(requirement.RequirementSeldom().Lagerort, k.columns >= 30 ? "LAGER" : "") << name;
        // The customer line already has item A-1 from the plant. An operation has none, so its
        // requirement gets the item from column 23, and a row of 23 columns leaves it null.
        if (k.demand == Demand::line)
            EXPECT_EQ(requirement.Artikel, fixture.item) << name;
        else
            EXPECT_EQ(requirement.Artikel, k.columns >= 28 ? fixture.item : nullptr) << name;
    }
}

// One plan takes all three rows. The unknown purchase must give a warning that names both ends and
// leave no link; the repeated row must neither add a second link nor raise the coverage from 4 to
// 8.
TEST_F(NavReservations, AMissingEndIsAWarningAndASecondRowLinksTheLineOnce) {
    TNavReadContext c = context();
    WarningCapture warnings;
    Feed(*NavReservationRows(c), Columns(30),
         {Reservation(Demand::order, Supply::unknownPurchase, 30),
          Reservation(Demand::line, Supply::purchase, 30),
          Reservation(Demand::line, Supply::purchase, 30)});
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"3__FA-1__10000", "39__1__EK-9__10000"}));
    EXPECT_TRUE(linked->SubProcesses().isEmpty());
    EXPECT_EQ(line->SubProcesses(), QList<TviewerDataProzess*>{purchase});
    EXPECT_DOUBLE_EQ(line->BedarfList[0]->BedarfsdeckerMenge()[0], 4);
}

// Components become requirements of the operation with their link code, or of the order when it
// has no operations. Stock is then read for known items.
TEST_F(NavReservations, ComponentsAreRequirementsOfTheirOperationAndStockIsRead) {
    TNavReadContext c = context();
    const auto component = [](const char* order, const char* line, const char* code) {
        return std::vector<TSqlValue>{V::Text("3"),       V::Text(order),   V::Text("10000"),
                                      V::Text(line),      V::Text(code),    V::Text("A-1"),
                                      V::Text("LAGER"),   V::Text(""),      V::Decimal("2.5")};
    };
    // The "10" is the component's own line number and not operation 10: the requirement belongs to
    // operation 20 by its code LC20, and its ID ends in "__10". No order FA-9 is in the plan, so
    // the third row has nothing to attach to and must not stop the read.
    Feed(*NavOrderComponentRows(c), Columns(9),
         {component("FA-1", "10", "LC20"), component("FA-2", "20", ""),
          component("FA-9", "30", "")});
    ASSERT_EQ(linked->BedarfList.Count(), 1);
    EXPECT_EQ(linked->BedarfList[0]->originalID, "3__FA-1__10000__10");
    EXPECT_EQ(linked->BedarfList[0]->menge, 2.5);
    EXPECT_EQ(first->BedarfList.Count(), 0);
    ASSERT_EQ(withoutOperations->BedarfList.Count(), 1);
    EXPECT_EQ(withoutOperations->BedarfList[0]->RequirementSeldom().Lagerort, "LAGER");

    // X-9 is no item of the plan, so its row leaves no stock entry and the count stays at one.
    Feed(*NavStockRows(c), Columns(4),
         {{V::Text("A-1"), V::Text("LAGER"), V::Text(""), V::Decimal("40")},
          {V::Text("X-9"), V::Text("LAGER"), V::Text(""), V::Decimal("1")}});
    EXPECT_TRUE(plan.data.StockImported);
    ASSERT_EQ(plan.data.Lager->Count(), 1);
    const TviewerDataLager* stock = plan.data.Lager->GetLagerByArtikelID("A-1", "LAGER", "");
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->Anfangsbestand, 40);
}

// --- Tools, priorities, by-products ----------------------------------------------------------

std::vector<TSqlValue> OperationKey(std::vector<TSqlValue> rest) {
    // The five cells name operation "3__FA-1__10000__R__10", the plant's first; the cells of rest
    // start at column 5.
    std::vector<TSqlValue> v{V::Text("3"), V::Text("FA-1"), V::Text("10000"), V::Text("R"),
                             V::Text("10")};
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

// An active tool joins the operation's resources, an inactive one its alternatives, and a tool
// that is not in the plan is passed over. Priority rows for the same order add up.
TEST_F(NavReservations, ToolsActiveOrAlternativeAndPrioritiesSummed) {
    TviewerDataRessource& drill = plan.build.Resource("0__FM-1");
    TviewerDataRessource& mould = plan.build.Resource("0__FM-2");
    TNavReadContext c = context();
    // Five key cells and the tool number make the six fixed columns; Active, IsPerson and the line
    // number follow by name. The number FM-1 is found as resource "0__FM-1".
    Feed(*NavToolUsageRows(c), Columns(6, {"Active", "IsPerson", "Line No_"}),
         {OperationKey({V::Text("FM-1"), V::Integer(1), V::Integer(1), V::Text("100")}),
          OperationKey({V::Text("FM-2"), V::Integer(0), V::Integer(0), V::Text("200")}),
          OperationKey({V::Text("FM-9"), V::Integer(1), V::Integer(0), V::Text("300")})});
    EXPECT_TRUE(first->RessourceMaschine().contains(&drill));
    // The link is kept on both sides, in the operation and in the resource, and the two have to
    // agree.
    EXPECT_TRUE(drill.AGs().contains(first));
    EXPECT_TRUE(drill.isPerson);
    EXPECT_EQ(first->Seldom().alternativeTools, QList<TviewerDataRessource*>{&mould});
    EXPECT_FALSE(first->RessourceMaschine().contains(&mould));
    EXPECT_TRUE(drill.isUsedOrAlternative);
    EXPECT_TRUE(mould.isUsedOrAlternative);
    // The line number of the first row stays; those of the later rows, 200 and 300, do not replace
    // it.
    EXPECT_EQ(first->Seldom().FirstToolLineNo, "100");

    const auto weighting = [](const char* order, const char* value) {
        return std::vector<TSqlValue>{V::Integer(5406), V::Text("3"), V::Text(order),
                                      V::Text("10000"), V::Decimal(value)};
    };
    // 2.5 and 1 for FA-1 give 3.5. The 7 belongs to an order that is not in the plan and must not
    // be added.
    Feed(*NavPrioNumberRows(c), Columns(5),
         {weighting("FA-1", "2.5"), weighting("FA-1", "1"), weighting("FA-9", "7")});
    EXPECT_EQ(withOperations->ResourceOrderPrioAGs(), 3.5);
}

TEST_F(NavReservations, ByProductsNameTheirOrderLine) {
    // Both switches are set before the handler is made and fed, so that it reads the rows under
    // them.
    plan.settings.config.NavisionQueryOutput = true;
    plan.settings.config.navisionUseOutputForAllByProducts = true;
    TviewerDataAuftrag& byProductLine = plan.build.Order("3__FA-1__20000");
    TNavReadContext c = context();
    Feed(*NavByProductRows(c), Columns(4, {"Original Line No_"}),
         {{V::Text("3"), V::Text("FA-1"), V::Text("10000"), V::Text("A-1"), V::Text("20000")},
          {V::Text("3"), V::Text("FA-1"), V::Text("10000"), V::Text("A-1"), V::Text("20000")}});
    EXPECT_EQ(withOperations->OrderSeldom().Kuppelprodukte,
              QList<TviewerDataAuftrag*>{&byProductLine});
    EXPECT_EQ(item->Auftraege, QList<TviewerDataAuftrag*>{withOperations});
    EXPECT_EQ(withOperations->OrderSeldom().byProductOrderOrigIDList.size(), 2);
}

// --- Alternative resources and setup matrices -------------------------------------------------

TEST_F(NavReservations, AlternativeResourcesTakeTheirTimesPerBatch) {
    // The rows name both by two cells each: columns 5 and 6 give "0__200", columns 7 and 8
    // "3__W-1".
    TviewerDataRessource& other = plan.build.Resource("0__200");
    TviewerDataRessource& tool = plan.build.Resource("3__W-1");
    first->menge = 10;
    first->t_e = 0.5;
    // Operation 20 has its resource change settled by the data, so the alternative row it receives
    // below must leave vcrNever in place, whereas operation 10 switches to its list.
    linked->allowChangeSetByData = true;
    linked->allowChangeResource = TviewerChangeResource::vcrNever;
    TNavReadContext c = context();
    // The batch size is what turns the run time per batch into the time of the whole operation: 10
    // pieces are 5 batches, so 6 minutes become 30.
    first->SetSeldom(&TviewerDataAGSeldom::Losgroesse, 2.0);
    const auto alternative = [](const char* operation, const char* run, const char* toolNo) {
        return std::vector<TSqlValue>{
            V::Text("3"), V::Text("FA-1"), V::Text("10000"), V::Text("R"), V::Text(operation),
            V::Text("0"), V::Text("200"), V::Text("3"), V::Text(toolNo), V::Decimal("30"),
            V::Decimal(run), V::Integer(2), V::Integer(2), V::Decimal("-1")};
    };
    Feed(*NavAltResRows(c), Columns(14),
         {alternative("10", "6", "W-1"), alternative("10", "0", ""),
          alternative("20", "6", "")});
    EXPECT_TRUE(plan.data.altResHavingAltTimes);
    const TviewerDataAltResList& list = *first->alternativeRes();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Resources, (QList<TviewerDataRessource*>{&other, &tool}));
    EXPECT_DOUBLE_EQ(list[0]->t_r, 30 * oneMinute);
    EXPECT_DOUBLE_EQ(list[0]->t_e, 6 * oneMinute * 5); // 6 minutes a batch of 2, 10 pieces
    EXPECT_EQ(list[0]->prioDiff, -1);
    EXPECT_DOUBLE_EQ(list[1]->t_e, 0.5); // no alternative run time: the operation's own
    EXPECT_EQ(first->allowChangeResource, TviewerChangeResource::vcrAltResList);
    EXPECT_EQ(linked->allowChangeResource, TviewerChangeResource::vcrNever);
}

// Rows without a resource fill the matrix of their property, and rows with one set the setup time
// of that resource. Properties and values must be in the plan before the rows are read.
TEST_F(NavMovementRows, SetupMatricesByPropertyAndSetupTimesByHoodOrResource) {
    TviewerData& data = plan.data;
    for (const char* property : {"Farbe", "Form"}) {
        auto entry = std::make_unique<TviewerDataGeneric>(data.setupPropertyList.get());
        entry->originalID = property;
        // The list receives the pointer by reference, so an entry it does not take stays with the
        // local pointer and is freed at the end of the pass.
        data.setupPropertyList->AddIfNotExists(entry);
    }
    // "Rot" and "rot" are two values that differ in case alone. If they were treated as one, the
    // matrix for Form would lose one of its two entries.
    for (const char* value : {"blau", "Rot", "rot", "H1"}) {
        auto entry = std::make_unique<TviewerDataGeneric>(data.setupValueList.get());
        entry->originalID = value;
        data.setupValueList->AddIfNotExists(entry);
    }
    TviewerDataRessource& press = plan.build.Resource("0__P1");
    TviewerDataRessource& mould = plan.build.Resource("0__M1");
    TNavReadContext c = context();
    const auto row = [](const char* property, const char* from, const char* to,
                        const char* minutes, const char* hood, const char* resource) {
        return std::vector<TSqlValue>{V::Text(property), V::Text(from),     V::Text(to),
                                      V::Text(minutes),  V::Text(hood),     V::Text(resource)};
    };
    // "Unbekannt" is no known property, so its first row makes no matrix. Its second row still
    // counts, because it names resource "0__P1" and sets 12.5 minutes there. Form is read before
    // Farbe, but the finished matrices are sorted, with Farbe first.
    Feed(*NavSetupMatrixRows(c), Columns(4, {"Haubennummer", "Ressource"}),
         {row("Form", "rot", "blau", "30", "", ""), row("Form", "Rot", "blau", "15", "", ""),
          row("Unbekannt", "rot", "blau", "5", "", ""),
          row("Unbekannt", "", "", "12.5", "", "0__P1"),
          row("Farbe", "blau", "rot", "45", "", ""), row("Farbe", "", "", "20", "", "0__M1")});
    ASSERT_EQ(data.Ruestmatrizen->Count(), 2);
    EXPECT_EQ((*data.Ruestmatrizen)[0]->SetupProperty->originalID, "Farbe");
    const TviewerDataSetupMatrixForProperty& form = *(*data.Ruestmatrizen)[1];
    ASSERT_EQ(form.SetupMatrx.Count(), 2);
    // Case-sensitive: "Rot" before "rot".
    EXPECT_EQ(form.SetupMatrx[0]->fromSetupValue->originalID, "Rot");
    // The lookup has to respect case as well: "rot" to "blau" takes 30 minutes, and 15 would be
    // the entry for "Rot".
    EXPECT_DOUBLE_EQ(form.GetSetupTimeForValues("rot", "blau", 0), 30 * oneMinute);
    EXPECT_DOUBLE_EQ(press.Ruestzeit, 12.5 * oneMinute);
    EXPECT_DOUBLE_EQ(mould.Ruestzeit, 20 * oneMinute);

    // The minutes arrive as text and need a decimal point, as in 12.5. A decimal comma ends the
    // read with an exception, so no wrong time enters the plan unnoticed.
    EXPECT_THROW(Feed(*NavSetupMatrixRows(c), Columns(4), {row("Form", "", "", "1,5", "", "")}),
                 EConvertError);
}

} // namespace

// The critical supply lists' rows and sorting: the comparers with their tie-breaks, the column
// click sequence, and the pair list's quantity and current delay.
#include "session/passes/criticalSupplyRows.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Four purchases of one supplier: P3 and P1 ordered, P2 and P4 proposals; P4 and P1 share the
// number "100", so that the internal ID breaks their tie.
struct FourPurchases {
    FourPurchases() {
        const struct {
            TviewerDataBestellung* purchase;
            const char* nummer;
            int status;
            double quantity;
            int day;
        } values[] = {
            {&p1, "100", 1, 5, 9},
            {&p2, "300", 0, 7, 4},
            {&p3, "200", 1, 5, 4},
            {&p4, "100", 0, 1, 6},
        };
        for (const auto& v : values) {
            v.purchase->Nummer = QString::fromLatin1(v.nummer);
            v.purchase->Lieferantennr = QStringLiteral("L1");
            v.purchase->Beschaffungsstatus = v.status;
            v.purchase->offeneMenge = v.quantity;
            v.purchase->resultEndTime = DateTimeAt(2025, 3, v.day);
        }
        rows = {&p3, &p4, &p2, &p1};
    }
    PlanFixture plan;
    TviewerDataBestellung& p1 = plan.build.Purchase("K1");
    TviewerDataBestellung& p2 = plan.build.Purchase("K2");
    TviewerDataBestellung& p3 = plan.build.Purchase("K3");
    TviewerDataBestellung& p4 = plan.build.Purchase("K4");
    QList<TviewerDataBestellung*> rows;
};

TEST(CriticalSupplyRowsTest, EachSortableColumnSortsWithItsTieBreaks) {
    FourPurchases f;
    ASSERT_LT(f.p1.ID, f.p4.ID);
    const struct {
        int tag;
        std::vector<TviewerDataBestellung*> ascending;
    } cases[] = {
        {1, {&f.p1, &f.p3, &f.p4, &f.p2}}, // ordered first, then by number and ID
        {2, {&f.p1, &f.p4, &f.p3, &f.p2}},
        {3, {&f.p1, &f.p4, &f.p3, &f.p2}}, // one supplier: by number and ID
        {8, {&f.p4, &f.p1, &f.p3, &f.p2}},
        {9, {&f.p3, &f.p2, &f.p4, &f.p1}}, // same day: by number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TviewerSupplyListSort<TviewerDataBestellung> sort;
        QList<TviewerDataBestellung*> rows = f.rows;
        ASSERT_TRUE(sort.ColumnClick(c.tag, SupplyComparer(c.tag)));
        sort.Sort(rows);
        EXPECT_THAT(rows, ElementsAreArray(c.ascending));

        // Descending negates the whole comparison, the ties included.
        ASSERT_TRUE(sort.ColumnClick(c.tag, SupplyComparer(c.tag)));
        sort.Sort(rows);
        std::vector<TviewerDataBestellung*> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_THAT(rows, ElementsAreArray(descending));
    }
}

TEST(CriticalSupplyRowsTest, ColumnClicksToggleOnTheSameColumnAndRefuseUnsortableOnes) {
    TviewerSupplyListSort<TviewerDataBestellung> sort;
    std::vector<bool> directions;
    for (const int tag : {2, 2, 2, 3}) {
        ASSERT_TRUE(sort.ColumnClick(tag, SupplyComparer(tag)));
        directions.push_back(sort.descending());
    }
    EXPECT_THAT(directions, ElementsAre(false, true, false, false));

    FourPurchases f;
    QList<TviewerDataBestellung*> rows = f.rows;
    ASSERT_TRUE(sort.ColumnClick(2, SupplyComparer(2)));
    ASSERT_TRUE(sort.ColumnClick(2, SupplyComparer(2))); // descending by number now
    // "lfd. Nr." and "Lohnfertigung" carry tag 0: no comparer, the state stays.
    EXPECT_EQ(SupplyComparer(0), nullptr);
    EXPECT_FALSE(sort.ColumnClick(0, SupplyComparer(0)));
    EXPECT_TRUE(sort.descending());
    sort.Sort(rows);
    EXPECT_THAT(rows, ElementsAre(&f.p2, &f.p3, &f.p4, &f.p1));
}

TEST(CriticalSupplyRowsTest, APurchaseRowShowsItsFieldsInTheScreensFormat) {
    FourPurchases f;
    TviewerDataArtikel& item = f.plan.build.Item("I1");
    item.Nummer = QStringLiteral("4711");
    item.name = QStringLiteral("Welle");
    item.kurzname = QStringLiteral("WEL");
    f.p1.Artikel = &item;
    f.p1.Lieferantenname = QStringLiteral("Stahl AG");
    f.p1.offeneMenge = 1234.5;
    f.p1.Dauer = 2.25;
    f.p1.istLohnfertigung = true;
    f.p1.Disponent = QStringLiteral("MK");

    EXPECT_THAT(SupplyRowTexts(f.p1, 0, f.plan.settings.config),
                ElementsAre("1", "ja", "ja", "100", "L1", "Stahl AG", "4711", "Welle", "WEL",
                            "1234,50", "09.03.2025", "2,25", "MK"));
    EXPECT_THAT(SupplyRowTexts(f.p2, 3, f.plan.settings.config),
                ElementsAre("4", "nein", "nein", "300", "L1", "", "", "", "", "7,00", "04.03.2025",
                            "0,00", ""));
}

// Two customer orders delayed by one purchase: K1 of quantity 10 with 2 still open, K2 of
// quantity 5 with all 5 open. Their suppliers end on the 12th and the 9th.
struct TwoPairs {
    TwoPairs() {
        k1.Nummer = QStringLiteral("K1");
        k2.Nummer = QStringLiteral("K2");
        k1.menge = 10;
        k1.offeneMenge = 2;
        k2.menge = k2.offeneMenge = 5;
        k1.Vergleichstermin = k2.Vergleichstermin = DateTimeAt(2025, 3, 8);
        a1.resultEndTime = DateTimeAt(2025, 3, 12);
        a2.resultEndTime = DateTimeAt(2025, 3, 9);
        plan.build.Supply(k1, a1);
        plan.build.Supply(k2, a2);
        // Stale ends that would sort the other way round.
        k1.resultEndTime = DateTimeAt(2025, 3, 8);
        k2.resultEndTime = DateTimeAt(2025, 3, 20);
        rows = {&first, &second};
    }
    PlanFixture plan;
    TviewerDataKundenAuftrag& k1 = plan.build.CustomerOrder("K1");
    TviewerDataKundenAuftrag& k2 = plan.build.CustomerOrder("K2");
    TviewerDataAuftrag& a1 = plan.build.Order("A1");
    TviewerDataAuftrag& a2 = plan.build.Order("A2");
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    TviewerDataCriticalCustomerSupplyElem first{&purchase, &k1};
    TviewerDataCriticalCustomerSupplyElem second{&purchase, &k2};
    QList<TviewerDataCriticalCustomerSupplyElem*> rows;
};

TEST(CriticalSupplyRowsTest, ThePairListShowsTheQuantityButSortsByTheOpenQuantity) {
    TwoPairs f;
    TviewerSupplyListSort<TviewerDataCriticalCustomerSupplyElem> sort;
    ASSERT_TRUE(sort.ColumnClick(3, CustomerSupplyComparer(3)));
    sort.Sort(f.rows);
    EXPECT_THAT(f.rows, ElementsAre(&f.first, &f.second));
    EXPECT_EQ(CustomerSupplyRowTexts(*f.rows[0], 0, f.plan.settings.config)[3], "10,00");
}

TEST(CriticalSupplyRowsTest, TheCurrentDelaySortsAsItIsShownOnceTheRowsArePrepared) {
    TwoPairs f;
    PrepareCustomerSupplyRows(f.rows, *Config);
    TviewerSupplyListSort<TviewerDataCriticalCustomerSupplyElem> sort;
    ASSERT_TRUE(sort.ColumnClick(6, CustomerSupplyComparer(6)));
    sort.Sort(f.rows);

    EXPECT_THAT(f.rows, ElementsAre(&f.second, &f.first));
    EXPECT_EQ(CustomerSupplyRowTexts(*f.rows[0], 0, f.plan.settings.config)[6], "1,00");
    EXPECT_EQ(CustomerSupplyRowTexts(*f.rows[1], 1, f.plan.settings.config)[6], "4,00");
}

TEST(CriticalSupplyRowsTest, ContractManufacturingPutsOwnPurchasesFirstWithoutTieBreak) {
    TwoPairs f;
    TviewerDataBestellung& contract = f.plan.build.Purchase("L1");
    contract.istLohnfertigung = true;
    const TviewerDataCriticalCustomerSupplyElem contracted{&contract, &f.k1};
    EXPECT_LT(CompareCustSupplyByContractManufacturing(&f.second, &contracted), 0);
    EXPECT_EQ(CompareCustSupplyByContractManufacturing(&f.first, &f.second), 0);
    // Customer fields fall back to the order number.
    EXPECT_LT(CompareCustSupplyByCompareDate(&f.first, &f.second), 0);
    EXPECT_GT(CompareCustSupplyByCompareDate(&f.second, &f.first), 0);
}

} // namespace

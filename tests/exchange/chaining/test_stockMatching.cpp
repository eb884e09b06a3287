// The matching of one stock ledger: in-order covering from stock and receipts, exact links,
// batches, orders that would cover themselves, removal proposals and the stock log.
#include "exchange/chaining/chainingPlant.h"
#include "exchange/chaining/connectionResults.h"
#include "exchange/chaining/stockMatching.h"
#include "support/exchange/goldenFiles.h"
#include "support/fixedClock.h"
#include "support/tempFolder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class LedgerMatchingTest : public ::testing::Test, public ChainingPlant {
protected:
    LedgerMatchingTest() {
        plan.settings.config.Std30ExactLink = false;
        Bill(productBill, product, QString());
        Bill(batchBill, batchProduct, QStringLiteral("C1"));
    }

    // The item is made of one PART each, of the batch when one is given.
    void Bill(TviewerDataStLElem& bill, TviewerDataArtikel& item, const QString& batch) {
        bill.OberArtikel = &item;
        bill.UnterArtikel.Add(
            std::make_unique<TviewerDataStLSubElem>(TviewerDataStLSubElem{&part, 1, batch}));
        item.StueckListe = &bill;
    }

    // Books every order's movements in PART's ledger and matches it.
    void Match() {
        for (TviewerDataAuftrag* order : *plan.data.Auftraege)
            order->ErstelleLagerZuAbgang(plan.settings.config);
        for (TviewerDataKundenAuftrag* line : *plan.data.Kundenauftraege)
            line->ErstelleLagerZuAbgang(plan.settings.config);
        for (TviewerDataBestellung* purchase : *plan.data.Bestellungen)
            purchase->ErstelleLagerZuAbgang(plan.settings.config);
        ConnectOrders(ledger, stockLog, true, removals, connections, plan.settings.config);
    }

    TviewerDataStLElem productBill;
    TviewerDataStLElem batchBill;
    TviewerDataLager& ledger = plan.build.StockLedger(part);
    QStringList stockLog;
    TviewerDataConnectionList connections;
    TviewerDataEntfAuftragList removals;
    ChainingWarnings warnings;
};

TEST_F(LedgerMatchingTest, IssuesTakeTheStockThenTheReceiptsInOrder) {
    ledger.Anfangsbestand = 3;
    TviewerDataAuftrag& u1 = Consuming("U1", 10, 10);
    Consuming("U2", 8, 11);
    TviewerDataAuftrag& l1 = Making("L1", part, 5, 1);
    TviewerDataAuftrag& l2 = Making("L2", part, 10, 2);

    Match();

    EXPECT_THAT(Coverings(connections),
                ElementsAre("U1<-stock:3", "U1<-L1:5", "U1<-L2:2", "U2<-L2:8"))
        << "L2 keeps 8 of its 10 for the next issue";
    EXPECT_TRUE(removals.IsEmpty()) << "10 % of 10 is less than the 2 that L2 covers";
    EXPECT_THAT(u1.SubProcesses(), ElementsAre(&l1, &l2));
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(LedgerMatchingTest, ALastSmallShareOfAnotherProductionOrderIsProposedForRemoval) {
    Consuming("U1", 10, 10);
    Ordering("K1", 10, 12);
    Making("L1", part, 9, 1);
    Making("L2", part, 5, 2);
    Making("L3", part, 10, 3);

    Match();

    EXPECT_THAT(Coverings(connections),
                ElementsAre("U1<-L1:9", "U1<-L2:1", "K1<-L2:4", "K1<-L3:6"));
    EXPECT_THAT(Proposals(removals), ElementsAre("U1<-L2:1/10"))
        << "K1 is a customer order: its small share by L2 stays";
    EXPECT_EQ(removals[0]->connectElem, connections[1]);
}

TEST_F(LedgerMatchingTest, TheResultAndRemovalFilesAreWrittenAsTheKeptOnes) {
    ledger.Anfangsbestand = 1;
    part.name = QStringLiteral("Teil");
    product.name = QStringLiteral("Produkt");
    Consuming("U1", 10, 10);
    Ordering("K1", 10, 12);
    Making("L1", part, 8, 1);
    Making("L2", part, 5, 2);
    Purchasing("B1", 6, 3);

    Match();

    ASSERT_THAT(Coverings(connections),
                ElementsAre("U1<-stock:1", "U1<-L1:8", "U1<-L2:1", "K1<-L2:4", "K1<-B1:6"));
    TempFolder written;
    WriteConnectionResultFile(connections, written.FilePath(QStringLiteral("lagerlog.result")));
    removals.WriteToFile(written.FilePath(QStringLiteral("removals.txt")));
    ExpectSameFiles(written.Path(), QStringLiteral(VIEWER_CHAINING_GOLDEN_FOLDER),
                    QStringLiteral(VIEWER_CHAINING_ACTUAL_FOLDER));
}

TEST_F(LedgerMatchingTest, ExactQuantitiesAreLinkedBeforeTheOrderOfTheRest) {
    plan.settings.config.Std30ExactLink = true;
    Ordering("K1", 4, 5);
    Ordering("K2", 7, 6);
    Ordering("K3", 5, 7);
    Making("L1", part, 6, 1);
    Making("L2", part, 7, 2);

    Match();

    EXPECT_THAT(Coverings(connections), ElementsAre("K2<-L2:7", "K1<-L1:4", "K3<-L1:2"));
    EXPECT_TRUE(warnings.Has(
        {"Bedarf nicht gedeckt für Artikel", "im Auftrag K3", "ungedeckter Bedarf 3."}));
}

TEST_F(LedgerMatchingTest, BatchesAreMatchedFirstAndLendOnlyTheirLeftoverReceipts) {
    ledger.Anfangsbestand = 5; // 2 of it in batch C1
    ledger.Chargen.AddIfNotExists(QStringLiteral("C1"))->Anfangsbestand = 2;
    Consuming("U1", 3, 5, true);
    Making("L1", part, 4, 1)
        .SetOrderSeldom(&TviewerDataAuftragSeldom::chargenID, QStringLiteral("C1"));
    Ordering("K1", 6, 6);

    Match();

    EXPECT_THAT(Coverings(connections),
                ElementsAre("U1<-stock:2@C1", "U1<-L1:1@C1", "K1<-stock:3", "K1<-L1:3"))
        << "the item's stock lost what the batch used; the batch issue stays out";
}

TEST_F(LedgerMatchingTest, AReceiptUsedUpInItsBatchLinksNothingExactly) {
    plan.settings.config.Std30ExactLink = true;
    Consuming("U1", 1, 4, true);
    Consuming("U2", 3, 5, true);
    Making("L1", part, 4, 3)
        .SetOrderSeldom(&TviewerDataAuftragSeldom::chargenID, QStringLiteral("C1"));
    Purchasing("B1", 4, 2);
    Ordering("K1", 4, 6);

    Match();

    EXPECT_THAT(Coverings(connections), ElementsAre("U1<-L1:1@C1", "U2<-L1:3@C1", "K1<-B1:4"))
        << "L1, of the same quantity as K1, has nothing left for it";
}

TEST_F(LedgerMatchingTest, AnOrderNeverCoversItselfAndItsReceiptStaysForTheNextIssue) {
    // L makes PART and, as PART's bill asks, needs PART itself.
    TviewerDataStLElem selfBill;
    Bill(selfBill, part, QString());
    TviewerDataAuftrag& self = Making("L", part, 5, 1);
    self.Liefertermin = PlantDay(5);
    Purchasing("B2", 5, 2);
    Ordering("K1", 5, 6);

    Match();

    EXPECT_THAT(Coverings(connections), ElementsAre("L<-B2:5", "K1<-L:5"));
    EXPECT_TRUE(warnings.Has({"Warnung: Auftrag L verweist auf sich selbst, wird ignoriert."}));
}

TEST_F(LedgerMatchingTest, ANegativeStockAddsToTheFirstNeedAndNothingCoversZero) {
    ledger.Anfangsbestand = -2;
    Ordering("K1", 5, 5);
    Making("L1", part, 10, 1);

    Match();

    EXPECT_THAT(Coverings(connections), ElementsAre("K1<-L1:7"));
    for (const double covered : {0.0, -1.0})
        EXPECT_EQ(connections.CreateElem(nullptr, nullptr, &part, {}, covered, 5, 5), nullptr);
}

TEST_F(LedgerMatchingTest, TheStockLogTellsTheLedgerAndTheLinks) {
    FixedClock clock{PlantDay(1)};
    ledger.Anfangsbestand = 1;
    part.name = QStringLiteral("Teil");
    Ordering("K1", 2, 5);
    Making("L1", part, 4, 1);

    Match();

    EXPECT_THAT(stockLog.mid(0, 10), ElementsAre("************************************************",
                                                 "************************************************",
                                                 "Artikelnr: Teil, Original-ID: PART",
                                                 "Anfangsbestand: 1; Ausschuss: 0 %", "",
                                                 "Zugänge:", "L1; 4; 01.01.2024 00:00:00", "",
                                                 "Abgänge:", "K1; 2; 05.01.2024 00:00:00"));
    EXPECT_TRUE(stockLog.contains(QStringLiteral("K1;L1")));
}

} // namespace

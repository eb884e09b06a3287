// The end of the import: the plan a small data set leaves behind, a cycle of operation
// sequences, missing relations, and how a normal and a cancelled import are told apart.
#include "data/data.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/standard/importCompletion.h"
#include "exchange/import/standard/orderPostProcessing.h"
#include "exchange/import/standard/stdImportContext.h"
#include "exchange/import/stdImportFixture.h"
#include "foundation/exceptions.h"
#include "support/entityKeys.h"
#include "support/logLineCapture.h"
#include "support/serviceBinding.h"
#include "support/tempFolder.h"

#include <gmock/gmock.h>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using enum TviewerImportQuery;

// An order record for customer K1: ten pieces, all open, due 15 April; current orders name
// their customer-order line.
QString OrderForK1(const QString& key, const QString& customerOrderLine = QString()) {
    // The two-argument form of arg fills both markers in one pass, so text in the key is not
    // searched for further markers. The key goes into the first and fourth field alike. Without a
    // customer-order line the field for %2 stays empty, and the number of fields is the same
    // either way, so the later positions do not shift.
    return QStringLiteral("%1#BA##%1#20240415120000#20240414000000#20240413000000#"
                          "20240410080000#K1###%2#I1#10#10#")
        .arg(key, customerOrderLine);
}

// An operation of A1 on M1 with ten minutes of setup and fifty of processing.
QStringList OperationLine(const char* key, const char* start, const char* position,
                          const char* open = "10") {
    // The pairs name a field position and its text. Times are in seconds: 600 is the ten minutes
    // of setup, and 3600 less those 600 leaves the 3000 seconds, fifty minutes, of processing.
    // With open set to "0" the record describes an operation that has nothing left to do.
    return StandardRecord(
        {{0, key}, {4, "600"}, {6, open}, {7, "3600"}, {11, start}, {13, position}});
}

// The simulation layer's whole-plan checks as the import calls them: counted, and a refused
// cycle cut raises as the real one does.
class RecordingPlanChecks final : public TviewerPlanCheckService {
public:
    // The search is counted before the refusal is raised, so a test can still see that the call
    // took place after the exception has ended the import.
    bool FindAndHandleCycles(TviewerData& /*data*/) override {
        ++cycleSearches;
        if (refuseCut)
            throw EViewerError(QStringLiteral("Abbruch wegen unerlaubter Zyklenbildung."));
        return true;
    }
    // Each call leaves one entry, so the length of the list gives the number of calls and its
    // values the buffer flag that the import passed.
    bool ConvertPurchaseIntoBuffertime(TviewerData& /*data*/, bool aActivateBuffer) override {
        conversions.push_back(aActivateBuffer);
        return true;
    }

    // Has to be set before the import starts; while it is false, a search reports success and the
    // import goes on.
    bool refuseCut = false;
    int cycleSearches = 0;
    std::vector<bool> conversions;

private:
    // Declared last: the flag and the counters are initialised before the service is bound, and
    // they still exist while the binding is being destroyed.
    ServiceBinding<TviewerPlanCheckService, BindPlanCheckService> binding_{this};
};

// Runs whole imports from tables held in memory. The constructor lays down a small data set, a
// test replaces the tables it wants to differ, and then calls Import or ImportFailure. The plan is
// empty of these records until then, so Order and Operation are of use after the import.
class ImportCompletionTest : public StdImportFixture {
protected:
    ImportCompletionTest() {
        // The end of the import deletes as it does by default.
        plan.settings.config.Std30AGDeleteType = TviewerAGDeleteType::vadDelete;
        // Both deletions have something to work on in the tables below: AG3 has no open quantity,
        // and A2 has no operation at all.
        plan.settings.config.Std30DelEmptyOrders = true;
        Table(viqCustomers, {"K1#1#K1#Kunde 1##"});
        Table(viqItems, {"I1#1#I1#Artikel 1##"});
        Table(viqOrders, {OrderForK1("A1"), OrderForK1("A2")});
        reader->SetTable(viqOperations, {OperationLine("AG1", "20240108060000", "10"),
                                         OperationLine("AG2", "20240108080000", "20"),
                                         OperationLine("AG3", "20240108100000", "30", "0")});
    }
    // Finds the order in the plan as it stands at the time of the call, so the key must belong to
    // an order that survived the end of the import.
    TviewerDataAuftrag& Order(const char* key) { return EntityByKey(*plan.data.Auftraege, key); }
    TviewerDataAG& Operation(const char* key) { return EntityByKey(*plan.data.Arbeitsgaenge, key); }
};

// The data set is built so that file order, start times and the sequence file disagree. By
// position and start AG1 comes before AG2, while the sequence puts AG2 first. Each expectation
// below therefore shows which of these sources decided.
TEST_F(ImportCompletionTest, ASmallPlanEndsSequencedDeletedAndDated) {
    // AG2 runs before AG1, AG1 before AG3.
    Table(viqOperationSequence, {"AG2#AG1#", "AG1#AG3#"});

    EXPECT_EQ(Import(), TviewerImportOutcome::imported);

    // A1 keeps two operations with open quantity and stays. The test also shows that deleting A2
    // does not need the order to be finished, since all its ten pieces are open.
    EXPECT_THAT(OriginalIDs(*plan.data.Auftraege), ElementsAre("A1"))
        << "an order without operations is deleted";
    EXPECT_THAT(OriginalIDs(*plan.data.Arbeitsgaenge), ElementsAre("AG1", "AG2"))
        << "an operation without open quantity is deleted at the end";
    // Taken after the import, because the order objects are created by it.
    TviewerDataAuftrag& order = Order("A1");
    EXPECT_THAT(OriginalIDs(order.AGs()), ElementsAre("AG2", "AG1")) << "in sequence order";
    // The positions 10 and 20 suggest AG1 before AG2; the link found here runs the other way, as
    // the sequence record AG2#AG1 demands.
    EXPECT_THAT(Operation("AG2").succAGList(), ElementsAre(&Operation("AG1")));
    EXPECT_TRUE(Operation("AG1").succAGList().isEmpty()) << "AG3 went, AG1 -> AG2 was replaced";
    EXPECT_TRUE(plan.data.sortOrderOpBySequence);
    // AG1 starts at 06:00 and AG2 at 08:00, so taking the earliest start of the operations would
    // give a different result here.
    EXPECT_EQ(order.StartIst, Operation("AG2").StartIst) << "the first of the sequence";
    EXPECT_GE(plan.data.maxAGEnd, Operation("AG2").resultEndTime);
    // Unlike the start of the order, the start of the whole plan is the smallest time: AG1 at
    // 06:00, although it is second in the sequence.
    EXPECT_EQ(plan.data.minAGStart, Operation("AG1").StartIst);
    EXPECT_TRUE(order.isPrimaryOrder);
    // The warning belongs to A2, the one order in the tables for which no operation record exists.
    EXPECT_TRUE(Warned("hat keine AGs - wird gelöscht."));
    EXPECT_TRUE(Warned("Auftragsbeziehungsdatei und Stücklisten nicht vorhanden"));
    EXPECT_TRUE(log.HasLine({"Warteschlangen werden berechnet..."}));
    EXPECT_TRUE(log.HasLine({"Import beendet."}));
}

TEST_F(ImportCompletionTest, ACycleOfOperationSequencesEndsTheImport) {
    // Each record is valid by itself; together they lead from AG1 to AG2 and back, so no order of
    // the two can satisfy both.
    Table(viqOperationSequence, {"AG1#AG2#", "AG2#AG1#"});

    const QString failure = ImportFailure();

    EXPECT_THAT(failure.toStdString(), HasSubstr("Unerlaubte Kreisbildung von Arbeitsgängen."));
    // By the time the cycle is found, orders and operations have been read. The failed import must
    // not leave them behind as half a plan.
    EXPECT_TRUE(DataSetEmpty());
}

TEST_F(ImportCompletionTest, ARefusedCutOfARequirementCycleEndsTheImport) {
    RecordingPlanChecks checks;
    checks.refuseCut = true;

    EXPECT_THAT(ImportFailure().toStdString(),
                HasSubstr("Abbruch wegen unerlaubter Zyklenbildung."));
    // After the refusal the import does not search a second time.
    EXPECT_EQ(checks.cycleSearches, 1);
    EXPECT_TRUE(DataSetEmpty());
}

TEST_F(ImportCompletionTest, RelationFilesLinkTheOrdersAndSilenceTheWarning) {
    Table(viqOrders, {OrderForK1("A1"), OrderForK1("A2")});
    // The second record names A2 as its order in field 2. A2 needs an operation of its own here,
    // because as an empty order it would be deleted and there would be nothing left to link.
    reader->SetTable(viqOperations, {OperationLine("AG1", "20240108060000", "10"),
                                     StandardRecord({{0, "BG1"}, {2, "A2"}, {7, "600"}})});
    // Reads as: order A1 needs the output of order A2, consumed at operation AG1, five pieces.
    Table(viqOrderAssignments, {"A1#A2#AG1#5#"});

    Import();

    // The link hangs on the consuming operation, not on the order A1 as a whole.
    EXPECT_TRUE(Operation("AG1").IsSubProcess(&Order("A2")));
    EXPECT_FALSE(Warned("Auftragsbeziehungsdatei"));
    // A2 now supplies another order. Compare the first test, where A1 supplies nobody and counts
    // as primary.
    EXPECT_FALSE(Order("A2").isPrimaryOrder);
}

TEST_F(ImportCompletionTest, WithoutRelationsTheBillsOfMaterialsChainTheOrders) {
    // A1 makes its ten I1 of ten I2, which A2 makes; the files lie in the data folder.
    TempFolder folder;
    // The files of one export share this stamp as their ending. The import is given the path of
    // the operations file, and the test expects the other files under the same ending in the same
    // folder.
    const QString stamp = QStringLiteral("20240311061500");
    folder.WriteFile(QStringLiteral("FAUFSTDATEN.") + stamp, "A1#I1#I2##10#\r\n");
    Table(viqItems, {"I1#1#I1#Artikel 1##", "I2#1#I2#Artikel 2##"});
    // Both orders come from the same helper, which writes item I1. In A2 the item field is
    // exchanged for I2; the text with its separators occurs once in the record, so no other field
    // is touched.
    Table(viqOrders, {OrderForK1("A1"),
                      OrderForK1("A2").replace(QStringLiteral("#I1#"), QStringLiteral("#I2#"))});
    // AG1 belongs to A1 and is the place where the part is needed; BG1 keeps A2 from being an
    // order without operations.
    reader->SetTable(viqOperations, {OperationLine("AG1", "20240108060000", "10"),
                                     StandardRecord({{0, "BG1"}, {2, "A2"}, {7, "600"}})});
    // This table has no records. The bill of materials with content is the one written to the
    // folder above.
    Table(viqOrderPartsList, {});

    Import(folder.FilePath(QStringLiteral("AGDATEN.") + stamp));

    EXPECT_TRUE(Operation("AG1").IsSubProcess(&Order("A2")));
    EXPECT_TRUE(log.HasLine({"Automatische Auftragsverkettung: Aufräumen..."}));
    // The chaining also writes down what it found, in the form of a relation file: A1 needs from
    // A2, at AG1, ten pieces. These are the ten I2 that the bill of materials asks for.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("AUFTRBEZ.") + stamp), "A1#A2#AG1#10#\r\n");
}

TEST_F(ImportCompletionTest, ACurrentOrderCreatesTheCustomerOrderItNames) {
    // With the normal order table emptied, A1 can come from the current orders alone, and K9 is
    // known from nowhere but the customer-order field of that record.
    Table(viqOrders, {});
    Table(viqOrdersAKTUELL, {OrderForK1("A1", "K9")});
    reader->SetTable(viqOperations, {OperationLine("AG1", "20240108060000", "10")});

    Import();

    TviewerDataKundenAuftrag* customerOrder = plan.data.Kundenauftraege->GetItemByOrigID("K9");
    // Stops the test here when the customer order was not created, since the lines below go
    // through the pointer.
    ASSERT_NE(customerOrder, nullptr);
    const TviewerDataAuftrag& order = Order("A1");
    EXPECT_EQ(customerOrder->Nummer, u"K9");
    // The record of A1 is the one source for the new customer order, so customer, item and
    // promised date are compared with the order and not with fixed values.
    EXPECT_EQ(customerOrder->Kunde, order.Kunde);
    EXPECT_EQ(customerOrder->Artikel, order.Artikel);
    EXPECT_EQ(customerOrder->Zusagetermin, order.Liefertermin);
    EXPECT_TRUE(customerOrder->isAktuell);
    // The new customer order is also linked to the order that named it, with A1 as its supplier.
    EXPECT_TRUE(customerOrder->IsSubProcess(&order));
}

// Works on a plan built by hand. The purchase is linked to four consumers, each with a required
// quantity of 100, so the covered quantity can be read as a percentage.
TEST(ImportCompletionSuppliesTest, APurchaseStopsCoveringWhatItCoversOnlyInSmallPart) {
    PlanFixture plan;
    plan.settings.config.Std30RemoveMinorSupplies = true; // below 5 %
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("B1"));
    purchase.Artikel = &item;
    // The consumer is held by reference, so the table does not copy the process: the links made
    // before the run and the result after it are seen on the same object in the plan.
    struct Case {
        const char* name;
        TviewerDataProzess& consumer;
        double covered;
        bool kept;
    };
    // Has an operation, which sets it apart from A2 further down. Both are covered to 1 %, yet
    // this one keeps its purchase and A2 loses it.
    TviewerDataAuftrag& withOperations = plan.build.Order(QStringLiteral("A1"));
    plan.build.Operation(QStringLiteral("AG1"), withOperations, {});
    // The limit itself stays: 4 of 100 is below 5 % and goes, 5 of 100 is not below it and is
    // kept.
    const Case cases[] = {
        {"small share", plan.build.CustomerOrder(QStringLiteral("K1")), 4, false},
        {"share at the limit", plan.build.CustomerOrder(QStringLiteral("K2")), 5, true},
        {"an order with operations", withOperations, 1, true},
        {"an order without", plan.build.Order(QStringLiteral("A2")), 1, false},
    };
    // All links exist before the completion runs once over the plan, so the decisions are made
    // side by side on the same purchase.
    for (const Case& c : cases)
        c.consumer.SetSubProcess(&purchase, &item, 100, c.covered, nullptr, QString(), 0, -1, false,
                                 QString(), QString());
    TviewerStdImportContext context(plan.data,
                                    std::make_unique<MemoryImportReader>(plan.settings.config));

    TviewerStdImportCompletion(plan.data, plan.settings.config, context).Run();

    for (const Case& c : cases)
        EXPECT_EQ(c.consumer.IsSubProcess(&purchase), c.kept) << c.name;
    // The purchase loses two of its four consumers but remains in the plan; it is the link that is
    // removed.
    EXPECT_EQ(plan.data.Bestellungen->Count(), 1);
}

// For tests that need the last phase alone: the plan is built directly through the fixture, and
// Complete runs the completion on it without reading a data set first.
class CompletionOfAPlanTest : public ::testing::Test {
protected:
    // Makes a new context with a new, unfilled reader on every call, so a test can run the
    // completion twice on the same plan without the first run's context reaching into the second.
    void Complete() {
        TviewerStdImportContext context(plan.data,
                                        std::make_unique<MemoryImportReader>(plan.settings.config));
        TviewerStdImportCompletion(plan.data, plan.settings.config, context).Run();
    }

    PlanFixture plan;
};

TEST_F(CompletionOfAPlanTest, CyclesAndBufferTimesGoThroughTheSimulationLayerWhenItIsThere) {
    plan.settings.config.Std30ConvertAllPurchaseIntoBuffertime = true;
    {
        // No plan check service is bound by the test in this block. The completion must then get
        // by without it, say so in the log, and leave the buffer flag of the plan off, although
        // the setting asks for the conversion.
        LogLineCapture log;
        Complete();
        EXPECT_TRUE(log.HasLine({"Auflösen von Bedarfskreisen", "nicht verfügbar"}));
        EXPECT_TRUE(log.HasLine({"Umwandeln von Bestellungen in Pufferzeiten", "nicht verfügbar"}));
        EXPECT_FALSE(plan.data.havePurchaseBufferTime);
    }
    // From here on the service is there. The same plan and the same settings go through a second
    // run, so the difference in the results comes from the service.
    RecordingPlanChecks checks;
    // A new capture, as the messages of the first run contain the very text whose absence is
    // checked at the end.
    LogLineCapture log;
    Complete();
    EXPECT_EQ(checks.cycleSearches, 1);
    EXPECT_EQ(checks.conversions, std::vector<bool>{true});
    EXPECT_TRUE(plan.data.havePurchaseBufferTime);
    EXPECT_FALSE(log.HasLine({"nicht verfügbar"}));
}

TEST_F(CompletionOfAPlanTest, ResourcesMadeUnlimitedKeepTheirImportedCapacityType) {
    plan.settings.config.Std30AllResourcesUnlimited = true;
    TviewerDataRessource& resource = plan.build.Resource(QStringLiteral("M1"));

    Complete();

    // The imported type is kept beside the one in force, so the original limit is not lost when
    // the setting overrides it for planning.
    EXPECT_EQ(resource.importedCapaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_EQ(resource.capaType, TRessourceCapacityType::rctUnlimitedCapacity);
}

TEST_F(CompletionOfAPlanTest, AHiddenResourceGetsItsLanesAndAVolumeResourceNeedsVolumes) {
    TviewerDataRessource& hidden = plan.build.Resource(QStringLiteral("M1"));
    // Zero means the resource has no line in the chart, which is what makes it a hidden one for
    // this test.
    hidden.DisplayLine = 0;
    // The type asks for planning by volume, but no volumes are given anywhere in the test; the
    // warning is expected for this contradiction.
    plan.build.Resource(QStringLiteral("V1")).capaType = TRessourceCapacityType::rctVolumeBased;
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    // Two operations at the same time on a resource without chart line.
    for (const char* key : {"AG1", "AG2"}) {
        TviewerDataAG& operation = plan.build.Operation(QString::fromUtf8(key), order, {&hidden});
        // Both operations occupy the span from 10 to 11, so they overlap fully and need two lanes
        // next to each other. If one began where the other ended, a single lane would do.
        operation.StartIst = 10;
        operation.resultEndTime = operation.resultEndTimeTL = 11;
    }
    WarningCapture warnings;

    Complete();

    EXPECT_EQ(hidden.maxQueueParallels, 2);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Die Ressource V1 soll volumenbasiert verplant werden"}));
}

TEST_F(CompletionOfAPlanTest, CustomerOrdersAddTheirAutomaticPriorityAndMarkedOnesGo) {
    TviewerDataKundenAuftrag& kept = plan.build.CustomerOrder(QStringLiteral("K1"));
    // The two surcharges are added up: 1 from the field itself and 2 from the automatic one give
    // the 3 expected after the run.
    kept.prioZuschlag = 1;
    kept.autoPrioZuschlag = 2;
    TviewerDataKundenAuftrag& marked = plan.build.CustomerOrder(QStringLiteral("K2"));
    marked.deleteOrder = true;
    // Gives the marked customer order a supplier, so that deleting it has to undo a link as well.
    plan.build.Supply(marked, plan.build.Order(QStringLiteral("A1")));

    Complete();

    EXPECT_THAT(OriginalIDs(*plan.data.Kundenauftraege), ElementsAre("K1"));
    EXPECT_DOUBLE_EQ(kept.prioZuschlag, 3);
    // The order must not keep a link to the deleted customer order, which would point to an object
    // that no longer exists.
    EXPECT_TRUE(EntityByKey(*plan.data.Auftraege, "A1").UpperProcesses().isEmpty());
}

// Each text comes out of the import in a buffer of its own; the end of the import keeps one
// buffer for texts that read alike, and every text reads as before.
TEST_F(CompletionOfAPlanTest, RepeatedTextsAreKeptOnce) {
    // fromUtf8 allocates for each call. Two equal texts made this way start in different buffers,
    // so a shared buffer later on is the work of the completion.
    const auto fresh = [](const char* text) { return QString::fromUtf8(text); };
    // Compares addresses, not characters. constData is used because it does not detach; a
    // non-const data() could give a shared text its own copy and so spoil the very thing being
    // measured.
    const auto sameBuffer = [](const QString& a, const QString& b) {
        return a.constData() == b.constData();
    };
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& primary = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& sub = plan.build.Order(QStringLiteral("A2"));
    TviewerDataAuftrag& otherSub = plan.build.Order(QStringLiteral("A3"));
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("B1"));
    primary.Nummer = fresh("100001");
    primary.PrimaerauftragNr = fresh("100001");
    sub.Nummer = fresh("100002");
    otherSub.Nummer = fresh("100003");
    // Three orders carry the same primary number: A1 names itself, A2 and A3 name A1. The sharing
    // is checked within one order and between two others.
    for (TviewerDataAuftrag* order : {&sub, &otherSub})
        order->PrimaerauftragNr = fresh("100001");
    for (TviewerDataAuftrag* order : {&primary, &sub}) {
        order->name = fresh("Baugruppe Antrieb");
        order->kundenAuftragID = fresh("K1");
    }
    // The list type is spelled out because the pointers have different types, and a plain braced
    // list gives the compiler no common one to deduce.
    for (TviewerDataAuftragBase* order :
         std::initializer_list<TviewerDataAuftragBase*>{&primary, &sub, &line, &purchase}) {
        order->Disponent = fresh("NEUMANN");
        order->Zeilennr = fresh("1");
    }
    TviewerDataAG& first = plan.build.Operation(QStringLiteral("AG1"), primary, {&machine});
    TviewerDataAG& second = plan.build.Operation(QStringLiteral("AG2"), sub, {&machine});
    for (TviewerDataAG* operation : {&first, &second}) {
        operation->Positionstext = fresh("Werkstoffzeugnis beilegen");
        operation->Kommentar = fresh("Material liegt bereit");
    }

    Complete();

    // Two different fields of the same order read alike and share one buffer, so the sharing is
    // not bound to one field at a time.
    EXPECT_TRUE(sameBuffer(primary.PrimaerauftragNr, primary.Nummer));
    EXPECT_TRUE(sameBuffer(sub.PrimaerauftragNr, otherSub.PrimaerauftragNr));
    EXPECT_TRUE(sameBuffer(sub.name, primary.name));
    // Here the text is shared across object kinds: the orders' reference to K1 and the key of the
    // customer order itself.
    for (const TviewerDataAuftrag* order : {&primary, &sub})
        EXPECT_TRUE(sameBuffer(order->kundenAuftragID, line.originalID))
            << order->originalID.toStdString();
    // The primary order is the one compared with and is therefore not in the list.
    for (const TviewerDataAuftragBase* order :
         std::initializer_list<const TviewerDataAuftragBase*>{&sub, &line, &purchase}) {
        EXPECT_TRUE(sameBuffer(order->Disponent, primary.Disponent))
            << order->originalID.toStdString();
        EXPECT_TRUE(sameBuffer(order->Zeilennr, primary.Zeilennr))
            << order->originalID.toStdString();
    }
    EXPECT_TRUE(sameBuffer(second.Positionstext, first.Positionstext));
    EXPECT_TRUE(sameBuffer(second.Kommentar, first.Kommentar));
    // From here the contents are checked, since sharing the wrong buffer would satisfy the address
    // checks and still change a text.
    EXPECT_EQ(sub.PrimaerauftragNr, u"100001");
    EXPECT_EQ(sub.Nummer, u"100002");
    EXPECT_EQ(sub.name, u"Baugruppe Antrieb");
    EXPECT_EQ(line.Disponent, u"NEUMANN");
    EXPECT_EQ(purchase.Zeilennr, u"1");
    EXPECT_EQ(second.Kommentar, u"Material liegt bereit");
    // Null and empty compare as equal in Qt, so isNull is asked explicitly: a field that was not
    // set must not come back as an empty text.
    EXPECT_TRUE(sub.Projektnr.isNull()) << "an absent text stays absent";
}

// Values set on the order have to arrive at its operations. Three operations are built and the
// last one is finished, so what belongs to the last operation must land on AG2 and not on the
// deleted AG3.
TEST_F(CompletionOfAPlanTest, OrdersHandOnReleaseTransferQuantityAndFixation) {
    TConfig& settings = plan.settings.config;
    settings.Std30IgnoreTLsameRes = true;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    order.fixiert = true;
    order.Uebergabemenge = 5;
    order.freigabeErsterAG = 20;
    QList<TviewerDataAG*> operations;
    for (const char* key : {"AG1", "AG2", "AG3"}) {
        TviewerDataAG* operation = &plan.build.Operation(QString::fromUtf8(key), order, {&machine});
        operation->offeneMenge = 1;
        operation->t_e = 1;
        // All three start with the same transport time, so a zero after the run shows which one
        // was cleared.
        operation->TransportLiegezeit = 0.5;
        operations.append(operation);
    }
    operations[2]->offeneMenge = 0; // the last one goes
    // Runs while AG3 is still part of the order. The completion afterwards removes it, which makes
    // AG2 the last operation.
    PostProcessImportedOrders(plan.data, settings, false, TviewerReadStarts());

    Complete();

    // Checked with ASSERT before the stored pointers are used. The third pointer must not be
    // followed any more, because its operation was deleted.
    ASSERT_THAT(OriginalIDs(order.AGs()), ElementsAre("AG1", "AG2"));
    TviewerDataAG& first = *operations[0];
    TviewerDataAG& last = *operations[1];
    EXPECT_EQ(first.TransportLiegezeit, 0) << "its successor runs on the same machine";
    // The release of 20 set on the order becomes the earliest start of its first operation.
    EXPECT_EQ(first.TimingExtras().fruehesterStart, 20);
    // The transfer quantity of 5 is found on the last remaining operation.
    EXPECT_EQ(last.Seldom().Uebergabemenge, 5);
    EXPECT_EQ(order.countFix(), 1);
    EXPECT_TRUE(order.manualEdit);
}

} // namespace

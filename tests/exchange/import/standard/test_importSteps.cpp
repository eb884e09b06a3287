// The steps of the import that read the movement data: packages and order states, the items'
// production lists with their alternatives, quotations before the orders, tools and further
// planning groups, the results of a simulation or a manual change, quotation operations, and
// what missing, bad or cancelled data leave behind.
#include "data/data.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/stdImportFixture.h"
#include "support/dateTimeAt.h"
#include "support/entityKeys.h"
#include "support/exchange/exchangeFolder.h"
#include "support/scriptedDialogs.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using enum TviewerImportQuery;

// Builds a tool record from its key. The single arg() call fills all four places marked %1, so for
// T1 the name becomes "Werkzeug T1".
QString ToolLine(const QString& key) {
    return QStringLiteral("%1#FM#%1#%1#Werkzeug %1########").arg(key);
}

// Adds short ways to set tables, find entities and filter warnings, shared by the tests of the
// steps and, through ResultImportTest, by those of the results.
class ImportStepsTest : public StdImportFixture {
protected:
    // Takes records already split into fields, as StandardRecord builds them, while Table takes
    // lines of text.
    void Records(TviewerImportQuery kind, const QList<QStringList>& records) {
        reader->SetTable(kind, records);
    }
    // Returns a reference into the plan, so it is valid as long as that entity is; look it up
    // again after a further import.
    template <class List> auto& Entity(List& list, const char* key) {
        return EntityByKey(list, key);
    }
    TviewerDataAG& Operation(const char* key) { return Entity(*plan.data.Arbeitsgaenge, key); }
    // The warnings that contain the piece.
    QStringList WarningsWith(const QString& piece) const {
        // Forwards to the overload below with the warnings the fixture has gathered.
        return WarningsWith(piece, warnings.list);
    }
    // Works on any list, so a test with a capture of its own can filter that one. The order of the
    // warnings is kept, which lets tests compare the whole result.
    static QStringList WarningsWith(const QString& piece, const TviewerMemLogList& list) {
        QStringList found;
        for (const TviewerMemLog& entry : list)
            if (entry.logMessage.contains(piece))
                found.append(entry.logMessage);
        return found;
    }
    // The head line of a production list with the row's fixed columns.
    static QStringList ProductionListHeadlines() {
        // The position of a heading is the column number used in the rows: Start is 12, Pos is 14
        // and Nachfolger is 17. Inserting a heading shifts the numbers in the tests below.
        return FieldsOf(
            QStringLiteral("ID#Art#Stamm#Besitzer#Res#tr#Menge#offen#Zeit#Art#Betrag#Einheit#"
                           "Start#Frueh#Pos#Schein#Prio#Nachfolger#Frei#"));
    }
    // A production-list row of the head line's length with the columns given, the others
    // empty.
    static QStringList
    ProductionListRow(std::initializer_list<std::pair<int, const char*>> columns) {
        // Sized after the head line so that both stay the same length. The column numbers given
        // must lie within it.
        QStringList row(ProductionListHeadlines().size());
        for (const auto& [column, text] : columns)
            row[column] = QString::fromUtf8(text);
        return row;
    }
};

// --- Packages, order states and the items' production lists -------------------------------

TEST_F(ImportStepsTest, PackagesAndOrderStatesInKeyOrder) {
    // Both kinds come in reverse key order, so the expected sequences prove the sorting. The
    // colour of S1 has two numbers instead of three, which gives no colour and does not end the
    // import.
    Table(viqSetupGroups, {"P2#Paket 2#", "P1#Paket 1#"});
    Table(viqOrderStatus, {"S2#frei#Freigegeben#255 0 0#", "S1#neu#Neu#12 3#"});

    Import();

    EXPECT_THAT(OriginalIDs(*plan.data.Pakete), ElementsAre("P1", "P2"));
    const TviewerDataPaket& package = Entity(*plan.data.Pakete, "P1");
    EXPECT_EQ(package.name, u"Paket 1");
    // The record has one text, which serves as name and as short name alike.
    EXPECT_EQ(package.kurzname, u"Paket 1");
    EXPECT_THAT(OriginalIDs(*plan.data.Auftragsstati), ElementsAre("S1", "S2"));
    const TviewerDataAuftragsstatus& released = Entity(*plan.data.Auftragsstati, "S2");
    EXPECT_EQ(released.kurzname, u"frei");
    EXPECT_EQ(released.name, u"Freigegeben");
    // Red is the lowest byte of the colour, so "255 0 0" becomes 0x0000FF.
    EXPECT_EQ(released.Farbe, TColor(0x0000FF));
    EXPECT_EQ(Entity(*plan.data.Auftragsstati, "S1").Farbe, clNone) << "fewer than three numbers";
}

// One row for each way an element can be written: three kinds, four units of the transport time,
// two marks for the end, and with or without a resource.
TEST_F(ImportStepsTest, TheElementsOfAnItemsProductionList) {
    Table(viqItems, {"I1#1#I1#Artikel 1##", "I2#2#I2#Artikel 2##"});
    Table(viqOperationMaster, {"S1##SAE#Sägen#"});
    Table(viqMachines, {Machine("M1")});
    // The columns are item, kind, object, position, setup, processing, end mark, transport time,
    // quantity, passed-on quantity, resource and unit. The first row comes to position 20, 60 s
    // and 30 s, from the end, 3 hours in shift time, quantities 5 and 2, on M1. Position 20 stands
    // before 10 to test the sorting, and IX is no known item.
    Table(viqItemProductionList, {"I1#2#S1#20#60#30#E#3#5#2#M1#(3)#", "I1#(4)#I2#10####3####",
                                  "I1#(1)#I2#30###(69)#2###(0,0,0)#(1)#",
                                  "I1#1#I2#40####1.5###M1#(4)#", "IX#2#S1#10#######M1#"});

    Import();

    // The fields carry the names of the element's own, so each check below compares like with
    // like.
    struct Expected {
        int Reihenfolge;
        TviewerFLelemTyp Typ;
        // Points to the item or to the master operation the element stands for; the common base
        // class lets one field hold both.
        const TviewerDataGeneric* vorlixObject;
        double t_r;
        double t_e;
        bool TLende;
        // In days, whatever the unit in the record: 3 hours are 0.125, 2 hours are 2.0 / 24, and
        // 1.5 days stay 1.5.
        double TransportLiegezeit;
        bool SchichtplanTL;
        double Menge;
        double Weitergabemenge;
        const TviewerDataRessource* Resource;
    };
    // The pointers are fetched after the import, as the entities exist only from then on.
    // Comparing addresses shows that the elements refer to the plan's own objects and not to
    // copies.
    TviewerDataArtikel& item = Entity(*plan.data.Artikel, "I1");
    const TviewerDataArtikel* subcontracted = &Entity(*plan.data.Artikel, "I2");
    const TviewerDataGeneric* sawing = &Entity(*plan.data.StammAGs, "S1");
    const TviewerDataRessource* machine = &Resource(QStringLiteral("M1"));
    using enum TviewerFLelemTyp;
    // Listed by position, not in the order of the records. Empty times and quantities are expected
    // as 0.
    const Expected expected[] = {
        // A unit-less transport time counts seconds; "E" runs it from the end.
        {10, vftSubcontract, subcontracted, 0, 0, false, Seconds(3), false, 0, 0, nullptr},
        // "(3)": hours in shift time; a kind that is neither item nor subcontracting is a
        // master operation.
        {20, vftOperation, sawing, Seconds(60), Seconds(30), true, 0.125, true, 5, 2, machine},
        // "(1)": hours in calendar time; "(69)" runs it from the end; "(0,0,0)" no resource.
        {30, vftItem, subcontracted, 0, 0, true, 2.0 / 24, false, 0, 0, nullptr},
        // "(4)": days in shift time.
        {40, vftItem, subcontracted, 0, 0, false, 1.5, true, 0, 0, machine},
    };
    // Five records less the one of IX. The assertion protects the loop, which accesses four
    // elements.
    ASSERT_EQ(item.StammFL.Count(), 4) << "the element of an unknown item is skipped";
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const TviewerDataStammFLelem& element = *item.StammFL[index];
        const Expected& e = expected[index];
        EXPECT_EQ(element.owner, &item);
        EXPECT_EQ(element.Reihenfolge, e.Reihenfolge) << "in order of position";
        EXPECT_EQ(element.Typ, e.Typ);
        EXPECT_EQ(element.vorlixObject, e.vorlixObject);
        EXPECT_DOUBLE_EQ(element.t_r, e.t_r);
        EXPECT_DOUBLE_EQ(element.t_e, e.t_e);
        EXPECT_EQ(element.TLende, e.TLende);
        EXPECT_DOUBLE_EQ(element.TransportLiegezeit, e.TransportLiegezeit);
        EXPECT_EQ(element.SchichtplanTL, e.SchichtplanTL);
        EXPECT_DOUBLE_EQ(element.Menge, e.Menge);
        EXPECT_DOUBLE_EQ(element.Weitergabemenge, e.Weitergabemenge);
        EXPECT_EQ(element.Resource, e.Resource);
    }
    // The element at position 20 points to S1, so the master record has to stay in the plan for as
    // long as the element does.
    EXPECT_EQ(plan.data.StammAGs->Count(), 1) << "the production lists keep the master operations";
}

// An alternative names its element by item and position in one field, as in "I1;10". Seven records
// are given, and two of them find both their element and their resource.
TEST_F(ImportStepsTest, AlternativesOfTheElementsFoundByItemAndPosition) {
    Table(viqItems, {"I1#1#I1#Artikel 1##", "I2#2#I2#Artikel 2##"});
    Table(viqMachines, {Machine("M1"), Machine("M2"), Machine("M3")});
    // The one element there is: position 10 with 60 s of setup and 30 s of processing, the times
    // an alternative takes over if it has none.
    Table(viqItemProductionList, {"I1#2#S1#10#60#30#####M1#"});
    // In turn: no times of its own, own priority and times, an unknown position, an unknown
    // resource, an unknown item, no position at all, and an item that has no production list.
    Table(viqAltResItemProdList, {"I1;10#M2#", "I1;10#M3#1#120#240#", "I1;99#M2#", "I1;10#MX#",
                                  "IX;10#M2#", "I1#M2#", "I2;10#M2#"});

    Import();

    const TviewerDataAltResList& alternatives =
        Entity(*plan.data.Artikel, "I1").StammFL[0]->AltResList;
    // Guards the accesses to both alternatives. They come in the order of their records, M2 before
    // M3.
    ASSERT_EQ(alternatives.Count(), 2);
    EXPECT_THAT(alternatives[0]->Resources, ElementsAre(&Resource(QStringLiteral("M2"))));
    EXPECT_DOUBLE_EQ(alternatives[0]->t_r, Seconds(60)) << "without times of its own";
    EXPECT_DOUBLE_EQ(alternatives[0]->t_e, Seconds(30));
    EXPECT_DOUBLE_EQ(alternatives[1]->t_r, Seconds(120));
    EXPECT_DOUBLE_EQ(alternatives[1]->t_e, Seconds(240));
    EXPECT_EQ(alternatives[1]->prioDiff, 1);
    EXPECT_FALSE(plan.data.altResHavingAltTimes) << "the first record brings no times";
    const QString prefix =
        QStringLiteral("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL konnte ");
    // The unknown position and the unknown resource get a warning each. The last three records
    // share one, which names their items in the order they first occurred: IX, I1, I2.
    EXPECT_EQ(WarningsWith(prefix),
              QStringList({prefix + "die Positionsnr. 99 in der FL für Artikel I1 nicht gefunden "
                                    "werden.",
                           prefix + "die Ressource MX nicht gefunden werden..",
                           prefix + "in 3 Datensätzen der Artikel nicht gefunden werden oder es "
                                    "war keine Positionsnr. angegeben. Die ersten Artikel: IX, "
                                    "I1, I2"}))
        << "an item without production list is warned about like an unknown one";
}

// A simulation-only run reads no items, so that every record of the elements' alternatives
// names an unknown item: one warning says how many, with the first ten items, each once.
TEST_F(ImportStepsTest, RecordsOfUnknownItemsGiveOneWarning) {
    const QString prefix =
        QStringLiteral("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL konnte ");
    // The number of records decides the wording: a single one is named directly, several are
    // counted.
    struct Case {
        int records;
        QString warning;
    };
    // 24 records at two positions each make the twelve items I0 to I11. The warning counts the
    // records, not the items, and stops naming after the tenth item, I9.
    const Case cases[] = {
        {1, prefix + "der Artikel I0 nicht gefunden werden oder es war keine Positionsnr. "
                     "angegeben."},
        {24, prefix + "in 24 Datensätzen der Artikel nicht gefunden werden oder es war keine "
                      "Positionsnr. angegeben. Die ersten Artikel: I0, I1, I2, I3, I4, I5, I6, "
                      "I7, I8, I9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // A capture made anew in each round starts empty, so the warning of one record cannot turn
        // up among those of the 24.
        const WarningCapture caseWarnings;
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        QStringList records;
        // Index 0 gives I0;10, index 1 gives I0;20 and index 23 gives I11;20. Each item thus
        // occurs twice, which shows that it is named once.
        for (int index = 0; index < c.records; ++index) // two positions of each item
            records.append(QStringLiteral("I%1;%2#M1#").arg(index / 2).arg(10 * (index % 2 + 1)));
        Table(viqAltResItemProdList, records);

        Import();

        // Compares the whole list, so a second warning with the same beginning would fail the test
        // too.
        EXPECT_EQ(WarningsWith(prefix, caseWarnings.list), QStringList{c.warning});
    }
}

// --- Orders -------------------------------------------------------------------------------

TEST_F(ImportStepsTest, QuotationsComeBeforeTheOrdersAndGetTheirOperations) {
    // Q1 is given as a quotation and again as an order. The quotations are read first, so the
    // order of the same key is the one turned away with a warning.
    Table(viqQuotations, {"Q2#K1#200#I1#5#", "Q1#K1#100#I1#5#"});
    Table(viqOrders, {OrderLine("Q1"), OrderLine("A1")});
    // Column 0 is the operation and column 2 its quotation. The second record belongs to QX, which
    // does not exist, so its operation has nothing to be attached to.
    Records(viqQuotationOperations,
            {StandardRecord({{0, "AG10"}, {2, "Q1"}}), StandardRecord({{0, "AG10"}, {2, "QX"}})});

    Import();

    EXPECT_THAT(OriginalIDs(*plan.data.Auftraege), ElementsAre("A1", "Q1", "Q2"));
    EXPECT_TRUE(Entity(*plan.data.Auftraege, "Q1").isOffer) << "the quotation read first stays";
    EXPECT_EQ(plan.data.Auftraege->offerCounter, 2);
    EXPECT_EQ(WarningsWith(QStringLiteral("Q1 ist mehrfach vorhanden")).size(), 1);
    const QStringList operations = OriginalIDs(*plan.data.Arbeitsgaenge);
    // Has to hold before the first key is used. Two records were read, and the one without a
    // quotation must not remain in the plan.
    ASSERT_EQ(operations.size(), 1) << "the operation of no quotation is freed";
    EXPECT_THAT(operations[0].toStdString(), ::testing::StartsWith("Q1_"));
    // The operation's key is no longer the plain AG10 but begins with the quotation's key, so it
    // is looked up by the key found in the list.
    EXPECT_EQ(Operation(operations[0].toUtf8().constData()).Auftrag(),
              &Entity(*plan.data.Auftraege, "Q1"));
    EXPECT_EQ(WarningsWith(QStringLiteral("Für den Arbeitsgang AG10 wurde kein Auftrag")).size(),
              1);
}

// A cancelled import also lacks orders, simply because it stopped early. That must not be reported
// to the caller as a missing file.
TEST_F(ImportStepsTest, MissingOrdersEndTheImportUnlessItWasCancelled) {
    struct Case {
        const char* name;
        bool orders;
        int cancelAfter; // 0: not cancelled
        const char* raised;
    };
    // The count runs over the records of all kinds. M1 and P1 are the first two, so a count of 3
    // falls on the first order, while 1 cancels before the orders are reached.
    const Case cases[] = {
        {"no orders", false, 0, "Auftrags-Datei nicht gefunden."},
        {"no orders, cancelled before", false, 1, ""},
        {"cancelled among the orders", true, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqSetupGroups, {"P1#Paket 1#"});
        if (c.orders)
            Table(viqOrders, {OrderLine("A1"), OrderLine("A2"), OrderLine("A3")});
        if (c.cancelAfter > 0)
            reader->CancelAfter(c.cancelAfter);

        // ImportFailure gives an empty text when nothing was raised, which is what both cancelled
        // rounds expect.
        EXPECT_EQ(ImportFailure(), QString::fromUtf8(c.raised));

        EXPECT_TRUE(DataSetEmpty());
        // Depends on the table alone: the second round raises nothing, yet the log still says that
        // the orders were missing.
        EXPECT_EQ(log.HasLine({"FEHLER: Auftrags-Daten nicht vorhanden ("}), !c.orders);
    }
}

// --- Operations and their tools -----------------------------------------------------------

TEST_F(ImportStepsTest, ToolsJoinTheirOperationsOnceAndBecomeFurtherPlanningGroups) {
    // The operation AG1 gets its machine from its own record and its tools from a separate
    // allocation, which is read after the operations.
    Table(viqMachines, {Machine("M1")});
    Table(viqTools, {ToolLine("T1"), ToolLine("T2")});
    Table(viqOrders, {OrderLine("A1")});
    Records(viqOperations, {StandardRecord(), StandardRecord({{0, "AG2"}})});
    // Each record has an ID, a tool and an operation. 1 and 5 join T1 and T2 to AG1, 2 repeats T1,
    // 3 names an unknown tool and 4 an unknown operation. Each of the three that fail gives one
    // warning.
    Table(viqToolOperationAlloc, {"1#T1#AG1#", "2#T1#AG1#", "3#TX#AG1#", "4#T2#AGX#", "5#T2#AG1#"});

    Import();

    TviewerDataAG& withTools = Operation("AG1");
    TviewerDataRessource& t1 = Resource(QStringLiteral("T1"));
    TviewerDataRessource& t2 = Resource(QStringLiteral("T2"));
    // The machine stays in front and the tools follow in the order of their allocation. The
    // further planning groups are taken by position, so this order matters.
    EXPECT_THAT(withTools.RessourceMaschine(),
                ElementsAre(&Resource(QStringLiteral("M1")), &t1, &t2));
    // The link back from the tool must hold the operation once as well, in spite of the two
    // records.
    EXPECT_THAT(t1.AGs(), ElementsAre(&withTools));
    EXPECT_THAT(withTools.FurtherUpperResources(), ElementsAre(&t1, &t2))
        << "three resources: the second and the third";
    // AG2 has its machine and no tools, so there is nothing behind the first resource to become a
    // further group.
    EXPECT_THAT(Operation("AG2").FurtherUpperResources(), IsEmpty());
    EXPECT_EQ(WarningsWith(QStringLiteral("Fertigungsmittel")),
              QStringList({"Das Fertigungsmittel T1 ist dem Arbeitsgang AG1 mehrfach zugeordnet. "
                           "Zuordnung mit der ID 2 ignoriert.",
                           "Das Fertigungsmittel TX ist für den Arbeitsgang AG1 nicht vorhanden.",
                           "Für das Fertigungsmittel T2 ist der Arbeitsgang AGX angegeben, aber "
                           "dieser ist nicht vorhanden."}));
}

TEST_F(ImportStepsTest, AProductionListBringsTheOperationsInPlaceOfTheOperationsFile) {
    // An operation of order A1 on M1, and a row of resource M2 before it in the chain.
    const QStringList operationRow = ProductionListRow({{0, "AG1"},
                                                        {1, "(3)"},
                                                        {2, "S1"},
                                                        {3, "A1"},
                                                        {4, "M1"},
                                                        {5, "0"},
                                                        {6, "10"},
                                                        {7, "10"},
                                                        {8, "3600"},
                                                        {12, "20240108060000"},
                                                        {14, "10"}});
    // The kind (5) makes this row a resource, with M2 in the column that holds the master
    // operation in the other row. Column 17 names AG1 as successor, which ties M2 to that
    // operation.
    const QStringList resourceRow =
        ProductionListRow({{0, "R1"}, {1, "(5)"}, {2, "M2"}, {3, "A1"}, {6, "1"}, {17, "AG1"}});
    // The new reader is given no operations table. Normally that would end the import, so its
    // success shows that the production list has taken that place.
    reader = std::make_unique<MemoryImportReader>(plan.settings.config);
    Table(viqMachines, {Machine("M1"), Machine("M2")});
    Table(viqTools, {ToolLine("T1")});
    Table(viqOrders, {OrderLine("A1")});
    // The head line goes along with the records. The resource row stands before the operation it
    // refers to, so the link cannot depend on the operation being read first.
    reader->SetTable(viqOrderProductionList, {resourceRow, operationRow},
                     ProductionListHeadlines());
    // Would join T1 to AG1 if it were read; the resources checked below show that it was not.
    Table(viqToolOperationAlloc, {"1#T1#AG1#"});

    Import();

    TviewerDataAG& operation = Operation("AG1");
    TviewerDataRessource& second = Resource(QStringLiteral("M2"));
    EXPECT_THAT(operation.RessourceMaschine(),
                ElementsAre(&Resource(QStringLiteral("M1")), &second))
        << "the tools of the operations file are not read";
    // M2 is the second resource of the operation and so plays the part that tools play with an
    // operations file.
    EXPECT_THAT(operation.FurtherUpperResources(), ElementsAre(&second));
    EXPECT_TRUE(log.HasLine({"Lese Datensatz mit Auftragsfertigungsliste statt AGDATEN..."}));
}

// The routing A-10, A-20, A-30 of order A, given with starts an hour apart on Monday, 11 March:
// A-10 on M1, which is closed that week, A-20 and A-30 on M2. Laid over M1's calendar, A-10
// starts a week after the others; sorted by time, the routing still follows the starts the
// records gave, from the operations file as from a production list (whose order is current, so
// that its operations are chained in list order).
TEST_F(ImportStepsTest, ARoutingSortedByTimeKeepsTheStartsItsRecordsGave) {
    // Given in the order A-20, A-10, A-30, so that neither the order of reading nor the calendar
    // times happen to give the routing expected.
    const struct {
        const char* key;
        const char* resource;
        const char* start;
        const char* position;
    } routing[] = {{"A-20", "M2", "20240311070000", "20"},
                   {"A-10", "M1", "20240311060000", "10"},
                   {"A-30", "M2", "20240311080000", "30"}};
    // Both sources must come to the same routing, though the operations reach the plan by
    // different steps.
    for (const bool productionList : {false, true}) {
        SCOPED_TRACE(productionList ? "production list" : "operations file");
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1"), Machine("M2")});
        Table(viqShiftsVorlix,
              {"W#Tag#1#060000#220000#", "W#Tag#2#060000#220000#", "W#Tag#3#060000#220000#",
               "W#Tag#4#060000#220000#", "W#Tag#5#060000#220000#"});
        // Both machines work the same shifts, so the closure below is the one thing that sets M1
        // apart.
        Table(viqShiftResourceAssignment, {"M1#W#20240101000000#20241231000000#100#",
                                           "M2#W#20240101000000#20241231000000#100#"});
        // Capacity 0 from 11 to 18 March: A-10, given for 06:00 on the 11th, finds no working time
        // on M1 before the 18th.
        Table(viqCapacityAmendmentOldVorlix, {"M1#20240311000000#20240318000000#0#"});
        // The orders table must exist even when the order comes from the current ones, or the
        // import would end. In the round with the operations file the next line replaces this
        // empty table.
        Table(viqOrders, {});
        Table(productionList ? viqOrdersAKTUELL : viqOrders, {OrderLine("A")});
        QList<QStringList> records;
        // Both forms carry the same values, but the production list has duration, start and
        // position one column further on: 8, 12 and 14 instead of 7, 11 and 13.
        for (const auto& [key, resource, start, position] : routing)
            records.append(productionList ? ProductionListRow({{0, key},
                                                               {1, "(3)"},
                                                               {2, "S1"},
                                                               {3, "A"},
                                                               {4, resource},
                                                               {5, "0"},
                                                               {6, "10"},
                                                               {7, "10"},
                                                               {8, "3600"},
                                                               {12, start},
                                                               {14, position}})
                                          : StandardRecord({{0, key},
                                                            {2, "A"},
                                                            {3, resource},
                                                            {7, "3600"},
                                                            {11, start},
                                                            {13, position}}));
        // The production list is handed over with its head line and leaves the operations table
        // unset, so the two sources do not mix.
        if (productionList)
            reader->SetTable(viqOrderProductionList, records, ProductionListHeadlines());
        else
            Records(viqOperations, records);

        Import();

        const TviewerDataAG& first = Operation("A-10");
        // Makes sure the case is the intended one. If A-10 had not moved, its actual start would
        // give the right order as well, and the checks below would prove nothing.
        ASSERT_GT(first.StartIst, DateTimeAt(2024, 3, 18)) << "M1's calendar moved A-10";
        const TviewerDataAuftrag& order = Entity(*plan.data.Auftraege, "A");
        // By actual start A-10 would now come last. The given starts 06:00, 07:00 and 08:00 put it
        // first.
        EXPECT_THAT(OriginalIDs(order.AGs()), ElementsAre("A-10", "A-20", "A-30"));
        // The successors have to follow the same order, since later planning steps go by these
        // links and not by the list.
        EXPECT_THAT(first.succAGList(), ElementsAre(&Operation("A-20")));
        EXPECT_THAT(Operation("A-20").succAGList(), ElementsAre(&Operation("A-30")));
    }
}

// --- Results of a simulation or a manual change -------------------------------------------

class ResultImportTest : public ImportStepsTest {
protected:
    // The tables are ready before the test body starts. A test that imports again has to call
    // SetUpTables itself, as the import releases the reader.
    ResultImportTest() { SetUpTables(); }

    // A fresh reader of the plan: machines M1 and M2, tool T1, order A1 with the operations AG1
    // (on M1 with T1) and AG2.
    void SetUpTables() {
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1"), Machine("M2")});
        Table(viqTools, {ToolLine("T1")});
        // One order owns both operations, so a result for AG1 alone leaves AG2 as the one not
        // treated.
        Table(viqOrders, {OrderLine("A1")});
        // AG2 takes 600 s of setup and 3600 s of processing.
        Records(viqOperations,
                {StandardRecord(), StandardRecord({{0, "AG2"}, {4, "600"}, {7, "4200"}})});
        Table(viqToolOperationAlloc, {"1#T1#AG1#"});
    }
    // Imports the data file of the name from the folder, after the operation results (AG1 to
    // M2 from Wednesday 08:00, and a key of no operation) were written to it.
    void ImportResults(const QString& name) {
        // The columns are ID, operation, resource and start. The file is written to disk, while
        // the plan it changes comes from the tables in memory. The suffix of the name decides
        // whether it is taken as a simulation or a manual change.
        folder.Write(name, Rows({"0#AG1#M2#20240110080000#", "0#AGX#M2##"}));
        Import(folder.FilePath(name));
    }
    // Looked up at each call, so that after a second import it gives the order of the new plan.
    TviewerDataAuftrag& Order() { return Entity(*plan.data.Auftraege, "A1"); }

    // Must stay above the stamp, which is taken from it: members are initialised in the order of
    // their declaration.
    ExchangeFolder folder;
    const QString stamp = folder.Timestamp();
};

TEST_F(ResultImportTest, SimulationResultsUpdateTheOrdersAndOperationsAndCountTheOnesLeftOut) {
    // Looked up in the data folder, in any letter case.
    folder.Write(QStringLiteral("auout.") + stamp + QStringLiteral(".sim"),
                 Rows({"A1#20240109060000###3.5#", "AX#20240109060000###1#"}));

    // The order file is found from this name by its stamp and suffix, although it was written in
    // small letters and this one is in capitals.
    ImportResults(QStringLiteral("AGOUT.") + stamp + QStringLiteral(".SIM"));

    // Start and priority come from the order file, which is separate from the operation results.
    // Its record for the unknown order AX gives a warning and changes nothing.
    EXPECT_EQ(Order().StartSoll(), DateTimeAt(2024, 1, 9, 6));
    EXPECT_EQ(Order().prioZuschlag, 3.5);
    EXPECT_EQ(WarningsWith(QStringLiteral("Warnung: Simulationsdatensatz zu nicht vorhandenem "
                                          "Auftrag mit der Original-ID AX"))
                  .size(),
              1);
    EXPECT_TRUE(log.HasLine({"Lese Simulations-Auftragsdaten aus", folder.Path()}));

    TviewerDataAG& simulated = Operation("AG1");
    EXPECT_TRUE(simulated.ExternSimImport);
    EXPECT_THAT(simulated.RessourceMaschine(),
                ElementsAre(&Resource(QStringLiteral("M2")), &Resource(QStringLiteral("T1"))))
        << "the machine changes, the tool stays";
    // Moving AG1 must also take it off the list of M1; otherwise both machines would be loaded
    // with it.
    EXPECT_THAT(Resource(QStringLiteral("M1")).AGs(), ElementsAre(&Operation("AG2")));
    EXPECT_EQ(simulated.StartIst, DateTimeAt(2024, 1, 10, 8));
    EXPECT_TRUE(plan.data.simImport);
    EXPECT_EQ(WarningsWith(QStringLiteral("Simulationsergebnis-Import")),
              QStringList({"Simulationsergebnis-Import: Der AG AG2 wurde durch die Simulation "
                           "nicht bearbeitet."}))
        << "the key of no operation is skipped without warning";
    // AG2 is in no result record. Its 4200 s are counted in full, the 600 s of setup included, and
    // are held as a fraction of a day.
    EXPECT_EQ(plan.data.externalNonSimCount, 1);
    EXPECT_DOUBLE_EQ(plan.data.externalNonSimTime, Seconds(4200));
}

// The part between stamp and MAN links the two files of a manual change, so several changes to the
// same data can lie side by side in one folder.
TEST_F(ResultImportTest, AManualResultsOrderFileIsNamedByItsSuffix) {
    struct Case {
        const char* name;
        // Data file and order file are given separately, so a round can offer an order file that
        // the import does not look for.
        QString dataFile;
        QString orderFile;
        double prioZuschlag;
    };
    // AGOUT.<stamp>.7.MAN leads to AUOUT.<stamp>.7.MAN, and the priority becomes 3.5. In the
    // second row the file on offer has another name than the one sought, so the priority stays 0
    // and the import goes on.
    const Case cases[] = {
        {"suffix 7", "AGOUT." + stamp + ".7.MAN", "AUOUT." + stamp + ".7.MAN", 3.5},
        // Three parts make the suffix MAN: the order file looked for is AUOUT.<stamp>.MAN.MAN.
        {"three parts", "AGOUT." + stamp + ".MAN", "AUOUT." + stamp + ".MAN", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.orderFile, Rows({"A1#20240109060000###3.5#"}));

        ImportResults(c.dataFile);

        EXPECT_EQ(Order().prioZuschlag, c.prioZuschlag);
        EXPECT_EQ(Operation("AG1").StartIst, DateTimeAt(2024, 1, 10, 8))
            << "the operation results are read all the same";
        // The checks from here on set a manual change apart from a simulation: AG2 is missing from
        // the results here too, but it is neither counted nor warned about.
        EXPECT_FALSE(plan.data.simImport);
        EXPECT_EQ(plan.data.externalNonSimCount, 0) << "a manual change plans nothing";
        EXPECT_THAT(WarningsWith(QStringLiteral("Simulationsergebnis-Import")), IsEmpty());
        // Leaves the folder without this round's order file, so the next round depends on its own
        // file alone.
        QFile::remove(folder.FilePath(c.orderFile));
        // The reader was released by the import, so the next round needs a new one with the same
        // tables.
        SetUpTables();
        warnings.list.Clear();
    }
}

// --- Bad records --------------------------------------------------------------------------

TEST_F(ImportStepsTest, ABadRecordEndsTheImportWithItsReasonAndLeavesNothing) {
    // The reason is a piece of the expected message, as the full text also carries details such as
    // file and row.
    struct Case {
        const char* name;
        TviewerImportQuery kind;
        QStringList records;
        const char* reason;
    };
    // The rows cover two kinds of fault: too few fields, where the missing column is named, as in
    // "I1#2#S1#10#" without column 11, and text where a number belongs. The quotation operation is
    // reported with the general message for operations instead.
    const Case cases[] = {
        {"a colour that is no number", viqOrderStatus, {"S1#neu#Neu#rot grün blau#"}, "RGB"},
        {"a short order state", viqOrderStatus, {"S1#neu#"}, "Spalte 4 fehlt"},
        {"a short production-list record",
         viqItemProductionList,
         {"I1#2#S1#10#"},
         "Spalte 11 fehlt"},
        {"a position that is no number",
         viqItemProductionList,
         {"I1#2#S1#zehn#######M1#"},
         "'zehn' ist kein gültiger Integerwert."},
        {"an alternative's position that is no number",
         viqAltResItemProdList,
         {"I1;x#M1#"},
         "'x' ist kein gültiger Integerwert."},
        {"a short tool allocation", viqToolOperationAlloc, {"1#"}, "Spalte 3 fehlt"},
        {"a short quotation operation",
         viqQuotationOperations,
         {"AG1#S1#Q1#M1#"},
         "Fehler beim Importieren der Arbeitsgänge"},
    };
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // the box of the quotation operation
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOrders, {});
        Table(viqOperations, {});
        // This item, its production list and the quotation are valid, so that the bad record is
        // reached with everything it refers to in place, and its own fault is what ends the
        // import.
        Table(viqItems, {"I1#1#I1#Artikel 1##"});
        Table(viqItemProductionList, {"I1#2#S1#10#######M1#"});
        Table(viqQuotations, {"Q1#K1#100#I1#5#"});
        // Set last on purpose: where the bad record is of a kind already filled above, such as the
        // production list, it replaces the good one.
        Table(c.kind, c.records);

        EXPECT_THAT(ImportFailure().toStdString(), HasSubstr(c.reason));

        // The item and other records read before the fault must be gone again, however late the
        // bad record comes.
        EXPECT_TRUE(DataSetEmpty());
    }
}

} // namespace

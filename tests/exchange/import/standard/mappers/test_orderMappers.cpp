// Production orders, quotations and customer-order lines read by their mappers: fixed and
// named columns, the head line that decides the fixed columns, keys read twice, heads of
// customer orders, and records that cannot be read.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/mappers/orderMappers.h"
#include "support/dateTimeAt.h"
#include "support/entityKeys.h"
#include "support/exchange/memoryImportReader.h"
#include "support/fixedClock.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using enum TviewerImportQuery;

// An order record with its 17 fixed columns: due 15 April 12:00, desired 14 April, earliest
// 13 April, provided 10 April 08:00, priority surcharge 2.5 and a free list.
constexpr const char* orderLine = "A1#BA##100#20240415120000#20240414000000#20240413000000#"
                                  "20240410080000#K1##P1#L1#I1#10#8#2.5#Disponent=MEIER$Kommentar="
                                  "frei#Notiz#";

// A head line whose names begin at the column, the columns before it without name.
QString NamesFrom(int column, const char* names) {
    // Writes one separator for each unnamed column, so the first name lands at the zero-based
    // index given: NamesFrom(16, "Kommentar#") leaves indexes 0 to 15 without name and puts
    // Kommentar at 16. The mappers' error texts count from 1 instead, so index 14 is their "Spalte
    // 15".
    return QStringLiteral("#").repeated(column) + QString::fromUtf8(names);
}

// GoogleTest builds a new fixture for each TEST_F, so plan and reader start fresh in each test.
// Within one test they persist, which is why the tests that loop over cases empty the entity list
// before they reuse a key.
class OrderMappersTest : public ::testing::Test {
protected:
    // Reads the lines as the kind's records under the head line (none: names all empty).
    bool ImportOrders(std::initializer_list<const char*> lines, const QString& head = QString(),
                      TviewerImportQuery kind = viqOrders) {
        // isNull tells "no head line" from a head line: the default argument QString() is a null
        // string and becomes an empty name list, while a given head is split into names by the
        // same FieldsOf that the tests use on records.
        reader.SetTable(kind, RowsOf(lines), head.isNull() ? QStringList() : FieldsOf(head));
        // The result is passed on because it tells the caller whether the orders carried deletion
        // marks; NamedColumnsSetWhatTheirNamesSay expects true, and the test with repeated keys
        // expects false.
        return ImportStdOrders(plan.data, reader, kind, dataFormatSettings());
    }
    TviewerDataAuftrag& Order(const char* key) { return EntityByKey(*plan.data.Auftraege, key); }

    void ImportLines(TviewerImportQuery kind, std::initializer_list<const char*> lines,
                     const QString& head = QString()) {
        reader.SetTable(kind, RowsOf(lines), head.isNull() ? QStringList() : FieldsOf(head));
        ImportStdCustomerorders(plan.data, reader, kind, dataFormatSettings());
    }
    TviewerDataKundenAuftrag& Line(const char* key) {
        return EntityByKey(*plan.data.Kundenauftraege, key);
    }

    // The plan must be declared before the reader: members are initialised in the order of
    // declaration, and the reader's initialiser uses plan.settings.config.
    PlanFixture plan;
    MemoryImportReader reader{plan.settings.config};
};

// --- Production orders --------------------------------------------------------------------

TEST_F(OrderMappersTest, AnOrderReadsItsFixedColumns) {
    // Customer and item have to exist before the import, because the record names them just by
    // their keys K1 and I1 and the mapper links what it finds in the plan. The pointer checks
    // below prove the link, the ID checks the copied keys.
    TviewerDataKunde& customer = plan.build.Customer(QStringLiteral("K1"));
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    ImportOrders({orderLine});

    const TviewerDataAuftrag& order = Order("A1");
    EXPECT_TRUE(order.istBA);
    EXPECT_EQ(order.Nummer, u"100");
    EXPECT_EQ(order.StopSoll, DateTimeAt(2024, 4, 15, 12));
    EXPECT_EQ(order.Wunschtermin, DateTimeAt(2024, 4, 14));
    EXPECT_EQ(order.FruehesterTermin, DateTimeAt(2024, 4, 13));
    EXPECT_EQ(order.Liefertermin, order.StopSoll) << "the dates were set from the record";
    EXPECT_EQ(order.StartSoll(), DateTimeAt(2024, 4, 10, 8)) << "the provision time";
    EXPECT_EQ(order.Kunde, &customer);
    EXPECT_EQ(order.KundenID, customer.ID);
    EXPECT_EQ(order.Artikel, &item);
    EXPECT_EQ(order.ArtikelID, item.ID);
    EXPECT_EQ(order.PrimaerauftragNr, u"P1");
    EXPECT_EQ(order.kundenAuftragID, u"L1");
    EXPECT_DOUBLE_EQ(order.menge, 10);
    EXPECT_DOUBLE_EQ(order.offeneMenge, 8);
    // The mark belongs to the kind viqOrdersAKTUELL; an order read as viqOrders, as here, is left
    // without it.
    EXPECT_FALSE(order.isAktuell);
}

TEST_F(OrderMappersTest, AnOrderWithoutDeliveryIsDueAtZeroWithOneWarning) {
    WarningCapture warnings;
    // The four date columns at indexes 4 to 7 are empty, and FV instead of BA in the second column
    // makes istBA false. K1 and I1 are not in the plan, yet the one expected warning is about the
    // delivery date.
    ImportOrders({"A1#FV##100#####K1##P1##I1#10#8#"});

    const TviewerDataAuftrag& order = Order("A1");
    EXPECT_FALSE(order.istBA);
    EXPECT_EQ(order.StopSoll, 0);
    EXPECT_EQ(order.Wunschtermin, 0);
    EXPECT_EQ(order.FruehesterTermin, 0);
    EXPECT_EQ(order.StartSoll(), 0);
    // The second text is formatted from the same zero date and not written out, so the check does
    // not depend on how the locale prints a date.
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Der Auftrag A1 (Nr. 100) hat keinen Liefer-Zeitpunkt (Ist-Ende Auftrag), gesetzt auf",
         FormatDateTime(QStringLiteral("c"), 0)}));
}

TEST_F(OrderMappersTest, AnOpenQuantityOfZeroIsWarnedAbout) {
    WarningCapture warnings;
    // Nine separators follow the due date, which leaves indexes 5 to 12 empty and puts the
    // quantity 10 at index 13 and the open quantity 0 at index 14.
    ImportOrders({"A1#BA##100#20240415120000#########10#0#"});

    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Der Auftrag A1 (Nr. 100) hat eine offene Menge von 0."}));
}

TEST_F(OrderMappersTest, AnOrderWithoutKnownCustomerTakesTheCustomerOfItsItem) {
    TviewerDataKunde& itemCustomer = plan.build.Customer(QStringLiteral("K2"));
    plan.build.Item(QStringLiteral("I1")).Kunde = &itemCustomer;
    // Both records leave the customer column at index 8 empty. A1 names the item I1 at index 12
    // and so gets K2 through it; A2 names the unknown item X, so there is nothing to take a
    // customer from, and its pointer stays null with both IDs at -1.
    ImportOrders(
        {"A1#BA##1#20240415120000########I1#1#1#", "A2#BA##2#20240415120000########X#1#1#"});

    EXPECT_EQ(Order("A1").Kunde, &itemCustomer);
    EXPECT_EQ(Order("A1").KundenID, itemCustomer.ID);
    EXPECT_EQ(Order("A2").Kunde, nullptr);
    EXPECT_EQ(Order("A2").KundenID, -1);
    EXPECT_EQ(Order("A2").ArtikelID, -1);
}

// The ERP writes the priority surcharge and the free list only in newer versions; the head
// line tells which: its first name follows the fixed columns.
TEST_F(OrderMappersTest, TheFirstNamedColumnOfTheHeadLineEndsTheFixedColumns) {
    struct Case {
        const char* what;
        QString head;
        double prioZuschlag;
        const char* Disponent;
        const char* Kommentar;
    };
    for (const Case& row : {
             // Without names the fixed columns end before the surcharge at index 15, so the 2.5 in
             // the record is not read. With the first name at 16 the surcharge counts, but the
             // free list is taken whole as the Kommentar. With the first name at 17 the list is
             // split into Disponent and Kommentar, and the named column then replaces "frei" by
             // "Notiz".
             Case{"no head line", QString(), 0, "", ""},
             Case{"first name at 16", NamesFrom(16, "Kommentar#"), 2.5, "",
                  "Disponent=MEIER$Kommentar=frei"},
             Case{"first name at 17", NamesFrom(17, "Kommentar#"), 2.5, "MEIER", "Notiz"},
         }) {
        // Each round reads the key A1 again. Without the Clear the order of the round before would
        // stay, since the first order of a key wins, and the checks would look at old values.
        plan.data.Auftraege->Clear();
        ImportOrders({orderLine}, row.head);

        const TviewerDataAuftrag& order = Order("A1");
        EXPECT_DOUBLE_EQ(order.prioZuschlag, row.prioZuschlag) << row.what;
        EXPECT_EQ(order.Disponent, QString::fromUtf8(row.Disponent)) << row.what;
        EXPECT_EQ(order.Kommentar, QString::fromUtf8(row.Kommentar))
            << row.what << ": the free list's column is read after it";
    }
}

TEST_F(OrderMappersTest, NamedColumnsSetWhatTheirNamesSay) {
    // Turned on here as in NamedColumnsOfALine, the other test that expects an S__ column to
    // arrive as an additional property.
    plan.settings.config.Std30ProcessUnknownHeadlines = true;
    TviewerDataKunde& other = plan.build.Customer(QStringLiteral("K9"));
    // The list takes over the status through std::move, so the test keeps the pointer that
    // AppendUnsorted returns and later compares it with order.Status. The status must be in the
    // plan before the import, as the record refers to it by its original ID S1.
    auto state = std::make_unique<TviewerDataAuftragsstatus>(plan.data.Auftragsstati.get());
    state->originalID = QStringLiteral("S1");
    const TviewerDataAuftragsstatus* status =
        plan.data.Auftragsstati->AppendUnsorted(std::move(state));
    // Fourteen columns from index 17 to 30. The empty name between ID and AuftragLoeschen is
    // deliberate: its value x must not turn up among the additional properties, and the columns
    // after it must still match their names.
    const QString head = NamesFrom(17, "prio#SAP_status#KennzFixierung#"
                                       "LieferterminUeberschreibend#"
                                       "VergleichsterminUeberschreibend#KundeIDUeberschreibend#"
                                       "fruehesterStart#statusID#Uebergabemenge#abas_fix#"
                                       "S__Halle#ID##AuftragLoeschen#");
    // Cutting "Notiz#" off leaves exactly the 17 fixed columns and their last separator, so 3.5
    // falls on index 17 under the name prio. A name added to the head needs its value at the same
    // place here.
    const QString line = QString::fromUtf8(orderLine).chopped(QStringLiteral("Notiz#").size()) +
                         QStringLiteral("3.5#7#1#20240501000000#20240#K9#20240408060000#S1#"
                                        "4#0#H3#A1#x#1#");

    // The byte array behind constData is a temporary that lives until the end of the full
    // expression, so the pointer holds throughout the import; stored in a variable beforehand it
    // would dangle.
    EXPECT_TRUE(ImportOrders({line.toUtf8().constData()}, head))
        << "the orders carry deletion marks";

    const TviewerDataAuftrag& order = Order("A1");
    // The named prio replaces the 2.5 that the fixed column at index 15 has already set, in the
    // same way as KundeIDUeberschreibend decides for K9 although the fixed column names K1.
    EXPECT_DOUBLE_EQ(order.prioZuschlag, 3.5);
    EXPECT_EQ(order.SAPstatus, 7);
    EXPECT_TRUE(order.fixiert);
    EXPECT_EQ(order.Liefertermin, DateTimeAt(2024, 5, 1));
    EXPECT_TRUE(order.deliverySetManually);
    // Compare with the delivery date above: a full date of 14 characters replaces the value and
    // sets the manual flag, while "20240" leaves both the value taken from the due date and the
    // flag as they were.
    EXPECT_EQ(order.Vergleichstermin, order.StopSoll) << "a 5-character date is ignored";
    EXPECT_FALSE(order.compareSetManually);
    EXPECT_EQ(order.Kunde, &other);
    EXPECT_EQ(order.manuelleFreigabe, DateTimeAt(2024, 4, 8, 6));
    EXPECT_EQ(order.Status, status);
    EXPECT_DOUBLE_EQ(order.Uebergabemenge, 4);
    EXPECT_FALSE(order.erpFix);
    EXPECT_TRUE(order.DeleteByData);
    EXPECT_THAT(order.additionalProperty(), ElementsAre(u"H3"))
        << "neither the key column nor a column without name";
    // The prefix S__ marks the column as a property and is not part of its name.
    EXPECT_EQ(order.GetAdditionalPropertyName(0), u"Halle");
}

TEST_F(OrderMappersTest, OfAKeyTheFirstOrderStaysAQuotationBeforeAnOrder) {
    WarningCapture warnings;
    // The quotation goes in first, so that the order record with the key A2 meets an entity
    // already in the same list.
    reader.SetTable(viqQuotations, RowsOf({"A2#K1#Q-2#I1#3#"}));
    ImportQuotations(plan.data, reader, dataFormatSettings());

    EXPECT_FALSE(ImportOrders({"A1#BA##1#20240415120000#########1#1#",
                               "A2#BA##2#20240415120000#########1#1#",
                               "A1#BA##3#20240415120000#########1#1#"}));

    EXPECT_THAT(OriginalIDs(*plan.data.Auftraege), ElementsAre(u"A1", u"A2"));
    EXPECT_EQ(Order("A1").Nummer, u"1");
    EXPECT_TRUE(Order("A2").isOffer);
    EXPECT_EQ(plan.data.Auftraege->offerCounter, 1);
    // The count matches the two refused records, the order A2 against the quotation and the second
    // A1; neither changes the entity that was there.
    EXPECT_EQ(warnings.list.Count(), 2);
}

TEST_F(OrderMappersTest, CurrentOrdersMarkTheOrdersReadBeforeAndAddTheOthers) {
    ImportOrders({"A2#BA##2#20240415120000#########1#1#"});
    // The new A3 comes before the known A2 to show that the list is in key order again afterwards.
    // The record of A2 ends before the quantities, and a missing column at index 14 is an error
    // for a new order, as ARecordThatCannotBeReadEndsTheOrdersWithTheirTexts shows. For a known
    // key the record just sets the mark, so its FV, number and date have no effect.
    ImportOrders({"A3#BA##3#20240415120000#########1#1#", "A2#FV##anders#20240501000000####"},
                 QString(), viqOrdersAKTUELL);

    EXPECT_THAT(OriginalIDs(*plan.data.Auftraege), ElementsAre(u"A2", u"A3"));
    EXPECT_TRUE(plan.data.Auftraege->IsKeyOrdered());
    EXPECT_TRUE(Order("A2").isAktuell);
    EXPECT_EQ(Order("A2").Nummer, u"2") << "an order read before keeps its values";
    EXPECT_TRUE(Order("A3").isAktuell);
}

TEST_F(OrderMappersTest, AQuotationIsDueFarBehindEveryOrder) {
    // The due date is derived from today, so the clock must be fixed for the result to be
    // comparable.
    const FixedClock clock(DateTimeAt(2024, 4, 9, 10));
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    reader.SetTable(viqQuotations, RowsOf({"Q1#K1#4711#I1#3#"}));
    ImportQuotations(plan.data, reader, dataFormatSettings());

    const TviewerDataAuftrag& quotation = Order("Q1");
    EXPECT_TRUE(quotation.isOffer);
    EXPECT_TRUE(quotation.readFromANAGDATEN);
    EXPECT_EQ(quotation.Artikel, &item);
    EXPECT_EQ(quotation.PrimaerauftragNr, u"4711");
    EXPECT_DOUBLE_EQ(quotation.offeneMenge, 3);
    // Today without its time of day, plus 50000 days: the clock says 10:00, but the sum starts at
    // midnight of 9 April 2024 and lands about 137 years later.
    EXPECT_EQ(quotation.Liefertermin, DateTimeAt(2024, 4, 9) + 50000);
    EXPECT_EQ(quotation.StopIst(), quotation.Liefertermin);
    EXPECT_EQ(quotation.Bereitstellungszeit, quotation.Liefertermin);
}

// --- Customer-order lines -----------------------------------------------------------------

// A line of 15 fixed columns: desired 15 April (5 pieces), promised 20 April (4 pieces),
// internal order, unconfirmed, surcharge 3.5, call-off order, created 1 April 08:00.
constexpr const char* customerLine =
    "L1#4711#I1#K1#20240415000000#5#20240420000000#4#x#x#1#0#3.5#1#20240401080000";

TEST_F(OrderMappersTest, ACustomerOrderLineReadsTheColumnsItsLengthHas) {
    struct Case {
        int columns;
        TviewerCustomerOrderType orderType;
        bool confirmed;
        double prioZuschlag;
        bool CallOrder;
        TDateTime AnlageTermin;
    };
    for (const Case& row : {
             // The record of 11 columns does hold the order type 1 at index 10, yet the line keeps
             // the defaults, external and confirmed. From 12 columns on, type and confirmation are
             // both read, giving internal and unconfirmed. With 14 columns surcharge and call-off
             // are set too, and the fifteenth adds the creation date.
             Case{11, TviewerCustomerOrderType::vcoExternalOrder, true, 0, false, 0},
             Case{12, TviewerCustomerOrderType::vcoInternalOrder, false, 0, false, 0},
             Case{14, TviewerCustomerOrderType::vcoInternalOrder, false, 3.5, true, 0},
             Case{15, TviewerCustomerOrderType::vcoInternalOrder, false, 3.5, true,
                  DateTimeAt(2024, 4, 1, 8)},
         }) {
        plan.data.Kundenauftraege->Clear();
        // Splits the full line, keeps the first columns and joins them without a closing
        // separator, so that the record has exactly the length of the case.
        const QString line =
            FieldsOf(QString::fromUtf8(customerLine)).mid(0, row.columns).join(u'#');
        ImportLines(viqSalesOrders, {line.toUtf8().constData()});

        const TviewerDataKundenAuftrag& read = Line("L1");
        EXPECT_EQ(read.Nummer, u"4711") << row.columns;
        EXPECT_EQ(read.PrimaerauftragNr, u"4711");
        EXPECT_DOUBLE_EQ(read.Wunschmenge, 5);
        EXPECT_EQ(read.Zusagetermin, DateTimeAt(2024, 4, 20));
        EXPECT_DOUBLE_EQ(read.Zusagemenge, 4);
        EXPECT_EQ(read.orderType, row.orderType) << row.columns;
        EXPECT_EQ(read.confirmed, row.confirmed) << row.columns;
        EXPECT_DOUBLE_EQ(read.prioZuschlag, row.prioZuschlag) << row.columns;
        EXPECT_EQ(read.CallOrder, row.CallOrder) << row.columns;
        EXPECT_EQ(read.AnlageTermin, row.AnlageTermin) << row.columns;
        EXPECT_FALSE(read.Simulationsprozess);
    }
}

TEST_F(OrderMappersTest, ALineShorterThanTheHeadLineKeepsItsFixedColumnsOnly) {
    // Customer and item are built because unknown ones are reported for customer-order lines, and
    // such warnings would come on top of the one expected here.
    plan.build.Customer(QStringLiteral("K1"));
    plan.build.Item(QStringLiteral("I1"));
    WarningCapture warnings;
    // The head has 17 columns. L1 fills them all; L2 stops after MEIER with 16, so its Disponent
    // is dropped too, although its value stands under the right name. The line itself is kept,
    // unlike a purchase record of the wrong length, which is skipped as a whole.
    const QString head = NamesFrom(15, "Disponent#Zeilennr");
    ImportLines(viqSimOrders,
                {"L1#4711#I1#K1#20240415000000#5#20240420000000#4########MEIER#10",
                 "L2#4712#I1#K1#20240415000000#5#20240420000000#4########MEIER"},
                head);

    EXPECT_EQ(Line("L1").Disponent, u"MEIER");
    EXPECT_EQ(Line("L1").Zeilennr, u"10");
    // Set by the kind viqSimOrders; the same columns read as viqSalesOrders leave the flag false.
    EXPECT_TRUE(Line("L1").Simulationsprozess);
    EXPECT_EQ(Line("L2").Nummer, u"4712");
    EXPECT_TRUE(Line("L2").Disponent.isEmpty());
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Kundenauftrag: Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird "
         "übergangen."}));
}

TEST_F(OrderMappersTest, UnknownCustomersAndItemsAreReportedUnlessTheRunIsSimulationOnly) {
    for (const bool simOnly : {false, true}) {
        plan.data.simOnlyMode = simOnly;
        plan.data.Kundenauftraege->Clear();
        WarningCapture warnings;
        ImportLines(viqSalesOrders, {"L1#4711#I9#K9#20240415000000#5#20240420000000#4#"});

        // The IDs become -1 in both modes; the simulation-only run differs in the missing
        // warnings.
        EXPECT_EQ(Line("L1").KundenID, -1);
        EXPECT_EQ(Line("L1").ArtikelID, -1);
        if (simOnly) {
            EXPECT_EQ(warnings.list.Count(), 0);
            continue;
        }
        // An ASSERT, since the indexes used next are valid only with two entries. The customer is
        // reported before the item, although the item column comes first in the record.
        ASSERT_EQ(warnings.list.Count(), 2);
        EXPECT_EQ(warnings.list[0].logMessage,
                  u"Für den Kundenauftrag L1 konnte der Kunde mit der ID K9 nicht gefunden "
                  u"werden.");
        EXPECT_EQ(warnings.list[1].logMessage,
                  u"Für den Kundenauftrag L1 konnte der Artikel mit der ID I9 nicht gefunden "
                  u"werden.");
    }
}

TEST_F(OrderMappersTest, NamedColumnsOfALine) {
    const FixedClock clock(DateTimeAt(2024, 4, 9, 10));
    plan.settings.config.Std30ProcessUnknownHeadlines = true;
    // Declared on the list before the import; for production orders the property Halle arrives
    // without such a step. The column Unbekannt, whose value is u, is not kept.
    plan.data.Kundenauftraege->DeclareAdditionalProperty(QStringLiteral("Halle"));
    const QString head =
        NamesFrom(15, "VorlaufzeitZusage#softFix#manuelleFreigabeAb#S__Halle#Unbekannt#ID");
    ImportLines(viqSalesOrders,
                {"L1#4711#I1#K1#20240415000000#5#20240420000000#4########1.5#1#3#H3#u#L1",
                 "L2#4711#I1#K1#20240415000000#5#20240420000000#4########1.5#0#bald###"},
                head);

    const TviewerDataKundenAuftrag& line = Line("L1");
    // The promised date of 20 April is moved back by the lead time of 1.5 plain days, which gives
    // 18 April 12:00.
    EXPECT_EQ(line.Zusagetermin, DateTimeAt(2024, 4, 18, 12)) << "the lead time before it";
    EXPECT_TRUE(line.softFixSub);
    // The value 3 counts days from today's midnight and not from the clock's 10:00: 9 April plus 3
    // is 12 April.
    EXPECT_EQ(line.manuelleFreigabe, DateTimeAt(2024, 4, 12));
    EXPECT_THAT(line.additionalProperty(), ElementsAre(u"H3"))
        << "only the property the lines declare";
    EXPECT_EQ(Line("L2").manuelleFreigabe, DateTimeAt(2024, 4, 9))
        << "a text that is no whole number releases today";
}

TEST_F(OrderMappersTest, LinesShareTheHeadTheirRecordsNameElseTheHeadOfTheirNumber) {
    // The numbers and the head IDs disagree on purpose. L3 and L1 share the number 1 but name H2
    // and H1, while L2 has the number 2 and names H1. Grouped by number, L1 and L3 would end up
    // together; the expected heads follow the KopfID column.
    ImportLines(viqSalesOrders,
                {"L3#1#I1#K1#20240415000000#5##########H2",
                 "L1#1#I1#K1#20240415000000#5##########H1",
                 "L2#2#I1#K1#20240415000000#5##########H1"},
                NamesFrom(15, "KopfID"));
    TviewerDataKundenauftragKopfList& heads = *plan.data.Kundenauftragskoepfe;
    EXPECT_THAT(OriginalIDs(heads), ElementsAre(u"H1", u"H2"));
    EXPECT_THAT(OriginalIDs(heads[0]->Zeilen), ElementsAre(u"L1", u"L2"));
    EXPECT_EQ(Line("L2").Kopf, heads[0]);
    EXPECT_EQ(Line("L2").kopfID, u"H1");

    // Lines and heads are both emptied, so that the count below covers just the heads that the
    // second import makes.
    plan.data.Kundenauftraege->Clear();
    heads.Clear();
    ImportLines(viqSalesOrders,
                {"L1#4711#I1#K1#20240415000000#5###", "L2#4712#I1#K1#20240415000000#5###",
                 "L3#4711#I1#K1#20240415000000#5###"});
    // Three lines without a head ID but with the numbers 4711, 4712 and 4711 give two heads.
    ASSERT_EQ(heads.Count(), 2);
    EXPECT_EQ(Line("L1").Kopf, Line("L3").Kopf);
    EXPECT_NE(Line("L1").Kopf, Line("L2").Kopf);
}

// --- Records that cannot be read ----------------------------------------------------------

TEST_F(OrderMappersTest, ARecordThatCannotBeReadEndsTheOrdersWithTheirTexts) {
    struct Case {
        const char* line;
        const char* head;
        const char* reason;
    };
    for (const Case& row : {
             // The first case has a text as quantity at index 13. The second ends after index 13,
             // so the open quantity is missing. In the third, the name at index 15 turns the
             // column after the open quantity into a named number, for which an empty text is an
             // error.
             Case{"A2#BA##2#20240415120000#########zehn#1#", "", "'zehn' ist kein gültiger"},
             Case{"A2#BA##2#20240415120000#########1", "", "Spalte 15 fehlt im Datensatz."},
             Case{"A2#BA##2#20240415120000#########1#1##", "###############Ausschussmenge#",
                  "'' ist kein gültiger"},
         }) {
        plan.data.Auftraege->Clear();
        LogLineCapture log;
        ScriptedDialogs dialogs;
        // The answer has to be scripted before the import starts, because the failure asks the
        // user while the import is still running.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);

        EXPECT_TRUE(RaisedMessage([&] {
                        // A1 is readable in all three cases, also with its 1 under Ausschussmenge,
                        // so the failure must be reported for the second record. Records are
                        // counted from 1.
                        ImportOrders({"A1#BA##1#20240415120000#########1#1#1#", row.line},
                                     QString::fromUtf8(row.head));
                    })
                        .startsWith(u"Fehler beim Importieren der Aufträge. Fertigungsaufträge, "
                                    u"Zeile 2"));

        ASSERT_EQ(log.lines.size(), 1) << row.line;
        EXPECT_THAT(log.lines[0].toStdString(),
                    HasSubstr("FEHLER beim Lesen der Auftragsaten. Fehler in Zeile: 2. "
                              "Fehlermeldung: "));
        // The raised message gives the place, while the reason is looked up in the log line.
        EXPECT_THAT(log.lines[0].toStdString(), HasSubstr(row.reason));
    }
}

TEST_F(OrderMappersTest, AnInvalidOrderTypeOfALineEndsTheImportWithItsReason) {
    EXPECT_THAT(RaisedMessage([&] {
                    // Twelve columns are needed here: with 11 the order type would not be read, as
                    // the columns test above shows, and the 3 would go unnoticed. No dialog is
                    // scripted, and the reason stands in the raised message itself.
                    ImportLines(viqSalesOrders, {"L1#4711#I1#K1#20240415000000#5#####3#1"});
                }).toStdString(),
                HasSubstr("'3' in Spalte 11 ist kein Wert von 0 bis 2."));
}

} // namespace

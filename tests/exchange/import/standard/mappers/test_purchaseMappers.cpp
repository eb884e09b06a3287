// Purchases, stock transfers, purchase orders and relocations read by their mappers: the kind
// that decides the entity, durations on the working-day calendar, the delivery date of a
// purchase order, keys read twice, and records that cannot be read.
#include "data/base/dataRoutines.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/mappers/purchaseMappers.h"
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

// A purchase record of the kind: created 1 April, from 10 April to 15 April 12:00, desired
// 14 April, promised 16 April, no duration, item I1, 10 ordered and 8 open, locations "alt"
// and "neu"; then the values of the named columns.
QString PurchaseLine(const char* key, const char* kind, const char* named = "") {
    // The arg call with three values replaces all markers in one pass, so a percent sign in a
    // value is not taken for a marker. The named values start at index 17, behind the separator
    // after "neu". The duration at index 8 is empty; tests that need one write their own line.
    return QStringLiteral("%1#1#%2#20240401000000#20240410000000#20240415120000#20240414000000#"
                          "20240416000000##I1#80001#Stahl#10#8##alt#neu#%3")
        .arg(QString::fromUtf8(key), QString::fromUtf8(kind), QString::fromUtf8(named));
}

// The head line of purchase records with the named columns after the 17 fixed ones.
QStringList PurchaseHead(const char* names = "") {
    // Record and head must have the same number of columns or the record is skipped, so names
    // passed here need as many values in PurchaseLine, with or without the closing separator on
    // both sides.
    return FieldsOf(QStringLiteral("#").repeated(17) + QString::fromUtf8(names));
}

class PurchaseMappersTest : public ::testing::Test {
protected:
    // Without a head argument the record is compared with a head of nameless columns, which fits a
    // PurchaseLine without named values.
    void ImportPurchaseLines(const QStringList& lines, const QStringList& head = PurchaseHead(),
                             TviewerImportQuery kind = viqPurchase) {
        QList<QStringList> rows;
        for (const QString& line : lines)
            rows.append(FieldsOf(line));
        reader.SetTable(kind, rows, head);
        ImportStdPurchase(plan.data, reader, kind, dataFormatSettings());
    }
    void ImportPurchaseOrderLines(std::initializer_list<const char*> lines) {
        // No head is passed for purchase orders, so their columns are found by position alone.
        reader.SetTable(viqPurchaseOrders, RowsOf(lines));
        ImportStdPurchseOrders(plan.data, reader, viqPurchaseOrders, dataFormatSettings());
    }
    TviewerDataBestellung& Purchase(const char* key) {
        return EntityByKey(*plan.data.Bestellungen, key);
    }
    TviewerDataUmlagerung& Transfer(const char* key) {
        return EntityByKey(*plan.data.Umlagerungen, key);
    }

    PlanFixture plan;
    // Built with the fixture, so I1 exists in each test, and declared after the plan that it is
    // created in.
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    MemoryImportReader reader{plan.settings.config};
};

// --- Purchases and stock transfers --------------------------------------------------------

TEST_F(PurchaseMappersTest, TheKindDecidesBetweenPurchaseAndStockTransfer) {
    // The kinds (66) and (76) make purchases, and (76) is also marked as istLohnfertigung; (10)
    // and an empty kind make transfers. In both groups the larger key is read first, so the key
    // order checked below has to come from the import.
    ImportPurchaseLines({PurchaseLine("T10", "(10)"), PurchaseLine("B76", "(76)"),
                         PurchaseLine("T", ""), PurchaseLine("B66", "(66)")});

    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"B66", u"B76"));
    EXPECT_THAT(OriginalIDs(*plan.data.Umlagerungen), ElementsAre(u"T", u"T10"));
    EXPECT_TRUE(plan.data.Bestellungen->IsKeyOrdered());
    EXPECT_TRUE(plan.data.Umlagerungen->IsKeyOrdered());
    EXPECT_FALSE(Purchase("B66").istLohnfertigung);
    EXPECT_TRUE(Purchase("B76").istLohnfertigung);

    const TviewerDataBestellung& purchase = Purchase("B66");
    EXPECT_EQ(purchase.Beschaffungsstatus, 1);
    EXPECT_EQ(purchase.Anlagedatum, DateTimeAt(2024, 4, 1));
    // With the duration column empty, the actual start is the date of the start column. A given
    // duration replaces it, as the next test shows.
    EXPECT_EQ(purchase.StartIst, DateTimeAt(2024, 4, 10));
    EXPECT_EQ(purchase.StartSoll(), DateTimeAt(2024, 4, 10));
    EXPECT_EQ(purchase.StopIst(), DateTimeAt(2024, 4, 15, 12));
    // The one end column feeds the actual end, the planned end and the comparison date.
    EXPECT_EQ(purchase.StopSoll, purchase.StopIst());
    EXPECT_EQ(purchase.Vergleichstermin, purchase.StopIst());
    EXPECT_EQ(purchase.Wunschtermin, DateTimeAt(2024, 4, 14));
    EXPECT_EQ(purchase.Zusagetermin, DateTimeAt(2024, 4, 16));
    EXPECT_EQ(purchase.Artikel, &item);
    EXPECT_EQ(purchase.Lieferantennr, u"80001");
    EXPECT_EQ(purchase.Lieferantenname, u"Stahl");
    EXPECT_DOUBLE_EQ(purchase.menge, 10);
    EXPECT_DOUBLE_EQ(purchase.offeneMenge, 8);

    const TviewerDataUmlagerung& transfer = Transfer("T10");
    EXPECT_EQ(transfer.altesLager, u"alt");
    EXPECT_EQ(transfer.neuesLager, u"neu");
    EXPECT_EQ(transfer.Artikel, &item);
    EXPECT_EQ(transfer.StopIst(), DateTimeAt(2024, 4, 15, 12));
}

TEST_F(PurchaseMappersTest, DurationsCountWorkingDaysAcrossTheWeekend) {
    // Friday 12 April 12:00 to Monday 15 April 12:00: half a Friday and half a Monday.
    const QString transferLine =
        QStringLiteral("T1#0#(10)#20240401000000#20240412120000#20240415120000#######1#1####"
                       "20240414000000#");
    // A purchase of two working days that ends on Monday 15 April 12:00 starts on Thursday.
    const QString purchaseLine =
        QStringLiteral("B1#0#(66)#20240401000000#20240410000000#20240415120000###2####1#1####"
                       "20240414000000#");
    // The transfer leaves its duration column at index 8 empty, so the duration is worked out from
    // start and end; the purchase gives 2 there, so its start is worked out from the end instead.
    // The milestone date stands at index 17, the first named column.
    ImportPurchaseLines({transferLine, purchaseLine}, PurchaseHead("MeilensteinTermin#"));

    const TviewerDataUmlagerung& transfer = Transfer("T1");
    EXPECT_DOUBLE_EQ(transfer.Dauer, 1);
    EXPECT_TRUE(transfer.istMeilenstein);
    EXPECT_EQ(transfer.ProcessSeldom().MeilensteinDate, DateTimeAt(2024, 4, 14));
    EXPECT_DOUBLE_EQ(transfer.ProcessSeldom().MeilensteinDauer, 1)
        << "the milestone lasts as the transfer";

    const TviewerDataBestellung& purchase = Purchase("B1");
    EXPECT_DOUBLE_EQ(purchase.Dauer, 2);
    // Counted back from Monday 12:00: half of Monday, all of Friday and half of Thursday make two
    // days, while Saturday and Sunday add nothing. The start column's 10 April is overruled here
    // and survives in StartSoll.
    EXPECT_EQ(purchase.StartIst, DateTimeAt(2024, 4, 11, 12));
    EXPECT_EQ(purchase.StartSoll(), DateTimeAt(2024, 4, 10)) << "the planned start stays";
}

TEST_F(PurchaseMappersTest, NamedColumnsOfPurchasesAndTransfers) {
    const char* names = "Bestellnr#Zeilennr#Disponent#NichtVerschiebbar#StartAnTagen#StopAnTagen#";
    // The start mask has seven characters, one for each weekday; the stop mask has three on
    // purpose.
    const char* values = "4711#3#MEIER#1#1111100#110#";
    ImportPurchaseLines({PurchaseLine("B1", "(66)", values), PurchaseLine("T1", "(10)", values)},
                        PurchaseHead(names));

    const TviewerDataBestellung& purchase = Purchase("B1");
    EXPECT_EQ(purchase.Nummer, u"4711");
    EXPECT_EQ(purchase.Zeilennr, u"3");
    EXPECT_EQ(purchase.Disponent, u"MEIER");
    EXPECT_TRUE(purchase.notMovable);
    EXPECT_EQ(purchase.StartAtDay, ParseWeekdaySet(QStringLiteral("1111100")));
    // Needed next to the comparison above: the expected value comes from ParseWeekdaySet as well,
    // so if that returned an empty set for this text, the two could agree on nothing.
    EXPECT_TRUE(purchase.StartAtDay.any());
    EXPECT_FALSE(purchase.StopAtDay.any()) << "a mask of three days is none";
    EXPECT_EQ(Transfer("T1").Nummer, u"4711");
}

TEST_F(PurchaseMappersTest, ARecordNotAsLongAsTheHeadLineIsSkippedAndWidensNothing) {
    WarningCapture warnings;
    // The record B0 has one separator too many. Its dates in March lie before those of B1, so if
    // it were read at all the plan's start would move to 1 March.
    ImportPurchaseLines({PurchaseLine("B1", "(66)"),
                         QStringLiteral("B0#0#(66)##20240301000000#20240302000000#######1#1#####"),
                         // A transfer without start widens the plan's end only.
                         QStringLiteral("T1#0#(10)###20240420000000#######1#1####")});

    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"B1"));
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird übergangen."}));
    // The start comes from B1 and the end from T1, whose 20 April lies behind B1's 15 April. The
    // empty start of T1 must not pull the minimum down to zero.
    EXPECT_EQ(plan.data.minAGStart, DateTimeAt(2024, 4, 10));
    EXPECT_EQ(plan.data.maxAGEnd, DateTimeAt(2024, 4, 20));
}

TEST_F(PurchaseMappersTest, APurchaseAndAProposalOfOneKeyMakeOnePurchase) {
    WarningCapture warnings;
    ImportPurchaseLines({PurchaseLine("B1", "(66)")});
    // The proposals are a second import with a kind of their own, but they fill the same list, so
    // the key is also checked against purchases read earlier. The kind (76) would set
    // istLohnfertigung, which makes it visible which record was kept.
    ImportPurchaseLines({PurchaseLine("B1", "(76)")}, PurchaseHead(), viqPurchaseProposal);

    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"B1"));
    EXPECT_FALSE(Purchase("B1").istLohnfertigung) << "the first stays";
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Bestellung mit der Original-ID B1 ist mehrfach vorhanden."}));
}

TEST_F(PurchaseMappersTest, ARecordThatCannotBeReadEndsThePurchasesWithTheirTexts) {
    struct Case {
        QString line;
        const char* reason;
    };
    for (const Case& row : {
             // The replacements search for the neighbouring columns too, so that they hit just the
             // ordered quantity and the status. The status accepts 0 to 255, and 256 is the first
             // value beyond it.
             Case{PurchaseLine("B2", "(66)")
                      .replace(QStringLiteral("#10#8#"), QStringLiteral("#zehn#8#")),
                  "'zehn' ist kein gültiger"},
             Case{PurchaseLine("B2", "(66)")
                      .replace(QStringLiteral("#1#(66)"), QStringLiteral("#256#(66)")),
                  "'256' in Spalte 2 ist kein Wert von 0 bis 255."},
         }) {
        LogLineCapture log;
        ScriptedDialogs dialogs;
        // Scripted before the import, which asks its question before the exception reaches the
        // test; the count of questions below proves that it asked once.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);

        EXPECT_TRUE(RaisedMessage([&] {
                        ImportPurchaseLines({PurchaseLine("B1", "(66)"), row.line});
                    })
                        .startsWith(u"Fehler beim Importieren der Beschaffungen. Beschaffung, "
                                    u"Zeile 2"));

        // Both this and the count of questions are ASSERTs, as the entries at index 0 are read
        // right after them.
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_THAT(log.lines[0].toStdString(),
                    HasSubstr("FEHLER beim Lesen der Beschaffungen. Fehler in Zeile: 2. "
                              "Fehlermeldung: "));
        EXPECT_THAT(log.lines[0].toStdString(), HasSubstr(row.reason));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_THAT(dialogs.Questions()[0].text.toStdString(),
                    HasSubstr("Beim Import der Beschaffungen ist ein Fehler aufgetreten."));
    }
}

// --- Purchase orders ----------------------------------------------------------------------

TEST_F(PurchaseMappersTest, APurchaseOrderIsDueWhenPromisedElseDesiredElseNow) {
    const FixedClock clock(DateTimeAt(2024, 4, 9, 10));
    // The data timestamp is midnight of 9 April, while the clock stands at 10:00. The two differ
    // so that the test can tell which one a value comes from: the fallback date uses the clock,
    // the work content below counts from the timestamp.
    plan.data.dataTimestamp = QStringLiteral("20240409000000");
    // The last row uses this item: it falls back to the current time just like the row before, but
    // without the warning.
    plan.build.Item(QStringLiteral("I2")).deleteSupplies = true;
    const struct {
        const char* line;
        TDateTime due;
        int warnings;
    } rows[] = {
        {"P1#1##80001#Stahl#I1#20#10#20240414000000#20240416000000#CH1#", DateTimeAt(2024, 4, 16),
         0},
        {"P1#1##80001#Stahl#I1#20#10#20240414000000##CH1#", DateTimeAt(2024, 4, 14), 0},
        {"P1#1##80001#Stahl#I1#20#10###CH1#", DateTimeAt(2024, 4, 9, 10), 1},
        {"P1#1##80001#Stahl#I2#20#10###CH1#", DateTimeAt(2024, 4, 9, 10), 0},
    };
    for (const auto& row : rows) {
        // All rows use the key P1; an entry left from the round before would win over the new
        // record and keep its old date.
        plan.data.Bestellungen->Clear();
        WarningCapture warnings;
        ImportPurchaseOrderLines({row.line});

        const TviewerDataBestellung& purchase = Purchase("P1");
        EXPECT_EQ(purchase.StopSoll, row.due) << row.line;
        EXPECT_EQ(purchase.Liefertermin, row.due);
        EXPECT_EQ(purchase.Vergleichstermin, row.due);
        EXPECT_EQ(purchase.StopIst(), row.due);
        EXPECT_EQ(purchase.StartIst, row.due) << "no duration";
        // Turns calendar days into working days by the factor 5/7. Due on 16 April is 7 days after
        // the timestamp and gives 5; due on 9 April 10:00 gives a fraction of a day, about 0.3.
        EXPECT_DOUBLE_EQ(purchase.arbeitsInhalt, (row.due - DateTimeAt(2024, 4, 9)) * 5 / 7);
        EXPECT_EQ(warnings.list.Count(), row.warnings) << row.line;
        if (row.warnings) {
            EXPECT_EQ(warnings.list[0].logMessage,
                      QStringLiteral("Die Bestellung P1 hat weder einen Zusage- noch einen "
                                     "Wunschtermin - Liefertermin auf %1 gesetzt")
                          .arg(FormatDateTime(QStringLiteral("c"), row.due)));
        }
    }
}

TEST_F(PurchaseMappersTest, APurchaseOrderReadsItsColumnsAndStartsItsDurationBeforeItsEnd) {
    WarningCapture warnings;
    // The duration of 2 stands at index 11 of P1 and is empty for P2. I9 is not in the plan, so P2
    // is kept without an item and causes the one warning.
    ImportPurchaseOrderLines(
        {"P1#1#20240401000000#80001#Stahl#I1#20#10#20240414000000#20240416000000#CH1#2#",
         "P2#0##80001#Stahl#I9#20#10##20240416000000##"});

    const TviewerDataBestellung& purchase = Purchase("P1");
    EXPECT_EQ(purchase.Beschaffungsstatus, 1);
    EXPECT_EQ(purchase.Anlagedatum, DateTimeAt(2024, 4, 1));
    EXPECT_EQ(purchase.Lieferantenname, u"Stahl");
    EXPECT_EQ(purchase.Artikel, &item);
    EXPECT_EQ(purchase.ArtikelID, item.ID);
    EXPECT_DOUBLE_EQ(purchase.mengeGesamt, 20);
    // The record has a total of 20 and a quantity of 10; the open quantity is set from the latter,
    // as there is no column of its own for it.
    EXPECT_DOUBLE_EQ(purchase.menge, 10);
    EXPECT_DOUBLE_EQ(purchase.offeneMenge, 10);
    EXPECT_EQ(purchase.chargenID, u"CH1");
    // Two working days before Tuesday 16 April: Monday and Friday.
    EXPECT_EQ(purchase.StartIst, DateTimeAt(2024, 4, 12));
    // A purchase order has no start column, so the planned start follows the computed one, unlike
    // a purchase, whose planned start keeps the date of its record.
    EXPECT_EQ(purchase.StartSoll(), purchase.StartIst);

    EXPECT_EQ(Purchase("P2").ArtikelID, -1);
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Für die Bestellung P2 konnte der Artikel mit der ID I9 nicht gefunden werden."}));
}

TEST_F(PurchaseMappersTest, ASimulationOnlyRunLooksUpNoItemOfAPurchaseOrder) {
    // The record names I1, which the fixture has built. The null pointer below therefore shows
    // that the lookup was left out and not that it failed.
    plan.data.simOnlyMode = true;
    WarningCapture warnings;
    ImportPurchaseOrderLines({"P1#1##80001#Stahl#I1#20#10##20240416000000##"});

    EXPECT_EQ(Purchase("P1").Artikel, nullptr);
    EXPECT_EQ(Purchase("P1").ArtikelID, -1);
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(PurchaseMappersTest, OfAPurchaseOrderKeyReadTwiceTheFirstStaysWithAWarning) {
    WarningCapture warnings;
    // The supplier numbers 1 and 2 tell the two records of P2 apart, and P1 between them shows
    // that the repeated key is noticed without being adjacent.
    ImportPurchaseOrderLines({"P2#1##1#A#I1#1#1##20240416000000##",
                              "P1#1##1#A#I1#1#1##20240416000000##",
                              "P2#1##2#B#I1#1#1##20240416000000##"});

    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"P1", u"P2"));
    EXPECT_EQ(Purchase("P2").Lieferantennr, u"1");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Bestellung mit der Original-ID P2 ist mehrfach vorhanden."}));
}

TEST_F(PurchaseMappersTest, AShortPurchaseOrderEndsTheImportWithItsReason) {
    EXPECT_EQ(RaisedMessage([&] {
                  // The record ends after the promised date at index 9, so index 10, "Spalte 11"
                  // in the text, is the first one missing. The whole message is compared, and no
                  // dialog is scripted, since place and reason come together in the exception.
                  ImportPurchaseOrderLines({"P1#1##80001#Stahl#I1#20#10##20240416000000"});
              }),
              u"Bestellungen, Zeile 1: Spalte 11 fehlt im Datensatz.");
}

// --- The step -----------------------------------------------------------------------------

TEST_F(PurchaseMappersTest, PurchasesTakePrecedenceOverPurchaseOrdersAndRelocations) {
    reader.SetTable(viqPurchaseOrders, RowsOf({"P1#1##1#A#I1#1#1##20240416000000##"}));
    // From Friday 12 April 12:00 to Monday 15 April 12:00, a milestone on 13 April.
    reader.SetTable(viqRelocation,
                    RowsOf({"U1##20240415120000#20240412120000#I1#alt#neu#5#20240413000000#"}));
    // A table of proposals alone is enough to shut out the other two sources; viqPurchase has no
    // table here.
    reader.SetTable(viqPurchaseProposal, {FieldsOf(PurchaseLine("B1", "(66)"))}, PurchaseHead());

    ImportPurchases(plan.data, reader, dataFormatSettings());
    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"B1"));
    EXPECT_EQ(plan.data.Umlagerungen->Count(), 0);

    plan.data.Bestellungen->Clear();
    // A new reader, because the first one still holds the proposal table. The list is emptied as
    // well, so that B1 does not remain beside P1.
    MemoryImportReader withoutPurchases{plan.settings.config};
    withoutPurchases.SetTable(viqPurchaseOrders, RowsOf({"P1#1##1#A#I1#1#1##20240416000000##"}));
    // In a relocation record the end stands before the start: index 2 holds 15 April, index 3
    // holds 12 April. Swapping them would turn the span around.
    withoutPurchases.SetTable(
        viqRelocation, RowsOf({"U1##20240415120000#20240412120000#I1#alt#neu#5#20240413000000#"}));
    ImportPurchases(plan.data, withoutPurchases, dataFormatSettings());

    EXPECT_THAT(OriginalIDs(*plan.data.Bestellungen), ElementsAre(u"P1"));
    const TviewerDataUmlagerung& relocation = Transfer("U1");
    // The same span gives a transfer from the purchase records a duration of 1, because those
    // count working days. A relocation takes the plain difference, weekend included, and its
    // milestone gets the same 3 days.
    EXPECT_DOUBLE_EQ(relocation.Dauer, 3) << "plain time";
    EXPECT_EQ(relocation.StartIst, DateTimeAt(2024, 4, 12, 12));
    EXPECT_EQ(relocation.StopIst(), DateTimeAt(2024, 4, 15, 12));
    EXPECT_EQ(relocation.Vergleichstermin, relocation.StopIst());
    EXPECT_EQ(relocation.Artikel, &item);
    EXPECT_EQ(relocation.neuesLager, u"neu");
    EXPECT_DOUBLE_EQ(relocation.menge, 5);
    EXPECT_EQ(relocation.ProcessSeldom().MeilensteinDate, DateTimeAt(2024, 4, 13));
    EXPECT_DOUBLE_EQ(relocation.ProcessSeldom().MeilensteinDauer, 3);
}

} // namespace

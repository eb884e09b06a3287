/*
 * Builds the columns and row texts of two lists, one of purchases and one of pairs of a customer
 * order and a purchase, and supplies the comparers that sort them. Texts follow the position of
 * the columns, while sorting goes by the tag, the third value of a column, which SupplyComparer
 * and CustomerSupplyComparer turn into a function. A changed column therefore has to be matched in
 * its row texts and, if it sorts, in the comparer lookup. PrepareCustomerSupplyRows works on the
 * customer orders themselves, through SetActualDate; the other functions only read.
 */
#include "session/passes/criticalSupplyRows.h"

#include "data/base/dataColumnFormat.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QSet>

namespace {

// The short date; empty for a date never set.
QString DateText(TDateTime value) {
    // The time of day is dropped from the text only. The comparison of Vergleichstermin works to
    // the millisecond, so rows showing the same date can still sort apart.
    return PropertyTimeText(TviewerExportTimeMode::vetmDateOnly, value);
}

// The format settings are fetched at each call, so nothing has to be rebuilt here when they
// change.
QString Fixed(double value, int decimals) {
    return FixedText(value, decimals, DisplayFormatSettings());
}

// Taking the field as a member pointer keeps the test for a missing item in one place; a purchase
// without an item shows empty cells.
QString ItemField(const TviewerDataBestellung& purchase, QString TviewerDataArtikel::*field) {
    return purchase.Artikel ? purchase.Artikel->*field : QString();
}

// Compares instead of subtracting: a difference of 0.4 between two doubles would become 0 as an
// int and look like a tie. Also serves flags, where false comes before true.
template <class T> int CompareNumbers(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A comparison of the customer orders, falling back to their numbers.
int OrOrderNummer(int result, const TCustSupply* Item1, const TCustSupply* Item2) {
    // Gives ties a defined order: two equal delays yield 0 and the order numbers decide, while a
    // -1 or 1 passes through unchanged.
    return result != 0 ? result : CompareCustSupplyByOrderNummer(Item1, Item2);
}

QString CustomerName(const TCustSupply* pair) {
    const TviewerDataKunde* customer = pair->CustomerOrder->Kunde;
    // An order without a customer counts as an empty name, which sorts before every name that has
    // letters.
    return customer ? customer->name : QString();
}

double CurrentDelay(const TCustSupply* pair) {
    const TviewerDataKundenAuftrag& order = *pair->CustomerOrder;
    // Positive when the order ends after its comparison date: an end of 45010.5 against 45008
    // gives 2.5. An early order gives a negative value, which sorts first.
    return order.resultEndTime - order.Vergleichstermin;
}

} // namespace

// Built once at the first call and then shared, so the reference stays valid. Titles are only
// marked for translation and still need the lookup when shown. Tag 0 marks a column without a
// comparer, here the running number and "Lohnfertigung".
const QList<TviewerSupplyListColumn>& SupplyListColumns() {
    static const QList<TviewerSupplyListColumn> columns{
        {TranslateLater("lfd. Nr."), 0, 0},
        {TranslateLater("Bestätigt"), 70, 1},
        {TranslateLater("Lohnfertigung"), 80, 0},
        {TranslateLater("Bestellnr."), 100, 2},
        {TranslateLater("Lieferantennr."), 100, 3},
        {TranslateLater("Lieferantenname"), 140, 4},
        {TranslateLater("Artikelnr."), 100, 5},
        {TranslateLater("Artikel"), 140, 6},
        {TranslateLater("Artikel-Suchwort"), 100, 7},
        {TranslateLater("Menge"), 0, 8},
        {TranslateLater("Liefertermin"), 100, 9},
        {TranslateLater("Wiederbeschaffungszeit (Tage)"), 120, 10},
        {TranslateLater("Disponent"), 80, 11},
    };
    return columns;
}

// The tags do not follow the position: "LF?" is the tenth column but has tag 15. Columns can thus
// be rearranged without touching the comparers, as long as the row texts are rearranged with them.
const QList<TviewerSupplyListColumn>& CustomerSupplyListColumns() {
    static const QList<TviewerSupplyListColumn> columns{
        {TranslateLater("lfd. Nr."), 0, 0},
        {TranslateLater("Auftragsnr."), 80, 1},
        {TranslateLater("Kunde"), 120, 2},
        {TranslateLater("Menge"), 0, 3},
        {TranslateLater("Vergleichstermin"), 100, 4},
        {TranslateLater("Verspätung durch Bestellung"), 0, 5},
        {TranslateLater("Verspätung aktuell"), 0, 6},
        {TranslateLater("Bestellnr."), 90, 7},
        {TranslateLater("Bestätigt"), 70, 8},
        {TranslateLater("LF?"), 0, 15},
        {TranslateLater("Lieferantennr."), 85, 9},
        {TranslateLater("Lieferantenname"), 120, 10},
        {TranslateLater("Liefertermin"), 100, 11},
        {TranslateLater("Artikelnr."), 90, 12},
        {TranslateLater("Artikel-Suchwort"), 90, 13},
        {TranslateLater("Artikelbezeichnung"), 110, 14},
    };
    return columns;
}

QStringList SupplyRowTexts(const TviewerDataBestellung& purchase, int rowIndex,
                           const TConfig& config) {
    // One text for each entry of SupplyListColumns, in the same order; a text added or left out
    // shifts all cells after it. The row index counts from 0, so row 0 shows "1".
    return {QString::number(rowIndex + 1),
            YesNoText(purchase.IsOrdered()),
            YesNoText(purchase.istLohnfertigung),
            purchase.Nummer,
            purchase.Lieferantennr,
            purchase.Lieferantenname,
            ItemField(purchase, &TviewerDataArtikel::Nummer),
            ItemField(purchase, &TviewerDataArtikel::name),
            ItemField(purchase, &TviewerDataArtikel::kurzname),
            Fixed(purchase.offeneMenge, config.DecimalPlacesGeneric),
            DateText(purchase.resultEndTime),
            Fixed(purchase.Dauer, config.DecimalPlacesDuration),
            purchase.Disponent};
}

QStringList CustomerSupplyRowTexts(const TviewerDataCriticalCustomerSupplyElem& pair, int rowIndex,
                                   const TConfig& config) {
    // Both pointers are followed without a test, so a pair must have its customer order and its
    // purchase. Customer and item may be missing and then give empty cells.
    const TviewerDataKundenAuftrag& order = *pair.CustomerOrder;
    const TviewerDataBestellung& purchase = *pair.Supply;
    // Same order as CustomerSupplyListColumns. The item's short name comes before its name here,
    // the reverse of SupplyRowTexts.
    return {QString::number(rowIndex + 1),
            order.Nummer,
            CustomerName(&pair),
            Fixed(order.menge, config.DecimalPlacesGeneric),
            DateText(order.Vergleichstermin),
            Fixed(order.delayByCriticalSupply, config.DecimalPlacesDuration),
            Fixed(order.actualStopTime - order.Vergleichstermin, config.DecimalPlacesDuration),
            purchase.Nummer,
            YesNoText(purchase.IsOrdered()),
            YesNoText(purchase.istLohnfertigung),
            purchase.Lieferantennr,
            purchase.Lieferantenname,
            DateText(purchase.resultEndTime),
            ItemField(purchase, &TviewerDataArtikel::Nummer),
            ItemField(purchase, &TviewerDataArtikel::kurzname),
            ItemField(purchase, &TviewerDataArtikel::name)};
}

void PrepareCustomerSupplyRows(const QList<TviewerDataCriticalCustomerSupplyElem*>& pairs,
                               const TviewerSimulationSettings& settings) {
    // One customer order can wait for several purchases and then appears in several pairs. The set
    // lets SetActualDate run once for it: three pairs of one order lead to one call.
    QSet<TviewerDataKundenAuftrag*> done;
    for (const TviewerDataCriticalCustomerSupplyElem* pair : pairs)
        if (!done.contains(pair->CustomerOrder)) {
            done.insert(pair->CustomerOrder);
            // The list is const, but the orders behind its pairs are changed here.
            pair->CustomerOrder->SetActualDate(settings);
        }
}

// --- Comparers ----------------------------------------------------------------------------

int CompareCustSupplyByOrderNummer(const TCustSupply* Item1, const TCustSupply* Item2) {
    // This is the fallback that OrOrderNummer calls, so it must not go through OrOrderNummer
    // itself, or a tie would recurse without end.
    return CompareProcByNummer(Item1->CustomerOrder, Item2->CustomerOrder);
}

int CompareCustSupplyByCustomerName(const TCustSupply* Item1, const TCustSupply* Item2) {
    // QString::compare promises only the sign, so comparing its result with 0 brings it to -1, 0
    // or 1. The names are compared by character code and case, not by the rules of a language: "Z"
    // comes before "a".
    return OrOrderNummer(
        CompareNumbers(QString::compare(CustomerName(Item1), CustomerName(Item2)), 0), Item1,
        Item2);
}

int CompareCustSupplyByOpenQuantity(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByOpenQuantity(Item1->CustomerOrder, Item2->CustomerOrder);
}

int CompareCustSupplyByCompareDate(const TCustSupply* Item1, const TCustSupply* Item2) {
    return OrOrderNummer(CompareDateTimeMillisecond(Item1->CustomerOrder->Vergleichstermin,
                                                    Item2->CustomerOrder->Vergleichstermin),
                         Item1, Item2);
}

int CompareCustSupplyBySupplyDelay(const TCustSupply* Item1, const TCustSupply* Item2) {
    // The stored values are compared, not the rounded texts: with two decimals 1.001 and 1.004
    // both show 1.00 but still have an order.
    return OrOrderNummer(CompareNumbers(Item1->CustomerOrder->delayByCriticalSupply,
                                        Item2->CustomerOrder->delayByCriticalSupply),
                         Item1, Item2);
}

int CompareCustSupplyByCurrentDelay(const TCustSupply* Item1, const TCustSupply* Item2) {
    return OrOrderNummer(CompareNumbers(CurrentDelay(Item1), CurrentDelay(Item2)), Item1, Item2);
}

// From here on the purchase of the pair decides alone, by the same comparers as in the purchase
// list where that has one. There is no fallback to the customer order's number.
int CompareCustSupplyBySupplyNummer(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByNummer(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByBeschaffungsstatus(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByBeschaffungsstatus(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByContractManufacturing(const TCustSupply* Item1, const TCustSupply* Item2) {
    // Purchases with the flag unset come first. The purchase list has no counterpart, as its
    // column "Lohnfertigung" has tag 0.
    return CompareNumbers(Item1->Supply->istLohnfertigung, Item2->Supply->istLohnfertigung);
}

int CompareCustSupplyByLieferantennr(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareSupplyByLieferantennr(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByLieferantenname(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareSupplyByLieferantenname(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByEndTime(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByEndTime(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByArtikelNummer(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByArtikelNummer(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByArtikelKurzname(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByArtikelKurzname(Item1->Supply, Item2->Supply);
}

int CompareCustSupplyByArtikelName(const TCustSupply* Item1, const TCustSupply* Item2) {
    return CompareProcByArtikelName(Item1->Supply, Item2->Supply);
}

namespace {

// The purchase comparers by tag; the bases' comparers take the purchase as their own kind.
template <int (*compare)(const TviewerDataProzess*, const TviewerDataProzess*)>
int AsPurchases(const TviewerDataBestellung* Item1, const TviewerDataBestellung* Item2) {
    // A pointer to a function taking the base type does not convert to one taking purchases, but
    // the arguments of a call do. The wrapper makes use of that, and each instance is a plain
    // function that can be returned as a comparer.
    return compare(Item1, Item2);
}
// A second template is needed because the function given as template argument must match the
// parameter's type exactly, and these comparers take another base.
template <int (*compare)(const TviewerDataProzessKeinAG*, const TviewerDataProzessKeinAG*)>
int AsPurchasesKeinAG(const TviewerDataBestellung* Item1, const TviewerDataBestellung* Item2) {
    return compare(Item1, Item2);
}
int ByDisponent(const TviewerDataBestellung* Item1, const TviewerDataBestellung* Item2) {
    return CompareProcByDisponent(Item1, Item2);
}

} // namespace

// Tags are the third values in SupplyListColumns: tag 9 belongs to "Liefertermin" and gives the
// comparison by end time. Cases that return a name without a wrapper use comparers that already
// fit the result type.
TviewerSupplyComparer SupplyComparer(int tag) {
    switch (tag) {
    case 1:
        return AsPurchasesKeinAG<CompareProcByBeschaffungsstatus>;
    case 2:
        return AsPurchases<CompareProcByNummer>;
    case 3:
        return CompareSupplyByLieferantennr;
    case 4:
        return CompareSupplyByLieferantenname;
    case 5:
        return AsPurchasesKeinAG<CompareProcByArtikelNummer>;
    case 6:
        return AsPurchasesKeinAG<CompareProcByArtikelName>;
    case 7:
        return AsPurchasesKeinAG<CompareProcByArtikelKurzname>;
    case 8:
        return AsPurchases<CompareProcByOpenQuantity>;
    case 9:
        return AsPurchases<CompareProcByEndTime>;
    case 10:
        return AsPurchases<CompareProcByDauer>;
    case 11:
        return ByDisponent;
    default:
        // Reached by tag 0 and by unknown tags; the caller has to test for null before sorting.
        return nullptr;
    }
}

TviewerCustSupplyComparer CustomerSupplyComparer(int tag) {
    // The position in the table is the tag, and the null entry keeps position 0 for columns
    // without a comparer. A new comparer belongs at the end, since one inserted earlier would
    // shift the tags of all that follow.
    static constexpr TviewerCustSupplyComparer byTag[] = {
        nullptr,
        CompareCustSupplyByOrderNummer,
        CompareCustSupplyByCustomerName,
        CompareCustSupplyByOpenQuantity,
        CompareCustSupplyByCompareDate,
        CompareCustSupplyBySupplyDelay,
        CompareCustSupplyByCurrentDelay,
        CompareCustSupplyBySupplyNummer,
        CompareCustSupplyByBeschaffungsstatus,
        CompareCustSupplyByLieferantennr,
        CompareCustSupplyByLieferantenname,
        CompareCustSupplyByEndTime,
        CompareCustSupplyByArtikelNummer,
        CompareCustSupplyByArtikelKurzname,
        CompareCustSupplyByArtikelName,
        CompareCustSupplyByContractManufacturing,
    };
    // The table has 16 entries, so tags 1 to 15 find a comparer; 0, negative tags and 16 or more
    // give null. The size is cast to int so that both sides of the comparison are signed.
    return tag > 0 && tag < int(std::size(byTag)) ? byTag[tag] : nullptr;
}

/*
 * Picks the simulated orders that pass the selection options, splits their count into page labels,
 * colours a row and sorts the order list. Selecting and sorting both read the production order
 * behind a simulation order, so an order without one is dropped by the selection and put last by
 * the comparer. A column click goes from the sort state through the key table to a comparer, which
 * then sorts the simulation's own list in place. Selecting keeps that list's order, so what a page
 * shows depends on the last sort.
 */
#include "ui/simulation/simOrderList.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "ui/results/threeWay.h"

#include <array>

namespace {
using TKeyCompare = TviewerSimOrderComparer::TKeyCompare;
using TOrder = TviewerDataAuftrag;
using enum TviewerExportPropertyOrder;

// Ordinal: by UTF-16 code unit, case-sensitive.
int CompareTexts(const QString& a, const QString& b) {
    // QString::compare promises just the sign of its result, hence the comparison with 0. Digits
    // count as characters: "10" comes before "9".
    return ThreeWay(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// Orders with the flag first.
int CompareFlags(bool a, bool b) {
    // With a set and b not, 0 - 1 gives -1, which puts a first.
    return int(b) - int(a);
}

// Orders with the linked record first, two without are equal.
template <class Record>
int CompareLinkedTexts(const Record* a, const Record* b, QString Record::*field) {
    // Guards the member access below. With a missing and b present this gives 1 - 0 = 1, so a
    // comes later.
    if (!a || !b)
        return int(!a) - int(!b);
    return CompareTexts(a->*field, b->*field);
}

// The default order of the list after a run: by number, equal numbers by ID.
int CompareSimOrdersByNumber(const TOrder& a, const TOrder& b) {
    const int byNumber = CompareTexts(a.Nummer, b.Nummer);
    return byNumber != 0 ? byNumber : ThreeWay(a.ID, b.ID);
}

// Shared by the end column and by the tie-break of the flag columns.
int CompareByEnd(const TOrder& a, const TOrder& b) {
    return CompareDateTimeMillisecond(a.resultEndTime, b.resultEndTime);
}

// The flag columns fall back on the end, then on the number.
int CompareByEndThenNumber(const TOrder& a, const TOrder& b) {
    const int byEnd = CompareByEnd(a, b);
    return byEnd != 0 ? byEnd : CompareSimOrdersByNumber(a, b);
}

// One sortable column. The tie-break is consulted when the key gives 0 and is not turned round by
// a descending sort, so anything that should follow the direction belongs in the key.
struct TKeyRow {
    TviewerExportPropertyOrder property;
    TKeyCompare key;
    TKeyCompare tie = CompareSimOrdersByNumber;
};

// A property without a row here cannot be sorted by. The two number columns take number and ID
// together as their key, so a descending sort turns the IDs of equal numbers round as well.
const std::array keyRows{
    TKeyRow{vepOrderNr, CompareSimOrdersByNumber},
    TKeyRow{vepOrderBANr, CompareSimOrdersByNumber},
    TKeyRow{vepOrderStartTime,
            [](const TOrder& a, const TOrder& b) {
                return CompareDateTimeMillisecond(a.StartIst, b.StartIst);
            }},
    TKeyRow{vepOrderStopTime, CompareByEnd},
    TKeyRow{vepOrderPlannedStopTime,
            [](const TOrder& a, const TOrder& b) {
                return CompareDateTimeMillisecond(a.StopSoll, b.StopSoll);
            }},
    TKeyRow{vepOrderOldStopTime,
            [](const TOrder& a, const TOrder& b) {
                return CompareDateTimeMillisecond(a.OrigStopIst, b.OrigStopIst);
            }},
    TKeyRow{vepOrderDeliveryDate,
            [](const TOrder& a, const TOrder& b) {
                return CompareDateTimeMillisecond(a.Liefertermin, b.Liefertermin);
            }},
    TKeyRow{vepOrderDelay,
            [](const TOrder& a, const TOrder& b) {
                // The difference is signed: an end on day 7 for delivery on day 10 gives -3 and
                // sorts before an end on day 12, which gives 2. Ascending thus starts with the
                // orders that finish furthest ahead of delivery.
                return CompareDateTimeMillisecond(a.resultEndTime - a.Liefertermin,
                                                  b.resultEndTime - b.Liefertermin);
            }},
    TKeyRow{vepOrderDiffOldNewStop,
            [](const TOrder& a, const TOrder& b) {
                // The same signed shift that minEndShiftDays is checked against in
                // PassesSimOrderSelection.
                return CompareDateTimeMillisecond(a.resultEndTime - a.OrigStopIst,
                                                  b.resultEndTime - b.OrigStopIst);
            }},
    TKeyRow{
        vepOrderManualEdit,
        [](const TOrder& a, const TOrder& b) { return CompareFlags(a.manualEdit, b.manualEdit); },
        CompareByEndThenNumber},
    TKeyRow{vepOrderFix,
            [](const TOrder& a, const TOrder& b) { return CompareFlags(a.fixiert, b.fixiert); },
            CompareByEndThenNumber},
    TKeyRow{vepOrderIsBA,
            [](const TOrder& a, const TOrder& b) { return CompareFlags(a.istBA, b.istBA); },
            CompareByEndThenNumber},
    TKeyRow{
        vepOrderManualPrio,
        [](const TOrder& a, const TOrder& b) { return ThreeWay(a.prioZuschlag, b.prioZuschlag); }},
    TKeyRow{vepOrderPrimaryOrderNr,
            [](const TOrder& a, const TOrder& b) {
                return CompareTexts(a.PrimaerauftragNr, b.PrimaerauftragNr);
            }},
    TKeyRow{vepOrderCustomerNr,
            [](const TOrder& a, const TOrder& b) {
                return CompareLinkedTexts(a.Kunde, b.Kunde, &TviewerDataKunde::Nummer);
            }},
    TKeyRow{vepOrderCustomerName,
            [](const TOrder& a, const TOrder& b) {
                // The record type is spelled out because the name field belongs to the base
                // record: the member pointer names the base and the arguments name the derived
                // type, so deduction would find two different types.
                return CompareLinkedTexts<TviewerDataGenericKurzname>(a.Kunde, b.Kunde,
                                                                      &TviewerDataKunde::name);
            }},
    TKeyRow{vepOrderArticleName,
            [](const TOrder& a, const TOrder& b) {
                return CompareLinkedTexts<TviewerDataGenericKurzname>(a.Artikel, b.Artikel,
                                                                      &TviewerDataArtikel::name);
            }},
    TKeyRow{vepOrderArticleShortName,
            [](const TOrder& a, const TOrder& b) {
                return CompareLinkedTexts<TviewerDataGenericKurzname>(
                    a.Artikel, b.Artikel, &TviewerDataArtikel::kurzname);
            }},
    // The article number column sorts by the article's number, not by its short name.
    TKeyRow{vepOrderArticleNr,
            [](const TOrder& a, const TOrder& b) {
                return CompareLinkedTexts(a.Artikel, b.Artikel, &TviewerDataArtikel::Nummer);
            }},
    TKeyRow{vepOrderAmount,
            [](const TOrder& a, const TOrder& b) { return ThreeWay(a.menge, b.menge); }},
    TKeyRow{
        vepOrderDisponent,
        [](const TOrder& a, const TOrder& b) { return CompareTexts(a.Disponent, b.Disponent); }},
};
} // namespace

// The options are joined by "and"; the filter comes last, after the cheaper checks have had their
// chance to reject the order.
bool PassesSimOrderSelection(const TviewerSimOrder& order,
                             const TviewerSimOrderSelection& selection) {
    const TviewerDataAuftrag* data = order.origOrder();
    if (!data)
        return false;
    // An end exactly at the delivery date does not count as late.
    if (selection.lateOnly &&
        CompareDateTimeMillisecond(data->resultEndTime, data->Liefertermin) <= 0)
        return false;
    // Tests whether a limit is set, not its value, so 0 is a real limit that drops orders ending
    // earlier than before. With 3, an end moved from day 10 to day 13 passes and one moved to day
    // 12 does not; with -2, unmoved orders pass too.
    if (selection.minEndShiftDays &&
        CompareDateTimeMillisecond(data->resultEndTime - data->OrigStopIst,
                                   *selection.minEndShiftDays) < 0)
        return false;
    if (selection.primaryOnly && !data->isPrimaryOrder)
        return false;
    if (!selection.filter)
        return true;
    // FilterOrder reports through this flag as well as its result, and either one lets the order
    // through. The settings are dereferenced here, so they must be set whenever a filter is.
    bool notAffected = false;
    const bool matched = selection.filter->FilterOrder(*data, notAffected, *selection.settings);
    return matched || notAffected;
}

QList<TviewerSimOrder*> SelectSimOrders(const TviewerSimOrderList& orders,
                                        const TviewerSimOrderSelection& selection) {
    QList<TviewerSimOrder*> passing;
    for (TviewerSimOrder* order : orders) {
        if (PassesSimOrderSelection(*order, selection))
            passing.append(order);
    }
    return passing;
}

QStringList SimOrderPageLabels(int count, int rowsPerPage) {
    QStringList labels;
    // Rounds up: 501 orders at 500 per page give (501 + 499) / 500 = 2 pages, and 0 orders give
    // none. The check also keeps a page size of 0 out of the division.
    const int pages = rowsPerPage > 0 ? (count + rowsPerPage - 1) / rowsPerPage : 0;
    for (int page = 1; page <= pages; ++page)
        labels << QStringLiteral("%1 %2 (%3-%4)")
                      .arg(Translate(QStringLiteral("Seite")))
                      .arg(page)
                      .arg((page - 1) * rowsPerPage + 1)
                      .arg(page * rowsPerPage);
    return labels;
}

// Early is tested first and wins when both conditions hold: old end on day 5, new end on day 8 and
// delivery on day 10 is Early although the end moved back. An order past its delivery date keeps
// the default colour if its end is not later than the old one.
TviewerSimOrderRowColor SimOrderRowColor(const TviewerDataAuftrag& order) {
    if (CompareDateTimeMillisecond(order.Liefertermin, order.resultEndTime) > 0)
        return TviewerSimOrderRowColor::Early;
    if (CompareDateTimeMillisecond(order.resultEndTime, order.OrigStopIst) > 0)
        return TviewerSimOrderRowColor::Late;
    return TviewerSimOrderRowColor::Default;
}

std::optional<TviewerSimOrderComparer>
TviewerSimOrderComparer::For(TviewerExportPropertyOrder property, bool descending) {
    for (const TKeyRow& row : keyRows) {
        if (row.property == property)
            return TviewerSimOrderComparer(row.key, row.tie, descending);
    }
    return std::nullopt;
}

TviewerSimOrderComparer TviewerSimOrderComparer::ByNumber() {
    return TviewerSimOrderComparer(CompareSimOrdersByNumber, CompareSimOrdersByNumber, false);
}

int TviewerSimOrderComparer::operator()(const TviewerSimOrder* a, const TviewerSimOrder* b) const {
    const TviewerDataAuftrag* first = a->origOrder();
    const TviewerDataAuftrag* second = b->origOrder();
    // Decided before the direction is applied, so orders without a production order stay last in a
    // descending sort too.
    if (!first || !second)
        return int(!first) - int(!second);
    const int byKey = key_(*first, *second);
    if (byKey != 0)
        return descending_ ? -byKey : byKey;
    return tie_(*first, *second);
}

bool TviewerSimOrderSort::ColumnClicked(TviewerExportPropertyOrder property,
                                        TviewerSimOrderList& orders) {
    // Must run before column_ is overwritten, since it compares with the previous column. Clicking
    // one column three times gives ascending, descending, ascending; an empty column_ equals no
    // property, so a first click is ascending.
    descending_ = column_ == property && !descending_;
    column_ = property;
    const std::optional<TviewerSimOrderComparer> comparer =
        TviewerSimOrderComparer::For(property, descending_);
    if (!comparer)
        return false;
    orders.Sort(*comparer);
    return true;
}

void TviewerSimOrderSort::SortAfterRun(TviewerSimOrderList& orders) {
    orders.Sort(TviewerSimOrderComparer::ByNumber());
    column_ = vepOrderID;
    descending_ = false;
}

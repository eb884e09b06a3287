#pragma once
// What the simulation order list of the "Simulation" tab shows: which simulated production
// orders pass the selection options, how they split into pages, the colour of a row, and the
// comparers that sort `TviewerSim.Orders` by a column. Free of widgets, so that the list's
// decisions are tested without a window.

#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QStringList>
#include <optional>

struct TConfigValues;
class TviewerDataAuftrag;
class TviewerFilter;
class TviewerSimOrder;
class TviewerSimOrderList;

// The selection options of the list ("Optionen").
struct TviewerSimOrderSelection {
    bool lateOnly = false; // "nur verspätete Aufträge anzeigen"
    // "nur Abweichung altes/neues Ist-Ende von": the least shift of the end in days (signed).
    std::optional<int> minEndShiftDays;
    bool primaryOnly = true;               // "nur Primäraufträge"
    const TviewerFilter* filter = nullptr; // the view filter while it is active
    // The settings the filter's text rules take their or-mode from; set with filter.
    const TConfigValues* settings = nullptr;
};

// Whether the order passes every selection option; an order whose production order is gone
// never passes.
bool PassesSimOrderSelection(const TviewerSimOrder& order,
                             const TviewerSimOrderSelection& selection);
// The passing orders in list order. O(n).
QList<TviewerSimOrder*> SelectSimOrders(const TviewerSimOrderList& orders,
                                        const TviewerSimOrderSelection& selection);

// The page combo's texts for count passing orders: "Seite k (first-last)", where the last
// page's range also ends at k · rowsPerPage.
QStringList SimOrderPageLabels(int count, int rowsPerPage);

// The text colour of a row: early (green) when the delivery date lies after the result end,
// else late (red) when the result end lies after the old end; compared to the millisecond.
enum class TviewerSimOrderRowColor { Default, Early, Late };
TviewerSimOrderRowColor SimOrderRowColor(const TviewerDataAuftrag& order);

// Orders simulation orders by one order property. The direction travels in the comparer, so
// that no sort reads shared state. Descending negates the key comparison only: orders with
// equal keys stay in ascending order of their tie-break (number then ID; for the flag
// columns the end first), so that every sort is deterministic.
class TviewerSimOrderComparer {
public:
    // The comparer of the property; none for a property the list cannot sort by.
    static std::optional<TviewerSimOrderComparer> For(TviewerExportPropertyOrder property,
                                                      bool descending);
    // Number, then ID, ascending.
    static TviewerSimOrderComparer ByNumber();

    // Negative when a comes first. Orders whose production order is gone come last.
    int operator()(const TviewerSimOrder* a, const TviewerSimOrder* b) const;

    using TKeyCompare = int (*)(const TviewerDataAuftrag&, const TviewerDataAuftrag&);

private:
    TviewerSimOrderComparer(TKeyCompare key, TKeyCompare tie, bool descending)
        : key_(key), tie_(tie), descending_(descending) {}

    TKeyCompare key_;
    TKeyCompare tie_;
    bool descending_;
};

// The sort column and direction of the list.
class TviewerSimOrderSort {
public:
    // A click on a column's head: the sort column again flips the direction, another column becomes
    // the sort column, ascending. Then sorts the orders by the column's property; false, and the
    // orders left in place, when the property has no comparer (the new column and direction stay).
    bool ColumnClicked(TviewerExportPropertyOrder property, TviewerSimOrderList& orders);
    // The order after a run: by number, ascending, with the state the run leaves (the ID
    // column as the sort column), so that a first click on the number column sorts ascending.
    void SortAfterRun(TviewerSimOrderList& orders);

    std::optional<TviewerExportPropertyOrder> column() const { return column_; }
    bool descending() const { return descending_; }

private:
    std::optional<TviewerExportPropertyOrder> column_;
    bool descending_ = false;
};

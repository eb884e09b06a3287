#pragma once
// What the two lists of critical supplies show, without widgets: the columns, the texts of a
// row, the comparers of the pair list and the sort state a column click changes. The purchase
// list shows purchases; the pair list shows each customer order with one purchase that delays
// it.

#include "data/base/dataSort.h"
#include "foundation/text/translate.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConfig;
class TviewerDataBestellung;
class TviewerDataCriticalCustomerSupplyElem;
struct TviewerSimulationSettings;

// A column of a list: caption (message id), width (0: the default) and tag (0: not sortable).
struct TviewerSupplyListColumn {
    const char* caption;
    int width;
    int tag;
};

// The columns of "Liste kritischer Bestellungen" and of "Liste verspäteter Kundenaufträge mit
// kritischen Bestellungen", in list order.
const QList<TviewerSupplyListColumn>& SupplyListColumns();
const QList<TviewerSupplyListColumn>& CustomerSupplyListColumns();

// The cell texts of a row (rowIndex from 0; the first cell is the running number).
QStringList SupplyRowTexts(const TviewerDataBestellung& purchase, int rowIndex,
                           const TConfig& config);
QStringList CustomerSupplyRowTexts(const TviewerDataCriticalCustomerSupplyElem& pair, int rowIndex,
                                   const TConfig& config);
// Gives every customer order of the list its actual date once, so that the current delay
// shows and sorts alike, whichever rows were painted (as settings say without suppliers' dates).
void PrepareCustomerSupplyRows(const QList<TviewerDataCriticalCustomerSupplyElem*>& pairs,
                               const TviewerSimulationSettings& settings);

using TviewerSupplyComparer = int (*)(const TviewerDataBestellung*, const TviewerDataBestellung*);
using TviewerCustSupplyComparer = int (*)(const TviewerDataCriticalCustomerSupplyElem*,
                                          const TviewerDataCriticalCustomerSupplyElem*);
// The comparer of a column tag; nullptr for a column that cannot be sorted.
TviewerSupplyComparer SupplyComparer(int tag);
TviewerCustSupplyComparer CustomerSupplyComparer(int tag);

// The comparers of the pair list: the customer order's fields fall back to the order number,
// the purchase's fields compare the purchases as the purchase list does.
using TCustSupply = TviewerDataCriticalCustomerSupplyElem;
int CompareCustSupplyByOrderNummer(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByCustomerName(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByOpenQuantity(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByCompareDate(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyBySupplyDelay(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByCurrentDelay(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyBySupplyNummer(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByBeschaffungsstatus(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByContractManufacturing(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByLieferantennr(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByLieferantenname(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByEndTime(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByArtikelNummer(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByArtikelKurzname(const TCustSupply* Item1, const TCustSupply* Item2);
int CompareCustSupplyByArtikelName(const TCustSupply* Item1, const TCustSupply* Item2);

// The sort state of one list window: no comparer, ascending and tag 0 when it is made.
template <class Row> class TviewerSupplyListSort {
public:
    using Comparer = int (*)(const Row*, const Row*);

    // Compares two rows: 0 without a chosen comparer, else its result, negated while descending.
    int Compare(const Row* a, const Row* b) const {
        if (!comparer_)
            return 0;
        const int result = comparer_(a, b);
        return descending_ ? -result : result;
    }
    // A click on the column of that tag: the same tag again toggles the direction, another
    // starts ascending. False, and nothing changed, when the column has no comparer.
    bool ColumnClick(int tag, Comparer comparer) {
        if (!comparer)
            return false;
        descending_ = tag == lastTag_ ? !descending_ : false;
        comparer_ = comparer;
        lastTag_ = tag;
        return true;
    }
    // Sorts the rows in place by the chosen column.
    void Sort(QList<Row*>& rows) const {
        SortByCompare(rows, [this](const Row* a, const Row* b) { return Compare(a, b); });
    }
    bool descending() const { return descending_; }

private:
    Comparer comparer_ = nullptr;
    bool descending_ = false;
    int lastTag_ = 0;
};

inline constexpr const char* notSortableText =
    TranslateLater("Nach dieser Spalte kann nicht sortiert werden.");

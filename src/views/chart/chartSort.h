#pragma once
// The orders in which charts sort their lines and lines their bars. Every rule is a three-way
// comparison (negative, 0, positive) for std::stable_sort; rules that the sorting chart may
// reverse take the `reverse` flag, and every rule ends with the entity's own key, so that equal
// lines always come in the same order.

#include "foundation/properties/propertyCatalogue.h"

class TviewerDataRessource;

// -1, 0 or 1 as a sorts before, with or after b.
template <class T> int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two resource lines by the chart's sort key (reversed with `reverse`), ties by DisplayOrder
// ascending in both directions, then by the resources' keys. sortUserIndex names the
// user-defined property of vepResUserDefined. Keys without a rule of their own leave the
// order to DisplayOrder.
int CompareResourceLines(const TviewerDataRessource& a, int displayOrderA,
                         const TviewerDataRessource& b, int displayOrderB,
                         TviewerExportPropertyResource key, bool reverse, int sortUserIndex);
// Whether the key has a rule of its own: the keys a resource chart offers to sort by.
bool IsSortableResourceKey(TviewerExportPropertyResource key);

class TviewerChartAG;

// Bar orders, ascending; each ends with the operation's ID. A bar whose operation is gone
// comes first.
// Operation start: folded lines before drawing, order lines by default.
int CompareBarsByStart(const TviewerChartAG* a, const TviewerChartAG* b);
// Position number (case-sensitive), work-sheet number, the order's sequence number.
int CompareBarsByPositionsnr(const TviewerChartAG* a, const TviewerChartAG* b);
int CompareBarsByArbeitsscheinnr(const TviewerChartAG* a, const TviewerChartAG* b);
int CompareBarsBySequence(const TviewerChartAG* a, const TviewerChartAG* b);
// Virtual row, then start: the hit test of a folded line.
int CompareBarsByVirtualRow(const TviewerChartAG* a, const TviewerChartAG* b);
// Row descending (the top row first), then start: the hit test of an expanded line.
int CompareBarsByRowDescending(const TviewerChartAG* a, const TviewerChartAG* b);

class TviewerDataProzess;

// Process items of order lines (purchases, relocations, job infos) by their process's planned
// end, or by the number of its requirements and then the planned end; both end with the key.
int CompareProcessItemsByStop(const TviewerDataProzess* a, const TviewerDataProzess* b);
int CompareProcessItemsByRequirements(const TviewerDataProzess* a, const TviewerDataProzess* b);

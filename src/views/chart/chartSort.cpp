/*
 * Compares chart lines, bars and process items for sorting. A resource line comparison looks its
 * key up in a table, applies the reversal to that key's result alone and settles ties by display
 * order and then by CompareOriginalID. Bar comparisons by an operation's property go through one
 * helper, which deals with bars lacking an operation before it calls the operation comparison. The
 * two row orders compare rows first and fall back to the start order, so they treat such bars the
 * same way within a row.
 */
#include "views/chart/chartSort.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "views/chart/chartAG.h"

#include <QString>
#include <algorithm>

namespace {

// QString::compare promises only a sign, so its result is reduced to -1, 0 or 1 like the other
// comparisons here.
int Ordinal(const QString& a, const QString& b) {
    return CompareValues(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// The upper resources' texts; lines with an upper resource come before those without.
template <class Text>
int CompareUpperResources(const TviewerDataRessource& a, const TviewerDataRessource& b, Text text) {
    const TviewerDataRessource* upperA = a.upperRes();
    const TviewerDataRessource* upperB = b.upperRes();
    // With a single upper resource missing, false sorts before true: if a has none the result is 1
    // and a goes last. With both missing the lines tie.
    if (!upperA || !upperB)
        return CompareValues(upperA == nullptr, upperB == nullptr);
    return Ordinal(text(*upperA), text(*upperB));
}

// A resource line as the sort keys see it.
struct TResourceLine {
    // A reference, so this view is meant to live only as long as the comparison it is built for.
    const TviewerDataRessource& resource;
    int displayOrder;
};

// The keys a resource chart sorts its lines by, each with its comparison alone, ascending;
// sortUserIndex names the user-defined property of vepResUserDefined.
struct TResourceSortKey {
    TviewerExportPropertyResource key;
    int (*compare)(const TResourceLine& a, const TResourceLine& b, int sortUserIndex);
};

using enum TviewerExportPropertyResource;
using TLine = const TResourceLine&;

// Entries are found by key, so their order has no effect. An entry added here also makes its key
// pass IsSortableResourceKey, which searches the same table.
constexpr TResourceSortKey resourceSortKeys[] = {
    {vepResOriginalID,
     [](TLine a, TLine b, int) { return Ordinal(a.resource.originalID, b.resource.originalID); }},
    {vepResID, [](TLine a, TLine b, int) { return CompareValues(a.resource.ID, b.resource.ID); }},
    {vepResName, [](TLine a, TLine b, int) { return Ordinal(a.resource.name, b.resource.name); }},
    {vepResShortName,
     [](TLine a, TLine b, int) { return Ordinal(a.resource.kurzname, b.resource.kurzname); }},
    {vepResNo, [](TLine a, TLine b, int) { return Ordinal(a.resource.Nummer, b.resource.Nummer); }},
    {vepResGroupName,
     [](TLine a, TLine b, int) {
         return CompareUpperResources(a.resource, b.resource,
                                      [](const TviewerDataRessource& r) { return r.name; });
     }},
    {vepResGroupID,
     [](TLine a, TLine b, int) {
         return CompareUpperResources(a.resource, b.resource,
                                      [](const TviewerDataRessource& r) { return r.originalID; });
     }},
    {vepResCapa,
     [](TLine a, TLine b, int) { return CompareValues(a.resource.Anzahl, b.resource.Anzahl); }},
    {vepResDisplayNo,
     [](TLine a, TLine b, int) { return CompareValues(a.displayOrder, b.displayOrder); }},
    {vepResOpRatio,
     [](TLine a, TLine b, int) {
         return CompareValues(a.resource.Leistungsgrad, b.resource.Leistungsgrad);
     }},
    {vepResMandant,
     [](TLine a, TLine b, int) {
         return CompareValues(a.resource.mandantIdx, b.resource.mandantIdx);
     }},
    {vepResUserDefined,
     [](TLine a, TLine b, int sortUserIndex) {
         return CompareAdditionalProperty(&a.resource, &b.resource, sortUserIndex,
                                          dataFormatSettings());
     }},
};

const TResourceSortKey* FindResourceSortKey(TviewerExportPropertyResource key) {
    // A linear search over the key member; nullptr tells the callers that the key has no rule.
    const auto found = std::ranges::find(resourceSortKeys, key, &TResourceSortKey::key);
    return found == std::end(resourceSortKeys) ? nullptr : found;
}

// The operations' comparison; a bar without operation first.
int CompareOperations(const TviewerChartAG* a, const TviewerChartAG* b,
                      int (*compare)(const TviewerDataAG*, const TviewerDataAG*)) {
    // The arguments are swapped so that a missing operation sorts first: if only a lacks one,
    // false is compared with true and gives -1. Two such bars tie, and compare is never called
    // with a null pointer.
    if (!a->origAG || !b->origAG)
        return CompareValues(b->origAG == nullptr, a->origAG == nullptr);
    return compare(a->origAG, b->origAG);
}

// A row number first, then the operations' start.
int CompareRowThenStart(int rowA, int rowB, const TviewerChartAG* a, const TviewerChartAG* b) {
    // The start decides only within the same row.
    const int byRow = CompareValues(rowA, rowB);
    return byRow != 0 ? byRow : CompareBarsByStart(a, b);
}

} // namespace

int CompareResourceLines(const TviewerDataRessource& a, int displayOrderA,
                         const TviewerDataRessource& b, int displayOrderB,
                         TviewerExportPropertyResource key, bool reverse, int sortUserIndex) {
    const TResourceSortKey* sortKey = FindResourceSortKey(key);
    // A key without a rule counts as a tie, which hands the decision to the display order below.
    const int byKey =
        sortKey ? sortKey->compare({a, displayOrderA}, {b, displayOrderB}, sortUserIndex) : 0;
    // Only the key's result is negated. Lines with equal keys and display orders 3 and 5 keep that
    // order in both directions.
    if (byKey != 0)
        return reverse ? -byKey : byKey;
    if (displayOrderA != displayOrderB)
        return CompareValues(displayOrderA, displayOrderB);
    return CompareOriginalID(&a, &b);
}

bool IsSortableResourceKey(TviewerExportPropertyResource key) {
    return FindResourceSortKey(key) != nullptr;
}

int CompareBarsByStart(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareOperations(a, b, [](const TviewerDataAG* x, const TviewerDataAG* y) {
        return CompareProcByStartIst(x, y);
    });
}

int CompareBarsByPositionsnr(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareOperations(a, b, CompareAGByPositionsnr);
}

int CompareBarsByArbeitsscheinnr(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareOperations(a, b, CompareAGByArbeitsscheinnr);
}

int CompareBarsBySequence(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareOperations(a, b, CompareAGByAuftragReihenfolgezahl);
}

// GetAGIndexByPos searches a folded line's bars by this order, row by row, so both must use
// VirtualSearchLineNr.
int CompareBarsByVirtualRow(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareRowThenStart(a->VirtualSearchLineNr, b->VirtualSearchLineNr, a, b);
}

// Swapping only the row numbers makes rows descend while starts still ascend: for a in row 3 and b
// in row 1 it compares 1 with 3, gives -1 and puts a first.
int CompareBarsByRowDescending(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareRowThenStart(b->DisplayLineNr, a->DisplayLineNr, a, b);
}

int CompareProcessItemsByStop(const TviewerDataProzess* a, const TviewerDataProzess* b) {
    const int byStop = CompareValues(a->StopSoll, b->StopSoll);
    return byStop != 0 ? byStop : CompareOriginalID(a, b);
}

// Equal counts fall through to the planned stop, and equal stops to CompareOriginalID.
int CompareProcessItemsByRequirements(const TviewerDataProzess* a, const TviewerDataProzess* b) {
    const int byCount = CompareValues(a->BedarfList.Count(), b->BedarfList.Count());
    return byCount != 0 ? byCount : CompareProcessItemsByStop(a, b);
}

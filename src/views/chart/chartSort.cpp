#include "views/chart/chartSort.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "views/chart/chartAG.h"

#include <QString>

namespace {

int Ordinal(const QString& a, const QString& b) {
    return CompareValues(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// The upper resources' texts; lines with an upper resource come before those without.
template <class Text>
int CompareUpperResources(const TviewerDataRessource& a, const TviewerDataRessource& b, Text text) {
    const TviewerDataRessource* upperA = a.upperRes();
    const TviewerDataRessource* upperB = b.upperRes();
    if (!upperA || !upperB)
        return CompareValues(upperA == nullptr, upperB == nullptr);
    return Ordinal(text(*upperA), text(*upperB));
}

// The sort key's comparison alone, ascending.
int CompareResourceKey(const TviewerDataRessource& a, int displayOrderA,
                       const TviewerDataRessource& b, int displayOrderB,
                       TviewerExportPropertyResource key, int sortUserIndex) {
    using enum TviewerExportPropertyResource;
    switch (key) {
    case vepResOriginalID:
        return Ordinal(a.originalID, b.originalID);
    case vepResID:
        return CompareValues(a.ID, b.ID);
    case vepResName:
        return Ordinal(a.name, b.name);
    case vepResShortName:
        return Ordinal(a.kurzname, b.kurzname);
    case vepResNo:
        return Ordinal(a.Nummer, b.Nummer);
    case vepResGroupName:
        return CompareUpperResources(a, b, [](const TviewerDataRessource& r) { return r.name; });
    case vepResGroupID:
        return CompareUpperResources(a, b,
                                     [](const TviewerDataRessource& r) { return r.originalID; });
    case vepResCapa:
        return CompareValues(a.Anzahl, b.Anzahl);
    case vepResDisplayNo:
        return CompareValues(displayOrderA, displayOrderB);
    case vepResOpRatio:
        return CompareValues(a.Leistungsgrad, b.Leistungsgrad);
    case vepResMandant:
        return CompareValues(a.mandantIdx, b.mandantIdx);
    case vepResUserDefined:
        return CompareAdditionalProperty(&a, &b, sortUserIndex, dataFormatSettings());
    default:
        return 0;
    }
}

// The operations' comparison; a bar without operation first.
int CompareOperations(const TviewerChartAG* a, const TviewerChartAG* b,
                      int (*compare)(const TviewerDataAG*, const TviewerDataAG*)) {
    if (!a->origAG || !b->origAG)
        return CompareValues(b->origAG == nullptr, a->origAG == nullptr);
    return compare(a->origAG, b->origAG);
}

// A row number first, then the operations' start.
int CompareRowThenStart(int rowA, int rowB, const TviewerChartAG* a, const TviewerChartAG* b) {
    const int byRow = CompareValues(rowA, rowB);
    return byRow != 0 ? byRow : CompareBarsByStart(a, b);
}

} // namespace

int CompareResourceLines(const TviewerDataRessource& a, int displayOrderA,
                         const TviewerDataRessource& b, int displayOrderB,
                         TviewerExportPropertyResource key, bool reverse, int sortUserIndex) {
    const int byKey = CompareResourceKey(a, displayOrderA, b, displayOrderB, key, sortUserIndex);
    if (byKey != 0)
        return reverse ? -byKey : byKey;
    if (displayOrderA != displayOrderB)
        return CompareValues(displayOrderA, displayOrderB);
    return CompareOriginalID(&a, &b);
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

int CompareBarsByPageRow(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareRowThenStart(a->StartY, b->StartY, a, b);
}

int CompareBarsByVirtualRow(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareRowThenStart(a->VirtualSearchLineNr, b->VirtualSearchLineNr, a, b);
}

int CompareBarsByRowDescending(const TviewerChartAG* a, const TviewerChartAG* b) {
    return CompareRowThenStart(b->DisplayLineNr, a->DisplayLineNr, a, b);
}

int CompareProcessItemsByStop(const TviewerDataProzess* a, const TviewerDataProzess* b) {
    const int byStop = CompareValues(a->StopSoll, b->StopSoll);
    return byStop != 0 ? byStop : CompareOriginalID(a, b);
}

int CompareProcessItemsByRequirements(const TviewerDataProzess* a, const TviewerDataProzess* b) {
    const int byCount = CompareValues(a->BedarfList.Count(), b->BedarfList.Count());
    return byCount != 0 ? byCount : CompareProcessItemsByStop(a, b);
}

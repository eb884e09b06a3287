#include "exchange/export/exportSelection.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/dataServices.h"

#include <algorithm>

namespace {

// The lists of the order-like processes that carry ExportSelect.
template <class Visit> void ForEachSelectableList(TviewerData& data, Visit visit) {
    visit(*data.Auftraege);
    visit(*data.Kundenauftraege);
    visit(*data.Bestellungen);
}

} // namespace

void ExportSelectAll(TviewerData& data) {
    ForEachSelectableList(data, [](TviewerDataAuftragBaseList& list) { list.ExportSelectAll(); });
}

void ExportUnselectAll(TviewerData& data) {
    ForEachSelectableList(data, [](TviewerDataAuftragBaseList& list) { list.ExportUnselectAll(); });
}

void ExportSetFromFilter(TviewerData& data, bool setStatus, const TConfigValues& settings) {
    ForEachSelectableList(data, [setStatus, &settings](TviewerDataAuftragBaseList& list) {
        list.ExportSetFromFilter(setStatus, settings);
    });
}

void SetExportSelectOrderNetForFilteredAG(TviewerData& data, const TConfigValues& settings) {
    for (TviewerDataAuftrag* order : *data.Auftraege)
        order->ExportSelect = false;
    // Stores the filter's answer in filterMatched; nothing when the filter is inactive.
    if (!ApplyFilterAndCount(data, settings).filterActive)
        return;
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        const QList<TviewerDataAG*>& operations = order->AGs();
        const bool matched = std::any_of(operations.begin(), operations.end(),
                                         [](const TviewerDataAG* ag) { return ag->filterMatched; });
        // A further matched operation of the same order would select the same trees again.
        if (!matched || order->ExportSelect)
            continue;
        for (TviewerDataAuftrag* treeOrder : order->CreatePrimaryOrderTreeList())
            treeOrder->ExportSelect = true;
    }
}

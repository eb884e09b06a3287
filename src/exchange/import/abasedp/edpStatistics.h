#pragma once
// How many records each query kind brought at the last EDP import and how many seconds it
// took, so that the progress display can tell what to expect. Kept in "lastCount.qmf" in the
// working folder, one line "<kind's identifier name>=<records>=<seconds>" per kind, in the
// system code page. Only the kinds viqOrderProductionList through viqSimOrders are kept; -1
// stands for no figure yet.

#include "foundation/erp/importQuery.h"

#include <QString>
#include <array>

class TEdpImportStatistics {
public:
    TEdpImportStatistics();

    // Takes the figures of the file when it exists. A line that names no kind or whose figures
    // are no whole numbers is passed over: one bad line must not stop every EDP import.
    void Load(const QString& aFileName);
    // Raises EFileError when the file cannot be written.
    void Save(const QString& aFileName) const;

    int LastImportCount(TviewerImportQuery aKind) const {
        return counts_[ImportQueryOrdinal(aKind)];
    }
    int LastImportSeconds(TviewerImportQuery aKind) const {
        return seconds_[ImportQueryOrdinal(aKind)];
    }
    void Set(TviewerImportQuery aKind, int aCount, int aSeconds);
    // The sums of the figures that exist.
    int TotalCount() const;
    int TotalSeconds() const;

private:
    std::array<int, ImportQueryCount> counts_{};
    std::array<int, ImportQueryCount> seconds_{};
};

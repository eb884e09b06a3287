/*
 * Keeps the record counts and durations of the last import in two arrays indexed by the ordinal of
 * the query kind. Loading, setting and saving work on these arrays, and the totals add up their
 * positive figures. Saving and summing stop at the last kept kind.
 */
#include "exchange/import/abasedp/edpStatistics.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"

#include <QFileInfo>
#include <numeric>

namespace {
// viqOrderProductionList through viqSimOrders.
constexpr int keptKinds = ImportQueryOrdinal(TviewerImportQuery::viqSimOrders) + 1;

// Passes over the -1 of an unknown figure, which would otherwise lower the total: 120, -1 and 30
// give 150.
int SumOfKnown(const std::array<int, ImportQueryCount>& figures) {
    return std::accumulate(figures.begin(), figures.begin() + keptKinds, 0,
                           [](int sum, int figure) { return figure > 0 ? sum + figure : sum; });
}
} // namespace

TEdpImportStatistics::TEdpImportStatistics() {
    std::fill_n(counts_.begin(), keptKinds, -1);
    std::fill_n(seconds_.begin(), keptKinds, -1);
}

void TEdpImportStatistics::Load(const QString& aFileName) {
    // Without a file the figures stay as they are, -1 for the kept kinds of a new object.
    if (!QFileInfo::exists(LocalPath(aFileName)))
        return;
    QStringList lines;
    LoadAnsiTextFile(lines, aFileName, unboundedFileSize, TLinkAtName::refuse);
    for (const QString& line : lines) {
        const QStringList parts = SplitToArray(line, QStringLiteral("="));
        const std::optional<TviewerImportQuery> kind = ImportQueryFromName(parts[0]);
        bool countOk = false;
        bool secondsOk = false;
        // value() gives an empty text for a missing part and toInt then fails, so a line with one
        // figure is passed over whole, without a half-set pair.
        const int count = parts.value(1).toInt(&countOk);
        const int seconds = parts.value(2).toInt(&secondsOk);
        if (kind && countOk && secondsOk)
            Set(*kind, count, seconds);
    }
}

void TEdpImportStatistics::Save(const QString& aFileName) const {
    TStringListNoBOM lines;
    for (int ordinal = 0; ordinal < keptKinds; ++ordinal)
        lines.append(ImportQueryName(static_cast<TviewerImportQuery>(ordinal)) + u'=' +
                     QString::number(counts_[ordinal]) + u'=' + QString::number(seconds_[ordinal]));
    lines.SaveToFile(aFileName);
}

void TEdpImportStatistics::Set(TviewerImportQuery aKind, int aCount, int aSeconds) {
    counts_[ImportQueryOrdinal(aKind)] = aCount;
    seconds_[ImportQueryOrdinal(aKind)] = aSeconds;
}

int TEdpImportStatistics::TotalCount() const {
    return SumOfKnown(counts_);
}

int TEdpImportStatistics::TotalSeconds() const {
    return SumOfKnown(seconds_);
}

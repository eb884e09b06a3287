#include "exchange/import/files/customizedFileJoin.h"

#include "data/base/dataGeneric.h"
#include "foundation/sortedRuns.h"
#include "foundation/text/unitSearch.h"

#include <algorithm>

namespace {

constexpr QChar keySeparator = u'#';

struct TKeyedLine {
    TviewerDataKeyHead head; // of the key
    QStringView key;
    QStringView line;
    std::size_t position; // among the lines given

    // The key order of QStringView, the heads deciding first.
    friend bool operator<(const TKeyedLine& a, const TKeyedLine& b) {
        return a.head != b.head ? a.head < b.head : a.key < b.key;
    }
};

// The first "#" of the line, -1 when none; eight units to a step, as every line of both files
// is cut here.
qsizetype FirstSeparator(QStringView line) {
    return unitSearch::FindEither(line, keySeparator.unicode(), keySeparator.unicode(), 0);
}

// The text before the first "#"; a line without one has no key.
QStringView KeyOf(QStringView line) {
    const qsizetype separator = FirstSeparator(line);
    return separator < 0 ? QStringView() : line.first(separator);
}

// The keys are cut once, not at every comparison; QStringView compares by UTF-16 code unit.
// The sort moves the heads with the lines' positions, half the size of the lines' entries,
// and puts the entries in order once at the end. The runs of keys a file holds in the order
// of their numbers are merged (sortedRuns.h); the sort is stable either way.
std::vector<TKeyedLine> SortedByKey(std::span<const QStringView> lines) {
    struct TKeyedPosition {
        TviewerDataKeyHead head;
        std::size_t position;
    };
    std::vector<TKeyedLine> keyed;
    std::vector<TKeyedPosition> order;
    keyed.reserve(lines.size());
    order.reserve(lines.size());
    for (const QStringView line : lines) {
        const QStringView key = KeyOf(line);
        keyed.push_back({TviewerDataKeyHead::Of(key), key, line, keyed.size()});
        order.push_back({keyed.back().head, keyed.size() - 1});
    }
    const auto less = [&keyed](const TKeyedPosition& a, const TKeyedPosition& b) {
        if (a.head != b.head)
            return a.head < b.head;
        return keyed[a.position].key < keyed[b.position].key;
    };
    if (!MergeSortedRuns(order.begin(), order.end(), less))
        std::stable_sort(order.begin(), order.end(), less);
    std::vector<TKeyedLine> sorted;
    sorted.reserve(keyed.size());
    for (const TKeyedPosition& entry : order)
        sorted.push_back(keyed[entry.position]);
    return sorted;
}

// A keyed line has a "#" after its key.
QStringView ColumnsAfterKey(QStringView line) {
    return line.sliced(FirstSeparator(line) + 1);
}

} // namespace

TviewerCustomizedJoin::TviewerCustomizedJoin(std::span<const QStringView> mainLines,
                                             TTextLines customizedLines, int customizedColumnCount)
    : customizedLines_(std::move(customizedLines)),
      emptyColumns_(std::max(customizedColumnCount, 0), keySeparator) {
    const std::vector<TKeyedLine> extras = SortedByKey(customizedLines_.Lines());
    for (auto later = extras.cbegin(); later != extras.cend(); ++later)
        if (later != extras.cbegin() && !later->key.isEmpty() && later->key == (later - 1)->key &&
            (duplicateKeys_.isEmpty() || duplicateKeys_.constLast() != later->key))
            duplicateKeys_.append(later->key.toString());
    records_.reserve(mainLines.size());
    auto cursor = extras.cbegin();
    for (const TKeyedLine& record : SortedByKey(mainLines)) {
        while (cursor != extras.cend() && *cursor < record)
            ++cursor;
        const bool matches =
            !record.key.isEmpty() && cursor != extras.cend() && cursor->key == record.key;
        records_.push_back({record.line,
                            matches ? ColumnsAfterKey(cursor->line) : QStringView(emptyColumns_),
                            record.position});
    }
}

void TviewerCustomizedJoin::ReadLine(qsizetype index, QString& line) const {
    const TJoinedRecord& record = records_[static_cast<std::size_t>(index)];
    line.resize(record.mainLine.size() + record.addedColumns.size());
    QChar* const added = std::copy(record.mainLine.cbegin(), record.mainLine.cend(), line.data());
    std::copy(record.addedColumns.cbegin(), record.addedColumns.cend(), added);
}

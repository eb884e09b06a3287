/*
 * Joins two line lists on their leading key: both are sorted under one comparison, then a single
 * cursor moves forward through the supplementary lines as the main lines pass, so the merge itself
 * never steps back.
 */
#include "exchange/import/customizedFileJoin.h"

#include "foundation/helpFunctions.h"

#include <algorithm>
#include <vector>

namespace {

const QString keySeparator = QStringLiteral("#");

struct TKeyedLine {
    QString key;
    // Points into the caller's list, which must stay alive and unchanged while the sorted entries
    // are in use.
    const QString* line;
};

// The keys are cut once, not at every comparison; QString compares by UTF-16 code unit.
std::vector<TKeyedLine> SortedByKey(const QStringList& lines) {
    std::vector<TKeyedLine> keyed;
    keyed.reserve(lines.size());
    for (const QString& line : lines)
        keyed.push_back({TextBefore(line, keySeparator), &line});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const TKeyedLine& a, const TKeyedLine& b) { return a.key < b.key; });
    return keyed;
}

// A keyed line has a "#" after its key.
QString ColumnsAfterKey(const QString& line) {
    return line.sliced(line.indexOf(keySeparator) + 1);
}

} // namespace

QStringList JoinCustomizedLines(const QStringList& mainLines, const QStringList& customizedLines,
                                int customizedColumnCount) {
    const std::vector<TKeyedLine> records = SortedByKey(mainLines);
    const std::vector<TKeyedLine> extras = SortedByKey(customizedLines);
    const QString emptyColumns(std::max(customizedColumnCount, 0), u'#');

    QStringList joined;
    joined.reserve(mainLines.size());
    auto cursor = extras.cbegin();
    for (const TKeyedLine& record : records) {
        // Skips smaller keys only and stops on a match, so with main keys A, A, B the second A
        // still finds the supplementary line that the first one took.
        while (cursor != extras.cend() && cursor->key < record.key)
            ++cursor;
        const bool matches =
            !record.key.isEmpty() && cursor != extras.cend() && cursor->key == record.key;
        joined.append(*record.line + (matches ? ColumnsAfterKey(*cursor->line) : emptyColumns));
    }
    return joined;
}

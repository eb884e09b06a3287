/*
 * Sorts operations by the value a column shows for them. The column's property decides whether the
 * values are compared as times, numbers or text. For times and numbers a second column of the same
 * property is built that writes a fixed format, and its texts are read back into keys. The
 * operations are then ordered by key and written back into the list they came from. Within one
 * sort the keys share one kind, so a number is never compared with a text.
 */
#include "session/opList/agListSort.h"

#include "data/operation/dataOperation.h"
#include "data/propertyFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyEntries.h"
#include "foundation/text/formatSettings.h"

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace {

// Times sort by their instant and durations by their length; every other value by its text.
TviewerAGListSortKind SortKindOf(TviewerExportLineType valueKind) {
    switch (valueKind) {
    case TviewerExportLineType::veltTime:
        return TviewerAGListSortKind::date;
    case TviewerExportLineType::veltDuration:
        return TviewerAGListSortKind::number;
    case TviewerExportLineType::veltGeneric:
        break;
    }
    return TviewerAGListSortKind::text;
}

// A column of the same property that writes times as 14-digit time stamps and durations in
// seconds, so that its texts read back the same whatever the screen formats are.
std::unique_ptr<TviewerExportColGeneric> KeyColumn(const TviewerExportColGeneric& shown) {
    std::unique_ptr<TviewerExportColGeneric> key;
    switch (shown.PropType()) {
    case TviewerPropType::ptOrder:
        key = std::make_unique<TviewerEmbedInfoOrder>();
        break;
    case TviewerPropType::ptResource:
        key = std::make_unique<TviewerEmbedInfoResource>();
        break;
    default:
        key = std::make_unique<TviewerEmbedInfoAG>();
        break;
    }
    key->SetPropertyName(shown.PropertyName());
    key->timeMode = TviewerExportTimeMode::vetmTimestamp;
    key->durationMode = TviewerExportDurationMode::vedmSeond;
    return key;
}

bool AllDigits(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

using TSortKey = std::variant<QString, double>;

TSortKey ReadKey(const QString& text, TviewerAGListSortKind kind, TDateTime now) {
    switch (kind) {
    case TviewerAGListSortKind::date: {
        // The length test also rejects an empty text, which AllDigits alone would let through.
        // Such texts become 0 and then now, so operations without a date sort as if they lay at
        // the present moment.
        const TDateTime date =
            text.size() >= 8 && AllDigits(text) ? TimestampToDateTime(text) : TDateTime(0);
        return date > 0 ? date : now;
    }
    case TviewerAGListSortKind::number: {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        // A text that is no number counts as 0 and sorts with the durations of zero.
        return ok ? number : 0.0;
    }
    case TviewerAGListSortKind::text:
        break;
    }
    return text;
}

} // namespace

TviewerAGListSortKind ColumnSortKind(const TviewerExportColGeneric& column) {
    const TviewerComboProp property = ColumnProp(column);
    return SortKindOf(BuiltInLineType(property.propType, property.propOrd));
}

int NextSortTag(int tag, int column) {
    // Clicks on column 2 give 3, -3, 3 and so on, and a click on another column starts ascending
    // again. The added 1 keeps column 0 apart from the unsorted state 0.
    return tag == column + 1 ? -(column + 1) : column + 1;
}

void SortAGList(QList<TviewerDataAG*>& operations, const TviewerExportColGeneric& column,
                bool descending, TDateTime now, const TConfigValues& settings) {
    const TviewerAGListSortKind kind = ColumnSortKind(column);
    const std::unique_ptr<TviewerExportColGeneric> keyColumn =
        kind == TviewerAGListSortKind::text ? nullptr : KeyColumn(column);
    const TviewerExportColGeneric& readColumn = keyColumn ? *keyColumn : column;
    // Text columns sort by what the planner reads; the key columns write "." decimals.
    const TviewerPropertyFormat format = TviewerPropertyFormat::FromSettings(
        settings, keyColumn ? TFormatSettings() : DisplayFormatSettings());

    // The keys are built once per operation before the sort, so that the comparisons need not
    // fetch and parse the texts again.
    std::vector<std::pair<TSortKey, TviewerDataAG*>> keyed;
    keyed.reserve(std::size_t(operations.size()));
    for (TviewerDataAG* operation : operations)
        keyed.emplace_back(ReadKey(operation->GetEmbedInfoText(readColumn, format), kind, now),
                           operation);
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        // Descending swaps the operands instead of reversing the sorted list, so that operations
        // with equal keys keep their former order in both directions. Texts compare by character
        // code, so "10" comes before "9".
        return descending ? b.first < a.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        operations[qsizetype(i)] = keyed[i].second;
}

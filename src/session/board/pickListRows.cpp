/*
 * Filters records into numbered rows, finds the row a preset number selects and words a status;
 * rows point into the caller's entry list, which must outlive them unchanged.
 */
#include "session/board/pickListRows.h"

#include "foundation/text/translate.h"

QList<TviewerPickRow> PickListRows(const QList<TviewerPickEntry>& entries, const QString& filter) {
    QList<TviewerPickRow> rows;
    // The number counts kept rows, not entries: "A1", "B1", "A2" filtered by "A" give 1 and 2.
    for (const TviewerPickEntry& entry : entries)
        if (entry.id.contains(filter, Qt::CaseSensitive))
            rows.append({int(rows.size()) + 1, &entry});
    return rows;
}

std::optional<int> PresetPickRow(const QList<TviewerPickRow>& rows, const QString& presetID) {
    if (presetID.isEmpty())
        return std::nullopt;
    // Searching backwards lets the last duplicate win; the result is a 0-based index, not the
    // row's number.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows.at(i).entry->id == presetID)
            return i;
    return std::nullopt;
}

std::optional<QString> PickStatusText(int status) {
    static const char* const texts[] = {TranslateLater("Neu"), TranslateLater("Zertifiziert"),
                                        TranslateLater("In Entwicklung"),
                                        TranslateLater("Abgelaufen")};
    // The default status -1 ends here too.
    if (status < 0 || status >= int(std::size(texts)))
        return std::nullopt;
    return Translate(texts[status]);
}

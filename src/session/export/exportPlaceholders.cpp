/*
 * Fills in placeholders in one scan over the text: at each position it tries the table's four
 * names, and copies a single character when none fits.
 */
#include "session/export/exportPlaceholders.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <utility>

QString ReplaceExportPlaceholders(const QString& text,
                                  const TviewerExportPlaceholderValues& values) {
    const std::array<std::pair<QStringView, QString>, 4> placeholders{{
        {u"%ts", values.dataTimestamp},
        {u"%seq", values.lastSeqNo > 0 ? QString::number(values.lastSeqNo) : QString()},
        {u"%ip", values.ipAddress},
        {u"%user", values.userID},
    }};
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QStringView rest = QStringView(text).mid(pos);
        // None of the names begins another, so the table's order does not matter. Letters after a
        // name stay: with userID "u7", "%users" becomes "u7s".
        const auto match =
            std::find_if(placeholders.begin(), placeholders.end(),
                         [&rest](const auto& entry) { return rest.startsWith(entry.first); });
        if (match == placeholders.end()) {
            result += text[pos++];
            continue;
        }
        result += match->second;
        pos += match->first.size();
    }
    return result;
}

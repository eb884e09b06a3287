#pragma once
// The pieces shared by the two texts in which a filter is stored, the rule text and the flags
// text: fields joined by "#", flags as "1" and "0".

#include <QString>

inline const QString filterFieldSeparator = QStringLiteral("#");

inline QString FilterFlagText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Only "1" is true.
inline bool FilterFlagFromText(const QString& text) {
    return text == u"1";
}

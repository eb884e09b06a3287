#pragma once
// Instants as failure messages show them, to the minute, the second or the millisecond.

#include "foundation/dateTime.h"
#include "foundation/text/formatSettings.h"

#include <string>

inline std::string MinuteText(TDateTime instant) {
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn"), instant).toStdString();
}

inline std::string SecondText(TDateTime instant) {
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss"), instant).toStdString();
}

inline std::string MillisecondText(TDateTime instant) {
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss.zzz"), instant).toStdString();
}

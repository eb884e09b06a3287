#pragma once
// Instants of the calendar tests: the week of Monday, 8 January 2024, and the weeks around it.

#include "foundation/dateTime.h"

inline const TDateTime Monday = EncodeDate(2024, 1, 8);
inline const TDateTime Today = EncodeDate(2024, 1, 1);

// The instant day days after Monday (negative: before it) at hour:minute.
inline TDateTime At(int day, int hour, int minute = 0) {
    return Monday + day + (hour * 60 + minute) / 1440.0;
}

inline double Hours(double hours) {
    return hours / 24;
}

#pragma once
// An instant written as its date and time of day.

#include "foundation/dateTime.h"

inline TDateTime DateTimeAt(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

#pragma once
// The weekday sets of processes written as day numbers, as DaySet writes those of the settings.

#include "data/base/dataTypes.h"

#include <cstddef>
#include <initializer_list>

inline TWeekdays WeekdaySet(std::initializer_list<int> days) {
    TWeekdays set;
    for (const int day : days)
        set.set(static_cast<std::size_t>(day));
    return set;
}

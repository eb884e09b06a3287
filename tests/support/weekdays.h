#pragma once
// The weekday sets of processes written as day numbers, as DaySet writes those of the settings.

#include "data/base/dataTypes.h"

#include <cstddef>
#include <initializer_list>
#include <string>

inline TWeekdays WeekdaySet(std::initializer_list<int> days) {
    TWeekdays set;
    for (const int day : days)
        set.set(static_cast<std::size_t>(day));
    return set;
}

// The set as the exchange files write it: a digit per weekday, Monday first.
inline std::string WeekdayText(TWeekdays days) {
    std::string text;
    for (int day = 1; day <= 7; ++day)
        text += days.test(static_cast<std::size_t>(day)) ? '1' : '0';
    return text;
}

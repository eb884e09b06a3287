#pragma once
// The day and shift plans of the abas shift import, from which the shift plans of the plan are
// made.

#include "data/base/dataGeneric.h"
#include "data/base/ownedList.h"
#include "data/calendar/dataCalendar.h"

#include <QString>

// A pause of a day plan of the abas shift import (times of day).
class TViewerDataAbasTageplanpause {
public:
    double from = 0;
    double till = 0;
};

// A day plan of the abas shift import.
class TviewerDataAbasTagesplan : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    double from = 0; // time of day
    double till = 0;
    TviewerOwnedList<TViewerDataAbasTageplanpause> PauseList;
    QString name;
};

// A shift plan of the abas shift import.
class TviewerDataAbasSchichtplan : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    TTimeIntervallList Intervals;
};

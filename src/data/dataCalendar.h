#pragma once
// Shift plans, dated capacity exceptions and calendar entries: what decides whether a resource
// works at an instant. A shift plan repeats a cycle of intervals; an exception overrides the
// plans for a dated stretch; calendar entries are the ERP calendar's periods of a resource until
// they are turned into exceptions.

#include "data/dataGeneric.h"
#include "data/dataTypes.h"
#include "foundation/dateTime.h"

#include <QString>
#include <memory>

class TviewerDataRessource;

// One interval of a shift plan, in plan-relative days (day of the cycle plus time of day).
class TTimeIntervall {
public:
    QString name; // "Pause" for pauses
    double StartTime = 0;
    double EndTime = 0;
    bool aktiv = false;       // working time; false: pause or non-working time
    double leistungsgrad = 0; // efficiency in percent
    TviewerPauseType PauseType = TviewerPauseType::vptNone;
    bool leistungsgradSet = false; // the efficiency was given for this interval
};

// The intervals of one plan, ordered by StartTime and not overlapping before the first query.
class TTimeIntervallList : public TviewerOwnedList<TTimeIntervall> {};

// A shift plan: a cycle of LengthDays days that repeats from validFrom to validTill.
class TviewerDataPeriode : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    TDateTime validFrom = 0;
    TDateTime validTill = 0;
    int LengthDays = 0;         // must be positive before any query
    TDateTime PeriodSwitch = 0; // plan-relative point where the next cycle takes over; 0: none
    int offsetDays = 0;         // weekday of validFrom, Monday = 0
    TTimeIntervallList Intervalls;
    TTimeIntervallList dauertaktungIntervalls; // whole-day intervals of continuous cycling
};

// Shift plans, each list with its two built-in plans (not in the list itself): the standard
// plan built from the settings and the working-day calendar TLPeriode.
class TviewerDataPeriodeList : public TviewerDataGenericListOf<TviewerDataPeriode> {
    using Base = TviewerDataGenericListOf<TviewerDataPeriode>;

public:
    // Creates both built-in plans (without owner list); the list itself starts empty.
    explicit TviewerDataPeriodeList(TviewerData* ownerData = nullptr);

    std::unique_ptr<TviewerDataPeriode> standardPeriode;
    std::unique_ptr<TviewerDataPeriode> TLPeriode;
};

// A dated capacity exception: working time (aktiv) or time off for from <= t < till.
class TviewerDataZuAbschlag : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    TDateTime from = 0;
    TDateTime till = 0;
    bool aktiv = false;
    double leistungsgrad = 0;
    bool leistungsgradSet = false;
    bool pause = false;      // a state derived from a plan's pause interval
    bool manuelEdit = false; // created or changed by the planner
    QString Kommentar;
    TDateTime origDiiftime = 0; // working-time correction the standard importer applied
};

// An ERP calendar entry of a resource with its count of capacity units.
class TviewerDataCalendarEntry : public TviewerDataZuAbschlag {
public:
    using TviewerDataZuAbschlag::TviewerDataZuAbschlag;

    int Capacity = 0;
};

// The next calendar event of a resource with its origin.
class TKalenderEintrag : public TviewerDataZuAbschlag {
public:
    using TviewerDataZuAbschlag::TviewerDataZuAbschlag;

    TKalenderTyp eintragsTyp = TKalenderTyp::ktNone;
};

// Exceptions ordered by `from`, not overlapping: a resource's own or the factory calendar.
class TviewerDataZuAbschlagList : public TviewerDataGenericListOf<TviewerDataZuAbschlag> {
    using Base = TviewerDataGenericListOf<TviewerDataZuAbschlag>;

public:
    using Base::Base;

    int lastInactiveSearchIndex = -1;
    TviewerDataRessource* ownerResource = nullptr; // nullptr for the factory calendar
};

// The ERP calendar entries of a resource, in time order, until they are applied.
class TviewerDataCalendarEntryList : public TviewerOwnedList<TviewerDataCalendarEntry> {};

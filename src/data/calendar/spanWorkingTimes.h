#pragma once
// The working time of many resources over one span.

#include "foundation/dateTime.h"

#include <string>
#include <unordered_map>

class TviewerDataRessource;

// CalcAnalysisTotalTime(from, till) of many resources of a data set, without a walk over each one's
// whole calendar: the working time of the plans and the factory calendar is walked once for all
// resources whose plans have the same states (TviewerDataPeriodeList::StatesKey), and where one
// of a resource's own exceptions holds (up to its end or the next one's start, as the calendar
// reads them) the exception's time takes the place of the plans'. The same answer to the bit:
// a working time is a sum of differences of instants, and for instants of the years 1989 to
// 2079 every such difference and sum is exact, in any order. The plans, the factory calendar
// and the exceptions must not change while it is used.
class TviewerSpanWorkingTimes {
public:
    TviewerSpanWorkingTimes(TDateTime from, TDateTime till) : from_(from), till_(till) {}

    TDateTime Of(TviewerDataRessource& resource);
    TDateTime From() const { return from_; }
    TDateTime Till() const { return till_; }

private:
    TDateTime PlanTime(TviewerDataRessource& resource);

    const TDateTime from_;
    const TDateTime till_;
    std::unordered_map<std::string, TDateTime> planTimes_; // by the plans' StatesKey
};

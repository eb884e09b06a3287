// How long work takes on a resource: where work of a given length ends or starts on its
// calendar, and how much working time lies between two instants. The answers come from the
// walk that lays operations, so the two never disagree.
#include "data/calendar/dataLayoutWalk.h"
#include "data/resource/dataResource.h"

TDateTime TviewerDataRessource::CalcEndWithStartTimeAndPeriod(TDateTime startTime,
                                                              TDateTime Periode,
                                                              TDateTime setupPeriode,
                                                              bool aDontUseResEfficency,
                                                              const TviewerLayoutOptions& options) {
    return CalcStartWithEndTimeAndPeriod(startTime, Periode, setupPeriode,
                                         {.dontUseResEfficency = aDontUseResEfficency}, options);
}

TDateTime TviewerDataRessource::CalcStartWithEndTimeAndPeriod(TDateTime endTime, TDateTime Periode,
                                                              TDateTime setupPeriode,
                                                              TviewerWorkLayout layout,
                                                              const TviewerLayoutOptions& options) {
    if (Periode + setupPeriode <= 0)
        return endTime;
    return LaidWorkBound(this, endTime, setupPeriode, Periode, layout, options);
}

TDateTime TviewerDataRessource::CalcAnalysisTotalTime(TDateTime calcStart, TDateTime calcStop) {
    return WorkingTimeOnCalendar(OwnerData(), this, calcStart, calcStop, {});
}

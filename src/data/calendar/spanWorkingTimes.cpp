#include "data/calendar/spanWorkingTimes.h"

#include "data/calendar/dataLayoutWalk.h"
#include "data/resource/dataResource.h"

#include <algorithm>

TDateTime TviewerSpanWorkingTimes::Of(TviewerDataRessource& resource) {
    TDateTime total = PlanTime(resource);
    TviewerDataZuAbschlagList& exceptions = resource.ZuAbSchlaege;
    // Puts the list in time order and leaves the cursor after the last exception starting by
    // the span's start, the first that may hold an instant of the span.
    int cursor = -1;
    exceptions.GetElementAt(from_, cursor);
    for (int index = std::max(cursor - 1, 0);
         index < exceptions.Count() && exceptions[index]->from < till_; ++index) {
        const TviewerDataZuAbschlag& exception = *exceptions[index];
        const TDateTime from = std::max(exception.from, from_);
        TDateTime till = std::min(exception.till, till_);
        if (index + 1 < exceptions.Count())
            till = std::min(till, exceptions[index + 1]->from);
        if (till > from)
            total += (exception.aktiv ? till - from : 0) -
                     PlanWorkingTimeOnCalendar(resource, from, till);
    }
    return total;
}

TDateTime TviewerSpanWorkingTimes::PlanTime(TviewerDataRessource& resource) {
    const auto [place, isNew] = planTimes_.try_emplace(resource.Perioden.StatesKey(), 0);
    if (isNew)
        place->second = PlanWorkingTimeOnCalendar(resource, from_, till_);
    return place->second;
}

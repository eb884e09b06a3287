#include "data/calendar/spanWorkingTimes.h"
#include "data/data.h"
#include "sim/analyses/analyse.h"
#include "sim/model/simResourceKinds.h"
#include "sim/simSettings.h"

namespace {

double Percent(double part, double whole) {
    return whole != 0 ? part / whole * 100 : 0;
}

bool IsWorkCentre(const TviewerDataRessource& resource) {
    return resource.ResType == TviewerResourceType::vrtWorkCenter;
}

// The periods of the mode from the one that holds analyseStart while they start by
// analyseStop, each with its working times to compute.
std::vector<TviewerSpanWorkingTimes> AnalysePeriods(TviewerAnalyseTimemode timeMode,
                                                    TDateTime analyseStart, TDateTime analyseStop) {
    std::vector<TviewerSpanWorkingTimes> periods;
    for (TDateTime start = PeriodStart(timeMode, analyseStart); start <= analyseStop;
         start = NextPeriodStart(timeMode, start))
        periods.emplace_back(start, PeriodEnd(timeMode, start));
    return periods;
}

} // namespace

// --- One resource in one span -------------------------------------------------------------

TviewerAnalyseResource::TviewerAnalyseResource(TviewerDataRessource* Resource, TDateTime setFrom,
                                               TDateTime setTill, int searchStartIndex,
                                               bool aIncludeSubRes,
                                               TviewerSpanWorkingTimes* workingTimes)
    : origResource(Resource), from(setFrom), till(setTill) {
    if (!Resource)
        return;
    lastSearchIndex = searchStartIndex;
    BusyTime = Resource->CalcAnalysisBusyTime(from, till, SetupTime, lastSearchIndex, UsedVolume,
                                              BusyFV, BusyOffer, SimSettings());
    SetupPercent = Percent(SetupTime, BusyTime);
    CalcAvailAndTotalTime(*Resource, workingTimes);
    CalcVolume(*Resource);
    RecalcLoads();
    if (aIncludeSubRes && IsWorkCentre(*Resource))
        AddLowerResources(*Resource);
}

void TviewerAnalyseResource::CalcAvailAndTotalTime(TviewerDataRessource& resource,
                                                   TviewerSpanWorkingTimes* workingTimes) {
    if (IsWorkCentre(resource) && !resource.isPlanMGR)
        return; // its lower resources bring the capacity
    double units = 0;
    if (IsVolumeBasedResource(resource) && resource.volumeAsMultiCapa) {
        const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(from);
        units = record ? record->volume : 0;
    } else {
        units = resource.GetQuantityForTime(from);
    }
    if (units == 0)
        return;
    const TDateTime workingTime =
        workingTimes ? workingTimes->Of(resource) : resource.CalcAnalysisTotalTime(from, till);
    AvailTime = workingTime * units;
    TotalTime = (till - from) * units;
}

void TviewerAnalyseResource::CalcVolume(TviewerDataRessource& resource) {
    if (!IsVolumeBasedResource(resource))
        return;
    if (const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(from))
        AvailVolume = AvailableVolume(*record) * (till - from);
}

void TviewerAnalyseResource::AddLowerResources(TviewerDataRessource& resource) {
    if (resource.lowerResList().isEmpty())
        return;
    for (TviewerDataRessource* lower : resource.lowerResList())
        AddSubResultsToAnalyse(TviewerAnalyseResource(lower, from, till, 0, true));
    RecalcLoads();
}

void TviewerAnalyseResource::AddSubResultsToAnalyse(const TviewerAnalyseResource& aSubAnalyse) {
    BusyTime += aSubAnalyse.BusyTime;
    BusyFV += aSubAnalyse.BusyFV;
    BusyOffer += aSubAnalyse.BusyOffer;
    SetupTime += aSubAnalyse.SetupTime;
    UsedVolume += aSubAnalyse.UsedVolume;
    if (origResource && origResource->isPlanMGR)
        return; // planned itself: its own capacity stands
    AvailTime += aSubAnalyse.AvailTime;
    TotalTime += aSubAnalyse.TotalTime;
    AvailVolume += aSubAnalyse.AvailVolume;
}

void TviewerAnalyseResource::RecalcLoads() {
    loadAvail = Percent(BusyTime, AvailTime);
    loadTotal = Percent(BusyTime, TotalTime);
    loadVolume = Percent(UsedVolume, AvailVolume);
}

// --- Lists --------------------------------------------------------------------------------

void TviewerAnalyseResourceList::RunTimeAnalysisForResource(TviewerDataRessource* Resource,
                                                            TDateTime analyseStart,
                                                            TDateTime analyseStop,
                                                            TviewerAnalyseTimemode timeMode) {
    std::vector<TviewerSpanWorkingTimes> periods =
        AnalysePeriods(timeMode, analyseStart, analyseStop);
    RunTimeAnalysisForResource(Resource, periods);
}

void TviewerAnalyseResourceList::RunTimeAnalysisForResource(
    TviewerDataRessource* Resource, std::vector<TviewerSpanWorkingTimes>& periods) {
    Clear();
    origResource = Resource;
    int searchIndex = 0;
    for (TviewerSpanWorkingTimes& period : periods) {
        searchIndex = Add(std::make_unique<TviewerAnalyseResource>(
                              Resource, period.From(), period.Till(), searchIndex, false, &period))
                          ->lastSearchIndex;
    }
}

void TviewerAnalyseResourceList::RunResourceAnalysisForTime(TDateTime analyseStart,
                                                            TDateTime analyseStop,
                                                            bool aAnalyseTools) {
    Clear();
    origResource = nullptr;
    TviewerSpanWorkingTimes workingTimes(analyseStart, analyseStop);
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (aAnalyseTools || resource->ResType != TviewerResourceType::vrtTool)
            Add(std::make_unique<TviewerAnalyseResource>(resource, analyseStart, analyseStop, 0,
                                                         false, &workingTimes));
    }
}

void TviewerAnalyseAllResourcesList::RunTimeAnalysisAllResources(TDateTime analyseStart,
                                                                 TDateTime analyseStop,
                                                                 TviewerAnalyseTimemode timeMode,
                                                                 bool aVisibleOnly) {
    Clear();
    usedTimemode = timeMode;
    // Each period's working time is walked once for all resources on the same plans.
    std::vector<TviewerSpanWorkingTimes> periods =
        AnalysePeriods(timeMode, analyseStart, analyseStop);
    TListIndex index;
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (!aVisibleOnly || resource->views.Has(TviewerViewFamily::vvfResourceChart))
            AddListFor(*resource, periods, index);
    }
    // Lists of lower resources that were not shown are appended on the way; they are summed
    // into their work centre but not summed up themselves.
    for (int shown = 0, count = Count(); shown < count; ++shown) {
        TviewerAnalyseResourceList& list = *(*this)[shown];
        if (IsWorkCentre(*list.origResource))
            AddLowerResources(list, periods, index);
    }
}

TviewerAnalyseResourceList&
TviewerAnalyseAllResourcesList::AddListFor(TviewerDataRessource& resource,
                                           std::vector<TviewerSpanWorkingTimes>& periods,
                                           TListIndex& index) {
    TviewerAnalyseResourceList& list = *Add(std::make_unique<TviewerAnalyseResourceList>(data_));
    list.RunTimeAnalysisForResource(&resource, periods);
    index.insert(&resource, &list);
    return list;
}

void TviewerAnalyseAllResourcesList::AddLowerResources(
    TviewerAnalyseResourceList& workCentre, std::vector<TviewerSpanWorkingTimes>& periods,
    TListIndex& index) {
    const QList<TviewerDataRessource*>& lowerResources = workCentre.origResource->lowerResList();
    if (lowerResources.isEmpty())
        return;
    for (TviewerDataRessource* lower : lowerResources) {
        TviewerAnalyseResourceList* lowerList = index.value(lower);
        if (!lowerList)
            lowerList = &AddListFor(*lower, periods, index);
        for (int period = 0; period < workCentre.Count(); ++period)
            workCentre[period]->AddSubResultsToAnalyse(*(*lowerList)[period]);
    }
    for (TviewerAnalyseResource* period : workCentre)
        period->RecalcLoads();
}

TviewerAnalyseResourceList* TviewerAnalyseAllResourcesList::GetAnalyseItemByOrigResource(
    const TviewerDataRessource* aOrigRes) const {
    for (TviewerAnalyseResourceList* list : *this) {
        if (list->origResource == aOrigRes)
            return list;
    }
    return nullptr;
}

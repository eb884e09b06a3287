/*
 * Computes how loaded resources are, from busy time against available and total time and from used
 * against available volume. One result covers one resource in one span and is complete when its
 * constructor returns. The plain lists build their results at once, while the capacity analysis
 * sets up an empty period list per resource and fills in a period when At asks for it. Those lists
 * share the periods and working times of their owner, and a work centre adds up its lower
 * resources' results. RunTimeAnalysisAllResources must run first; Clear or another run invalidates
 * what was handed out.
 */
#include "data/calendar/spanWorkingTimes.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "sim/analyses/analyse.h"
#include "sim/model/simResourceKinds.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

double Percent(double part, double whole) {
    return whole != 0 ? part / whole * 100 : 0;
}

bool IsWorkCentre(const TviewerDataRessource& resource) {
    return resource.ResType == TviewerResourceType::vrtWorkCenter;
}

// The capacity units of the resource at an instant: the volume of a volume-based resource that
// counts it as capacities, else its quantity; none for a work centre that is not planned itself,
// whose lower resources bring the capacity.
double OwnCapacityUnits(TviewerDataRessource& resource, TDateTime at) {
    if (IsWorkCentre(resource) && !resource.isPlanMGR)
        return 0;
    if (IsVolumeBasedResource(resource) && resource.volumeAsMultiCapa) {
        const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(at);
        return record ? record->volume : 0;
    }
    return resource.GetQuantityForTime(at);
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
    // The units found for the start hold for the whole span, even if the capacity changes within
    // it. A span of 7 days with 1.5 days of working time and 2 units gives AvailTime 3 and
    // TotalTime 14; a BusyTime of 1.5 then makes loads of 50 and about 10.7 percent.
    const double units = OwnCapacityUnits(resource, from);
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
    // The record found for the start stands for the whole span, its volume multiplied by the
    // span's days. Without a record AvailVolume is left at 0.
    if (const TviewerDataVolume* record = resource.Volumen.GetVolumeByDate(from))
        AvailVolume = AvailableVolume(*record) * (till - from);
}

void TviewerAnalyseResource::AddLowerResources(TviewerDataRessource& resource) {
    if (resource.lowerResList().isEmpty())
        return;
    // The search starts at 0, as an index into the work centre's operations means nothing in
    // another resource's list. Passing true brings in the lower resources of each lower one, so
    // the hierarchy must not contain a cycle.
    for (TviewerDataRessource* lower : resource.lowerResList())
        AddSubResultsToAnalyse(TviewerAnalyseResource(lower, from, till, 0, true));
    RecalcLoads();
}

// Adds amounts, not loads, so that the loads follow from the sums. Under a work centre that is not
// planned itself, lower resources busy 2 of 4 and 6 of 6 days give 8 of 10, or 80 percent, where
// the mean of their loads would be 75. RecalcLoads has to follow the last addition.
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
    Clear();
    origResource = Resource;
    const TviewerAnalysePeriods periods(timeMode, analyseStart, analyseStop);
    int searchIndex = 0;
    for (int k = 0; k < periods.Count(); ++k) {
        TviewerSpanWorkingTimes workingTimes(periods.From(k), periods.Till(k));
        // The place where one search stopped becomes the start of the next, which works because
        // the periods ascend.
        searchIndex =
            Add(std::make_unique<TviewerAnalyseResource>(Resource, periods.From(k), periods.Till(k),
                                                         searchIndex, false, &workingTimes))
                ->lastSearchIndex;
    }
}

void TviewerAnalyseResourceList::RunResourceAnalysisForTime(TDateTime analyseStart,
                                                            TDateTime analyseStop,
                                                            bool aAnalyseTools) {
    Clear();
    origResource = nullptr;
    // One set of working times serves all resources, since the span is the same. Lower resources
    // are not added below, so a work centre that is not planned itself has no units and its time
    // loads stay 0.
    TviewerSpanWorkingTimes workingTimes(analyseStart, analyseStop);
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (aAnalyseTools || resource->ResType != TviewerResourceType::vrtTool)
            Add(std::make_unique<TviewerAnalyseResource>(resource, analyseStart, analyseStop, 0,
                                                         false, &workingTimes));
    }
}

// --- The capacity analysis: lists computed period by period ----------------------------------

TviewerAnalyseResourcePeriods::TviewerAnalyseResourcePeriods(
    TviewerDataRessource& resource, TviewerAnalyseAllResourcesList& analysis)
    : origResource(&resource), analysis_(analysis) {}

int TviewerAnalyseResourcePeriods::Count() const {
    return analysis_.Periods().Count();
}

TviewerAnalyseResource& TviewerAnalyseResourcePeriods::At(int k) {
    // Finds the first computed period not before k, so the one in front of it is the nearest
    // earlier. With 3 and 8 computed, asking for 5 finds 8 and begins the search where 3 stopped;
    // asking for 1 finds 3, has nothing earlier and begins at 0.
    const auto next = computed_.lower_bound(k);
    if (next != computed_.end() && next->first == k)
        return next->second;
    // Every operation the earlier period's search passed ends before this period too.
    const int searchStart = next == computed_.begin() ? 0 : std::prev(next)->second.lastSearchIndex;
    const TviewerAnalysePeriods& periods = analysis_.Periods();
    TviewerAnalyseResource& result =
        computed_
            .emplace_hint(next, std::piecewise_construct, std::forward_as_tuple(k),
                          std::forward_as_tuple(origResource, periods.From(k), periods.Till(k),
                                                searchStart, false, &analysis_.WorkingTimes(k)))
            ->second;
    // Lower results are added once, when the period is created; a later call returns above with
    // the sums already in. The result sits in a map node, so the reference stays valid while
    // further periods are computed.
    for (TviewerAnalyseResourcePeriods* lower : std::as_const(lower_))
        result.AddSubResultsToAnalyse(lower->At(k));
    if (!lower_.isEmpty())
        result.RecalcLoads();
    return result;
}

void TviewerAnalyseResourcePeriods::AddOwnPeriodsWithWork(std::vector<int>& periods) const {
    const TviewerAnalysePeriods& all = analysis_.Periods();
    for (const TviewerDataAG* ag : origResource->AGs()) {
        // An operation from period 2 into period 4 enters 2, 3 and 4. IndexOf clamps, so one lying
        // wholly before or after the periods enters the first or the last.
        const int last = all.IndexOf(ag->resultEndTime);
        for (int k = all.IndexOf(ag->StartIst); k <= last; ++k)
            periods.push_back(k);
    }
}

std::vector<int> TviewerAnalyseResourcePeriods::PeriodsWithWork() const {
    std::vector<int> periods;
    // Without periods IndexOf gives -1, which would otherwise be entered as a period.
    if (Count() == 0)
        return periods;
    AddOwnPeriodsWithWork(periods);
    for (const TviewerAnalyseResourcePeriods* lower : lower_)
        lower->AddOwnPeriodsWithWork(periods);
    std::sort(periods.begin(), periods.end());
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
    return periods;
}

// Follows CalcAvailAndTotalTime and AddSubResultsToAnalyse for the available time alone, so a
// change to their rules must be made here too. A computed period answers directly; otherwise no
// result is stored, though the period's working times, once made, are kept.
TDateTime TviewerAnalyseResourcePeriods::AvailableTime(int k) {
    if (const auto known = computed_.find(k); known != computed_.end())
        return known->second.AvailTime;
    const double units = OwnCapacityUnits(*origResource, analysis_.Periods().From(k));
    TDateTime available = units == 0 ? 0 : analysis_.WorkingTimes(k).Of(*origResource) * units;
    // As AddSubResultsToAnalyse adds them: a resource planned itself keeps its own capacity.
    if (!origResource->isPlanMGR)
        for (TviewerAnalyseResourcePeriods* lower : std::as_const(lower_))
            available += lower->AvailableTime(k);
    return available;
}

TDateTime TviewerAnalyseResourcePeriods::MostAvailableTime() {
    TDateTime most = 0;
    for (int k = 0; k < Count(); ++k)
        most = std::max(most, AvailableTime(k));
    return most;
}

TviewerAnalyseAllResourcesList::TviewerAnalyseAllResourcesList(TviewerData& data) : data_(data) {}

// Defined here because the header merely declares TviewerSpanWorkingTimes, and destroying the
// unique_ptrs needs the complete type.
TviewerAnalyseAllResourcesList::~TviewerAnalyseAllResourcesList() = default;

void TviewerAnalyseAllResourcesList::Clear() {
    // The hash holds bare pointers to the lists, so it is emptied before they are destroyed.
    listsByResource_.clear();
    lists_.Clear();
    periods_ = {};
    workingTimes_.clear();
}

void TviewerAnalyseAllResourcesList::RunTimeAnalysisAllResources(TDateTime analyseStart,
                                                                 TDateTime analyseStop,
                                                                 TviewerAnalyseTimemode timeMode,
                                                                 bool aVisibleOnly) {
    Clear();
    usedTimemode = timeMode;
    periods_ = TviewerAnalysePeriods(timeMode, analyseStart, analyseStop);
    // One empty slot per period; WorkingTimes indexes into them without a range check.
    workingTimes_.resize(static_cast<std::size_t>(periods_.Count()));
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (!aVisibleOnly || resource->RessourceInRessChart())
            AddListFor(*resource);
    }
    // Lists of lower resources that were not shown are appended on the way; they add no lower
    // resources themselves.
    for (int shown = 0, count = Count(); shown < count; ++shown) {
        // The count was fixed before the loop, so lists appended meanwhile are not visited. If a
        // work centre and one of its two lower resources are shown, the loop covers these two
        // lists while the other lower resource's list is appended as the third. All shown lists
        // exist by now, so none is made twice.
        TviewerAnalyseResourcePeriods& list = *lists_[shown];
        if (IsWorkCentre(*list.origResource))
            AddLowerResources(list);
    }
}

TviewerSpanWorkingTimes& TviewerAnalyseAllResourcesList::WorkingTimes(int k) {
    std::unique_ptr<TviewerSpanWorkingTimes>& times = workingTimes_[static_cast<std::size_t>(k)];
    if (!times)
        times = std::make_unique<TviewerSpanWorkingTimes>(periods_.From(k), periods_.Till(k));
    return *times;
}

TviewerAnalyseResourcePeriods&
TviewerAnalyseAllResourcesList::AddListFor(TviewerDataRessource& resource) {
    TviewerAnalyseResourcePeriods& list =
        *lists_.Add(std::make_unique<TviewerAnalyseResourcePeriods>(resource, *this));
    listsByResource_.insert(&resource, &list);
    return list;
}

void TviewerAnalyseAllResourcesList::AddLowerResources(TviewerAnalyseResourcePeriods& workCentre) {
    for (TviewerDataRessource* lower : workCentre.origResource->lowerResList()) {
        TviewerAnalyseResourcePeriods* lowerList = GetAnalyseItemByOrigResource(lower);
        // A hidden lower resource of two work centres gets a single list, as the first addition
        // enters it in the hash.
        workCentre.lower_.append(lowerList ? lowerList : &AddListFor(*lower));
    }
}

TviewerAnalyseResourcePeriods* TviewerAnalyseAllResourcesList::GetAnalyseItemByOrigResource(
    const TviewerDataRessource* aOrigRes) const {
    return listsByResource_.value(aOrigRes);
}

// The questions a simulated resource answers before an operation starts on it: working time
// left in the current period, capacity and volume beside the fixed operations still to come,
// and which possible resource of a requirement is free now or frees first. Also the running
// list of each resource with its next end.

#include "data/operation/dataOperation.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "sim/model/simResourceKinds.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// What a fixed lane needs: units, or volume.
double LaneValue(const TviewerDataParallelAG& lane, bool aWantVolume) {
    return aWantVolume ? lane.usedVolume : lane.parallelAG;
}

} // namespace

// --- Calendar -----------------------------------------------------------------------------

bool TviewerSimResource::GetStatusByTime(TDateTime& endShift, TDateTime searchTime) {
    if (!statusKnown || searchTime < statusAskedAt ||
        !BeforeMillisecond(searchTime, status.standsUntil)) {
        status = origResource->StatusAt(searchTime);
        statusAskedAt = searchTime;
        statusKnown = true;
    }
    endShift = status.end;
    const bool working = status.working;
    if (working && (origResource->Restarbeitszeit > 0 || origResource->AGcompleteActiveTime))
        return CheckRemainTime(0, searchTime);
    return working;
}

bool TviewerSimResource::CheckRemainTime(TDateTime window, TDateTime searchTime) {
    const TviewerDataRessource& resource = *origResource;
    if (window == 0)
        window = (resource.Restarbeitszeit + 1) * resource.Leistungsgrad / 100;
    if (searchTime > lastCheckRemainTime ||
        (lastCheckRemainIsActive && lastCheckRemainTime < searchTime + window) ||
        searchTime > nextActiveTime)
        MeasureWorkingPeriod(window, searchTime);
    if (searchTime + resource.Restarbeitszeit >= lastCheckRemainTime)
        return lastCheckRemainIsActive;
    return true;
}

void TviewerSimResource::MeasureWorkingPeriod(TDateTime window, TDateTime searchTime) {
    // The calendar's own layout finds the period: `window` days of work laid from searchTime,
    // keeping the inactive stretches that end the period.
    TviewerDataAG probe;
    probe.StartIst = searchTime;
    probe.t_r = 0;
    probe.t_e = window;
    TviewerLayoutArgs args;
    args.Ressource = origResource;
    args.aNeverCutInactive = true;
    args.options = TviewerLayoutOptions::FromSettings(SimSettings());
    probe.PreparePositionList(args);

    nextActiveTime = 0;
    lastCheckRemainIsActive = true;
    for (const TviewerDataAGPosition* position : probe.Positions) {
        if (lastCheckRemainIsActive) {
            const bool working = position->active || position->pause;
            lastCheckRemainTime = working ? position->rightTime : position->leftTime;
            lastCheckRemainIsActive = working;
        } else if (position->active) {
            nextActiveTime = position->leftTime;
            break;
        }
    }
}

bool TviewerSimResource::CheckCompleteAGactive(TviewerSimAG& aCheckAG, bool aUseSetupTime,
                                               TDateTime aSearchTime) {
    const TviewerDataRessource& resource = *origResource;
    if (!resource.AGcompleteActiveTime)
        return true;
    TviewerDataAG& data = *aCheckAG.origAG();
    const double ratio = lastLeistungsgrad > 0 ? lastLeistungsgrad : resource.Leistungsgrad;
    const double setupRatio = SimSettings().simOpRatioSetup ? ratio : 100;
    data.ignoreShifts = data.ignoreShiftsPreSim == 1;

    if (aSearchTime > lastCheckRemainTime || lastCheckRemainIsActive) {
        const TDateTime longest = GetMaxProcessTimeInQueue();
        if (aSearchTime + longest > lastCheckRemainTime)
            CheckRemainTime(longest + 1, aSearchTime);
    }
    const TDateTime need = data.t_e * 100 / ratio +
                           (aUseSetupTime ? data.t_r * 100 / setupRatio : resource.KleinesRuesten);
    data.completeTooLong = need > resource.SchichtAnzahl * resource.SchichtLaenge;
    const TDateTime end = aSearchTime + need;
    // Compared to the millisecond: an end computed in days must not miss a limit by rounding.
    if (data.completeTooLong || lastCheckRemainIsActive ||
        end <= lastCheckRemainTime + OneMillisecond)
        return true;
    if (end > lastCheckRemainTime + resource.AGcompleteActiveTimeTolerance + OneMillisecond)
        return false;
    // Within the tolerance it runs on over the end of the period.
    data.ignoreShifts = true;
    return true;
}

TDateTime TviewerSimResource::GetMaxProcessTimeInQueue() const {
    double longest = 0;
    for (const TviewerSimQueuePos* position : Queue.Positions) {
        const TviewerDataAG& data = *position->AG->origAG();
        longest = std::max(longest, data.t_e + data.t_r_original);
    }
    return longest * 100 / origResource->Leistungsgrad;
}

// --- Volume -------------------------------------------------------------------------------

bool TviewerSimResource::HasVolumeHardLimit() const {
    const TviewerDataRessource& resource = *origResource;
    return IsVolumeBasedResource(resource) && resource.volumeAsMultiCapa &&
           resource.volumeMultiCapaHardLimit && currentVolume;
}

bool TviewerSimResource::CheckVolumeHardLimit(double aSubVolume, double aVolumeNeed) const {
    if (!HasVolumeHardLimit())
        return true;
    const double available = AvailableVolume(*currentVolume);
    if (available - usedVolume + aSubVolume >= aVolumeNeed)
        return true;
    // An operation that needs more than the whole volume may start on an empty resource.
    return available < aVolumeNeed && currentVolume->volume > 0 && usedVolume - aSubVolume == 0;
}

void TviewerSimResource::UpdateCurrentVolume(TDateTime searchDate) {
    if (!currentVolume || searchDate < currentVolume->start || searchDate >= currentVolume->stop)
        currentVolume = origResource->Volumen.GetVolumeByDate(searchDate);
}

TviewerSimVolumeBooking TviewerSimResource::BookVolume(const TviewerDataAG& data,
                                                       TDateTime currTime) {
    const TviewerDataRessource& resource = *origResource;
    if (!IsVolumeBasedResource(resource))
        return {};
    if (!currentVolume) {
        viewerLog().AddMessageWarnOf(
            TranslateLater("Keine Volumen-Infos für Ressource %s zum Simulations-Zeitpunkt %s - "
                           "Arbeitsgang %s wird zugelassen"),
            {resource.originalID, FormatDateTime(QStringLiteral("c"), currTime), data.originalID},
            TviewerLogComponent::vlcSim);
        return {};
    }
    const auto untilEnd = [this](double volume) {
        usedVolume += volume;
        return TviewerSimVolumeBooking{volume, std::nullopt};
    };
    if (resource.volumeAsMultiCapa)
        return untilEnd(data.TimingExtras().VolumeNeed);
    // Spread over the days of the operation.
    if ((ownerSim->settings().DistributeVolume || data.t_e < 1) && data.t_e != 0)
        return untilEnd(data.TimingExtras().VolumeNeed / std::max(data.t_e, 1.0));
    // The whole need for one day, as far as the period gives it; the rest is carried over.
    const double available = AvailableVolume(*currentVolume);
    if (available >= usedVolume + data.TimingExtras().VolumeNeed) {
        usedVolume += data.TimingExtras().VolumeNeed;
        return {0, data.TimingExtras().VolumeNeed};
    }
    const double reserved = available - usedVolume;
    usedVolume = available;
    carryover += data.TimingExtras().VolumeNeed - reserved;
    return {0, reserved};
}

std::optional<double> TviewerSimResource::ClearReservation(double reservedVolume,
                                                           TDateTime currTime) {
    usedVolume -= reservedVolume;
    // A day has passed: the volume of the period valid now.
    UpdateCurrentVolume(currTime);
    const double available = currentVolume ? AvailableVolume(*currentVolume) : 0;
    std::optional<double> booked;
    if (carryover > 0) {
        const double bookable = std::min(carryover, std::max(available - usedVolume, 0.0));
        if (bookable > 0) {
            usedVolume += bookable;
            carryover -= bookable;
            booked = bookable;
        }
    }
    if (available > usedVolume)
        AddCheck(currTime);
    return booked;
}

// --- Fixed operations to come ---------------------------------------------------------------

double TviewerSimResource::GetMaxFixParallelByTime(bool aWantVolume, TDateTime searchStart,
                                                   TDateTime searchStop, TDateTime currTime) const {
    const TviewerDataParallelAGList& lanes = origResource->FixedParallelAGs;
    // What the run counts already of a lane: all of it once its operations run, what the
    // fixed starts booked when it begins now; nothing for a lane still to come. Instants
    // compare to the millisecond: lane edges and event times come out of different calendar
    // arithmetic.
    const auto counted = [&](const TviewerDataParallelAG& lane) -> std::optional<double> {
        if (currTime > 0 && BeforeMillisecond(lane.leftTime, currTime))
            return LaneValue(lane, aWantVolume);
        if (currTime > 0 && SameDateTimeMillisecond(lane.leftTime, currTime))
            return aWantVolume ? usedFixedVolume : usedFixedCapa;
        return std::nullopt;
    };
    // The lanes lie in time order without overlap, so their ends ascend too: the first lane
    // that ends after searchStart is the one holding it, or the first one after it.
    auto lane = std::upper_bound(lanes.begin(), lanes.end(), searchStart,
                                 [](TDateTime time, const TviewerDataParallelAG* candidate) {
                                     return BeforeMillisecond(time, candidate->rightTime);
                                 });
    double baseline = 0;
    double extra = 0;
    if (lane != lanes.end() && !BeforeMillisecond(searchStart, (*lane)->leftTime)) {
        baseline = counted(**lane).value_or(0);
        extra = LaneValue(**lane, aWantVolume) - baseline;
    }
    for (; lane != lanes.end() && !BeforeMillisecond(searchStop, (*lane)->rightTime); ++lane) {
        if (const std::optional<double> already = counted(**lane))
            baseline = *already;
        else
            extra = std::max(extra, LaneValue(**lane, aWantVolume) - baseline);
    }
    // The lane reaching over searchStop counts when it begins inside the window and later.
    if (lane != lanes.end() && BeforeMillisecond((*lane)->leftTime, searchStop) &&
        (currTime == 0 || BeforeMillisecond(currTime, (*lane)->leftTime)))
        extra = std::max(extra, LaneValue(**lane, aWantVolume) - baseline);
    return std::max(extra, 0.0);
}

bool TviewerSim::PerformAGandResTests(const TviewerSimAG& AG, TviewerSimResource& Resource,
                                      double subtractUseCapa, TDateTime currTime) {
    TviewerDataRessource& resource = *Resource.origResource;
    if (IsUnlimitedResource(resource) ||
        (IsVolumeBasedResource(resource) && !resource.volumeAsMultiCapa))
        return true;
    const TviewerDataAG& data = *AG.origAG();
    if (IsVolumeBasedResource(resource) && resource.volumeMultiCapaHardLimit) {
        Resource.UpdateCurrentVolume(currTime);
        if (!Resource.currentVolume)
            return true;
        const double fixedNeed =
            Resource.GetMaxFixParallelByTime(true, data.StartIst, data.resultEndTime, currTime);
        return fixedNeed + (Resource.usedVolume - subtractUseCapa) < Resource.currentVolume->volume;
    }
    const double fixedNeed =
        Resource.GetMaxFixParallelByTime(false, data.StartIst, data.resultEndTime, currTime);
    return fixedNeed + (Resource.usedCapa - subtractUseCapa) <
           resource.GetQuantityForTime(currTime);
}

void TviewerSimResource::RemoveStartedFixedAG(const TviewerDataAG& startedAG) {
    origResource->FixedAGs.removeOne(const_cast<TviewerDataAG*>(&startedAG));
    InvalidateUsedCapaList();
}

void TviewerSimResource::HandBackCapacity(double heldVolume, TDateTime currTime) {
    --usedCapa;
    usedVolume -= heldVolume;
    AddCheck(currTime);
}

void TviewerSimResource::AddCheck(TDateTime at) {
    ownerSim->Events.AddInOrder(TviewerSimEvent(at, TEventType::etResCheck, this));
}

void TviewerSimResource::CheckAtCalendarTurn(TDateTime endShift, TDateTime currTime) {
    // A check at or before now would find the same state again, for ever.
    const TDateTime horizonEnd = ownerSim->horizonEnd;
    if (CompareDateTimeMillisecond(endShift, currTime) > 0 &&
        (horizonEnd == 0 || endShift <= horizonEnd)) {
        AddCheck(endShift);
        lastEventNextActiveTime = endShift;
        return;
    }
    if (std::exchange(calendarEnded, true))
        return;
    viewerLog().AddMessageWarnOf(
        TranslateLater("Warnung: Die Ressource %s hat ab %s keine Arbeitszeit mehr; ihre "
                       "Arbeitsgänge werden nicht geplant."),
        {origResource->originalID, FormatDateTime(QStringLiteral("c"), currTime)},
        TviewerLogComponent::vlcSim);
}

// --- Free-resource search -----------------------------------------------------------------

namespace {

// Whether the capacity of the resource is held for other operations: reserved units fill it,
// or (aCheckFirstPlaces) another operation heads its queue. The held capacity is open to
// the operations it is held for.
bool IsHeldForOthers(const TviewerSimResource& resource, const TviewerSimAG& AG, int quantity,
                     bool aCheckFirstPlaces) {
    const bool reserved = resource.allowOnlyAGList.size() >= quantity;
    const bool otherFirst = aCheckFirstPlaces && resource.Queue.Positions[0]->AG != &AG;
    if (!reserved && !otherFirst)
        return false;
    return !(resource.allowOnlyAGList.contains(AG.origAG()) && resource.Queue.IsInQueue(AG));
}

// Whether the unit that frees next on the full resource is open to AG: not kept for the only
// successor of an operation ending then (a tool that is not released, or under
// simDontSeparateWP a successor on the same resource), unless AG is that successor.
bool NextUnitOpenTo(const TviewerSimResource& resource, const TviewerSimAG& AG) {
    for (const TviewerSimAG* running : resource.AGdoneList) {
        const TviewerDataAG& data = *running->origAG();
        if (data.resultEndTime != resource.nextAGdone || data.succAGList().size() != 1)
            continue;
        const TviewerDataAG& successor = *data.succAGList().first();
        const bool kept = data.dontReleaseTool || (SimSettings().simDontSeparateWP &&
                                                   successor.IsSameResource(data, SimSettings()));
        if (kept && &successor != AG.origAG())
            return false;
    }
    return true;
}

} // namespace

bool TviewerSimRequiredResource::ClosedToOwnerByFirstPlaces(const TviewerSimAG& owner) const {
    return owner.queuesHeaded == 0 &&
           std::none_of(possibleResources.begin(), possibleResources.end(),
                        [](const TviewerSimResource* resource) {
                            return IsUnlimitedResource(*resource->origResource) ||
                                   !resource->allowOnlyAGList.isEmpty();
                        });
}

bool TviewerSimRequiredResource::RefusesByFirstPlaces(const TviewerSimAG& owner) {
    if (!ClosedToOwnerByFirstPlaces(owner))
        return false;
    firstIsAvailNow = false;
    firstPlaceRes = nullptr;
    return true;
}

TDateTime TviewerSimRequiredResource::SetNextFreeRes(const TviewerSimAG& owner,
                                                     bool aCheckFirstPlaces, TDateTime currTime) {
    firstIsAvailNow = false;
    firstPlaceRes = nullptr;
    // An operation waiting behind others in every queue of a large group is answered at once.
    if (aCheckFirstPlaces && ClosedToOwnerByFirstPlaces(owner))
        return 0;
    TDateTime bestTime = 0;
    for (TviewerSimResource* candidate : std::as_const(possibleResources)) {
        TviewerDataRessource& resource = *candidate->origResource;
        const int quantity = resource.GetQuantityForTime(currTime);
        if (candidate->Queue.Positions.IsEmpty())
            continue;
        const bool unlimited = IsUnlimitedResource(resource);
        if (!unlimited && IsHeldForOthers(*candidate, owner, quantity, aCheckFirstPlaces))
            continue;
        if (!unlimited && candidate->usedCapa >= quantity) {
            if (bestTime > 0 && bestTime <= candidate->nextAGdone)
                continue;
            const bool mayBeKept =
                resource.ResType == TviewerResourceType::vrtTool || SimSettings().simDontSeparateWP;
            if (mayBeKept && !NextUnitOpenTo(*candidate, owner))
                continue;
            firstPlaceRes = candidate;
            bestTime = candidate->nextAGdone;
            continue;
        }
        firstPlaceRes = candidate;
        firstIsAvailNow = true;
        return currTime;
    }
    return bestTime;
}

// --- Running lists ------------------------------------------------------------------------

void TviewerSimAG::AddToResDoneList() {
    const TviewerDataAG& data = *origAG();
    for (TviewerSimRequiredResource* requirement : requiredResources) {
        TviewerSimResource* working = requirement->workingRes;
        if (!working)
            continue;
        working->AGdoneList.AddByEndTime(*this);
        working->InvalidateUsedCapaList();
        if (data.resultEndTime == working->nextAGdone) {
            ++working->nextAGdoneCount;
            working->nextAGdoneVolumeNeed += data.TimingExtras().VolumeNeed;
        } else if (working->nextAGdone == 0 || data.resultEndTime < working->nextAGdone) {
            working->nextAGdone = data.resultEndTime;
            working->nextAGdoneCount = 1;
            working->nextAGdoneVolumeNeed = data.TimingExtras().VolumeNeed;
        }
    }
}

void TviewerSimAG::RemoveFromResDoneList() {
    for (TviewerSimRequiredResource* requirement : requiredResources) {
        TviewerSimResource* working = requirement->workingRes;
        if (!working)
            continue;
        working->AGdoneList.Remove(*this);
        working->InvalidateUsedCapaList();
        working->nextAGdone = 0;
        working->nextAGdoneCount = 0;
        working->nextAGdoneVolumeNeed = 0;
        for (const TviewerSimAG* running : working->AGdoneList) {
            const TviewerDataAG& data = *running->origAG();
            if (working->nextAGdoneCount > 0 && data.resultEndTime != working->nextAGdone)
                break;
            working->nextAGdone = data.resultEndTime;
            ++working->nextAGdoneCount;
            working->nextAGdoneVolumeNeed += data.TimingExtras().VolumeNeed;
        }
    }
}

// The events of a resource: the resource check, which decides whether the resource can start
// an operation now and starts it, and the events that free capacity or volume again.

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "sim/model/simResourceKinds.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

bool IsTool(const TviewerDataRessource& resource) {
    return resource.ResType == TviewerResourceType::vrtTool;
}

// A tool that never starts an operation itself: it follows the machine.
bool FollowsMachine(const TviewerDataRessource& resource) {
    return IsTool(resource) && SimSettings().simDontStartOpByTools;
}

bool UsesPackageLengths(const TviewerDataRessource& resource) {
    return resource.Mindestpaketlaenge + resource.Maximalpaketlaenge > 0;
}

// Whether a limited resource has a unit free. A resource without capacity and without work is
// checked again when its capacity record ends, once for each end.
bool HasFreeUnit(TviewerSimResource& Resource, TDateTime currTime) {
    TviewerDataRessource& resource = *Resource.origResource;
    const int quantity = resource.GetQuantityForTime(currTime);
    if (quantity == 0 && Resource.usedCapa == 0) {
        const TDateTime recordEnd = resource.GetEndOfCurrentQuantity();
        if (recordEnd > 0 && Resource.lastEventNextActiveTime != recordEnd) {
            Resource.AddCheck(recordEnd);
            Resource.lastEventNextActiveTime = recordEnd;
        }
    }
    return Resource.usedCapa < quantity;
}

// Whether a volume-based resource has volume free. Where no volume is given now, the resource
// waits for the next period that gives some; without any periods it is not limited.
bool HasFreeVolume(TviewerSimResource& Resource, TDateTime currTime) {
    Resource.UpdateCurrentVolume(currTime);
    if (Resource.currentVolume && Resource.currentVolume->volume > 0)
        return AvailableVolume(*Resource.currentVolume) > Resource.usedVolume;
    const TviewerDataVolumeList& periods = Resource.origResource->Volumen;
    for (const TviewerDataTimeValue* value : periods) {
        const auto* period = static_cast<const TviewerDataVolume*>(value);
        // A period that begins now without volume to give must not be checked again now.
        if (CompareDateTimeMillisecond(period->start, currTime) > 0 && period->volume != 0) {
            Resource.AddCheck(period->start);
            return false;
        }
    }
    return true;
}

bool HasFreeCapacity(TviewerSimResource& Resource, TDateTime currTime) {
    const TviewerDataRessource& resource = *Resource.origResource;
    if (FollowsMachine(resource))
        return false;
    switch (resource.capaType) {
    case TRessourceCapacityType::rctUnlimitedCapacity:
        return true;
    case TRessourceCapacityType::rctLimitedCapacity:
        return HasFreeUnit(Resource, currTime);
    case TRessourceCapacityType::rctVolumeBased:
        return HasFreeVolume(Resource, currTime);
    }
    return true;
}

// The unit, package and compare operation the resource works with next, taken from the lists
// kept per capacity unit. Most resources keep none: their units are not asked for then.
void TakeNextUnitState(TviewerSimResource& Resource, TDateTime currTime) {
    if (Resource.nextAGGroups.isEmpty() && Resource.prevIsSetupList.isEmpty() &&
        Resource.nextCompareAGList.isEmpty())
        return;
    const int quantity = Resource.origResource->GetQuantityForTime(currTime);
    while (Resource.nextAGGroups.size() > quantity)
        Resource.nextAGGroups.removeFirst();
    if (!Resource.nextAGGroups.isEmpty())
        Resource.currentAGGroup = Resource.nextAGGroups.takeFirst();
    if (!Resource.prevIsSetupList.isEmpty())
        Resource.prevIsSetup = Resource.prevIsSetupList.takeFirst();
    if (!Resource.nextCompareAGList.isEmpty())
        Resource.currentCompareAG = Resource.nextCompareAGList.takeFirst();
}

// What the selection loop of a resource check found.
struct TSelection {
    TviewerSimAG* AG = nullptr;
    int index = 0;     // queue index; -1 for an open setup operation
    TDateTime end = 0; // where the operation ends when started now
    bool started = false;
};

// The selection loop of one resource check: offers the resource's candidates in turn to the
// special planners or to a plain start, until one is started, handed over or none is left.
class TSelectionLoop {
public:
    TSelectionLoop(TviewerSim& sim, TviewerSimResource& resource, TDateTime currTime)
        : sim_(sim), resource_(resource), currTime_(currTime), cap_(resource) {
        result_.end = currTime;
    }

    TSelection Run() {
        do {
            ++skip_;
            PassOverRepeatedRefusals();
            Select();
            multi_ = parallel_ = false;
            volumeOk_ = result_.AG && VolumeFits();
            if (volumeOk_ && !TryCandidate())
                continue;
            EndPackageOfRefused();
        } while (!result_.started && skip_ < LastIndex() && !multi_ && !parallel_ && !chain_ &&
                 volumeOk_ && cap_.NextRound());
        return result_;
    }

private:
    int LastIndex() const { return resource_.Queue.Positions.Count() - 1; }
    // The special planners go on with the next candidate at the same skip, while the queue
    // has more and no package is being worked on.
    bool MayGoOn() const { return skip_ <= LastIndex() && !resource_.currentAGGroup; }
    void Select() { result_.AG = resource_.SelectNextAG(skip_, result_.index, currTime_); }
    TviewerSimAG* AG() const { return result_.AG; }
    const TviewerDataAG& Data() const { return *result_.AG->origAG(); }
    bool HasParallelStart() const { return AG()->StartsInCommon(); }
    int Requirements() const { return AG()->requiredResources.Count(); }
    // Whether the candidate's volume fits under the resource's hard limit; the candidate's
    // volume is read only when there is one.
    bool VolumeFits() const {
        return !resource_.HasVolumeHardLimit() ||
               resource_.CheckVolumeHardLimit(0, Data().TimingExtras().VolumeNeed);
    }
    bool StartsChain() const {
        return Requirements() <= 1 && !HasParallelStart() && AG()->PlansAsChain();
    }

    // Offers the candidate; false when it is left to the chain planning (the loop goes on to
    // its condition).
    bool TryCandidate() {
        SkipPackageRefusals();
        if (AG() && HasParallelStart())
            PlanParallelStarts();
        if (AG() && Requirements() > 1 && !HasParallelStart())
            PlanMultiCapa();
        if (AG() && StartsChain())
            PlanChains();
        if (AG() && Requirements() == 1 && !HasParallelStart()) {
            if (AG()->PlansAsChain())
                return false;
            TryPlainStart();
        }
        return true;
    }

    void SkipPackageRefusals() {
        while (AG() && !sim_.PerformAGPackageTests(*AG(), resource_)) {
            if (skip_ >= LastIndex())
                return;
            // A setup chain that starts again resets the skip.
            if (!cap_.NextRound()) {
                result_.AG = nullptr;
                return;
            }
            ++skip_;
            Select();
            if (skip_ >= LastIndex() && AG() && !sim_.PerformAGPackageTests(*AG(), resource_))
                result_.AG = nullptr;
        }
    }

    void PlanParallelStarts() {
        parallel_ = sim_.ParallelStartPlanning(*AG(), &resource_, currTime_);
        if (parallel_)
            volumeOk_ = false;
        // A planning that fixed nothing leaves the operation first in line: selecting again
        // would offer it once more.
        while (AG() && parallel_ && AG()->simFix && MayGoOn()) {
            Select();
            if (AG())
                parallel_ = sim_.ParallelStartPlanning(*AG(), &resource_, currTime_);
        }
    }

    // A candidate refused at the free-resource search that still holds the times its refused
    // round gave it would be refused again with nothing else changed: it is passed over as
    // that round would pass it (its priority taken, the search's result cleared, the round
    // counted). The last candidate always gets its round, the check's result comes from it.
    void PassOverRepeatedRefusals() {
        if (!resource_.SelectsPlainly(currTime_))
            return;
        while (skip_ < LastIndex() && cap_.HasRoundsLeft()) {
            TviewerSimQueuePos& pos = *resource_.Queue.Positions[skip_];
            TviewerSimAG& candidate = *pos.AG;
            // Only a candidate that remembers refusals holds plain times.
            if (!resource_.HoldsPlainTimes(pos) ||
                !TviewerSim::MultiCapaRefusedAtFirstPlaces(pos, resource_))
                return;
            candidate.usedPrio = pos.prio;
            cap_.NextRound();
            ++skip_;
        }
    }

    // A plain round refused at the free-resource search is remembered at its candidate.
    void RememberRefusal() {
        if (!AG()->remembersRefusals || result_.index < 0 || !resource_.SelectsPlainly(currTime_))
            return;
        TviewerSimQueuePos& pos = *resource_.Queue.Positions[result_.index];
        if (pos.AG == AG() && TviewerSim::MultiCapaRefusedAtFirstPlaces(pos, resource_))
            resource_.RememberPlainTimes(pos);
    }

    void PlanMultiCapa() {
        multi_ = sim_.MultiCapaPlanning(*AG(), resource_, result_.index, currTime_);
        if (!multi_)
            RememberRefusal();
        if (multi_)
            volumeOk_ = false;
        while (AG() && multi_ && MayGoOn()) {
            Select();
            if (AG())
                multi_ = !HasParallelStart() &&
                         sim_.MultiCapaPlanning(*AG(), resource_, result_.index, currTime_);
        }
    }

    void PlanChains() {
        chain_ = true;
        bool planned = sim_.ChainPlanning(*AG(), resource_, result_.index, currTime_);
        if (planned)
            volumeOk_ = false;
        while (planned && AG() && MayGoOn()) {
            Select();
            if (!AG())
                break;
            if (StartsChain()) {
                planned = sim_.ChainPlanning(*AG(), resource_, result_.index, currTime_);
            } else {
                planned = false;
                chain_ = false;
            }
        }
    }

    // Lays the operation over the resource's calendar from now and tests it there.
    void TryPlainStart() {
        TviewerDataAG& data = *AG()->origAG();
        data.StartIst = currTime_;
        result_.end = data.PreparePositionList(
            TviewerLayoutArgs{.Ressource = resource_.origResource,
                              .options = TviewerLayoutOptions::FromSettings(SimSettings())});
        if (!volumeOk_)
            volumeOk_ = resource_.CheckVolumeHardLimit(0, data.TimingExtras().VolumeNeed);
        result_.started = volumeOk_ && sim_.PerformAGandResTests(*AG(), resource_, 0, currTime_);
    }

    // A refused member of the package being worked on ends the package.
    void EndPackageOfRefused() {
        TviewerDataPaket* package = resource_.currentAGGroup;
        if (volumeOk_ || !package || !AG() || Data().Paket() != package)
            return;
        resource_.AddRecentGroup(package, currTime_);
        if (UsesPackageLengths(*resource_.origResource))
            resource_.AGgroupsStarts.DeletePackage(package);
    }

    TviewerSim& sim_;
    TviewerSimResource& resource_;
    const TDateTime currTime_;
    // A setup chain that starts again resets the skip counter: the rounds are capped.
    TviewerSimSelectionCap cap_;
    TSelection result_;
    int skip_ = -1;
    bool volumeOk_ = false;
    bool multi_ = false;
    bool parallel_ = false;
    bool chain_ = false;
};

} // namespace

// --- The resource check -------------------------------------------------------------------

void TviewerSim::EventResourceCheckOrAvailable(TviewerSimResource& Resource, TDateTime currTime) {
    TviewerDataRessource& resource = *Resource.origResource;
    const bool free = HasFreeCapacity(Resource, currTime);
    if (!Resource.Available || !free || Resource.Queue.Positions.IsEmpty()) {
        CheckMachinesOfToolHead(Resource, currTime);
        return;
    }
    if (!IsWorkingForCheck(Resource, currTime))
        return;

    TakeNextUnitState(Resource, currTime);
    const TSelection selection = TSelectionLoop(*this, Resource, currTime).Run();
    Resource.setupQueue.clear();

    const TviewerDataPaket* package = selection.AG ? selection.AG->origAG()->Paket() : nullptr;
    if (!selection.started || (package && Resource.activeAGGroups.contains(package))) {
        // A resource that wants operations within one working period waits for the next one.
        if (resource.AGcompleteActiveTime && currTime < Resource.nextActiveTime &&
            Resource.nextActiveTime != Resource.lastEventNextActiveTime) {
            Resource.AddCheck(Resource.nextActiveTime);
            Resource.lastEventNextActiveTime = Resource.nextActiveTime;
        }
        return;
    }
    StartOnResource(Resource, *selection.AG, selection.index, selection.end, currTime);
}

void TviewerSim::CheckMachinesOfToolHead(TviewerSimResource& Resource, TDateTime currTime) {
    if (!FollowsMachine(*Resource.origResource) || Resource.Queue.Positions.IsEmpty())
        return;
    const TviewerSimAG& head = *Resource.Queue.Positions[0]->AG;
    if (head.requiredResources.Count() <= 1)
        return;
    for (TviewerSimResource* machine :
         std::as_const(head.requiredResources[0]->possibleResources)) {
        if (!IsTool(*machine->origResource))
            EventResourceCheckOrAvailable(*machine, currTime);
    }
}

bool TviewerSim::IsWorkingForCheck(TviewerSimResource& Resource, TDateTime currTime) {
    // An arranged resource starts nothing before the arrangement begins.
    if (ArrangeMode && currTime < arrangeStart && ArrangeResList.contains(Resource.origResource))
        return false;
    // Released just now by an operation: the calendar was working then.
    if (currTime == Resource.lastAGdoneTime)
        return true;
    TDateTime endShift = 0;
    if (Resource.GetStatusByTime(endShift, currTime))
        return true;
    Resource.CheckAtCalendarTurn(endShift, currTime);
    return false;
}

// --- Starting an operation ----------------------------------------------------------------

void TviewerSim::StartOnResource(TviewerSimResource& Resource, TviewerSimAG& selected, int index,
                                 TDateTime end, TDateTime currTime) {
    TviewerSimAG* AG = &selected;
    if (TviewerSimAG* groupStart = GroupStart(selected, Resource)) {
        AG = groupStart;
        end = groupStart->origAG()->resultEndTime;
    }
    TviewerDataAG& data = *AG->origAG();
    const TviewerDataRessource& resource = *Resource.origResource;

    AG->isStarted = true;
    Resource.workingAG = AG;
    ++Resource.usedCapa;
    AG->requiredResources[0]->workingRes = &Resource;
    Resource.lastLeistungsgrad = data.usedLeistungsgrad;
    // The selected operation leaves every queue, also when its group, sequenced anew, starts
    // with another member: it runs in the group's turn then, and must not start a second time.
    if (index == -1)
        OpenSetupAGs.removeOne(&selected);
    else
        Resource.Queue.Dequeue(index);
    if (AG != &selected)
        AG->RemoveFromAllQueues();

    if (TviewerDataPaket* package = data.Paket(); settings_.SetupOpt && package) {
        Resource.activeAGGroups.append(package);
        if (UsesPackageLengths(resource) && !Resource.AGgroupsStarts.GetByPackage(package))
            Resource.AGgroupsStarts.AddPackage(package, currTime);
    }
    AG->inFrozenZone =
        Resource.frozenMode == TviewerFrozenMode::vfmKeepOrder && Resource.frozenZoneActive;
    Resource.allowOnlyAGList.removeAll(&data);
    const TviewerSimVolumeBooking booking = Resource.BookVolume(data, currTime);
    AG->requiredResources[0]->volumeHeld = booking.untilEnd;
    if (booking.forOneDay)
        AddVolumeReservation(Resource, *booking.forOneDay, currTime);

    if (AG->overlaps) {
        if (AG->DataSuccessorCount() == 0 || AG->lastAGinSim)
            CreateUpperProcStart(*AG, currTime);
        else
            CreateNextAGoverlap(*AG);
    }
    AG->AddToResDoneList();
    Events.AddInOrder(TviewerSimEvent(end, TEventType::etAGdone, AG));

    // Volume acting as capacity may admit further operations at once.
    if (IsVolumeBasedResource(resource) && resource.volumeAsMultiCapa && Resource.currentVolume &&
        Resource.usedCapa < AvailableVolume(*Resource.currentVolume))
        Resource.AddCheck(currTime);
}

TviewerSimAG* TviewerSim::GroupStart(const TviewerSimAG& selected,
                                     const TviewerSimResource& Resource) {
    TviewerDataGroup* group = selected.origAG()->Group();
    if (!group || !data_.useGroupForSetupOpt || group->SequenceSetManually())
        return nullptr;
    // The sequence follows the operation the resource ran last.
    const TviewerSimAG* compare = Resource.currentCompareAG;
    group->SetSetupOptimalSequence(SimSettings().simSetupOptMaxAGinGroup,
                                   compare ? compare->origAG() : nullptr, false, SimSettings());
    TviewerDataAG* first = group->firstAG();
    return first ? SimAGOf(*first) : nullptr;
}

void TviewerSim::AddVolumeReservation(TviewerSimResource& Resource, double reservedVolume,
                                      TDateTime currTime) {
    Events.AddInOrder(TviewerSimEvent(currTime + 1, TEventType::etAGVolumeClear,
                                      TviewerSimVolumeReservation{&Resource, reservedVolume}));
}

// --- Events that free a resource ------------------------------------------------------------

void TviewerSim::EventResourceSetAvailable(TviewerSimResource& Resource, TDateTime currTime) {
    Resource.Available = true;
    int checks = Resource.Queue.Positions.Count();
    if (Resource.origResource->capaType == TRessourceCapacityType::rctLimitedCapacity)
        checks = std::min(checks, Resource.origResource->GetQuantityForTime(currTime));
    for (int check = 0; check < checks; ++check)
        Resource.AddCheck(currTime);
}

void TviewerSim::EventReleaseResource(TviewerSimResource& Resource, bool aSetLastAGdone,
                                      TDateTime currTime) {
    Resource.AddCheck(currTime);
    --Resource.usedCapa;
    Resource.lastAGdoneTime = aSetLastAGdone ? currTime : 0;
}

void TviewerSim::EventAGVolumeClear(const TviewerSimVolumeReservation& volRes, TDateTime currTime) {
    TviewerSimResource* Resource = volRes.Resource;
    if (!Resource)
        return;
    if (const std::optional<double> booked =
            Resource->ClearReservation(volRes.reservedVolume, currTime))
        AddVolumeReservation(*Resource, *booked, currTime);
}

void TviewerSim::EventRemoveRecentGroup(TviewerSimResource& Resource) {
    if (!Resource.recentAGgroups.isEmpty())
        Resource.recentAGgroups.removeFirst();
}

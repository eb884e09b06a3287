// Special planning of operations that cannot simply start on the resource offering them: an
// operation needing several resources at once, operations that start together (a parallel-start
// list), and chains whose successor must start within a limit after its predecessor's end. Each
// planner finds a common start on the resources' capacity lanes and fixes the operations there,
// so that they run whatever the queues decide later.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// A chain or a common start that has found no place for this long since its first try is given
// up, so that a condition that never fits cannot keep the run trying for ever.
constexpr TDateTime GiveUpDays = 14;

// Whether the planning of AG, failing again at currTime, has failed for too long.
bool FailedTooLong(TviewerSimAG& AG, TDateTime currTime) {
    if (AG.Chain().planningFailedSince == 0)
        AG.SetChain(&TviewerSimAGChain::planningFailedSince, currTime);
    return currTime - AG.Chain().planningFailedSince >= GiveUpDays;
}

void WarnGivenUp(const QString& germanText, const TviewerSimAG& AG) {
    viewerLog().AddMessageWarn(FormatPlaceholders(Translate(germanText), {AG.origAG()->originalID}),
                               TviewerLogComponent::vlcSim, germanText);
}

// The first requirement of AG that Resource can serve; nullptr when none.
TviewerSimRequiredResource* RequirementServedBy(const TviewerSimAG& AG,
                                                const TviewerSimResource* Resource) {
    for (TviewerSimRequiredResource* requirement : AG.requiredResources)
        if (requirement->possibleResources.contains(Resource))
            return requirement;
    return nullptr;
}

// The resource a requirement works on in a planning: Resource for the requirement it serves,
// else the one its last free-resource search found.
TviewerSimResource* ResourceFor(const TviewerSimRequiredResource& requirement,
                                const TviewerSimRequiredResource* served,
                                TviewerSimResource* Resource) {
    return &requirement == served ? Resource : requirement.firstPlaceRes;
}

TviewerSimResource* WorkingResOfFirst(const TviewerSimAG& AG) {
    return AG.requiredResources.IsEmpty() ? nullptr : AG.requiredResources[0]->workingRes;
}

TviewerDataRessource* DataResourceOf(const TviewerSimResource* Resource) {
    return Resource ? Resource->origResource : nullptr;
}

// Whether the resource works at `at`. One that does not is checked when it works again (once
// for that time): the calling resource, as its own check would; any other, because nothing
// else may check it then, and the operation waits in its queue too.
bool WorksAt(TviewerSimResource& resource, TDateTime at) {
    TDateTime endShift = 0;
    if (resource.GetStatusByTime(endShift, at))
        return true;
    if (resource.lastEventNextActiveTime != endShift)
        resource.CheckAtCalendarTurn(endShift, at);
    return false;
}

// What the resource gives back when its next running operations end: units, or the volume
// under a hard volume limit.
double FreedAtNextEnd(const TviewerSimResource& resource) {
    const TviewerDataRessource& data = *resource.origResource;
    const bool volume = data.capaType == TRessourceCapacityType::rctVolumeBased &&
                        data.volumeAsMultiCapa && data.volumeMultiCapaHardLimit;
    return volume ? resource.nextAGdoneVolumeNeed : resource.nextAGdoneCount;
}

// The members of the parallel-start list that take part: AG and every other simulated member
// that is neither started nor fixed already.
QList<TviewerSimAG*> ParallelMembers(TviewerSimAG& AG, const TviewerDataParallelStartAGlist& list) {
    QList<TviewerSimAG*> members;
    for (const TviewerDataAG* member : list.members()) {
        TviewerSimAG* simMember = SimAGOf(*member);
        if (simMember == &AG || (simMember && !simMember->isStarted && !simMember->simFix))
            members.append(simMember);
    }
    return members;
}

// Whether every member fits exactly at the common start on the resource of each of its
// requirements, beside the members placed there before it; else the member that does not, left
// laid where it fits at the earliest after the start (nullptr when it fits nowhere).
struct TCommonStartFit {
    bool fits = true;
    TviewerSimAG* misfit = nullptr;
};

TCommonStartFit FitMembers(const QList<TviewerSimAG*>& members,
                           const TviewerSimRequiredResource* served, TviewerSimResource* Resource,
                           TDateTime start) {
    TviewerSimResourceCountList placed;
    for (TviewerSimAG* member : members)
        for (const TviewerSimRequiredResource* required : member->requiredResources) {
            TviewerSimResource* resource = ResourceFor(*required, served, Resource);
            if (!resource)
                return {false, nullptr};
            const int before = placed.CountResource(resource);
            placed.append(resource);
            if (resource->FitAGInCapa(*member, before, start, start))
                continue;
            const bool later = resource->FitAGInCapa(*member, before, 0, start);
            return {false, later ? member : nullptr};
        }
    return {};
}

// The members are planned each on its own from now on; one without resources, which waits
// for no queue, becomes available again.
void GiveUpCommonStart(TviewerSim& sim, const QList<TviewerSimAG*>& members, TDateTime currTime) {
    for (TviewerSimAG* member : members) {
        member->commonStartGivenUp = true;
        if (member->requiredResources.IsEmpty())
            sim.Events.AddInOrder(TviewerSimEvent(currTime, TEventType::etAGavailable, member));
    }
}

// --- Chains ---------------------------------------------------------------------------------

// Plans a successor chain: places its members one after the other, each at the earliest start
// its predecessor's limit allows, pulls predecessors later where a member starts late, and
// fixes the whole chain; or finds when to try again.
class TChainPlanner {
public:
    TChainPlanner(TviewerSimAG& startAG, TDateTime startTime) : start_(startTime) {
        QSet<const TviewerSimAG*> seen{&startAG};
        chain_.append(&startAG);
        // A successor met twice (a cycle in the data) ends the chain.
        for (TviewerSimAG* next = GetChainSuccessor(startAG); next && !seen.contains(next);
             next = GetChainSuccessor(*next)) {
            seen.insert(next);
            chain_.append(next);
        }
    }

    // Places every member; the index of the member that found no place, or -1.
    int Place() {
        for (TviewerSimAG* member : chain_)
            for (auto field :
                 {&TviewerSimAGChain::maxAllowedTime, &TviewerSimAGChain::latestStartWithoutMove})
                member->SetChain(field, 0.0);
        TDateTime a = start_;
        for (int index = 0; index < chain_.size(); ++index) {
            TviewerSimAG& member = *chain_[index];
            failedFrom_ = a;
            if (!PlaceMember(member, a))
                return index;
            if (index + 1 < chain_.size())
                a = LimitSuccessor(member, *chain_[index + 1]);
            if (member.Chain().latestStartWithoutMove > 0 &&
                member.origAG()->StartIst > member.Chain().latestStartWithoutMove)
                member.SetEndBackward(member.origAG()->resultEndTimeTL);
        }
        // Pulling predecessors later must not have pushed one into full capacity.
        for (int index = 0; index < chain_.size(); ++index)
            if (TviewerSimResource* working = WorkingResOfFirst(*chain_[index]))
                if (working->MeetsFullLane(*chain_[index]->origAG(), start_))
                    return index;
        return -1;
    }

    // Fixes every member at its start on the resource chosen for it.
    void Fix(TviewerSimEventList& events) {
        for (TviewerSimAG* member : chain_) {
            member->RemoveFromAllQueues();
            member->simFix = true;
            TviewerDataAG& data = *member->origAG();
            events.AddInOrder(TviewerSimEvent(data.StartIst, TEventType::etFixedAGstart, member));
            if (TviewerSimResource* working = WorkingResOfFirst(*member))
                working->AddFixedAG(data);
        }
    }

    // When the chain may fit at the earliest after the member at `failed` found no place from
    // its earliest start: the end of the full capacity of its resources there, walked back
    // through its predecessors to a start of the first member. 0 when nothing better is known.
    TDateTime RetryTime(int failed) {
        for (TviewerSimAG* member : chain_)
            if (!member->requiredResources.IsEmpty())
                member->requiredResources[0]->workingRes = nullptr;
        TviewerSimAG& member = *chain_[failed];
        TDateTime a = 0;
        if (!member.requiredResources.IsEmpty())
            for (TviewerSimResource* possible :
                 std::as_const(member.requiredResources[0]->possibleResources)) {
                const TDateTime freeEnd = possible->GetFreeCapaEnd(failedFrom_);
                if (freeEnd > 0 && (a == 0 || freeEnd < a))
                    a = freeEnd;
            }
        if (a == 0)
            return 0;
        for (int index = failed; index > 0; --index) {
            TviewerDataAG& current = *chain_[index]->origAG();
            const TDateTime b = current.CalcStartOfWaitTime(
                a, nullptr, TviewerLayoutOptions::FromSettings(SimSettings()));
            a = LatestStartEndingBy(
                *chain_[index - 1],
                b - chain_[index - 1]->origAG()->Seldom().NachfolgerSpaetestens);
        }
        return a;
    }

private:
    // Lays the member at its earliest fitting start from a on the possible resource of its
    // first requirement that gives the earliest one, within its latest allowed start.
    bool PlaceMember(TviewerSimAG& member, TDateTime a) {
        TviewerDataAG& data = *member.origAG();
        const TDateTime latest = member.Chain().maxAllowedTime;
        if (latest > 0 && a > latest)
            return false;
        if (member.requiredResources.IsEmpty()) {
            data.StartIst = a;
            data.PreparePositionList(0, TviewerLayoutOptions::FromSettings(SimSettings()));
            return latest == 0 || data.StartIst <= latest;
        }
        TviewerSimRequiredResource& requirement = *member.requiredResources[0];
        TviewerSimResource* best = nullptr;
        TDateTime bestStart = 0;
        for (TviewerSimResource* possible : std::as_const(requirement.possibleResources)) {
            if (!possible->FitAGInCapa(member, 0, latest, a))
                continue;
            if (!best || data.StartIst < bestStart) {
                best = possible;
                bestStart = data.StartIst;
            }
        }
        if (!best)
            return false;
        best->LayFrom(data, bestStart);
        requirement.workingRes = best;
        return true;
    }

    // Sets the successor's latest allowed start and its latest start before the member must
    // move; returns the earliest start of the successor after the member.
    TDateTime LimitSuccessor(TviewerSimAG& member, TviewerSimAG& successor) {
        TviewerDataAG& data = *member.origAG();
        TviewerDataAG& next = *successor.origAG();
        TviewerSimResource* working = WorkingResOfFirst(member);
        const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(SimSettings());
        // The member moves no later than its own latest start (where it lies now when it has
        // none) and ends no later than where full capacity of its resource begins.
        const TDateTime latestStart =
            member.Chain().maxAllowedTime > 0 ? member.Chain().maxAllowedTime : data.StartIst;
        TDateTime latestEnd = working ? working->origResource->CalcEndWithStartTimeAndPeriod(
                                            latestStart, data.t_e, data.t_r, true, layout)
                                      : latestStart + data.t_r + data.t_e;
        if (working) {
            const TDateTime full = working->GetNextFullCapaStart(latestEnd, data.StartIst);
            if (full > 0 && full < latestEnd)
                latestEnd = full;
        }
        const TDateTime limit = data.Seldom().NachfolgerSpaetestens;
        successor.SetChain(
            &TviewerSimAGChain::maxAllowedTime,
            next.CalcEndOfWaitTime(data.CalcEndOfTL(latestEnd, DataResourceOf(working), layout),
                                   nullptr, layout) +
                limit);
        successor.SetChain(&TviewerSimAGChain::latestStartWithoutMove,
                           data.resultEndTimeTL + limit);
        return next.CalcEndOfWaitTime(data.resultEndTimeTL, nullptr, layout);
    }

    // The latest start from which the member ends by `end`: the earliest such start over its
    // possible resources, or the plain distance without resources.
    static TDateTime LatestStartEndingBy(const TviewerSimAG& member, TDateTime end) {
        const TviewerDataAG& data = *member.origAG();
        if (member.requiredResources.IsEmpty())
            return end - data.t_r - data.t_e;
        TDateTime earliest = 0;
        for (TviewerSimResource* possible :
             std::as_const(member.requiredResources[0]->possibleResources)) {
            const TDateTime start = possible->origResource->CalcStartWithEndTimeAndPeriod(
                end, data.t_e, data.t_r, {.timeIsEndTime = true, .dontUseResEfficency = true},
                TviewerLayoutOptions::FromSettings(SimSettings()));
            if (earliest == 0 || start < earliest)
                earliest = start;
        }
        return earliest;
    }

    const TDateTime start_;
    QList<TviewerSimAG*> chain_;
    TDateTime failedFrom_ = 0; // the earliest start of the member placed last
};

} // namespace

// --- Operations ---------------------------------------------------------------------------

void TviewerSimAG::SetFixStart(TviewerSim& sim, TviewerSimResource* Resource,
                               const TviewerSimRequiredResource* requirement, TDateTime startTime,
                               TDateTime currTime) {
    simFix = true;
    for (TviewerSimRequiredResource* required : requiredResources) {
        required->workingRes = ResourceFor(*required, requirement, Resource);
        if (required->workingRes)
            required->workingRes->AddFixedAG(*origAG());
    }
    if (startTime != currTime)
        sim.Events.AddInOrder(TviewerSimEvent(startTime, TEventType::etFixedAGstart, this));
    else
        sim.EventFixedAGstart(*this, {}, currTime);
}

void TviewerSimAG::SetAltTimesForResource(const TviewerSimRequiredResource& requirement,
                                          TviewerSimResource& Resource) {
    TviewerDataAG& data = *origAG();
    if (!data.alternativeRes())
        return;
    ForgetPlainTimes();
    QList<TviewerDataRessource*> combination;
    for (const TviewerSimRequiredResource* required : requiredResources)
        if (TviewerDataRessource* resource =
                DataResourceOf(ResourceFor(*required, &requirement, &Resource)))
            combination.append(resource);
    if (const TviewerDataAltRes* entry = data.alternativeRes()->getByResource(combination))
        entry->SetAltTimesToAGInRun(data, true);
}

void TviewerSimAG::SetEndBackward(TDateTime endTime) {
    // Iterative, and each operation moves once: a cycle of predecessors in the data ends.
    QSet<const TviewerSimAG*> moved;
    for (TviewerSimAG* AG = this; AG && !moved.contains(AG);) {
        moved.insert(AG);
        TviewerDataAG& data = *AG->origAG();
        TviewerDataRessource* resource = DataResourceOf(WorkingResOfFirst(*AG));
        TviewerLayoutArgs args;
        args.Ressource = resource;
        args.options = TviewerLayoutOptions::FromSettings(SimSettings());
        args.setStop = data.CalcStartOfTL(endTime, resource, args.options);
        data.resultEndTime = args.setStop;
        data.StartIst = data.PreparePositionList(args);
        if (TviewerSimAG* successor = GetChainSuccessor(*AG))
            successor->SetChain(&TviewerSimAGChain::latestStartWithoutMove,
                                endTime + data.Seldom().NachfolgerSpaetestens);
        const TDateTime waitStart = data.CalcStartOfWaitTime(0, resource, args.options);
        TviewerSimAG* predecessor =
            data.predAGList().isEmpty() ? nullptr : SimAGOf(*data.predAGList().first());
        if (AG->Chain().latestStartWithoutMove <= 0 ||
            waitStart <= AG->Chain().latestStartWithoutMove || !predecessor ||
            predecessor->origAG()->Seldom().NachfolgerSpaetestens < 0)
            return;
        AG = predecessor;
        endTime = waitStart;
    }
}

bool TviewerSimAG::PlansAsChain() const {
    return origAG()->Seldom().NachfolgerSpaetestens >= 0 && !chainGivenUp;
}

bool TviewerSimAG::StartsInCommon() const {
    return origAG()->parallelStartList() && !commonStartGivenUp;
}

TviewerSimAG* GetChainSuccessor(const TviewerSimAG& AG) {
    const TviewerDataAG& data = *AG.origAG();
    if (data.Seldom().NachfolgerSpaetestens < 0 || data.succAGList().isEmpty())
        return nullptr;
    TviewerSimAG* successor = SimAGOf(*data.succAGList().first());
    // The chain places its members on one resource each: a successor that needs several or
    // starts together with others is planned by its own planner, as a chain start would be.
    if (!successor || successor->simFix || successor->requiredResources.Count() > 1 ||
        successor->StartsInCommon())
        return nullptr;
    return successor;
}

// --- Planners -----------------------------------------------------------------------------

bool TviewerSim::MultiCapaPlanning(TviewerSimAG& AG, TviewerSimResource& Resource, int queueIndex,
                                   TDateTime currTime) {
    if (AG.requiredResources.Count() < 2)
        return false;
    TviewerSimRequiredResource* served = RequirementServedBy(AG, &Resource);
    if (!served)
        return false;
    // The common start: when every other requirement's first free resource frees.
    TDateTime start = currTime;
    for (TviewerSimRequiredResource* required : AG.requiredResources) {
        if (required == served)
            continue;
        if (!required->SetFirstPlaceRes(AG, currTime))
            return false;
        if (!required->firstIsAvailNow)
            start = std::max(start, required->firstPlaceRes->nextAGdone);
    }
    if (data_.altResHavingAltTimes)
        AG.SetAltTimesForResource(*served, Resource);
    TviewerDataAG& data = *AG.origAG();
    ResourceFor(*AG.requiredResources[0], served, &Resource)->LayFrom(data, start);
    for (const TviewerSimRequiredResource* required : AG.requiredResources) {
        TviewerSimResource& resource = *ResourceFor(*required, served, &Resource);
        if (!WorksAt(resource, start))
            return false;
        const bool freeNow = &resource == &Resource || required->firstIsAvailNow;
        if (!PerformAGandResTests(AG, resource, freeNow ? 0 : FreedAtNextEnd(resource), currTime))
            return false;
    }
    if (start > currTime && !Resource.CheckCompleteAGactive(AG, true, start))
        return false;
    if (queueIndex == -1)
        OpenSetupAGs.removeOne(&AG);
    AG.RemoveFromAllQueues();
    AG.SetFixStart(*this, &Resource, served, start, currTime);
    return true;
}

bool TviewerSim::MultiCapaRefusedAtFirstPlaces(TviewerSimQueuePos& pos,
                                               const TviewerSimResource& Resource) {
    const TviewerSimAG& AG = *pos.AG;
    if (AG.requiredResources.Count() < 2)
        return false;
    // The operation's requirements and their possible resources stay as built.
    if (!pos.closingKnown) {
        const TviewerSimRequiredResource* served = RequirementServedBy(AG, &Resource);
        for (TviewerSimRequiredResource* required : AG.requiredResources)
            if (served && required != served && !pos.closingRequirement)
                pos.closingRequirement = required;
        pos.closingKnown = true;
    }
    return !pos.closingRequirement || pos.closingRequirement->RefusesByFirstPlaces(AG);
}

bool TviewerSim::ParallelStartPlanning(TviewerSimAG& AG, TviewerSimResource* Resource,
                                       TDateTime currTime) {
    if (!AG.StartsInCommon())
        return false;
    const QList<TviewerSimAG*> members = ParallelMembers(AG, *AG.origAG()->parallelStartList());
    if (std::any_of(members.begin(), members.end(),
                    [](const TviewerSimAG* member) { return !member->isAvailable; }))
        return false;
    const TviewerSimRequiredResource* served =
        Resource ? RequirementServedBy(AG, Resource) : nullptr;

    // The common start: the latest time at which each requirement finds a free resource.
    TDateTime start = currTime;
    for (TviewerSimAG* member : members)
        for (TviewerSimRequiredResource* required : member->requiredResources) {
            if (required == served)
                continue;
            const TDateTime free = required->SetNextFreeRes(*member, false, currTime);
            if (free == 0)
                return false;
            start = std::max(start, free);
        }
    if (data_.altResHavingAltTimes)
        for (TviewerSimAG* member : members)
            if (!member->requiredResources.IsEmpty()) {
                TviewerSimRequiredResource& first = *member->requiredResources[0];
                if (TviewerSimResource* resource = ResourceFor(first, served, Resource))
                    member->SetAltTimesForResource(first, *resource);
            }

    // Where a member does not fit, the calling resource is checked again when it would, else
    // a day later; after two weeks of tries the members are planned each on its own.
    if (const TCommonStartFit fit = FitMembers(members, served, Resource, start); !fit.fits) {
        if (FailedTooLong(AG, currTime)) {
            GiveUpCommonStart(*this, members, currTime);
            WarnGivenUp(QStringLiteral("Der gemeinsame Start des AG %s mit seinen parallel "
                                       "startenden AG ließ sich nicht einplanen; die AG werden "
                                       "einzeln geplant."),
                        AG);
        }
        if (Resource)
            Resource->AddCheck(AG.commonStartGivenUp ? currTime
                               : fit.misfit          ? fit.misfit->origAG()->StartIst
                                                     : currTime + 1);
        return false;
    }
    // Handled, but nothing fixed, when a member would not complete in its working period.
    if (start > currTime)
        for (TviewerSimAG* member : members) {
            if (member->requiredResources.IsEmpty())
                continue;
            TviewerSimResource* resource =
                member == &AG ? Resource : member->requiredResources[0]->firstPlaceRes;
            if (resource && !resource->CheckCompleteAGactive(*member, true, start))
                return true;
        }
    for (TviewerSimAG* member : members) {
        member->RemoveFromAllQueues();
        member->SetFixStart(*this, Resource, served, start, currTime);
    }
    return true;
}

bool TviewerSim::ChainPlanning(TviewerSimAG& aStartAG, TviewerSimResource& aCallingRes,
                               int aQueueIndex, TDateTime aStartTime) {
    TChainPlanner planner(aStartAG, aStartTime);
    const int failed = planner.Place();
    if (failed < 0) {
        if (aQueueIndex == -1)
            OpenSetupAGs.removeOne(&aStartAG);
        planner.Fix(Events);
        return true;
    }
    if (FailedTooLong(aStartAG, aStartTime)) {
        aStartAG.chainGivenUp = true;
        WarnGivenUp(QStringLiteral("Die Nachfolgerkette ab AG %s ließ sich nicht einplanen; der AG "
                                   "wird ohne die Begrenzung des Nachfolgerstarts geplant."),
                    aStartAG);
        aCallingRes.AddCheck(aStartTime);
        return false;
    }
    const TDateTime retry = planner.RetryTime(failed);
    aCallingRes.AddCheck(retry > aStartTime ? retry : aStartTime + 1);
    return false;
}

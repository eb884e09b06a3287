// Special planning of operations that cannot simply start on the resource offering them: an
// operation needing several resources at once, operations that start together (a parallel-start
// list), and chains whose successor must start within a limit after its predecessor's end. Each
// planner finds a common start on the resources' capacity lanes and fixes the operations there,
// so that they run whatever the queues decide later.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/log.h"
#include "foundation/translate.h"
#include "sim/sim.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// A chain that has found no place for this long since its first try gives its limit up, so
// that an impossible chain cannot keep its resource waiting for ever.
constexpr TDateTime ChainGiveUpDays = 14;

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

// Whether the resource works at `at`. The calling resource that does not gets a check when it
// works again (once for that time).
bool WorksAt(TviewerSimResource& resource, TviewerSimResource& calling, TDateTime at) {
    TDateTime endShift = 0;
    if (resource.GetStatusByTime(endShift, at))
        return true;
    if (&resource == &calling && calling.lastEventNextActiveTime != endShift) {
        calling.AddCheck(endShift);
        calling.lastEventNextActiveTime = endShift;
    }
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
            member->maxAllowedTime = member->latestStartWithoutMove = 0;
        TDateTime a = start_;
        for (int index = 0; index < chain_.size(); ++index) {
            TviewerSimAG& member = *chain_[index];
            if (!PlaceMember(member, a))
                return index;
            if (index + 1 < chain_.size())
                a = LimitSuccessor(member, *chain_[index + 1]);
            if (member.latestStartWithoutMove > 0 &&
                member.origAG()->StartIst > member.latestStartWithoutMove)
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

    // When the chain may fit at the earliest after the member at `failed` found no place: the
    // end of the full capacity of its resources, walked back through its predecessors to a
    // start of the first member. 0 when nothing better is known.
    TDateTime RetryTime(int failed) {
        for (TviewerSimAG* member : chain_)
            if (!member->requiredResources.IsEmpty())
                member->requiredResources[0]->workingRes = nullptr;
        TviewerSimAG& member = *chain_[failed];
        TDateTime a = 0;
        if (!member.requiredResources.IsEmpty())
            for (TviewerSimResource* possible : member.requiredResources[0]->possibleResources) {
                const TDateTime freeEnd = possible->GetFreeCapaEnd(start_);
                if (freeEnd > 0 && (a == 0 || freeEnd < a))
                    a = freeEnd;
            }
        if (a == 0)
            return 0;
        for (int index = failed; index > 0; --index) {
            TviewerDataAG& current = *chain_[index]->origAG();
            const TDateTime b = current.CalcStartOfWaitTime(a, nullptr);
            a = LatestStartEndingBy(*chain_[index - 1],
                                    b - chain_[index - 1]->origAG()->NachfolgerSpaetestens);
        }
        return a;
    }

private:
    // Lays the member at its earliest fitting start from a on the possible resource of its
    // first requirement that gives the earliest one, within its latest allowed start.
    bool PlaceMember(TviewerSimAG& member, TDateTime a) {
        TviewerDataAG& data = *member.origAG();
        const TDateTime latest = member.maxAllowedTime;
        if (latest > 0 && a > latest)
            return false;
        if (member.requiredResources.IsEmpty()) {
            data.StartIst = a;
            data.PreparePositionList(0, false);
            return latest == 0 || data.StartIst <= latest;
        }
        TviewerSimRequiredResource& requirement = *member.requiredResources[0];
        TviewerSimResource* best = nullptr;
        TDateTime bestStart = 0;
        for (TviewerSimResource* possible : requirement.possibleResources) {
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
        // The member moves no later than its own latest start (where it lies now when it has
        // none) and ends no later than where full capacity of its resource begins.
        const TDateTime latestStart =
            member.maxAllowedTime > 0 ? member.maxAllowedTime : data.StartIst;
        TDateTime latestEnd = working ? working->origResource->CalcEndWithStartTimeAndPeriod(
                                            latestStart, data.t_e, data.t_r, true)
                                      : latestStart + data.t_r + data.t_e;
        if (working) {
            const TDateTime full = working->GetNextFullCapaStart(latestEnd, data.StartIst);
            if (full > 0 && full < latestEnd)
                latestEnd = full;
        }
        const TDateTime limit = data.NachfolgerSpaetestens;
        successor.maxAllowedTime =
            next.CalcEndOfWaitTime(data.CalcEndOfTL(latestEnd, DataResourceOf(working)), nullptr) +
            limit;
        successor.latestStartWithoutMove = data.resultEndTimeTL + limit;
        return next.CalcEndOfWaitTime(data.resultEndTimeTL, nullptr);
    }

    // The latest start from which the member ends by `end`: the earliest such start over its
    // possible resources, or the plain distance without resources.
    static TDateTime LatestStartEndingBy(const TviewerSimAG& member, TDateTime end) {
        const TviewerDataAG& data = *member.origAG();
        if (member.requiredResources.IsEmpty())
            return end - data.t_r - data.t_e;
        TDateTime earliest = 0;
        for (TviewerSimResource* possible : member.requiredResources[0]->possibleResources) {
            const TDateTime start = possible->origResource->CalcStartWithEndTimeAndPeriod(
                end, data.t_e, data.t_r, true, true);
            if (earliest == 0 || start < earliest)
                earliest = start;
        }
        return earliest;
    }

    const TDateTime start_;
    QList<TviewerSimAG*> chain_;
};

// Leaves the chain limit of an operation whose chain never fitted, with a warning.
void GiveUpChain(TviewerSimAG& startAG) {
    startAG.chainGivenUp = true;
    viewerLog().AddMessageWarn(
        FormatPlaceholders(Translate(QStringLiteral("Die Nachfolgerkette ab AG %s ließ sich nicht "
                                                    "einplanen; der AG wird ohne die Begrenzung "
                                                    "des Nachfolgerstarts geplant.")),
                           {startAG.origAG()->originalID}),
        TviewerLogComponent::vlcSim);
}

} // namespace

// --- Operations ---------------------------------------------------------------------------

void TviewerSimAG::SetFixStart(TviewerSimResource* Resource,
                               const TviewerSimRequiredResource* requirement, TDateTime startTime,
                               TDateTime currTime) {
    simFix = true;
    for (TviewerSimRequiredResource* required : requiredResources) {
        required->workingRes = ResourceFor(*required, requirement, Resource);
        if (required->workingRes)
            required->workingRes->AddFixedAG(*origAG());
    }
    TviewerSim& sim = *owner->owner;
    if (startTime != currTime)
        sim.Events.AddInOrder(TviewerSimEvent(startTime, TEventType::etFixedAGstart, this));
    else
        sim.EventFixedAGstart(*this, false, false, currTime);
}

void TviewerSimAG::SetAltTimesForResource(const TviewerSimRequiredResource& requirement,
                                          TviewerSimResource& Resource) {
    TviewerDataAG& data = *origAG();
    if (!data.alternativeRes())
        return;
    QList<TviewerDataRessource*> combination;
    for (const TviewerSimRequiredResource* required : requiredResources)
        if (TviewerDataRessource* resource =
                DataResourceOf(ResourceFor(*required, &requirement, &Resource)))
            combination.append(resource);
    if (const TviewerDataAltRes* entry = data.alternativeRes()->getByResource(combination))
        entry->SetAltTimesToAG(data, true);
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
        args.setStop = data.CalcStartOfTL(endTime, resource);
        data.resultEndTime = args.setStop;
        data.StartIst = data.PreparePositionList(args);
        if (TviewerSimAG* successor = GetChainSuccessor(*AG))
            successor->latestStartWithoutMove = endTime + data.NachfolgerSpaetestens;
        const TDateTime waitStart = data.CalcStartOfWaitTime(0, resource);
        TviewerSimAG* predecessor =
            data.predAGList().isEmpty() ? nullptr : SimAGOf(*data.predAGList().first());
        if (AG->latestStartWithoutMove <= 0 || waitStart <= AG->latestStartWithoutMove ||
            !predecessor || predecessor->origAG()->NachfolgerSpaetestens < 0)
            return;
        AG = predecessor;
        endTime = waitStart;
    }
}

bool TviewerSimAG::PlansAsChain() const {
    return origAG()->NachfolgerSpaetestens >= 0 && !chainGivenUp;
}

TviewerSimAG* GetChainSuccessor(const TviewerSimAG& AG) {
    const TviewerDataAG& data = *AG.origAG();
    if (data.NachfolgerSpaetestens < 0 || data.succAGList().isEmpty())
        return nullptr;
    TviewerSimAG* successor = SimAGOf(*data.succAGList().first());
    return successor && !successor->simFix ? successor : nullptr;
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
        if (!required->SetFirstPlaceRes(currTime))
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
        if (!WorksAt(resource, Resource, start))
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
    AG.SetFixStart(&Resource, served, start, currTime);
    return true;
}

bool TviewerSim::ParallelStartPlanning(TviewerSimAG& AG, TviewerSimResource* Resource,
                                       TDateTime currTime) {
    const TviewerDataParallelStartAGlist* list = AG.origAG()->parallelStartList();
    if (!list)
        return false;
    const QList<TviewerSimAG*> members = ParallelMembers(AG, *list);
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
            const TDateTime free = required->SetNextFreeRes(false, currTime);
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

    // Every member must fit exactly at the common start beside the members placed before it.
    QHash<TviewerSimResource*, int> placed;
    for (TviewerSimAG* member : members)
        for (const TviewerSimRequiredResource* required : member->requiredResources) {
            TviewerSimResource* resource = ResourceFor(*required, served, Resource);
            if (!resource || !resource->FitAGInCapa(*member, placed[resource]++, start, start))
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
        member->SetFixStart(Resource, served, start, currTime);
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
    if (aStartAG.chainFailedSince == 0)
        aStartAG.chainFailedSince = aStartTime;
    if (aStartTime - aStartAG.chainFailedSince >= ChainGiveUpDays) {
        GiveUpChain(aStartAG);
        aCallingRes.AddCheck(aStartTime);
        return false;
    }
    const TDateTime retry = planner.RetryTime(failed);
    aCallingRes.AddCheck(retry > aStartTime ? retry : aStartTime + 1);
    return false;
}

// The capacity lanes a resource offers the special planners: the spans in which its running
// operations and its fixed operations to come hold units, and the questions asked of them
// (where full capacity ends, where it begins next, where an operation fits beside it).

#include "data/operation/dataOperation.h"
#include "foundation/helpFunctions.h"
#include "sim/model/simResourceKinds.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <QList>

namespace {

// Whether the lane holds q units when `placed` more operations join it.
bool IsFull(const TviewerDataParallelAG& lane, int placed, int q) {
    return lane.parallelAG + placed >= q;
}

// Whether the lane and the span from start to end share some time.
bool Meets(const TviewerDataParallelAG& lane, TDateTime start, TDateTime end) {
    return BeforeMillisecond(lane.leftTime, end) && BeforeMillisecond(start, lane.rightTime);
}

} // namespace

void TviewerSimResource::RecalcUsedCapaList(TDateTime at, TDateTime limit) {
    usedCapaListStart = at;
    usedCapaListStop = limit;
    usedCapaListValid = true;
    if (IsUnlimitedResource(*origResource)) {
        usedCapaList.Clear();
        return;
    }
    const auto counts = [at, limit](const TviewerDataAG& ag) {
        return !BeforeMillisecond(ag.resultEndTime, at) &&
               (limit == 0 || !BeforeMillisecond(limit, ag.StartIst));
    };
    QList<TviewerDataAG*> operations;
    for (const TviewerSimAG* running : AGdoneList)
        if (counts(*running->origAG()))
            operations.append(running->origAG());
    for (TviewerDataAG* fixed : origResource->FixedAGs) {
        const TviewerSimAG* simFixed = SimAGOf(*fixed);
        if ((!simFixed || !simFixed->isStarted) && counts(*fixed))
            operations.append(fixed);
    }
    origResource->CalcParallels({.AGList = &operations,
                                 .ParallelList = &usedCapaList,
                                 .useMaxParallelQueue = true,
                                 .sortAGList = true});
}

void TviewerSimResource::EnsureUsedCapaList(TDateTime at, TDateTime limit) {
    const bool holdsLimit = usedCapaListStop == 0 || (limit != 0 && usedCapaListStop >= limit);
    if (!usedCapaListValid || usedCapaListStart != at || !holdsLimit)
        RecalcUsedCapaList(at, limit);
}

TDateTime TviewerSimResource::GetFreeCapaEnd(TDateTime at) {
    EnsureUsedCapaList(at, 0);
    const int q = origResource->GetQuantityForTime(at);
    const int count = usedCapaList.Count();
    int lane = 0;
    while (lane < count && (BeforeMillisecond(usedCapaList[lane]->rightTime, at) ||
                            !IsFull(*usedCapaList[lane], 0, q)))
        ++lane;
    if (lane == count)
        return 0;
    // The full stretch goes on while full lanes follow without a gap; a gap holds no
    // operation, so a unit is free there.
    while (lane + 1 < count && IsFull(*usedCapaList[lane + 1], 0, q) &&
           !BeforeMillisecond(usedCapaList[lane]->rightTime, usedCapaList[lane + 1]->leftTime))
        ++lane;
    return usedCapaList[lane]->rightTime;
}

TDateTime TviewerSimResource::GetNextFullCapaStart(TDateTime limit, TDateTime at) {
    if (limit == 0)
        return 0;
    EnsureUsedCapaList(at, limit);
    const int q = origResource->GetQuantityForTime(at);
    const int count = usedCapaList.Count();
    int lane = 0;
    while (lane < count && (BeforeMillisecond(usedCapaList[lane]->rightTime, at) ||
                            IsFull(*usedCapaList[lane], 0, q)))
        ++lane;
    for (; lane < count && !BeforeMillisecond(limit, usedCapaList[lane]->leftTime); ++lane)
        if (IsFull(*usedCapaList[lane], 0, q))
            return usedCapaList[lane]->leftTime;
    return 0;
}

bool TviewerSimResource::FitAGInCapa(TviewerSimAG& AG, int placed, TDateTime latest,
                                     TDateTime start) {
    TviewerDataAG& data = *AG.origAG();
    TviewerDataRessource& resource = *origResource;
    // With a latest start, no lane beginning after the operation's end from there can meet it.
    const TDateTime limit = latest > 0 ? resource.CalcEndWithStartTimeAndPeriod(
                                             latest, data.t_e, data.t_r, true,
                                             TviewerLayoutOptions::FromSettings(SimSettings()))
                                       : 0;
    EnsureUsedCapaList(start, limit);
    const int q = resource.GetQuantityForTime(start);
    // The operations placed already fill the resource wherever no lane is.
    if (placed >= q && !IsUnlimitedResource(resource))
        return false;
    const auto tooLate = [latest](TDateTime t) { return latest > 0 && t > latest; };

    // Each round lays the operation at h and moves h to the end of the first full lane it
    // meets; h only grows and passes each lane once, so the walk ends after the last lane.
    TDateTime h = start;
    int lane = 0;
    const int count = usedCapaList.Count();
    while (!tooLate(h)) {
        while (lane < count && !BeforeMillisecond(h, usedCapaList[lane]->rightTime))
            ++lane;
        if (lane < count && IsFull(*usedCapaList[lane], placed, q) &&
            !BeforeMillisecond(h, usedCapaList[lane]->leftTime)) {
            h = usedCapaList[lane]->rightTime;
            continue;
        }
        LayFrom(data, h);
        if (tooLate(data.StartIst))
            return false;
        const TviewerDataParallelAG* blocking = FirstFullMeeting(lane, placed, q, data);
        if (!blocking)
            return true;
        h = blocking->rightTime;
    }
    return false;
}

const TviewerDataParallelAG* TviewerSimResource::FirstFullMeeting(int from, int placed, int q,
                                                                  const TviewerDataAG& ag) const {
    for (int lane = from; lane < usedCapaList.Count() &&
                          BeforeMillisecond(usedCapaList[lane]->leftTime, ag.resultEndTime);
         ++lane)
        if (IsFull(*usedCapaList[lane], placed, q) &&
            Meets(*usedCapaList[lane], ag.StartIst, ag.resultEndTime))
            return usedCapaList[lane];
    return nullptr;
}

void TviewerSimResource::AddFixedAG(TviewerDataAG& ag) {
    TviewerDataRessource& resource = *origResource;
    resource.FixedAGs.AddInStartOrder(&ag);
    resource.CalcParallels({.AGList = &resource.FixedAGs,
                            .ParallelList = &resource.FixedParallelAGs,
                            .useMaxParallelQueue = true});
    InvalidateUsedCapaList();
}

void TviewerSimResource::LayFrom(TviewerDataAG& ag, TDateTime start) {
    ag.StartIst = start;
    ag.PreparePositionList(TviewerLayoutArgs{
        .Ressource = origResource, .options = TviewerLayoutOptions::FromSettings(SimSettings())});
}

bool TviewerSimResource::MeetsFullLane(const TviewerDataAG& ag, TDateTime at) {
    EnsureUsedCapaList(at, 0);
    return FirstFullMeeting(0, 0, origResource->GetQuantityForTime(at), ag) != nullptr;
}

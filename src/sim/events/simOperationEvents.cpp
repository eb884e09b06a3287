// The events of operations and of the other processes: an operation becomes available and
// queues, starts as fixed or directly after its predecessor on the same resource, and ends;
// its successors become available after transport, lay and waiting times (or at their overlap
// start), and a finished order reports to the processes it supplies.

#include "data/base/dataGeneric.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/model/simResourceKinds.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

// Moves the run forward: each handler changes the state at currTime and adds the events that
// follow from it. An operation passes from availability into the queues or a direct start and then
// to EventAGdone, which frees its resources and makes the successors available or, at the end of
// an order, reports to the processes it supplies. Those count reports in subProcReadyCount, so an
// end must be reported once only. Capacity and volume are booked at the start and settled at the
// end, unless a successor on the same resource takes the unit over; volumeHeld records what is
// still owed.
void WarnSim(const QString& germanText, const QStringList& values) {
    viewerLog().AddMessageWarn(FormatPlaceholders(Translate(germanText), values),
                               TviewerLogComponent::vlcSim, germanText);
}

// Every sub-process has reported to the process: what it supplies is at hand, after its
// transport and lay time or from its overlap start. A finished sub-process is not enough, as it
// is done at its end already: a consumer made available by its own predecessor would start
// inside the supply's transport.
bool AllSuppliesAtHand(const TviewerSimProcess& process) {
    // A process without supplies passes at once, as 0 >= 0.
    return process.subProcReadyCount >= process.SubProcs().count();
}

// The first requirement stands for the operation in transport and setup questions. Null both
// without requirements and while no resource has been assigned.
TviewerSimResource* FirstWorkingRes(const TviewerSimAG& AG) {
    return AG.requiredResources.IsEmpty() ? nullptr : AG.requiredResources[0]->workingRes;
}

// The resource's capacity counts volume (volume-based, volume as several units).
bool CountsVolumeAsCapacity(const TviewerDataRessource& resource) {
    return resource.capaType == TRessourceCapacityType::rctVolumeBased &&
           resource.volumeAsMultiCapa;
}

// The successor on the same resource takes over the predecessor's working resource; volume
// acting as capacity goes on with the unit, as the unit itself is not released in between.
void TakeOverUnit(TviewerSimRequiredResource& from, TviewerSimRequiredResource& to) {
    // Exchanging with 0 moves the volume instead of copying it: a held 4 becomes 0 here and 4 at
    // the successor. The predecessor then frees nothing in LeaveResource, and the volume is not
    // given back twice.
    to.workingRes = from.workingRes;
    if (to.workingRes && CountsVolumeAsCapacity(*to.workingRes->origResource))
        to.volumeHeld = std::exchange(from.volumeHeld, 0.0);
}

// The time after the operation's transport and lay time from `from`: on its working resource's
// calendar when a time mode asks for one, else plain days.
TDateTime AddTransportTime(const TviewerSimAG& AG, TDateTime from) {
    TviewerDataAG& data = *AG.origAG();
    // Both modes must be plain calendar time for the simple sum, for example end 10 plus 2 gives
    // 12. If only one asks for something else, the resource's calendar is used for the whole,
    // provided a working resource is known.
    const bool plainDays = data.ZeitmodusLiegezeit == TviewerCalcTimeMode::vctCalendar &&
                           data.ZeitmodusTransportzeit == TviewerCalcTimeMode::vctCalendar;
    if (plainDays)
        return from + data.TransportLiegezeit;
    const TviewerSimResource* working = FirstWorkingRes(AG);
    if (working && working->origResource)
        return data.CalcEndOfTL(from, working->origResource,
                                TviewerLayoutOptions::FromSettings(SimSettings()));
    return from + data.TransportLiegezeit;
}

// The end of the operation's waiting time before it from `from`; a negative waiting time is
// none (the data model would count it backwards).
TDateTime EndOfWaitTime(TviewerDataAG& data, TDateTime from) {
    return data.TimingExtras().Wartezeit < 0
               ? from
               : data.CalcEndOfWaitTime(from, nullptr,
                                        TviewerLayoutOptions::FromSettings(SimSettings()));
}

// Lays the operation from its StartIst over its main resource's calendar.
void LayAgain(TviewerDataAG& data) {
    // Has to follow each change of StartIst or of the setup time, before resultEndTime is read for
    // an event.
    data.PreparePositionList(0, TviewerLayoutOptions::FromSettings(SimSettings()));
}

} // namespace

// --- Availability -------------------------------------------------------------------------

bool TviewerSimAG::CheckPrevAvailable(TviewerSim& sim, TDateTime currTime) {
    TviewerDataAG& data = *origAG();
    const TviewerSimOrder* order = Order();
    // True without predecessors. One that fails settles the result, but the loop goes on because a
    // fixed operation still needs the predecessor that is ready last.
    bool available = true;
    TviewerSimAG* latestPred = nullptr;
    TDateTime latestReady = 0;
    for (TviewerSimAG* pred : Predecessors()) {
        TviewerDataAG* predData = pred->origAG();
        // For an unfinished predecessor this is only the planned end without transport; it serves
        // to find the latest one and is not accepted as waited for.
        const TDateTime ready = pred->isDone ? AddTransportTime(*pred, predData->resultEndTime)
                                             : predData->resultEndTime;
        const bool waitedFor = pred->isDone && currTime >= EndOfWaitTime(data, ready);
        // An overlapping predecessor lets it start once it has started and the start its
        // overlap allows has come, whatever else (a supply, another predecessor) made this
        // operation available earlier.
        const bool overlapping =
            pred->overlaps && pred->isStarted && currTime >= EndOfWaitTime(data, OverlapStart());
        // A frozen operation directly behind its predecessor on the same resource keeps its place
        // in the plan, so it does not wait for the predecessor to be done here.
        const bool frozenBehind = inFrozenZone && simFix && SimSettings().simDontSeparateWP &&
                                  data.IsSameResource(*predData, SimSettings());
        // Predecessors laid by PassLeadingChain have no end event, so a fixed operation right
        // behind them is let through without comparing times.
        const bool skippedTill = pred->isDone && simFix && order && order->skippedTillAG == pred;
        available = available && (waitedFor || overlapping || frozenBehind || skippedTill);
        // The new attempt is tied to the predecessor that is ready last, since an earlier one
        // would fail again: with 12 and 15 it is the one at 15. On a tie the first one found
        // stays.
        if (simFix && (!latestPred || ready > latestReady)) {
            latestPred = pred;
            latestReady = ready;
        }
    }
    // A fixed operation is not queued: it needs an event of its own to try again.
    if (!available && latestPred && (latestPred->isDone || latestPred->overlaps))
        sim.CreateAGavailable(*latestPred, *this, {.overrideSim = true},
                              latestPred->origAG()->resultEndTime);
    return available;
}

TDateTime TviewerSimAG::CalcMaxOverlapStart(TviewerSimAG& nextAG, TDateTime useStopTime,
                                            TDateTime useStartTime) {
    TviewerDataAG& data = *origAG();
    const TviewerOverlapWindow window{useStartTime, useStopTime};
    TDateTime start = 0;
    if (nextAG.requiredResources.IsEmpty()) {
        start = data.CalcNextStartOverlap(nextAG.origAG(), nullptr, SimSettings(), window);
    } else {
        // It is still open which resource the successor will get, so the latest start over the
        // possible ones is taken: 5 and 7 give 7, which holds for both.
        for (TviewerSimResource* resource :
             std::as_const(nextAG.requiredResources[0]->possibleResources))
            start =
                std::max(start, data.CalcNextStartOverlap(nextAG.origAG(), resource->origResource,
                                                          SimSettings(), window));
    }
    // Transport is added here already. Callers therefore pass transportIncluded to
    // CreateAGavailable, or it would count twice.
    if (data.TransportLiegezeit > 0) {
        TviewerSimResource* working = FirstWorkingRes(*this);
        start = data.CalcEndOfTL(start, working ? working->origResource : nullptr,
                                 TviewerLayoutOptions::FromSettings(SimSettings()));
    }
    return start;
}

bool TviewerSim::CreateAGavailable(TviewerSimAG& prevAG, TviewerSimAG& nextAG,
                                   TviewerSimAvailabilityArgs args, TDateTime currTime) {
    // A fixed operation has its own start event. The override exists for the new attempt that
    // CheckPrevAvailable requests.
    if (nextAG.simFix && !args.overrideSim)
        return false;
    TviewerDataAG& prev = *prevAG.origAG();
    TviewerDataAG& next = *nextAG.origAG();
    // Later members of a group start through the group.
    if (next.Group() && next.Group() != prev.Group() && next.Group()->firstAG() != &next)
        return false;
    // Being in one group settles the same-resource question before the rule is asked, even when
    // overrideSim is set.
    const bool sameGroup = next.Group() && next.Group() == prev.Group();
    const bool sameRes = sameGroup || (!args.overrideSim && FollowsOnSameResource(prevAG, nextAG));
    // This happens at the predecessor's start, so no event is added yet. With overlaps switched
    // off, EventAGdone no longer skips the successor and creates its direct start at the end.
    if (sameRes && prevAG.overlaps && !prev.Group()) {
        WarnSim(QStringLiteral("Für den Arbeitsgang %s ist eine Überlappung angegeben, obwohl der "
                               "Nachfolger auf der selben Ressource gefertigt werden soll. "
                               "Überlappung ignoriert"),
                {prev.originalID});
        prevAG.overlaps = false;
        return sameRes;
    }
    TDateTime ready = currTime;
    if (!sameGroup) {
        // With an end at 10, a transport of 2 and a tear-down until 13, ready becomes 13 and not
        // 15, because the two run side by side.
        if (!args.transportIncluded)
            ready = AddTransportTime(prevAG, currTime);
        // Tear-down and transport both run from the end: the later one holds the successor.
        if (prev.Seldom().Abruestzeit != 0 && currTime == prev.resultEndTime)
            ready = std::max(ready, prev.resultEndTimeTD);
        else if (!sameRes)
            for (const TviewerSimOrder* order : nextAG.OrderList())
                ready = std::max(ready, order->earliestExeTime);
    }
    // The next member of a group follows without waiting; a successor outside the group waits
    // as its predecessor check demands.
    const bool noWait = (sameRes && SimSettings().simIgnoreWaitTime) || sameGroup;
    TDateTime eventTime = noWait ? ready : EndOfWaitTime(next, ready);
    // A fixed predecessor may have ended before the run began, for example at an old stamp. Its
    // successor is planned by the run and so cannot start before simStart.
    if (prevAG.simFix && eventTime < settings_.simStart && !next.Group())
        eventTime = settings_.simStart;
    if (sameRes) {
        // The units are handed over before the event is added, since EventSameResAGstart expects
        // workingRes to be set. The smaller count keeps the index valid in both lists.
        const int count =
            std::min(nextAG.requiredResources.Count(), prevAG.requiredResources.Count());
        for (int i = 0; i < count; ++i)
            TakeOverUnit(*prevAG.requiredResources[i], *nextAG.requiredResources[i]);
    }
    Events.AddInOrder(TviewerSimEvent(
        eventTime, sameRes ? TEventType::etSameResAGstart : TEventType::etAGavailable, &nextAG));
    return sameRes;
}

bool TviewerSim::FollowsOnSameResource(const TviewerSimAG& prevAG, const TviewerSimAG& nextAG) {
    if (!SimSettings().simDontSeparateWP || prevAG.requiredResources.IsEmpty())
        return false;
    const TviewerDataAG& prev = *prevAG.origAG();
    const TviewerDataAG& next = *nextAG.origAG();
    // The unit is passed on without being released, so nothing may come between the two: the
    // supplies must be there, each must be the other's only neighbour, and equal volume needs keep
    // the booking right. Grouped operations are excluded, as CreateAGavailable treats them
    // separately.
    return prev.IsSameResource(next, SimSettings()) && AllSuppliesAtHand(nextAG) &&
           prev.TimingExtras().VolumeNeed == next.TimingExtras().VolumeNeed &&
           prevAG.DataSuccessorCount() == 1 && nextAG.DataPredecessorCount() == 1 &&
           prevAG.requiredResources.Count() == nextAG.requiredResources.Count() && !prev.Group() &&
           !next.Group();
}

void TviewerSim::CreateNextAGoverlap(TviewerSimAG& currAG) {
    for (TviewerSimAG* succ : currAG.Successors()) {
        const TDateTime overlapStart = currAG.CalcMaxOverlapStart(*succ, 0, 0);
        // Recorded before the event is added, as CheckPrevAvailable compares with it. Another
        // event arriving earlier then cannot start the successor ahead of its overlap.
        succ->RaiseOverlapStart(overlapStart);
        CreateAGavailable(currAG, *succ, {.transportIncluded = true}, overlapStart);
    }
}

void TviewerSim::CreateUpperProcStart(TviewerSimProcess& aPrevProc, TDateTime currTime) {
    TviewerSimAG* prevAG = aPrevProc.AsAG();
    if (!prevAG) {
        // Orders without a last operation, purchases and other processes have no transport time of
        // their own and report from currTime.
        ReportIfDone(aPrevProc, nullptr, currTime);
        return;
    }
    const std::span<TviewerSimOrder* const> orders = prevAG->OrderList();
    // Every order knows the operation's end before any reports: an overlap start reads it.
    for (TviewerSimOrder* order : orders)
        order->latestLastAGend = std::max(order->latestLastAGend, prevAG->origAG()->resultEndTime);
    // With an overlap the transport is left out here, because OverlapStartOfUpper adds it for each
    // consumer.
    const TDateTime afterTransport =
        prevAG->overlaps ? currTime : AddTransportTime(*prevAG, currTime);
    for (TviewerSimOrder* order : orders)
        ReportIfDone(*order, prevAG, afterTransport);
}

void TviewerSim::ReportIfDone(TviewerSimProcess& process, TviewerSimAG* lastAG,
                              TDateTime afterTransport) {
    // An order is done with the last of its last operations, not with the first: the
    // processes it supplies wait for every branch.
    if (TviewerSimOrder* order = process.AsOrder();
        order && ++order->lastAGdone < order->lastAGcount)
        return;
    // Reached by an order only with its last report: with lastAGcount 3, the first two calls
    // merely count and the third gets here. Other processes arrive directly.
    process.isDone = true;
    const bool overlapping = lastAG && lastAG->overlaps;
    for (TviewerSimProcess* upper : process.UpperProcs()) {
        // Set afresh for each consumer, so that the waiting time of one does not add to that of
        // the next.
        TDateTime reportTime = afterTransport;
        // Only CreateUpperProcStart passes a last operation, and it does so together with an
        // order, so AsOrder is not null here.
        if (overlapping)
            reportTime = OverlapStartOfUpper(*lastAG, *process.AsOrder(), *upper);
        if (TviewerSimAG* upperAG = upper->AsAG())
            reportTime = EndOfWaitTime(*upperAG->origAG(), reportTime);
        Events.AddInOrder(TviewerSimEvent(reportTime, TEventType::etSubProcDone, upper));
    }
}

TDateTime TviewerSim::OverlapStartOfUpper(TviewerSimAG& prevAG, const TviewerSimOrder& order,
                                          TviewerSimProcess& upper) {
    TviewerDataAG& prev = *prevAG.origAG();
    // Mind the order of the arguments: the stop time comes first here, whereas the window below is
    // built with the start first.
    if (TviewerSimAG* upperAG = upper.AsAG())
        return prevAG.CalcMaxOverlapStart(*upperAG, order.latestLastAGend, prev.StartIst);
    const TDateTime start =
        prev.CalcNextStartOverlap(upper.origProc, nullptr, SimSettings(),
                                  TviewerOverlapWindow{prev.StartIst, order.latestLastAGend});
    // The other branch gets its transport inside CalcMaxOverlapStart; here it has to be added by
    // hand.
    return AddTransportTime(prevAG, start);
}

// --- Operation events ------------------------------------------------------------------------

void TviewerSim::EventAGavailable(TviewerSimAG& availAG, TDateTime currTime) {
    TviewerDataAG& data = *availAG.origAG();
    if (availAG.isDone) {
        if (!availAG.simFix)
            PassFinishedAG(availAG, currTime);
        return;
    }
    // Several predecessors may each send an event, and only the first that succeeds counts.
    // Dropping it for a missing supply loses nothing, as EventSubProcDone sends a new one with the
    // last report.
    if (availAG.isStarted || !AllSuppliesAtHand(availAG))
        return;
    // The time is tested first, so that a new event is added for the earliest start. If a
    // predecessor is the obstacle, none is needed here: its own end brings the next event.
    const bool tooEarly = currTime < availAG.earliestExeTime;
    if (tooEarly || !availAG.CheckPrevAvailable(*this, currTime)) {
        if (tooEarly)
            Events.AddInOrder(
                TviewerSimEvent(availAG.earliestExeTime, TEventType::etAGavailable, &availAG));
        return;
    }
    if (!availAG.requiredResources.IsEmpty()) {
        qsizetype queues = availAG.QueuePositions.size();
        for (const TviewerSimRequiredResource* required : availAG.requiredResources)
            queues += required->possibleResources.size();
        availAG.QueuePositions.reserve(queues);
        // The operation stands in the queue of every possible resource of every requirement, and
        // whichever is free can pick it.
        for (TviewerSimRequiredResource* required : availAG.requiredResources)
            for (TviewerSimResource* resource : std::as_const(required->possibleResources))
                resource->Queue.Enqueue(availAG, *required);
        availAG.isAvailable = true;
        // The checks are added as events at the same time, so the resources choose only after the
        // operation stands in all its queues.
        for (const TviewerSimQueuePos* pos : availAG.QueuePositions)
            Events.AddInOrder(
                TviewerSimEvent(currTime, TEventType::etResCheck, &pos->Queue->Resource));
        return;
    }
    if (availAG.StartsInCommon()) {
        // Available for the members that plan the common start when it cannot yet.
        availAG.isAvailable = true;
        ParallelStartPlanning(availAG, nullptr, currTime);
        return;
    }
    // Without requirements it runs at once over its calendar.
    data.StartIst = currTime;
    // The end event below takes its time from this laying.
    LayAgain(data);
    availAG.isStarted = true;
    Events.AddInOrder(TviewerSimEvent(data.resultEndTime, TEventType::etAGdone, &availAG));
    if (availAG.overlaps)
        CreateNextAGoverlap(availAG);
}

void TviewerSim::PassFinishedAG(TviewerSimAG& doneAG, TDateTime currTime) {
    TviewerDataAG& data = *doneAG.origAG();
    if (!data.isFinished)
        WarnSim(QStringLiteral("Der AG mit der Original-ID %s sollte ein zweites Mal gestartet "
                               "werden."),
                {data.originalID});
    // Its end was reported to its successors and orders already: a second report would count
    // as another order's supply, and the process waiting for that order would never start.
    if (doneAG.isStarted || doneAG.endPassed)
        return;
    // Set before the event is added, so further availability events for this operation stop at the
    // check above.
    doneAG.endPassed = true;
    // The run cannot go back in time: an end at 8 reached at 10 is passed on at 10, while an end
    // still ahead keeps its own time.
    if (data.resultEndTime < currTime) {
        // Its end hands back a unit that it never took.
        for (TviewerSimRequiredResource* required : doneAG.requiredResources)
            if (required->workingRes)
                ++required->workingRes->usedCapa;
        Events.AddInOrder(TviewerSimEvent(currTime, TEventType::etAGdone, &doneAG));
    } else {
        Events.AddInOrder(TviewerSimEvent(data.resultEndTime, TEventType::etAGdone, &doneAG));
    }
}

void TviewerSim::EventAGdone(TviewerSimAG& doneAG, TDateTime currTime) {
    TviewerDataAG& data = *doneAG.origAG();
    TviewerDataGroup* group = data.Group();
    bool sameRes = false;
    // The successors are dealt with before the resources are left, because LeaveResource must know
    // whether one of them has taken the unit over.
    if (group)
        if (TviewerDataAG* nextInGroup = group->GetNextAG(&data))
            if (TviewerSimAG* next = SimAGOf(*nextInGroup))
                sameRes = CreateAGavailable(doneAG, *next, {}, currTime);
    // lastAGinSim makes the operation count as the end of its order even if the data know
    // successors, so it reports upwards instead.
    if (doneAG.DataSuccessorCount() > 0 && !doneAG.lastAGinSim) {
        for (TviewerSimAG* succ : doneAG.Successors()) {
            // Successors of an overlap were made available at its start; group members follow
            // through the group.
            const bool releasedAtStart = doneAG.overlaps && succ->DataPredecessorCount() < 2;
            // A successor with further predecessors is handled again here, because the event from
            // the overlap start may have been refused while another predecessor was still running.
            if (releasedAtStart || (group && succ->origAG()->Group() == group))
                continue;
            // The call stands before the or on purpose: the other way round, one successor on the
            // same resource would keep the remaining ones from getting their events.
            sameRes = CreateAGavailable(doneAG, *succ, {}, currTime) || sameRes;
        }
    } else if (!doneAG.overlaps) {
        // With an overlap the processes above were already informed at the start. Doing it again
        // would count the same supply twice.
        CreateUpperProcStart(doneAG, currTime);
    }
    for (TviewerSimRequiredResource* required : doneAG.requiredResources)
        if (required->workingRes)
            LeaveResource(doneAG, *required, sameRes, currTime);
    doneAG.RemoveFromResDoneList();
    // The events added above are taken only after this handler returns, so their predecessor
    // checks find the operation done.
    doneAG.isDone = true;
    ++doneAGs;
}

void TviewerSim::LeaveResource(TviewerSimAG& doneAG, TviewerSimRequiredResource& required,
                               bool sameRes, TDateTime currTime) {
    TviewerDataAG& data = *doneAG.origAG();
    TviewerSimResource& working = *required.workingRes;
    TviewerDataRessource& resource = *working.origResource;
    // A unit taken over stays occupied. Otherwise it is freed now or, with a tear-down, only at
    // resultEndTimeTD, so nothing else can start on it in between.
    if (!sameRes) {
        if (data.Seldom().Abruestzeit != 0)
            Events.AddInOrder(
                TviewerSimEvent(data.resultEndTimeTD, TEventType::etReleaseResource, &working));
        else
            EventReleaseResource(working, !data.ignoreShifts, currTime);
    }
    // Undoes exactly what OccupyForFixedStart booked as fixed. A direct successor on the same
    // resource booked nothing there and must not subtract anything.
    if (doneAG.simFix && !doneAG.sameResource) {
        --working.usedFixedCapa;
        if (CountsVolumeAsCapacity(resource))
            working.usedFixedVolume -= data.TimingExtras().VolumeNeed;
    }
    // What the start booked until the end; volume acting as capacity that went on with the
    // unit to a successor on the same resource is freed by that successor.
    working.usedVolume -= std::exchange(required.volumeHeld, 0.0);
    // On a resource with several units this may already name another operation, which has to stay.
    if (working.workingAG == &doneAG)
        working.workingAG = nullptr;
    KeepSetupHistory(doneAG, working, sameRes, currTime);
    HoldToolForSuccessor(doneAG, working, currTime);
}

void TviewerSim::KeepSetupHistory(TviewerSimAG& doneAG, TviewerSimResource& working, bool sameRes,
                                  TDateTime currTime) {
    TviewerDataAG& data = *doneAG.origAG();
    TviewerDataRessource& resource = *working.origResource;
    TviewerDataPaket* package = data.Paket();
    // The history holds as many entries as the resource has units at this time, since each unit
    // has one predecessor for its next setup.
    const int units = resource.GetQuantityForTime(currTime);
    const bool packageActive = package && working.activeAGGroups.contains(package);
    // The history is kept either as operations, for setup tables and matrices, or as packages. An
    // operation whose package is not active falls into the first kind even on a package resource.
    if (!packageActive || resource.setupOptMode != TviewerSetupOptMode::vsoPackages) {
        const bool chainsByTable = settings_.SetupOpt &&
                                   resource.setupOptMode == TviewerSetupOptMode::vsoMinSetupChain &&
                                   !resource.setupTimeList.IsEmpty();
        if (!chainsByTable && !resource.SequencesSetupsByMatrix())
            return;
        // Added at the end and trimmed from the front, so the oldest goes first: with 2 units, A
        // and B followed by C leave B and C.
        working.nextCompareAGList.append(&doneAG);
        while (working.nextCompareAGList.count() > units)
            working.nextCompareAGList.removeFirst();
        if (sameRes && !working.setupChainStartList.isEmpty())
            working.setupChainStartList.removeFirst();
        return;
    }
    working.activeAGGroups.removeOne(package);
    // The successor rule wins over the package: the package is closed without entering the
    // history, so no later start takes it as its predecessor.
    if (sameRes) {
        WarnSim(QStringLiteral("Regelkonflikt zwischen Rüstoptimierung und \"Nachfolger auf "
                               "gleicher Ressource\" nach AG %s auf Ressource %s. "
                               "Nachfolger-Regel bevorzugt."),
                {data.originalID, resource.originalID});
        if (resource.Mindestpaketlaenge > 0)
            working.AGgroupsStarts.DeletePackage(package);
        return;
    }
    working.nextAGGroups.append(package);
    // Runs beside nextAGGroups and notes whether the package ended with a setup order. It is
    // filled only when the run has setup operations.
    if (!SetupAGs.IsEmpty()) {
        const TviewerDataAuftrag* order = data.Auftrag();
        working.prevIsSetupList.append(order && order->istRuestauftrag);
    }
    while (working.nextAGGroups.count() > units)
        working.nextAGGroups.removeFirst();
}

void TviewerSim::HoldToolForSuccessor(const TviewerSimAG& doneAG, TviewerSimResource& working,
                                      TDateTime currTime) {
    const TviewerDataAG& data = *doneAG.origAG();
    const TviewerDataRessource& resource = *working.origResource;
    // Applies only to a limited tool used together with one other resource and followed by a
    // single operation. Each entry reserves one unit, so the list must stay shorter than the
    // quantity.
    if (!data.dontReleaseTool || doneAG.DataSuccessorCount() != 1 ||
        data.RessourceMaschine().count() != 2 || resource.ResType != TviewerResourceType::vrtTool ||
        resource.capaType != TRessourceCapacityType::rctLimitedCapacity ||
        working.allowOnlyAGList.count() >= working.origResource->GetQuantityForTime(currTime))
        return;
    // The count above comes from the data, so the successor may still be missing from the run. One
    // already started needs no reservation; otherwise the entry is removed when it starts.
    const std::span<TviewerSimAG* const> successors = doneAG.Successors();
    if (!successors.empty() && !successors.front()->isStarted)
        working.allowOnlyAGList.append(successors.front()->origAG());
}

void TviewerSim::EventFixedAGstart(TviewerSimAG& fixAG, TviewerFixedStart how, TDateTime currTime) {
    TviewerDataAG& data = *fixAG.origAG();
    // Only operations fixed by the zone can leave it, not those fixed in the data.
    // CheckPrevAvailable runs while simFix is still set and so can add the event for the next
    // attempt; with a supply missing, its last report does that, simFix being cleared by then.
    if (fixAG.inFrozenZone && !data.Fixiert && SimSettings().simFrozenRemoveUnavailableAG &&
        (!AllSuppliesAtHand(fixAG) || !fixAG.CheckPrevAvailable(*this, currTime))) {
        // Not available yet: it leaves the frozen zone and is planned when it becomes available.
        if (!how.isFixDueSameRes)
            for (TviewerSimRequiredResource* required : fixAG.requiredResources)
                if (required->workingRes)
                    required->workingRes->RemoveStartedFixedAG(data);
        fixAG.inFrozenZone = false;
        fixAG.simFix = false;
        return;
    }
    fixAG.isStarted = true;
    // The setup time changes the length of the operation, so it is settled before the laying and
    // the end event below.
    if (TviewerSimResource* first = FirstWorkingRes(fixAG))
        SetMatrixSetupTimeAtStart(fixAG, *first);
    // Already laid for this start when the times agree, so the positions are computed again only
    // after a shift.
    if (currTime != data.StartIst) {
        data.StartIst = currTime;
        LayAgain(data);
    }
    for (TviewerSimRequiredResource* required : fixAG.requiredResources)
        if (required->workingRes)
            OccupyForFixedStart(fixAG, *required, how, currTime);
    // An overlap lets the following work begin before the end, so successors or the processes
    // above are informed now, and EventAGdone leaves them out.
    if (fixAG.overlaps) {
        if (fixAG.DataSuccessorCount() == 0 || fixAG.lastAGinSim)
            CreateUpperProcStart(fixAG, currTime);
        else
            CreateNextAGoverlap(fixAG);
    }
    fixAG.AddToResDoneList();
    Events.AddInOrder(TviewerSimEvent(data.resultEndTime, TEventType::etAGdone, &fixAG));
}

void TviewerSim::SetMatrixSetupTimeAtStart(TviewerSimAG& fixAG, TviewerSimResource& first) {
    const TviewerDataRessource& resource = *first.origResource;
    if (!resource.SequencesSetupsByMatrix())
        return;
    // The oldest entry belongs to the unit that is reused first; null means there is no
    // predecessor yet. It is set even if the setup time itself stays as it is.
    first.currentCompareAG = first.nextCompareAGList.value(0, nullptr);
    if (fixAG.setupCalcedAtInit || resource.UseSetupMatrixForOptOnly)
        return;
    TviewerDataAG& data = *fixAG.origAG();
    fixAG.ForgetPlainTimes();
    // The first value is kept once only, so that a setup time from the matrix does not replace the
    // original when the operation is computed again.
    if (data.t_r_original == 0)
        data.t_r_original = data.t_r;
    const double before = data.t_r;
    data.t_r = first.CalcMatrixSetupTime(fixAG, first.currentCompareAG);
    if (data.t_r != before)
        LayAgain(data);
}

void TviewerSim::OccupyForFixedStart(TviewerSimAG& fixAG, TviewerSimRequiredResource& required,
                                     TviewerFixedStart how, TDateTime currTime) {
    TviewerDataAG& data = *fixAG.origAG();
    TviewerSimResource& working = *required.workingRes;
    TviewerDataRessource& resource = *working.origResource;
    // Redeems the reservation that HoldToolForSuccessor may have made.
    working.allowOnlyAGList.removeOne(&data);
    working.lastLeistungsgrad = data.usedLeistungsgrad;
    // A direct successor finds its unit already counted by the predecessor: usedCapa stays at 1
    // and does not become 2. The fixed counters are skipped as well, and LeaveResource mirrors
    // that.
    if (!how.isFixDueSameRes) {
        ++working.usedCapa;
        ++working.usedFixedCapa;
        // The booked amount is noted in volumeHeld, from which LeaveResource frees it or
        // TakeOverUnit passes it on.
        if (CountsVolumeAsCapacity(resource)) {
            working.usedVolume += data.TimingExtras().VolumeNeed;
            working.usedFixedVolume += data.TimingExtras().VolumeNeed;
            required.volumeHeld = data.TimingExtras().VolumeNeed;
        }
        if (!how.dontRemoveFromFixAGlist)
            working.RemoveStartedFixedAG(data);
    }
    if (!settings_.SetupOpt)
        return;
    TviewerDataPaket* package = data.Paket();
    if (package && resource.setupOptMode == TviewerSetupOptMode::vsoPackages &&
        !working.activeAGGroups.contains(package)) {
        // A new package begins, so one unit gives up its predecessor. That one is filed as recent
        // only if it differs; with the same package the work simply continues.
        if (!working.nextAGGroups.isEmpty()) {
            TviewerDataPaket* previous = working.nextAGGroups.takeFirst();
            if (previous != package)
                working.AddRecentGroup(previous, currTime);
        }
        // Shortened together with nextAGGroups, so both lists keep describing the same
        // predecessors.
        if (!working.prevIsSetupList.isEmpty())
            working.prevIsSetupList.removeFirst();
        working.activeAGGroups.append(package);
        // The start of a package matters only if a minimum or maximum length is set, so it is
        // recorded only then.
        if (resource.Mindestpaketlaenge + resource.Maximalpaketlaenge > 0)
            working.AGgroupsStarts.AddPackage(package, currTime);
    } else if (resource.setupOptMode == TviewerSetupOptMode::vsoMinSetupChain &&
               !working.setupChainStartList.isEmpty()) {
        working.setupChainStartList.removeFirst();
    }
}

void TviewerSim::EventSameResAGstart(TviewerSimAG& startAG, TDateTime currTime) {
    TviewerDataAG& data = *startAG.origAG();
    TviewerSimResource* first = FirstWorkingRes(startAG);
    // Run for its side effect: whether the operation ignores shifts.
    if (first)
        first->CheckCompleteAGactive(startAG, true, currTime);
    data.StartIst = currTime;
    if (first) {
        // Laid on the resource taken over, which need not be the operation's main resource.
        data.PreparePositionList(
            TviewerLayoutArgs{.Ressource = first->origResource,
                              .options = TviewerLayoutOptions::FromSettings(SimSettings())});
    } else {
        LayAgain(data);
    }
    // Members of a group are exempt and follow each other in any case.
    if (!data.Group() && FixedAGsFillCapacity(startAG, currTime)) {
        // The direct start fails: the unit goes back and the operation queues normally.
        for (TviewerSimRequiredResource* required : startAG.requiredResources)
            if (required->workingRes)
                required->workingRes->HandBackCapacity(std::exchange(required->volumeHeld, 0.0),
                                                       currTime);
        Events.AddInOrder(
            TviewerSimEvent(EndOfWaitTime(data, currTime), TEventType::etAGavailable, &startAG));
        return;
    }
    // Tells LeaveResource that no fixed capacity was booked, so that none is subtracted at the
    // end.
    startAG.sameResource = true;
    EventFixedAGstart(startAG, {.isFixDueSameRes = true}, currTime);
}

bool TviewerSim::FixedAGsFillCapacity(const TviewerSimAG& startAG, TDateTime currTime) {
    const TviewerDataAG& data = *startAG.origAG();
    return std::any_of(startAG.requiredResources.begin(), startAG.requiredResources.end(),
                       [&](const TviewerSimRequiredResource* required) {
                           TviewerSimResource* working = required->workingRes;
                           if (!working || working->origResource->FixedAGs.isEmpty())
                               return false;
                           // The unit taken over is still part of usedCapa. With a quantity of 2
                           // and usedCapa 1, one fixed operation in the period fits (2), while two
                           // do not (3). One overfilled resource is enough to refuse the direct
                           // start.
                           const double fixedNeed = working->GetMaxFixParallelByTime(
                               false, data.StartIst, data.resultEndTime, 0);
                           return fixedNeed + working->usedCapa >
                                  working->origResource->GetQuantityForTime(currTime);
                       });
}

void TviewerSim::EventSoftFixAGstart(TviewerSimAG& fixAG, TDateTime currTime) {
    // The operation may have started, ended or been fixed in the meantime; the soft start then has
    // nothing left to do.
    if (fixAG.isStarted || fixAG.isDone || fixAG.simFix)
        return;
    fixAG.simFix = true;
    // Must happen before the start, or a resource could still pick the operation from its queue
    // and start it again.
    fixAG.RemoveFromAllQueues();
    // It runs where the data has it: one requirement per resource that takes part in the run.
    fixAG.requiredResources.Clear();
    for (TviewerDataRessource* resource : fixAG.origAG()->RessourceMaschine()) {
        TviewerSimResource* simResource = SimResourceOf(*resource);
        if (!simResource)
            continue;
        TviewerSimRequiredResource& required = *fixAG.requiredResources.Add();
        required.possibleResources = simResource->alone;
        required.workingRes = simResource;
        required.ResourcePreSim = simResource;
    }
    // The flag leaves the lists of fixed operations alone, as this start did not come from them.
    EventFixedAGstart(fixAG, {.dontRemoveFromFixAGlist = true}, currTime);
}

// --- Completion reports -----------------------------------------------------------------------

void TviewerSim::EventSubProcDone(TviewerSimProcess& upperProc, TDateTime currTime) {
    // Tests for inequality after counting, so only the report that completes the number goes on:
    // with 3 supplies the first two return, the third continues, and a further one would return
    // again.
    if (++upperProc.subProcReadyCount != upperProc.SubProcs().count())
        return;
    if (TviewerSimAG* AG = upperProc.AsAG()) {
        const TviewerDataGroup* group = AG->origAG()->Group();
        // A fixed operation has its own start; later group members start with the group.
        if (AG->simFix || (group && group->firstAG() != AG->origAG()))
            return;
        // The supplies can be ready before the orders may begin. The latest earliest start among
        // its orders holds, and never a time before simStart.
        TDateTime available = std::max(currTime, settings_.simStart);
        for (const TviewerSimOrder* order : AG->OrderList())
            available = std::max(available, order->earliestExeTime);
        Events.AddInOrder(TviewerSimEvent(available, TEventType::etAGavailable, AG));
    } else if (upperProc.IsOrder()) {
        // Supplies attached to the order itself, not to an operation, lead to the same event as an
        // order without content.
        Events.AddInOrder(TviewerSimEvent(currTime, TEventType::etSkipEmptyOrder, &upperProc));
    } else {
        Events.AddInOrder(TviewerSimEvent(currTime, TEventType::etNonAGprocStart, &upperProc));
    }
}

void TviewerSim::EventSkipEmptyOrder(TviewerSimOrder& order, TDateTime currTime) {
    if (order.isDone) {
        viewerLog().AddMessageWarnOf(
            TranslateLater("FEHLER: Es wurde mehrfach versucht, den leeren Auftrag %s zu "
                           "simulieren."),
            {order.origProc->originalID}, TviewerLogComponent::vlcSim);
        return;
    }
    // While supplies are missing the event is dropped; their last report adds it again.
    if (AllSuppliesAtHand(order))
        CreateUpperProcStart(order, currTime);
}

void TviewerSim::EventNonAGprocStart(TviewerSimProcess& proc, TDateTime currTime) {
    if (!AllSuppliesAtHand(proc))
        return;
    Events.AddInOrder(
        TviewerSimEvent(NonAGprocEnd(proc, currTime), TEventType::etNonAGprocDone, &proc));
}

TDateTime TviewerSim::NonAGprocEnd(TviewerSimProcess& proc, TDateTime currTime) {
    TviewerDataProzess& data = *proc.origProc;
    if (const TviewerDataBestellung* purchase = data.AsPurchase()) {
        const bool ordered = purchase->IsOrdered();
        // A confirmed delivery in the future holds up what it supplies.
        if (settings_.StartSupply && ordered && data.resultEndTime > currTime)
            return data.resultEndTime;
        // Without StartSupply, or with a delivery date already past, the purchase takes no time:
        // at 10, a resultEndTime of 14 gives 14 and one of 8 gives 10. A purchase not yet ordered
        // goes on to be scheduled below from now.
        if (!settings_.StartSupply || ordered)
            return currTime;
    } else if (data.Kind() == TviewerProcessKind::vpkJobInfo &&
               SimSettings().simJobInfos == TviewerSimJobInfoType::vsjUnchanged) {
        return currTime;
    }
    // The start is moved to the next allowed time before the end is computed from it, and a
    // process reached too early begins no sooner than simStart.
    data.StartIst = data.GetNextAllowedStartTime(std::max(currTime, settings_.simStart), true);
    return data.CalcEndTime(0, SimSettings());
}

void TviewerSim::EventNonAGprocDone(TviewerSimProcess& proc, TDateTime currTime) {
    proc.isDone = true;
    CreateUpperProcStart(proc, currTime);
}

void TviewerSim::EventSimDone(TDateTime currTime) {
    // Released only when the rest of the run is over, in the order InitSetupAGs gave them.
    // Clearing the list afterwards keeps a second call from adding them again.
    for (TviewerSimAG* setupAG : OpenSetupAGs)
        Events.AddInOrder(TviewerSimEvent(currTime, TEventType::etAGavailable, setupAG));
    OpenSetupAGs.clear();
}

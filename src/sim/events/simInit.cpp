// The start of a run: earliest starts of operations and orders, fixed and frozen operations,
// the resources' first availability and the first events.

#include "data/base/dataSort.h"
#include "data/base/dataWorkdays.h"
#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/passes/planChecks.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>

namespace {

// Prepares a run up to its first events: it gives the simulated operations, orders and resources
// their earliest times, settles what is fixed or frozen, and fills the event list. Init drives the
// steps in an order that matters, since later ones read what earlier ones wrote: lead times need
// the possible deliveries, frozen zones need the refusals of the orders, and fixed starts need the
// flags set by the zones. Two pieces of state carry the result: the pair of earliestExeTime and
// earliestExeReason, mostly raised step by step, and simFix, which takes an operation out of
// normal availability. Operations still free at the end get availability events, after leading
// ones on unlimited resources have been laid directly.
void AddEvent(TviewerSimEventList& events, TDateTime time, TEventType type,
              TviewerSimProcess& process) {
    events.AddInOrder(TviewerSimEvent(time, type, &process));
}

// Raises the earliest start to time with the reason, when time is later.
template <class T>
void RaiseEarliestExe(T& simObject, TDateTime time, TviewerEarliestExeReason reason) {
    // Strictly later only: on a tie the reason set first stays. Other steps branch on the reason,
    // so the order of the calls decides which rule counts as the cause.
    if (time > simObject.earliestExeTime) {
        simObject.earliestExeTime = time;
        simObject.earliestExeReason = reason;
    }
}

bool IsStamped(const TviewerDataAG& ag) {
    return ag.TimingExtras().Angestempelt > 0;
}

// An interrupted operation keeps its stamp, so this test does not exclude IsStamped; callers
// combine the two.
bool IsInterrupted(const TviewerDataAG& ag) {
    return ag.Seldom().AngestempeltUnterbrochen > 0;
}

// Reported as running on the shop floor: stamped and not interrupted.
bool RunsOnShopFloor(const TviewerDataAG& ag) {
    return IsStamped(ag) && !IsInterrupted(ag);
}

// Operations for which `first` holds come first, by stamp time; the others by start; ties by ID.
bool ComesFirstByStamp(const TviewerDataAG& a, const TviewerDataAG& b,
                       bool (*first)(const TviewerDataAG&)) {
    // The split by `first` comes before any time: an operation stamped at 10 precedes an unstamped
    // one starting at 5.
    if (first(a) != first(b))
        return first(a);
    // Both sides read the same kind of time, as first(a) equals first(b) here. The ID as last key
    // gives equal times a definite order, which std::sort alone would not, since it is not stable.
    const TDateTime timeA = first(a) ? a.TimingExtras().Angestempelt : a.StartIst;
    const TDateTime timeB = first(b) ? b.TimingExtras().Angestempelt : b.StartIst;
    return timeA != timeB ? timeA < timeB : a.ID < b.ID;
}

// Stamped operations first, interrupted ones too.
bool ComesFirstByStampAndStart(const TviewerDataAG& a, const TviewerDataAG& b) {
    return ComesFirstByStamp(a, b, IsStamped);
}

// A fixed sequence puts only the operations running on the shop floor first.
bool ComesFirstInFixedSequence(const TviewerDataAG& a, const TviewerDataAG& b) {
    return ComesFirstByStamp(a, b, RunsOnShopFloor);
}

// Turns a three-way result into the strict less-than that std::sort requires: equal starts give
// false in both directions.
bool ComesFirstByStart(const TviewerDataAG* a, const TviewerDataAG* b) {
    return CompareProcByStartIst(a, b) < 0;
}

// False for an operation without a group and for the first member, which stands for the whole
// group when starts are planned.
bool IsLaterGroupMember(const TviewerDataAG& ag) {
    return ag.Group() && ag.Group()->firstAG() != &ag;
}

bool OnlyTools(const TviewerDataAG& ag) {
    const auto& resources = ag.RessourceMaschine();
    // The check for an empty list is needed because all_of is true on an empty range, which would
    // make an operation without resources count as one with tools only.
    return !resources.isEmpty() &&
           std::all_of(resources.begin(), resources.end(), [](const TviewerDataRessource* res) {
               return res->ResType == TviewerResourceType::vrtTool;
           });
}

// Whether a stamped operation is held at its stamp: started on the shop floor and not
// interrupted (unless interrupted ones are held too).
bool KeepsStamp(const TviewerDataAG& ag) {
    return IsStamped(ag) && SimSettings().simFixStartedWP &&
           (!IsInterrupted(ag) || !SimSettings().simDontFixInterruptedWP);
}

// Whether the operation may be frozen in its resource's frozen zone.
bool MayFreeze(const TviewerSimAG& simAG) {
    const TviewerDataAG& ag = *simAG.origAG();
    // An operation held at its stamp is left to CreateFixedStarts. Freezing it here would set
    // simFix, and CreateFixAGstart would then skip moving StartIst to the stamp.
    if (IsStamped(ag) && SimSettings().simFixStartedWP &&
        !(IsInterrupted(ag) && SimSettings().simDontFixInterruptedWP))
        return false;
    if (IsLaterGroupMember(ag))
        return false;
    // One refusing order is enough when the operation belongs to several. With no order at all the
    // result is true.
    return std::all_of(simAG.OrderList().begin(), simAG.OrderList().end(),
                       [](const TviewerSimOrder* order) { return order->allowFrozenZone; });
}

// Freezes the operations that start within the zone and may be frozen; the latest end among
// them, 0 when none.
TDateTime FreezeZone(const TviewerDataRessource& resource, TDateTime zoneEnd) {
    // Sorted on a copy, so the resource's own list keeps its order.
    QList<TviewerDataAG*> byStart = resource.AGs();
    std::sort(byStart.begin(), byStart.end(), ComesFirstByStart);
    TDateTime frozenEnd = 0;
    for (const TviewerDataAG* ag : byStart) {
        // The list is sorted by start, so nothing after the first late start can lie in the zone.
        // A start exactly at zoneEnd is still frozen.
        if (ag->StartIst > zoneEnd)
            break;
        TviewerSimAG* simAG = SimAGOf(*ag);
        if (!simAG || !MayFreeze(*simAG))
            continue;
        simAG->simFix = true;
        simAG->inFrozenZone = true;
        // Takes the end including tear-down, because the resource is released only then (see
        // LeaveResource).
        frozenEnd = std::max(frozenEnd, ag->resultEndTimeTD);
    }
    return frozenEnd;
}

// The operations that run before the first operation on a limited resource in the orders
// above each process without sub-orders take part in the run with zeroised times (through
// their simulated counterparts).
void ZeroizeTimesBeforeLimitedResources(TviewerData& data) {
    TviewerPlanCorrections(data).ResetSearchFirstLimited();
    for (TviewerDataProzessKeinAG* process : data.CreateNonAGprocList(true))
        if (!process->HasSubOrders())
            process->AddFirstOpInUpperOrderOnLimitedResToList(
                nullptr, TviewerDataUnlimitedZeroizeTimes::vztZeroizeTimes);
}

} // namespace

bool CompareSimAGsByStampAndStart(const TviewerSimAG* a, const TviewerSimAG* b) {
    return ComesFirstByStampAndStart(*a->origAG(), *b->origAG());
}

// Groups setup operations so that those of one package follow each other: with a package before
// without, then by originalID, then by start. Package A starting at 9 thus precedes package B
// starting at 3. Two package objects with equal IDs are ordered by start alone.
bool CompareOpenSetupAGsByPackage(const TviewerSimAG* a, const TviewerSimAG* b) {
    const TviewerDataPaket* packageA = a->origAG()->Paket();
    const TviewerDataPaket* packageB = b->origAG()->Paket();
    if ((packageA != nullptr) != (packageB != nullptr))
        return packageA != nullptr;
    if (packageA && packageA != packageB) {
        const int byKey = QString::compare(packageA->originalID, packageB->originalID);
        if (byKey != 0)
            return byKey < 0;
    }
    return ComesFirstByStart(a->origAG(), b->origAG());
}

// --- Operations ---------------------------------------------------------------------------

void TviewerSimAG::CreateFixAGstart(TviewerSim& sim) {
    TviewerDataAG& ag = *origAG();
    // Only an operation not fixed so far moves to its stamp; one fixed by its data or by a frozen
    // zone keeps StartIst. It is laid again at once, since the end times depend on the start.
    if (IsStamped(ag) && !simFix) {
        ag.StartIst = ag.TimingExtras().Angestempelt;
        ag.PreparePositionList(0, TviewerLayoutOptions::FromSettings(SimSettings()));
        simFix = true;
    }
    if (SimSettings().simFixGroups && !simFix && ag.Group())
        simFix = true;
    // The start event occupies only requirements that have a workingRes, so the assignment has to
    // happen here. One without ResourcePreSim is left as it is and may occupy nothing.
    for (TviewerSimRequiredResource* req : requiredResources) {
        if (!req->ResourcePreSim)
            continue;
        req->workingRes = req->ResourcePreSim;
        // Entered in start order, hence after StartIst has its final value above. Init computes
        // the parallel fixed operations from this list later.
        if (TviewerDataRessource* resource = req->ResourcePreSim->origResource)
            resource->FixedAGs.AddInStartOrder(&ag);
    }
    AddEvent(sim.Events, ag.StartIst, TEventType::etFixedAGstart, *this);
}

void TviewerSimAG::SetStartFromOrderSync() {
    // The order's time lands on the first operation along each branch that does not ignore it. If
    // A ignores it and B follows, B is raised and the walk stops there; C behind B is reached
    // through B's own end. A successor outside the run ends its branch.
    if (!origAG()->ignoreOrderSync) {
        RaiseEarliestExe(*this, Order()->origOrder()->fruehesterStartSync,
                         TviewerEarliestExeReason::veeAutoCalcSync);
        return;
    }
    for (TviewerDataAG* successor : origAG()->succAGList())
        if (TviewerSimAG* simSuccessor = SimAGOf(*successor))
            simSuccessor->SetStartFromOrderSync();
}

// --- Orders and processes -----------------------------------------------------------------

TDateTime TviewerSimProcess::CalcEarliestPossibleDelivery(const TviewerSim& sim) {
    // Works from the bottom up: a process can start when its latest sub-process is ready, and one
    // without any at simStart. The 0 is only the neutral value for the maximum below.
    TDateTime start = SubProcs().isEmpty() ? sim.settings().simStart : 0;
    for (TviewerSimProcess* sub : SubProcs())
        start = std::max(start, sub->CalcEarliestPossibleDelivery(sim));
    TviewerDataProzess& proc = *origProc;
    if (TviewerSimOrder* order = AsOrder()) {
        // A manual release can delay the order but not pull it forward. With sub-processes ready
        // at 12 and 15, a release at 14 and a work content of 3, the delivery is possible at 18.
        start = std::max(start, order->origOrder()->manuelleFreigabe);
        // Stored as well as returned, since CalcLeadTimeToTop reads it later as the fallback
        // target.
        order->earliestPossibleDeliveryDate = start + order->origOrder()->arbeitsInhaltMitTL;
        return order->earliestPossibleDeliveryDate;
    }
    if (proc.IsPurchase()) {
        const bool ordered = proc.AsNonOperation()->Beschaffungsstatus == 1;
        // Only an ordered purchase can hold up its consumer, and only with StartSupply on:
        // resultEndTime 20 against start 15 gives 20. In the other cases the purchase adds no
        // time.
        return sim.settings().StartSupply && ordered ? std::max(start, proc.resultEndTime) : start;
    }
    return proc.CalcEndTime(start, SimSettings());
}

namespace {

// The lead time up to the top of the network and the earliest target found there.
struct TLeadTime {
    TDateTime lead = 0;
    TDateTime target = 0; // 0: none
};

void LowerTarget(TLeadTime& result, TDateTime target) {
    // 0 stands for no target and must not win the minimum: starting from 0, the targets 20, 0 and
    // 15 leave 15.
    if (target > 0 && (result.target == 0 || target < result.target))
        result.target = target;
}

// Climbs to the top of the network and combines the branches separately: the longest lead and the
// earliest target, even from different branches. With an own duration of 2 and branches of lead 5,
// target 30 and lead 3, target 20, the result is lead 7, target 20.
TLeadTime CalcLeadTimeToTop(const TviewerSimProcess& process) {
    TLeadTime result;
    TDateTime longestAbove = 0;
    for (const TviewerSimProcess* upper : process.UpperProcs()) {
        const TLeadTime above = CalcLeadTimeToTop(*upper);
        longestAbove = std::max(longestAbove, above.lead);
        LowerTarget(result, above.target);
    }
    if (const TviewerSimOrder* order = process.AsOrder()) {
        const TviewerDataAuftrag& data = *order->origOrder();
        result.lead = data.arbeitsInhaltMitTL + longestAbove;
        // An order at the top gives a target in either case, one in the middle only when it has a
        // customer order of its own; otherwise the target comes from above.
        if (process.UpperProcs().isEmpty() || data.hasCustomerOrder) {
            // The due date counts only if it can still be met and the order is no offer. Due at 20
            // with delivery possible at 24 gives 24, so the start is not computed back from an
            // unreachable date.
            const bool byDueDate =
                data.Vergleichstermin >= order->earliestPossibleDeliveryDate && !data.isOffer;
            LowerTarget(result,
                        byDueDate ? data.Vergleichstermin : order->earliestPossibleDeliveryDate);
        }
        return result;
    }
    result.lead = process.origProc->Dauer + longestAbove;
    if (process.origProc->hasDirectCustomerOrder)
        if (const TviewerDataProzessKeinAG* nonAG = process.origProc->AsNonOperation())
            LowerTarget(result, nonAG->Vergleichstermin);
    return result;
}

// Every order above the process loses the frozen zone; an order that lost it already has
// passed the refusal on, which also ends a cycle.
void DenyFrozenZoneAbove(const TviewerSimProcess& process) {
    for (TviewerSimProcess* upper : process.UpperProcs()) {
        TviewerSimOrder* const upperOrder = upper->AsOrder();
        // An operation may belong to several orders, which all have to refuse. For other processes
        // the span covers the single local pointer, null when the process is no order, so the
        // local must outlive the span.
        const std::span<TviewerSimOrder* const> orders =
            upper->IsAG() ? upper->AsAG()->OrderList() : std::span{&upperOrder, 1};
        for (TviewerSimOrder* order : orders) {
            if (order && order->allowFrozenZone) {
                order->allowFrozenZone = false;
                DenyFrozenZoneAbove(*order);
            }
        }
        // Such a process has no flag of its own to stop at, so the walk goes straight on to what
        // lies above it.
        if (!upper->IsAG() && !upper->IsOrder())
            DenyFrozenZoneAbove(*upper);
    }
}

} // namespace

void TviewerSimOrder::CalcEarliestExe(TviewerUseShiftMode useShift, double daysAdd, double factor) {
    const TLeadTime lead = CalcLeadTimeToTop(*this);
    // The factor stretches the lead time before it is taken off the target. With target 100, lead
    // 10, factor 1.5 and daysAdd 2, plain days give 100 - 15 - 2 = 83.
    const TDateTime period = factor * lead.lead;
    TDateTime start = lead.target - period;
    if (useShift == TviewerUseShiftMode::vusWorkingDays)
        start = SubtractTLTime(lead.target, period);
    if (useShift == TviewerUseShiftMode::vusShiftPlan) {
        // The shift plan comes from the main resource of the first operation whose capacity is not
        // unlimited. If the order has none, the plain subtraction above stays in force.
        const auto limited = std::find_if(AGs.begin(), AGs.end(), [](const TviewerSimAG* ag) {
            const TviewerDataRessource* main = ag->origAG()->MainResource();
            return main && main->capaType != TRessourceCapacityType::rctUnlimitedCapacity;
        });
        if (limited != AGs.end())
            start = (*limited)->origAG()->MainResource()->CalcStartWithEndTimeAndPeriod(
                lead.target, period, 0, {.timeIsEndTime = true},
                TviewerLayoutOptions::FromSettings(SimSettings()));
    }
    // Taken off in plain days in each mode, after any calendar has been applied.
    start -= daysAdd;
    // A start no later than the present one changes neither time nor reason, and SynchroniseOrder
    // uses the reason to see whether the synchronisation took effect.
    RaiseEarliestExe(*this, start, TviewerEarliestExeReason::veeAutoCalcSync);
}

void TviewerSimOrder::SetAllowFrozenZone(TDateTime checkTime) {
    const TviewerDataAuftrag& data = *origOrder();
    if (SimSettings().simFrozenRemoveFV && !data.istBA)
        allowFrozenZone = false;
    if (SimSettings().simFrozenRemoveEarliestExe) {
        for (const TviewerSimAG* ag : AGs) {
            if (!allowFrozenZone)
                break;
            const TviewerDataAG& dataAG = *ag->origAG();
            // The zone of the simulated resource, which has the run's default length when the
            // resource has none of its own.
            const TviewerDataRessource* main = dataAG.MainResource();
            const TviewerSimResource* resource = main ? SimResourceOf(*main) : nullptr;
            // Only operations starting inside the zone of their main resource can refuse it. With
            // checkTime 100 and a zone of 5 days, a start at 106 is not examined.
            if (!resource || dataAG.StartIst >= checkTime + resource->frozenDays)
                continue;
            // Keeping this start would break an earliest start, either the order's or the
            // operation's own: a start at 103 with an earliest start of 104 refuses the zone for
            // the whole order.
            if (dataAG.StartIst < earliestExeTime || dataAG.StartIst < ag->earliestExeTime)
                allowFrozenZone = false;
        }
    }
    if (!allowFrozenZone)
        DenyFrozenZoneAbove(*this);
}

// --- Init ---------------------------------------------------------------------------------

void TviewerSim::Init() {
    forbidReset = false;
    // The item packages are built anew for each run; this must come before InitAG, which fills
    // them through ItemPackageOf.
    data_.ArtikelPakete->Clear();
    CalcLatestStartsWhenDue();
    if (SimSettings().simBackwardUnlimitedResourcesWhenSubOrders &&
        SimSettings().simUnlimitedResourcesZeroizeTimes)
        ZeroizeTimesBeforeLimitedResources(data_);
    // Comes before the steps that read StartIst of fixed operations, such as the frozen zones and
    // the fixed start events, since laying the sequence may move these starts.
    ArrangeSequenceFixedResources();
    for (TviewerSimAG* ag : AGs)
        InitAG(*ag);
    // The delivery dates must exist before InitOrder, whose lead time calculation takes them as
    // targets.
    if (settings_.CalcEarliestOrderStart)
        CalcEarliestPossibleDeliveries();
    if (settings_.CalcEarliestOrderStart &&
        settings_.CalcEarliestOrderStartMode == TviewerSimSyncMode::vsmBackwardSchedule)
        SynchroniseByBackwardPass();
    // Needs the operations initialised: a synchronised order may hand its time on to them, which
    // InitAG would overwrite, and the frozen zone check compares their earliest starts.
    for (TviewerSimOrder* order : Orders)
        InitOrder(*order);
    if (SimSettings().simFixBackwardMode != TviewerBackwardSchedule::vbsNever)
        BackwardScheduleSubOrdersOfFixedOrders();
    // Waits for every order, because a sub-order handled late can still refuse the zone for an
    // order handled before it. Freezing during the loop above would miss that.
    for (TviewerSimResource* resource : Resources)
        InitResource(*resource);
    InitSetupAGs();
    // Follows the resources, whose zones set simFix, and precedes the first events of the orders,
    // which skip fixed operations.
    CreateFixedStarts();
    ScheduleSoftlyFixedOrders();
    // The run does not leave the data set in the backward mode of the passes above.
    data_.backwardMode = false;
    for (TviewerSimOrder* order : Orders)
        CreateFirstEventsOfOrder(*order);
    CreateNonAGprocStarts();
    for (TviewerSimResource* resource : Resources)
        CreateResourceAvailability(*resource);
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        resource->CalcParallels({.AGList = &resource->FixedAGs,
                                 .ParallelList = &resource->FixedParallelAGs,
                                 .useMaxParallelQueue = true});
    // Open setup operations wait until every other event is over.
    if (!OpenSetupAGs.isEmpty())
        Events.AddSimDone();
}

void TviewerSim::ArrangeSequenceFixedResources() {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        if (!resource->hasSequenceFixed)
            continue;
        QList<TviewerDataAG*> sequence;
        // Both flags are required: an operation that is fixed without a fixed sequence keeps its
        // own start and is not moved up with the others.
        for (TviewerDataAG* ag : resource->AGs())
            if (ag->Fixiert && ag->FixiertReihenfolge)
                sequence.append(ag);
        std::sort(sequence.begin(), sequence.end(),
                  [](const TviewerDataAG* a, const TviewerDataAG* b) {
                      return ComesFirstInFixedSequence(*a, *b);
                  });
        TviewerSimResource* simResource = SimResourceOf(*resource);
        // The setup times are set before the laying below, so that the sequence is arranged with
        // them. A resource outside the run is still arranged, with the times it has.
        if (simResource && resource->SequencesSetupsByMatrix())
            SetSequenceSetupTimes(*simResource, sequence);
        ArrangeService().ArrangeAGList(settings_.simStart, sequence,
                                       {.settings = SimSettings(), .aMoveStartTime = true});
    }
}

// Each operation of the fixed sequence is set up after the one before it, the first after the
// resource's start state; the selection leaves these setup times alone.
void TviewerSim::SetSequenceSetupTimes(TviewerSimResource& resource,
                                       const QList<TviewerDataAG*>& sequence) {
    TviewerSimAG* previous = nullptr;
    for (const TviewerDataAG* ag : sequence) {
        TviewerSimAG* simAG = SimAGOf(*ag);
        // An operation outside the run does not break the chain: the next one is compared with the
        // last simulated one.
        if (!simAG)
            continue;
        resource.SetSetupTimeForCompare(*simAG, previous);
        // SetMatrixSetupTimeAtStart checks this flag and then keeps the time instead of computing
        // it again at the start.
        simAG->setupCalcedAtInit = true;
        previous = simAG;
    }
}

void TviewerSim::InitAG(TviewerSimAG& simAG) {
    TviewerDataAG& ag = *simAG.origAG();
    // Restarts from the data's flag; the frozen zones, stamps and group rule add to it later in
    // Init.
    simAG.simFix = ag.Fixiert;
    // A value of 0 already counts as an overlap; only a negative one means none.
    simAG.overlaps = ag.TimingExtras().Ueberlappung >= 0;
    if (SimSettings().simDontStartOpByTools && OnlyTools(ag))
        viewerLog().AddMessageWarnOf(
            TranslateLater("Es dürfen keine Arbeitsgänge durch Fertigungsmittel gestartet werden, "
                           "aber dem AG %s sind nur Fertigungsmittel zugeordnet."),
            {ag.originalID}, TviewerLogComponent::vlcSim);
    ag.ignoreShifts = ag.ignoreShiftsIfStartedActive;
    // Only sets the flag: when the condition fails, what SetSequenceSetupTimes decided shortly
    // before stays as it is.
    if (data_.useGroupForSetupOpt && ag.Group() && !ag.Group()->SequenceSetManually())
        simAG.setupCalcedAtInit = true;
    if (ag.dauertaktungAktiv)
        ag.DauertaktungDeactivate(SimSettings());
    simAG.SetResourceSeqNo(ArrangeMode ? ag.ReihenfolgeHauptres
                                       : ag.TimingExtras().RessourceOrderPrio);
    const bool manual = ag.TimingExtras().fruehesterStart > 0;
    // Assigned, not raised, so nothing from before survives. The milestone can then only delay:
    // manual 10 with milestone 12 gives 12 and the milestone's reason, while milestone 8 leaves
    // the manual 10.
    simAG.earliestExeTime = manual ? ag.TimingExtras().fruehesterStart : 0;
    simAG.earliestExeReason =
        manual ? TviewerEarliestExeReason::veeManualSet : TviewerEarliestExeReason::veeNone;
    RaiseEarliestExe(simAG, simAG.EarliestExeMilestone(), TviewerEarliestExeReason::veeMilestone);
    // Setup optimisation compares operations by their package, so this choice decides whether
    // sharing an item is enough to belong together.
    ag.SetPaket(SimSettings().simSetupOptUseItemNo ? ItemPackageOf(simAG) : ag.dataPaket());
}

TviewerDataPaket* TviewerSim::ItemPackageOf(const TviewerSimAG& simAG) {
    const TviewerSimOrder* order = simAG.Order();
    const TviewerDataArtikel* item = order ? order->origOrder()->Artikel : nullptr;
    // Without an order, an item or an item number there is nothing to group by, and the operation
    // stays without a package.
    if (!item || item->Nummer.isEmpty())
        return nullptr;
    // Operations of one item must share one object, because active packages are recognised by
    // pointer.
    if (TviewerDataPaket* package = data_.ArtikelPakete->GetItemByOrigID(item->Nummer))
        return package;
    auto package = std::make_unique<TviewerDataPaket>(data_.ArtikelPakete.get());
    package->originalID = package->name = package->kurzname = item->Nummer;
    return data_.ArtikelPakete->AddIfNotExists(package);
}

void TviewerSim::CalcEarliestPossibleDeliveries() {
    // Only the tops are started; the recursion reaches the levels below and stores the date of
    // each order it passes. The second loop covers tops that are no orders but may have some
    // beneath them.
    for (TviewerSimOrder* order : Orders)
        if (order->UpperProcs().isEmpty())
            order->CalcEarliestPossibleDelivery(*this);
    for (TviewerSimProcess* process : NonAGprocs)
        if (process->UpperProcs().isEmpty())
            process->CalcEarliestPossibleDelivery(*this);
}

void TviewerSim::InitOrder(TviewerSimOrder& order) {
    const TviewerDataAuftrag& data = *order.origOrder();
    order.simFix = data.fixiert;
    // This delay is only provisional: a manual release below replaces it even when earlier. With
    // simStart 100 and delayFV 5 the order waits until 105, but a release at 102 makes it 102.
    if (!data.istBA && settings_.delayFV > 0)
        RaiseEarliestExe(order, settings_.simStart + settings_.delayFV,
                         TviewerEarliestExeReason::veeAutoCalcFV);
    // The release inherited from above counts only when the order has none of its own, as the
    // branches below show.
    const bool manualUpper =
        SimSettings().simManualSubOrder && data.fruehesterStartManuellOber() > 0;
    if (data.manuelleFreigabe > 0) {
        order.earliestExeTime = data.manuelleFreigabe;
        order.earliestExeReason = TviewerEarliestExeReason::veeManualSet;
    } else if (manualUpper) {
        order.earliestExeTime = data.fruehesterStartManuellOber();
        order.earliestExeReason = TviewerEarliestExeReason::veeManualSetUpper;
    }
    if (settings_.CalcEarliestOrderStart && (!settings_.CalcEarliestPAUFonly || !data.istBA))
        SynchroniseOrder(order, data.manuelleFreigabe > 0 || manualUpper);
    // An own manual release exempts the order from this delay; one inherited from above does not,
    // as it carries another reason.
    if (SimSettings().simDelayDaysOrdersWithSuborders > 0 && data.HasSubOrders() &&
        order.earliestExeReason != TviewerEarliestExeReason::veeManualSet)
        RaiseEarliestExe(order, settings_.simStart + SimSettings().simDelayDaysOrdersWithSuborders,
                         TviewerEarliestExeReason::veeAutoCalcOrderWithSuborders);
    if (order.earliestExeReason == TviewerEarliestExeReason::veeAutoCalcSync &&
        data.hasWPignoreOrderSync && SimSettings().simOrderSyncAllowIgnoreOp) {
        // The synchronised time moves from the order to its operations, so that those ignoring it
        // can start earlier. The order must then be reset, or its own time would still hold them
        // back. SynchroniseOrder has already stored the value that is handed down.
        for (TviewerSimAG* first : order.firstAGs)
            first->SetStartFromOrderSync();
        order.earliestExeTime = 0;
        order.earliestExeReason = TviewerEarliestExeReason::veeNone;
    }
    // allowFrozenZone starts true: a refusal a sub-order passed up earlier stays.
    if (settings_.useFrozenZone && settings_.frozenMode == TviewerFrozenMode::vfmKeepComplete)
        DecideFrozenZone(order);
}

void TviewerSim::SynchroniseOrder(TviewerSimOrder& order, bool manuallyReleased) {
    TviewerDataAuftrag& data = *order.origOrder();
    const TDateTime keptTime = order.earliestExeTime;
    const TviewerEarliestExeReason keptReason = order.earliestExeReason;
    if (settings_.CalcEarliestOrderStartMode == TviewerSimSyncMode::vsmBackwardSchedule) {
        // A result at or before simStart restricts nothing and is dropped, which leaves the reason
        // untouched.
        if (order.startSyncAfterBackwardSched > settings_.simStart)
            RaiseEarliestExe(order, order.startSyncAfterBackwardSched,
                             TviewerEarliestExeReason::veeAutoCalcSync);
    } else {
        order.CalcEarliestExe(settings_.CalcEarliestOrderUseShifts, settings_.CalcEarliestOrderAdd,
                              settings_.CalcEarliestOrderStartFactor);
    }
    if (order.earliestExeReason != TviewerEarliestExeReason::veeAutoCalcSync)
        return;
    // Stored before the manual release may be restored, so the data keep the computed value in
    // both cases. Release 102 and synchronisation 110 store 110, and with simManualOverridesSync
    // the order itself returns to 102.
    data.fruehesterStartSync = order.earliestExeTime;
    if (manuallyReleased && SimSettings().simManualOverridesSync) {
        order.earliestExeTime = keptTime;
        order.earliestExeReason = keptReason;
    }
}

void TviewerSim::DecideFrozenZone(TviewerSimOrder& order) {
    const TviewerDataAuftrag& data = *order.origOrder();
    const bool removeFV = SimSettings().simFrozenRemoveFV;
    if (!SimSettings().simFrozenRemoveEarliestExe && !removeFV)
        return;
    // An order that starts before its release is likely to contain operations doing so. This test
    // only selects orders for SetAllowFrozenZone, which looks at the single operations.
    const bool releaseCandidate =
        data.StartIst < data.manuelleFreigabe ||
        (SimSettings().simManualSubOrder && data.StartIst < data.fruehesterStartManuellOber());
    if (releaseCandidate || (removeFV && !data.istBA) || order.hasAGwithEffectiveSupply)
        order.SetAllowFrozenZone(settings_.simStart);
}

void TviewerSim::InitResource(TviewerSimResource& resource) {
    TviewerDataRessource& data = *resource.origResource;
    resource.EarliestExeTime = ArrangeMode ? arrangeStart : settings_.simStart;
    resource.frozenMode =
        data.isInTableAlloc ? TviewerFrozenMode::vfmKeepOrder : settings_.frozenMode;
    if (resource.frozenDays > 0 && settings_.useFrozenZone) {
        const TDateTime zoneEnd = settings_.simStart + resource.frozenDays;
        // In this mode no operation is fixed and the resource stays available; the zone is merely
        // active until the melt event at its end.
        if (resource.frozenMode == TviewerFrozenMode::vfmKeepOrder) {
            resource.frozenZoneActive = true;
            Events.AddInOrder(TviewerSimEvent(zoneEnd, TEventType::etSimMelt, &resource));
        } else {
            const TDateTime frozenEnd = FreezeZone(data, zoneEnd);
            // The resource opens when its last frozen operation ends, if that is inside the zone,
            // otherwise at the zone's end. With simStart 100 and zoneEnd 105, a frozen end of 103
            // gives 103, while 107 or none (0) gives 105.
            resource.EarliestExeTime =
                settings_.simStart < frozenEnd && frozenEnd < zoneEnd ? frozenEnd : zoneEnd;
        }
    }
    // Seeds the history from which OccupyForFixedStart takes the preceding package, so the first
    // start has one to compare with.
    for (const TviewerDataRecentActiveGroups* recent : data.RecentActiveGroupList)
        resource.nextAGGroups.append(recent->Paket);
}

void TviewerSim::InitSetupAGs() {
    OpenSetupAGs.clear();
    for (TviewerSimAG* setupAG : SetupAGs) {
        setupAG->simFix = setupAG->origAG()->Fixiert;
        if (setupAG->simFix)
            setupAG->CreateFixAGstart(*this);
        else
            OpenSetupAGs.append(setupAG);
    }
    // EventSimDone later releases the open operations in this order.
    std::sort(OpenSetupAGs.begin(), OpenSetupAGs.end(), CompareOpenSetupAGsByPackage);
}

void TviewerSim::CreateFixedStarts() {
    // Only the operations that start fixed are sorted, usually a few of many: fixing one
    // changes nothing that decides whether another starts fixed, nor the order of the others.
    QList<TviewerSimAG*> fixed;
    for (TviewerSimAG* simAG : AGs) {
        const TviewerDataAG& ag = *simAG->origAG();
        if (simAG->simFix || KeepsStamp(ag) || (SimSettings().simFixGroups && ag.Group()))
            fixed.append(simAG);
    }
    // Events and entries in FixedAGs are thus created with stamped operations first and equal
    // times ordered by ID.
    std::sort(fixed.begin(), fixed.end(), CompareSimAGsByStampAndStart);
    for (TviewerSimAG* simAG : fixed)
        simAG->CreateFixAGstart(*this);
}

// --- First events -------------------------------------------------------------------------

namespace {

// The only possible resource of an operation that may be laid at once: unlimited, the
// operation alone on it, neither supplied nor fixed nor grouped. nullptr otherwise.
TviewerSimResource* PassableResource(const TviewerSimAG& simAG) {
    // Each of these conditions means that something else, a supply, a fixed start or the group,
    // still decides when the operation starts, so it cannot be settled before the events run. The
    // count of 1 also makes the index below valid.
    if (!simAG.SubProcs().isEmpty() || simAG.simFix || simAG.origAG()->Group() ||
        simAG.requiredResources.Count() != 1)
        return nullptr;
    const QList<TviewerSimResource*>& possible = simAG.requiredResources[0]->possibleResources;
    if (possible.size() != 1 || !possible[0]->origResource ||
        possible[0]->origResource->capaType != TRessourceCapacityType::rctUnlimitedCapacity)
        return nullptr;
    return possible[0];
}

TviewerSimAG* FirstSimSuccessor(const TviewerSimAG& simAG) {
    const auto& successors = simAG.origAG()->succAGList();
    return successors.isEmpty() ? nullptr : SimAGOf(*successors.first());
}

// Both excluded kinds start in another way: a fixed operation by its own event, a later group
// member through the group.
bool MayBecomeAvailable(const TviewerSimAG& simAG) {
    return !simAG.simFix && !IsLaterGroupMember(*simAG.origAG());
}

} // namespace

TDateTime TviewerSim::PassLeadingChain(TviewerSimOrder& order, TDateTime start) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(SimSettings());
    // Null for an order without operations, which ends the loop before it begins.
    TviewerSimAG* simAG = order.firstAGs.value(0);
    while (simAG) {
        TviewerSimResource* resource = PassableResource(*simAG);
        if (!resource)
            break;
        TviewerDataAG& ag = *simAG->origAG();
        TviewerDataRessource* onResource = resource->origResource;
        // The resource is changed before the times are computed, so that the laying below uses the
        // calendar of the resource it will really run on.
        if (ag.RessourceMaschine().size() == 1 && ag.MainResource() != onResource)
            ag.ReplaceAllResources(
                {onResource},
                {.settings = SimSettings(), .changedBy = TviewerResourceChangeBy::simulation});
        // The last operation is left to the events, because its end has to be reported to the
        // order and the processes it supplies.
        if (ag.succAGList().isEmpty())
            break;
        // The waiting time runs from the predecessor's arrival and is not added to an earliest
        // start. With start 10, wait 1 and earliest start 13 it begins at 13; after 2 days of work
        // and 1 of transport the next one counts from 16.
        ag.StartIst =
            std::max(ag.CalcEndOfWaitTime(start, onResource, layout), simAG->earliestExeTime);
        ag.PreparePositionList(0, layout);
        start = ag.CalcEndOfTL(ag.resultEndTime, onResource, layout);
        // Done without ever having been started: no end event follows, and predecessor checks
        // accept it as finished.
        simAG->isDone = true;
        simAG->requiredResources[0]->workingRes = resource;
        order.skippedTillAG = simAG;
        simAG = FirstSimSuccessor(*simAG);
    }
    return start;
}

void TviewerSim::CreateFirstEventsOfOrder(TviewerSimOrder& order) {
    TDateTime start = std::max(order.earliestExeTime, settings_.simStart);
    // An order with neither operations nor supplies still has to report to what it supplies, or
    // its consumers would wait without end. One with supplies is triggered by their reports.
    if (order.firstAGs.isEmpty() && order.SubProcs().isEmpty()) {
        Events.AddInOrder(TviewerSimEvent(start, TEventType::etSkipEmptyOrder,
                                          static_cast<TviewerSimProcess*>(&order)));
        return;
    }
    if (!order.origOrder()->complexAGsquence)
        start = PassLeadingChain(order, start);
    // Captures start by value, so it has to stand after PassLeadingChain, which may have moved it.
    const auto makeAvailable = [this, start](TviewerSimAG& simAG) {
        AddEvent(Events,
                 simAG.origAG()->CalcEndOfWaitTime(
                     start, nullptr, TviewerLayoutOptions::FromSettings(SimSettings())),
                 TEventType::etAGavailable, simAG);
    };
    // Only the operation behind the laid chain can be next; the first operations are done and need
    // no event.
    if (order.skippedTillAG) {
        TviewerSimAG* next = FirstSimSuccessor(*order.skippedTillAG);
        if (next && MayBecomeAvailable(*next))
            makeAvailable(*next);
        return;
    }
    // First operations with supplies get their event from EventSubProcDone once the last supply is
    // at hand.
    for (TviewerSimAG* first : order.firstAGs)
        if (first->SubProcs().isEmpty() && MayBecomeAvailable(*first))
            makeAvailable(*first);
}

void TviewerSim::CreateNonAGprocStarts() {
    for (TviewerSimProcess* process : NonAGprocs) {
        // A process with sub-processes is started by their last report instead.
        if (!process->SubProcs().isEmpty())
            continue;
        const TviewerDataProzess& data = *process->origProc;
        const bool ordered = data.IsPurchase() && data.AsNonOperation()->Beschaffungsstatus == 1;
        AddEvent(Events, settings_.StartSupply && ordered ? data.resultEndTime : settings_.simStart,
                 TEventType::etNonAGprocStart, *process);
    }
}

void TviewerSim::CreateResourceAvailability(TviewerSimResource& resource) {
    // A resource free from simStart on needs no event. The others stay unavailable until theirs
    // comes.
    if (resource.EarliestExeTime == settings_.simStart)
        return;
    resource.Available = false;
    Events.AddInOrder(
        TviewerSimEvent(resource.EarliestExeTime, TEventType::etResAvailable, &resource));
}

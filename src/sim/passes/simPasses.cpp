// The whole-plan passes a run starts and ends with: latest theoretical starts, the backward
// pass that synchronises the orders, the backward scheduling of the sub-orders of fixed orders
// and of softly fixed orders; at the end the backward scheduling of what lies before the first
// limited resource.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "sim/passes/planChecks.h"
#include "sim/passes/planPasses.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <vector>

namespace {

// The operations of a sub-order are fixed for the run, and those of the orders below it; a
// fixed sub-order ends the walk unless fixed orders are scheduled too. Each process is walked
// once.
void FixSubOrdersForRun(const TviewerDataProzess& top, bool throughFixedOrders) {
    std::vector<const TviewerDataProzess*> toWalk{&top};
    QSet<const TviewerDataProzess*> walked{&top};
    while (!toWalk.empty()) {
        const TviewerDataProzess* process = toWalk.back();
        toWalk.pop_back();
        if (const TviewerDataAuftrag* order = process->AsProductionOrder()) {
            if (order->fixiert && !throughFixedOrders)
                continue;
            for (const TviewerDataAG* ag : order->AGs())
                if (TviewerSimAG* simAG = SimAGOf(*ag))
                    simAG->simFix = true;
        }
        for (const TviewerDataProzess* sub : process->SubProcesses())
            if (!walked.contains(sub)) {
                walked.insert(sub);
                toWalk.push_back(sub);
            }
    }
}

// The starts of every operation of the data set, saved before the synchronising pass, from
// which it lays them out again after it, once each. A layout reads only its operation and the
// calendar of its main resource, so the order of laying is free: resource by resource, in the
// order each resource keeps its operations, consecutive layouts read neighbouring stretches of
// one calendar, which the calendar's memory of the states it found last answers without a
// search. The operations still to lay are kept by ID with their starts, so that telling them
// from the operations laid already, or from operations a resource lists that are not the data
// set's, takes no search, and the saved start lies beside the mark instead of in the
// operation's rarely used fields.
class TSavedTimes {
public:
    explicit TSavedTimes(const TviewerDataAGList& operations)
        : toLay_(std::min(std::size_t(std::max(operations.LastUsedID, 0)) + 1,
                          4 * std::size_t(operations.Count()) + 64)) {
        for (TviewerDataAG* operation : operations) {
            const TSaved saved{operation, operation->SaveCurrentTimes()};
            TSaved* slot = SlotOf(*operation);
            if (slot && !slot->operation)
                *slot = saved;
            else
                withoutSlot_.push_back(saved);
        }
    }

    void RestoreAll(const TviewerDataRessourceList& resources) {
        for (TviewerDataRessource* resource : resources) {
            const QList<TviewerDataAG*>& operations = resource->AGs();
            for (qsizetype index = 0; index < operations.size(); ++index) {
                if (index + 1 < operations.size())
                    PrefetchToLay(*operations[index + 1]);
                TviewerDataAG* operation = operations[index];
                if (operation->MainResource() == resource)
                    RestoreIfToLay(*operation);
            }
        }
        for (const TSaved& saved : toLay_)
            if (saved.operation)
                Restore(saved);
        for (const TSaved& saved : withoutSlot_)
            Restore(saved);
    }

private:
    struct TSaved {
        TviewerDataAG* operation = nullptr; // nullptr: no such operation, or laid already
        TviewerDataAGSavedTimes times;
    };

    TSaved* SlotOf(const TviewerDataAG& operation) {
        if (operation.ID < 0 || std::size_t(operation.ID) >= toLay_.size())
            return nullptr;
        return &toLay_[std::size_t(operation.ID)];
    }

    // A large plan's operations are far apart in memory, and the resource's order is not
    // theirs: the fields that tell whether the next operation is to lay here are fetched while
    // the current one is laid, instead of each waiting for memory in turn.
    static void PrefetchToLay(const TviewerDataAG& operation) {
        __builtin_prefetch(&operation.ID);
        __builtin_prefetch(&operation.RessourceMaschine());
    }

    void RestoreIfToLay(TviewerDataAG& operation) {
        TSaved* slot = SlotOf(operation);
        if (!slot || slot->operation != &operation)
            return;
        Restore(*slot);
        slot->operation = nullptr;
    }

    static void Restore(const TSaved& saved) {
        saved.operation->RestoreCurrentTimes(saved.times,
                                             TviewerLayoutOptions::FromSettings(SimSettings()));
    }

    std::vector<TSaved> toLay_; // by ID
    // Operations whose ID is out of the table's range or held by another operation.
    std::vector<TSaved> withoutSlot_;
};

} // namespace

void TviewerSimOrder::BackwardScheduleSubOrder(TDateTime endTime, TDateTime simStart) {
    const bool always = SimSettings().simFixBackwardMode == TviewerBackwardSchedule::vbsAlways;
    const TviewerBackwardScheduleArgs schedule{.settings = SimSettings(),
                                               .keepFixedTimes = !always,
                                               .startTime = simStart,
                                               .aCallFromSim = true};
    auto scheduleAndFix = [&](const TviewerDataProzess& consumer, TDateTime end) {
        for (TviewerDataProzess* sub : consumer.SubProcesses()) {
            sub->BackwardSchedule(end, schedule);
            FixSubOrdersForRun(*sub, always);
        }
    };
    const TviewerDataAuftrag& order = *origOrder();
    if (order.AGs().isEmpty()) {
        scheduleAndFix(order, endTime);
        return;
    }
    for (const TviewerDataAG* ag : order.AGs())
        scheduleAndFix(*ag, ag->StartIst);
}

void TviewerSim::CalcLatestStartsWhenDue() {
    const TviewerBackwardForLatestStartTime due = SimSettings().simBackwardForLatestStartTime;
    if (due == TviewerBackwardForLatestStartTime::vblEverySim ||
        (due == TviewerBackwardForLatestStartTime::vblFirstSimOnly &&
         !data_.LatestTheoreticalStartCalced))
        TviewerPlanPasses(data_).BackwardAllCalcLatestStart();
}

void TviewerSim::SynchroniseByBackwardPass() {
    TSavedTimes saved(*data_.Arbeitsgaenge);
    TviewerPlanPasses passes(data_);
    passes.BackwardAllPrimary({.nowTime = settings_.simStart,
                               .aKeepFixed = TviewerDataBackwardForceFixMode::vffAlwaysUseFix,
                               .aNeverForwardAndCritical = true});
    for (TviewerSimOrder* order : Orders)
        order->startSyncAfterBackwardSched =
            order->origOrder()->StartIst - settings_.CalcEarliestOrderAdd;
    passes.ResetDataConflictsAndMarks();
    saved.RestoreAll(*data_.Ressourcen);
}

void TviewerSim::BackwardScheduleSubOrdersOfFixedOrders() {
    TviewerPlanPasses passes(data_);
    const TviewerBackwardModeScope backwardMode(data_);
    passes.ResetBackwardForwardScheduled();
    for (TviewerSimOrder* order : Orders) {
        const TviewerDataAuftrag& data = *order->origOrder();
        if (data.fixiert && !data.AGs().isEmpty() && !data.backwardForwardVisited)
            order->BackwardScheduleSubOrder(
                data.AGs().first()->CalcStartOfWaitTime(
                    0, nullptr, TviewerLayoutOptions::FromSettings(SimSettings())),
                settings_.simStart);
    }
    passes.ResetBackwardForwardScheduled();
}

void TviewerSim::ScheduleSoftlyFixedOrders() {
    QList<TviewerDataProzess*> softlyFixed;
    for (TviewerSimOrder* order : Orders)
        if (order->origOrder()->softFix)
            softlyFixed.append(order->origOrder());
    if (softlyFixed.isEmpty())
        return;
    TviewerPlanPasses(data_).BackwardAllPrimary(
        {.nowTime = settings_.simStart, .aOrderList = &softlyFixed, .aCallFromSim = true});
    for (TviewerSimOrder* order : Orders)
        if (order->origOrder()->softFix)
            for (TviewerSimAG* ag : order->AGs)
                Events.AddInOrder(
                    TviewerSimEvent(ag->origAG()->StartIst, TEventType::etSoftFixAGStart, ag));
}

void TviewerSim::BackwardScheduleBeforeLimitedResources() {
    TviewerPlanPasses(data_).ResetBackwardForwardScheduled();
    TviewerPlanCorrections(data_).ResetSearchFirstLimited();
    const TviewerDataUnlimitedZeroizeTimes mode =
        SimSettings().simUnlimitedResourcesZeroizeTimes
            ? TviewerDataUnlimitedZeroizeTimes::vztRestoreTimes
            : TviewerDataUnlimitedZeroizeTimes::vztKeep;
    QList<TviewerDataAG*> firstLimited;
    for (TviewerDataProzessKeinAG* process : data_.CreateNonAGprocList(true))
        if (!process->HasSubProcs())
            process->AddFirstOpInUpperOrderOnLimitedResToList(&firstLimited, mode);
    const TviewerBackwardModeScope backwardMode(data_);
    for (TviewerDataAG* ag : firstLimited)
        if (TviewerDataAuftrag* order = ag->Auftrag())
            order->BackwardSchedule(ag->resultEndTimeTL, {.settings = SimSettings(),
                                                          .keepFixedTimes = true,
                                                          .startTime = settings_.simStart,
                                                          .aStartAG = ag,
                                                          .aCallFromSim = true,
                                                          .aStopOnLimitedResource = true});
}

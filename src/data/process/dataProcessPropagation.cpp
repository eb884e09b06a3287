// What a process passes on through its requirement links: the earliest manual start and the
// times of empty production orders, the flags set over a whole net, and the marks of a stock
// shortage. Every pass runs over TviewerProcessWalk, so that each process is reached once and a
// cycle in the links ends the pass with a warning.
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/process/dataProcessWalk.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

using enum TviewerDataRequirementOnStockStatus;

// The processes over the links of a process in the direction of a walk, once per link: its
// suppliers (Down) or the owners of the requirements it covers (Up).
QList<TviewerDataProzess*> Linked(const TviewerDataProzess& process,
                                  TviewerWalkDirection direction) {
    return direction == TviewerWalkDirection::Down ? process.SubProcesses()
                                                   : process.UpperProcesses();
}

// Passes a value from start over the links in one direction to the processes `joins` admits,
// and on from each process that took it. A process passes its value on only after every
// admitted process linking to it has offered it theirs, so that it passes its final value on
// once, however many ways lead to it (a pass that went on at each better value would cost
// exponential time on a network of diamonds). relax(from, to) offers from's value to `to` and
// tells whether `to` took it; settle(process) completes a process before it passes its value
// on: the start always, any other when it took a value. A process on a cycle of the links is
// left out; the walk warns.
template <class Joins, class Settle, class Relax>
void PassOnInLinkOrder(TviewerDataProzess& start, TviewerWalkDirection direction, Joins joins,
                       Settle settle, Relax relax) {
    // Most processes link to no process the pass admits: then only the start settles, and the
    // walk and its tables would find nothing to pass the value to.
    const QList<TviewerDataProzess*> linked = Linked(start, direction);
    if (std::none_of(linked.begin(), linked.end(), joins)) {
        settle(start);
        return;
    }
    QHash<const TviewerDataProzess*, int> waiting; // links still to be passed over, per process
    TviewerProcessWalk(direction).Run(&start, [&](TviewerDataProzess* process) {
        if (!joins(process))
            return TviewerWalkStep::Pass;
        ++waiting[process];
        return TviewerWalkStep::Descend;
    });
    QSet<const TviewerDataProzess*> took{&start};
    std::vector<TviewerDataProzess*> ready{&start};
    while (!ready.empty()) {
        TviewerDataProzess* process = ready.back();
        ready.pop_back();
        const bool passes = took.contains(process);
        if (passes)
            settle(*process);
        for (TviewerDataProzess* next : Linked(*process, direction)) {
            if (!joins(next))
                continue;
            if (passes && relax(*process, *next))
                took.insert(next);
            if (--waiting[next] == 0 && next != &start)
                ready.push_back(next);
        }
    }
}

// The processes the dates of empty orders pass between: production orders without operations.
bool IsEmptyOrder(const TviewerDataProzess* process) {
    return process->IsProductionOrderWithoutOperations();
}

// The process and every process below it, each once.
template <class Apply> void ForProcessAndBelow(TviewerDataProzess& process, Apply apply) {
    apply(process);
    for (TviewerDataProzess* sub : process.CreateSubAllList())
        if (sub != &process)
            apply(*sub);
}

bool HoldsShortage(TviewerDataRequirementOnStockStatus status) {
    return status == vmsShortage || status == vmsShortagePred;
}

// Sets the shortage mark unless the status holds it already (an inherited mark: any shortage);
// whether it was set.
bool TakeShortageMark(TviewerDataRequirementOnStockStatus& status, bool inherited) {
    if (inherited ? HoldsShortage(status) : status == vmsShortage)
        return false;
    status = inherited ? vmsShortagePred : vmsShortage;
    return true;
}

// One MarkStockShortage call: the marked operations wait in a list until their successors and
// consumers are marked, so that the call needs no recursion and each process is marked or
// passed through once.
class TStockShortageMarking {
public:
    void Run(TviewerDataProzess& process, bool inherited);

private:
    void MarkConsumers(const TviewerDataProzess& process);
    TviewerWalkStep ReachConsumer(TviewerDataProzess* consumer);

    QList<TviewerDataAG*> marked_; // operations whose successors and consumers follow
    QSet<const TviewerDataProzess*> passedThrough_; // processes without a mark of their own
};

void TStockShortageMarking::Run(TviewerDataProzess& process, bool inherited) {
    if (TviewerDataAG* operation = process.AsOperation()) {
        if (!TakeShortageMark(operation->BedarfAusLagerGedeckt, inherited))
            return;
        if (TviewerDataAuftrag* order = operation->Auftrag(); order && !inherited)
            order->BedarfAllerAGausLager = vmsShortage;
        marked_.append(operation);
    } else if (TviewerDataAuftrag* order = process.AsProductionOrder()) {
        if (!TakeShortageMark(order->BedarfAllerAGausLager, inherited))
            return;
        MarkConsumers(process);
    } else {
        passedThrough_.insert(&process);
        MarkConsumers(process);
    }
    while (!marked_.isEmpty()) {
        TviewerDataAG* operation = marked_.takeLast();
        for (TviewerDataAG* successor : operation->succAGList())
            if (TakeShortageMark(successor->BedarfAusLagerGedeckt, true))
                marked_.append(successor);
        MarkConsumers(*operation);
    }
}

void TStockShortageMarking::MarkConsumers(const TviewerDataProzess& process) {
    TviewerProcessWalk(TviewerWalkDirection::Up).Run(&process, [this](TviewerDataProzess* owner) {
        return ReachConsumer(owner);
    });
}

// An operation's order and the operation take the inherited mark where they hold none (the
// operation's successors and consumers follow); an empty order takes it and passes it up; a
// production order with operations is reached through its operations; any other process
// passes the mark up once.
TviewerWalkStep TStockShortageMarking::ReachConsumer(TviewerDataProzess* consumer) {
    if (TviewerDataAG* operation = consumer->AsOperation()) {
        if (TviewerDataAuftrag* order = operation->Auftrag())
            TakeShortageMark(order->BedarfAllerAGausLager, true);
        if (TakeShortageMark(operation->BedarfAusLagerGedeckt, true))
            marked_.append(operation);
        return TviewerWalkStep::Pass;
    }
    if (TviewerDataAuftrag* order = consumer->AsProductionOrder())
        return DescendWhen(order->AGs().isEmpty() &&
                           TakeShortageMark(order->BedarfAllerAGausLager, true));
    if (passedThrough_.contains(consumer))
        return TviewerWalkStep::Pass;
    passedThrough_.insert(consumer);
    return TviewerWalkStep::Descend;
}

} // namespace

void TviewerDataProzess::SetEarliestManualSubOrder(TDateTime setEarliest) {
    TviewerProcessWalk(TviewerWalkDirection::Down).Run(this, [setEarliest](auto* sub) {
        TviewerDataAuftrag* order = sub->AsProductionOrder();
        if (!order)
            return TviewerWalkStep::Descend;
        if (order->manuelleFreigabe != 0)
            return TviewerWalkStep::Pass;
        const TDateTime held = order->fruehesterStartManuellOber();
        if (held != 0 && held <= setEarliest)
            return TviewerWalkStep::Pass;
        order->SetFruehesterStartManuellOber(setEarliest);
        return TviewerWalkStep::Descend;
    });
}

void TviewerDataProzess::SetDateEmptySubOrder() {
    PassOnInLinkOrder(
        *this, TviewerWalkDirection::Down, IsEmptyOrder,
        [](TviewerDataProzess& order) {
            if (order.IsProductionOrderWithoutOperations() &&
                (!order.ActStartSetBySub || order.StartIst > order.StopIst()))
                order.StartIst = order.StopIst();
        },
        [](const TviewerDataProzess& upper, TviewerDataProzess& sub) {
            if (sub.ActStopSetByUpper && sub.StopIst() <= upper.StartIst)
                return false;
            sub.ActStopSetByUpper = true;
            sub.SetStopIst(upper.StartIst);
            return true;
        });
}

void TviewerDataProzess::SetDateEmptyUpperOrder() {
    PassOnInLinkOrder(
        *this, TviewerWalkDirection::Up, IsEmptyOrder,
        [](TviewerDataProzess& order) {
            if (order.IsProductionOrderWithoutOperations() &&
                (!order.ActStopSetByUpper || order.StopIst() < order.StartIst))
                order.SetStopIst(order.StartIst);
        },
        [](const TviewerDataProzess& sub, TviewerDataProzess& upper) {
            if (upper.ActStartSetBySub && upper.StartIst >= sub.StopIst())
                return false;
            upper.ActStartSetBySub = true;
            upper.StartIst = sub.StopIst();
            return true;
        });
}

void TviewerDataProzess::SetIgnoreBlocks(bool aSetBlock) {
    ForProcessAndBelow(*this, [aSetBlock](TviewerDataProzess& p) { p.ignoreBlocks = aSetBlock; });
}

void TviewerDataProzess::SetImportKeepProcess(bool aKeep) {
    ForProcessAndBelow(*this, [aKeep](TviewerDataProzess& p) { p.importKeepProcess = aKeep; });
}

void TviewerDataProzess::SetRoughPlanning(bool aSetStatus) {
    ForProcessAndBelow(*this, [aSetStatus](TviewerDataProzess& process) {
        process.roughPlanningDone = aSetStatus;
        const TviewerDataAuftrag* order = process.AsProductionOrder();
        if (!order)
            return;
        for (const TviewerDataAG* operation : order->AGs())
            if (const TviewerDataAGLohnfertigung* subcontracted =
                    operation->AsSubcontractOperation())
                for (TviewerDataBestellung* purchase : subcontracted->BestellungList)
                    purchase->roughPlanningDone = aSetStatus;
    });
}

void TviewerDataProzess::SetExportNet(bool aSetExport) {
    const auto select = [aSetExport](TviewerDataProzess& process) {
        if (TviewerDataAuftragBase* orderLike = process.AsOrderLike())
            orderLike->ExportSelect = aSetExport;
    };
    if (const TviewerDataAuftrag* order = AsProductionOrder()) {
        for (TviewerDataProzess* process : order->CreatePrimaryProcessTreeList())
            select(*process);
        return;
    }
    ForProcessAndBelow(*this, select);
}

void TviewerDataProzess::MarkStockShortage(bool inherited) {
    TStockShortageMarking().Run(*this, inherited);
}

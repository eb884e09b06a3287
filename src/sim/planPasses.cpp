// The whole-plan passes: the conflict search of a chain and the resets the passes share.

#include "sim/planPasses.h"

#include "data/data.h"

#include <vector>

namespace {

// Searches the supply network below a process for a conflict and clears the marks that whole-plan
// passes leave on the data entities. The search walks the sub-processes depth first on an explicit
// stack and keeps its answers in firstConflictBelow_, which later calls on the same search object
// reuse. Each reset without a list runs its list overload on the processes gathered here. They are
// copied one by one, since a QList of derived pointers does not convert to one of base pointers.
QList<TviewerDataProzess*> AllNonOperationProcesses(const TviewerData& data) {
    const QList<TviewerDataProzessKeinAG*> nonOperations = data.CreateNonAGprocList(true);
    return {nonOperations.begin(), nonOperations.end()};
}

// A process on the path of the conflict search and the sub-processes still to search.
struct TSearchFrame {
    const TviewerDataProzess* process = nullptr;
    QList<TviewerDataProzess*> subs;
    qsizetype next = 0;
};

} // namespace

// --- Conflict of a chain ------------------------------------------------------------------

bool TviewerChainConflictSearch::ChainHasConflict(TviewerDataProzess& testProc,
                                                  TviewerDataConflict& Conflict) {
    std::vector<TSearchFrame> path;
    QSet<const TviewerDataProzess*> onPath;
    Conflict = TviewerDataConflict::vbcNone;
    // Whether the answer of the process is known at once (in Conflict); otherwise it joins
    // the path to be searched.
    auto answeredAtOnce = [&](const TviewerDataProzess& process) {
        // The process's own mark comes before the memo, so a marked process answers with its own
        // conflict and its sub-processes are not searched.
        if (process.dataConflict != TviewerDataConflict::vbcNone) {
            Conflict = process.dataConflict;
            return true;
        }
        if (const auto memo = firstConflictBelow_.constFind(&process);
            memo != firstConflictBelow_.constEnd()) {
            Conflict = *memo;
            return true;
        }
        // A process met again on its own path closes a cycle; counting it as no conflict here
        // keeps the walk from going round forever.
        if (onPath.contains(&process)) {
            Conflict = TviewerDataConflict::vbcNone;
            return true;
        }
        path.push_back({&process, process.SubProcesses()});
        onPath.insert(&process);
        return false;
    };

    if (answeredAtOnce(testProc))
        return Conflict != TviewerDataConflict::vbcNone;
    // Example: A has the subs B (no conflict) and C (marked). B is pushed, exhausted and popped; C
    // then answers at once, the loop breaks with A still on the path, and A is stored with C's
    // conflict.
    while (!path.empty()) {
        TSearchFrame& frame = path.back();
        if (frame.next < frame.subs.size()) {
            // Both the sub and the advanced index are taken before answeredAtOnce, whose push_back
            // may reallocate path and leave frame dangling.
            const TviewerDataProzess* sub = frame.subs[frame.next++];
            if (answeredAtOnce(*sub) && Conflict != TviewerDataConflict::vbcNone)
                break;
            continue;
        }
        firstConflictBelow_.insert(frame.process, TviewerDataConflict::vbcNone);
        onPath.remove(frame.process);
        path.pop_back();
    }
    // Every process still on the path found nothing before the conflict: it is their first.
    for (const TSearchFrame& frame : path)
        firstConflictBelow_.insert(frame.process, Conflict);
    return Conflict != TviewerDataConflict::vbcNone;
}

bool TviewerPlanPasses::ChainHasConflict(TviewerDataProzess& testProc,
                                         TviewerDataConflict& Conflict) {
    // A new search object for each call starts with an empty memo, so changes to dataConflict
    // between calls are seen.
    return TviewerChainConflictSearch().ChainHasConflict(testProc, Conflict);
}

// --- Resets -------------------------------------------------------------------------------

void TviewerPlanPasses::ResetBackwardForwardScheduled() {
    ResetBackwardForwardScheduled(AllNonOperationProcesses(data_));
}

void TviewerPlanPasses::ResetBackwardForwardScheduled(const QList<TviewerDataProzess*>& aUseList) {
    for (TviewerDataProzess* process : aUseList) {
        process->backwardForwardVisited = false;
        // Operations are reached through their production order, so the list need not contain
        // them.
        if (const TviewerDataAuftrag* order = process->AsProductionOrder())
            for (TviewerDataAG* ag : order->AGs())
                ag->backwardForwardVisited = false;
    }
}

void TviewerPlanPasses::ResetDataConflicts() {
    ResetDataConflicts(AllNonOperationProcesses(data_));
}

void TviewerPlanPasses::ResetDataConflicts(const QList<TviewerDataProzess*>& aUseList) {
    for (TviewerDataProzess* process : aUseList)
        process->dataConflict = TviewerDataConflict::vbcNone;
    // Clears the critical supplies of the whole data set, even when aUseList holds only some
    // processes.
    ResetCriticalSupplies();
}

void TviewerPlanPasses::ResetCriticalSupplies() {
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->CriticalSupplies.clear();
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege) {
        line->CriticalSupplies.clear();
        line->delayByCriticalSupply = 0;
    }
    for (TviewerDataBestellung* purchase : *data_.Bestellungen)
        purchase->isCritical = false;
    for (TviewerDataBestellung* purchase : *data_.Lohnfertigung)
        purchase->isCritical = false;
}

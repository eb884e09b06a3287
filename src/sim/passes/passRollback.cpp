/*
 * Saves the plan state a whole-plan pass may overwrite and puts it back when the pass is
 * cancelled. The rollback's constructor copies the values, so it must run before the pass; Restore
 * writes them back through the stored pointers, which requires that the pass deletes none of those
 * objects. RunCancellablePass ties this together: the pass reports each step to the progress
 * object, a false answer makes the pass throw EPassCancelled, and catching that leads to Restore.
 */
#include "sim/passes/passRollback.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/log/log.h"
#include "sim/passes/planPasses.h"
#include "sim/simSettings.h"

#include <optional>

namespace {

// The status window's progress bar and cancel button for the passes' runs.
class TLogPassProgress final : public TviewerPassProgress {
public:
    TLogPassProgress() : binding_(viewerLog(), cancel_) {}
    ~TLogPassProgress() override { viewerLog().HideProgress(); }
    TLogPassProgress(const TLogPassProgress&) = delete;
    TLogPassProgress& operator=(const TLogPassProgress&) = delete;

    void Start(int total) override { viewerLog().ShowProgress(total); }
    // The pass calls this before each process, so done counts the finished ones: Step(50) means
    // that processes 0 to 49 are through. False makes the pass throw EPassCancelled.
    bool Step(int done) override {
        viewerLog().SetProgress(done);
        return !cancel_.IsCancelled();
    }

private:
    // Must stay declared before binding_: members are built in declaration order, and the binding
    // takes a reference to this token. Destruction runs in reverse, so the binding goes first.
    TviewerCancelToken cancel_;
    TviewerCancelBinding binding_;
};

} // namespace

TviewerPassRollback::TviewerPassRollback(TviewerData& data)
    : data_(data), snapshot_(data), minAGStart_(data.minAGStart), maxAGEnd_(data.maxAGEnd),
      backwardMode_(data.backwardMode), latestStartCalced_(data.LatestTheoreticalStartCalced) {
    for (TviewerDataProzessKeinAG* process : data.CreateNonAGprocList(true)) {
        TProcessState state{process,
                            process->StartIst,
                            process->resultEndTime,
                            process->StopSoll,
                            process->dataConflict,
                            {},
                            0};
        // A pass clears these lists through ResetCriticalSupplies, so a copy is needed. Processes
        // of other kinds keep the empty list and the 0.
        if (const TviewerDataAuftrag* order = process->AsProductionOrder())
            state.criticalSupplies = order->CriticalSupplies;
        if (const TviewerDataKundenAuftrag* line = process->AsCustomerOrderLine()) {
            state.criticalSupplies = line->CriticalSupplies;
            state.delayByCriticalSupply = line->delayByCriticalSupply;
        }
        processes_.push_back(std::move(state));
    }
    for (TviewerDataAG* ag : *data.Arbeitsgaenge)
        operations_.push_back(
            {ag, ag->isCriticalPath, ag->TimingExtras().spaetesterTheoretischerStart});
    for (TviewerDataBestellung* purchase : *data.Bestellungen)
        critical_.emplace_back(purchase, purchase->isCritical);
    for (TviewerDataBestellung* purchase : *data.Lohnfertigung)
        critical_.emplace_back(purchase, purchase->isCritical);
}

void TviewerPassRollback::Restore() {
    // Goes first because it lays moved operations again; the values saved here are written
    // afterwards, so they have the last word.
    snapshot_.Restore(SimSettings());
    for (const TProcessState& saved : processes_) {
        TviewerDataProzess& process = *saved.process;
        process.StartIst = saved.StartIst;
        process.resultEndTime = saved.resultEndTime;
        process.StopSoll = saved.StopSoll;
        process.dataConflict = saved.dataConflict;
        if (TviewerDataAuftrag* order = process.AsProductionOrder())
            order->CriticalSupplies = saved.criticalSupplies;
        if (TviewerDataKundenAuftrag* line = process.AsCustomerOrderLine()) {
            line->CriticalSupplies = saved.criticalSupplies;
            line->delayByCriticalSupply = saved.delayByCriticalSupply;
        }
    }
    for (const TOperationMarks& saved : operations_) {
        saved.ag->isCriticalPath = saved.isCriticalPath;
        saved.ag->SetTimingExtra(&TviewerDataAGTimingExtras::spaetesterTheoretischerStart,
                                 saved.spaetesterTheoretischerStart);
    }
    for (const auto& [purchase, critical] : critical_)
        purchase->isCritical = critical;
    // A cancelled backward pass has already zeroed both bounds and set backwardMode to true.
    data_.minAGStart = minAGStart_;
    data_.maxAGEnd = maxAGEnd_;
    data_.backwardMode = backwardMode_;
    data_.LatestTheoreticalStartCalced = latestStartCalced_;
}

bool RunCancellablePass(TviewerData& data, bool cancellable,
                        const std::function<void(TviewerPlanPasses&)>& pass) {
    TviewerPlanPasses passes(data);
    // Without a cancel button nothing can ask for a rollback, so the cost of copying the plan is
    // saved.
    if (!cancellable) {
        pass(passes);
        return true;
    }
    TviewerPassRollback rollback(data);
    {
        // Lives only in this inner block, so the progress bar is hidden and the cancel button
        // unbound before Restore begins. The passes object holds its address and must not run a
        // pass after the block.
        TLogPassProgress progress;
        passes.SetProgress(&progress);
        try {
            pass(passes);
            return true;
        } catch (const EPassCancelled& cancelled) {
            viewerLog().AddMessageInfo(cancelled.Message());
        }
    }
    rollback.Restore();
    return false;
}

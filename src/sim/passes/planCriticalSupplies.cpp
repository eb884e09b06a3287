// The critical supplies: purchases that would delay orders when they arrive no earlier than
// now. Found by trial moves of the whole plan, which are all taken back.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "sim/passes/planChecks.h"
#include "sim/passes/planPasses.h"
#include "sim/simSettings.h"

#include <QHash>
#include <memory>
#include <vector>

namespace {

// What a move changes beside the times of the processes it moves: the operations' marks
// (edited by hand, start changed for the allocation file), the orders' marks and times (which
// follow their operations), the resources' earliest start and latest end, and the resources
// queued for matrix setup times. The trial puts them back, so that the pass changes nothing
// but its own marks.
class TMoveMarks {
public:
    explicit TMoveMarks(TviewerData& data)
        : data_(data), recalcSetupTimes_(data.recalcSetupTimesResourceList.Items()) {
        for (TviewerDataAG* ag : *data.Arbeitsgaenge) {
            Capture(*ag);
            if (ag->SubAGlist()) // the parts of a divided operation are moved as operations
                for (TviewerDataAG* part : *ag->SubAGlist())
                    Capture(*part);
        }
        for (const TviewerDataAuftrag* order : *data.Auftraege)
            orders_.push_back({order->manualEdit, order->StartIst, order->StopIst()});
        for (const TviewerDataRessource* resource : *data.Ressourcen)
            resources_.push_back({resource->fruehesterStart, resource->spaetestesEnde});
    }

    // The lists of the data set are the same as at the capture: a trial adds and deletes none.
    void Restore() const {
        for (auto marks = operations_.cbegin(); marks != operations_.cend(); ++marks) {
            marks.key()->manualEdit = marks->manualEdit;
            marks.key()->agfChangeStart = marks->agfChangeStart;
        }
        std::size_t index = 0;
        for (TviewerDataAuftrag* order : *data_.Auftraege) {
            const TOrderMarks& marks = orders_[index++];
            order->manualEdit = marks.manualEdit;
            order->StartIst = marks.start;
            order->SetStopIst(marks.end);
        }
        index = 0;
        for (TviewerDataRessource* resource : *data_.Ressourcen) {
            resource->fruehesterStart = resources_[index].earliest;
            resource->spaetestesEnde = resources_[index++].latest;
        }
        data_.recalcSetupTimesResourceList = TviewerRefCollection(recalcSetupTimes_);
    }

private:
    struct TOperationMarks {
        bool manualEdit;
        bool agfChangeStart;
    };
    struct TOrderMarks {
        bool manualEdit;
        TDateTime start;
        TDateTime end;
    };
    struct TResourceSpan {
        TDateTime earliest;
        TDateTime latest;
    };

    void Capture(TviewerDataAG& ag) { operations_.insert(&ag, {ag.manualEdit, ag.agfChangeStart}); }

    TviewerData& data_;
    QHash<TviewerDataAG*, TOperationMarks> operations_;
    std::vector<TOrderMarks> orders_;
    std::vector<TResourceSpan> resources_;
    QList<TviewerDataRessource*> recalcSetupTimes_;
};

// Lays the operation over its calendar to end at `end`; it starts where the layout begins.
void LayToEnd(TviewerDataAG& ag, TDateTime end) {
    ag.SetStopIst(end);
    ag.StartIst = ag.PreparePositionList(end, TviewerLayoutOptions::FromSettings(SimSettings()));
}

// Puts a moved process back to its saved times. An operation is laid again from its saved
// start (to its saved end when that layout ends elsewhere, as for an operation laid
// backward), and keeps exactly its saved start and end even where its calendar would lay it
// otherwise (times from the ERP system).
void RestoreSavedTimes(TviewerDataProzess& process) {
    if (TviewerDataAG* ag = process.AsOperation()) {
        ag->t_r = ag->TimingExtras().t_r_preMove;
        ag->StartIst = ag->origStart();
        ag->PreparePositionList(0, TviewerLayoutOptions::FromSettings(SimSettings()));
        if (ag->StopIst() != ag->origStop())
            LayToEnd(*ag, ag->origStop());
    }
    process.StartIst = process.origStart();
    process.SetStopIst(process.origStop());
}

// One pass of trial moves: every moved process is saved once, until the trial ends, also by a
// failure. The trial's moves ignore the past and purchase blocks (PushDependents); the rest of
// the settings they and the critical marks read are the pass's.
class TCriticalSupplyTrial {
public:
    TCriticalSupplyTrial(TviewerData& data, TDateTime now, const TConfigValues& settings)
        : data_(data), now_(now), settings_(settings), marks_(data) {
        TviewerPlanPasses(data).ResetCriticalSupplies();
        data.ResetMovedProcesses = std::make_unique<TviewerProcessCollection>();
    }
    ~TCriticalSupplyTrial() { data_.ResetMovedProcesses.reset(); }
    TCriticalSupplyTrial(const TCriticalSupplyTrial&) = delete;
    TCriticalSupplyTrial& operator=(const TCriticalSupplyTrial&) = delete;

    // A proposal is ordered now; every purchase still to arrive pushes what depends on it and
    // marks the orders it delays.
    void MovePurchases() {
        for (TviewerDataBestellung* purchase : *data_.Bestellungen) {
            if (!purchase->IsFirm()) {
                purchase->AddToResetMovedProcesses();
                purchase->StartIst = now_;
                purchase->CalcEndTime(0, settings_);
            }
            if (purchase->StopIst() < now_)
                continue;
            PushDependents(*purchase);
            purchase->SetCriticalForOrders(nullptr, now_, settings_.simCriticalSupplyToleranceDays);
        }
    }

    // A subcontracted operation ends when its ordered purchase arrives and pushes its order.
    void MoveSubcontracting() {
        for (TviewerDataAG* ag : *data_.Arbeitsgaenge) {
            TviewerDataAGLohnfertigung* subcontracted = ag->AsSubcontractOperation();
            if (!subcontracted)
                continue;
            for (TviewerDataBestellung* purchase : subcontracted->BestellungList) {
                if (!purchase->IsOrdered() || purchase->StopIst() < now_)
                    continue;
                subcontracted->AddToResetMovedProcesses();
                LayToEnd(*subcontracted, purchase->StopIst());
                PushDependents(*subcontracted);
                purchase->SetCriticalForOrders(subcontracted->Auftrag(), now_,
                                               settings_.simCriticalSupplyToleranceDays);
            }
        }
    }

    // Every moved process gets its saved times back, every move mark its value.
    void TakeBack() {
        const QList<TviewerDataProzess*> moved = data_.ResetMovedProcesses->Items();
        for (TviewerDataProzess* process : moved)
            RestoreSavedTimes(*process);
        marks_.Restore();
    }

private:
    // A move by nothing that lays the dependents right after the process.
    void PushDependents(TviewerDataProzess& process) const {
        process.Move({.settings = settings_,
                      .moveBegin = TviewerMoveBegin::vmbAlwaysMoveStart,
                      .alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMoveSucc,
                      .closeGaps = TviewerSimMoveCloseGaps::vcgAlways,
                      .ignorePastAndPurchaseBlocks = true});
    }

    TviewerData& data_;
    const TDateTime now_;
    const TConfigValues& settings_;
    const TMoveMarks marks_;
};

} // namespace

void TviewerPlanConflicts::SetCriticalSupplies() {
    const TviewerSettingsSnapshot snapshot;
    TCriticalSupplyTrial trial(data_, Now(), SimSettings());
    try {
        trial.MovePurchases();
        trial.MoveSubcontracting();
    } catch (...) {
        trial.TakeBack();
        throw;
    }
    trial.TakeBack();
    data_.Ressourcen->CalcAllParallels(false);
}

// The end of a run: the simulated result written back into the data set, through the data
// model's own routines for resources, layout and lanes.

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/operation/resourceChangeBatch.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

// Whether a supplier of the operation other than a production order ends after `ready`; the
// suppliers are read where the requirements keep them, without gathering a list.
bool WaitsForSupplier(const TviewerDataAG& ag, TDateTime ready) {
    for (const TviewerDataBedarf* requirement : ag.BedarfList)
        for (const TviewerDataProzess* supplier : requirement->BedarfsdeckerList())
            if (!supplier->IsProductionOrder() && supplier->resultEndTime > ready)
                return true;
    return false;
}

// When the operation may start at the earliest for the run, its order's synchronised start and
// the ends of its predecessors' transport.
TDateTime ReadyForSupplies(const TviewerSimAG& simAG, TDateTime simStart) {
    TDateTime ready = simStart;
    const TviewerSimOrder* order = simAG.Order();
    if (order && order->earliestExeReason == TviewerEarliestExeReason::veeAutoCalcSync)
        ready = std::max(ready, order->earliestExeTime);
    for (const TviewerDataAG* predecessor : simAG.origAG()->predAGList())
        ready = std::max(ready, predecessor->resultEndTimeTL);
    return ready;
}

void LogSimLine(const QString& germanPattern, const QStringList& values) {
    viewerLog().AddMessageWarn(FormatPlaceholders(Translate(germanPattern), values),
                               TviewerLogComponent::vlcSim, germanPattern);
}

QString IDText(const TviewerDataAG& ag) {
    return QString::number(ag.ID);
}

bool KeepsOperation(const TviewerDataRessource* resource) {
    return resource->keepAGafterSim;
}

// Whether every requirement has a working resource and these are the resources, in order:
// then taking the working resources would change nothing and report nothing.
bool HasItsWorkingResources(const TviewerSimRequiredResourceList& requirements,
                            std::span<TviewerDataRessource* const> resources) {
    if (static_cast<std::size_t>(requirements.Count()) != resources.size())
        return false;
    for (int index = 0; index < requirements.Count(); ++index) {
        const TviewerSimResource* working = requirements[index]->workingRes;
        if (!working || working->origResource != resources[index])
            return false;
    }
    return true;
}

// Whether some resource sequences its setups anew on every change of its operations: then each
// change needs the sequence the one before left, and the changes cannot wait for a batch.
bool SomeResourceSequencesOnChange(const TviewerData& data) {
    return std::any_of(
        data.Ressourcen->begin(), data.Ressourcen->end(),
        [](const TviewerDataRessource* resource) { return resource->SequencesSetupsOnChange(); });
}

// When a supply of a customer-order line is to be ready: the line's start, unless the order
// synchronisation holds the line back (then its release, or its due date without one); a
// purchase order keeps to the line's start.
TDateTime SupplyReadyDate(const TviewerDataKundenAuftrag& line, const TviewerDataProzess& supply,
                          bool synchronised) {
    const TDateTime release = line.manuelleFreigabe;
    const bool firmPurchase =
        supply.IsPurchase() && supply.AsNonOperation()->Beschaffungsstatus != 0;
    const bool startsInTime = line.StartIst >= line.Vergleichstermin && release <= 0;
    if (!synchronised || firmPurchase || startsInTime)
        return line.StartIst;
    if (release <= 0)
        return line.Vergleichstermin;
    return std::max(line.StartIst, release);
}

} // namespace

// --- Resources of an operation ------------------------------------------------------------

void TviewerSimAG::SetResAfterSim(const TviewerSim& sim, TviewerResourceChangeBatch* batch) {
    TviewerDataAG& ag = *origAG();
    if (ag.isFinished)
        return;
    if (ag.RessourcePreSim.isEmpty())
        ag.RessourcePreSim = ag.RessourceMaschine();
    if (!isDone) {
        // Left as it was, so that it stays visible on its resources.
        LogSimLine(QStringLiteral("FEHLER: Der Arbeitsgang %s mit Original-ID %s wurde nicht "
                                  "bearbeitet."),
                   {IDText(ag), ag.originalID});
        return;
    }
    if (requiredResources.IsEmpty()) {
        LogSimLine(QStringLiteral("Warnung: Dem Arbeitsgang %s, Bezeichnung %s wurde keine "
                                  "Ressource zugeordnet."),
                   {ag.originalID, ag.name});
        return;
    }
    const bool grouped = sim.Data().useGroupForSetupOpt && ag.Group();
    const auto& before = ag.RessourceMaschine();
    const bool keep = grouped || std::any_of(before.begin(), before.end(), KeepsOperation);
    if (!keep && HasItsWorkingResources(requiredResources, before))
        return;
    QList<TviewerDataRessource*> resources =
        keep ? before.ToList() : QList<TviewerDataRessource*>{};
    if (grouped)
        KeepGroupedResources(resources);
    else if (keep)
        KeepFlaggedResources(resources);
    else
        TakeWorkingResources(resources);
    if (resources != before)
        ag.ReplaceAllResources(resources, {.settings = SimSettings(),
                                           .batch = batch,
                                           .changedBy = TviewerResourceChangeBy::simulation});
}

void TviewerSimAG::KeepGroupedResources(QList<TviewerDataRessource*>& resources) const {
    const TviewerSimResource* working = requiredResources[0]->workingRes;
    if (!working || !working->origResource)
        return;
    if (resources.isEmpty())
        resources.append(working->origResource);
    else
        resources[0] = working->origResource;
}

void TviewerSimAG::KeepFlaggedResources(QList<TviewerDataRessource*>& resources) const {
    for (int index = 0; index < resources.size() && index < requiredResources.Count(); ++index) {
        const TviewerSimResource* working = requiredResources[index]->workingRes;
        if (!KeepsOperation(resources[index]) && working && working->origResource)
            resources[index] = working->origResource;
    }
}

void TviewerSimAG::TakeWorkingResources(QList<TviewerDataRessource*>& resources) const {
    const TviewerDataAG& ag = *origAG();
    for (const TviewerSimRequiredResource* req : requiredResources) {
        if (req->workingRes && req->workingRes->origResource) {
            resources.append(req->workingRes->origResource);
        } else if (req->ResourcePreSim && req->ResourcePreSim->origResource) {
            LogSimLine(QStringLiteral("FEHLER: Der Arbeitsgang %s mit Original-ID %s wurde keiner "
                                      "Ressource zugeordnet, obwohl er vor der Simulation zur "
                                      "Ressource %s gehörte."),
                       {IDText(ag), ag.originalID, req->ResourcePreSim->origResource->originalID});
        } else {
            LogSimLine(QStringLiteral("FEHLER: Der Arbeitsgang %s mit Original-ID %s hat einen "
                                      "ungültigen Eintrag für einen Kapazitätsbedarf."),
                       {IDText(ag), ag.originalID});
        }
    }
}

// --- End times of other processes ---------------------------------------------------------

void TviewerSimProcess::SetNewEndTime(TDateTime setTime) {
    TviewerDataProzess& proc = *origProc;
    if (proc.IsPurchase() &&
        (proc.AsNonOperation()->Beschaffungsstatus != 0 || SimSettings().simDontMoveOrderProposal))
        return;
    if (simBackward && proc.resultEndTime <= setTime)
        return;
    proc.resultEndTime = proc.GetNextAllowedStopTime(setTime, false);
    proc.StartIst = proc.CalcStartTime(proc.resultEndTime, SimSettings());
    simBackward = true;
    for (TviewerSimProcess* sub : SubProcs())
        if (!sub->IsAG() && !sub->IsOrder())
            sub->SetNewEndTime(proc.StartIst);
}

void TviewerSim::SetNewEndTimeSubProc(TviewerSimProcess& aSubProc, TDateTime aSetTime) {
    if (aSubProc.IsAG() || aSubProc.IsOrder())
        return;
    const bool jobInfo = aSubProc.origProc->AsNonOperation() &&
                         aSubProc.origProc->Kind() == TviewerProcessKind::vpkJobInfo;
    if (jobInfo && SimSettings().simJobInfos != TviewerSimJobInfoType::vsjMoveToUpperProc)
        return;
    aSubProc.SetNewEndTime(aSetTime);
}

// --- Finalize -----------------------------------------------------------------------------

void TviewerSim::Finalize() {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        resource->FixedAGs.clear();
        resource->FixedParallelAGs.Clear();
    }
    if (!ArrangeMode)
        WriteBackSchedule();
    WriteBackEarliestStarts();
    if (SimSettings().simJobInfos == TviewerSimJobInfoType::vsjUnchanged)
        RestoreJobInfos();
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        resource->CalcEarliestLatestStartStop();
    // The queues count an open purchase from the start of the run that just ended.
    data_.lastSimStart = settings_.simStart;
    data_.CreateQueuedAGs(SimSettings());
    data_.SetActStartStopForEmptyOrders();
    data_.Ressourcen->SetAllSeqNo();
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        line->SetActualDate(SimSettings());
    if (SimSettings().calendarForcePeriod)
        data_.SetMinStartMaxStop(SimSettings());
}

void TviewerSim::WriteBackSchedule() {
    // Operations move to their working resources one after the other; each resource computes
    // its earliest start and latest end once, at the end.
    const TviewerDeferredResourceDates resourceDates(data_);
    SetWaitingFlags();
    for (TviewerSimOrder* order : Orders)
        if (order->skippedTillAG)
            PlaceLeadingChainJustInTime(*order);
    if (SimSettings().simBackwardUnlimitedResourcesWhenSubOrders)
        BackwardScheduleBeforeLimitedResources();
    data_.minAGStart = settings_.simStart;
    data_.maxAGEnd = simTime;
    for (TviewerSimOrder* order : Orders)
        order->origOrder()->CalcActStartStop();
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        line->SetActualDate(SimSettings());
    MoveSuppliesOfCustomerOrders();
    {
        // The operations that changed resources in the run move as one batch: each resource's
        // lists and lanes are brought up to date once, before anything lays an operation
        // again, instead of once for each operation that leaves or joins it.
        TviewerResourceChangeBatch batch;
        TviewerResourceChangeBatch* useBatch =
            SomeResourceSequencesOnChange(data_) ? nullptr : &batch;
        for (TviewerSimAG* simAG : AGs) {
            simAG->SetResAfterSim(*this, useBatch);
            TviewerDataAG& ag = *simAG->origAG();
            ag.prioKennzahl = simAG->usedPrio;
            data_.minAGStart = std::min(data_.minAGStart, ag.StartIst);
            if (simAG->SubProcs().isEmpty())
                continue;
            const TDateTime waitStart = ag.CalcStartOfWaitTime(
                0, nullptr, TviewerLayoutOptions::FromSettings(SimSettings()));
            for (TviewerSimProcess* sub : simAG->SubProcs())
                SetNewEndTimeSubProc(*sub, waitStart);
        }
        for (TviewerSimAG* setupAG : SetupAGs)
            setupAG->SetResAfterSim(*this, useBatch);
    }
    for (TviewerDataAG* ag : *data_.Arbeitsgaenge)
        if (TviewerDataAGLohnfertigung* subcontracted = ag->AsSubcontractOperation())
            PlaceSubcontracting(*subcontracted);
}

// A simulated subcontracted operation takes its purchase proposals along to its end; one that
// its purchases stood in for ends when the last of them arrives.
void TviewerSim::PlaceSubcontracting(TviewerDataAGLohnfertigung& ag) {
    const QList<TviewerDataBestellung*>& purchases = ag.BestellungList;
    if (SimAGOf(ag)) {
        for (TviewerDataBestellung* purchase : purchases) {
            if (purchase->Beschaffungsstatus != 0)
                continue;
            purchase->resultEndTime = ag.resultEndTimeTL;
            purchase->StartIst = purchase->CalcStartTime(purchase->resultEndTime, SimSettings());
        }
        return;
    }
    if (purchases.isEmpty() || !SimProcessOf(*purchases.first()))
        return;
    TDateTime arrival = 0;
    for (const TviewerDataBestellung* purchase : purchases)
        arrival = std::max(arrival, purchase->resultEndTime);
    if (arrival <= 0)
        return;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(SimSettings());
    ag.resultEndTime = ag.CalcStartOfTL(arrival, ag.MainResource(), layout);
    ag.StartIst = ag.PreparePositionList(TviewerLayoutArgs{
        .Ressource = ag.MainResource(), .setStop = ag.resultEndTime, .options = layout});
}

void TviewerSim::SetWaitingFlags() {
    for (TviewerSimAG* simAG : AGs) {
        TviewerDataAG& ag = *simAG->origAG();
        if (ag.isFinished)
            continue;
        // Without requirements it waits for no supplier: its predecessors' ends, scattered
        // over the plan, need not be read.
        ag.waitForSubProc = !ag.BedarfList.IsEmpty() &&
                            WaitsForSupplier(ag, ReadyForSupplies(*simAG, settings_.simStart));
    }
}

void TviewerSim::PlaceLeadingChainJustInTime(TviewerSimOrder& order) {
    const auto& successors = order.skippedTillAG->origAG()->succAGList();
    if (successors.isEmpty())
        return;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(SimSettings());
    TDateTime end = successors.first()->CalcStartOfWaitTime(0, nullptr, layout);
    TviewerSimAG* simAG = order.skippedTillAG;
    while (simAG) {
        TviewerSimRequiredResource& req = *simAG->requiredResources[0];
        req.workingRes = req.possibleResources.value(0);
        simAG->isDone = true;
        TviewerDataAG& ag = *simAG->origAG();
        TviewerDataRessource* resource = req.workingRes ? req.workingRes->origResource : nullptr;
        ag.resultEndTime = ag.CalcStartOfTL(end, resource, layout);
        ag.StopSoll = ag.resultEndTime;
        ag.StartIst = ag.PreparePositionList(TviewerLayoutArgs{
            .Ressource = resource, .setStop = ag.resultEndTime, .options = layout});
        end = ag.CalcStartOfWaitTime(0, resource, layout);
        const auto& predecessors = ag.predAGList();
        simAG = predecessors.isEmpty() ? nullptr : SimAGOf(*predecessors.first());
    }
}

void TviewerSim::MoveSuppliesOfCustomerOrders() {
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege) {
        for (TviewerDataProzess* sub : line->SubProcesses())
            if (TviewerSimProcess* simSub = SimProcessOf(*sub))
                SetNewEndTimeSubProc(
                    *simSub, SupplyReadyDate(*line, *sub, settings_.CalcEarliestOrderStart));
    }
}

void TviewerSim::WriteBackEarliestStarts() {
    for (TviewerSimOrder* order : Orders) {
        TviewerDataAuftrag& data = *order->origOrder();
        data.fruehesterStartGrund = order->earliestExeReason;
        if (order->earliestExeReason == TviewerEarliestExeReason::veeAutoCalcSync &&
            data.fruehesterStartSync > settings_.simStart) {
            order->earliestExeTime = data.fruehesterStartSync;
            data.fruehesterStartErg = data.fruehesterStartSync;
        } else {
            data.fruehesterStartErg = std::max(order->earliestExeTime, settings_.simStart);
        }
    }
}

void TviewerSim::RestoreJobInfos() {
    for (TviewerDataProzessJobInfo* info : *data_.Projektinfos) {
        info->StartIst = info->startPreSim;
        info->resultEndTime = info->stopPreSim;
    }
}

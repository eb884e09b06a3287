// Resetting the model for a repeated run on the same data. Every object assigns a fresh run
// state (so that nothing a run changed survives), and the data entities get the times they had
// before the last run. What the build derived from the data (the links between processes, the
// possible resources, the setup operations) stays as built; only the links between operations
// follow the data operations' lists as they are now.

#include "data/data.h"
#include "sim/sim.h"

namespace {

void ResetProcess(TviewerSimProcess& process) {
    static_cast<TviewerSimProcessRun&>(process) = {};
}

void ResetOrder(TviewerSimOrder& order) {
    ResetProcess(order);
    static_cast<TviewerSimOrderRun&>(order) = {};
    if (TviewerDataAuftrag* data = order.origOrder()) {
        data->StartIst = data->OrigStartIst;
        data->resultEndTime = data->OrigStopIst;
    }
}

// A fixed data operation keeps the times it has now.
void ResetAG(TviewerSimAG& ag, const TviewerSimAGList::TOrigin& origin) {
    ResetProcess(ag);
    static_cast<TviewerSimAGRun&>(ag) = {};
    ag.ResetSeldomRunState();
    ag.prio = origin.prio;
    for (TviewerSimRequiredResource* requirement : ag.requiredResources)
        static_cast<TviewerSimRequiredResourceRun&>(*requirement) = {};
    TviewerDataAG* data = ag.origAG();
    if (!data)
        return;
    ag.isDone = data->isFinished;
    if (!data->Fixiert) {
        data->StartIst = origin.origStart;
        data->resultEndTime = origin.origResultEndTime;
        data->Positions.Clear();
    }
}

} // namespace

void TviewerSim::ResetModel() {
    fCancelReason = TviewerSimCancelReason::vscNone;
    ResetRunWideState();
    for (TviewerSimOrder* order : Orders)
        ResetOrder(*order);
    for (TviewerSimResource* resource : Resources) {
        static_cast<TviewerSimResourceRun&>(*resource) = {};
        resource->Queue.Clear();
        resource->usedCapaList.Clear();
        if (TviewerDataRessource* data = resource->origResource) {
            resource->frozenDays = FrozenDaysOf(*data);
            data->ResetStatusPeriodBuffers();
        }
    }
    for (const TviewerSimAGList* list : {&AGs, &SetupAGs})
        for (int index = 0; index < list->Count(); ++index)
            ResetAG(*(*list)[index], list->OriginAt(index));
    for (TviewerSimProcess* process : NonAGprocs)
        ResetProcess(*process);
    neighbours_.Build({&AGs, &SetupAGs});
}

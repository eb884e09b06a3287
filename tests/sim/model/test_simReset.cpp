// Resetting the model for a repeated run: whatever a run changed, the reset model is the model
// a fresh build gives, and the data entities have their times from before the run again.
#include "sim/simBuildPlan.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The keys come in list order, so two lists compare equal when they hold the same processes in the
// same sequence, not merely the same set.
QStringList Keys(const TviewerSimProcessList& processes) {
    QStringList keys;
    for (const TviewerSimProcess* process : processes)
        keys.append(process->origProc->originalID);
    return keys;
}

// Everything of the model that a run may change or a build derives, without the addresses of
// its objects, so that the states of two builds compare.
struct ProcessState {
    QString key;
    // StateOf initialises this member with the whole process, so only its TviewerSimProcessRun
    // part is copied. The snapshot therefore stays as it was when the model changes afterwards.
    TviewerSimProcessRun run;
    QStringList subProcs;
    TDateTime start = 0;
    TDateTime end = 0;
    // The defaulted comparison goes through the members in order, including the copied run part. A
    // new member of this struct takes part without further code, but its type needs an operator==
    // of its own.
    bool operator==(const ProcessState&) const = default;
};

struct AGState {
    ProcessState process;
    TviewerSimAGRun run;
    QList<TviewerSimRequiredResourceRun> requirements;
    // Holds one count per requirement, in the order of `requirements`. It shows that a list of
    // possible resources grew or shrank, not which resources are in it.
    QList<int> possibleCounts;
    TDateTime milestone = 0;
    bool lastAGinSim = false;
    bool operator==(const AGState&) const = default;
};

struct OrderState {
    ProcessState process;
    TviewerSimOrderRun run;
    int firstAGs = 0;
    int lastAGcount = 0;
    bool operator==(const OrderState&) const = default;
};

struct ResourceState {
    QString key;
    TviewerSimResourceRun run;
    TDateTime frozenDays = 0;
    int lanes = 0;
    bool operator==(const ResourceState&) const = default;
};

struct ModelState {
    std::vector<OrderState> orders;
    std::vector<AGState> ags;
    std::vector<ProcessState> nonAGprocs;
    std::vector<ResourceState> resources;
    int events = 0;
    TDateTime simTime = 0;
    int doneAGs = 0;
    bool operator==(const ModelState&) const = default;
};

ProcessState StateOf(const TviewerSimProcess& process) {
    return {process.origProc->originalID, process, Keys(process.SubProcs()),
            process.origProc->StartIst, process.origProc->resultEndTime};
}

AGState StateOf(const TviewerSimAG& ag) {
    // The cast selects the overload for processes. Without it, overload resolution would pick this
    // very function for `ag`, whose result does not fit the `process` member.
    AGState state{StateOf(static_cast<const TviewerSimProcess&>(ag)),
                  ag,
                  {},
                  {},
                  ag.EarliestExeMilestone(),
                  ag.lastAGinSim};
    for (const TviewerSimRequiredResource* requirement : ag.requiredResources) {
        state.requirements.append(*requirement);
        state.possibleCounts.append(static_cast<int>(requirement->possibleResources.size()));
    }
    return state;
}

ModelState StateOf(const TviewerSim& sim) {
    ModelState state;
    for (const TviewerSimOrder* order : sim.Orders)
        state.orders.push_back({StateOf(static_cast<const TviewerSimProcess&>(*order)), *order,
                                static_cast<int>(order->firstAGs.size()), order->lastAGcount});
    // Both lists go into one vector, the operations of AGs before those of SetupAGs, and the
    // comparison is by position. A reset that reordered a list would show up as a difference.
    for (const TviewerSimAGList* list : {&sim.AGs, &sim.SetupAGs})
        for (const TviewerSimAG* ag : *list)
            state.ags.push_back(StateOf(*ag));
    for (const TviewerSimProcess* process : sim.NonAGprocs)
        state.nonAGprocs.push_back(StateOf(*process));
    for (const TviewerSimResource* resource : sim.Resources)
        state.resources.push_back({resource->origResource->originalID, *resource,
                                   resource->frozenDays, resource->usedCapaList.Count()});
    // Events enter the snapshot by number alone, so an event that was exchanged for another would
    // not be noticed here.
    state.events = sim.Events.Count();
    state.simTime = sim.simTime;
    state.doneAGs = sim.doneAGs;
    return state;
}

// Changes what a run changes: the run state of every object and of the simulation, and the
// times of the data entities.
void RunOver(TviewerSim& sim) {
    for (TviewerSimOrder* order : sim.Orders) {
        order->isDone = true;
        order->basePrio = 3;
        order->allowFrozenZone = false;
        order->skippedTillAG = order->AGs.value(0);
        // Times are shifted by two days instead of being set, so a reset has to bring back the
        // value from before and cannot get by with a constant.
        order->origProc->StartIst += 2;
        order->origProc->resultEndTime += 2;
    }
    for (const TviewerSimAGList* list : {&sim.AGs, &sim.SetupAGs}) {
        for (TviewerSimAG* ag : *list) {
            // Flipped and not set, so that the value differs from the built one for finished
            // operations as well as for open ones.
            ag->isDone = !ag->isDone;
            ag->subProcReadyCount = 1;
            ag->prio = -4;
            ag->isStarted = ag->simFix = true;
            ag->overlaps = true;
            for (TviewerSimRequiredResource* requirement : ag->requiredResources)
                requirement->workingRes = requirement->possibleResources.first();
            TviewerDataAG& data = *ag->origAG();
            data.StartIst += 1;
            data.resultEndTime += 1;
            data.Positions.Add({});
        }
    }
    for (TviewerSimProcess* process : sim.NonAGprocs)
        process->simBackward = true;
    for (TviewerSimResource* resource : sim.Resources) {
        resource->usedCapa = 2;
        resource->Available = false;
        resource->nextAGdoneCount = 0;
        resource->activeAGGroups.append(nullptr);
        resource->usedCapaList.Add({});
    }
    // One pending event makes the count differ. The index needs a plan with at least one resource.
    sim.Events.AddInOrder(TviewerSimEvent(Day, TEventType::etResCheck, sim.Resources[0]));
    sim.simTime = Day + 3;
    sim.doneAGs = 5;
}

TEST(ModelReset, GivesTheModelOfAFreshBuild) {
    BuildPlan p;
    // These three inputs are set before the build, so the snapshot also covers what the build
    // derives from them.
    p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true;
    p.subPurchase.Beschaffungsstatus = 1;
    p.a3_30.isFinished = true;
    p.sim.BuildModel();
    const ModelState built = StateOf(p.sim);

    RunOver(p.sim);
    // Proves that RunOver left a difference that StateOf can see. Without this check the
    // comparison after the reset would also pass if nothing had been changed.
    ASSERT_FALSE(StateOf(p.sim) == built);
    p.sim.ResetModel();
    EXPECT_TRUE(StateOf(p.sim) == built) << "after the reset";

    // The second round starts from a model that was already reset once, and then builds over it.
    // Lists that a build appended to without emptying them would make the snapshots differ.
    RunOver(p.sim);
    p.sim.ResetModel();
    p.sim.BuildModel();
    EXPECT_TRUE(StateOf(p.sim) == built) << "built again after the reset";
}

TEST(ModelReset, AFixedOperationKeepsItsTimes) {
    BuildPlan p;
    const TDateTime builtStart = p.a2_30.StartIst;
    p.sim.BuildModel();
    // Fixed after the build, so the reset has to look at the data entity as it is now and not at
    // what the build found.
    p.a1_10.Fixiert = true;
    // Both operations are moved to the same time. Only a1_10 is fixed, so a2_30 shows that the
    // reset does put back the times of an operation that is not.
    p.a1_10.StartIst = p.a2_30.StartIst = Day + 7;
    p.a1_10.Positions.Add({});

    p.sim.ResetModel();

    EXPECT_EQ(p.a1_10.StartIst, Day + 7);
    EXPECT_EQ(p.a1_10.Positions.Count(), 1);
    EXPECT_EQ(p.a2_30.StartIst, builtStart);
}

// Settings that the build derives from are read again by the reset.
TEST(ModelReset, TakesTheFrozenHoursOfTheNextRun) {
    BuildPlan p;
    p.sim.BuildModel();
    p.sim.settings().frozenHours = 12;
    p.sim.ResetModel();
    // Frozen hours are kept in days on the resource: 12 / 24 = 0.5.
    EXPECT_DOUBLE_EQ(SimResourceOf(p.m1)->frozenDays, 0.5);
}

} // namespace

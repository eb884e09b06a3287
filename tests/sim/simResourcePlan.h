#pragma once
// Resources with their simulated counterparts and operations with one requirement each, for
// the tests of what a simulated resource answers and of its events.

#include "sim/sim.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"

#include <QList>
#include <memory>

struct ResourcePlan {
    // A simulated resource for the data resource of that key.
    TviewerSimResource& Resource(const QString& key) {
        TviewerDataRessource& data = plan.build.Resource(key);
        TviewerSimResource* resource =
            sim.Resources.Add(std::make_unique<TviewerSimResource>(&data, &sim));
        data.RessourceInSim.append(resource);
        return *resource;
    }

    // Working 6:00 to 14:00 on the Monday of the calendar week.
    void MondayShift(TviewerSimResource& resource) {
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(resource.origResource->originalID + "-P", Monday - 7, Monday + 70,
                                 resource.origResource);
        plan.build.Shift(shifts, Hours(6), Hours(14));
    }

    // A simulated operation with its own order and one requirement the resources may serve.
    TviewerSimAG& Operation(const QString& key, const QList<TviewerSimResource*>& possible) {
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("O-") + key);
        TviewerDataAG& data = plan.build.Operation(key, order, {possible.first()->origResource});
        TviewerSimAG* ag = sim.AGs.Add(std::make_unique<TviewerSimAG>(&data));
        data.ProcInSim = ag;
        TviewerSimRequiredResource* requirement = ag->requiredResources.Add();
        requirement->possibleResources = possible;
        return *ag;
    }

    // The operation runs on the resource from start to end.
    static void Run(TviewerSimAG& ag, TviewerSimResource& resource, TDateTime start,
                    TDateTime end) {
        ag.origAG()->StartIst = start;
        ag.origAG()->resultEndTime = end;
        ag.requiredResources[0]->workingRes = &resource;
        ++resource.usedCapa;
        ag.AddToResDoneList();
    }

    // Queues the operation at every possible resource of its requirement.
    static void Arrive(TviewerSimAG& ag) {
        TviewerSimRequiredResource& requirement = *ag.requiredResources[0];
        for (TviewerSimResource* resource : requirement.possibleResources)
            resource->Queue.Enqueue(ag, requirement);
    }

    PlanFixture plan;
    TviewerSim sim{plan.data};
};

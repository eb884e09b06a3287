#pragma once
// Small plans for the start, the end and whole runs of the simulation: resources that work
// around the clock from a Monday, operations of a few hours, and the events a run lists.

#include "sim/simBuildPlan.h"
#include "support/calendarWeek.h"

#include <QString>
#include <initializer_list>
#include <tuple>
#include <vector>

// One event of the list: its type, its time and the key of the entity it concerns.
using InitEvent = std::tuple<TEventType, TDateTime, QString>;

// Sim: the simulation class, TviewerSim or a test's subclass of it.
template <class Sim> struct RunPlanOf {
    RunPlanOf() { sim.settings().simStart = Day; }

    // A resource working around the clock for two months from a week before Day.
    TviewerDataRessource& Resource(const QString& key, bool limited = true) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(key + "-Plan", Day - 7, Day + 60, &resource, 1);
        plan.build.Shift(shifts, 0, 1);
        if (!limited)
            resource.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
        return resource;
    }
    // A resource working from fromHour to tillHour on the first `days` days of every week.
    TviewerDataRessource& WeeklyResource(const QString& key, int days, double fromHour,
                                         double tillHour) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(key + "-Plan", Day - 7, Day + 60, &resource, 7);
        for (int day = 0; day < days; ++day)
            plan.build.Shift(shifts, day + Hours(fromHour), day + Hours(tillHour));
        return resource;
    }
    // An operation of `hours` processing time laid from start.
    TviewerDataAG& Operation(const QString& key, TviewerDataAuftrag& order,
                             std::initializer_list<TviewerDataRessource*> resources,
                             TDateTime start = Day, double hours = 2) {
        TviewerDataAG& ag = plan.build.Operation(key, order, resources);
        ag.t_e = Hours(hours);
        Lay(ag, start);
        return ag;
    }

    // Builds the model and starts the run.
    void Init() {
        sim.BuildModel();
        sim.Init();
    }
    // Takes every listed event out, in order.
    std::vector<InitEvent> TakeEvents() {
        std::vector<InitEvent> events;
        while (!sim.Events.IsEmpty()) {
            const TviewerSimEvent event = sim.Events.TakeFirst();
            events.emplace_back(event.EventType, event.Time, KeyOf(event));
        }
        return events;
    }
    static QString KeyOf(const TviewerSimEvent& event) {
        if (const TviewerSimResource* resource = event.Resource())
            return resource->origResource->originalID;
        if (const TviewerSimProcess* process = event.Process())
            return process->origProc->originalID;
        return {};
    }

    PlanFixture plan;
    Sim sim{plan.data};
};

using RunPlan = RunPlanOf<TviewerSim>;

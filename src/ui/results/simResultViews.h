#pragma once
// The simulation's result views as the run control sees them: the simulation order list in the
// lower part of the "Simulation" tab and the analysis tabs. The window runs without them until they
// are set (TviewerMainSimulation::SetSimResultViews).

#include "foundation/dateTime.h"

class TviewerSimResultViews {
public:
    virtual ~TviewerSimResultViews() = default;
    // Empties the simulation order list (`ListSimOrders`) before a full run or a rerun.
    virtual void ClearSimOrders() = 0;
    // After a completed run that rebuilt the order list: sorts `TviewerSim.Orders` by the default
    // comparer (TviewerSimOrderComparer::ByNumber), sets the sort column (TviewerSimOrderSort) to 1
    // ascending and shows the list again from its first page (`TabSimulationShow`).
    virtual void ShowSimOrdersByNumber() = 0;
    // After any scheduling change of the whole plan: empties the all-resources analysis and
    // sets the analyses' start and stop date pickers to the plan's new span.
    virtual void ResetAnalyses(TDateTime planStart, TDateTime planEnd) = 0;
};

#pragma once
// The plan as it stands before a change the planner may take back as a whole, such as a drag of
// bars: the times of every operation, order and purchase, every operation's durations,
// resources and marks, and every resource's bounds. Restore puts back what differs: operations
// return to their resources, are laid at their times again, and the resources they left or
// joined get their lanes anew (taken as a sorted lane computation gives them).
//
// Taking it is O(processes + resources) and shares the resource lists; restoring is
// O(processes) plus the lane computations of the resources concerned.

#include "data/base/smallPointerList.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QSet>
#include <vector>

struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataProzess;
class TviewerDataRessource;

class TviewerPlanSnapshot {
public:
    explicit TviewerPlanSnapshot(TviewerData& data);

    // Puts the plan back, laying the operations by the rules of settings; the resources whose
    // lanes were computed anew.
    QSet<TviewerDataRessource*> Restore(const TConfigValues& settings);

private:
    struct TOperationState {
        TviewerDataAG* ag;
        TDateTime StartIst, resultEndTime, StopSoll, resultEndTimeTL, resultEndTimeTD;
        double t_r, t_r_original, t_e;
        TviewerSmallPointerList<TviewerDataRessource> resources;
        bool manualEdit, agfChangeStart;
    };
    // An order or purchase; manualEdit is a production order's.
    struct TOrderState {
        TviewerDataProzess* process;
        TDateTime StartIst, resultEndTime, StopSoll;
        bool manualEdit;
    };
    struct TResourceBounds {
        TviewerDataRessource* resource;
        TDateTime fruehesterStart, spaetestesEnde;
    };

    static bool Differs(const TOperationState& saved);
    static void PutBack(const TOperationState& saved, const TConfigValues& settings);

    std::vector<TOperationState> operations_;
    std::vector<TOrderState> orders_;
    std::vector<TResourceBounds> resources_;
};

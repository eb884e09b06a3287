#pragma once
// Cancelling a whole-plan pass: the plan as the pass found it, put back when the planner
// cancels, and the run of a pass with progress and a cancel button in the status window.

#include "data/planSnapshot.h"
#include "foundation/dateTime.h"

#include <QList>
#include <functional>
#include <vector>

class TviewerData;
class TviewerDataAG;
class TviewerDataBestellung;
class TviewerDataProzess;
class TviewerPlanPasses;

// What a pass changes: the times, resources and marks of the operations and their critical-path
// marks, the times and conflict marks of every other process, the critical supplies, and the
// plan's bounds and modes. Taking it is O(processes); restoring it lays the operations that
// moved again and recomputes the lanes of their resources.
class TviewerPassRollback {
public:
    explicit TviewerPassRollback(TviewerData& data);
    void Restore();

private:
    struct TProcessState {
        TviewerDataProzess* process;
        TDateTime StartIst, resultEndTime, StopSoll;
        TviewerDataConflict dataConflict;
        QList<TviewerDataBestellung*> criticalSupplies;
        double delayByCriticalSupply;
    };
    struct TOperationMarks {
        TviewerDataAG* ag;
        bool isCriticalPath;
        TDateTime spaetesterTheoretischerStart;
    };

    TviewerData& data_;
    TviewerPlanSnapshot snapshot_;
    std::vector<TProcessState> processes_;
    std::vector<TOperationMarks> operations_;
    std::vector<std::pair<TviewerDataBestellung*, bool>> critical_;
    TDateTime minAGStart_, maxAGEnd_;
    bool backwardMode_, latestStartCalced_;
};

// Runs the pass on the data set. With cancellable, the status window's progress bar follows it
// and its cancel button stops it; a cancelled pass leaves the plan as it found it, logs that
// it was cancelled and gives false.
bool RunCancellablePass(TviewerData& data, bool cancellable,
                        const std::function<void(TviewerPlanPasses&)>& pass);

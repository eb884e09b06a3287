#pragma once
// The program's busy state. While a simulation run, a whole-plan pass, a load, an export or a
// request to an outside system is under way, the status window's progress lets the window
// process its events (it repaints and shows progress), so a planner could start a command or
// drag a bar on the very plan being worked on. Every such entry asks the busy state first and
// is refused while it is busy; only cancelling the running work stays open.

#include "foundation/log/log.h"

#include <functional>
#include <optional>
#include <vector>

// The kinds of work that hold the plan.
enum class TviewerBusyWork { simulationRun, wholePlanPass, load, exportRun, outsideRequest };

class TviewerBusyState {
public:
    bool busy() const { return work_.has_value(); }
    std::optional<TviewerBusyWork> work() const { return work_; }
    // Told with true when work begins and with false when it has ended: the window shows its
    // commands disabled meanwhile. The observer must outlive the busy state's use.
    void AddObserver(std::function<void(bool busy)> observer) {
        observers_.push_back(std::move(observer));
    }

private:
    friend class TviewerBusyScope;
    void Set(std::optional<TviewerBusyWork> work) {
        work_ = work;
        for (const auto& observer : observers_)
            observer(work_.has_value());
    }

    std::optional<TviewerBusyWork> work_;
    std::vector<std::function<void(bool)>> observers_;
};

// Holds the busy state for its lifetime, also when the work ends by an exception. Only one
// piece of work holds it at a time: the caller checks busy() first. The work's warnings are
// capped per kind (TviewerWarningCap), their counts written when it ends: a run that warns of
// every operation writes a hundred lines of a kind, not a line per operation.
class TviewerBusyScope {
public:
    TviewerBusyScope(TviewerBusyState& state, TviewerBusyWork work) : state_(state) {
        state_.Set(work);
    }
    ~TviewerBusyScope() { state_.Set(std::nullopt); }
    TviewerBusyScope(const TviewerBusyScope&) = delete;
    TviewerBusyScope& operator=(const TviewerBusyScope&) = delete;

private:
    TviewerBusyState& state_;
    TviewerWarningCap warnings_{viewerLog(), QString()};
};

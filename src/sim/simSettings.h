#pragma once
// The settings the planning code of this layer reads. A simulation run, a whole-plan pass and a
// whole-plan check take a copy of the settings when they start and read only that copy until
// they end, so that a setting changed meanwhile (a run lets window messages through while it
// shows its progress) cannot change their result half-way. Outside of them the settings object
// answers. Main thread only, like the runs.

#include "foundation/settings/config.h"

#include <memory>

namespace simSettingsDetail {
// The copy of the run or pass under way; nullptr outside of them.
extern const TConfigValues* snapshot;
} // namespace simSettingsDetail

// The copy of the run or pass under way, else the settings object. Inline: the planning code
// reads a setting with nearly every step.
inline const TConfigValues& SimSettings() {
    return simSettingsDetail::snapshot ? *simSettingsDetail::snapshot : *Config;
}

// Takes the copy for its lifetime. Inside another (a pass that a run starts) it keeps the outer
// one, so that a run reads one copy from its start to its end.
class TviewerSettingsSnapshot {
public:
    TviewerSettingsSnapshot();
    ~TviewerSettingsSnapshot();
    TviewerSettingsSnapshot(const TviewerSettingsSnapshot&) = delete;
    TviewerSettingsSnapshot& operator=(const TviewerSettingsSnapshot&) = delete;

private:
    std::unique_ptr<const TConfigValues> taken_; // nullptr inside an outer snapshot
};

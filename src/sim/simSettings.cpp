/*
 * Holds the pointer that SimSettings() reads and lets only the snapshot that set it clear it
 * again.
 */
#include "sim/simSettings.h"

const TConfigValues* simSettingsDetail::snapshot = nullptr;

using simSettingsDetail::snapshot;

TviewerSettingsSnapshot::TviewerSettingsSnapshot() {
    if (snapshot)
        return;
    taken_ = std::make_unique<const TConfigValues>(*Config);
    snapshot = taken_.get();
}

TviewerSettingsSnapshot::~TviewerSettingsSnapshot() {
    if (taken_)
        snapshot = nullptr;
}

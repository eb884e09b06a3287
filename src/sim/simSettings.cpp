#include "sim/simSettings.h"

namespace {
const TConfigValues* snapshot = nullptr;
} // namespace

const TConfigValues& SimSettings() {
    return snapshot ? *snapshot : *Config;
}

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

#pragma once
// The default settings, bound as Config while a benchmark runs.

#include "foundation/settings/config.h"

class BenchSettings {
public:
    BenchSettings() : previous_(Config) { Config = &config_; }
    ~BenchSettings() { Config = previous_; }
    BenchSettings(const BenchSettings&) = delete;
    BenchSettings& operator=(const BenchSettings&) = delete;

private:
    TConfig config_;
    TConfig* previous_;
};

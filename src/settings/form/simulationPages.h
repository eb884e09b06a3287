#pragma once
// The page "Simulation" with its sub-pages: the defaults the simulation starts with, fixing and
// the frozen zone, dates, priorities, further options and manual changes.

#include "settings/form/settingsBinding.h"

#include <span>

std::span<const TviewerSettingsPage> SimulationPages();

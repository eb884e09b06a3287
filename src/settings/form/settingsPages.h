#pragma once
// The pages of the settings window in their order, each with its binding table.

#include "settings/form/settingsBinding.h"

#include <span>

std::span<const TviewerSettingsPage> SettingsPages();

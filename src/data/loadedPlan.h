#pragma once
// What the process's loaded plan brings besides its entities (nothing without a data set), and
// the settings as the plan counts over them, for the entities that call the ERP system.

#include "foundation/settings/planSettings.h"

const TviewerPlanSettings& LoadedPlanSettings();
TviewerAbasClientCall LoadedAbasClientCall();
TviewerERPType LoadedERPType();

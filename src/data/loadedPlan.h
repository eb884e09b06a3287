#pragma once
// What the process's loaded plan brings besides its entities (nothing without a data set), and
// the settings as the plan counts over them, for the entities that call the ERP system.

#include "foundation/erp/navConnection.h"
#include "foundation/settings/planSettings.h"

const TviewerPlanSettings& LoadedPlanSettings();
TviewerAbasClientCall LoadedAbasClientCall();
TviewerERPType LoadedERPType();
// The configured NAV connection with what the command line named for this run over it.
TviewerNavConnection LoadedNavConnection();

#pragma once
// What the process's loaded plan brings besides its entities (nothing without a data set), and
// the ERP settings it was loaded with as the plan counts over them, for what shows them.

#include "data/erpCallSettings.h"
#include "foundation/erp/navConnection.h"
#include "foundation/settings/planSettings.h"

const TviewerPlanSettings& LoadedPlanSettings();
// The ERP calls as the settings say, with the loaded plan counted over them.
TviewerERPCallSettings LoadedERPCallSettings(const TConfigValues& settings);
// The abas client the data set was loaded for, with the plan's installation over it.
TviewerAbasClientCall LoadedAbasClientCall();
// The NAV connection of the data set's statement set, with what the command line named for
// this run over it; nothing without a data set or statement set.
TviewerNavConnection LoadedNavConnection();

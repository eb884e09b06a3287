#pragma once
// The settings of the "Simulation" tab: what its controls hold, the values the window's
// creation puts into them, and the settings of the next run made from them. Making the run's
// settings validates every field before anything changes, so that a bad field leaves the
// simulation, the plan and the settings file as they were.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/settings/configTypes.h"
#include "foundation/settings/planSettings.h"
#include "sim/sim.h"

#include <QString>

class TConfig;

// What the tab's controls hold: the start, the kind of the order synchronisation, and one field
// per option of sim/simOptions.def. The number edits keep their text: it is read only at a run.
struct TviewerSimTabValues {
    bool startNow = true;    // "Jetzt" checked, else "Bestimmte Zeit:"
    TDateTime startDate = 0; // the start's date edit; its date part counts
    TDateTime startTime = 0; // the start's time edit; its time of day counts
    TviewerSimSyncMode calcEarliestMode = TviewerSimSyncMode::vsmLeadTime;
#define VIEWER_SIM_CHECK(control, setting, tabField, run) bool tabField = false;
#define VIEWER_SIM_SPIN(control, setting, tabField, run) int tabField = 0;
#define VIEWER_SIM_NUMBER(control, setting, tabField, run, fallback) QString tabField;
#define VIEWER_SIM_REQUIRED_NUMBER(control, setting, tabField, run) QString tabField;
#define VIEWER_SIM_SETTING(setting, run)
#include "sim/simOptions.def"

    bool operator==(const TviewerSimTabValues&) const VIEWER_DEFAULTED_COMPARISON;
};

// The controls at the window's creation; today is the date shown when no specific start date
// is configured.
TviewerSimTabValues SimTabValuesFromConfig(const TConfig& config, TDateTime today);

// The start of a run and of the whole-plan passes: now with "Jetzt", else the tab's date at
// its time of day.
TDateTime ReferenceStartTime(const TviewerSimTabValues& values, TDateTime now);

// The controls after a load: the date of the plan's time stamp (with `simStartDateFromFile` and
// `simUseSpecificDate`), then, when the plan brought simulation administration data, the
// start, the release-order discount and the three manual supplements found there.
TviewerSimTabValues SimTabValuesAfterLoad(TviewerSimTabValues values, const TConfig& config,
                                          const TviewerPlanSettings& plan);

// The settings of the next run: the tab's values and the settings that come straight from the
// configuration, as sim/simOptions.def says; now is the start of a run started "Jetzt". Numbers
// are read with "." as the decimal separator. A priority field that is no number runs with its
// fallback; the synchronisation factor and surcharge have none and raise EConvertError.
TviewerSimSettings SimSettingsFromTab(const TviewerSimTabValues& values, const TConfig& config,
                                      TDateTime now);

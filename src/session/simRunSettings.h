#pragma once
// The settings of the "Simulation" tab: what its controls hold, the values the window's
// creation puts into them, and the settings of the next run made from them. Making the run's
// settings validates every field before anything changes, so that a bad field leaves the
// simulation, the plan and the settings file as they were.

#include "foundation/configTypes.h"
#include "foundation/dateTime.h"
#include "sim/sim.h"

#include <QString>

class TConfig;

// What the tab's controls hold. The number edits keep their text: it is read only at a run.
struct TviewerSimTabValues {
    bool startNow = true;    // `RadioSimNow` checked, else `RadioSimStartDate`
    TDateTime startDate = 0; // `DateSimStart`; its date part counts
    TDateTime startTime = 0; // `TimeSimStart`; its time of day counts
    bool useFrozenZone = false;
    int frozenHours = 0;
    int delayFV = 0; // days
    bool manualPrioOrder = false;
    bool manualPrioCustomer = false;
    bool manualPrioArticle = false;
    QString complexSupplement;
    bool subWorkLoad = false;
    QString startedPrio;
    QString PAUFprio;
    QString prioUnconfirmed;
    QString prioCallOrder;
    QString prioStockOrder;
    bool distributeVolume = false;
    bool carryover = false;
    bool calcEarliestExe = false;
    QString calcEarliestExeFactor;
    QString calcEarliestExeAdd; // days
    bool earliestExePAUFonly = false;
    TviewerSimSyncMode calcEarliestMode = TviewerSimSyncMode::vsmLeadTime;
    bool startSupply = false;
    bool setupOpt = false;

    bool operator==(const TviewerSimTabValues&) const = default;
};

// The controls at the window's creation; today is the date shown when no specific start date
// is configured.
TviewerSimTabValues SimTabValuesFromConfig(const TConfig& config, TDateTime today);

// The start of a run and of the whole-plan passes: now with "Jetzt", else the tab's date at
// its time of day.
TDateTime ReferenceStartTime(const TviewerSimTabValues& values, TDateTime now);

// The controls after a load: the start date the load took from the file (with
// `simStartDateFromFile` and `simUseSpecificDate`), then, when the load read the simulation
// administration data (readAdministration), the start, the release-order discount and the
// three manual supplements found there.
TviewerSimTabValues SimTabValuesAfterLoad(TviewerSimTabValues values, const TConfig& config,
                                          bool readAdministration);

// The settings of the next run: the tab's values and the four settings that come straight from
// the configuration (`simFrozenMode`, `simPrioDistribute`, `simCalcEarliestUseShift`,
// `simIgnoreGroups`); now is the start of a run started "Jetzt". Numbers are read with "." as
// the decimal separator. A priority field that is no number runs with its fallback; the
// synchronisation factor and surcharge have none and raise EConvertError.
TviewerSimSettings SimSettingsFromTab(const TviewerSimTabValues& values, const TConfig& config,
                                      TDateTime now);

/*
 * Gathers the settings that entities need into one value object and gives access to it with or
 * without a data set. The overlap is converted from minutes to days on the way: 90 becomes 90 /
 * 1440 = 0.0625.
 */
#include "data/entitySettings.h"

#include "data/data.h"
#include "foundation/settings/config.h"

// The allowed overlap is taken as that many minutes whatever the value, not only 0 to 59.
TviewerEntitySettings::TviewerEntitySettings(const TConfigValues& settings)
    : timeModeWait(settings.simCalcTimeModeWait),
      timeModeWaitAfter(settings.simCalcTimeModeWaitAfter),
      timeModeTransport(settings.simCalcTimeModeTransport), operationColor(settings.AGColor),
      allowedOverlap(settings.conflictOverlap / (24.0 * 60)),
      standardShifts{.firstShift = settings.FirstShift,
                     .shiftLength = settings.ShiftLength,
                     .shiftAmount = settings.ShiftAmount,
                     .workdays = settings.StandardWorkdays,
                     .continuousForNavision = settings.ERPtype == TviewerERPType::erpNavision &&
                                              settings.navisionShiftDauertaktung},
      keepUncoveredRequirements(settings.Std30DontRemoveDemandWhenDeletingSubProc),
      abasClient(AbasClientCall(settings, {})), navKeySeparator(settings.navisionIDsep) {}

const TviewerEntitySettings& EntitySettingsOf(const TviewerData* data) {
    // Built from default settings on the first call and kept until the program ends, so the
    // returned reference stays valid and calls without a data set share one object.
    static const TviewerEntitySettings builtIn{TConfigValues()};
    return data ? data->EntitySettings() : builtIn;
}

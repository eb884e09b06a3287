#pragma once
// What the entities of a plan take from the settings where no caller hands the settings in: a
// new operation, resource or shift-plan list its defaults, a process that loses a supplier
// whether the emptied requirement stays. The data set keeps these values of the settings its
// plan was loaded with; an entity without data set takes those of a new settings object.

#include "foundation/colors.h"
#include "foundation/settings/configTypes.h"
#include "foundation/settings/planSettings.h"

#include <QString>

struct TConfigValues;
class TviewerData;

// The standard shift plan: shiftAmount shifts of shiftLength from firstShift (days, a time of
// day) on every day of workdays (1 Monday ... 7 Sunday); with continuousForNavision (the
// settings' ERP is NAV and they ask for it) every workday is also one continuous interval.
struct TviewerStandardShifts {
    double firstShift = 0;
    double shiftLength = 0;
    int shiftAmount = 0;
    TWeekend workdays;
    bool continuousForNavision = false;
};

struct TviewerEntitySettings {
    explicit TviewerEntitySettings(const TConfigValues& settings);

    // The time modes of a new operation's wait, lay and transport times.
    TviewerCalcTimeMode timeModeWait;
    TviewerCalcTimeMode timeModeWaitAfter;
    TviewerCalcTimeMode timeModeTransport;
    TColor operationColor;
    // The overlap of operations a new resource allows, in days.
    double allowedOverlap;
    TviewerStandardShifts standardShifts;
    // A requirement keeps its place when the last process covering it is taken away
    // (Std30DontRemoveDemandWhenDeletingSubProc).
    bool keepUncoveredRequirements;
    // The abas client as the settings name it; the plan's installation counts over it
    // (LoadedAbasClientCall).
    TviewerAbasClientCall abasClient;
    // Between the parts of the plan's ERP keys (navisionIDsep), for the routines that find a
    // resource by a key they make.
    QString navKeySeparator;
};

// The data set's values, or those of a new settings object without data set.
const TviewerEntitySettings& EntitySettingsOf(const TviewerData* data);

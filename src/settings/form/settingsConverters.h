#pragma once
// The converters of the binding tables. The key converters go through the settings file's own
// conversion of the key (configFields.h), so that a control stores exactly what the file would
// read; the list-type converters map the settings the file keeps as lists.

#include "settings/form/settingsBinding.h"

#include <QStringList>

struct TConfigValues;

// A key's line as the settings file writes it, and the setting read from such a line.
QString SettingKeyText(const TConfig& config, QStringView key);
void ReadSettingKeyText(TConfig& config, QStringView key, const QString& text);

// A check box: the key's "1" or "0".
extern const TviewerSettingConverter boolKeyConverter;
// A spin box, or a drop-down list whose index is the stored ordinal.
extern const TviewerSettingConverter integerKeyConverter;
// A text edit: the key's text as it stands, typed text stored as typed (no trimming).
extern const TviewerSettingConverter textKeyConverter;
// A file or folder name: shown as the local path the program opens ("..\daten" as
// "../daten"); typed text stored as typed, which the path policy reads alike.
extern const TviewerSettingConverter pathKeyConverter;
// The language list: entry 0 the translated "<Systemeinstellung>", stored as "default"; entry
// k > 0 the language k - 1 of the settings' languages. A code the list does not offer shows
// entry 0.
extern const TviewerSettingConverter languageConverter;
// The seven check boxes of the days of `Weekend` (key "WeekendDay") and of `StandardWorkdays`.
extern const TviewerSettingConverter weekendConverter;
extern const TviewerSettingConverter standardWorkdaysConverter;
// The seven rows of `calendarLevels`, each in the shortest decimal form with "."; a text that
// is no number stores 0.
extern const TviewerSettingConverter calendarLevelsConverter;

// A colour box: the key's colour.
extern const TviewerSettingConverter colorKeyConverter;
// A radio group of two entries for a yes/no setting: the first (second) entry stands for yes.
extern const TviewerSettingConverter firstEntryTrueConverter;
extern const TviewerSettingConverter secondEntryTrueConverter;
// Time pickers of a time of day held as the fraction of a day: `FirstShift`, and `ShiftLength`,
// whose 00:00 is a shift of the whole day.
extern const TviewerSettingConverter firstShiftConverter;
extern const TviewerSettingConverter shiftLengthConverter;
// The clipping of the calendar's day: the box "whole day" (checked: `calendarOffset` 0 and
// `calendarPart` 1), the start picker (`calendarOffset`) and the end picker, which shows
// `calendarOffset` + `calendarPart` and stores the part up to it, a day more when it is not
// after the start (across midnight; equal times: the whole day). A changed start keeps the
// end where it was; the box, when checked, wins over the pickers.
extern const TviewerSettingConverter calendarFullDayConverter;
extern const TviewerSettingConverter calendarStartConverter;
extern const TviewerSettingConverter calendarEndConverter;
// Durations held in days, shown in whole hours.
extern const TviewerSettingConverter snapInHoursConverter;
extern const TviewerSettingConverter setupOptRecentHoursConverter;
extern const TviewerSettingConverter criticalSupplyToleranceHoursConverter;
extern const TviewerSettingConverter delayOrdersWithSubordersHoursConverter;
// A date picker of a key held as whole days.
extern const TviewerSettingConverter dateKeyConverter;
// Times of day: the simulation's start, the company calendar's free day, the delivery time of
// the control-station import.
extern const TviewerSettingConverter simStartTimeConverter;
extern const TviewerSettingConverter freeDayStartConverter;
extern const TviewerSettingConverter freeDayStopConverter;
extern const TviewerSettingConverter leitDeliveryTimeConverter;
// The box "working days" of `simCalcEarliestUseShift`: checked is `vusWorkingDays`, unchecked
// `vusNone`. Left untouched, "OK" keeps a stored `vusShiftPlan`.
extern const TviewerSettingConverter workingDaysShiftConverter;
// `analyseHoursPerPixel` as typed: a text that is no number stores 1; a number outside the
// key's range is refused.
extern const TviewerSettingConverter hoursPerPixelConverter;
// The sort keys of orders and resources: the item index is the catalogue's ordinal, the entries
// the captions of the whole catalogue, the user-defined value included as "Zusatzeigenschaft".
extern const TviewerSettingConverter orderSortConverter;
extern const TviewerSettingConverter resourceSortConverter;

// Raises the default line height to fit a bar and its parallel lanes: below `AGHeight` +
// `ParallelHeight` + 2 it becomes that sum.
void ApplyLineHeightRule(TConfigValues& values);

class TConfig;
// The companion files of the operation and order exports take their main file's name.
void ApplyCompanionFileNames(TConfig& config);

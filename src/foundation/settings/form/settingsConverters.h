#pragma once
// The converters of the binding tables. The key converters go through the settings file's own
// conversion of the key (configFields.h), so that a control stores exactly what the file would
// read; the list-type converters map the settings the file keeps as lists.

#include "foundation/settings/form/settingsBinding.h"

#include <QStringList>

struct TConfigValues;

// A check box: the key's "1" or "0".
extern const TviewerSettingConverter boolKeyConverter;
// A spin box, or a drop-down list whose index is the stored ordinal.
extern const TviewerSettingConverter integerKeyConverter;
// A text edit: the key's text as it stands, typed text stored as typed (no trimming).
extern const TviewerSettingConverter textKeyConverter;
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

// Raises the default line height to fit a bar and its parallel lanes: below `AGHeight` +
// `ParallelHeight` + 2 it becomes that sum.
void ApplyLineHeightRule(TConfigValues& values);

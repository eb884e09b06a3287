#pragma once
// Values for the settings window's controls other than the ones filling gave them, so that a
// test can change every control of every page (settingsPages.h) by its kind.

#include "settings/form/settingsBinding.h"

#include <QVariant>

class TConfig;

// A value of the row's control other than `filled`, within the row's bounds and entries. Time
// pickers move by `row` + 1 hours, so that two pickers of a page never land on one time.
QVariant OtherSettingValue(const TviewerSettingBinding& binding, int row, const QVariant& filled,
                           const QStringList& items);

// Gives every setting of every page another value than it has, through the pages' converters.
void ChangeEverySettingOfThePages(TConfig& config);

// The index of the settings page whose path (SettingsPagePath) is `path`; a path no page has
// fails the test.
int SettingsPageOfPath(const char* path);

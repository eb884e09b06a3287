#pragma once
// The page "Drucken" with the layouts of the two built-in print profiles and the standard
// profiles, and the page "Maschinenbelegung".

#include "settings/form/settingsBinding.h"

#include <span>

std::span<const TviewerSettingsPage> PrintPages();

// The converters peculiar to these pages, by the key of their row.
// Line heights and cell margins held in the profile's unit, shown in tenths of it, cut.
extern const TviewerSettingConverter tenthsConverter;
// How far an allocation list of one resource reaches: lines, pages or (any other type) days.
extern const TviewerSettingConverter printRangeTypeConverter;
// How far the list of all resources reaches: lines, or hours for any other type.
extern const TviewerSettingConverter printAllRangeTypeConverter;
// The days of the range, shown with at most four decimals.
extern const TviewerSettingConverter printRangeDaysConverter;
// A line height's meaning, by the profile the key names.
extern const TviewerSettingConverter lineHeightTypeConverter;
// A standard profile: the entries are the built-in layouts and the further profiles; the
// control's value and the setting are the entry's text.
extern const TviewerSettingConverter profileNameConverter;
// `allocOverwriteTime`, held in days, shown in whole hours.
extern const TviewerSettingConverter allocOverwriteHoursConverter;

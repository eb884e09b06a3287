#pragma once
// The page "Import": the options and file names of the standard interface, the control-station
// file set, and the options of the NAV and IVS imports.

#include "settings/form/settingsBinding.h"

#include <QString>
#include <QTime>
#include <span>

std::span<const TviewerSettingsPage> ImportPages();

// The day a free day of the company calendar starts on, by its start time: the day before
// when it starts after noon.
QString FreeDayStartLabel(QTime start);
// The day a free day ends on, by its end time: the free day itself when it ends after noon or
// at midnight, else the day after.
QString FreeDayStopLabel(QTime stop);

// The converters peculiar to these pages.
// A whole number typed as text; a text that is no whole number stores 0.
extern const TviewerSettingConverter wholeNumberOrZeroConverter;
// The box "maximum" of `navisionCoupleOperationTimeMode`: checked is the maximum of the times,
// unchecked the minimum.
extern const TviewerSettingConverter coupleTimeMaximumConverter;

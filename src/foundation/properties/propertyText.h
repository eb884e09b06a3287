#pragma once
// A property's time, duration or Boolean value as text in the display mode that a column or
// editor line asks for.

#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/text/formatSettings.h"

#include <QString>

// Dates and times use the program's format record, never the process locale. Unless the mode
// is vetmTimestamp, a value of 0 or less gives the empty text.
//   vetmTimestamp      "yyyymmddhhnnss"
//   vetmReadableString short date, then a blank and the long time unless it is midnight
//   vetmDateOnly       short date;  vetmTimeOnly  long time
//   vetmWeekAndYear    ISO week " / " the year that week belongs to ("52 / 2011")
//   vetmMonthAndYear   month " / " year ("3 / 2024")
QString PropertyTimeText(TviewerExportTimeMode mode, TDateTime value,
                         const TFormatSettings& settings = FormatSettings());

// A duration in days. vedmSeond: whole seconds, rounded half to even, never with decimals.
// The other units are written in fixed-point notation with decimalPlaces decimals (0 to 18),
// no thousands separator and the decimal separator of numberFormat.
QString PropertyDurationText(TviewerExportDurationMode mode, const TFormatSettings& numberFormat,
                             double days, int decimalPlaces);

// vebmYesNo: "ja" / "nein" translated; vebmZeroOne: "1" / "0".
QString PropertyBooleanText(bool value, TviewerExportBooleanMode mode);

#pragma once
// The display modes of a property column applied to values: the texts that the columns of
// operations and of the requirements shown among them write for times, durations, Booleans
// and quantities.

#include "foundation/columnSpec.h"
#include "foundation/config.h"
#include "foundation/dateTime.h"
#include "foundation/formatSettings.h"
#include "foundation/propertyText.h"

#include <QString>

// The column's time, duration and Boolean modes applied to values of one entity.
class TColumnFormat {
public:
    TColumnFormat(const TviewerExportColGeneric& column, const TFormatSettings& numberFormat)
        : column_(column), numberFormat_(numberFormat) {}

    QString Time(TDateTime value) const { return PropertyTimeText(column_.timeMode, value); }
    // Empty for an instant that was never set, in every time mode (the time stamp mode would
    // otherwise show the digits of day 0).
    QString TimeIfSet(TDateTime value) const { return value > 0 ? Time(value) : QString(); }
    QString Duration(double days) const {
        return PropertyDurationText(column_.durationMode, numberFormat_, days,
                                    Config->DecimalPlacesDuration);
    }
    QString Boolean(bool value) const { return PropertyBooleanText(value, column_.booleanMode); }

private:
    const TviewerExportColGeneric& column_;
    const TFormatSettings& numberFormat_;
};

// Fixed-point notation with exactly that many decimals (0 to 18), no thousands separator and
// the decimal separator of the format.
QString FixedText(double value, int decimals, const TFormatSettings& numberFormat);

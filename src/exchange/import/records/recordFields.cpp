#include "exchange/import/records/recordFields.h"

#include "data/base/dataColumnFormat.h"
#include "data/calendar/dataCalendar.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>
#include <limits>

TviewerRecordFields::TviewerRecordFields(const QStringList& fields,
                                         const TFormatSettings& convertSettings, int number)
    : fields_(fields), convertSettings_(convertSettings), number_(number) {}

void TviewerRecordFields::RaiseMissingColumn(int column) {
    // Columns are counted from 1 for the reader of the message, who counts them in the file.
    throw EConvertError(Translate(QStringLiteral("Spalte %1 fehlt im Datensatz.")).arg(column + 1));
}

double TviewerRecordFields::Decimal(int column) const {
    return NumberFromText(Text(column), convertSettings_);
}

namespace {

EConvertError NotAnInteger(const QString& text) {
    return EConvertError(
        Translate(QStringLiteral("'%1' ist kein gültiger Integerwert.")).arg(text));
}

} // namespace

int TviewerRecordFields::Integer(int column) const {
    const QString& text = Text(column);
    bool ok = false;
    const int value = QStringView(text).trimmed().toInt(&ok, 10);
    if (!ok)
        throw NotAnInteger(text);
    return value;
}

int TviewerRecordFields::RoundedInteger(int column) const {
    const double rounded = std::nearbyint(Decimal(column));
    // Beyond the range of int the conversion would be undefined.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw NotAnInteger(Text(column));
    return static_cast<int>(rounded);
}

double TviewerRecordFields::Seconds(int column) const {
    return Decimal(column) / SecsPerDay;
}

TDateTime TviewerRecordFields::Timestamp(int column) const {
    return TimestampToDateTime(Text(column));
}

double TviewerRecordFields::TimeOfDay(int column) const {
    return TimeOfDayFromText(Text(column), convertSettings_);
}

TColor TviewerRecordFields::Colour(int column) const {
    return RGBTextToColor(Text(column));
}

int TviewerRecordFields::CheckedOrdinal(int column, int last) const {
    const int ordinal = Integer(column);
    if (ordinal < 0 || ordinal > last)
        throw EConvertError(
            Translate(QStringLiteral("'%1' in Spalte %2 ist kein Wert von 0 bis %3."))
                .arg(Text(column))
                .arg(column + 1)
                .arg(last));
    return ordinal;
}

bool TviewerRecordFields::IsEmptyKey(const QString& key) {
    return key.isEmpty() || key == u"(0,0,0)";
}

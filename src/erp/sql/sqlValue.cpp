/*
 * Wraps a variant with its column type and converts it on reading. The integer and boolean readers
 * lean on the 64-bit one, which passes fractional types and dates on to the floating-point reader;
 * that one and the date reader call each other for types they do not handle themselves. NULL is
 * answered first in the numeric, date and text readers, so their type switches see only real
 * values.
 */
#include "erp/sql/sqlValue.h"

#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <cmath>

namespace {

[[noreturn]] void RaiseNoNumber(const QString& text) {
    throw EConvertError(
        Translate(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.")).arg(text));
}

// "." whatever the locale: the text of a decimal column or a number in a file.
double ParseNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        RaiseNoNumber(text);
    return value;
}

QDateTime NaiveDateTime(const QDate& date, const QTime& time) {
    // UTC has no daylight saving, so 02:30 on a night when local clocks skip that hour stays
    // 02:30.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

TSqlValue TSqlValue::DateTime(TDateTime value) {
    const QDateTime local = QDateTimeFromDateTime(value);
    return DateTime(local.date(), local.time());
}

TSqlValue TSqlValue::DateTime(const QDate& date, const QTime& time) {
    return {TSqlFieldType::ftDateTime, NaiveDateTime(date, time)};
}

TSqlValue TSqlValue::FromVariant(TSqlFieldType type, const QVariant& value) {
    // The NULL keeps the column's type instead of falling back to text.
    if (value.isNull())
        return Null(type);
    switch (type) {
    case TSqlFieldType::ftInteger:
        return Integer(value.toInt());
    case TSqlFieldType::ftLargeInt:
        return LargeInt(value.toLongLong());
    case TSqlFieldType::ftFloat:
        return Float(value.toDouble());
    case TSqlFieldType::ftDecimal:
        return Decimal(value.toString());
    case TSqlFieldType::ftString:
        return Text(value.toString());
    case TSqlFieldType::ftDateTime: {
        // Just the date and time fields are taken over; the variant's time zone is dropped without
        // converting.
        const QDateTime dateTime = value.toDateTime();
        return DateTime(dateTime.date(), dateTime.time());
    }
    case TSqlFieldType::ftBoolean:
        return Boolean(value.toBool());
    case TSqlFieldType::ftBlob:
        return Blob(value.toByteArray());
    }
    return Text(value.toString());
}

QString TSqlValue::AsString() const {
    if (IsNull())
        return {};
    switch (type_) {
    case TSqlFieldType::ftFloat:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads as 0.3, not
        // 0.30000000000000004.
        return QString::number(value_.toDouble(), 'g', 15);
    case TSqlFieldType::ftDateTime:
        return value_.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case TSqlFieldType::ftBoolean:
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TSqlFieldType::ftBlob:
        return QString::fromLatin1(value_.toByteArray());
    default:
        return value_.toString();
    }
}

qint64 TSqlValue::AsLargeInt() const {
    if (IsNull())
        return 0;
    switch (type_) {
    case TSqlFieldType::ftInteger:
    case TSqlFieldType::ftLargeInt:
    case TSqlFieldType::ftBoolean:
        return value_.toLongLong();
    case TSqlFieldType::ftString: {
        bool ok = false;
        // Text must be a whole number here: " 12 " gives 12, while "12.5" raises although AsFloat
        // reads it.
        const qint64 value = value_.toString().trimmed().toLongLong(&ok);
        if (!ok)
            RaiseNoNumber(value_.toString());
        return value;
    }
    default:
        // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4; a decimal's text is parsed
        // first.
        return qint64(std::nearbyint(AsFloat()));
    }
}

int TSqlValue::AsInteger() const {
    return int(AsLargeInt());
}

double TSqlValue::AsFloat() const {
    if (IsNull())
        return 0;
    switch (type_) {
    case TSqlFieldType::ftDecimal:
    case TSqlFieldType::ftString:
        return ParseNumber(value_.toString());
    case TSqlFieldType::ftDateTime:
        return AsDateTime();
    default:
        return value_.toDouble();
    }
}

TDateTime TSqlValue::AsDateTime() const {
    if (IsNull())
        return 0;
    if (type_ == TSqlFieldType::ftDateTime)
        return DateTimeFromQDateTime(value_.toDateTime());
    if (type_ == TSqlFieldType::ftString) {
        const QDateTime parsed = QDateTime::fromString(value_.toString(), Qt::ISODateWithMs);
        if (!parsed.isValid())
            throw EConvertError(
                Translate(QStringLiteral("'%1' ist kein gültiges Datum.")).arg(value_.toString()));
        return DateTimeFromQDateTime(parsed);
    }
    // Dates and texts have been dealt with above, so AsFloat cannot call back into this method.
    return AsFloat();
}

bool TSqlValue::AsBoolean() const {
    if (IsNull())
        return false;
    if (type_ == TSqlFieldType::ftBoolean)
        return value_.toBool();
    // A text has to be numeric: "1" is true, "0" is false, and "True" raises.
    return AsLargeInt() != 0;
}

QByteArray TSqlValue::AsBlob() const {
    if (type_ == TSqlFieldType::ftBlob)
        return value_.toByteArray();
    // Other types give the bytes of their text, so the integer 12 becomes the two characters 1 and
    // 2.
    return AsString().toUtf8();
}

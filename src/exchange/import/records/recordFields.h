#pragma once
// One record of the standard interface as its readers deliver it: text fields by position
// (counted from 0), numbers in the exchange files' format. Every access is bounds-checked: a
// field the record does not have raises EConvertError naming the column, as does a text that
// is no value of the kind asked for, so that a short or broken record ends in the mapper's
// failure handling and never reads past the fields.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/text/formatSettings.h"

#include <QString>
#include <QStringList>

class TviewerRecordFields {
public:
    // The fields of the number-th record of its query (counted from 1). The record keeps
    // references: fields and settings must outlive it.
    TviewerRecordFields(const QStringList& fields, const TFormatSettings& convertSettings,
                        int number = 0);

    int Number() const { return number_; }
    int Count() const { return static_cast<int>(fields_.size()); }
    const QStringList& All() const { return fields_; }

    // The record has the column: for optional columns at the end of a record.
    bool Has(int column) const { return column >= 0 && column < Count(); }
    // The column holds a value ("when set"); raises EConvertError when the record does not
    // have it.
    bool IsSet(int column) const { return !Text(column).isEmpty(); }
    // The record has the column and it holds a value: for optional columns.
    bool HasValue(int column) const { return Has(column) && !fields_[column].isEmpty(); }

    // The text of the column; raises EConvertError when the record does not have it. Inline:
    // the readers ask for every field of every record.
    const QString& Text(int column) const {
        if (!Has(column))
            RaiseMissingColumn(column);
        return fields_[column];
    }
    // The text of the column; empty when the record does not have it.
    QString TextIfPresent(int column) const { return fields_.value(column); }

    // Conversions of a column the record must have; each raises EConvertError for a missing
    // column or a text that does not convert.
    double Decimal(int column) const;
    int Integer(int column) const;
    // A decimal rounded to the nearest whole number, halves to the even one.
    int RoundedInteger(int column) const;
    // Decimal seconds as days.
    double Seconds(int column) const;
    // A time stamp "yyyymmddhhnnss".
    TDateTime Timestamp(int column) const;
    // A time of day: hours, minutes and optional seconds with the time separator; as a
    // fraction of a day.
    double TimeOfDay(int column) const;
    // Red, green and blue as whole numbers separated by blanks; fewer than three parts give no
    // colour (clNone).
    TColor Colour(int column) const;
    // A flag: true exactly for "1".
    bool Flag(int column) const { return Text(column) == u"1"; }
    // The ordinal of an enumeration whose last value is `last`, stored as a whole number.
    template <class Enum> Enum Ordinal(int column, Enum last) const {
        return static_cast<Enum>(CheckedOrdinal(column, static_cast<int>(last)));
    }

    // A key field that names nothing: empty or "(0,0,0)".
    static bool IsEmptyKey(const QString& key);

private:
    [[noreturn]] static void RaiseMissingColumn(int column);
    int CheckedOrdinal(int column, int last) const;

    const QStringList& fields_;
    const TFormatSettings& convertSettings_;
    int number_;
};

#pragma once
// One row of a NAV statement as its readers take it: columns by position (0 = first) or by
// name, through the SQL layer's field rules (a NULL reads as 0, the empty text or the date 0;
// a value that does not convert raises). NAV keeps a point in time in a date column and a time
// column whose date part is NAV's base date: the point is the date plus the time of day.

#include "erp/sql/sqlConnection.h"
#include "foundation/dateTime.h"

#include <QHash>
#include <QString>

class TNavRow {
public:
    explicit TNavRow(const TSqlRows& rows);

    int ColumnCount() const { return int(rows_.Columns().size()); }
    QString ColumnName(int column) const;
    // The position of the column of that name (case-sensitive); -1 when there is none.
    int IndexOf(const QString& name) const { return indexByName_.value(name, -1); }
    bool Has(const QString& name) const { return IndexOf(name) >= 0; }

    // Raise EViewerError for a column the result does not have, EConvertError for a value that
    // does not convert.
    const TSqlValue& Value(int column) const;
    bool IsNull(int column) const { return Value(column).IsNull(); }
    QString Text(int column) const { return Value(column).AsString(); }
    int Integer(int column) const { return Value(column).AsInteger(); }
    double Number(int column) const { return Value(column).AsFloat(); }
    TDateTime Date(int column) const { return Value(column).AsDateTime(); }
    // The time of day of the column as a fraction of a day, whatever date it carries.
    double TimeOfDay(int column) const;
    // The date of dateColumn plus the time of day of timeColumn.
    TDateTime DateAndTime(int dateColumn, int timeColumn) const;

private:
    const TSqlRows& rows_;
    QHash<QString, int> indexByName_;
};

// The text of a "Vorlix Data" column: a blob read as bytes and decoded as UTF-8, or a text.
QString NavFreeText(const TSqlValue& value);

// The time of day of a NAV date-time, as a fraction of a day: NAV stores times on its base date
// 1754-01-01, where the day number is negative, so the fraction is taken from the clock time.
double NavTimeOfDay(const TSqlValue& value);

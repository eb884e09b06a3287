/*
 * Gives the readers one result row by position or by name: the name index is built once from the
 * column list, and a value passes the range check in Value before it is converted. The object
 * refers to the row set, so it shows whichever row Next last reached and must not outlive that
 * set.
 */
#include "erp/nav/readers/navRow.h"

#include "data/base/dataGeneric.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <cmath>

TNavRow::TNavRow(const TSqlRows& rows) : rows_(rows) {
    const std::vector<TSqlColumn>& columns = rows.Columns();
    // Running backwards makes insert overwrite a later duplicate with the earlier position.
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        indexByName_.insert(columns[size_t(i)].name, i); // the first of equal names wins
}

QString TNavRow::ColumnName(int column) const {
    return column >= 0 && column < ColumnCount() ? rows_.Columns()[size_t(column)].name
                                                 : QString();
}

const TSqlValue& TNavRow::Value(int column) const {
    if (column < 0 || column >= ColumnCount())
        throw EViewerError(FormatPlaceholders(
            Translate(QStringLiteral("Die Abfrage liefert %s Spalten; gelesen wird Spalte %s.")),
            {QString::number(ColumnCount()), QString::number(column + 1)}));
    return rows_.Value(column);
}

double TNavRow::TimeOfDay(int column) const {
    return NavTimeOfDay(Value(column));
}

TDateTime TNavRow::DateAndTime(int dateColumn, int timeColumn) const {
    return Date(dateColumn) + TimeOfDay(timeColumn);
}

double NavTimeOfDay(const TSqlValue& value) {
    if (value.IsNull())
        return 0;
    if (value.Type() == TSqlFieldType::ftDateTime)
        return value.Variant().toDateTime().time().msecsSinceStartOfDay() / 86400000.0;
    // Day -5.75 gives 5.75 - 5 = 0.75, that is 18:00; without fabs, floor would go down to -6 and
    // yield 0.25.
    const double days = std::fabs(value.AsDateTime());
    return days - std::floor(days);
}

QString NavFreeText(const TSqlValue& value) {
    return value.Type() == TSqlFieldType::ftBlob ? QString::fromUtf8(value.AsBlob())
                                                 : value.AsString();
}

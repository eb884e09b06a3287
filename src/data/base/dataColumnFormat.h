#pragma once
// The display modes of a property column applied to values: the texts that the columns of
// operations, orders and of the requirements shown among operations write for times,
// durations, Booleans and quantities, and the values read back from column texts.

#include "data/base/columnValue.h"
#include "foundation/dateTime.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyText.h"
#include "foundation/text/formatSettings.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>

struct TviewerPropertyFormat;

// The column's time, duration and Boolean modes applied to values of one entity, durations in
// the number format and with the decimals of the property format.
class TColumnFormat {
public:
    TColumnFormat(const TviewerExportColGeneric& column, const TviewerPropertyFormat& format)
        : column_(column), format_(format) {}

    QString Time(TDateTime value) const { return PropertyTimeText(column_.timeMode, value); }
    // Empty for an instant that was never set, in every time mode (the time stamp mode would
    // otherwise show the digits of day 0).
    QString TimeIfSet(TDateTime value) const { return value > 0 ? Time(value) : QString(); }
    QString Duration(double days) const;
    QString Boolean(bool value) const { return PropertyBooleanText(value, column_.booleanMode); }

private:
    const TviewerExportColGeneric& column_;
    const TviewerPropertyFormat& format_;
};

// --- Answers of the column tables ---------------------------------------------------------
// A column table row answers a column of an entity in one of four ways: a text written from
// the column's modes and the property format (text), a plain text (field), an instant shown
// in the column's time mode (instant) or a flag shown in its Boolean mode (flag).

// How many of the four ways the answer gives; a table row shows a column at most one way.
template <class Answer> constexpr int ColumnAnswerKinds(const Answer& answer) {
    return int(answer.text != nullptr) + int(answer.field != nullptr) +
           int(answer.instant != nullptr) + int(answer.flag != nullptr);
}

template <class Answer, class Entity>
QString ColumnAnswerText(const Answer& answer, const Entity& entity, const TColumnFormat& format,
                         const TviewerPropertyFormat& propertyFormat) {
    if (answer.instant)
        return format.Time(answer.instant(entity));
    if (answer.flag)
        return format.Boolean(answer.flag(entity));
    if (answer.field)
        return answer.field(entity);
    return answer.text(entity, format, propertyFormat);
}

// The typed value of the answer; nullopt for a text that depends on the column's modes.
template <class Answer, class Entity>
std::optional<TColumnValue> ColumnAnswerValue(const Answer& answer, const Entity& entity) {
    if (answer.instant)
        return TColumnTime{answer.instant(entity)};
    if (answer.flag)
        return answer.flag(entity);
    if (answer.field)
        return answer.field(entity);
    return std::nullopt;
}

// True when entry i of a column table is the column of ordinal i, no column of the catalogue is
// missing, and every row keeps the table's own rule.
template <class Row, std::size_t Count, class RowRule>
constexpr bool ColumnTableComplete(const Row (&rows)[Count], RowRule rule) {
    for (std::size_t i = 0; i < Count; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i || !rule(rows[i]))
            return false;
    return Count == enumCount<decltype(Row::id)>;
}

// The row of a column table whose entry i is the column of ordinal i; nullptr for an ordinal
// beyond the table (a column of a newer catalogue read from a file).
template <class Row, std::size_t Count, class Property>
const Row* ColumnTableRow(const Row (&rows)[Count], Property property) {
    const auto ordinal = static_cast<std::size_t>(property);
    return ordinal < Count ? &rows[ordinal] : nullptr;
}

// --- Column texts written back ------------------------------------------------------------
// An editor writes columns back as the planner typed them, in the process-wide format
// (FormatSettings()); a text that does not convert raises EConvertError.

// A number; only the process-wide decimal separator marks decimals, no digit grouping.
double NumberFromText(const QString& text);
// The same in the number format of a file: only its decimal separator marks decimals.
double NumberFromText(QStringView text, const TFormatSettings& numberFormat);
// A date in the order of the short date format with the date separator ("31.12.2024"),
// optionally followed by a blank and a time "hh:nn" or "hh:nn:ss" with the time separator.
// A two-digit year counts from 2000.
TDateTime DateTimeFromText(const QString& text);

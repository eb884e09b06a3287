/*
 * Cuts a line into trimmed views, makes texts of them on request and converts single columns to
 * numbers, times and colours. Each text carries the number of the cut it was made in, so a new Cut
 * outdates all texts by raising one counter. The conversions run through InColumn, directly or by
 * way of Decimal and Integer, so that a failure names the column and its value.
 */
#include "exchange/import/records/recordFields.h"

#include "data/base/dataColumnFormat.h"
#include "data/calendar/dataCalendar.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "foundation/text/unitSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

void TviewerRecordLine::Cut(QStringView line, char16_t separator) {
    // A line of n characters holds at most n separators and so n + 1 fields: ";;" gives three. The
    // writes through field below are unchecked and rely on this room.
    if (static_cast<qsizetype>(views_.size()) <= line.size())
        views_.resize(line.size() + 1);
    QStringView* field = views_.data();
    qsizetype start = 0;
    replacementSeen_ = unitSearch::ForEachOccurrenceNoting(
        line, separator, QChar::ReplacementCharacter, [&](qsizetype at) {
            *field++ = TrimControls(line.sliced(start, at - start));
            start = at + 1;
        });
    *field++ = TrimControls(line.sliced(start)); // the last field ends with the line
    count_ = field - views_.data();
    // Sized before any text of the line is handed out, so that making a text never moves the
    // others: a list still shared from the last line's Texts() is copied here.
    if (textList_.size() != count_) {
        textList_.resize(count_);
        // Marked with the old count, which the increment below outdates, so every field starts as
        // not yet made.
        madeIn_.assign(count_, cut_);
    }
    texts_ = textList_.data();
    ++cut_;
}

void TviewerRecordLine::Make(qsizetype column) const {
    AssignKeepingBuffer(texts_[column], View(column));
    madeIn_[column] = cut_;
}

const QStringList& TviewerRecordLine::Texts() const {
    // A field not yet asked for may still hold the text of an earlier line, so each is brought up
    // to date before the list is handed out.
    for (qsizetype column = 0; column < Count(); ++column)
        Text(column);
    return textList_;
}

TviewerRecordFields::TviewerRecordFields(const QStringList& fields,
                                         const TFormatSettings& convertSettings, int number,
                                         int sourceLine)
    : texts_(&fields), convertSettings_(convertSettings), number_(number), sourceLine_(sourceLine) {
}

TviewerRecordFields::TviewerRecordFields(const TviewerRecordLine& line,
                                         const TFormatSettings& convertSettings, int number,
                                         int sourceLine)
    : line_(&line), convertSettings_(convertSettings), number_(number), sourceLine_(sourceLine) {}

void TviewerRecordFields::RaiseMissingColumn(int column) {
    // Columns are counted from 1 for the reader of the message, who counts them in the file.
    throw EConvertError(Translate(QStringLiteral("Spalte %1 fehlt im Datensatz.")).arg(column + 1));
}

double TviewerRecordFields::Decimal(int column) const {
    return InColumn(column,
                    [this](QStringView field) { return NumberFromText(field, convertSettings_); });
}

namespace {

EConvertError NotAnInteger(QStringView text) {
    return EConvertError(
        Translate(QStringLiteral("'%1' ist kein gültiger Integerwert.")).arg(text));
}

} // namespace

int TviewerRecordFields::Integer(int column) const {
    return InColumn(column, [](QStringView field) {
        bool ok = false;
        // Base 10 is fixed, so "010" gives 10; an empty field and "1.5" both raise.
        const int value = field.trimmed().toInt(&ok, 10);
        if (!ok)
            throw NotAnInteger(field);
        return value;
    });
}

int TviewerRecordFields::RoundedInteger(int column) const {
    return InColumn(column, [this](QStringView field) {
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range test below is a
        // negated conjunction so that NaN, which fails both comparisons, is refused too.
        const double rounded = std::nearbyint(NumberFromText(field, convertSettings_));
        // Beyond the range of int the conversion would be undefined.
        if (!(rounded >= std::numeric_limits<int>::min() &&
              rounded <= std::numeric_limits<int>::max()))
            throw NotAnInteger(field);
        return static_cast<int>(rounded);
    });
}

double TviewerRecordFields::Seconds(int column) const {
    // Times are counted in days: 43200 seconds give 0.5.
    return Decimal(column) / SecsPerDay;
}

TDateTime TviewerRecordFields::Timestamp(int column) const {
    return InColumn(column, [](QStringView field) { return TimestampToDateTime(field); });
}

double TviewerRecordFields::TimeOfDay(int column) const {
    // The parser gets the field's text instead of the view; InColumn still checks the column and
    // names it in an error.
    return InColumn(column, [this, column](QStringView) {
        return TimeOfDayFromText(Text(column), convertSettings_);
    });
}

TColor TviewerRecordFields::Colour(int column) const {
    return InColumn(column, [this, column](QStringView) { return RGBTextToColor(Text(column)); });
}

int TviewerRecordFields::CheckedOrdinal(int column, int last) const {
    // A text that is no whole number already raises in Integer, with that message instead of the
    // one about the range.
    const int ordinal = Integer(column);
    if (ordinal < 0 || ordinal > last)
        throw ERecordFieldError(
            column, Text(column),
            Translate(QStringLiteral("'%1' in Spalte %2 ist kein Wert von 0 bis %3."))
                .arg(Text(column))
                .arg(column + 1)
                .arg(last));
    return ordinal;
}

bool TviewerRecordFields::IsEmptyKey(QStringView key) {
    return key.isEmpty() || key == u"(0,0,0)";
}

#pragma once
// One record of the standard interface as its readers deliver it: text fields by position
// (counted from 0), numbers in the exchange files' format. Every access is bounds-checked: a
// field the record does not have raises EConvertError naming the column, as does a text that
// is no value of the kind asked for, so that a short or broken record ends in the mapper's
// failure handling and never reads past the fields. The fields are texts of a list or the
// cut fields of an exchange file's line (TviewerRecordLine), whose texts are made on request;
// the conversions read the fields as they stand, without making texts.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// One record line of an exchange file cut into its trimmed fields, views into the line, each
// made a text only when a reader asks for it as one. Readers take many fields as numbers, time
// stamps or flags straight from the line, or not at all, and make texts of keys and names.
class TviewerRecordLine {
public:
    TviewerRecordLine() = default;
    // Its texts are reached through a pointer into its own list.
    TviewerRecordLine(const TviewerRecordLine&) = delete;
    TviewerRecordLine& operator=(const TviewerRecordLine&) = delete;
    TviewerRecordLine(TviewerRecordLine&&) = default;
    TviewerRecordLine& operator=(TviewerRecordLine&&) = default;

    // The fields of the line between the separators, without blanks and control characters at
    // their ends. The line's text must outlive the fields' use; the texts handed out before
    // stay valid until the next Cut.
    void Cut(QStringView line, char16_t separator);

    qsizetype Count() const { return count_; }
    QStringView View(qsizetype column) const { return views_[column]; }
    // The line holds U+FFFD, which the UTF-8 decoder puts in place of bytes that are not UTF-8.
    bool HasReplacementCharacter() const { return replacementSeen_; }
    // The field's text, made on the first request in this line. Inline: the readers ask for
    // the keys of every record.
    const QString& Text(qsizetype column) const {
        if (madeIn_[column] != cut_)
            Make(column);
        return texts_[column];
    }
    // Every field as a text.
    const QStringList& Texts() const;

private:
    void Make(qsizetype column) const;

    // Room for the most fields a line of its length can hold, so that the cut checks no room
    // per field.
    std::vector<QStringView> views_;
    qsizetype count_ = 0;
    bool replacementSeen_ = false;
    // A text per field, its buffer reused from line to line where nobody kept the text, and
    // the cut in which each was made (counted by Cut).
    QStringList textList_;
    QString* texts_ = nullptr;
    mutable std::vector<quint32> madeIn_;
    quint32 cut_ = 0;
};

// A field of a record that does not convert to the value asked for: its column (counted from
// 0) and its text; the message is the conversion's reason.
class ERecordFieldError : public EConvertError {
public:
    ERecordFieldError(int column, QString value, const QString& reason)
        : EConvertError(reason), column_(column), value_(std::move(value)) {}

    int Column() const { return column_; }
    const QString& Value() const { return value_; }

private:
    int column_;
    QString value_;
};

class TviewerRecordFields {
public:
    // The fields of the number-th record of its query (counted from 1), which stands in the
    // given line of its source (counted as an editor counts, from 1 with a head line; 0: the
    // source has no lines, the record's number stands for it). The record keeps references:
    // fields and settings must outlive it.
    TviewerRecordFields(const QStringList& fields, const TFormatSettings& convertSettings,
                        int number = 0, int sourceLine = 0);
    TviewerRecordFields(const TviewerRecordLine& line, const TFormatSettings& convertSettings,
                        int number = 0, int sourceLine = 0);

    int Number() const { return number_; }
    // The line of the record in its source, for a message that names it.
    int SourceLine() const { return sourceLine_ > 0 ? sourceLine_ : number_; }
    int Count() const { return static_cast<int>(line_ ? line_->Count() : texts_->size()); }
    // Every field as a text.
    const QStringList& All() const { return line_ ? line_->Texts() : *texts_; }

    // The record has the column: for optional columns at the end of a record.
    bool Has(int column) const { return column >= 0 && column < Count(); }
    // The column holds a value ("when set"); raises EConvertError when the record does not
    // have it.
    bool IsSet(int column) const { return !View(column).isEmpty(); }
    // The record has the column and it holds a value: for optional columns.
    bool HasValue(int column) const { return Has(column) && !FieldAt(column).isEmpty(); }

    // The text of the column; raises EConvertError when the record does not have it. Inline:
    // the readers ask for every field of every record.
    Q_ALWAYS_INLINE const QString& Text(int column) const {
        if (!Has(column))
            RaiseMissingColumn(column);
        return line_ ? line_->Text(column) : (*texts_)[column];
    }
    // The column as it stands, for a reader that compares or converts it and keeps no text;
    // raises EConvertError when the record does not have it.
    Q_ALWAYS_INLINE QStringView View(int column) const {
        if (!Has(column))
            RaiseMissingColumn(column);
        return FieldAt(column);
    }
    // The text of the column; empty when the record does not have it.
    QString TextIfPresent(int column) const { return Has(column) ? Text(column) : QString(); }

    // Conversions of a column the record must have; each raises EConvertError for a missing
    // column and ERecordFieldError for a text that does not convert.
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
    bool Flag(int column) const { return View(column) == u"1"; }
    // The ordinal of an enumeration whose last value is `last`, stored as a whole number.
    template <class Enum> Enum Ordinal(int column, Enum last) const {
        return static_cast<Enum>(CheckedOrdinal(column, static_cast<int>(last)));
    }

    // A key field that names nothing: empty or "(0,0,0)".
    static bool IsEmptyKey(QStringView key);

    // convert(field) of a column the record must have, for a reader that reads the field its
    // own way (a list of entries, say); an EConvertError of it is raised again as the column's
    // ERecordFieldError. No cost while the conversions succeed.
    template <class Convert> auto InColumn(int column, Convert convert) const {
        // A missing column raises before: it has no value to name.
        const QStringView field = View(column);
        try {
            return convert(field);
        } catch (const EConvertError& error) {
            throw ERecordFieldError(column, field.toString(), error.Message());
        }
    }

private:
    [[noreturn]] static void RaiseMissingColumn(int column);
    int CheckedOrdinal(int column, int last) const;
    QStringView FieldAt(int column) const {
        return line_ ? line_->View(column) : QStringView((*texts_)[column]);
    }

    // One of the two is set.
    const QStringList* texts_ = nullptr;
    const TviewerRecordLine* line_ = nullptr;
    const TFormatSettings& convertSettings_;
    int number_;
    int sourceLine_;
};

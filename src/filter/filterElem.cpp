// One rule of the view filter: its tests and its rule text.
//
// The rule text, as filter templates and export schemes store it: ten fields joined by "#",
// UTF-8, no quoting:
//   text # date # value # property # user-defined index # case-sensitive # inverted #
//   text mode # date/value mode # user-defined kind
// The date is written "dd.mm.yyyy" whatever the regional settings, so that a file reads the
// same everywhere; the value with "." as decimal separator; property and kind by identifier
// ("vfpOrderNr", "ptOrder"); the flags as "1"/"0"; both modes by ordinal.

#include "data/base/dataColumnFormat.h"
#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "filter/filter.h"
#include "filter/filterText.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QString ruleDateFormat = QStringLiteral("dd.mm.yyyy");
constexpr int modeCount = static_cast<int>(TviewerFilterMode::vfmIsEmpty) + 1;
constexpr int modeDateCount = static_cast<int>(TviewerFilterModeDate::vfmdLater) + 1;

// Only the letters A to Z are folded; umlauts and every other letter compare as they are.
char16_t FoldAscii(QChar character) {
    const char16_t unit = character.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// The text test without copying either text: it runs for every rule on every entity.
bool Matches(TviewerFilterMode mode, QStringView ruleText, QStringView searchText,
             bool caseSensitive) {
    const auto same = [caseSensitive](QChar a, QChar b) {
        return caseSensitive ? a == b : FoldAscii(a) == FoldAscii(b);
    };
    const bool fits = searchText.size() >= ruleText.size();
    switch (mode) {
        using enum TviewerFilterMode;
    case vfmContains:
        return !ruleText.isEmpty() &&
               std::search(searchText.begin(), searchText.end(), ruleText.begin(), ruleText.end(),
                           same) != searchText.end();
    case vfmIsEqual:
        return std::equal(searchText.begin(), searchText.end(), ruleText.begin(), ruleText.end(),
                          same);
    case vfmBeginsWith:
        return fits && std::equal(ruleText.begin(), ruleText.end(), searchText.begin(), same);
    case vfmEndsWith:
        return fits && std::equal(ruleText.begin(), ruleText.end(),
                                  searchText.end() - ruleText.size(), same);
    case vfmIsEmpty:
        return searchText.isEmpty();
    }
    return false;
}

// Earlier, equal or later as the comparison's sign says.
bool HoldsByOrder(TviewerFilterModeDate mode, int comparison) {
    switch (mode) {
        using enum TviewerFilterModeDate;
    case vfmdEarlier:
        return comparison < 0;
    case vfmdEqual:
        return comparison == 0;
    case vfmdLater:
        return comparison > 0;
    }
    return false;
}

// The date field: "d.m.yyyy" as written; otherwise the process-wide short date format in
// which older files may have stored it. Raises EConvertError for any other text.
TDateTime ReadRuleDate(const QString& text) {
    static const QRegularExpression written(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = written.match(text);
    if (match.hasMatch())
        return EncodeDate(match.captured(3).toInt(), match.captured(2).toInt(),
                          match.captured(1).toInt());
    return DateOf(DateTimeFromText(text));
}

// An ordinal of an enumeration of `count` values; EConvertError for any other text.
template <class E> E ReadOrdinal(const QString& text, int count) {
    const int ordinal = columnText::ToInteger(text);
    if (ordinal < 0 || ordinal >= count)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Filtermodus.")).arg(text));
    return static_cast<E>(ordinal);
}

// An identifier of a value outside the enumeration (255 of an unknown property) is written
// empty and reads back as unknown.
QString PropertyName(TviewerFilterProperty property) {
    return std::size_t(property) < enumCount<TviewerFilterProperty> ? FilterPropertyToName(property)
                                                                    : QString();
}

} // namespace

// Without caseSensitive only A to Z are folded: "mü" does not find "MÜLLER".
bool TviewerFilterElem::MatchText(const QString& ruleText, const QString& searchText) const {
    return Matches(mode, ruleText, searchText, caseSensitive) != setNot;
}

bool TviewerFilterElem::RunTextFilter(const QString& searchText,
                                      const TviewerFilterOrMode& orMode) const {
    if (!orMode.allowOr || orMode.separator.isEmpty())
        return MatchText(text, searchText);
    const QStringList pieces = SplitToArray(text, orMode.separator);
    return std::any_of(pieces.begin(), pieces.end(), [this, &searchText](const QString& piece) {
        return MatchText(piece, searchText);
    });
}

bool TviewerFilterElem::RunDateFilter(TDateTime searchDate) const {
    return HoldsByOrder(modeDateValue, CompareDateTimeMillisecond(searchDate, date)) != setNot;
}

bool TviewerFilterElem::RunValueFilter(double searchValue) const {
    const int comparison = searchValue < value ? -1 : (searchValue > value ? 1 : 0);
    return HoldsByOrder(modeDateValue, comparison) != setNot;
}

bool TviewerFilterElem::RunUserDefinedFilter(const TviewerDataAdditionalProperty& searchObj,
                                             const TviewerFilterOrMode& orMode) const {
    if (userDefinedIndex < 0 || userDefinedIndex >= searchObj.additionalProperty().size())
        return false;
    const QString& propertyText = searchObj.additionalProperty()[userDefinedIndex];
    switch (searchObj.GetAdditionalPropertyType(userDefinedIndex)) {
        using enum TviewerAdditionalPropertyType;
    case vapReal:
        return RunValueFilter(NumberOrZero(propertyText, dataFormatSettings()));
    case vapInteger:
        return RunValueFilter(static_cast<double>(IntegerOrZero(propertyText)));
    case vapDuration:
        return RunValueFilter(NumberOrZero(propertyText, dataFormatSettings()) / 60);
    case vapTimestamp:
        return RunDateFilter(TimestampOrZero(propertyText));
    case vapBoolean:
        return RunBoolFilter(propertyText == u"1");
    case vapString:
        break;
    }
    return RunTextFilter(propertyText, orMode);
}

QString TviewerFilterElem::WriteToString() const {
    // A "#" in the text would shift every later field; it is written as a blank.
    QString writtenText = text;
    writtenText.replace(filterFieldSeparator, QStringLiteral(" "));
    const QStringList fields = {writtenText,
                                FormatDateTime(ruleDateFormat, date),
                                FloatToGeneralText(value),
                                PropertyName(filterProperty),
                                QString::number(userDefinedIndex),
                                FilterFlagText(caseSensitive),
                                FilterFlagText(setNot),
                                QString::number(static_cast<int>(mode)),
                                QString::number(static_cast<int>(modeDateValue)),
                                PropTypeToName(userDefinedType)};
    return fields.join(filterFieldSeparator);
}

void TviewerFilterElem::ReadFromString(const QString& readString) {
    const QStringList fields = SplitToArray(readString, filterFieldSeparator);
    if (fields.size() < 9)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist keine gültige Filterregel.")).arg(readString));
    TviewerFilterElem read(owner);
    read.text = fields[0];
    read.date = ReadRuleDate(fields[1]);
    read.value = NumberFromText(fields[2], dataFormatSettings());
    read.filterProperty = NameToFilterProperty(fields[3]);
    read.userDefinedIndex = columnText::ToInteger(fields[4]);
    read.caseSensitive = FilterFlagFromText(fields[5]);
    read.setNot = FilterFlagFromText(fields[6]);
    read.mode = ReadOrdinal<TviewerFilterMode>(fields[7], modeCount);
    read.modeDateValue = ReadOrdinal<TviewerFilterModeDate>(fields[8], modeDateCount);
    // A kind that names nothing is no kind, as when the field is missing.
    if (fields.size() > 9 && NameToPropType(fields[9]) != noEnumValue<TviewerPropType>)
        read.userDefinedType = NameToPropType(fields[9]);
    *this = read;
}

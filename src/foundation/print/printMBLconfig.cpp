/*
 * Turns print layouts into text lines and back, and manages the list of named profiles and the
 * combo box entries that stand for them. Saving and copying both go through AppendProfileLines,
 * which walks the profileLines table and then writes each column through WriteToString. Loading
 * and copying feed lines to ReadProfileLine, which hands column lines to AddFromString and the
 * rest to the table's read functions. Both directions share these tables, so a field missing from
 * them is neither saved nor copied. Combo box entries hold plain pointers to profiles, so an entry
 * must go before its profile does.
 */
#include "foundation/print/printMBLconfig.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/codepage1252.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// --- Values of the column texts and the profile file ----------------------------------------

// A value names no value of its enumeration; the field keeps what it has.
void WarnUnknownPrintValue(const QString& key, const QString& value) {
    const char* const messageId =
        TranslateLater("Druckprofil: unbekannter Wert \"%1\" für \"%2\" wird ignoriert.");
    // The two-argument arg replaces both markers in one pass, so a value that itself contains "%2"
    // is shown as it stands.
    viewerLog().AddMessageWarn(Translate(messageId).arg(value, key), TviewerLogComponent::vlcMBL,
                               messageId);
}

// An enumeration stored by ordinal: a number outside it is ignored with a warning, so that no
// field holds an invalid value. EConvertError for a text that is no integer.
template <class E> void SetOrdinal(E& field, E last, const QString& key, const QString& value) {
    const int ordinal = columnText::ToInteger(value);
    // For TVerticalAlignment, whose last ordinal is 2, the text "2" is stored while "3" only
    // warns. The check covers just the two ends, so the enumeration must be numbered from 0
    // without gaps.
    if (ordinal >= 0 && ordinal <= static_cast<int>(last))
        field = static_cast<E>(ordinal);
    else
        WarnUnknownPrintValue(key, value);
}

// "." as decimal separator whatever the locale, no thousands separator.
double TextToReal(const QString& value) {
    QLocale format = QLocale::c();
    // In the C locale a comma is a group separator, so without this option a text such as "1,000"
    // would read as 1000; with it the text is refused.
    format.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = format.toDouble(value, &ok);
    if (!ok || !std::isfinite(number))
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Gleitkommawert")).arg(value));
    return number;
}

// The shortest text that reads back as the same number.
QString RealToText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The readers compare with "1" exactly, so any other text, an empty one included, reads back as
// false.
QString BooleanToText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

TFontSpec TextToNewFont(const QString& text) {
    TFontSpec font;
    TextToFont(text, font);
    return font;
}

// --- Column texts ---------------------------------------------------------------------------

// The keys of a column text, in the order they are written.
enum class TPrintColumnKey : quint8 {
    columnProperty,
    userIndex,
    timeMode,
    durationMode,
    alignmentHoriz,
    alignmentVert,
    wordWrap,
    width,
    headline,
    dateTimeFormat,
    ownFont,
};

// Indexed by the ordinal of TPrintColumnKey, so both lists must keep the same order. The assertion
// below compares only their lengths: it stops a forgotten name, but not two names exchanged.
constexpr const char* printColumnKeyNames[] = {
    "columnProperty", "userIndex", "timeMode", "durationMode",   "alignmentHoriz", "alignmentVert",
    "wordWrap",       "width",     "headline", "dateTimeFormat", "ownFont",
};
static_assert(std::size(printColumnKeyNames) ==
              static_cast<std::size_t>(TPrintColumnKey::ownFont) + 1);

QString PrintKeyName(TPrintColumnKey key) {
    return QString::fromLatin1(printColumnKeyNames[static_cast<std::size_t>(key)]);
}

// Keys are compared exactly.
std::optional<TPrintColumnKey> PrintKeyOf(const QString& name) {
    for (std::size_t i = 0; i < std::size(printColumnKeyNames); ++i)
        if (name == QLatin1String(printColumnKeyNames[i]))
            return static_cast<TPrintColumnKey>(i);
    return std::nullopt;
}

// The keys that the column definition converts itself.
std::optional<TColumnKey> DefinitionKey(TPrintColumnKey key) {
    switch (key) {
    case TPrintColumnKey::columnProperty:
        return TColumnKey::columnProperty;
    case TPrintColumnKey::userIndex:
        return TColumnKey::userIndex;
    case TPrintColumnKey::timeMode:
        return TColumnKey::timeMode;
    case TPrintColumnKey::durationMode:
        return TColumnKey::durationMode;
    case TPrintColumnKey::headline:
        return TColumnKey::headline;
    default:
        return std::nullopt;
    }
}

// The value written for the key; none for a column without own font.
std::optional<QString> FieldText(const TviewerPrintColumn& column, TPrintColumnKey key) {
    // The definition's keys are served first, so the switch below needs cases only for the look. A
    // key added to the enumeration without a place in either reaches the throw.
    if (const std::optional<TColumnKey> definitionKey = DefinitionKey(key))
        return column.Definition().FieldText(*definitionKey);
    const TviewerPrintColumnSettings& look = column.settings;
    switch (key) {
    case TPrintColumnKey::alignmentHoriz:
        return QString::number(static_cast<int>(look.alignmentHoriz));
    case TPrintColumnKey::alignmentVert:
        return QString::number(static_cast<int>(look.alignmentVert));
    case TPrintColumnKey::wordWrap:
        return BooleanToText(look.wordWrap);
    case TPrintColumnKey::width:
        return RealToText(look.width);
    case TPrintColumnKey::dateTimeFormat:
        return look.dateTimeFormat;
    case TPrintColumnKey::ownFont:
        if (look.ownFont)
            return FontToText(*look.ownFont);
        // No pair is written, so on reading ownFont stays empty and the cells keep using
        // FontLines.
        return std::nullopt;
    default:
        throw std::logic_error("print column key without a field");
    }
}

// "columnProperty" has chosen the column already and is not applied again.
void ApplyField(TviewerPrintColumn& column, TPrintColumnKey key, const QString& value) {
    if (key == TPrintColumnKey::columnProperty)
        return;
    if (const std::optional<TColumnKey> definitionKey = DefinitionKey(key)) {
        column.Definition().SetFieldText(*definitionKey, value);
        return;
    }
    TviewerPrintColumnSettings& look = column.settings;
    switch (key) {
    case TPrintColumnKey::alignmentHoriz:
        SetOrdinal(look.alignmentHoriz, TAlignment::taCenter, PrintKeyName(key), value);
        return;
    case TPrintColumnKey::alignmentVert:
        SetOrdinal(look.alignmentVert, TVerticalAlignment::taVerticalCenter, PrintKeyName(key),
                   value);
        return;
    case TPrintColumnKey::wordWrap:
        look.wordWrap = value == u"1";
        return;
    case TPrintColumnKey::width:
        look.width = TextToReal(value);
        return;
    case TPrintColumnKey::dateTimeFormat:
        look.dateTimeFormat = value;
        return;
    case TPrintColumnKey::ownFont:
        look.ownFont = TextToNewFont(value);
        return;
    default:
        throw std::logic_error("print column key without a field");
    }
}

// Splits at every ";" into pairs and every pair at "*", all parts trimmed: the key and the
// value, which ends at a further "*". A pair without "*" has no value and is skipped.
TColumnTextFields SplitPrintColumnText(const QString& text) {
    TColumnTextFields fields;
    for (const QString& pair : SplitToArray(text, QStringLiteral(";"))) {
        const QStringList parts = SplitToArray(pair, QStringLiteral("*"));
        if (parts.size() >= 2)
            fields.append({parts[0], parts[1]});
    }
    return fields;
}

// The column class of the identifier's prefix, with its defaults; nullptr for another prefix.
std::unique_ptr<TviewerPrintColumn> NewColumnForPrefix(const QString& identifier) {
    if (identifier.startsWith(u"vepAG", Qt::CaseInsensitive))
        return std::make_unique<TviewerPrintColumnAG>();
    if (identifier.startsWith(u"vepOrder", Qt::CaseInsensitive))
        return std::make_unique<TviewerPrintColumnOrder>();
    if (identifier.startsWith(u"vepRes", Qt::CaseInsensitive))
        return std::make_unique<TviewerPrintColumnRes>();
    return nullptr;
}

// The column that the first "columnProperty..." pair names, or nullptr.
std::unique_ptr<TviewerPrintColumn> NewPrintColumn(const TColumnTextFields& fields) {
    // Matches by the beginning of the key, whereas PrintKeyOf wants the exact name: a key such as
    // "columnPropertyX" still chooses the class here but is ignored as a field afterwards.
    const auto field = std::ranges::find_if(
        fields, [](const TColumnTextField& f) { return f.key.startsWith(u"columnProperty"); });
    if (field == fields.end())
        return nullptr;
    std::unique_ptr<TviewerPrintColumn> column = NewColumnForPrefix(field->value);
    // A wrong prefix gives nullptr silently; a right prefix with a name that SetPropertyName turns
    // down gives the warning. "vepOrderNr", for instance, first creates an order column and is
    // then passed to its definition.
    if (column && !column->Definition().SetPropertyName(field->value)) {
        const char* const messageId =
            TranslateLater("Druckspalte übergangen: unbekannte Eigenschaft \"%1\".");
        viewerLog().AddMessageWarn(Translate(messageId).arg(field->value),
                                   TviewerLogComponent::vlcMBL, messageId);
        return nullptr;
    }
    return column;
}

// Parsed by AddFromString like text from a file, so keys must match printColumnKeyNames and widths
// use a point. What an entry leaves out, such as wordWrap, stays at the default of
// TviewerPrintColumnSettings.
constexpr const char* defaultColumns[] = {
    "columnProperty*vepAGstartTime;width*3;headline*Anfang;dateTimeFormat*ddd KW w hh:mm",
    "columnProperty*vepOrderCustomerName;width*4;headline*Kunde",
    "columnProperty*vepOrderNr;width*2;headline*Auftrag",
    "columnProperty*vepOrderAmount;width*1;headline*Stk.",
    "columnProperty*vepOrderArticleNr;width*2.5;headline*Artikel-ID",
    "columnProperty*vepAGstopTime;width*3;headline*Ende;dateTimeFormat*ddd KW w hh:mm",
};

// --- Profile file ---------------------------------------------------------------------------

const QString profileStart = QStringLiteral("*++*");
// Unlike the keys in profileLines this one is meant to repeat: each such line can append a further
// column, in file order.
const QString columnKey = QStringLiteral("Column");

// Conversions of one field type to and from its text in the profile file.
struct TPlainText {
    static QString Write(const QString& value) { return value; }
    static void Read(const QString& text, QString& value) { value = text; }
};
struct TColorText {
    static QString Write(TColor value) { return ColorToString(value); }
    static void Read(const QString& text, TColor& value) { value = StringToColor(text); }
};
struct TFontText {
    static QString Write(const TFontSpec& value) { return FontToText(value); }
    static void Read(const QString& text, TFontSpec& value) { TextToFont(text, value); }
};
struct TBooleanText {
    static QString Write(bool value) { return BooleanToText(value); }
    static void Read(const QString& text, bool& value) { value = text == u"1"; }
};
struct TIntegerText {
    static QString Write(int value) { return QString::number(value); }
    static void Read(const QString& text, int& value) { value = columnText::ToInteger(text); }
};
struct TOrientationText {
    static QString Write(TPrinterOrientation value) {
        return QString::number(static_cast<int>(value));
    }
    static void Read(const QString& text, TPrinterOrientation& value) {
        SetOrdinal(value, TPrinterOrientation::poLandscape, QStringLiteral("Orientation"), text);
    }
};

// One "key=value" line of a profile.
struct TProfileLine {
    // Matched exactly on reading and written as it stands, so changing a key makes the line in
    // existing files go unread.
    const char* key;
    QString (*write)(const TviewerPrintMBL& profile);
    void (*read)(TviewerPrintMBL& profile, const QString& text);
};

// The member pointer is a template argument, not a captured value: the lambdas therefore capture
// nothing and convert to the plain function pointers of TProfileLine, which lets the whole table
// be constexpr.
template <auto field, class Conversion> constexpr TProfileLine Line(const char* key) {
    return {key, [](const TviewerPrintMBL& profile) { return Conversion::Write(profile.*field); },
            [](TviewerPrintMBL& profile, const QString& text) {
                Conversion::Read(text, profile.*field);
            }};
}

// The lines of a profile in the order they are written; its columns follow.
constexpr TProfileLine profileLines[] = {
    Line<&TviewerPrintMBL::headlineFormat, TPlainText>("headlineFormat"),
    Line<&TviewerPrintMBL::ColorColumnHead, TColorText>("ColorColumnHead"),
    Line<&TviewerPrintMBL::ColorLineEven, TColorText>("ColorLineEven"),
    Line<&TviewerPrintMBL::ColorLineUneven, TColorText>("ColorLineUneven"),
    Line<&TviewerPrintMBL::FontHeadline, TFontText>("FontHeadline"),
    Line<&TviewerPrintMBL::FontColumnHead, TFontText>("FontColumnHead"),
    Line<&TviewerPrintMBL::FontLines, TFontText>("FontLines"),
    Line<&TviewerPrintMBL::repeatTableHead, TBooleanText>("repeatTableHead"),
    Line<&TviewerPrintMBL::orientation, TOrientationText>("Orientation"),
    Line<&TviewerPrintMBL::printColumnPos, TIntegerText>("ColPos"),
    Line<&TviewerPrintMBL::printColumnComment, TIntegerText>("ColComment"),
    Line<&TviewerPrintMBL::printColumnDone, TIntegerText>("ColDone"),
};

void AppendProfileLines(const TviewerPrintMBL& profile, QStringList& lines) {
    lines.append(profileStart + profile.profileName);
    for (const TProfileLine& line : profileLines)
        lines.append(QLatin1String(line.key) + u'=' + line.write(profile));
    for (int i = 0; i < profile.Count(); ++i)
        lines.append(columnKey + u'=' + profile.WriteToString(i));
}

// Cut at the first "=" only, both parts trimmed, so that a value keeps its "=" characters.
// Keys are compared exactly; other keys are ignored.
void ReadProfileValue(TviewerPrintMBL& profile, const QString& line) {
    // The line "Column=columnProperty*vepOrderNr;headline*a=b" gives the key "Column" and all the
    // rest as the value, with its second "=" intact.
    const QStringList parts = SplitToArray(line, QStringLiteral("="), true);
    const QString& key = parts[0];
    // A known key without "=" still reaches its conversion with an empty text: headlineFormat
    // becomes empty and repeatTableHead false.
    const QString value = parts.size() > 1 ? parts[1] : QString();
    if (key == columnKey) {
        profile.AddFromString(value);
        return;
    }
    const auto known = std::ranges::find_if(
        profileLines, [&](const TProfileLine& entry) { return key == QLatin1String(entry.key); });
    if (known != std::end(profileLines))
        known->read(profile, value);
}

using TProfiles = std::vector<std::unique_ptr<TviewerPrintMBL>>;

// A "*++*" line opens a new profile, named by the rest of the line, which keeps its defaults
// for what its lines do not give; lines before the first profile are ignored.
void ReadProfileLine(const QString& line, TviewerPrintMBLlist* owner, TProfiles& profiles) {
    // The marker counts only at the very start of the line, and the name is taken as it stands:
    // "*++*Halle 1" opens the profile "Halle 1".
    if (line.startsWith(profileStart)) {
        profiles.push_back(std::make_unique<TviewerPrintMBL>(owner));
        profiles.back()->profileName = line.sliced(profileStart.size());
    } else if (!profiles.empty()) {
        ReadProfileValue(*profiles.back(), line);
    }
}

template <class Items> std::size_t CheckedListIndex(const Items& items, int index) {
    if (index < 0 || index >= std::ssize(items))
        throw std::out_of_range("print list index out of bounds");
    return static_cast<std::size_t>(index);
}

} // namespace

// --- TviewerProfileComboItems ---------------------------------------------------------------

void TviewerProfileComboItems::Add(const QString& text, TviewerPrintMBL* profile) {
    // The two lists grow and shrink together: position i in both describes the same entry.
    texts_.append(text);
    profiles_.append(profile);
}

void TviewerProfileComboItems::Delete(int index) {
    const qsizetype position = CheckedIndex(index);
    texts_.removeAt(position);
    profiles_.removeAt(position);
    // Entries behind the removed one move up by one, and the selection with them: with entry 3
    // selected, deleting entry 1 leaves 2 selected, while deleting entry 4 changes nothing.
    if (itemIndex_ == index)
        itemIndex_ = -1;
    else if (itemIndex_ > index)
        --itemIndex_;
}

void TviewerProfileComboItems::Clear() {
    texts_.clear();
    profiles_.clear();
    itemIndex_ = -1;
}

qsizetype TviewerProfileComboItems::CheckedIndex(int index) const {
    return static_cast<qsizetype>(CheckedListIndex(texts_, index));
}

// --- TviewerPrintMBL ------------------------------------------------------------------------

void TviewerPrintMBL::AddFromString(const QString& addString) {
    // The column stays in a local pointer until every field is applied, so a throwing conversion
    // discards it and leaves columns_ as it was.
    const TColumnTextFields fields = SplitPrintColumnText(addString);
    std::unique_ptr<TviewerPrintColumn> column = NewPrintColumn(fields);
    if (!column)
        return;
    // Fields are applied in text order, so of "width*3;width*5" the 5 stays. Unknown keys are
    // passed over without a warning.
    for (const TColumnTextField& field : fields)
        if (const std::optional<TPrintColumnKey> key = PrintKeyOf(field.key))
            ApplyField(*column, *key, field.value);
    const TviewerExportColGeneric& definition = column->Definition();
    RaiseMaxUserIndex(definition.PropType(), definition.userDefinedIndex);
    Add(std::move(column));
}

// Walks the keys in enumeration order, which puts columnProperty first. The text of a column with
// the default look but width 2 contains "alignmentVert*2;wordWrap*1;width*2".
QString TviewerPrintMBL::WriteToString(int index) const {
    const TviewerPrintColumn& column = Items(index);
    QStringList pairs;
    for (std::size_t i = 0; i < std::size(printColumnKeyNames); ++i) {
        const auto key = static_cast<TPrintColumnKey>(i);
        if (const std::optional<QString> value = FieldText(column, key))
            pairs.append(PrintKeyName(key) + u'*' + *value);
    }
    return pairs.join(u';');
}

// Existing columns stay, so a second call gives twelve; call Clear first to start afresh.
void TviewerPrintMBL::SetDefault() {
    for (const char* text : defaultColumns)
        AddFromString(QString::fromUtf8(text));
}

void TviewerPrintMBL::AddToCombo(TviewerProfileComboItems& aComboBox) {
    aComboBox.Add(profileName, this);
}

// Finds the entry by address, not by text, because the old name is already gone from the profile.
// The selection is left alone.
void TviewerPrintMBL::RefreshCombo(TviewerProfileComboItems& aComboBox) const {
    for (int i = 0; i < aComboBox.Count(); ++i)
        if (aComboBox.Profile(i) == this)
            aComboBox.SetText(i, profileName);
}

void TviewerPrintMBL::RemoveFromCombo(TviewerProfileComboItems& aComboBox) const {
    const int index = aComboBox.IndexOfProfile(this);
    if (index < 0)
        return;
    // Moving the selection to entry 0 before deleting matters: Delete would otherwise select none.
    // In a list filled by ProfileNamesToCombobox entry 0 is a built-in layout, so its index does
    // not shift.
    if (aComboBox.ItemIndex() == index)
        aComboBox.SetItemIndex(0);
    aComboBox.Delete(index);
}

std::size_t TviewerPrintMBL::CheckedIndex(int index) const {
    return CheckedListIndex(columns_, index);
}

// --- TviewerPrintMBLlist --------------------------------------------------------------------

TviewerPrintMBL& TviewerPrintMBLlist::Add(std::unique_ptr<TviewerPrintMBL> profile) {
    // The pointer is used at once, so it must not be null. The returned reference outlives further
    // Add calls, because the vector moves only the pointers; it ends when the profile is deleted
    // or the list is replaced.
    profile->owner = this;
    profiles_.push_back(std::move(profile));
    return *profiles_.back();
}

TviewerPrintMBL* TviewerPrintMBLlist::GetProfileByName(const QString& aSearchName) const {
    const auto found = std::ranges::find_if(
        profiles_, [&](const auto& profile) { return profile->profileName == aSearchName; });
    return found != profiles_.end() ? found->get() : nullptr;
}

// All or nothing: the profiles are read into a list of their own and taken over only when the
// whole file has been read, so that a corrupt file leaves no half-read profile behind.
void TviewerPrintMBLlist::LoadFromFile(const QString& aFilename) {
    // Emptied before anything can fail, so a missing file and every error below leave an empty
    // list rather than the previous profiles. Pointers to the old profiles are invalid from here
    // on.
    Clear();
    if (!QFileInfo::exists(LocalPath(aFilename)))
        return;
    QStringList lines;
    LoadAnsiTextFile(lines, aFilename, sideFileMaxBytes, TLinkAtName::refuse);
    TProfiles loaded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            ReadProfileLine(lines[i], this, loaded);
        } catch (const EConvertError& error) {
            throw EConvertError(
                Translate(QStringLiteral("Die Druckprofil-Datei \"%1\" ist in Zeile %2 "
                                         "fehlerhaft: %3"))
                    .arg(aFilename, QString::number(i + 1), error.Message()));
        }
    }
    profiles_ = std::move(loaded);
}

void TviewerPrintMBLlist::SaveToFile(const QString& aFilename) const {
    // Only the fields in profileLines and the columns are written; others, such as cellMargin or
    // printRangeLines, have their defaults after a reload.
    TStringListNoBOM lines;
    for (const auto& profile : profiles_)
        AppendProfileLines(*profile, lines);
    lines.SaveToFile(aFilename, TTextEncoding::Ansi, false);
}

// Through the lines of the file, which carry every field a further profile keeps.
void TviewerPrintMBLlist::CopyFrom(const TviewerPrintMBLlist& other) {
    // Collecting all lines before profiles_ is touched also makes copying a list onto itself work.
    QStringList lines;
    for (const auto& profile : other.profiles_)
        AppendProfileLines(*profile, lines);
    TProfiles copies;
    for (const QString& line : lines)
        ReadProfileLine(line, this, copies);
    // Reached only when every line has converted; until then the old profiles remain, unlike in
    // LoadFromFile. The copies already name this list as owner.
    profiles_ = std::move(copies);
}

void TviewerPrintMBLlist::ProfileNamesToCombobox(TviewerProfileComboItems& aCombobox) const {
    aCombobox.Clear();
    // Both built-in entries carry no profile, so only their position or text tells them apart. The
    // user's profiles follow: profile i of the list is entry i + 2.
    aCombobox.Add(Translate(QStringLiteral("<Standard-Ressourcenbelegung>")), nullptr);
    aCombobox.Add(Translate(QStringLiteral("<Standard-Auftrag>")), nullptr);
    for (const auto& profile : profiles_)
        profile->AddToCombo(aCombobox);
}

void TviewerPrintMBLlist::SetComboIndexForProfilename(TviewerProfileComboItems& aComboBox,
                                                      const QString& aSearchName) {
    aComboBox.SetItemIndex(static_cast<int>(aComboBox.Texts().indexOf(aSearchName)));
}

std::size_t TviewerPrintMBLlist::CheckedIndex(int index) const {
    return CheckedListIndex(profiles_, index);
}

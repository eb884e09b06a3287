/*
 * Turns configuration texts such as "property:vepOrderNr;width:100" into column objects and back,
 * and fills the lists with default columns. Reading splits the text, lets the list create an
 * element, applies the fields that the list knows and appends the result; writing walks the list's
 * written keys and asks the element for each field. Lists differ in their key sets and in how they
 * create elements, column classes in FieldText and SetFieldText. An unknown mode is logged and
 * ignored, while a bad integer raises EConvertError. The SetDefault methods append without
 * clearing, so a caller that wants just the defaults empties the list first.
 */
#include "foundation/properties/columnSpec.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QStringList>
#include <algorithm>

namespace {

// Pairs a key with its spelling in the column texts; the spelling is part of the stored format, so
// changing one makes existing texts lose that field.
struct TKeyName {
    TColumnKey key;
    const char* name;
};

// KeyName uses the enumeration value as the index into this table, so the entries must stand in
// the order in which TColumnKey declares them.
constexpr TKeyName keyNames[] = {
    {TColumnKey::columnProperty, "columnProperty"},
    {TColumnKey::property, "property"},
    {TColumnKey::userIndex, "userIndex"},
    {TColumnKey::timeMode, "timeMode"},
    {TColumnKey::durationMode, "durationMode"},
    {TColumnKey::booleanMode, "booleanMode"},
    {TColumnKey::width, "width"},
    {TColumnKey::alignment, "alignment"},
    {TColumnKey::color, "color"},
    {TColumnKey::headline, "headline"},
};

// Checks at compile time that entry i holds the key with value i and that the table ends with
// headline. A key added after headline needs the last comparison moved on to it, as the table is
// then one entry longer.
constexpr bool KeysInDeclarationOrder() {
    for (std::size_t i = 0; i < std::size(keyNames); ++i)
        if (static_cast<std::size_t>(keyNames[i].key) != i)
            return false;
    return std::size(keyNames) == static_cast<std::size_t>(TColumnKey::headline) + 1;
}
static_assert(KeysInDeclarationOrder());

// Indexes without a range check; the assertion above guarantees an entry for each declared key.
QString KeyName(TColumnKey key) {
    return QString::fromLatin1(keyNames[static_cast<std::size_t>(key)].name);
}

// Keys are compared exactly: a field spelled "Headline" is no headline.
std::optional<TColumnKey> KeyOf(const QString& name) {
    for (const TKeyName& entry : keyNames)
        if (name == QLatin1String(entry.name))
            return entry.key;
    // No warning for an unknown key: ReadFields passes over such a field, and the rest of the text
    // still counts.
    return std::nullopt;
}

// Hand-edited texts may name values that do not exist; the column keeps what it has.
void WarnUnknownValue(TColumnKey key, const QString& value) {
    // The untranslated text is kept apart because the log call takes it as the message's
    // identifier beside the translated wording.
    const char* const messageId =
        TranslateLater("Spaltendefinition: unbekannter Wert \"%1\" für \"%2\" wird ignoriert.");
    // The two-argument arg() fills both places in one pass, so a "%2" inside the hand-written
    // value is not mistaken for a placeholder.
    viewerLog().AddMessageWarn(Translate(messageId).arg(value, KeyName(key)),
                               TviewerLogComponent::vlcRemain, messageId);
}

// Splits at every ";" into fields and every field at every ":" into parts, all trimmed: the
// first part is the key, the second the value, further parts are dropped (so a value ends at
// its first ":"). A field without ":" has no value and is skipped.
TColumnTextFields SplitColumnText(const QString& text) {
    TColumnTextFields fields;
    for (const QString& field : SplitToArray(text, QStringLiteral(";"))) {
        const QStringList parts = SplitToArray(field, QStringLiteral(":"));
        // "width:100;headline" gives one field, width with 100; the second part has no ":" and is
        // left out.
        if (parts.size() >= 2)
            fields.append({parts[0], parts[1]});
    }
    return fields;
}

// A linear search is enough here, as the longest key list has eight entries.
bool Contains(std::span<const TColumnKey> keys, TColumnKey key) {
    return std::ranges::find(keys, key) != keys.end();
}

// Applies the fields in text order, so that a repeated key ends with its last value. Returns
// whether the last "property" field (if any) named a value of the element's catalogue.
// "columnProperty" has chosen the element already and is not applied again.
bool ReadFields(TviewerExportColGeneric& element, const TColumnTextFields& fields,
                std::span<const TColumnKey> written, std::span<const TColumnKey> extra) {
    // Starts as true so that a text without a "property" field keeps the element with its default
    // property. Lists that use "columnProperty" do not have "property" among their keys, so for
    // them it stays true.
    bool propertyNamed = true;
    for (const TColumnTextField& field : fields) {
        const std::optional<TColumnKey> key = KeyOf(field.key);
        // Keys outside the list's own sets must be passed over here: SetFieldText throws
        // std::logic_error for a field the column class lacks, for example "color" on an export
        // file column.
        if (!key || *key == TColumnKey::columnProperty ||
            !(Contains(written, *key) || Contains(extra, *key)))
            continue;
        // The property goes through its own method because its outcome decides whether the element
        // is kept. With two "property" fields the last one decides, even when the first named a
        // valid value.
        if (*key == TColumnKey::property)
            propertyNamed = element.SetPropertyName(field.value);
        else
            element.SetFieldText(*key, field.value);
    }
    return propertyNamed;
}

// Reads a mode that is stored by name. NameToEnum reports a failed lookup with the noEnumValue
// marker, which must not reach the column, so the mode is assigned after the comparison only.
template <class Mode> void SetNamedMode(Mode& mode, TColumnKey key, const QString& value) {
    const Mode named = NameToEnum<Mode>(value);
    if (named != noEnumValue<Mode>)
        mode = named;
    else
        WarnUnknownValue(key, value);
}

// Returns the exception instead of throwing it, so that the "throw" stands in the caller and ends
// a function that has to return a value. It signals a mismatch between a key list and a column
// class, not bad input.
std::logic_error MissingField(TColumnKey key) {
    return std::logic_error("column class has no field " + KeyName(key).toStdString());
}

// The catalogue that an identifier's prefix names; the case of letters is ignored as in the
// identifier lookup itself.
std::optional<TviewerPropType> KindByPrefix(const QString& identifier) {
    // None of the three prefixes begins another, so the order of the tests does not matter. The
    // prefix picks the catalogue only; whether the whole identifier exists there is decided by
    // FindExportProperty.
    if (identifier.startsWith(u"vepAG", Qt::CaseInsensitive))
        return TviewerPropType::ptAG;
    if (identifier.startsWith(u"vepOrder", Qt::CaseInsensitive))
        return TviewerPropType::ptOrder;
    if (identifier.startsWith(u"vepRes", Qt::CaseInsensitive))
        return TviewerPropType::ptResource;
    return std::nullopt;
}

// Looks up the identifier in one catalogue. The enumeration type of the found value selects the
// TExportPropertyRef constructor, which records the matching kind, so kind and ordinal cannot
// drift apart.
template <class Property>
std::optional<TExportPropertyRef> FindInCatalogue(const QString& identifier) {
    const Property value = NameToEnum<Property>(identifier);
    if (value == noEnumValue<Property>)
        return std::nullopt;
    return TExportPropertyRef(value);
}

// Turns the kind known at run time into the enumeration type that the lookup needs at compile
// time.
std::optional<TExportPropertyRef> FindExportProperty(TviewerPropType kind,
                                                     const QString& identifier) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return FindInCatalogue<TviewerExportPropertyAG>(identifier);
    case TviewerPropType::ptOrder:
        return FindInCatalogue<TviewerExportPropertyOrder>(identifier);
    case TviewerPropType::ptResource:
        return FindInCatalogue<TviewerExportPropertyResource>(identifier);
    // No export enumeration belongs to this kind. It is listed instead of a default branch so that
    // compilers can point out a kind added later.
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return std::nullopt;
}

// Creates the column with its class defaults and then sets the property. The ordinal is cast
// unchecked, so it must come from the catalogue of Column; NewColumnOfKind ensures this by
// switching on the kind stored beside it.
template <class Column> std::unique_ptr<Column> WithProperty(quint8 ordinal) {
    auto column = std::make_unique<Column>();
    column->columnProperty = static_cast<decltype(column->columnProperty)>(ordinal);
    return column;
}

// A column of the class that a list uses for the property's catalogue.
template <class AG, class Order, class Resource>
std::unique_ptr<TviewerExportColFile> NewColumnOfKind(TExportPropertyRef property) {
    switch (property.kind) {
    case TviewerPropType::ptAG:
        return WithProperty<AG>(property.ordinal);
    case TviewerPropType::ptOrder:
        return WithProperty<Order>(property.ordinal);
    case TviewerPropType::ptResource:
        return WithProperty<Resource>(property.ordinal);
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    // Reached for a kind without an export catalogue. The TExportPropertyRef constructors never
    // set one, so this marks a programming error rather than a bad text.
    throw std::logic_error("a column needs a property of an export catalogue");
}

// The keys each list writes, in order.
namespace keys {
using enum TColumnKey;
// The order here is the order of the fields in the written text. Reading does not depend on it,
// since fields are found by key.
constexpr TColumnKey file[] = {columnProperty, userIndex, timeMode, durationMode, headline};
constexpr TColumnKey embedInfo[] = {columnProperty, userIndex,   timeMode,
                                    durationMode,   booleanMode, width};
// Kept apart from the written keys: a headline in a text is accepted, but WriteToString does not
// put it out again.
constexpr TColumnKey embedInfoExtraRead[] = {headline};
constexpr TColumnKey allocTable[] = {columnProperty, userIndex, timeMode, durationMode,
                                     booleanMode,    width,     headline};
// Each key must be one that TviewerSimColumn can render; alignment is handled by
// TviewerAlignedCol, the others by the base class.
constexpr TColumnKey sim[] = {property, userIndex, width,        alignment,
                              headline, timeMode,  durationMode, booleanMode};
// Without timeMode, durationMode and booleanMode here, title elements keep the modes of their
// constructor whatever a text says.
constexpr TColumnKey title[] = {property, userIndex, width, color, alignment};
} // namespace keys

} // namespace

// --- Conversions ----------------------------------------------------------------------------

int columnText::ToInteger(const QString& value) {
    bool ok = false;
    // The base is fixed at 10, so "010" is ten and "0x10" is refused. An empty text and a number
    // beyond the range of int also clear ok.
    const int number = value.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Integerwert")).arg(value));
    return number;
}

// With count 2, "1" gives 1, "2" is logged and gives nullopt, and "x" leaves through the exception
// of ToInteger.
std::optional<int> columnText::ToOrdinal(TColumnKey key, const QString& value, int count) {
    const int ordinal = ToInteger(value);
    if (ordinal >= 0 && ordinal < count)
        return ordinal;
    WarnUnknownValue(key, value);
    return std::nullopt;
}

// --- Column classes -------------------------------------------------------------------------

QString TviewerExportColGeneric::FieldText(TColumnKey key) const {
    switch (key) {
    // Both property keys give the same text; which of them appears in the configuration depends on
    // the list's written keys alone.
    case TColumnKey::columnProperty:
    case TColumnKey::property:
        return PropertyName();
    case TColumnKey::userIndex:
        return QString::number(userDefinedIndex);
    case TColumnKey::timeMode:
        return ExportTimeModeToName(timeMode);
    case TColumnKey::durationMode:
        return ExportDurationModeToName(durationMode);
    // Booleans are stored by ordinal, unlike the time and duration modes, which are stored by
    // name. Reordering TviewerExportBooleanMode would change the meaning of stored texts.
    case TColumnKey::booleanMode:
        return QString::number(static_cast<int>(booleanMode));
    case TColumnKey::width:
        return QString::number(width);
    case TColumnKey::headline:
        return headLine;
    // The base class has no such fields. TviewerAlignedCol and TviewerTitleCol answer these keys
    // themselves before they pass the rest on to this method.
    case TColumnKey::alignment:
    case TColumnKey::color:
        break;
    }
    throw MissingField(key);
}

void TviewerExportColGeneric::SetFieldText(TColumnKey key, const QString& value) {
    switch (key) {
    case TColumnKey::userIndex:
        userDefinedIndex = columnText::ToInteger(value);
        return;
    case TColumnKey::timeMode:
        SetNamedMode(timeMode, key, value);
        return;
    case TColumnKey::durationMode:
        SetNamedMode(durationMode, key, value);
        return;
    case TColumnKey::booleanMode:
        // The ordinals 0 and 1 are accepted; for another integer ToOrdinal has logged the warning
        // and the column keeps its mode.
        if (const auto ordinal = columnText::ToOrdinal(key, value, 2))
            booleanMode = static_cast<TviewerExportBooleanMode>(*ordinal);
        return;
    case TColumnKey::width:
        width = columnText::ToInteger(value);
        return;
    case TColumnKey::headline:
        headLine = value;
        return;
    // The property keys are refused here because ReadFields sets the property through
    // SetPropertyName, which can report an unknown identifier.
    case TColumnKey::columnProperty:
    case TColumnKey::property:
    case TColumnKey::alignment:
    case TColumnKey::color:
        break;
    }
    throw MissingField(key);
}

// --- Reading and writing element texts ------------------------------------------------------

void TviewerColumnSpecList::AddFromString(const QString& addString) {
    // The fields are split once and used twice: first to choose the element's class, then to fill
    // it.
    const TColumnTextFields fields = SplitColumnText(addString);
    std::unique_ptr<TviewerExportColGeneric> element = NewElementFromText(fields);
    // Lists with "columnProperty" give no element when they cannot tell the class; the text is
    // then dropped before its user index is read.
    if (!element)
        return;
    // A conversion error leaves from here. The unique_ptr frees the half-filled element, and
    // neither the list nor the highest user index has changed by then.
    const bool propertyNamed = ReadFields(*element, fields, WrittenKeys(), ExtraReadKeys());
    // Must come after ReadFields, which sets the index, and before the element is moved away. It
    // also runs for an element that is then dropped for its unknown property.
    RaiseMaxUserIndex(element->PropType(), element->userDefinedIndex);
    if (propertyNamed)
        Append(std::move(element));
}

// Joins "key:value" pairs in the order of WrittenKeys, with no ";" at the end. A new information
// column, for instance, ends in "width:50". An index outside the list raises std::out_of_range in
// ElementAt.
QString TviewerColumnSpecList::WriteToString(int index) const {
    const TviewerExportColGeneric& element = ElementAt(index);
    QStringList fields;
    for (TColumnKey key : WrittenKeys())
        fields.append(KeyName(key) + u':' + element.FieldText(key));
    return fields.join(u';');
}

// Chooses the element's class in three steps: find the field, derive the catalogue from the
// prefix, look up the identifier. The property is complete afterwards, which is why ReadFields
// leaves "columnProperty" out.
std::unique_ptr<TviewerExportColFile>
TviewerPrefixedColumnList::NewElement(const TColumnTextFields& fields) const {
    // The first matching field wins, in contrast to the other keys, where the last one does: the
    // class of an element cannot change once it is created. The comparison is by beginning of the
    // key and respects letter case.
    const auto field = std::ranges::find_if(
        fields, [](const TColumnTextField& f) { return f.key.startsWith(u"columnProperty"); });
    if (field == fields.end())
        return nullptr;
    const std::optional<TviewerPropType> kind = KindByPrefix(field->value);
    // A foreign prefix ends here without a log entry; a warning follows only when the prefix is
    // known and the rest is not.
    if (!kind)
        return nullptr;
    const std::optional<TExportPropertyRef> property = FindExportProperty(*kind, field->value);
    if (!property) {
        const char* const messageId =
            TranslateLater("Spaltendefinition übergangen: unbekannte Eigenschaft \"%1\".");
        viewerLog().AddMessageWarn(Translate(messageId).arg(field->value),
                                   TviewerLogComponent::vlcRemain, messageId);
        return nullptr;
    }
    // NewColumn is virtual, so the same text becomes a TviewerExportColAG in a file list and a
    // TviewerEmbedInfoAG in an information list.
    return NewColumn(*property);
}

// Builds one column per table row through NewColumn, so a table may mix the three catalogues. The
// user index and the Boolean mode are not part of the table and stay as the column class sets
// them.
void TviewerPrefixedColumnList::AppendDefaults(std::span<const TviewerDefaultColumn> columns,
                                               THeadlines headlines) {
    for (const TviewerDefaultColumn& entry : columns) {
        std::unique_ptr<TviewerExportColFile> column = NewColumn(entry.property);
        column->timeMode = entry.timeMode;
        column->durationMode = entry.durationMode;
        // The optional separates "no width given" from a width of 0; without a value the class
        // default stays, such as 50 in an information area.
        if (entry.width)
            column->width = *entry.width;
        if (entry.headline) {
            const QString headline = QString::fromUtf8(entry.headline);
            // The wording is fixed at this moment: the column stores the finished text, not the
            // identifier, and does not follow a later change of language.
            column->headLine = headlines == THeadlines::translated ? Translate(headline) : headline;
        }
        Add(std::move(column));
    }
}

// --- Export files ---------------------------------------------------------------------------

std::unique_ptr<TviewerExportColFile>
TviewerFileExport::NewColumn(TExportPropertyRef property) const {
    return NewColumnOfKind<TviewerExportColAG, TviewerExportColOrder, TviewerExportColResource>(
        property);
}

// No width and no booleanMode: file columns keep the 0 and 1 form that TviewerExportColFile sets,
// whatever a text says.
std::span<const TColumnKey> TviewerFileExport::WrittenKeys() const {
    return keys::file;
}

namespace {
using enum TviewerExportPropertyAG;
using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;
using enum TviewerExportTimeMode;
using enum TviewerExportDurationMode;
} // namespace

// The rows give the property alone, so the columns use the timestamp mode, vedmDay and an empty
// headline. Order, operation and resource properties stand side by side, which gives three element
// classes in one list.
void TviewerFileExport::SetDefaultAG() {
    static constexpr TviewerDefaultColumn columns[] = {
        {vepOrderOriginalID}, {vepAGoriginalID}, {vepResOriginalID},
        {vepAGstartTime},     {vepAGstopTime},   {vepAGmanualEdit},
    };
    AppendDefaults(columns, THeadlines::asWritten);
}

// All rows come from the order catalogue, so each new element is a TviewerExportColOrder.
void TviewerFileExport::SetDefaultOrder() {
    static constexpr TviewerDefaultColumn columns[] = {
        {vepOrderOriginalID}, {vepOrderStartTime},  {vepOrderStopTime},
        {vepOrderManualEdit}, {vepOrderManualPrio},
    };
    AppendDefaults(columns, THeadlines::asWritten);
}

// Like SetDefaultOrder an order-only set, but with vepOrderHeadID and without the start time and
// the manual edit mark.
void TviewerFileExport::SetDefaultSalesOrder() {
    static constexpr TviewerDefaultColumn columns[] = {
        {vepOrderOriginalID},
        {vepOrderHeadID},
        {vepOrderStopTime},
        {vepOrderManualPrio},
    };
    AppendDefaults(columns, THeadlines::asWritten);
}

void TviewerFileExport::SetDefaultItems() {
    static constexpr TviewerDefaultColumn columns[] = {{vepAGoriginalID}, {vepAGstopTime}};
    AppendDefaults(columns, THeadlines::asWritten);
}

// Replaces the "SIM" and "#" that the base class sets. The joined properties end up inside a field
// of a record, so their separator "$" has to differ from the "#" that separates the fields by
// default.
TviewerFileTextfieldExport::TviewerFileTextfieldExport() {
    fileExtension.clear();
    columnSeparator = QStringLiteral("$");
}

// The headlines name the field inside the record; they are file vocabulary, not translated.
void TviewerFileTextfieldExport::SetDefaultAG() {
    // Named initialisers skip the members between property and headline, which keep their
    // defaults; the width stays unset.
    static constexpr TviewerDefaultColumn columns[] = {
        {.property = vepAGfix, .headline = "fixiert"}};
    AppendDefaults(columns, THeadlines::asWritten);
}

// Hides the method of TviewerFileExport rather than overriding it: a call through a reference to
// the base class fills in the base class's five columns instead.
void TviewerFileTextfieldExport::SetDefaultOrder() {
    static constexpr TviewerDefaultColumn columns[] = {
        {.property = vepOrderDeliveryDate, .headline = "LieferterminUeberschreibend"}};
    AppendDefaults(columns, THeadlines::asWritten);
}

// --- Information areas ----------------------------------------------------------------------

std::unique_ptr<TviewerExportColFile>
TviewerEmbedInfoList::NewColumn(TExportPropertyRef property) const {
    return NewColumnOfKind<TviewerEmbedInfoAG, TviewerEmbedInfoOrder, TviewerEmbedInfoResource>(
        property);
}

// Virtual, so that TviewerAllocTableInfoList can add the headline while it shares the element
// classes and the rest of the reading.
std::span<const TColumnKey> TviewerEmbedInfoList::WrittenKeys() const {
    return keys::embedInfo;
}

std::span<const TColumnKey> TviewerEmbedInfoList::ExtraReadKeys() const {
    return keys::embedInfoExtraRead;
}

// A single column without width or headline; it gets the width 50 of TviewerEmbedInfoCol. The
// translated mode has no effect until a row gives a headline.
void TviewerEmbedInfoList::SetDefault() {
    static constexpr TviewerDefaultColumn columns[] = {{vepAGname}};
    AppendDefaults(columns, THeadlines::translated);
}

// Not virtual, so the static type of the list decides which default set is appended; call it on
// the derived type.
void TviewerOrderAGInfoList::SetDefault() {
    static constexpr TviewerDefaultColumn columns[] = {
        {vepAGremainAmount},
        {vepAGname},
        {vepResName},
        {vepResNo},
    };
    AppendDefaults(columns, THeadlines::translated);
}

// The headline is written here. The inherited ExtraReadKeys names it too, which changes nothing,
// as ReadFields asks whether either list contains the key.
std::span<const TColumnKey> TviewerAllocTableInfoList::WrittenKeys() const {
    return keys::allocTable;
}

void TviewerAllocTableInfoList::SetDefault() {
    // Each row gives property, time mode, duration mode, width and headline, in the member order
    // of TviewerDefaultColumn. TranslateLater marks the headline, and AppendDefaults translates it
    // when the list is filled.
    static constexpr TviewerDefaultColumn columns[] = {
        {vepAGstartTime, vetmDateOnly, vedmDay, 75, TranslateLater("Start")},
        {vepOrderBANr, vetmTimestamp, vedmDay, 80, TranslateLater("BA")},
        {vepOrderPrimaryOrderNr, vetmTimestamp, vedmDay, 90, TranslateLater("Verwendung")},
        {vepOrderCustomerName, vetmTimestamp, vedmDay, 80, TranslateLater("Kunde")},
        {vepOrderArticleNr, vetmTimestamp, vedmDay, 80, TranslateLater("Artikel-Nr.")},
        {vepOrderArticleName, vetmTimestamp, vedmDay, 180, TranslateLater("Artikel")},
        {vepAGgroupUniqueID, vetmTimestamp, vedmDay, 40, TranslateLater("Grp.")},
        {vepAGremainAmount, vetmTimestamp, vedmDay, 75, TranslateLater("off. Mge.")},
        {vepAGname, vetmTimestamp, vedmDay, 120, TranslateLater("Arbeitsgang")},
        {vepAGtotalTime, vetmTimestamp, vedmHour, 80, TranslateLater("Dauer [h]")},
    };
    AppendDefaults(columns, THeadlines::translated);
}

// An alternative to SetDefault for the same list class. Neither clears the list, so calling both
// in turn leaves 22 columns. The widths are all 25, and vepAGtr and vepAGsingleTime are shown in
// minutes while vepAGtotalTime is in hours.
void TviewerAllocTableInfoList::SetDefaultInfo() {
    static constexpr TviewerDefaultColumn columns[] = {
        {vepOrderCustomerName, vetmTimestamp, vedmDay, 25, TranslateLater("Kunde")},
        {vepOrderAmount, vetmTimestamp, vedmDay, 25, TranslateLater("BA-Menge")},
        {vepAGname, vetmTimestamp, vedmDay, 25, TranslateLater("Arbeitsgang")},
        {vepAGtr, vetmTimestamp, vedmMinute, 25, TranslateLater("Rüstzeit")},
        {vepOrderPrimaryOrderNr, vetmTimestamp, vedmDay, 25, TranslateLater("Verwendung")},
        {vepOrderArticleNr, vetmTimestamp, vedmDay, 25, TranslateLater("Artikelnummer")},
        {vepResName, vetmTimestamp, vedmDay, 25, TranslateLater("Ressource")},
        {vepAGsingleTime, vetmTimestamp, vedmMinute, 25, TranslateLater("Einzelzeit")},
        {vepOrderBANr, vetmTimestamp, vedmDay, 25, TranslateLater("BA-Nr.")},
        {vepOrderArticleName, vetmTimestamp, vedmDay, 25, TranslateLater("Art.-Bez.")},
        {vepResNo, vetmTimestamp, vedmDay, 25, TranslateLater("Ress.-Nr.")},
        {vepAGtotalTime, vetmTimestamp, vedmHour, 25, TranslateLater("Dauer")},
    };
    AppendDefaults(columns, THeadlines::translated);
}

// --- Simulation order list ------------------------------------------------------------------

std::span<const TColumnKey> TviewerSimColumnList::WrittenKeys() const {
    return keys::sim;
}

void TviewerSimColumnList::SetDefault() {
    // A table row of its own, because TviewerDefaultColumn starts with the timestamp mode and most
    // simulation columns need readable text. A row with three values gets vetmReadableString; the
    // three date columns name vetmDateOnly.
    struct TDefault {
        TviewerExportPropertyOrder property;
        int width;
        const char* headline;
        TviewerExportTimeMode timeMode = vetmReadableString;
    };
    static constexpr TDefault columns[] = {
        {vepOrderNr, 100, TranslateLater("Auftragsnr.")},
        {vepOrderCustomerNr, 130, TranslateLater("Kundennr.")},
        {vepOrderCustomerName, 130, TranslateLater("Kundenname")},
        {vepOrderArticleName, 70, TranslateLater("Artikel")},
        {vepOrderManualPrio, 80, TranslateLater("man. Prio.")},
        {vepOrderDeliveryDate, 100, TranslateLater("Liefertermin"), vetmDateOnly},
        {vepOrderOldStopTime, 100, TranslateLater("altes Ist-Ende"), vetmDateOnly},
        {vepOrderStopTime, 100, TranslateLater("neues Ist-Ende"), vetmDateOnly},
        {vepOrderDiffOldNewStop, 90, TranslateLater("Abweichung (Tage)")},
        {vepOrderDelay, 70, TranslateLater("Abweichung Ist-Ende/Liefertermin (Tage)")},
        {vepOrderFix, 50, TranslateLater("fixiert")},
    };
    for (const TDefault& entry : columns) {
        // The list has one element class, so the column is created directly and its property is
        // assigned with the right type, without the detour over kind and ordinal.
        auto column = std::make_unique<TviewerSimColumn>();
        column->columnProperty = entry.property;
        column->width = entry.width;
        // The table is built at compile time and holds the untranslated text; the translation has
        // to wait for this call. Reading it as UTF-8 keeps any umlauts intact.
        column->headLine = Translate(QString::fromUtf8(entry.headline));
        column->timeMode = entry.timeMode;
        Add(std::move(column));
    }
}

// --- Title lines ----------------------------------------------------------------------------

template <class Element>
std::span<const TColumnKey> TviewerTitleConfigList<Element>::WrittenKeys() const {
    // The same keys serve both title lists; the element class decides in which catalogue the
    // "property" value is looked up.
    return keys::title;
}

// Overwrites the property, width, colour and alignment that the element's constructor has set; the
// time and Boolean modes of TviewerTitleCol stay.
template <class Element>
void TviewerTitleConfigList<Element>::AppendDefaults(std::span<const TDefault> elements) {
    for (const TDefault& entry : elements) {
        auto element = std::make_unique<Element>();
        element->columnProperty = entry.property;
        element->width = entry.width;
        element->color = entry.color;
        element->alignment = entry.alignment;
        // "this->" is needed because Add comes from a base class that depends on the template
        // parameter and is not found by its bare name.
        this->Add(std::move(element));
    }
}

// The member definitions stand in this source file, so each element class needs its instantiation
// here; a further title list without one would fail to link when used from elsewhere.
template class TviewerTitleConfigList<TOrderTitleConfig>;
template class TviewerTitleConfigList<TviewerResourceTitleConfig>;

void TOrderTitleConfigList::SetDefault() {
    // Must be constexpr, as the static constexpr table below may use constants only.
    constexpr TAlignment left = TAlignment::taLeftJustify;
    // The row order is the order in which the elements are appended, and so their index in the
    // list.
    static constexpr TDefault elements[] = {
        {vepOrderCompareDate, 45, clBlack, left},  {vepOrderDelay, 20, clBlack, left},
        {vepOrderArticleNr, 40, clNavy, left},     {vepOrderArticleName, 90, clNavy, left},
        {vepOrderBANr, 40, clBlack, left},         {vepOrderPrimaryOrderNr, 60, clGray, left},
        {vepOrderCustomerName, 50, clBlack, left},
    };
    AppendDefaults(elements);
}

void TviewerResourceTitleConfigList::SetDefault() {
    constexpr TAlignment left = TAlignment::taLeftJustify;
    static constexpr TDefault elements[] = {
        {vepResCapa, 20, clBlack, TAlignment::taCenter},
        {vepResDepName, 80, clNavy, left},
        {vepResNo, 45, clBlack, left},
        {vepResName, 150, clBlack, left},
        {vepResOpRatio, 35, clNavy, left},
    };
    AppendDefaults(elements);
}

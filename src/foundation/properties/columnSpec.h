#pragma once
// Column specifications: which property of an operation, order or resource a view, title
// line, information area, simulation list, print or export file shows, and how it renders
// the value. The settings object holds one owning list per place and stores each element as
// one text of "key:value" fields separated by ";" (AddFromString / WriteToString). One reader
// serves every list; a list only says which keys it writes and reads and how it creates an
// element, and a column class only how it renders its own fields.

#include "foundation/colors.h"
#include "foundation/properties/alignment.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

// The keys of a column text.
enum class TColumnKey : quint8 {
    columnProperty, // identifier of any of the three export catalogues (file and info lists)
    property,       // identifier of the list's own catalogue (simulation and title lists)
    userIndex,
    timeMode,
    durationMode,
    booleanMode,
    width,
    alignment,
    color,
    headline,
};

// One "key:value" field of a column text, both trimmed.
struct TColumnTextField {
    QString key;
    QString value;
};
using TColumnTextFields = QList<TColumnTextField>;

// A value of one of the three export catalogues; the default tables and the file and
// information lists create their columns from it.
struct TExportPropertyRef {
    constexpr TExportPropertyRef(TviewerExportPropertyAG value)
        : kind(TviewerPropType::ptAG), ordinal(static_cast<quint8>(value)) {}
    constexpr TExportPropertyRef(TviewerExportPropertyOrder value)
        : kind(TviewerPropType::ptOrder), ordinal(static_cast<quint8>(value)) {}
    constexpr TExportPropertyRef(TviewerExportPropertyResource value)
        : kind(TviewerPropType::ptResource), ordinal(static_cast<quint8>(value)) {}

    TviewerPropType kind;
    quint8 ordinal;
};

// Conversions of column-text values that the column classes share.
namespace columnText {
// A decimal integer; EConvertError for any other text.
int ToInteger(const QString& value);
// An ordinal below count; EConvertError for a text that is no integer. An ordinal outside the
// enumeration is ignored with a warning (nullopt), so that no column holds an invalid value.
std::optional<int> ToOrdinal(TColumnKey key, const QString& value, int count);
} // namespace columnText

// --- Column classes -------------------------------------------------------------------------

class TviewerExportColGeneric {
public:
    virtual ~TviewerExportColGeneric() = default;
    TviewerExportColGeneric(const TviewerExportColGeneric&) = delete;
    TviewerExportColGeneric& operator=(const TviewerExportColGeneric&) = delete;

    // The catalogue of the column's property and its identifier there.
    virtual TviewerPropType PropType() const = 0;
    virtual QString PropertyName() const = 0;
    // Sets the property that the identifier names in the column's catalogue (ASCII case
    // ignored); false, and the property unchanged, when it names none.
    virtual bool SetPropertyName(const QString& identifier) = 0;

    // The text of a field as the column text writes it; property keys give PropertyName().
    virtual QString FieldText(TColumnKey key) const;
    // Sets a field other than the property keys from its text. A number or colour that does
    // not convert raises EConvertError; a mode that names no value is ignored with a warning.
    virtual void SetFieldText(TColumnKey key, const QString& value);

    TviewerExportTimeMode timeMode = TviewerExportTimeMode::vetmTimestamp;
    TviewerExportDurationMode durationMode = TviewerExportDurationMode::vedmDay;
    TviewerExportBooleanMode booleanMode = TviewerExportBooleanMode::vebmYesNo;
    QString headLine;
    qint32 width = 0;
    // -1: no user-defined property; otherwise the index of the one shown when the property is
    // the catalogue's user-defined value.
    qint32 userDefinedIndex = -1;

protected:
    TviewerExportColGeneric() = default;
};

// A column of an export file: Booleans as 0 and 1.
class TviewerExportColFile : public TviewerExportColGeneric {
protected:
    TviewerExportColFile() { booleanMode = TviewerExportBooleanMode::vebmZeroOne; }
};

// A file column over one export catalogue; a new column holds the catalogue's first value.
template <class Property, TviewerPropType kind>
class TviewerExportColOf : public TviewerExportColFile {
public:
    TviewerPropType PropType() const override { return kind; }
    QString PropertyName() const override { return EnumName(columnProperty); }
    bool SetPropertyName(const QString& identifier) override {
        const Property value = NameToEnum<Property>(identifier);
        if (value == noEnumValue<Property>)
            return false;
        columnProperty = value;
        return true;
    }

    Property columnProperty{};
};

class TviewerExportColAG
    : public TviewerExportColOf<TviewerExportPropertyAG, TviewerPropType::ptAG> {};
class TviewerExportColOrder
    : public TviewerExportColOf<TviewerExportPropertyOrder, TviewerPropType::ptOrder> {};
class TviewerExportColResource
    : public TviewerExportColOf<TviewerExportPropertyResource, TviewerPropType::ptResource> {};

// Adds the horizontal alignment, stored by ordinal.
template <class Base> class TviewerAlignedCol : public Base {
public:
    QString FieldText(TColumnKey key) const override {
        if (key == TColumnKey::alignment)
            return QString::number(static_cast<int>(alignment));
        return Base::FieldText(key);
    }
    void SetFieldText(TColumnKey key, const QString& value) override {
        if (key != TColumnKey::alignment)
            Base::SetFieldText(key, value);
        else if (const auto ordinal = columnText::ToOrdinal(key, value, alignmentCount))
            alignment = static_cast<TAlignment>(*ordinal);
    }

    TAlignment alignment = TAlignment::taLeftJustify;

private:
    static constexpr int alignmentCount = static_cast<int>(TAlignment::taCenter) + 1;
};

// One element of a title line: aligned, coloured, readable times.
template <class Base> class TviewerTitleCol : public TviewerAlignedCol<Base> {
public:
    TviewerTitleCol() {
        this->width = 100;
        this->timeMode = TviewerExportTimeMode::vetmReadableString;
        this->booleanMode = TviewerExportBooleanMode::vebmYesNo;
    }

    QString FieldText(TColumnKey key) const override {
        if (key == TColumnKey::color)
            return ColorToString(color);
        return TviewerAlignedCol<Base>::FieldText(key);
    }
    void SetFieldText(TColumnKey key, const QString& value) override {
        if (key == TColumnKey::color)
            color = StringToColor(value);
        else
            TviewerAlignedCol<Base>::SetFieldText(key, value);
    }

    TColor color = clBlack;
};

class TOrderTitleConfig : public TviewerTitleCol<TviewerExportColOrder> {
public:
    TOrderTitleConfig() { columnProperty = TviewerExportPropertyOrder::vepOrderCustomerName; }
};

class TviewerResourceTitleConfig : public TviewerTitleCol<TviewerExportColResource> {
public:
    TviewerResourceTitleConfig() { columnProperty = TviewerExportPropertyResource::vepResName; }
};

// One column of the simulation order list.
class TviewerSimColumn : public TviewerAlignedCol<TviewerExportColOrder> {
public:
    TviewerSimColumn() {
        width = 60;
        timeMode = TviewerExportTimeMode::vetmReadableString;
        booleanMode = TviewerExportBooleanMode::vebmYesNo;
    }
};

// One element of an information area (chart rows, operation information, allocation table,
// information line).
template <class Base> class TviewerEmbedInfoCol : public Base {
public:
    TviewerEmbedInfoCol() {
        this->booleanMode = TviewerExportBooleanMode::vebmYesNo;
        this->width = 50;
    }
};

class TviewerEmbedInfoAG : public TviewerEmbedInfoCol<TviewerExportColAG> {};
class TviewerEmbedInfoOrder : public TviewerEmbedInfoCol<TviewerExportColOrder> {};
class TviewerEmbedInfoResource : public TviewerEmbedInfoCol<TviewerExportColResource> {};

// --- Lists ----------------------------------------------------------------------------------

// What every list shares: the element texts. Reading a list means clearing it and calling
// AddFromString once per configuration line; writing means one WriteToString per element.
class TviewerColumnSpecList {
public:
    virtual ~TviewerColumnSpecList() = default;
    TviewerColumnSpecList(const TviewerColumnSpecList&) = delete;
    TviewerColumnSpecList& operator=(const TviewerColumnSpecList&) = delete;

    // Parses one element text and appends the element, or nothing when the text names no
    // property the list can show. Raises the highest user index of the element's kind.
    // EConvertError for a number or colour that does not convert; nothing is added then.
    void AddFromString(const QString& addString);
    QString WriteToString(int index) const;

    int Count() const { return static_cast<int>(items_.size()); }
    void Delete(int index) { items_.erase(items_.begin() + CheckedIndex(index)); }
    void Clear() { items_.clear(); }

protected:
    TviewerColumnSpecList() = default;

    // A new element for the text, with the class defaults of the list's element class; nullptr
    // when the text gives none.
    virtual std::unique_ptr<TviewerExportColGeneric>
    NewElementFromText(const TColumnTextFields& fields) const = 0;
    // The keys written, in order; reading applies these and ExtraReadKeys.
    virtual std::span<const TColumnKey> WrittenKeys() const = 0;
    virtual std::span<const TColumnKey> ExtraReadKeys() const { return {}; }

    TviewerExportColGeneric& ElementAt(int index) const { return *items_[CheckedIndex(index)]; }
    void Append(std::unique_ptr<TviewerExportColGeneric> element) {
        items_.push_back(std::move(element));
    }

private:
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
            throw std::out_of_range("column list index out of bounds");
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<TviewerExportColGeneric>> items_;
};

// An owning list of one element class. Every element it holds was created as Element, so
// the typed access is safe.
template <class Element> class TviewerColumnList : public TviewerColumnSpecList {
public:
    Element& Items(int index) const { return static_cast<Element&>(this->ElementAt(index)); }
    void Add(std::unique_ptr<Element> element) { Append(std::move(element)); }

protected:
    std::unique_ptr<TviewerExportColGeneric>
    NewElementFromText(const TColumnTextFields& fields) const final {
        return NewElement(fields);
    }
    virtual std::unique_ptr<Element> NewElement(const TColumnTextFields& fields) const = 0;
};

// A column of a default set. Empty width and headline keep the class defaults.
struct TviewerDefaultColumn {
    TExportPropertyRef property;
    TviewerExportTimeMode timeMode = TviewerExportTimeMode::vetmTimestamp;
    TviewerExportDurationMode durationMode = TviewerExportDurationMode::vedmDay;
    std::optional<int> width = std::nullopt;
    const char* headline = nullptr;
};

// Lists whose texts name the property with "columnProperty" and whose element class follows
// from the identifier's prefix: "vepAG", "vepOrder" or "vepRes" (letter case ignored, as in
// the identifier lookup). A text without that field or with another prefix adds nothing; a known
// prefix with an unknown identifier is dropped with a warning.
class TviewerPrefixedColumnList : public TviewerColumnList<TviewerExportColFile> {
protected:
    // A column of the list's class for the property, with its class defaults.
    virtual std::unique_ptr<TviewerExportColFile> NewColumn(TExportPropertyRef property) const = 0;
    std::unique_ptr<TviewerExportColFile> NewElement(const TColumnTextFields& fields) const final;

    enum class THeadlines { asWritten, translated };
    void AppendDefaults(std::span<const TviewerDefaultColumn> columns, THeadlines headlines);
};

// The columns of one export file. The five fields are separate settings, not element texts.
class TviewerFileExport : public TviewerPrefixedColumnList {
public:
    void SetDefaultAG();
    void SetDefaultOrder();
    void SetDefaultSalesOrder();
    void SetDefaultItems();

    QString filename;
    QString fileExtension = QStringLiteral("SIM");
    // Written to the file through the 8-bit code page.
    QString columnSeparator = QStringLiteral("#");
    bool exportManualOnly = false;
    bool enabled = true;

protected:
    std::unique_ptr<TviewerExportColFile> NewColumn(TExportPropertyRef property) const override;
    std::span<const TColumnKey> WrittenKeys() const override;
};

// The properties joined into the free-text field of an operation or order record.
class TviewerFileTextfieldExport : public TviewerFileExport {
public:
    TviewerFileTextfieldExport();

    void SetDefaultAG();
    void SetDefaultOrder();
};

// An information area: chart rows, the resource projects view.
class TviewerEmbedInfoList : public TviewerPrefixedColumnList {
public:
    void SetDefault();

protected:
    std::unique_ptr<TviewerExportColFile> NewColumn(TExportPropertyRef property) const override;
    std::span<const TColumnKey> WrittenKeys() const override;
    // Read though not written: lists of this class lose their headlines.
    std::span<const TColumnKey> ExtraReadKeys() const override;
};

// The operation information of the order view.
class TviewerOrderAGInfoList : public TviewerEmbedInfoList {
public:
    void SetDefault();
};

// The allocation table and the information line; these write the headline as well.
class TviewerAllocTableInfoList : public TviewerEmbedInfoList {
public:
    void SetDefault();
    void SetDefaultInfo();

protected:
    std::span<const TColumnKey> WrittenKeys() const override;
};

// Lists whose texts name the property with "property" from the element's own catalogue. A
// text without it gives the element class's default property; a property that names no value
// drops the element (after its user index has been counted).
template <class Element> class TviewerNamedColumnList : public TviewerColumnList<Element> {
protected:
    std::unique_ptr<Element> NewElement(const TColumnTextFields&) const final {
        return std::make_unique<Element>();
    }
};

class TviewerSimColumnList : public TviewerNamedColumnList<TviewerSimColumn> {
public:
    void SetDefault();

protected:
    std::span<const TColumnKey> WrittenKeys() const override;
};

// The title elements of a view; the order and resource titles differ only in their catalogue
// and default set.
template <class Element> class TviewerTitleConfigList : public TviewerNamedColumnList<Element> {
protected:
    using Property = decltype(Element::columnProperty);
    struct TDefault {
        Property property;
        int width;
        TColor color;
        TAlignment alignment;
    };

    std::span<const TColumnKey> WrittenKeys() const override;
    void AppendDefaults(std::span<const TDefault> elements);
};

class TOrderTitleConfigList : public TviewerTitleConfigList<TOrderTitleConfig> {
public:
    void SetDefault();
};

class TviewerResourceTitleConfigList : public TviewerTitleConfigList<TviewerResourceTitleConfig> {
public:
    void SetDefault();
};

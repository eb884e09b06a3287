#include "foundation/settings/configFields.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "foundation/text/codepage1252.h"
#include "foundation/text/formatSettings.h"

#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

// Enumerations of other parts that the settings file stores by ordinal.
template <> inline constexpr int ordinalCount<TAlignment> = int(TAlignment::taCenter) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerExportDurationMode> = int(TviewerExportDurationMode::vedmWeek) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSortPrioLines> = int(TviewerSortPrioLines::vspOrderSortFunctions) + 1;
template <>
inline constexpr int ordinalCount<TPrinterOrientation> = int(TPrinterOrientation::poLandscape) + 1;
template <>
inline constexpr int ordinalCount<TviewerRangeType> = int(TviewerRangeType::vrtDate) + 1;
template <>
inline constexpr int ordinalCount<TviewerPrintSepRes> = int(TviewerPrintSepRes::vsrNewPage) + 1;
template <>
inline constexpr int ordinalCount<TviewerAuthType> = int(TviewerAuthType::vatSavePw) + 1;

void TConfigLineWriter::AddLine(QStringView key, const QByteArray& utf8Value) {
    QByteArray line = key.toUtf8();
    line.reserve(line.size() + utf8Value.size() + 3);
    line += '=';
    line += utf8Value;
    line += "\r\n";
    device_.write(line);
}

double TextToFloat(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok); // C locale: "." whatever the process locale
    if (!ok || !std::isfinite(value))
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.")).arg(text));
    return value;
}

namespace {

// --- Value conversions ----------------------------------------------------------------------
// Each conversion has Write (the field's text) and Read (sets the field from a text, or raises
// EConvertError and leaves it as it is). Numbers never depend on the process locale.

template <class T> T IntegerOfWidth(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Integerwert.")).arg(text));
    return static_cast<T>(value);
}

double Frac(double value) {
    return value - std::trunc(value);
}

// A time of day written with the program's time separator: hours, minutes, optional seconds.
TDateTime TextToTime(const QString& text) {
    const QStringList parts = text.split(FormatSettings().TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        throw EConvertError(Translate(QStringLiteral("'%1' ist keine gültige Uhrzeit.")).arg(text));
    const auto part = [&](qsizetype index) {
        return index < parts.size() ? IntegerOfWidth<int>(parts[index].trimmed()) : 0;
    };
    // A shift as long as the whole day is written "24:00:00".
    if (part(0) == 24 && part(1) == 0 && part(2) == 0)
        return 1.0;
    return EncodeTime(part(0), part(1), part(2));
}

struct BoolText {
    static QString Write(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
    // Only "1" is true.
    static void Read(const QString& text, bool& target) { target = text == u"1"; }
};

// Integers of the field's width: int, Byte (quint8) and the 16-bit shortcut code.
struct IntegerText {
    static constexpr bool numeric = true;
    template <class T> static QString Write(T value) { return QString::number(value); }
    template <class T> static void Read(const QString& text, T& target) {
        target = IntegerOfWidth<T>(text);
    }
};

struct FloatText {
    static constexpr bool numeric = true;
    static QString Write(double value) { return FloatToGeneralText(value); }
    static void Read(const QString& text, double& target) { target = TextToFloat(text); }
};

// A time of day stored as the fraction of a day; a date part is dropped both ways.
struct TimeFractionText {
    static QString Write(TDateTime value) { return FloatToGeneralText(Frac(value)); }
    static void Read(const QString& text, TDateTime& target) { target = Frac(TextToFloat(text)); }
};

// A date stored as whole days; a time part is dropped both ways.
struct WholeDaysText {
    static QString Write(TDateTime value) { return FloatToGeneralText(std::trunc(value)); }
    static void Read(const QString& text, TDateTime& target) {
        target = std::trunc(TextToFloat(text));
    }
};

// "hh:nn:ss" with the program's time separator; a whole day (a shift of 24 hours) is
// "24:00:00", which a time of day would turn into midnight.
struct TimeOfDayText {
    static QString Write(TDateTime value) {
        if (std::nearbyint(value * SecsPerDay) == SecsPerDay)
            return QStringList{QStringLiteral("24"), QStringLiteral("00"), QStringLiteral("00")}
                .join(FormatSettings().TimeSeparator);
        return FormatDateTime(QStringLiteral("hh:nn:ss"), value);
    }
    static void Read(const QString& text, TDateTime& target) { target = TextToTime(text); }
};

// A duration in days stored as whole seconds.
struct SecondsText {
    static constexpr bool numeric = true;
    static QString Write(double days) {
        return QString::number(static_cast<qint64>(std::nearbyint(days * SecsPerDay)));
    }
    static void Read(const QString& text, double& days) {
        days = IntegerOfWidth<int>(text) / SecsPerDay;
    }
};

struct HhnnssText {
    static QString Write(TDateTime value) { return TimeToHhnnss(value); }
    static void Read(const QString& text, TDateTime& target) { target = HhnnssToTime(text); }
};

struct TimestampText {
    static QString Write(TDateTime value) { return DateTimeToTimestamp(value); }
    static void Read(const QString& text, TDateTime& target) { target = TimestampToDateTime(text); }
};

struct ColorText {
    static QString Write(TColor value) { return ColorToString(value); }
    static void Read(const QString& text, TColor& target) { target = StringToColor(text); }
};

struct FontText {
    static QString Write(const TFontSpec& font) { return FontToText(font); }
    static void Read(const QString& text, TFontSpec& font) { TextToFont(text, font); }
};

struct PlainText {
    static QString Write(const QString& value) { return value; }
    static void Read(const QString& text, QString& target) { target = text; }
};

// A text kept in the 8-bit code page: characters outside it become "?".
struct AnsiText {
    static QString Write(const QString& value) { return value; }
    static void Read(const QString& text, QString& target) {
        target = DecodeCp1252(EncodeCp1252(text));
    }
};

// An enumeration by ordinal; an ordinal outside the enumeration does not convert.
struct OrdinalText {
    template <class E> static QString Write(E value) {
        return QString::number(static_cast<int>(value));
    }
    template <class E> static void Read(const QString& text, E& target) {
        static_assert(ordinalCount<E> > 0, "the enumeration needs its ordinalCount");
        const int ordinal = IntegerOfWidth<int>(text);
        if (ordinal < 0 || ordinal >= ordinalCount<E>)
            throw EConvertError(
                Translate(QStringLiteral("'%1' ist kein gültiger Auswahlwert.")).arg(text));
        target = static_cast<E>(ordinal);
    }
};

// An enumeration by identifier; an identifier that names no value leaves the field as it is.
struct IdentifierText {
    template <class E> static QString Write(E value) { return EnumName(value); }
    template <class E> static void Read(const QString& text, E& target) {
        if (const E value = NameToEnum<E>(text); value != noEnumValue<E>)
            target = value;
    }
};

// The order sort: an identifier that names no value sorts by delivery date.
struct OrderSortText {
    static QString Write(TviewerExportPropertyOrder value) { return EnumName(value); }
    static void Read(const QString& text, TviewerExportPropertyOrder& target) {
        const TviewerExportPropertyOrder value = NameToExportPropertyOrder(text);
        target = value != noEnumValue<TviewerExportPropertyOrder>
                     ? value
                     : TviewerExportPropertyOrder::vepOrderDeliveryDate;
    }
};

// The conversions of numbers say so; every number has a valid range.
template <class Conv> constexpr bool IsNumberText = requires {
    Conv::numeric;
};

struct PropertySetText {
    static QString Write(const TviewerPropertySet& set) { return FilterPropertySetToText(set); }
    static void Read(const QString& text, TviewerPropertySet& set) {
        set = TextToFilterPropertySet(text);
    }
};

} // namespace

// --- Single-valued keys ---------------------------------------------------------------------

// A friend of TConfig, so that the key of the NAV variant bypasses its saving setter.
struct TConfigKeyTable {
    // Section by section, in the order of the section tables.
    static const TConfigKey keys[];
};

#define VIEWER_CONFIG_KEY(target, Conv, key, group, position)                                      \
    TConfigKey{u"" key,                                                                            \
               group,                                                                              \
               position,                                                                           \
               IsNumberText<Conv>,                                                                 \
               [](const TConfig& config) { return Conv::Write(config.target); },                   \
               [](TConfig& config, const QString& value) { Conv::Read(value, config.target); }},
#define VIEWER_CONFIG_FIELD(Type, name, defaultValue, Conv, group, position)                       \
    VIEWER_CONFIG_KEY(name, Conv, #name, group, position)
#define VIEWER_CONFIG_FIELD_KEY(Type, name, defaultValue, Conv, key, group, position)              \
    VIEWER_CONFIG_KEY(name, Conv, key, group, position)
#define VIEWER_CONFIG_MEMBER(Type, name, defaultValue)

const TConfigKey TConfigKeyTable::keys[] = {
#include "foundation/settings/sections/drawing.def"
#include "foundation/settings/sections/moves.def"
#include "foundation/settings/sections/import.def"
#include "foundation/settings/sections/export.def"
#include "foundation/settings/sections/erp.def"
#include "foundation/settings/sections/simulation.def"
#include "foundation/settings/sections/window.def"
};

#undef VIEWER_CONFIG_FIELD
#undef VIEWER_CONFIG_FIELD_KEY
#undef VIEWER_CONFIG_MEMBER
#undef VIEWER_CONFIG_KEY

std::span<const TConfigKey> ConfigKeys() {
    static const std::vector<TConfigKey> inWriteOrder = [] {
        std::vector<TConfigKey> keys(std::begin(TConfigKeyTable::keys),
                                     std::end(TConfigKeyTable::keys));
        std::sort(keys.begin(), keys.end(), [](const TConfigKey& a, const TConfigKey& b) {
            return std::tie(a.group, a.position) < std::tie(b.group, b.position);
        });
        return keys;
    }();
    return inWriteOrder;
}

// O(1): a hash over the keys, built on first use.
template <class Key> const Key* FindByName(std::span<const Key> keys, QStringView name) {
    static const QHash<QStringView, const Key*> byName = [keys] {
        QHash<QStringView, const Key*> hash;
        hash.reserve(qsizetype(keys.size()));
        for (const Key& key : keys)
            hash.insert(key.key, &key);
        return hash;
    }();
    return byName.value(name, nullptr);
}

const TConfigKey* FindConfigKey(QStringView name) {
    return FindByName(ConfigKeys(), name);
}

// --- List keys ------------------------------------------------------------------------------

namespace {

// The list a field of TConfig holds, whether it owns it directly or through a pointer.
template <class T> T& Object(std::unique_ptr<T>& owned) {
    return *owned;
}
template <class T> T& Object(const std::unique_ptr<T>& owned) {
    return *owned;
}
template <class T> T& Object(T& list) {
    return list;
}

// One line per element of a column list or print layout.
template <class List>
void WriteElementLines(const List& list, QStringView key, TConfigLineWriter& lines) {
    for (int i = 0; i < list.Count(); ++i)
        lines.AddLine(key, list.WriteToString(i));
}

// One line per entry of a list whose entries write themselves.
template <class List>
void WriteItemLines(const List& list, QStringView key, TConfigLineWriter& lines) {
    for (int i = 0; i < list.Count(); ++i)
        lines.AddLine(key, list.Items(i).WriteToString());
}

// The day numbers 1 to 7 of the set, ascending.
template <class EachDay> void ForEachWeekday(const TWeekend& days, EachDay eachDay) {
    for (int day = 1; day <= 7; ++day)
        if (days.test(std::size_t(day)))
            eachDay(day);
}

void AddWeekendDay(TConfig& config, const QString& value) {
    const int day = IntegerOfWidth<int>(value);
    if (day >= 0 && day <= 255)
        config.Weekend.set(std::size_t(day));
}

void ReadStandardWorkdays(TConfig& config, const QString& value) {
    TWeekend days;
    for (const QString& piece : value.split(u';'))
        if (const QString number = piece.trimmed(); !number.isEmpty())
            if (const int day = IntegerOfWidth<int>(number); day >= 0 && day <= 255)
                days.set(std::size_t(day));
    config.StandardWorkdays = days;
}

void WriteStandardWorkdays(const TConfig& config, QStringView key, TConfigLineWriter& lines) {
    QString value;
    ForEachWeekday(config.StandardWorkdays, [&](int day) { value += QString::number(day) + u';'; });
    lines.AddLine(key, value);
}

void WriteCalendarLevels(const TConfig& config, QStringView key, TConfigLineWriter& lines) {
    QStringList levels;
    for (double level : config.calendarLevels)
        levels.append(FloatToGeneralText(level));
    lines.AddLine(key, levels.join(u';'));
}

// The seven levels, separated by ";", as WriteCalendarLevels gives them; any other line is
// not taken.
void ReadCalendarLevels(TConfig& config, const QString& value) {
    const QStringList texts = value.split(u';');
    if (texts.size() != qsizetype(config.calendarLevels.size()))
        throw EConvertError(
            Translate(QStringLiteral("'%1' sind nicht sieben Zahlen.")).arg(value));
    TCalendarLevelArray levels{};
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = TextToFloat(texts[qsizetype(i)]);
    config.calendarLevels = levels;
}

void AddExternalProgram(TConfig& config, const QString& value) {
    auto program = std::make_unique<TviewerConfigExternalProgram>();
    program->ReadFromString(value);
    config.ExternalProgramList.push_back(std::move(program));
}

// The lines of a file export's columns; a companion export (AGC, AUC) writes them only while
// it is in use.
void WriteExportColumns(const TviewerFileExport& list, bool inUse, QStringView key,
                        TConfigLineWriter& lines) {
    if (inUse)
        WriteElementLines(list, key, lines);
}

} // namespace

// A column list, print layout or further NAV company list held by TConfig.
#define VIEWER_CONFIG_LIST(key, list, WriteLines)                                                  \
    TConfigListKey {                                                                               \
        u"" key, [](TConfig& config) { Object(config.list).Clear(); },                             \
            [](TConfig& config, const QString& value) {                                            \
                Object(config.list).AddFromString(value);                                          \
            },                                                                                     \
            [](const TConfig& config, QStringView name, TConfigLineWriter& lines) {                \
                WriteLines(Object(config.list), name, lines);                                      \
            }                                                                                      \
    }

namespace {

const TConfigListKey ListKeys[] = {
    {u"AGSubbarColor", [](TConfig& config) { config.AGSubbarColors.clear(); },
     [](TConfig& config, const QString& value) {
         config.AGSubbarColors.append(StringToColor(value));
     },
     [](const TConfig& config, QStringView key, TConfigLineWriter& lines) {
         for (TColor color : config.AGSubbarColors)
             lines.AddLine(key, ColorToString(color));
     }},
    VIEWER_CONFIG_LIST("simOrderColumn", simOrderColumns, WriteElementLines),
    VIEWER_CONFIG_LIST("orderTitleElem", orderTitleElems, WriteElementLines),
    VIEWER_CONFIG_LIST("orderAGInfos", orderAGInfos, WriteElementLines),
    VIEWER_CONFIG_LIST("resourceTitleElem", resourceTitleElems, WriteElementLines),
    VIEWER_CONFIG_LIST("resourceEmbedAGInfo", resourceEmbedAGInfos, WriteElementLines),
    VIEWER_CONFIG_LIST("resourceAllocTableInfo", resourceAllocTableInfos, WriteElementLines),
    VIEWER_CONFIG_LIST("infoInfo", infoInfos, WriteElementLines),
    VIEWER_CONFIG_LIST("projectsAGinfo", projectsAGinfos, WriteElementLines),
    VIEWER_CONFIG_LIST("printMBLcolumn", printMBL, WriteElementLines),
    VIEWER_CONFIG_LIST("printOrderColumn", printOrder, WriteElementLines),
    VIEWER_CONFIG_LIST("exportAGCol", exportAG, WriteElementLines),
    {u"exportAGCCol", [](TConfig& config) { config.exportAGC->Clear(); },
     [](TConfig& config, const QString& value) { config.exportAGC->AddFromString(value); },
     [](const TConfig& config, QStringView key, TConfigLineWriter& lines) {
         WriteExportColumns(*config.exportAGC, config.exportAGuseC, key, lines);
     }},
    VIEWER_CONFIG_LIST("exportAUCol", exportAU, WriteElementLines),
    {u"exportAUCCol", [](TConfig& config) { config.exportAUC->Clear(); },
     [](TConfig& config, const QString& value) { config.exportAUC->AddFromString(value); },
     [](const TConfig& config, QStringView key, TConfigLineWriter& lines) {
         WriteExportColumns(*config.exportAUC, config.exportAUuseC, key, lines);
     }},
    VIEWER_CONFIG_LIST("exportBACol", exportBA, WriteElementLines),
    VIEWER_CONFIG_LIST("exportSalesCol", exportSales, WriteElementLines),
    VIEWER_CONFIG_LIST("exportItemsCol", exportItems, WriteElementLines),
    VIEWER_CONFIG_LIST("exportFreeAGField", exportFreeAG, WriteElementLines),
    VIEWER_CONFIG_LIST("exportFreeOrderField", exportFreeOrder, WriteElementLines),
    VIEWER_CONFIG_LIST("navisionAlternativeMandant", navisionSQL->altMandantList, WriteItemLines),
    VIEWER_CONFIG_LIST("abasEDPMultiClient", abasEDPMultiClientList, WriteItemLines),
    {u"WeekendDay", [](TConfig& config) { config.Weekend.reset(); }, AddWeekendDay,
     [](const TConfig& config, QStringView key, TConfigLineWriter& lines) {
         ForEachWeekday(config.Weekend, [&](int day) { lines.AddLine(key, QString::number(day)); });
     }},
    // Meeting the line replaces the set; a file without it keeps the default.
    {u"StandardWorkdays", [](TConfig&) {}, ReadStandardWorkdays, WriteStandardWorkdays},
    // A file without the line keeps the default levels.
    {u"calendarLevels", [](TConfig&) {}, ReadCalendarLevels, WriteCalendarLevels},
    {u"ExternalProgram", [](TConfig& config) { config.ExternalProgramList.clear(); },
     AddExternalProgram,
     [](const TConfig& config, QStringView key, TConfigLineWriter& lines) {
         for (const auto& program : config.ExternalProgramList)
             lines.AddLine(key, program->ToRawByteString());
     }},
};

} // namespace

#undef VIEWER_CONFIG_LIST

std::span<const TConfigListKey> ConfigListKeys() {
    return ListKeys;
}

const TConfigListKey* FindConfigListKey(QStringView name) {
    return FindByName(ConfigListKeys(), name);
}

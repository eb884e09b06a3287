#include "foundation/properties/propertySettings.h"

#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/configFields.h"

#include <QFileInfo>

namespace {

using TProperties = TviewerConfigProperties;

// One line of the file: its key and how its value is read and written. The table's order is
// the order of the written file.
struct TPropertyKey {
    QStringView key;
    void (*read)(TProperties& properties, const QString& value);
    QString (*write)(const TProperties& properties);
};

// True exactly for "1".
template <bool TProperties::*field> constexpr TPropertyKey FlagKey(QStringView key) {
    return {key,
            [](TProperties& properties, const QString& value) {
                properties.*field = value == QLatin1String("1");
            },
            [](const TProperties& properties) {
                return properties.*field ? QStringLiteral("1") : QStringLiteral("0");
            }};
}

// The colour's name, else "$" and eight hexadecimal digits, as in the settings file.
template <TColor TProperties::*field> constexpr TPropertyKey ColorKey(QStringView key) {
    return {key,
            [](TProperties& properties, const QString& value) {
                properties.*field = StringToColor(value);
            },
            [](const TProperties& properties) { return ColorToString(properties.*field); }};
}

// The members named by the comma-separated fields (letter case ignored); other fields are
// skipped.
template <class E, std::size_t N> void ReadMembers(TEnumSet<E, N>& set, const QString& text) {
    set = {};
    for (const QString& field : text.split(u',', Qt::SkipEmptyParts)) {
        const E member = NameToEnum<E>(field.trimmed());
        if (member != noEnumValue<E>)
            set.Include(member);
    }
}

// Every member but the user-defined value (the last of each catalogue), each followed by ",".
template <class E, std::size_t N> QString WriteMembers(const TEnumSet<E, N>& set) {
    QString text;
    for (const E member : set.Members())
        if (std::size_t(member) != N - 1)
            text += EnumName(member) + u',';
    return text;
}

template <auto field> constexpr TPropertyKey HiddenKey(QStringView key) {
    return {key,
            [](TProperties& properties, const QString& value) {
                ReadMembers(properties.*field, value);
            },
            [](const TProperties& properties) { return WriteMembers(properties.*field); }};
}

constexpr TPropertyKey propertyKeys[] = {
    FlagKey<&TProperties::useColorCombo>(u"useColorCombo"),
    FlagKey<&TProperties::useColorAllInfo>(u"useColorAllInfo"),
    FlagKey<&TProperties::useGroupsAllInfo>(u"useGroupsAllInfo"),
    ColorKey<&TProperties::colorOperations>(u"colorOperations"),
    ColorKey<&TProperties::colorOrders>(u"colorOrders"),
    ColorKey<&TProperties::colorRes>(u"colorRes"),
    HiddenKey<&TProperties::ignorePropOperations>(u"ignorePropOperations"),
    HiddenKey<&TProperties::ignorePropOrders>(u"ignorePropOrders"),
    HiddenKey<&TProperties::ignorePropRes>(u"ignorePropRes"),
    HiddenKey<&TProperties::ignorePropFilter>(u"ignorePropFilter"),
};

// The key of exactly that name (letter case counts), or nullptr.
const TPropertyKey* FindPropertyKey(const QString& name) {
    for (const TPropertyKey& key : propertyKeys)
        if (name == key.key)
            return &key;
    return nullptr;
}

} // namespace

TviewerConfigProperties::TviewerConfigProperties() {
    ignorePropOrders.Include(TviewerExportPropertyOrder::vepOrderAutoPrio);
}

void TviewerConfigProperties::LoadFromFile(const QString& fileName) {
    const QString path = PathFromExeFolder(fileName);
    if (!QFileInfo::exists(path))
        return;
    myFilename = fileName;
    QStringList lines;
    LoadUtf8TextFile(lines, path, sideFileMaxBytes, TLinkAtName::refuse);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (const TPropertyKey* key = FindPropertyKey(line.left(equals).trimmed()))
            key->read(*this, line.mid(equals + 1).trimmed());
    }
}

void TviewerConfigProperties::SaveToFile(const QString& fileName) const {
    TAtomicFileWriter file(PathFromExeFolder(fileName));
    TConfigLineWriter lines(file.Device());
    for (const TPropertyKey& key : propertyKeys)
        lines.AddLine(key.key, key.write(*this));
    file.Commit();
}

#include "foundation/properties/propertySettings.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"

#include <QFile>
#include <QTextStream>

namespace {

// The members named by the comma-separated fields (letter case ignored); other fields are
// skipped.
template <class E, std::size_t N> TEnumSet<E, N> NamedMembers(const QString& text) {
    TEnumSet<E, N> set;
    for (const QString& field : text.split(u',', Qt::SkipEmptyParts)) {
        const E member = NameToEnum<E>(field.trimmed());
        if (member != noEnumValue<E>)
            set.Include(member);
    }
    return set;
}

// A colour text, or the colour as it was when the text names none.
TColor ColorOr(const QString& text, TColor current) {
    try {
        return StringToColor(text);
    } catch (const EViewerError&) {
        return current;
    }
}

} // namespace

TviewerConfigProperties::TviewerConfigProperties() {
    ignorePropOrders.Include(TviewerExportPropertyOrder::vepOrderAutoPrio);
}

void TviewerConfigProperties::LoadFromFile(const QString& fileName) {
    const QString path = PathFromExeFolder(fileName);
    QFile file(path);
    if (!file.exists())
        return;
    myFilename = fileName;
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("useColorCombo"))
            useColorCombo = value == QLatin1String("1");
        else if (key == QLatin1String("useColorAllInfo"))
            useColorAllInfo = value == QLatin1String("1");
        else if (key == QLatin1String("useGroupsAllInfo"))
            useGroupsAllInfo = value == QLatin1String("1");
        else if (key == QLatin1String("colorOperations"))
            colorOperations = ColorOr(value, colorOperations);
        else if (key == QLatin1String("colorOrders"))
            colorOrders = ColorOr(value, colorOrders);
        else if (key == QLatin1String("colorRes"))
            colorRes = ColorOr(value, colorRes);
        else if (key == QLatin1String("ignorePropOperations"))
            ignorePropOperations =
                NamedMembers<TviewerExportPropertyAG, enumCount<TviewerExportPropertyAG>>(value);
        else if (key == QLatin1String("ignorePropOrders"))
            ignorePropOrders =
                NamedMembers<TviewerExportPropertyOrder, enumCount<TviewerExportPropertyOrder>>(
                    value);
        else if (key == QLatin1String("ignorePropRes"))
            ignorePropRes = NamedMembers<TviewerExportPropertyResource,
                                         enumCount<TviewerExportPropertyResource>>(value);
        else if (key == QLatin1String("ignorePropFilter"))
            ignorePropFilter =
                NamedMembers<TviewerFilterProperty, enumCount<TviewerFilterProperty>>(value);
    }
}

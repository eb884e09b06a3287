#include "foundation/settings/externalProgram.h"

#include "foundation/helpFunctions.h"

namespace {

// The fields are separated by NUL, so that a path or a parameter may hold any printable text.
const QString FieldSeparator(QChar(u'\0'));
const QString NameSeparator = QStringLiteral(":");

const QString HeadlineField = QStringLiteral("headline");
const QString PropTypeField = QStringLiteral("propType");
const QString ProgramPathField = QStringLiteral("programPath");
const QString ProgramParameterField = QStringLiteral("programParameter");

bool IsPropType(TviewerPropType value) {
    return value <= TviewerPropType::ptFilterGeneric;
}

} // namespace

void TviewerConfigExternalProgram::ReadFromString(const QString& aStr) {
    for (const QString& field : SplitToArray(aStr, FieldSeparator)) {
        const QStringList nameAndValue = SplitToArray(field, NameSeparator, true);
        if (nameAndValue.size() != 2)
            continue;
        const QString& name = nameAndValue[0];
        const QString& value = nameAndValue[1];
        if (name == HeadlineField)
            headline = value;
        else if (name == PropTypeField)
            PropType = NameToPropType(value);
        else if (name == ProgramPathField)
            ProgramPath = value;
        else if (name == ProgramParameterField)
            ProgramParameter = value;
    }
}

QByteArray TviewerConfigExternalProgram::ToRawByteString() const {
    // A type that names no value is written empty and reads back as no value.
    const QString propTypeName = IsPropType(PropType) ? PropTypeToName(PropType) : QString();
    const QStringList fields{
        HeadlineField + NameSeparator + headline,
        PropTypeField + NameSeparator + propTypeName,
        ProgramPathField + NameSeparator + ProgramPath,
        ProgramParameterField + NameSeparator + ProgramParameter,
    };
    return fields.join(FieldSeparator).toUtf8();
}

#pragma once
// One entry of the external-program menu: a program that the planner starts from the context
// menu of an operation, an order or a resource, with a parameter text that may hold "%"
// variables of the entity. The settings file stores each entry as one "ExternalProgram=" line.

#include "foundation/properties/propertyCatalogue.h"

#include <QByteArray>
#include <QString>

class TviewerConfigExternalProgram {
public:
    // Fills the entry from its text form: the fields "headline:", "propType:", "programPath:"
    // and "programParameter:", each followed by its value, joined by the character U+0000, in
    // any order. Fields and values are trimmed; a value may hold further ":" characters.
    // Fields of other names are ignored, and fields that are missing leave their value as it
    // is. An unknown property type gives noEnumValue, which no context menu offers.
    void ReadFromString(const QString& aStr);
    // The text form as UTF-8 bytes, NUL characters included.
    QByteArray ToRawByteString() const;

    QString headline;
    TviewerPropType PropType = TviewerPropType::ptAG;
    QString ProgramPath;
    QString ProgramParameter;
};

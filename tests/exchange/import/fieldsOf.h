#pragma once
// A record or head line of the standard interface written as in its exchange file: every field
// followed by "#", so that splitting gives a last, empty field as the readers deliver it.

#include "foundation/helpFunctions.h"

#include <QString>
#include <QStringList>

inline QStringList FieldsOf(const QString& line) {
    return SplitToArray(line, QStringLiteral("#"));
}

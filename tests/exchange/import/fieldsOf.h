#pragma once
// A record or head line of the standard interface written as in its exchange file: every field
// followed by "#", so that splitting gives a last, empty field as the readers deliver it.

#include "foundation/helpFunctions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

inline QStringList FieldsOf(const QString& line) {
    return SplitToArray(line, QStringLiteral("#"));
}

// The records of a table, each line written as in its exchange file.
inline QList<QStringList> RowsOf(std::initializer_list<const char*> lines) {
    QList<QStringList> rows;
    for (const char* line : lines)
        rows.append(FieldsOf(QString::fromUtf8(line)));
    return rows;
}

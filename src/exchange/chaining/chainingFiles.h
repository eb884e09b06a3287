#pragma once
// The input records of order chaining: "#"-separated lines with "." as decimal separator.

#include <QString>
#include <QStringList>

// The fields of a line; the "#" that closes a record adds no empty field.
QStringList ChainingFields(const QString& line);
// The (translated) message with its "%s" and "%g" placeholders filled one after the other by
// the values (numbers already as text); a value is never searched for placeholders itself.
QString ChainingMessage(const QString& pattern, const QStringList& values);
// A quantity or factor of a record; raises EConvertError when the text is no number.
double ChainingNumber(const QString& text);

#pragma once
// Windows-1252, the "system code page" of the program's 8-bit files. Qt 6 has no codec for it.

#include <QByteArray>
#include <QString>

// Every byte decodes to one character; the five bytes that Windows-1252 leaves undefined
// decode to the C1 control characters of the same value, as Windows does.
QString DecodeCp1252(const QByteArray& bytes);

// Characters outside the code page become "?".
QByteArray EncodeCp1252(const QString& text);

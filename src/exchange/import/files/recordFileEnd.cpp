#include "exchange/import/files/recordFileEnd.h"

#include <QFile>

namespace {

// An empty file ends no line and needs none.
bool EndsWithLineBreak(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return true;
    char last = 0;
    return !file.seek(file.size() - 1) || !file.getChar(&last) || last == '\n' || last == '\r';
}

} // namespace

bool LastRecordCut(const QString& fileName, QStringView lastLine, QStringView previousLine) {
    if (lastLine.trimmed().isEmpty() || EndsWithLineBreak(fileName))
        return false;
    const QChar separator = u'#';
    return !lastLine.endsWith(separator) ||
           lastLine.count(separator) < previousLine.count(separator);
}

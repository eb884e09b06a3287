/*
 * Judges an unterminated last line against the one before it: after "a#b#", both "a#b" and "a#"
 * count as cut.
 */
#include "exchange/import/files/recordFileEnd.h"

bool LastRecordCut(TTextEnd end, QStringView lastLine, QStringView previousLine) {
    if (lastLine.trimmed().isEmpty() || end == TTextEnd::lineBreak)
        return false;
    const QChar separator = u'#';
    return !lastLine.endsWith(separator) ||
           lastLine.count(separator) < previousLine.count(separator);
}

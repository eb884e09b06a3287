#pragma once
// The end of a file of records: every record of the exchange files and of the ERP's answers is
// one line whose fields are each followed by "#". A writer that dies or finds the disk full
// leaves its last record cut short, and a reader must not take it for a whole one.

#include "foundation/files/fileHelpers.h"

#include <QStringView>

// Whether the file's last line, as read (lastLine, with previousLine before it, empty when there
// is none), is a record its writer did not finish: the text read does not end with a line break
// (end, as the load told it), and the line does not end with "#" or has fewer fields than the
// line before it. A blank last line is no record. Looks at what was read only: the file is never
// opened again, as its name may lead to another file, or a named pipe, by now.
bool LastRecordCut(TTextEnd end, QStringView lastLine, QStringView previousLine);

// LastRecordCut over all the lines of the file as read (a QStringList, TTextLines).
template <class Lines> bool LastRecordCut(TTextEnd end, const Lines& lines) {
    const qsizetype count = lines.size();
    return count > 0 && LastRecordCut(end, QStringView(lines[count - 1]),
                                      count > 1 ? QStringView(lines[count - 2]) : QStringView());
}

#pragma once
// The file of the differential import of one query kind: the records of the last import, so
// that the next one asks abas only for the records changed since and takes the others from
// here. "<base name of the kind>.diff" in the working folder, UTF-8 with byte-order mark:
//     LastDiff=<start of the query that wrote the file, yyyymmddhhnnss, local time>
//     LastFullDiff=<start of the last full import of the kind>
//     ConfigDate=<ConfigDate of the query definition used>
//     BeginData
//     <one record per line: its output values, each followed by "#"; the first is its ID>
// A "#" or "%" within a value is escaped (EscapeHashSeparator), so such a value reads back as
// it was written instead of shifting the columns after it.

#include "foundation/dateTime.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class TviewerDiffImportState {
    vdsNoDiff,       // no differential import
    vdsFullImport,   // every record from abas; the file is written anew
    vdsReadNewData,  // the changed records from abas, then
    vdsReadFromFile, // the others from the file
};

struct TEdpDiffFile {
    TDateTime LastDiff = 0;
    TDateTime LastFullDiff = 0;
    QString ConfigDate; // as written, "yyyymmddhhnnss"
    QStringList records;

    // The file's content; none when it is missing, cannot be read or has no "BeginData" line.
    static std::optional<TEdpDiffFile> Load(const QString& aFileName);
    // Whether the import must be full: no usable file, no earlier import, the last full import
    // longer than aMaxDays ago, or another definition than the one the file was written with
    // (compared as time stamp texts, to the second).
    static bool NeedsFullImport(const std::optional<TEdpDiffFile>& aFile, TDateTime aNow,
                                int aMaxDays, const QString& aConfigDate);
    // The head lines of a new file, up to and including "BeginData".
    static QStringList Head(TDateTime aLastDiff, TDateTime aLastFullDiff,
                            const QString& aConfigDate);
    static QString RecordLine(const QStringList& aValues);
    static QStringList RecordValues(const QString& aLine);
};

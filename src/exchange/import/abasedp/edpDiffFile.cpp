/*
 * Converts between the lines of the differential import's file and its values: a head of key=value
 * lines closed by "BeginData", then the records. Load yields a TEdpDiffFile or none, and
 * NeedsFullImport judges that result, so both an unreadable file and a missing time stamp end in a
 * full import. Head and RecordLine build the lines of a new file; RecordValues undoes RecordLine.
 */
#include "exchange/import/abasedp/edpDiffFile.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"

namespace {
const QString beginData = QStringLiteral("BeginData");

// A time stamp of the head; 0 for one that is missing or no time stamp.
TDateTime HeadTime(const QString& text) {
    try {
        return text.isEmpty() ? 0 : TimestampToDateTime(text);
    } catch (const EViewerError&) {
        return 0;
    }
}
} // namespace

std::optional<TEdpDiffFile> TEdpDiffFile::Load(const QString& aFileName) {
    QStringList lines;
    try {
        LoadUtf8TextFile(lines, aFileName, unboundedFileSize, TLinkAtName::refuse);
    } catch (const EViewerError&) {
        return std::nullopt;
    }
    const qsizetype begin = lines.indexOf(beginData);
    if (begin < 0)
        return std::nullopt;
    TEdpDiffFile file;
    for (qsizetype i = 0; i < begin; ++i) {
        const QStringList keyValue = SplitToArray(lines[i], QStringLiteral("="), true);
        const QString value = keyValue.value(1);
        // Other keys are passed over, and a missing key leaves its field at the default.
        if (keyValue[0] == u"LastDiff")
            file.LastDiff = HeadTime(value);
        else if (keyValue[0] == u"LastFullDiff")
            file.LastFullDiff = HeadTime(value);
        else if (keyValue[0] == u"ConfigDate")
            file.ConfigDate = value;
    }
    file.records = lines.mid(begin + 1);
    return file;
}

bool TEdpDiffFile::NeedsFullImport(const std::optional<TEdpDiffFile>& aFile, TDateTime aNow,
                                   int aMaxDays, const QString& aConfigDate) {
    // The test for a file comes first because the others dereference it. With aMaxDays 7 and a
    // last full import at day 100.0, day 107.0 may still be differential, while 107.5 gives 100.5
    // > 100.0 and a full import.
    return !aFile || aFile->LastDiff <= 0 || aNow - aMaxDays > aFile->LastFullDiff ||
           aFile->ConfigDate != aConfigDate;
}

QStringList TEdpDiffFile::Head(TDateTime aLastDiff, TDateTime aLastFullDiff,
                               const QString& aConfigDate) {
    return {QStringLiteral("LastDiff=") + DateTimeToTimestamp(aLastDiff),
            QStringLiteral("LastFullDiff=") + DateTimeToTimestamp(aLastFullDiff),
            QStringLiteral("ConfigDate=") + aConfigDate, beginData};
}

QString TEdpDiffFile::RecordLine(const QStringList& aValues) {
    QString line;
    for (const QString& value : aValues)
        line += EscapeHashSeparator(value) + u'#';
    return line;
}

QStringList TEdpDiffFile::RecordValues(const QString& aLine) {
    QStringList values = aLine.split(u'#');
    values.removeLast(); // the empty part after the last "#"
    // Unescaping must follow the split: a "#" restored earlier would cut its value in two.
    for (QString& value : values)
        value = UnescapeHashSeparator(value);
    return values;
}

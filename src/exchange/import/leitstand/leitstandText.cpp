/*
 * Converts the texts of the control-station files into fields, dates, times, colours and paths.
 * ReadLeitstandRecords splits a file into records; ForEachLeitstandRecord then wraps each one in a
 * number format and hands it to the importer's callback, which can use the converters here. A text
 * that does not convert raises EConvertError, which that loop catches to add the record's number.
 * The only shared state is the two constant number formats.
 */
#include "exchange/import/leitstand/leitstandText.h"

#include "data/base/dataGeneric.h"
#include "data/calendar/dataCalendar.h"
#include "exchange/import/records/recordFields.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>

QStringList LeitstandFields(const QString& line, QChar separator) {
    // Empty fields are kept, so that a field's index does not depend on its neighbours.
    QStringList fields = line.split(separator);
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

QList<QStringList> ReadLeitstandRecords(const QString& fileName, QChar separator) {
    QStringList lines;
    LoadAnsiTextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    QList<QStringList> records;
    records.reserve(lines.size());
    // Blankness is tested on a trimmed copy, while the line itself is split untrimmed: trimming it
    // would drop leading tabs and shift the fields. Skipped lines do not count in the record
    // numbers of error messages.
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            records.append(LeitstandFields(line, separator));
    return records;
}

namespace {

TFormatSettings WithDecimalSeparator(QChar separator) {
    TFormatSettings format;
    format.DecimalSeparator = separator;
    format.ThousandSeparator = separator == u',' ? u'.' : u',';
    format.DateSeparator = u'.';
    format.TimeSeparator = u':';
    return format;
}

[[noreturn]] void RaiseNoDate(const QString& text) {
    throw EConvertError(Translate(QStringLiteral("'%1' ist kein gültiges Datum.")).arg(text));
}

int DateNumber(QStringView digits, const QString& text) {
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt accepts a sign, which a part of a date must not have.
    if (!ok || digits.isEmpty() || digits.front() == u'-' || digits.front() == u'+')
        RaiseNoDate(text);
    return value;
}

// The year of a two-digit year: within the hundred years from 70 years before the current one.
int WindowedYear(int twoDigits) {
    // In 2030 the window starts at 1960 and century is 1900: 60 gives 1960, while 59 gives 1959,
    // which lies before the window and becomes 2059.
    const int windowStart = DecodeDate(Now()).year - 70;
    const int century = windowStart - windowStart % 100;
    const int year = century + twoDigits;
    return year < windowStart ? year + 100 : year;
}

} // namespace

const TFormatSettings& LeitstandCommaFormat() {
    static const TFormatSettings format = WithDecimalSeparator(u',');
    return format;
}

const TFormatSettings& LeitstandPointFormat() {
    static const TFormatSettings format = WithDecimalSeparator(u'.');
    return format;
}

TDateTime LeitstandDate(const QString& text) {
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || (parts[2].size() != 2 && parts[2].size() != 4))
        RaiseNoDate(text);
    const int day = DateNumber(parts[0], text);
    const int month = DateNumber(parts[1], text);
    const int year = parts[2].size() == 2 ? WindowedYear(DateNumber(parts[2], text))
                                          : DateNumber(parts[2], text);
    TDateTime date = 0;
    // Numbers that form no calendar date, such as 31.02.2030, fail here.
    if (!TryEncodeDate(year, month, day, date))
        RaiseNoDate(text);
    return date;
}

TDateTime LeitstandDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0)
        return LeitstandDate(trimmed);
    return LeitstandDate(trimmed.left(blank)) + LeitstandTimeOfDay(trimmed.mid(blank + 1));
}

double LeitstandTimeOfDay(const QString& text) {
    const QString trimmed = text.trimmed();
    // Without a blank lastIndexOf gives -1, so the whole text is taken as the time.
    const QString time = trimmed.mid(trimmed.lastIndexOf(u' ') + 1);
    return TimeOfDayFromText(time, LeitstandCommaFormat());
}

TColor LeitstandColour(const QString& text) {
    return StringToColor(text);
}

TColor LeitstandCustomerColour(const QString& text) {
    if (text.isEmpty() || text == u"0")
        return clNone;
    if (text.size() == 9)
        return LeitstandColour(text);
    // For #FF8040 the components are 255, 128 and 64; the first character is not looked at. The
    // length test catches a cut last pair: #FF804 would otherwise read 4 as blue.
    const auto component = [&text](qsizetype from) {
        bool ok = false;
        const int value = text.mid(from, 2).toInt(&ok, 16);
        if (!ok || text.size() < from + 2)
            throw EConvertError(
                Translate(QStringLiteral("'%1' ist kein gültiger Farbwert.")).arg(text));
        return value;
    };
    return RGBToColor(component(1), component(3), component(5));
}

QString LeitstandFolder(const QString& setting, const QString& dataFolder) {
    return LocalPath(setting).isEmpty() ? dataFolder : LocalPathIn(dataFolder, setting);
}

std::optional<QString> FindLeitstandFile(const QString& name, const QString& dataFolder,
                                         const QString& secondFolder) {
    // An empty second folder only means that the data folder is searched twice.
    for (const QString& folder : {dataFolder, LeitstandFolder(secondFolder, dataFolder)}) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return std::nullopt;
}

void ForEachLeitstandRecord(const QList<QStringList>& records, const TFormatSettings& format,
                            const std::function<void(const TviewerRecordFields&)>& read) {
    for (qsizetype index = 0; index < records.size(); ++index) {
        const TviewerRecordFields record(records[index], format, static_cast<int>(index) + 1);
        try {
            read(record);
        } catch (const EConvertError& error) {
            // The first failure ends the loop, but what the callback did for earlier records
            // stays. Exceptions of unrelated types pass through unchanged.
            throw EConvertError(
                FormatPlaceholders(Translate(QStringLiteral("Fehler in Satz %s: %s")),
                                   {QString::number(record.Number()), error.Message()}));
        }
    }
}

#pragma once
// The text conventions of the control-station file set: 8-bit text files of one record per
// line with trimmed fields, dates "dd.mm.yyyy" (or "dd.mm.yy") with times "hh:nn", numbers with
// "," in the main and resource files and "." in the others, colour texts, and the folders in
// which the companion files are looked for.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/text/formatSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The records of a file in the system code page: each non-blank line split at the separator,
// every field trimmed. Raises EFileError when the file cannot be read.
QList<QStringList> ReadLeitstandRecords(const QString& fileName, QChar separator);
// The fields of one line, split at the separator and trimmed.
QStringList LeitstandFields(const QString& line, QChar separator);

// The number formats of the set. The main file and the resource file write decimals with ",",
// the files read after the resource file with ".". The order quantity, which the control
// station writes in its machine's regional format, is read with "," as well, so that a plan
// reads the same on every machine.
const TFormatSettings& LeitstandCommaFormat();
const TFormatSettings& LeitstandPointFormat();

// A date "dd.mm.yyyy" or "dd.mm.yy"; a two-digit year is the year with those last digits within
// the hundred years that begin 70 years before the current year. Raises EConvertError.
TDateTime LeitstandDate(const QString& text);
// A date optionally followed by a blank and a time "hh:nn" or "hh:nn:ss"; 0 for an empty text.
// Raises EConvertError.
TDateTime LeitstandDateTime(const QString& text);
// The time of day of a time "hh:nn[:ss]" or of a date-time text whose date does not count.
// Raises EConvertError.
double LeitstandTimeOfDay(const QString& text);

// A colour text: a colour constant name ("clRed"), or a number in decimal or in hexadecimal
// with a leading "$" (low byte red). Raises EConvertError.
TColor LeitstandColour(const QString& text);
// The customer colour of the main file: "0" or empty is none; nine characters are a colour
// text; otherwise characters 2-3, 4-5 and 6-7 (counted from 1) are red, green and blue in
// hexadecimal. Raises EConvertError for a text that is none of these.
TColor LeitstandCustomerColour(const QString& text);

// A folder of the settings as a local folder: an empty one is the data folder, a relative one
// counts from the data folder.
QString LeitstandFolder(const QString& setting, const QString& dataFolder);
// A companion file: under its name in the data folder when it is there, else in the second
// folder (a folder of the settings, see LeitstandFolder); empty when it is in neither.
std::optional<QString> FindLeitstandFile(const QString& name, const QString& dataFolder,
                                         const QString& secondFolder);

class TviewerRecordFields;

// Calls read for every record, bounds-checked fields in the number format. A record that does
// not convert ends the reading with an EConvertError naming its number (from 1) and the reason.
void ForEachLeitstandRecord(const QList<QStringList>& records, const TFormatSettings& format,
                            const std::function<void(const TviewerRecordFields&)>& read);

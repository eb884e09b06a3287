#pragma once
// What every writer of the file export shares: the export's run state (settings, number
// format, text form, selection, the warning flags), the lines of one file in table form or as
// abas batch records, and the guard that keeps a value from breaking the records on the ERP
// side.
//
// Batch records, as the abas batch import reads them (every line ends with CR LF):
//   "EDI|1|UPDATE||REF|<key>|"        opens the block of the record with that ERP key
//   "EDI|1|UPDATE|9:1|NUMSW|<no>|"    opens the block of a work order given by its number
//   "EDI|1|UPDATE|3:1|NUMSW|<no>|"    opens the block of a customer-order head by its number
//   "SFV|1|<key>|<field>|<value>|"    one field value (the key is empty in a work-order block)
//   "COM|1|"                          closes the block

#include "data/base/dataRoutines.h"
#include "data/propertyFormat.h"
#include "foundation/dateTime.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "foundation/text/formatSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class TConfig;
class TviewerData;

// A copy of the user's regional settings with "." as decimal and "," as thousands separator:
// the number and date format of every export file.
TFormatSettings ExportNumberSettings();

// Interface data of version 3.21 and later have a free-text column after the columns of an
// operation or order line, also when no free text is written.
bool HasFreeTextColumn(const TviewerData& data);

// Replaces, in field values, every character that would end the field or the record with a
// blank: the column separator and line breaks in table form, "|" and line breaks in batch
// form. It remembers the first record so changed, for the one warning of an export.
class TviewerExportFieldGuard {
public:
    QString Clean(const QString& value, const QString& recordKey, const QString& separator);
    // Whether Clean would hand the value back as it is: it holds no line break or separator.
    static bool Keeps(QStringView value, QStringView separator);
    // Logs one warning naming the first record whose value was changed; nothing when none was.
    void WarnIfCleaned() const;

    bool Cleaned() const { return cleaned_; }

private:
    bool cleaned_ = false;
    QString firstRecordKey_;
};

// The state of one export run that every writer reads: the settings and the data set, which
// orders are exported, the format of the values (ExportNumberSettings and the settings'
// decimals), and the flags that tell the caller a free text had to be cut.
struct TviewerExportContext {
    TviewerExportContext(TviewerData& data, const TConfig& config, bool selectionOnly);

    bool IsTable() const { return textFormat == TviewerExportTextFormat::vetTable; }

    TviewerData& data;
    const TConfig& config;
    bool selectionOnly;
    TviewerExportTextFormat textFormat;
    TviewerPropertyFormat propertyFormat;
    TviewerExportFieldGuard fieldGuard;
    bool FreeAGtooLong = false;
    bool FreeOrderTooLong = false;
};

// The lines of one export file. Table lines are built field by field, each value followed by
// the separator; batch records are appended whole. Every value passes the field guard. The
// lines are kept as the file's UTF-8 bytes, each followed by CR LF, encoded a few thousand
// lines at a time: the file of a large plan is neither a million strings of their own nor one
// text twice its size.
class TviewerExportLines {
public:
    // separator: the column separator of table lines; batch records always use "|".
    TviewerExportLines(TviewerExportContext& context, QString separator);

    // --- Table form -----------------------------------------------------------------------
    // A line of the record with that key (named by the field guard's warning).
    void BeginLine(const QString& recordKey);
    // The value and the separator.
    void AddField(QStringView value);
    // The instant as PropertyTimeText writes it in that mode.
    void AddTimeField(TviewerExportTimeMode mode, TDateTime value);
    // An empty column: the separator alone.
    void AddEmptyField() { AddField(QStringView()); }
    void EndLine();

    // --- Batch form -----------------------------------------------------------------------
    void OpenBlock(const QString& key);
    void OpenWorkOrderBlock(const QString& orderNumber);
    void OpenCustomerHeadBlock(const QString& headNumber);
    // "SFV|1|<key>|<field>|<value>|", the value cleaned.
    void AddRecord(const QString& key, const QString& fieldName, const QString& value);
    // AddRecord only for a value that is not empty.
    void AddRecordIfSet(const QString& key, const QString& fieldName, const QString& value);
    void CloseBlock();
    // A line exactly as given, for the records whose form the ERP side relies on though it
    // differs from the rule above.
    void AddVerbatim(const QString& line);

    // --- Both forms -----------------------------------------------------------------------
    // A free text cut to the 2500 characters the ERP takes (tooLong set when it had to be
    // cut): a field in table form, the record "yfeintxt" of the key in batch form.
    void AddFreeText(const QString& key, QString text, bool& tooLong);

    TviewerExportContext& Context() const { return context_; }
    bool IsEmpty() const { return textLength_ == 0 && !encodedAny_; }
    // The lines without their line breaks; not for lines that stream into a file.
    QStringList Lines();
    // The lines encoded from now on go into the file (through a temporary one) instead of
    // staying in memory until SaveToFile: for the files of every operation, whose bytes would
    // otherwise add to the peak of a batch run. Raises EFileError when the temporary file
    // cannot be made.
    void StreamInto(const QString& fileName);
    // Writes the lines as UTF-8 without byte-order mark, through a temporary file as
    // SaveExportFile does; lines that stream into a file complete that file (the name is the
    // one they stream into) and are no longer held.
    void SaveToFile(const QString& fileName);

private:
    TviewerExportContext& context_;
    const QString separator_;
    // The separator's first character, which the screen of a field looks for; a line break
    // stands in for an empty separator.
    char16_t separatorStart_;
    // Whether a time stamp, digits and a sign, could hold the separator: only then does the
    // field guard look at it.
    bool stampMayHoldSeparator_;
    TTimestampWriter stamps_;
    // Room for count more characters after the text; the writer moves textLength_ on. Asked
    // for every field: the rare growth is a call of its own.
    char16_t* Room(qsizetype count) {
        if (textLength_ + count > static_cast<qsizetype>(text_.size()))
            Grow(textLength_ + count);
        return text_.data() + textLength_;
    }
    void Grow(qsizetype length);
    // Copies the value after the text when it holds neither a line break nor the separator
    // (screened as it is copied); false, with nothing added, when the field guard must clean it.
    bool AppendIfKept(QStringView value);
    void Append(QStringView text);
    void AppendSeparator();
    // The line break after a line or record, and the encoding once the lines are many.
    void EndRecord();
    // Encodes the lines of the text into bytes once they are many.
    void EncodeWhenLong();
    void EncodeText();

    // The lines encoded so far, a chunk per encoding: one growing array would be copied
    // whole at each growth, holding the file's bytes twice for a moment.
    std::vector<QByteArray> chunks_;
    std::unique_ptr<TAtomicFileWriter> stream_; // the file the chunks go to instead
    bool encodedAny_ = false;
    QByteArray encoded_; // the scratch space of the encoding, kept for the next chunk
    // The lines since, as plain UTF-16: the first textLength_ characters of text_, whose
    // storage is kept for the next lines. Fields are written straight into it.
    std::vector<char16_t> text_;
    qsizetype textLength_ = 0;
    QString lineKey_; // of the table line being built
};

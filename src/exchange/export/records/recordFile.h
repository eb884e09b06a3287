#pragma once
// The 8-bit record files of the standard interface that the program writes line by line
// (master data, batch results): every field followed by "#", every line by CR LF. Each field
// is encoded on its own, in the system code page or, where a layout asks for it, in UTF-8, so
// that one line may mix both; the file is therefore built from bytes, not through one text
// codec.

#include "exchange/export/exportFormat.h"
#include "foundation/files/fileHelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TviewerRecordFile {
public:
    // A record of the entity with that key (named by the field guard's warning).
    void BeginRecord(const QString& recordKey) { recordKey_ = recordKey; }
    // The value and "#". A "#" or line break in the value would end the field or the record:
    // it is replaced by a blank, and the file's warning names the first record so changed.
    void AddField(const QString& value, TTextEncoding encoding = TTextEncoding::Ansi);
    void EndRecord();
    // A line exactly as given, in the system code page.
    void AddLine(const QString& line);
    // A record in the code page whose fields are set apart by " # " and closed by " #", each
    // cleaned as AddField cleans it.
    void AddSpacedRecord(const QString& recordKey, const QStringList& fields);

    // Writes the lines through a temporary file that replaces the file only once complete,
    // then warns once when a value had to be changed. Raises EFileError on failure.
    void SaveToFile(const QString& fileName) const;

private:
    QByteArray bytes_;
    QString recordKey_;
    TviewerExportFieldGuard fieldGuard_;
};

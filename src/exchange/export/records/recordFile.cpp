/*
 * Collects records as bytes in memory and writes them out in one go; a caller names the record,
 * adds its fields, ends it and finally saves.
 */
#include "exchange/export/records/recordFile.h"

#include "foundation/text/codepage1252.h"

namespace {

const QString recordFieldEnd = QStringLiteral("#");
const QByteArray recordLineBreak = QByteArrayLiteral("\r\n");

} // namespace

void TviewerRecordFile::AddField(const QString& value, TTextEncoding encoding) {
    const QString cleaned = fieldGuard_.Clean(value, recordKey_, recordFieldEnd);
    // The closing "#" is added after encoding as a raw byte, which is the same in both encodings.
    bytes_ += encoding == TTextEncoding::UTF8 ? cleaned.toUtf8() : EncodeCp1252(cleaned);
    bytes_ += '#';
}

void TviewerRecordFile::EndRecord() {
    bytes_ += recordLineBreak;
}

void TviewerRecordFile::AddLine(const QString& line) {
    bytes_ += EncodeCp1252(line);
    bytes_ += recordLineBreak;
}

void TviewerRecordFile::AddSpacedRecord(const QString& recordKey, const QStringList& fields) {
    BeginRecord(recordKey);
    QStringList cleaned;
    cleaned.reserve(fields.size());
    for (const QString& field : fields)
        cleaned.append(fieldGuard_.Clean(field, recordKey_, recordFieldEnd));
    AddLine(cleaned.join(QStringLiteral(" # ")) + QStringLiteral(" #"));
}

void TviewerRecordFile::SaveToFile(const QString& fileName) const {
    WriteFileAtomically(fileName, bytes_);
    // Comes after the write, so a failed write raises without this warning.
    fieldGuard_.WarnIfCleaned();
}

#include "exchange/export/exportFormat.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "exchange/export/exportFiles.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace {

const QString batchSeparator = QStringLiteral("|");
const QString lineBreak = QStringLiteral("\r\n");

// The ERP cuts longer free texts.
constexpr qsizetype maxFreeTextLength = 2500;

} // namespace

TFormatSettings ExportNumberSettings() {
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u'.';
    settings.ThousandSeparator = u',';
    return settings;
}

bool HasFreeTextColumn(const TviewerData& data) {
    return data.versionMajor > 3 || (data.versionMajor == 3 && data.versionMinor > 20);
}

// --- Field guard ------------------------------------------------------------------------------

namespace {

// Whether one of four characters read as one word is '\r' or below, or is c: false only when
// none is. (A lane below n makes (x - n) & ~x set its top bit; a borrow from it can mark a
// higher lane too, but never when no lane is below n.)
bool MayHold(quint64 four, char16_t c) {
    constexpr quint64 ones = 0x0001000100010001;
    constexpr quint64 tops = 0x8000800080008000;
    const auto hasBelow = [](quint64 lanes, quint64 n) {
        return (lanes - ones * n) & ~lanes & tops;
    };
    return (hasBelow(four, u'\r' + 1) | hasBelow(four ^ (ones * c), 1)) != 0;
}

// The character that the screen for a separator looks for: its first; without a separator a
// line break stands in, found anyway.
char16_t SeparatorStart(QStringView separator) {
    return separator.isEmpty() ? u'\n' : separator.front().unicode();
}

// Whether the value holds a line break or the separator. One pass: the guard looks at every
// field of an export, most of them a few characters long.
bool BreaksRecord(QStringView value, QStringView separator) {
    const char16_t separatorStart = SeparatorStart(separator);
    const char16_t* const end = value.utf16() + value.size();
    const char16_t* at = value.utf16();
    // Four characters at a time while none of them needs a closer look.
    for (; end - at >= 4; at += 4) {
        quint64 four;
        std::memcpy(&four, at, sizeof four);
        if (MayHold(four, separatorStart))
            break;
    }
    for (; at != end; ++at) {
        if (*at > u'\r' && *at != separatorStart)
            continue; // nearly every character: one look
        if (*at == u'\r' || *at == u'\n')
            return true;
        if (*at == separatorStart && QStringView(at, end).startsWith(separator))
            return true;
    }
    return false;
}

} // namespace

bool TviewerExportFieldGuard::Keeps(QStringView value, QStringView separator) {
    return !BreaksRecord(value, separator);
}

QString TviewerExportFieldGuard::Clean(const QString& value, const QString& recordKey,
                                       const QString& separator) {
    // Most values hold none of these: they are returned without a copy.
    if (Keeps(value, separator))
        return value;
    QString cleaned = value;
    if (!separator.isEmpty())
        cleaned.replace(separator, QStringLiteral(" "));
    cleaned.replace(u'\r', u' ').replace(u'\n', u' ');
    if (!cleaned_) {
        cleaned_ = true;
        firstRecordKey_ = recordKey;
    }
    return cleaned;
}

void TviewerExportFieldGuard::WarnIfCleaned() const {
    if (!cleaned_)
        return;
    viewerLog().AddMessageWarn(
        Translate(QStringLiteral("Trennzeichen und Zeilenumbrüche in exportierten Werten wurden "
                                 "durch Leerzeichen ersetzt, zuerst im Datensatz %1."))
            .arg(firstRecordKey_),
        TviewerLogComponent::vlcRemain);
}

// --- Context ----------------------------------------------------------------------------------

TviewerExportContext::TviewerExportContext(TviewerData& data, const TConfig& config,
                                           bool selectionOnly)
    : data(data), config(config), selectionOnly(selectionOnly), textFormat(config.exportTextFormat),
      propertyFormat(TviewerPropertyFormat::FromSettings(config, ExportNumberSettings())) {}

// --- Lines ------------------------------------------------------------------------------------

namespace {

bool IsStampCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'-';
}

} // namespace

TviewerExportLines::TviewerExportLines(TviewerExportContext& context, QString separator)
    : context_(context), separator_(std::move(separator)),
      separatorStart_(SeparatorStart(separator_)),
      stampMayHoldSeparator_(!separator_.isEmpty() &&
                             std::all_of(separator_.begin(), separator_.end(), IsStampCharacter)) {}

void TviewerExportLines::BeginLine(const QString& recordKey) {
    lineKey_ = recordKey;
}

void TviewerExportLines::AddField(QStringView value) {
    // Nearly every field is kept: it is copied as it is screened, not through a copy of the
    // text.
    if (!AppendIfKept(value))
        Append(context_.fieldGuard.Clean(value.toString(), lineKey_, separator_));
    AppendSeparator();
}

Q_NEVER_INLINE void TviewerExportLines::Grow(qsizetype length) {
    text_.resize(std::max(static_cast<std::size_t>(length), 2 * text_.size()));
}

bool TviewerExportLines::AppendIfKept(QStringView value) {
    const char16_t* const in = value.utf16();
    const qsizetype count = value.size();
    char16_t* const out = Room(count);
    qsizetype at = 0;
    // Four characters at a time while none of them needs a closer look, then one by one.
    for (; count - at >= 4; at += 4) {
        quint64 four;
        std::memcpy(&four, in + at, sizeof four);
        if (MayHold(four, separatorStart_))
            break;
        std::memcpy(out + at, &four, sizeof four);
    }
    for (; at != count; ++at) {
        if (in[at] <= u'\r' || in[at] == separatorStart_)
            break;
        out[at] = in[at];
    }
    // A character that may break the record: the exact test decides.
    if (at != count) {
        if (BreaksRecord(value, separator_))
            return false;
        std::copy(in + at, in + count, out + at);
    }
    textLength_ += count;
    return true;
}

void TviewerExportLines::AppendSeparator() {
    if (separator_.size() != 1) {
        Append(separator_);
        return;
    }
    *Room(1) = separatorStart_; // nearly always one character
    ++textLength_;
}

void TviewerExportLines::AddTimeField(TviewerExportTimeMode mode, TDateTime value) {
    if (mode != TviewerExportTimeMode::vetmTimestamp) {
        AddField(PropertyTimeText(mode, value));
        return;
    }
    // The mode of nearly every time column: written without a string of its own.
    if (stampMayHoldSeparator_) {
        char16_t digits[maxTimestampLength];
        AddField(QStringView(digits, stamps_.Write(digits, value)));
        return;
    }
    char16_t* const stamp = Room(maxTimestampLength);
    textLength_ += stamps_.Write(stamp, value) - stamp;
    AppendSeparator();
}

void TviewerExportLines::EndLine() {
    EndRecord();
}

void TviewerExportLines::OpenBlock(const QString& key) {
    AddVerbatim(QStringLiteral("EDI|1|UPDATE||REF|") + key + u'|');
}

void TviewerExportLines::OpenWorkOrderBlock(const QString& orderNumber) {
    AddVerbatim(QStringLiteral("EDI|1|UPDATE|9:1|NUMSW|") + orderNumber + u'|');
}

void TviewerExportLines::OpenCustomerHeadBlock(const QString& headNumber) {
    AddVerbatim(QStringLiteral("EDI|1|UPDATE|3:1|NUMSW|") + headNumber + u'|');
}

void TviewerExportLines::AddRecord(const QString& key, const QString& fieldName,
                                   const QString& value) {
    AddVerbatim(
        BuildSFVLine(key, fieldName, context_.fieldGuard.Clean(value, key, batchSeparator)));
}

void TviewerExportLines::AddRecordIfSet(const QString& key, const QString& fieldName,
                                        const QString& value) {
    if (!value.isEmpty())
        AddRecord(key, fieldName, value);
}

void TviewerExportLines::CloseBlock() {
    AddVerbatim(QStringLiteral("COM|1|"));
}

void TviewerExportLines::AddVerbatim(const QString& line) {
    Append(line);
    EndRecord();
}

void TviewerExportLines::Append(QStringView text) {
    std::copy_n(text.utf16(), text.size(), Room(text.size()));
    textLength_ += text.size();
}

void TviewerExportLines::EndRecord() {
    Append(lineBreak);
    EncodeWhenLong();
}

void TviewerExportLines::EncodeWhenLong() {
    // A few thousand lines at a time: the text stays small enough to be reused in the cache.
    constexpr qsizetype encodeFrom = 1 << 16;
    if (textLength_ >= encodeFrom)
        EncodeText();
}

void TviewerExportLines::EncodeText() {
    if (textLength_ == 0)
        return;
    QStringEncoder encoder(QStringConverter::Utf8);
    encoded_.resize(encoder.requiredSpace(textLength_));
    const char* end =
        encoder.appendToBuffer(encoded_.data(), QStringView(text_.data(), textLength_));
    const QByteArrayView chunk(encoded_.constData(), end - encoded_.constData());
    if (stream_)
        stream_->Write(chunk);
    else
        chunks_.emplace_back(chunk.toByteArray());
    encodedAny_ = true;
    textLength_ = 0; // the storage stays for the next lines
}

void TviewerExportLines::AddFreeText(const QString& key, QString text, bool& tooLong) {
    if (text.size() > maxFreeTextLength) {
        text.truncate(maxFreeTextLength);
        tooLong = true;
    }
    if (context_.IsTable())
        AddField(text);
    else
        AddRecord(key, QStringLiteral("yfeintxt"), text);
}

QStringList TviewerExportLines::Lines() {
    Q_ASSERT(!stream_);
    EncodeText();
    QByteArray bytes;
    for (const QByteArray& chunk : chunks_)
        bytes += chunk;
    QStringList lines = QString::fromUtf8(bytes).split(lineBreak);
    lines.removeLast(); // after the last line break
    return lines;
}

void TviewerExportLines::StreamInto(const QString& fileName) {
    stream_ = std::make_unique<TAtomicFileWriter>(fileName);
    for (const QByteArray& chunk : chunks_)
        stream_->Write(chunk);
    chunks_.clear();
}

void TviewerExportLines::SaveToFile(const QString& fileName) {
    EncodeText();
    if (stream_) {
        stream_->Commit();
        stream_.reset();
        return;
    }
    TAtomicFileWriter file(fileName);
    for (const QByteArray& chunk : chunks_)
        file.Write(chunk);
    file.Commit();
}

#include "exchange/export/exportFormat.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "exchange/export/exportFiles.h"
#include "foundation/config.h"
#include "foundation/log.h"
#include "foundation/translate.h"

namespace {

const QString batchSeparator = QStringLiteral("|");

// The ERP cuts longer free texts.
constexpr qsizetype maxFreeTextLength = 2500;

} // namespace

TFormatSettings ExportNumberSettings() {
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u'.';
    settings.ThousandSeparator = u',';
    return settings;
}

QString OneOrZero(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool HasFreeTextColumn(const TviewerData& data) {
    return data.versionMajor > 3 || (data.versionMajor == 3 && data.versionMinor > 20);
}

// --- Field guard ------------------------------------------------------------------------------

QString TviewerExportFieldGuard::Clean(const QString& value, const QString& recordKey,
                                       const QString& separator) {
    const auto breaksRecord = [&value, &separator] {
        return value.contains(u'\r') || value.contains(u'\n') ||
               (!separator.isEmpty() && value.contains(separator));
    };
    // Most values hold none of these: they are returned without a copy.
    if (!breaksRecord())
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
      numberSettings(ExportNumberSettings()) {}

// --- Progress -------------------------------------------------------------------------------

TviewerExportProgress::TviewerExportProgress(int total, int threshold, int step)
    : shown_(total > threshold), step_(step) {
    if (shown_)
        viewerLog().ShowProgress(total);
}

TviewerExportProgress::~TviewerExportProgress() {
    if (shown_)
        viewerLog().HideProgress();
}

void TviewerExportProgress::Advance(int items) {
    const int before = handled_ / step_;
    handled_ += items;
    if (shown_ && handled_ / step_ != before)
        viewerLog().SetProgress(handled_);
}

// --- Lines ------------------------------------------------------------------------------------

TviewerExportLines::TviewerExportLines(TviewerExportContext& context, QString separator)
    : context_(context), separator_(std::move(separator)) {}

void TviewerExportLines::BeginLine(const QString& recordKey) {
    line_.clear();
    lineKey_ = recordKey;
}

void TviewerExportLines::AddField(const QString& value) {
    line_ += context_.fieldGuard.Clean(value, lineKey_, separator_);
    line_ += separator_;
}

void TviewerExportLines::EndLine() {
    lines_.append(line_);
    line_.clear();
}

void TviewerExportLines::OpenBlock(const QString& key) {
    lines_.append(QStringLiteral("EDI|1|UPDATE||REF|") + key + u'|');
}

void TviewerExportLines::OpenWorkOrderBlock(const QString& orderNumber) {
    lines_.append(QStringLiteral("EDI|1|UPDATE|9:1|NUMSW|") + orderNumber + u'|');
}

void TviewerExportLines::OpenCustomerHeadBlock(const QString& headNumber) {
    lines_.append(QStringLiteral("EDI|1|UPDATE|3:1|NUMSW|") + headNumber + u'|');
}

void TviewerExportLines::AddRecord(const QString& key, const QString& fieldName,
                                   const QString& value) {
    lines_.append(
        BuildSFVLine(key, fieldName, context_.fieldGuard.Clean(value, key, batchSeparator)));
}

void TviewerExportLines::AddRecordIfSet(const QString& key, const QString& fieldName,
                                        const QString& value) {
    if (!value.isEmpty())
        AddRecord(key, fieldName, value);
}

void TviewerExportLines::CloseBlock() {
    lines_.append(QStringLiteral("COM|1|"));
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

void TviewerExportLines::SaveToFile(const QString& fileName) const {
    SaveExportFile(fileName, lines_);
}

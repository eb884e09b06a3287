/*
 * Takes records from a reader's query or from a text file, hands them one at a time to a mapper,
 * and turns what goes wrong into warnings or one final exception. A query must be opened before
 * its loop runs. Each failure of a record goes through Fail, which builds its text with FailureAt
 * and always throws, so a failed record ends the loop. Entities with an unusable or repeated key
 * are refused instead: they are warned about and unlinked, and the import goes on. The warning
 * functions pass the message id along as kind, which the caps opened per query or file count by.
 */
#include "exchange/import/records/recordLoop.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/files/recordFileEnd.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"
#include "foundation/text/unitSearch.h"

#include <QFileInfo>

namespace {

// An EViewerError carries its message as a QString and is asked for that; for other exceptions the
// bytes of what() are decoded as UTF-8.
QString ReasonOf(const std::exception& error) {
    if (const auto* viewerError = dynamic_cast<const EViewerError*>(&error))
        return viewerError->Message();
    return QString::fromUtf8(error.what());
}

QString Translated(const char* messageId) {
    return Translate(QString::fromUtf8(messageId));
}

// The text with the record number for "%d" and the reason for "%s"; the reason is not searched
// for placeholders.
QString Filled(const QString& text, int number, const QString& reason) {
    // The number goes in first, on a copy of the text, and the reason last. In the other order a
    // reason that contains "%d" would have the record number written into it.
    return FormatPlaceholders(QString(text).replace(QStringLiteral("%d"), QString::number(number)),
                              {reason});
}

} // namespace

TviewerDuplicateKeys::TviewerDuplicateKeys(const TviewerDataGenericList& list,
                                           QString objectTypeText)
    : objectTypeText_(std::move(objectTypeText)) {
    // One more than the list holds, for the empty key inserted next.
    keys_.reserve(list.Count() + 1);
    // The empty key counts as taken from the start, so an entity without a key is turned away like
    // a duplicate.
    keys_.insert(QString());
    // Entries already in the list count as the first of their key, so a record read later with the
    // same key loses against them.
    for (int index = 0; index < list.Count(); ++index)
        keys_.insert(list.Item(index)->originalID);
}

// With an empty list, the keys A, B, A give true, true, false. A key is registered when its entity
// is accepted, before the mapper appends it, so the next record is already checked against it.
bool TviewerDuplicateKeys::KeepFirst(TviewerDataGeneric& entity) {
    if (!keys_.contains(entity.originalID)) {
        keys_.insert(entity.originalID);
        return true;
    }
    TviewerDataGenericList::WarnDoubleOrigID(objectTypeText_, entity.originalID, false);
    // On false MapEntities frees the entity, so its links into the plan have to go first.
    entity.UnlinkFromPlan();
    return false;
}

void WarnUndecodedBytes(const QString& source, int line) {
    viewerLog().AddMessageWarnOf(
        TranslateLater("%s: Zeile %s enthält Zeichen, die kein UTF-8 sind."),
        {source, QString::number(line)}, TviewerLogComponent::vlcImport);
}

void LogImportWarning(const char* messageId, const QStringList& values,
                      TviewerLogComponent component) {
    LogImportWarning(QString::fromUtf8(messageId), values, component);
}

void LogImportWarning(const QString& messageId, const QStringList& values,
                      TviewerLogComponent component) {
    // The values are shortened before they are filled in, so an overlong key cannot push out the
    // message's own words.
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& value : values)
        quoted.append(ShownPeerText(value));
    // The text differs with each key, so the untranslated id is passed as the kind; warnings about
    // different records then still count together.
    viewerLog().AddMessageWarn(FormatPlaceholders(Translate(messageId), quoted), component,
                               messageId);
}

void LogImportWarningText(const QString& text, const QString& kind, TviewerCodeSite site) {
    viewerLog().AddMessageWarn(text, TviewerLogComponent::vlcImport, kind, site);
}

TviewerImportWarningSummary::TviewerImportWarningSummary(const char* messageId,
                                                         const char* summaryMessageId)
    : messageId_(messageId), summaryMessageId_(summaryMessageId) {}

void TviewerImportWarningSummary::Add(const QString& key) {
    // Counts records, while the list below holds distinct keys: adding A, A, B gives a count of 3
    // and the keys A and B.
    ++count_;
    // The size is tested first, so once ten keys are held no further search through them is made.
    if (firstKeys_.size() < shownKeys && !firstKeys_.contains(key))
        firstKeys_.append(key);
}

void TviewerImportWarningSummary::Log() const {
    // The first Add always stores its key, so a count of 1 guarantees that first() has an element.
    // The joined keys of a summary are passed as one value and are shortened as one.
    if (count_ == 1)
        LogImportWarning(messageId_, {firstKeys_.first()});
    else if (count_ > 1)
        LogImportWarning(summaryMessageId_,
                         {QString::number(count_), firstKeys_.join(QStringLiteral(", "))});
}

void ForEachFileRecord(const QString& fileName,
                       const std::function<void(const TviewerRecordFields&)>& readRecord,
                       const std::function<void(qsizetype)>& lineRead) {
    QStringList lines;
    // The whole file is loaded before the first record is handed out, so a cut end is known before
    // the mapper has built anything.
    const TTextEnd end = LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    // Lives until the function returns, so it also covers the warnings that readRecord logs.
    const TviewerWarningCap warningCap(viewerLog(), fileName);
    if (LastRecordCut(end, lines)) {
        LogImportWarningText(FormatPlaceholders(
            Translate(QStringLiteral("Die Datei %s endet mitten im Datensatz der Zeile %s. Der "
                                     "unvollständige Datensatz wird übergangen.")),
            {fileName, QString::number(lines.size())}));
        lines.removeLast();
    }
    int number = 0;
    for (const QString& line : lines) {
        // Counted before blank lines are skipped, so that the number matches the line in an
        // editor: a record, a blank line and a record are numbered 1 and 3.
        ++number;
        if (lineRead)
            lineRead(line.size());
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = SplitToArray(line, QStringLiteral("#"));
        const TviewerRecordFields record(fields, dataFormatSettings(), number);
        // The original bytes are gone after loading; the replacement character is the trace that
        // decoding leaves of them.
        if (line.contains(QChar::ReplacementCharacter))
            WarnUndecodedBytes(QFileInfo(fileName).fileName(), number);
        readRecord(record);
    }
}

// The reader and the number format are held by reference and must outlive the loop. Nothing is
// opened here.
TviewerRecordLoop::TviewerRecordLoop(TviewerImportAbas& reader, TviewerImportQuery query,
                                     const TFormatSettings& convertSettings,
                                     const TviewerFailureTexts* failureTexts)
    : reader_(reader), query_(query), convertSettings_(convertSettings),
      failureTexts_(failureTexts) {}

TviewerRecordLoop::~TviewerRecordLoop() {
    Close();
}

bool TviewerRecordLoop::Open() {
    open_ = reader_.OpenImport(query_);
    // The cap is created after the first successful opening, when the source can be named. It ends
    // with the loop object, not with Close, so warnings logged after the last record are still
    // capped.
    if (open_ && !warningCap_)
        warningCap_.emplace(viewerLog(), reader_.RecordSource());
    return open_;
}

void TviewerRecordLoop::Close() {
    // ForEach closes the query and the destructor calls this again, so a second call must do
    // nothing.
    if (!open_)
        return;
    // Cleared before the reader is called: should closing throw, the destructor does not try it
    // again.
    open_ = false;
    reader_.CloseImport();
}

bool TviewerRecordLoop::KeepValidKey(TviewerDataGeneric& entity,
                                     const TviewerRecordFields& record) const {
    const QString& key = entity.originalID;
    // One scan of every key for both: the usual key holds neither.
    const qsizetype at = unitSearch::FindEither(key, 0, QChar::ReplacementCharacter, 0);
    if (at < 0)
        return true;
    // The first hit decides the text: a key with a NUL at position 1 and a replacement character
    // at position 3 is reported for its NUL.
    const char* const refusal =
        key[at] == QChar(0)
            ? TranslateLater("%s, Zeile %s: Die ID \"%s\" enthält ein NUL-Zeichen; der Datensatz "
                             "wird übergangen.")
            : TranslateLater("%s, Zeile %s: Die ID \"%s\" enthält Bytes, die in der Kodierung der "
                             "Datei kein Zeichen sind; der Datensatz wird übergangen.");
    LogImportWarning(refusal, {reader_.RecordSource(), QString::number(record.SourceLine()), key});
    entity.UnlinkFromPlan();
    return false;
}

QString TviewerRecordLoop::FailureAt(const TviewerRecordFields& record,
                                     const std::exception& error) const {
    const QString source = reader_.RecordSource();
    const QString line = QString::number(record.SourceLine());
    // Only a field error knows its column and value; other failures are placed by source and line
    // alone.
    const auto* fieldError = dynamic_cast<const ERecordFieldError*>(&error);
    if (!fieldError)
        return FormatPlaceholders(Translate(QStringLiteral("%s, Zeile %s: %s")),
                                  {source, line, ReasonOf(error)});
    const int column = fieldError->Column();
    // Columns are counted from 0 in the code and from 1 in the message, so column 12 headed
    // "Farbe" appears as "13 (Farbe)". Where the headlines have no name for the column, value()
    // returns an empty text and the number stands alone.
    QString field = QString::number(column + 1);
    if (const QString name = reader_.Headlines.value(column); !name.isEmpty())
        field += QStringLiteral(" (") + name + u')';
    return FormatPlaceholders(
        Translate(QStringLiteral("%s, Zeile %s, Spalte %s: Der Wert \"%s\" ist ungültig. %s")),
        {source, line, field, ShownPeerText(fieldError->Value()), fieldError->Message()});
}

// May only be called from inside a catch block, because the bare throw below needs a current
// exception.
void TviewerRecordLoop::Fail(const TviewerRecordFields& record, const std::exception& error) const {
    if (!failureTexts_) {
        if (dynamic_cast<const EConvertError*>(&error))
            throw EConvertError(FailureAt(record, error));
        // Raises the original exception with its real type; throwing the parameter instead would
        // cut it down to std::exception.
        throw;
    }
    const int line = record.SourceLine();
    // Built once, so that the log line, the box and the exception name the same place.
    const QString where = FailureAt(record, error);
    viewerLog().AddMessageFail(Filled(Translated(failureTexts_->failureLine), line, where));
    const QString box = Translated(failureTexts_->boxText) + QStringLiteral("\n\r\n\r") +
                        Filled(Translate(QStringLiteral("Fehler in Zeile: %d")), line, where) +
                        QStringLiteral("\n\r") +
                        Filled(Translate(QStringLiteral("Fehlermeldung: %s")), line, where);
    DialogService().MessageDlg(box, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    // Leaves ForEach before its own Close is reached; the destructor of the loop then closes the
    // query.
    throw EViewerError(Translated(failureTexts_->raisedText) + QStringLiteral(". ") + where);
}

#pragma once
// The common loop of the record mappers of the standard interface: open a query, hand each
// record to the mapper with its number (counted from 1, the same in every mapper), and close
// the query after the last record.
//
// A mapper with failure texts handles a failure of a record itself: it writes the failure line
// with the record's line and where it failed, shows the error box through the dialog service
// (which answers silently in batch runs) and raises its own exception, which ends the import
// and names where. A mapper without failure texts lets the failure through to the driver, a
// text that does not convert named with where it stands. Where is one line: the source (the
// file), the line as an editor counts it, the column and the value.

#include "data/data.h"
#include "exchange/import/importAbas.h"
#include "exchange/import/records/recordFields.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The three texts of a failure handler (message ids): the failure line with "%d" for the
// record number and "%s" for the reason, the first line of the error box, and the message of
// the exception that ends the import.
struct TviewerFailureTexts {
    const char* failureLine;
    const char* boxText;
    const char* raisedText;
};

inline constexpr TviewerFailureTexts operationFailureTexts{
    TranslateLater("FEHLER beim Lesen der AG-Daten. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der AG-Daten ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Arbeitsgänge")};
// "Auftragsaten" is the program's text as it stands.
inline constexpr TviewerFailureTexts orderFailureTexts{
    TranslateLater("FEHLER beim Lesen der Auftragsaten. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der Auftragsdaten ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Aufträge")};
inline constexpr TviewerFailureTexts purchaseFailureTexts{
    TranslateLater("FEHLER beim Lesen der Beschaffungen. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der Beschaffungen ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Beschaffungen")};
inline constexpr TviewerFailureTexts reservationFailureTexts{
    TranslateLater("FEHLER beim Lesen der Reservierungen. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der Reservierungen ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Reservierungen")};
inline constexpr TviewerFailureTexts customerFailureTexts{
    TranslateLater("FEHLER beim Lesen der Kundendaten. Fehler in Zeile: %d. Fehlermeldung: %s."),
    TranslateLater("Beim Import der Kundendaten ist ein Fehler aufgetreten."),
    TranslateLater("Fehler beim Importieren der Kundendaten")};

// The span of the plan an entity widens: its start and its end.
struct TviewerPlanSpan {
    TDateTime start = 0;
    TDateTime end = 0;
};

// What a mapper does with each record that becomes one entity, in the order the loop calls
// it: create, read, keep (an entity that does not stay is freed), widen the plan by the span
// of an entity that stays, append.
template <class Entity> struct TviewerEntitySteps {
    std::function<std::unique_ptr<Entity>()> create;
    std::function<void(Entity&, const TviewerRecordFields&)> read;
    // Empty: every entity stays.
    std::function<bool(Entity&)> keep;
    // Empty: the entities do not widen the plan.
    std::function<TviewerPlanSpan(const Entity&)> planSpan;
    std::function<void(std::unique_ptr<Entity>)> append;
};

// The steps that make one entity of the list per record, read it with the record reader
// (records.Read(entity, record)) and append it; the list is sorted or cleaned once after the
// loop.
template <class Entity, class List, class RecordReader>
TviewerEntitySteps<Entity> AppendedTo(List& list, RecordReader& records) {
    TviewerEntitySteps<Entity> steps;
    steps.create = [&list] { return std::make_unique<Entity>(&list); };
    steps.read = [&records](Entity& entity, const TviewerRecordFields& record) {
        records.Read(entity, record);
    };
    steps.append = [&list](std::unique_ptr<Entity> entity) {
        list.AppendUnsorted(std::move(entity));
    };
    return steps;
}

// The keys of a list and of the entities read into it: an entity whose key is already among them
// is a later duplicate, turned away as soon as it is read, with the warning and the unlinking of
// the list's own cleaning (FindAndDeleteDoubleOrigID, where the first of a key stays and no entry
// without key). So a file of one record repeated 200,000 times holds one entity at a time, not
// all of them until the list is cleaned.
class TviewerDuplicateKeys {
public:
    TviewerDuplicateKeys(const TviewerDataGenericList& list, QString objectTypeText);

    // False for a later duplicate, after its warning, with its links dropped. O(1).
    bool KeepFirst(TviewerDataGeneric& entity);
    // The keep step of a mapper's entities (TviewerEntitySteps::keep).
    template <class Entity> std::function<bool(Entity&)> KeepStep() {
        return [this](Entity& entity) { return KeepFirst(entity); };
    }

private:
    QString objectTypeText_;
    QSet<QString> keys_;
};

// Warns that the record of the source (a query's caption, a file name) in the line holds bytes
// that are not UTF-8; the record is read as it is, unless its key holds them.
void WarnUndecodedBytes(const QString& source, int line);

// The loop over a file of records that no reader delivers (the ERP's result files, lists of the
// data folder; a link under its name is refused, as an exchange file's is), with its warnings
// capped per kind: calls readRecord(record) for every line of the UTF-8 file that is not blank, its
// fields cut at "#", numbered by the line (from 1), in the exchange files' number format. A line
// holding bytes that are not UTF-8 is read after a warning naming the file. A last record cut
// short (LastRecordCut: its writer died after writing its signal, say) is left out with a
// warning naming the file and the line: half a record would give its entity empty values.
// lineRead(length), when given, hears of every line read, blank ones included. Raises EFileError
// when the file cannot be read.
void ForEachFileRecord(const QString& fileName,
                       const std::function<void(const TviewerRecordFields&)>& readRecord,
                       const std::function<void(qsizetype)>& lineRead = {});
// Logs a warning of the import: the message id translated, its "%s" filled with the values in
// order, each quoted at most ShownPeerText's length: the values are a record's keys, and a line
// that is no record is one key of its whole length. The message id is the warning's kind, so
// that within a record loop (or a file's records) the warnings of one kind are capped. A
// warning never stops the import; the record it is about stays.
void LogImportWarning(const char* messageId, const QStringList& values = {},
                      TviewerLogComponent component = TviewerLogComponent::vlcImport);
void LogImportWarning(const QString& messageId, const QStringList& values = {},
                      TviewerLogComponent component = TviewerLogComponent::vlcImport);
// Logs a warning of the import whose text is already translated and filled in, capped by its
// kind as every warning is (Tviewer_log::AddMessageWarn); without one, the caller's place is its
// kind.
void LogImportWarningText(const QString& text, const QString& kind = QString(),
                          TviewerCodeSite site = TviewerCodeSite::Here());

// One warning of the import that would name a key record by record, gathered so that a file
// of many such records warns once: one record gives its own warning, more give the summary
// with their count and the first keys. A simulation-only run, which reads no items, would
// otherwise warn for every record of the items' alternatives, thousands of times.
class TviewerImportWarningSummary {
public:
    // messageId has one "%s" for the key; summaryMessageId has two, for the count of records
    // and the first keys. Both are message ids as LogImportWarning takes them.
    TviewerImportWarningSummary(const char* messageId, const char* summaryMessageId);

    void Add(const QString& key);
    // Logs the warning of the records added, if any.
    void Log() const;

private:
    static constexpr qsizetype shownKeys = 10;

    const char* messageId_;
    const char* summaryMessageId_;
    qsizetype count_ = 0;
    QStringList firstKeys_; // distinct, in the order of the records
};

class TviewerRecordLoop {
public:
    // failureTexts: the mapper's failure handler; nullptr for none.
    TviewerRecordLoop(TviewerImportAbas& reader, TviewerImportQuery query,
                      const TFormatSettings& convertSettings,
                      const TviewerFailureTexts* failureTexts = nullptr);
    // Closes a query that a failure left open.
    ~TviewerRecordLoop();
    TviewerRecordLoop(const TviewerRecordLoop&) = delete;
    TviewerRecordLoop& operator=(const TviewerRecordLoop&) = delete;

    // Opens the query; false when it delivers nothing. The warnings of its records, and of what
    // the mapper does with them until the loop ends, are capped per kind (TviewerWarningCap).
    bool Open();
    // The column names of the opened query.
    const QStringList& Headlines() const { return reader_.Headlines; }
    // The settings of the reader, by which its records are read.
    const TConfig& Settings() const { return reader_.settings(); }

    // Calls readRecord(record) for every record of the opened query, then closes it. A record
    // holding bytes that are not UTF-8 is read as it is, after a warning.
    template <class ReadRecord> void ForEach(ReadRecord readRecord) {
        int number = 0;
        while (reader_.GetNextLine()) {
            const TviewerRecordFields record = reader_.Record(convertSettings_, ++number);
            if (reader_.RecordHasUndecodedBytes())
                WarnUndecodedBytes(reader_.RecordSource(), record.SourceLine());
            try {
                readRecord(record);
            } catch (const std::exception& error) {
                Fail(record, error);
            }
        }
        Close();
    }

    // ForEach with the steps of a mapper that makes one entity per record.
    template <class Entity>
    void MapEntities(const TviewerEntitySteps<Entity>& steps, TviewerData& data) {
        ForEach([&](const TviewerRecordFields& record) {
            std::unique_ptr<Entity> entity = steps.create();
            steps.read(*entity, record);
            if (!KeepValidKey(*entity, record))
                return;
            if (steps.keep && !steps.keep(*entity))
                return;
            // Only now: an entity that is freed must not widen the plan.
            if (steps.planSpan) {
                const TviewerPlanSpan span = steps.planSpan(*entity);
                data.WidenPlanSpan(span.start, span.end);
            }
            steps.append(std::move(entity));
        });
    }

    void Close();

    // False, after a warning naming the source and the line, for an entity whose key is not
    // the one the source sent, with its links dropped. A NUL character: the key would be
    // exported as it came, and a reader of the export that ends texts at a NUL would take it
    // for another key. Bytes that are no text of the source's encoding, which the decoder
    // replaces with U+FFFD: two keys that differ only there would become one, and the export
    // would write a key the source never sent. MapEntities asks it of every entity; a mapper of
    // its own asks it itself.
    bool KeepValidKey(TviewerDataGeneric& entity, const TviewerRecordFields& record) const;

private:
    // The failure of a record: the failure handler's failure line, error box and the mapper's
    // own exception; without one, a conversion's failure raised again naming where it failed,
    // others as they came.
    [[noreturn]] void Fail(const TviewerRecordFields& record, const std::exception& error) const;
    // Where the record failed and why, on one line.
    QString FailureAt(const TviewerRecordFields& record, const std::exception& error) const;

    TviewerImportAbas& reader_;
    TviewerImportQuery query_;
    const TFormatSettings& convertSettings_;
    const TviewerFailureTexts* failureTexts_;
    bool open_ = false;
    std::optional<TviewerWarningCap> warningCap_;
};

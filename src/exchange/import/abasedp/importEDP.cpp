/*
 * Imports the query kinds over one EDP connection, one kind after the other. InitImport logs in;
 * then OpenImport, repeated GetNextLine and CloseImport handle one kind, and FinishImport saves
 * the statistics and logs out. While a query runs, the connection belongs to its thread and the
 * reader only takes lines from it. In a differential import diffState leads from the changed
 * records abas sends to the unchanged ones in the diff file, while newDiffList collects both for
 * the next file. An error kept in fLastError stops the delivery from the file, keeps the diff file
 * from being written and is reported at closing.
 */
#include "exchange/import/abasedp/importEDP.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/abasedp/edpQueryThread.h"
#include "foundation/clock.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QCoreApplication>
#include <cmath>

using enum TviewerDiffImportState;
using enum TviewerImportQuery;

namespace {
// The wait for an answer line of the connection.
constexpr int readTimeOutMs = 10000;
// The reader looks at the status window's cancel button this often while a query runs.
constexpr int edpWaitSliceMs = 100;
// File records come without any wait for the server, so their progress is reported in steps.
constexpr int fileProgressEvery = 500;
constexpr double secondsPerDay = 86400.0;

// The shifts used when there is no shift-standard file.
const QStringList builtInShifts = {
    QStringLiteral("Normal#6:00#14:00#1111100#"), QStringLiteral("Früh#6:00#14:00#1111100#"),
    QStringLiteral("Spät#14:00#22:00#1111100#"), QStringLiteral("Nacht#22:00#6:00#1111100#")};
} // namespace

TviewerImportEDP::TviewerImportEDP(const TConfig& config,
                                   std::unique_ptr<TEdpLineTransport> transport, bool unattended)
    : TviewerImportAbas(config), EDPconnection(std::move(transport)), unattended_(unattended) {
    fTimestamp = DateTimeToTimestamp(Now());
    // A press of the cancel button ends the login or the farewell that waits for the server.
    EDPconnection.procKeepResponsive = [this] {
        if (!KeepWaiting())
            EDPconnection.Cancel();
    };
}

TviewerImportEDP::~TviewerImportEDP() = default;

// Loads the old figures for the progress display, then logs in. Returns false with the reason in
// fLastError when the login fails; statistics that cannot be read cost no more than a warning.
bool TviewerImportEDP::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                  const QString& aTimestamp) {
    TviewerImportAbas::InitImport(aDebugMode, aWorkingDir, aTimestamp);
    activeEDPConfig = nullptr;
    // One deadline covers the whole unattended import, all its queries included; with a user
    // present there is none. The qint64 keeps the milliseconds from overflowing an int, which
    // would happen from about 2.1 million seconds.
    importDeadline_ = unattended_
                          ? QDeadlineTimer(qint64(config.abasEDPbatchMaxImportSeconds) * 1000)
                          : QDeadlineTimer(QDeadlineTimer::Forever);
    statistics = TEdpImportStatistics();
    try {
        statistics.Load(StatisticsFileName());
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(error.Message(), TviewerLogComponent::vlcRemain);
    }
    if (procStatusInit)
        procStatusInit(statistics.TotalCount(), statistics.TotalSeconds());

    bool passwordFromClient = false;
    const QString password = config.GetAbasEDPPassword(passwordFromClient);
    LogPasswordAndVersion(passwordFromClient);
    const QString error = EDPconnection.InitConnection({.server = config.abasEDPserver,
                                                        .port = config.abasEDPport,
                                                        .mandant = config.abasEDPmandant,
                                                        .password = password,
                                                        .timeOutMs = readTimeOutMs,
                                                        .maxExchangeMs = MaxExchangeMs(),
                                                        .forceCHM = config.abasEDPForceCHM,
                                                        .disableFOP = false});
    if (!error.isEmpty()) {
        fLastError = error;
        return false;
    }
    connected = true;
    return true;
}

void TviewerImportEDP::LogPasswordAndVersion(bool passwordFromClient) {
    // The password itself never goes into a log.
    if (passwordFromClient)
        viewerLog().AddMessageInfo(Translate(QStringLiteral("Benutze Passwort:")) +
                                   QStringLiteral(" ********"));
    else
        viewerLog().AddMessageInfo(FormatPlaceholders(
            Translate(QStringLiteral("Einmal-Passwort konnte nicht per EDP angefordert werden. "
                                     "Aufbau der Verbindung zu %s fehlgeschlagen.")),
            {config.abasRunguiServer}));
    QString version;
    if (AbasDdeRequest(config.abasRunguiServer, QStringLiteral("SYSTEM"), QString(),
                       QStringLiteral("VERSION"), version))
        viewerLog().AddMessageInfo(Translate(QStringLiteral("abas-Version:")) + u' ' + version);
    else
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("abas-Version konnte nicht über DDE abgefragt werden.")));
}

// Only the unattended import sets a limit from the configuration; the other passes 0.
int TviewerImportEDP::MaxExchangeMs() const {
    return unattended_ ? config.abasEDPbatchMaxWaitSeconds * 1000 : 0;
}

QString TviewerImportEDP::StatisticsFileName() {
    return DataFolder() + QStringLiteral("lastCount.qmf");
}

// Also selects the definition: activeEDPConfig is left pointing to that of aImportQuery, and
// OpenImport relies on this after the call. It may be null when there is none, in which case the
// answer is false.
bool TviewerImportEDP::WantImport(TviewerImportQuery aImportQuery) {
    if (!activeEDPConfig || activeEDPConfig->whichQuery != aImportQuery)
        activeEDPConfig = config.abasEDPconfig->GetQuery(aImportQuery);
    return !fIsCancelled && activeEDPConfig && activeEDPConfig->enabled;
}

bool TviewerImportEDP::OpenImport(TviewerImportQuery aImportQuery) {
    TviewerImportAbas::OpenImport(aImportQuery);
    debugList.clear();
    lineCounter = 0;
    // Destroying an old thread waits for its end and brings the connection back before the new
    // query needs it.
    EDPthread.reset();
    EDPThreadIsTerminated = false;
    diffState = vdsNoDiff;
    oldDiffList.clear();
    newDiffList.clear();
    newDiffIDlist.clear();
    currDiffLineIndex = 0;
    Headlines.clear();
    // The shift standards come from a file or the built-in list, so they need neither a definition
    // nor a connection.
    if (aImportQuery == viqShiftsStandard) {
        OpenShiftStandard();
        return true;
    }
    if (!WantImport(aImportQuery))
        return false;
    // Checked for each kind, as the connection may be lost or the time used up between two
    // queries. ReportQueryFailure throws if the configuration wants errors to cancel the import;
    // otherwise the kind is refused with false.
    if (!EDPconnection.IsConnected() || importDeadline_.hasExpired()) {
        // The kinds still to come would be missing from the plan.
        fLastError = importDeadline_.hasExpired()
                         ? EdpImportTooLongText(config.abasEDPbatchMaxImportSeconds)
                         : Translate(QStringLiteral("EDP-Verbindung wurde getrennt."));
        ReportQueryFailure();
        return false;
    }
    // Taken before the query, because ChooseDiffState writes it into the head of the new diff
    // file: a change made while the query runs then falls into the period the next import asks
    // for. StartQuery sets it again for measuring the duration.
    queryStartTime = Now();
    if (activeEDPConfig->UseDiffImport)
        ChooseDiffState();
    const QString fieldList = PrepareColumns();
    // A definition without field lines asks nothing of abas and delivers no records.
    if (!fieldList.isEmpty())
        StartQuery(fieldList, Selection());
    if (procStatusBegin)
        procStatusBegin(statistics.LastImportCount(aImportQuery),
                        statistics.LastImportSeconds(aImportQuery));
    return true;
}

void TviewerImportEDP::OpenShiftStandard() {
    activeEDPConfig = nullptr;
    // Sends GetNextLine straight to oldDiffList, with no thread involved.
    diffState = vdsReadFromFile;
    try {
        LoadUtf8TextFile(oldDiffList,
                         GetFullFileName(viqShiftsStandard, TviewerImportFileType::vftDiffFile),
                         unboundedFileSize, TLinkAtName::refuse);
    } catch (const EViewerError&) {
        oldDiffList = builtInShifts;
    }
    if (debugMode)
        debugList.append(QStringLiteral("####"));
}

// Decides between a full and a differential import and begins the new diff file with its head.
// NeedsFullImport has to answer true when no file could be loaded, since the file is read without
// a further test otherwise.
void TviewerImportEDP::ChooseDiffState() {
    const QString configDate = DateTimeToTimestamp(activeEDPConfig->ConfigDate);
    const std::optional<TEdpDiffFile> file =
        TEdpDiffFile::Load(GetFullFileName(openedQuery, TviewerImportFileType::vftDiffFile));
    const bool full =
        TEdpDiffFile::NeedsFullImport(file, queryStartTime, config.abasEDPDiffMaxDays, configDate);
    diffState = full ? vdsFullImport : vdsReadNewData;
    if (!full) {
        oldDiffList = file->records;
        lastDiff = file->LastDiff;
    }
    // A full import enters its own start as the last full one; a differential import carries the
    // old date forward, so the age of the last full import keeps growing.
    newDiffList =
        TEdpDiffFile::Head(queryStartTime, full ? queryStartTime : file->LastFullDiff, configDate);
}

// Sorts the definition lines by type and remembers their indexes in allArray, which has one entry
// per line. For field A, constant X, field B and an expression it returns "A,B", maps the two
// result values to entries 0 and 2, puts X into entry 1 and notes 3 as an expression.
QString TviewerImportEDP::PrepareColumns() {
    const std::vector<TviewerConfigEDPLine>& lines = activeEDPConfig->Lines();
    AssocEDPREsultToTempArray.clear();
    outputLines.clear();
    expressionLines.clear();
    allArray = QStringList(static_cast<qsizetype>(lines.size()));
    QStringList fields;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        const TviewerConfigEDPLine& line = lines[k];
        if (line.lineType == TviewerEDPLineType::velField) {
            fields.append(line.content);
            AssocEDPREsultToTempArray.append(k);
        } else if (line.lineType == TviewerEDPLineType::velConstant) {
            // Set once per query: DeliverResultLine refills the entries of fields and expressions,
            // not those of constants.
            allArray[k] = line.content;
        } else {
            expressionLines.append(k);
        }
        // Independent of the type: a line without output can still serve as a variable for
        // expressions.
        if (line.wantOutput) {
            Headlines.append(line.headline);
            outputLines.append(k);
        }
    }
    Fields = QStringList(Headlines.size());
    if (debugMode)
        AddDebugLine(Headlines, debugList);
    return fields.join(u',');
}

// Limits a differential query to records changed since lastDiff, converted from local time to UTC.
// The clause follows the definition's own condition after a semicolon, or stands alone when that
// is empty.
QString TviewerImportEDP::Selection() const {
    QString selection = activeEDPConfig->condition;
    if (diffState == vdsReadNewData) {
        if (!selection.isEmpty())
            selection += u';';
        selection +=
            QStringLiteral("versionn=") + DateTimeToTimestamp(LocalTimeToUtc(lastDiff)) + u'!';
    }
    return selection;
}

void TviewerImportEDP::StartQuery(const QString& fieldList, const QString& selection) {
    QString message = FormatPlaceholders(
        Translate(QStringLiteral("Starte EDP-Abfrage für: %s - Datenbank: %s:%s")),
        {ImportQueryCaption(openedQuery), activeEDPConfig->database, activeEDPConfig->group});
    if (!selection.isEmpty())
        message += QStringLiteral(", ") + Translate(QStringLiteral("Selektionskriterium")) +
                   QStringLiteral(": ") + selection;
    viewerLog().AddMessageInfo(message);
    EDPthread = std::make_unique<TRunEDP>(
        TEdpThreadQuery{.edpDatabase = activeEDPConfig->database,
                        .edpGroup = activeEDPConfig->group,
                        .edpFieldlist = fieldList,
                        .edpKey = activeEDPConfig->key,
                        .edpSelection = selection,
                        .logFilename = PathFromExeFolder(config.abasEDPlogfile),
                        .edpWantLines = activeEDPConfig->QueryTable,
                        .bounds = {.maxRecords = config.abasEDPmaxRecords,
                                   .maxMs = config.abasEDPmaxQuerySeconds * 1000,
                                   .importDeadline = importDeadline_,
                                   .importSeconds = config.abasEDPbatchMaxImportSeconds}},
        EDPconnection);
    // From here until the thread has finished, the connection must not be used on this side.
    EDPthread->Start();
    // Restarted so that CloseImport measures the query without its preparation.
    queryStartTime = Now();
}

// Delivers the next record in Fields, first those from abas, then those from the file. This order
// is needed: the file records are compared with newDiffIDlist, which is complete only when abas
// has sent its last line.
bool TviewerImportEDP::GetNextLine() {
    if (fIsCancelled)
        return false;
    if (diffState != vdsReadFromFile) {
        if (std::optional<QString> line = NextResultLine()) {
            DeliverResultLine(std::move(*line));
            return true;
        }
        // Without a differential import the thread's last line is the end. After a failed query
        // the file is not read either, since its records might be outdated by changes that never
        // arrived.
        if (diffState != vdsReadNewData || !fLastError.isEmpty())
            return false;
        // abas has delivered every changed record; the others come from the file.
        diffState = vdsReadFromFile;
    }
    return DeliverFileRecord();
}

// Gives the next line of the thread, waiting as long as the thread runs; none means the end, a
// cancel or that no query was started.
std::optional<QString> TviewerImportEDP::NextResultLine() {
    if (!EDPthread)
        return std::nullopt;
    // A pause between lines does not end the query while the thread runs: it has time-outs of
    // its own, and ending here would deliver a short plan as if it were complete.
    for (;;) {
        if (std::optional<QString> line = EDPthread->TakeLine())
            return line;
        if (EDPThreadIsTerminated || fIsCancelled)
            return std::nullopt;
        // Tested only after the list was found empty. A line may have been added between the two
        // looks, hence one more round before the loop ends.
        if (EDPthread->Finished()) {
            MarkThreadFinished(); // then take what it appended before it ended
            continue;
        }
        EDPthread->WaitForNewData(edpWaitSliceMs);
        // Called after each wait of at most 100 ms; the loop learns of a cancel from fIsCancelled,
        // not from the result.
        KeepWaiting();
    }
}

void TviewerImportEDP::MarkThreadFinished() {
    EDPThreadIsTerminated = true;
    if (!EDPthread->QuerySuccessful())
        fLastError = EDPthread->QueryErrorText();
}

void TviewerImportEDP::DeliverResultLine(QString line) {
    // Removes escaped separators before splitting, so that a "|" inside a text does not shift the
    // columns behind it: "a\|b|7|" yields "ab" and "7".
    line.remove(QStringLiteral("\\|"));
    QStringList values = line.split(u'|');
    values.removeLast(); // the empty part after the last "|"
    // The values come in the order of the requested fields. Missing ones are set empty, otherwise
    // the previous record's value would remain.
    for (int i = 0; i < AssocEDPREsultToTempArray.size(); ++i)
        allArray[AssocEDPREsultToTempArray[i]] =
            i < values.size() ? values[i].trimmed() : QString();
    // Runs in definition order, so an expression can use the results of those before it. Its own
    // entry still holds the last record's result and is cleared first. A fault in an expression
    // raises EViewerError, which passes through to the caller of GetNextLine.
    for (const int k : expressionLines) {
        allArray[k].clear();
        Parser.ProcessExpression(activeEDPConfig->Lines()[k].content, allArray, k);
    }
    for (int column = 0; column < outputLines.size(); ++column)
        Fields[column] = allArray[outputLines[column]];
    ++lineCounter;
    if (procStatusUpdate)
        procStatusUpdate(lineCounter);
    // The first output column identifies a record: DeliverFileRecord drops the old record with the
    // same first value.
    if (diffState != vdsNoDiff) {
        newDiffList.append(TEdpDiffFile::RecordLine(Fields));
        newDiffIDlist.insert(Fields.value(0));
    }
    if (debugMode)
        AddDebugLine(Fields, debugList);
}

// Delivers the next file record that abas has not sent in this run and copies its line unchanged
// into the new diff file. If abas sent a record with 4711 in the first column, an old one
// beginning with 4711 is passed over.
bool TviewerImportEDP::DeliverFileRecord() {
    while (currDiffLineIndex < oldDiffList.size() && !fIsCancelled) {
        const QString& record = oldDiffList[currDiffLineIndex++];
        QStringList values = TEdpDiffFile::RecordValues(record);
        // A record that abas delivered again is the newer one.
        if (values.isEmpty() || newDiffIDlist.contains(values.first()))
            continue;
        Fields = std::move(values);
        newDiffList.append(record);
        ++lineCounter;
        if (procStatusUpdate && lineCounter % fileProgressEvery == 0)
            procStatusUpdate(lineCounter);
        if (debugMode)
            AddDebugLine(Fields, debugList);
        return true;
    }
    return false;
}

// Ends the current kind, also when the reader stops before the last line; the thread is then
// cancelled and waited for, which returns the connection to this side.
void TviewerImportEDP::CloseImport() {
    if (EDPthread) {
        if (!EDPThreadIsTerminated) {
            EDPthread->Terminate();
            EDPthread->wait();
        }
        EDPthread.reset();
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents();
    }
    // Now() counts in days: a difference of 0.0005 makes 43.2 and is stored as 43 seconds.
    statistics.Set(openedQuery, lineCounter,
                   static_cast<int>(std::nearbyint((Now() - queryStartTime) * secondsPerDay)));
    // After a cancel or an error newDiffList lacks records. Writing it would make the next
    // differential import build on an incomplete file, so the existing one is left alone.
    if (diffState != vdsNoDiff && openedQuery != viqShiftsStandard && !fIsCancelled &&
        fLastError.isEmpty())
        WriteDiffFile();
    SaveDebugExport();
    oldDiffList.clear();
    newDiffList.clear();
    newDiffIDlist.clear();
    debugList.clear();
    if (procStatusClose)
        procStatusClose(lineCounter);
    // Comes last because it may throw; the lists are emptied and the progress display is closed by
    // then.
    if (!fLastError.isEmpty())
        ReportQueryFailure();
}

void TviewerImportEDP::ReportQueryFailure() const {
    const QString failure =
        Translate(QStringLiteral("Bei der EDP-Abfrage ist ein Fehler aufgetreten:")) + u' ' +
        fLastError;
    if (config.abasEDPcancelOnError)
        throw EViewerError(failure);
    viewerLog().AddMessageFail(failure);
}

// The records have already been delivered, so a file that cannot be written leads to a warning and
// not to a failed import.
void TviewerImportEDP::WriteDiffFile() {
    const QString fileName = GetFullFileName(openedQuery, TviewerImportFileType::vftDiffFile);
    try {
        TStringListNoBOM(newDiffList).SaveToFile(fileName, TTextEncoding::UTF8, true);
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(
            WithReason(FormatPlaceholders(
                           Translate(QStringLiteral("In die Datei %s für den Differenz-Import "
                                                    "konnte nicht geschrieben werden.")),
                           {fileName}),
                       error.Message()),
            TviewerLogComponent::vlcImport);
    }
}

void TviewerImportEDP::FinishImport() {
    // A cancelled import has counts that fall short and would mislead the next progress display.
    if (!fIsCancelled) {
        const QString fileName = StatisticsFileName();
        try {
            statistics.Save(fileName);
        } catch (const EFileError& error) {
            viewerLog().AddMessageWarn(
                WithReason(
                    FormatPlaceholders(Translate(QStringLiteral(
                                           "Die Datei zum Speichern der Anzahl der importierten "
                                           "Datensätze konnte nicht nach %s geschrieben werden.")),
                                       {fileName}),
                    error.Message()),
                TviewerLogComponent::vlcRemain);
        }
    }
    // Done after a cancel as well. The query must have been closed before, because the farewell
    // uses the connection on this thread.
    EDPconnection.EndConnection();
    connected = false;
    if (procStatusFinish)
        procStatusFinish();
}

// Only asks a running query to end and does not wait; CloseImport waits for the thread and
// releases it.
void TviewerImportEDP::CancelImport() {
    TviewerImportAbas::CancelImport();
    if (EDPthread)
        EDPthread->Terminate();
}

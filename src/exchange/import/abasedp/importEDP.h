#pragma once
// The reader of the standard interface that fetches each query kind directly from abas over
// the EDP protocol. Each kind's query definition (abasEDPconfig) names the abas database and
// group, the selection and the output lines: EDP fields, constants and expressions over the
// record. A query runs in a worker thread on the reader's connection; its records arrive as
// lines "value|value|...|" and leave as Fields under the definition's headlines, as the
// exchange-file reader delivers them.
//
// Differential import: for a definition with UseDiffImport the records of each import are kept
// in the kind's ".diff" file (edpDiffFile.h); the next import asks abas only for the records
// changed since ("versionn=") and takes the others from the file. A full import is made when
// the file is unusable, the definition has changed, or the last full import is older than
// abasEDPDiffMaxDays.
//
// How failures end: a login that fails makes InitImport false with the server's answer. A query
// that fails, at its start or later (a refusal, a silent server, a dropped connection, a passed
// bound of abasEDPmaxRecords, abasEDPmaxQuerySeconds or abasEDPbatchMaxImportSeconds), is never
// taken as complete: with abasEDPcancelOnError (the default) CloseImport ends the import with
// "Bei der EDP-Abfrage ist ein Fehler aufgetreten:" and the reason, otherwise the reason is
// logged as a failure. A kind opened after the connection was lost or the import's time was up
// ends the import, or is logged and delivers nothing, in the same way. The differential file of a
// failed or cancelled query is not rewritten, so no record is lost from it.

#include "exchange/import/abasedp/edpClient.h"
#include "exchange/import/abasedp/edpDiffFile.h"
#include "exchange/import/abasedp/edpParser.h"
#include "exchange/import/abasedp/edpStatistics.h"
#include "exchange/import/importAbas.h"

#include <QDeadlineTimer>
#include <QSet>
#include <memory>
#include <optional>

class TRunEDP;
class TviewerConfigEDPQuery;

class TviewerImportEDP : public TviewerImportAbas {
public:
    // The time stamp of the data is the moment the reader is made. An unattended run (no one to
    // press cancel) waits for the server at most abasEDPbatchMaxWaitSeconds per exchange, and
    // its import takes at most abasEDPbatchMaxImportSeconds over all its queries.
    TviewerImportEDP(const TConfig& config, std::unique_ptr<TEdpLineTransport> transport,
                     bool unattended = false);
    ~TviewerImportEDP() override;

    bool InitImport(bool aDebugMode, const QString& aWorkingDir,
                    const QString& aTimestamp) override;
    bool OpenImport(TviewerImportQuery aImportQuery) override;
    bool GetNextLine() override;
    void CloseImport() override;
    void FinishImport() override;
    bool WantImport(TviewerImportQuery aImportQuery) override;
    void CancelImport() override;

    TviewerDiffImportState DiffState() const { return diffState; }

private:
    void LogPasswordAndVersion(bool passwordFromClient);
    void OpenShiftStandard();
    // Chooses the differential state and starts the new file.
    void ChooseDiffState();
    // Headlines, the field list and the record's array from the definition.
    QString PrepareColumns();
    QString Selection() const;
    void StartQuery(const QString& fieldList, const QString& selection);
    // The next line of the query thread; waits while the thread runs. None at its end.
    std::optional<QString> NextResultLine();
    void MarkThreadFinished();
    void DeliverResultLine(QString line);
    bool DeliverFileRecord();
    void WriteDiffFile();
    // Raises the failure in LastError while abasEDPcancelOnError is set, else logs it.
    void ReportQueryFailure() const;
    QString StatisticsFileName();
    // The bound of one exchange: none where a planner can cancel.
    int MaxExchangeMs() const;

    TviewerConfigEDPQuery* activeEDPConfig = nullptr; // not owned
    TvorlixEDP EDPconnection;
    std::unique_ptr<TRunEDP> EDPthread;
    bool EDPThreadIsTerminated = false;
    TviewerParser Parser;
    TEdpImportStatistics statistics;
    QList<int> AssocEDPREsultToTempArray; // per requested field its definition line
    QList<int> outputLines;               // the definition lines that are columns
    QList<int> expressionLines;
    int lineCounter = 0;
    QStringList allArray; // one value per definition line
    QStringList oldDiffList;
    QStringList newDiffList;
    QSet<QString> newDiffIDlist; // IDs delivered from abas in the current query
    TviewerDiffImportState diffState = TviewerDiffImportState::vdsNoDiff;
    qsizetype currDiffLineIndex = 0;
    TDateTime lastDiff = 0;
    TDateTime queryStartTime = 0;
    QDeadlineTimer importDeadline_{QDeadlineTimer::Forever}; // of an unattended import
    const bool unattended_;
};

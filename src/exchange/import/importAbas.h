#pragma once
// The reader of the standard interface. The import driver and the record mappers read every
// query kind through this one interface, whatever the source: exchange files in a data folder,
// the abas EDP server or the abas PostgreSQL database. A reader delivers per kind a head line of
// column names and a sequence of records, each an array of text fields.
//
// Calling order: InitImport once; per kind OpenImport (or only WantImport to test for data),
// GetNextLine until it gives false, reading Record (and Headlines) after each true result, and
// CloseImport; finally FinishImport once. CancelImport may come at any moment; the reader then
// stops delivering records.

#include "exchange/import/records/recordFields.h"
#include "foundation/erp/importQuery.h"
#include "foundation/files/folderListing.h"
#include "foundation/settings/planSettings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class TConfig;

// The variant of an exchange file. Stored as one byte.
enum class TviewerImportFileType : std::uint8_t {
    vftNormalFile,    // the plain data file
    vftDiffFile,      // the differential-import state file of the EDP reader
    vftDebugFile,     // the debug-replay copy written by the ERP readers
    vftCustomizedFile // the supplementary file with customised columns (".C")
};

// Progress hooks; a reader calls a hook only when it is bound.
using TviewerImportProcInit = std::function<void(int aAllTotalCount, int aAllTotalTime)>;
using TviewerImportProcBegin = std::function<void(int aTotalCount, int aTotalTime)>;
using TviewerImportProcUpdate = std::function<void(int aDoneCount)>;
using TviewerImportProcClose = std::function<void(int aDoneCount)>;
using TviewerImportProcFinish = std::function<void()>;

class TviewerImportAbas {
public:
    // The reader takes its file names (and, for the file reader, the INIT and SAD settings)
    // from the settings object, which must outlive it.
    explicit TviewerImportAbas(const TConfig& config);
    virtual ~TviewerImportAbas();
    TviewerImportAbas(const TviewerImportAbas&) = delete;
    TviewerImportAbas& operator=(const TviewerImportAbas&) = delete;

    // --- The reader contract --------------------------------------------------------------

    // Prepares the source; false with LastError set when it cannot be used. The base stores
    // the debug mode and the data folder, clears the cancel flag and takes a non-empty time
    // stamp.
    virtual bool InitImport(bool aDebugMode, const QString& aWorkingDir, const QString& aTimestamp);
    // Opens a kind; false when it delivers nothing or fails (LastError then holds the reason).
    // A source whose data would otherwise be missing unnoticed raises EViewerError instead (the
    // file reader, for a file it cannot read whole). After true, Headlines is set and
    // GetNextLine can be called. The base stores the kind and clears LastError, which so always
    // tells of the kind opened last.
    virtual bool OpenImport(TviewerImportQuery aImportQuery);
    // What the records of the opened kind come from, for a warning about one of them: the
    // kind's caption, or the file it is read from.
    virtual QString RecordSource() const { return ImportQueryCaption(openedQuery); }
    // Reads the next record; false at the end and after cancellation.
    virtual bool GetNextLine() = 0;
    // The current record in the number format, with its number (counted from 1); valid until
    // the next GetNextLine. The base answers with Fields, which its readers fill.
    virtual TviewerRecordFields Record(const TFormatSettings& convertSettings, int number) const;
    // The current record's fields as texts, for a caller that keeps whole records.
    QStringList RecordTexts() const { return Record(FormatSettings(), 0).All(); }
    // Some field of the current record holds U+FFFD, which the UTF-8 decoder puts in place of
    // bytes that are not UTF-8: the record was written in another encoding.
    virtual bool RecordHasUndecodedBytes() const;
    // Reports the number of records to procStatusClose and releases the query's data.
    virtual void CloseImport() = 0;
    // Ends the whole import.
    virtual void FinishImport() = 0;
    // Whether the kind can deliver data now (not cancelled and, for files, the file exists).
    virtual bool WantImport(TviewerImportQuery aImportQuery) = 0;
    // Stops the delivery of records; the flag holds until the next InitImport.
    virtual void CancelImport();

    // --- Exchange-file names --------------------------------------------------------------

    // The base name of the kind's exchange file: its file setting, with the kind's fixed
    // suffix where it has one.
    QString GetFileName(TviewerImportQuery aImportQuery) const;
    // The full path of the kind's file in the variant, in the data folder. An empty data folder
    // becomes the program's folder; the folder is stored with a trailing separator.
    QString GetFullFileName(TviewerImportQuery aImportQuery, TviewerImportFileType aFileType);
    // The names of the data folder, read once after InitImport: all the lookups of a load share
    // one listing, however crowded the folder is with other files.
    const TFolderListing& DataFolderListing();
    // The file of the name in the data folder, regardless of letter case (FindFileIgnoringCase);
    // none when there is no such file.
    std::optional<QString> FindDataFile(const QString& name);
    // Every reader delivers the records of interface version AP.
    bool isVersionAP() const { return true; }
    // Appends the fields as one line, every field followed by "#".
    static void AddDebugLine(const QStringList& aFields, QStringList& aList);
    // In debug mode, writes the collected debug lines to the debug copy of the opened kind; a
    // failure is logged and the import goes on.
    void SaveDebugExport();

    // --- State ----------------------------------------------------------------------------

    const QString& LastError() const { return fLastError; }
    const QString& timestamp() const { return fTimestamp; }
    bool isCancelled() const { return fIsCancelled; }
    const QString& WorkingDir() const { return workingDir; }
    // What the source's header files bring for the plan (the INIT and simulation-administration
    // files of exchange files); InitImport reads them.
    const TviewerPlanSettings& HeaderSettings() const { return headerSettings_; }
    // The settings the reader was made with; the records it delivers are read by them too.
    const TConfig& settings() const { return config; }

    // The current record of the readers that hold it as texts.
    QStringList Fields;
    // The column names of the opened kind, index-aligned with Fields; empty names where the
    // source has none.
    QStringList Headlines;

    TviewerImportProcInit procStatusInit;
    TviewerImportProcBegin procStatusBegin;
    TviewerImportProcUpdate procStatusUpdate;
    TviewerImportProcClose procStatusClose;
    TviewerImportProcFinish procStatusFinish;

protected:
    // The data folder as a local path with a trailing separator; an empty folder becomes the
    // program's folder and a relative one lies in it. The normalised folder is kept.
    const QString& DataFolder();
    // The existing file of the name, looked up regardless of letter case where the exact name
    // is missing; the name itself when there is none.
    QString ExistingOrGiven(const QString& fileName);
    // While an outside server works: the status window stays responsive and a press of its
    // cancel button cancels the import. Whether to go on waiting.
    bool KeepWaiting();
    // A log line followed by " Fehlermeldung: " and the reason.
    static QString WithReason(const QString& message, const QString& reason);

    const TConfig& config;
    QString fLastError;
    bool connected = false;
    bool debugMode = false;
    QString workingDir;
    QString fTimestamp;
    TviewerImportQuery openedQuery = TviewerImportQuery::viqOrderProductionList;
    bool fIsCancelled = false;
    QStringList debugList;
    TviewerPlanSettings headerSettings_;

private:
    std::optional<TFolderListing> dataFolderListing_;
};

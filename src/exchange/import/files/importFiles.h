#pragma once
// The reader of the standard interface's exchange files: one UTF-8 file per query kind in the
// data folder, one record per line, every field followed by "#". Files of interface version AP
// begin with a head line of column names; a supplementary ".C" file adds customised columns to
// the records of its main file. The data folder is always explicit: the reader never changes
// the process's current folder.

#include "exchange/import/files/customizedFileJoin.h"
#include "exchange/import/importAbas.h"
#include "foundation/files/fileHelpers.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Whether a standard import reads the simulation administration data: always, or only in a
// batch run, as the settings say.
bool ReadsSimulationAdministration(const TConfig& config, bool simOnlyMode);

class TviewerImportFiles : public TviewerImportAbas {
public:
    // simOnlyMode: the files are read for a batch run.
    explicit TviewerImportFiles(const TConfig& config, bool simOnlyMode = false);

    // Chooses the file variant (debug copies in debug mode), reads the INIT and the
    // simulation-administration file where they exist, and for abas files without version AP
    // moves the head lines of the supplementary files to their top. True when the files of
    // operations (or of the production list), orders and machines exist, else false with
    // LastError. Raises EFileError, naming the file, when a header file that is there cannot be
    // read (another encoding, an endless line, no line at all) or rewritten: without it every
    // file would be read with the wrong head lines. So does an INIT file under whose name lies
    // no file (a named pipe, a folder, a socket), naming what lies there.
    bool InitImport(bool aDebugMode, const QString& aWorkingDir,
                    const QString& aTimestamp) override;
    // Loads the kind's file, takes its head line where it has one and joins its supplementary
    // file where one exists. After a join the records come in key order, else in file order.
    // False when the file is not there. A file that is there but cannot be read whole (another
    // encoding, an endless line, a last record cut short) raises EFileError naming it, as does a
    // symbolic link under its name (exchange files are read only as regular files), and so
    // does a file of the plan's core without any record: its records would be missing from the
    // plan without a word. A supplementary file of that kind is left out with a warning.
    bool OpenImport(TviewerImportQuery aImportQuery) override;
    // The opened kind's file.
    QString RecordSource() const override { return openedFile_; }
    bool GetNextLine() override;
    // The fields of the current line, with its line in the file; Fields stays empty.
    TviewerRecordFields Record(const TFormatSettings& convertSettings, int number) const override {
        return TviewerRecordFields(line_, convertSettings, number, CurrentLine());
    }
    // Answered from the whole line, searched as it is cut.
    bool RecordHasUndecodedBytes() const override { return line_.HasReplacementCharacter(); }
    void CloseImport() override;
    void FinishImport() override {}
    bool WantImport(TviewerImportQuery aImportQuery) override;

private:
    // Whether the kind's file begins with a head line: never below version AP; in debug mode
    // always (the debug copies carry one for every kind); else for the kinds that have one.
    bool HasHeadline(TviewerImportQuery aImportQuery) const;
    // A file or a link under the kind's name: a link is there to be refused, naming it.
    bool FileExists(TviewerImportQuery aImportQuery);
    // A file or a link under the name (see FileExists). Whatever else lies there (a named pipe,
    // a folder, a socket) counts as no file, and a warning names the file and what lies there
    // once per import: its data would be missing from the plan without a word.
    bool FileThere(const QString& fileName);
    // The contents of the kind's file: head line, records and supplementary columns.
    void LoadQueryFile(TviewerImportQuery aImportQuery);
    // Raises EFileError when a file of the plan's core holds no record.
    void RequireRecords(TviewerImportQuery aImportQuery);
    void JoinCustomizedFile(TviewerImportQuery aImportQuery);
    // The steps of InitImport that read or rewrite files; they raise EFileError.
    void ReadInterfaceVersion();
    void ReadSimulationAdministration();
    void MoveHeadLinesToTop();
    // A file of the data folder, looked up regardless of letter case where the exact name is
    // missing.
    QString DataFile(const QString& name);

    // Drops the opened kind's lines and join.
    void ClearQueryFile();
    // The number of records of the opened kind.
    qsizetype RecordCount() const;
    // The line of the file that holds the current record, as an editor counts it.
    int CurrentLine() const;

    // The lines of the opened kind's file, held in one text.
    TTextLines FileStrList;
    // The records of FileStrList joined with the supplementary file, when the kind has one.
    std::optional<TviewerCustomizedJoin> customizedJoin;
    // The current record's joined line, when the kind has a supplementary file.
    QString joinedLine_;
    // The current record's fields, views into its line.
    TviewerRecordLine line_;
    int lineIndex = 0;
    // Index of the first record in FileStrList: 1 behind a head line that stays in the list.
    int firstRecordIndex = 0;
    // The lines of the file before FileStrList's first: 1 for a head line a join took out.
    int linesTakenOut_ = 0;
    TviewerImportFileType useFiletype = TviewerImportFileType::vftNormalFile;
    QString openedFile_;
    // The names under which FileThere found no file, warned of once each.
    QSet<QString> noFileWarned_;
    bool FisVersionAP = false;
    bool simOnlyMode_;
};

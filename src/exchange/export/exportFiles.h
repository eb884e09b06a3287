#pragma once
// The files of one export: which of them the settings ask for, their names in the target
// folder, and how a file is written.
//
// Names: "<name>.<time stamp>.[<IP>.][<N>.]<extension>" in the target folder; the operation and
// order files and their supplements (whose names carry ".C." after the base name) are the only
// ones with the computer's address. N is the sequence number of the export: the first number
// from 1 on for which none of the files that the export writes exists yet, so that an export
// never overwrites a file of an earlier one.

#include "foundation/files/fileHelpers.h"

#include <QString>
#include <QStringList>
#include <array>

class TConfig;

enum class TviewerExportFileKind {
    operations,
    operationSupplement,
    orders,
    orderSupplement,
    dividedOperations,
    transfers,
    purchases,
    material,
    customerOrders,
    orderOperationMaterial,
};
inline constexpr int exportFileKindCount =
    static_cast<int>(TviewerExportFileKind::orderOperationMaterial) + 1;

// Whether the settings ask for the file. Data decide about some files further: divided
// operations, transfers and purchases are written only when the plan has any.
bool ExportFileEnabled(TviewerExportFileKind kind, const TConfig& config);

// Masks that match the name of every file of the set, whatever its time stamp, address and
// sequence number: each base name followed by a dot and anything. They match the files for the
// Plantora and the current state ("<order file>.AKTUELL") too, which take the same base names.
QStringList ExportFileMasks(const TConfig& config);

class TviewerExportFileNames {
public:
    // The names in the folder (relative names lie in the program's folder), with the data
    // time stamp, the computer's address (dots replaced; empty: none) and, with
    // exportUseSeqNo, the first sequence number free for every enabled file.
    TviewerExportFileNames(const QString& folder, const QString& timestamp, const TConfig& config,
                           const QString& address);

    // The local path of the file.
    const QString& Name(TviewerExportFileKind kind) const {
        return names_[static_cast<std::size_t>(kind)];
    }
    // The name without folder, for the log.
    QString ShortName(TviewerExportFileKind kind) const;
    // The folder made absolute, a local path without trailing separator.
    const QString& Folder() const { return folder_; }
    // 0 without sequence numbers.
    int SeqNo() const { return seqNo_; }
    // The operation file's local path.
    const QString& FileName() const { return Name(TviewerExportFileKind::operations); }
    // The computer's address as the names carry it; empty: none.
    const QString& IpText() const { return ipText_; }

private:
    // The names with that sequence number (0: none).
    void MakeNames(int seqNo);
    bool AnyEnabledFileExists() const;

    const TConfig& config_;
    QString folder_;
    QString timestamp_;
    QString ipText_;
    QString addressPart_; // "<address>." or empty
    int seqNo_ = 0;
    std::array<QString, exportFileKindCount> names_;
};

// The names of an export's files in the folder, with the middle part (the data's time stamp)
// and, with exportUseIP, the computer's first address with "_" for "." (FirstLocalIPAddress):
// the operation file's name, the sequence number and the address text. The data set's export
// keeps the number in lastSeqNo.
TviewerExportFileNames MakeExportFileName(const QString& folder, const QString& middlePart,
                                          const TConfig& config);

// Writes the lines, each followed by CR LF, to a temporary file in the target folder that
// replaces the file only once it is complete: a program polling the folder never reads half a
// file, and a failed write leaves no partial file. Raises EFileError on failure.
void SaveExportFile(const QString& fileName, const QStringList& lines,
                    TTextEncoding encoding = TTextEncoding::UTF8);

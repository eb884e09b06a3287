#pragma once
// Result files: files of result records (resultRecords.h), one record per line, read as UTF-8
// (ForEachFileRecord). The import reads the results of a simulation or of a manual change back
// onto the plan it has just read; the main window reads the ERP's answer to an export. A file is
// taken by its exact name, else by the same name in another letter case.
//
// Records that cannot be read raise EConvertError; none of these functions catch it.

#include <QString>

class TConfig;
class TviewerData;

// Every operation result of the file updates the operation its key names, which changes its first
// resource as a planner would; lines of other keys are skipped; the records are read as the
// settings say. The lanes of every resource are laid again afterwards. Raises EFileError when the
// file cannot be read.
void UpdateFromAGOUTfile(TviewerData& data, const QString& aFilename, const TConfig& config);

// The operations named by the operation records of the main file are updated from them; then the
// named columns of the second file (a head line, then records of its length; another length is
// skipped with a warning) update the operations named in their column 0 in place, user-defined
// properties included. The lanes of every resource are laid again, and both files are deleted. A
// file that is not there is no failure. The records are read as the settings say.
void UpdateFromStdFiles(TviewerData& data, const QString& aFilename, const QString& aFilenameC,
                        const TConfig& config);

// The order results of an import: each record updates the order its key names; a key that
// names no order gives a warning.
void ImportOrderResults(TviewerData& data, const QString& fileName);

// The operation results of an import: each record updates the operation its key names, which
// keeps its tools; lines of other keys are skipped. A file of more than 4,000,000 bytes shows
// its progress. simulationResult: the results of a simulation, which has to have planned every
// operation; each one it left out gives a warning and is counted, with its setup and processing
// time, in externalNonSimCount and externalNonSimTime. The records are read as the settings say.
void ImportOperationResults(TviewerData& data, const QString& fileName, bool simulationResult,
                            const TConfig& config);

#pragma once
// The real services of the export run: the plan's exchange files and the system's process
// start.

#include "ui/exportRun.h"

class TviewerDataExportFiles final : public TviewerExportFileAccess {
public:
    TviewerDataExportFiles(TviewerData& data, const TConfig& config)
        : data_(data), config_(config) {}

    void ExportToFile(const QString& folder, bool selectionOnly, bool& FreeAGtooLong,
                      bool& FreeOrderTooLong) override;
    void ExportAKTUELL(const QString& fileName) override;
    void ExportAnSim(const QString& fileName) override;
    void WriteResultSummary(const QString& summaryFile, const QString& companionFile) override;
    void UpdateFromAGOUTfile(const QString& fileName) override;
    void UpdateFromStdFiles(const QString& fileName, const QString& fileNameC) override;

private:
    TviewerData& data_;
    const TConfig& config_;
};

// Starts the program as a child process in a session of its own, so that it outlives this one
// and no signal of this one's terminal reaches it; its exit status is asked for without
// waiting. The arguments are passed as they are, no shell reads them.
class TviewerSystemProcessStarter final : public TviewerProcessStarter {
public:
    std::unique_ptr<TviewerStartedProgram> Start(const QString& program,
                                                 const QStringList& arguments,
                                                 const QString& workingFolder) override;
};

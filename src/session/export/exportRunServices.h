#pragma once
// The real files of the export run: the plan's exchange files and the answer files read back.

#include "session/export/exportRun.h"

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

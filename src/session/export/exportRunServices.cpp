/*
 * Hands each call of the export run to a free function of the same name, adding the plan and,
 * where needed, the settings. Nothing is caught here, so an exception reaches the caller, which
 * turns it into an outcome.
 */
#include "session/export/exportRunServices.h"

#include "exchange/export/exportDispatch.h"
#include "exchange/export/records/batchResultFiles.h"
#include "exchange/import/results/resultFiles.h"
#include "sim/analyses/analyse.h"

// The :: is needed: inside the class the member hides the free function, and the call would not
// compile.
void TviewerDataExportFiles::ExportToFile(const QString& folder, bool selectionOnly,
                                          bool& FreeAGtooLong, bool& FreeOrderTooLong) {
    ::ExportToFile(data_, config_, folder, selectionOnly, FreeAGtooLong, FreeOrderTooLong);
}

void TviewerDataExportFiles::ExportAKTUELL(const QString& fileName) {
    ::ExportAKTUELL(data_, fileName);
}

void TviewerDataExportFiles::ExportAnSim(const QString& fileName) {
    ::ExportAnSim(data_, fileName);
}

void TviewerDataExportFiles::WriteResultSummary(const QString& summaryFile,
                                                const QString& companionFile) {
    ::WriteResultSummary(data_, summaryFile, companionFile);
}

void TviewerDataExportFiles::UpdateFromAGOUTfile(const QString& fileName) {
    ::UpdateFromAGOUTfile(data_, fileName, config_);
}

void TviewerDataExportFiles::UpdateFromStdFiles(const QString& fileName, const QString& fileNameC) {
    ::UpdateFromStdFiles(data_, fileName, fileNameC, config_);
}

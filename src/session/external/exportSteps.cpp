/*
 * Forwards each step unchanged to the export run, which is held by reference and so must outlive
 * this object.
 */
#include "session/external/exportSteps.h"

#include "session/export/exportRun.h"

bool TviewerExportRunSteps::ChooseExportDirectory(QString& folder) {
    return run_.ChooseExportDirectory(folder);
}

QString TviewerExportRunSteps::ReplaceExportPlaceholders(const QString& text) const {
    return run_.ReplaceExportPlaceholders(text);
}

void TviewerExportRunSteps::WaitForUpdatedAGTimes() {
    run_.WaitForUpdatedAGTimes();
}

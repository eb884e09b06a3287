#pragma once
// The hidden batch run ("/simonly", "/aktuell", "/navtermdirection=..."): the start step on a
// session that has no window. It needs no display and no platform plugin, so a scheduler runs
// it on a QCoreApplication.

#include <QStringList>
#include <memory>

class TviewerERPDatabasePaths;

// What becomes of the plan when the run is over.
enum class TviewerBatchPlanEnd {
    vbpFreed,            // freed as always
    vbpLeftToProcessEnd, // the process ends with the run: its memory goes with it
};

// Runs the start step for the parameters (without the program's name) and returns the
// program's exit code. erpDatabases: the paths to the ERP databases and the shop-floor polling
// threads (nullptr: none).
int RunHiddenBatch(const QStringList& arguments,
                   std::unique_ptr<TviewerERPDatabasePaths> erpDatabases,
                   TviewerBatchPlanEnd planEnd = TviewerBatchPlanEnd::vbpFreed);

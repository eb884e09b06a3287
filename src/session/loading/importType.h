#pragma once
// The sources a plan is loaded from, and what the central loader is asked to do with one.

#include <QString>

// The source kind handed to the central loader; the ordinals are those of the command line.
enum class TviewerImportType {
    vitLeitstand,
    vitStandard30,
    vitNavision,
    vitIVS,
    vitNavisionJobOnly,
    vitAbasEDP,
    vitAbasSQL,
};

// The arguments of one load, in the loader's order.
struct TviewerOpenDataSetArgs {
    // The file to read; for database sources the debug file (may be empty).
    QString fileName;
    TviewerImportType importType = TviewerImportType::vitStandard30;
    // 0 normal, 1 debug recording, 2 replay or saved export.
    int mode = 0;
    bool forceCalendarEntry = false; // NAV only
    QString jobEntryNo;              // NAV jobs only
    QString jobStructNo;             // NAV jobs only
    bool movementOnly = false;       // NAV only: master data kept, views keep their positions
    bool silent = false;             // no status window
    bool buildViews = true;
    // A batch run simulates the plan right after the load: nobody sees the start it takes, so
    // a start outside the plan's shift plans ends the load, wherever the start comes from.
    bool simulatesUnattended = false;
    // Whether the resources' lanes are computed after the import. Only the views read them, so
    // a run that never shows a view (a batch run) leaves them to whoever lays the plan out.
    bool computeLanes = true;
};

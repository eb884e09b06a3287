#pragma once
// The ERP databases the session loads a plan from and writes it back into. The ERP layer above
// the session implements them, and the program sets them on the main objects where it composes
// the main window or the hidden batch run; a session without them refuses those loads and
// write-backs with a failure that says so.

#include <QString>

class TConfig;
class TviewerData;

// What a write-back into an ERP database did.
struct TviewerERPExportResult {
    bool written = false;
    int rows = 0; // the rows written
    // Why nothing was written, as the box says it.
    QString failure;
    // The person asked for the login cancelled it: a message, no error.
    bool cancelled = false;
};

class TviewerERPDatabasePaths {
public:
    virtual ~TviewerERPDatabasePaths() = default;
    // The plan from the IVS ERP database into data, recorded or replayed as the central
    // loader's mode (the ordinals of the record/replay modes) and the file chosen say. Raises
    // EViewerError with the reason; the caller empties the data set then. False when the
    // person asked for the login cancelled it: data is untouched.
    virtual bool ImportIVS(TviewerData& data, const TConfig& config, int mode,
                           const QString& fileName) = 0;
    // The plan written back into the IVS ERP database.
    virtual TviewerERPExportResult ExportIVS(TviewerData& data, const TConfig& config) = 0;
};

#pragma once
// The ERP databases the session loads a plan from and writes it back into. The ERP layer above
// the session implements them, and the program sets them on the main objects where it composes
// the main window or the hidden batch run; a session without them refuses those loads and
// write-backs with a failure that says so.

#include <QString>

class TConfig;
class TviewerData;
class TviewerPollThreadFactory;

// What a write-back into an ERP database did.
struct TviewerERPExportResult {
    bool written = false;
    int rows = 0; // the rows written
    // Why nothing was written, as the box says it.
    QString failure;
    // The person asked for the login cancelled it: a message, no error.
    bool cancelled = false;
};

// What the central loader asks of a NAV import.
struct TviewerNavImportRequest {
    bool movementOnly = false; // master data kept, orders and operations read again
    bool jobOnly = false;      // the job structure named, with resources, calendars, purchases
    QString jobStructNo;
    QString jobEntryNo;
    bool forceCalendarEntry = false; // calendar entries also in a movement-only re-import
    int mode = 0;                    // the ordinal of the record/replay mode
    QString fileName;                // the record/replay file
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
    // The plan from the Dynamics NAV database into data. A company that cannot be reached is
    // logged and skipped; raises EViewerError with the reason for any other failure. The import
    // may store the NAV variant it found in the settings.
    virtual void ImportNavision(TviewerData& data, TConfig& config,
                                const TviewerNavImportRequest& request) = 0;
    // The plan written back into the IVS ERP database.
    virtual TviewerERPExportResult ExportIVS(TviewerData& data, const TConfig& config) = 0;
    // The shop-floor polling threads, over the same connections; nullptr: none.
    virtual TviewerPollThreadFactory* PollThreads() { return nullptr; }
};

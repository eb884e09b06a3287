#pragma once
// The ERP databases the session loads a plan from and writes it back into. The ERP layer above
// the session implements them, and the program sets them on the main objects where it composes
// the main window or the hidden batch run; a session without them refuses those loads and
// write-backs with a failure that says so.

#include "foundation/settings/configTypes.h"
#include "session/board/pickListRows.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TConfig;
class TviewerData;
class TviewerDataAuftrag;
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
    // Stores the NAV variant that the import found out in the settings; called at most once,
    // when the companies are read and before the plan is finished.
    std::function<void(TviewerIsME6SP3)> storeNavVariant = {};
};

// A new production order as the planner asks Dynamics NAV for it.
struct TviewerNavNewOrderRequest {
    QString itemNo = {};
    int status = 2; // 2 firm planned, 3 released
    double deliveryDate = 0;
    double startDate = 0;
    bool useStartDate = false;
    double quantity = 1;
    QString routingNo = {};
    QString bomNo = {};
    bool startPlanning = false; // NAV plans anew and resolves the assemblies
};

// What came of a new-order request.
struct TviewerNavNewOrderOutcome {
    bool ok = false;
    QString text;                            // the new order's number, else the failure
    QList<TviewerDataAuftrag*> newOrderList; // the orders read into the plan
    bool isPlannedNew = false;               // NAV planned anew instead of naming an order
};

// The record heads NAV offers for a new order: its routings, production BOMs or recipes.
enum class TviewerNavRecordHeadKind { routing, bom, recipe };

// `ExportNavisionSQL`'s arguments.
struct TviewerNavExportRequest {
    bool selectedOnly = false; // only what the planner selected for export
    bool manualOnly = false;   // only what was edited by hand; ignored with selectedOnly
    bool silent = false;       // no message boxes (batch runs)
    bool ranSim = false;       // a simulation ran before the export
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
    // logged and skipped; raises EViewerError with the reason for any other failure.
    virtual void ImportNavision(TviewerData& data, const TConfig& config,
                                const TviewerNavImportRequest& request) = 0;
    // The plan written back into the IVS ERP database.
    virtual TviewerERPExportResult ExportIVS(TviewerData& data, const TConfig& config) = 0;

    // The planner's conversation with NAV. Without an implementation each refuses with
    // NavRequestsUnavailableText (raised as EViewerError).
    // One production order of the plan read again from NAV (not a project order). Raises
    // EViewerError with the reason.
    virtual void UpdateFromNavQuery(TviewerData& data, const TConfig& config,
                                    TviewerDataAuftrag& order);
    // A new production order asked of NAV and, once NAV named it, read into the plan.
    virtual TviewerNavNewOrderOutcome CreateNavOrder(TviewerData& data, const TConfig& config,
                                                     const TviewerNavNewOrderRequest& request);
    // A new quantity of the order asked of NAV, waiting for NAV's new planning; the plan is
    // not changed. error stays empty when the request could not be sent.
    virtual bool ChangeNavOrderQuantity(const TConfig& config, const TviewerDataAuftrag& order,
                                        double quantity, QString& error);
    // Waits, without a time limit, for NAV's message that it planned anew (the planner enters
    // an order in NAV's own form meanwhile); cancelled() is asked between the pauses. True
    // when NAV planned successfully.
    virtual bool WaitForNavPlanning(const TConfig& config, const std::function<bool()>& cancelled);
    // NAV's record heads of the kind, in the order its statement gives them, for a pick list;
    // none when NAV could not be reached (logged). Raises EViewerError on a statement error.
    virtual std::optional<QList<TviewerPickEntry>>
    NavRecordHeads(TviewerData& data, const TConfig& config, TviewerNavRecordHeadKind kind);
    // The plan written back into the Dynamics NAV database, NAV then told to take it.
    virtual TviewerERPExportResult ExportNavision(TviewerData& data, const TConfig& config,
                                                  const TviewerNavExportRequest& request) = 0;
    // The shop-floor polling threads, over the same connections; nullptr: none.
    virtual TviewerPollThreadFactory* PollThreads() { return nullptr; }
};

// "Die Anbindung an Dynamics NAV ist in dieser Version nicht verfügbar."
QString NavRequestsUnavailableText();

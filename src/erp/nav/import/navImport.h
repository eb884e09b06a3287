#pragma once
// The plan from the SQL Server database of Dynamics NAV: the statements of the NAV set run one
// after another over each company's connection (or replay from their record files), their rows
// become the plan's entities, and the plan is finished so that it can be shown and simulated.
// Three modes: the full import, the movement-only re-import (orders and operations again, the
// master data kept) and the job-only import.

#include "erp/nav/import/navMovementData.h"
#include "erp/nav/navContext.h"
#include "erp/sql/mssqlConnection.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/settings/configTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TConfig;
class TNavRowHandler;
class TviewerNavisionSQL;
class TviewerData;

struct TviewerNavImportArgs {
    bool importReferenceData = true; // false: movement-only re-import
    bool importJobOnly = false;
    QString jobOnlyStructNo = {};
    QString jobOnlyEntryNo = {};
    bool forceCalendarEntry = false; // calendar entries also in a movement-only re-import
    QString debugFile = {};
    TviewerSQLDebugMode debugMode = TviewerSQLDebugMode::vsdOff;
    // Stores the NAV variant a probe of the job relation table found (none: not stored).
    std::function<void(TviewerIsME6SP3)> storeNavVariant = {};
};

// Where the record files of a run lie and the time stamp in their names: the folder of the
// file (the program's folder when it names none) and the second "."-part of its name when the
// name has at least three.
struct TviewerNavDebugFiles {
    QString folder;
    QString timestamp;
};
TviewerNavDebugFiles NavDebugFilesFrom(const QString& debugFile);

// The calendar-entry statement as sent when machine centres are read: its last line that holds
// "[Capacity Type]=0" is removed, so that the entries of machine centres come too.
void RemoveWorkCenterFilter(QStringList& lines);

class TviewerNavImport {
public:
    TviewerNavImport(TviewerData& data, const TConfig& config, TSqlAccess access,
                     TviewerNavImportArgs args);

    // `ImportNavisionSQL`. A company that cannot be reached, or whose login the person asked
    // cancels, is logged and skipped; when no company could be reached, the connection
    // failures raise EViewerError. When no company delivers an operation the data set ends
    // empty. Any other failure raises EViewerError naming the statement and the row; the caller
    // empties the data set.
    void ImportNavisionSQL();

private:
    struct TStep;
    static const std::vector<TStep>& Steps();

    void Begin();
    void ClearMovementData();
    void ReadCompany(int index, bool multiCompany);
    void RunStep(const TStep& step, TvorlixADOQuery& query);
    // Opens the statement (or replays its record), logs the request before and the import
    // after, and hands the rows to the handler; a failure names the statement and the row.
    void RunStatement(const TviewerNavisionSQL& statement, const char* request, const char* import,
                      TNavRowHandler& handler, const std::function<void(QStringList&)>& rewrite,
                      TvorlixADOQuery& query);
    void ReadJobs();
    void Finish();
    void FinishResources();
    void FinishCustomerLines();
    void FinishOrders();

    bool Full() const { return args_.importReferenceData; }
    bool JobOnly() const { return args_.importJobOnly; }

    TviewerData& data_;
    const TConfig& config_;
    TSqlAccess access_;
    TviewerNavImportArgs args_;
    std::unique_ptr<TNavReadContext> context_; // of the company being read
    TvorlixADOQuery* query_ = nullptr;         // of the company being read
    TNavMovementFlags flags_;
    bool hasGroupColumn_ = false;
    bool hasSetupGroups_ = false;
    bool jobRelationPresent_ = false;
    bool jobRelationFound_ = false;  // a probe asked the company, not the stored answer
    bool companyConnected_ = false;  // some company was reached (or replayed)
    QStringList connectionFailures_; // the failure line of each company not reached
};

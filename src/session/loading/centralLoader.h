#pragma once
// The central loader: every load of a plan, whatever its source, goes through OpenDataSet. It
// stops the shop-floor workers and empties the charts, lets the data set refill itself from the
// source, and once the previous plan is gone forgets the simulation and (with a new plan in
// place) the filter made on it; then it rebuilds the views (also after a failure, then empty),
// restarts the workers, recalculates lanes and groups, re-applies the filter and reports what
// was read. A load cancelled before it touched the data set keeps the plan with its simulation
// and filter.

#include "foundation/dateTime.h"
#include "foundation/settings/planSettings.h"
#include "session/loading/importType.h"

#include <QString>
#include <QStringList>
#include <functional>

class TConfig;
class TviewerMainObjects;

// What the loader needs of the main window.
// How the views are filled again from the data set (TviewerLoaderHost::RebuildViews).
struct TviewerViewRebuild {
    bool keepPositions = false; // the views keep their scroll positions
    bool showActiveTab = false; // the active tab stays; else the first one is shown
};

class TviewerLoaderHost {
public:
    virtual ~TviewerLoaderHost() = default;
    // Empties the charts that are not rebuilt from the plan.
    virtual void ClearCharts() = 0;
    virtual void RebuildViews(TviewerViewRebuild how) = 0;
    virtual void ApplyFilter() = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetCaption(const QString& caption) = 0;
};

enum class TviewerLoadOutcome { loaded, failed, cancelled };

class TviewerCentralLoader {
public:
    TviewerCentralLoader(TviewerMainObjects& objects, TviewerLoaderHost& host);

    // `OpenDataSet`.
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args);
    // The start a run takes for a plan whose simulation-administration file gives none (none,
    // or no valid time stamp): the simulation tab's, now or its day and time. A load ends as
    // failed when that start lies outside the plan's shift plans, as it does for the file's own
    // start: a load whose file is there without a start, and the load of a batch run that
    // simulates, whether the file is missing or not read at all. Without it set, a load takes
    // any such start.
    using TRunStart = std::function<TDateTime(const TviewerPlanSettings& plan)>;
    void SetRunStart(TRunStart runStart) { runStart_ = std::move(runStart); }
    TviewerImportType latestImportFormat() const { return latestImportFormat_; }
    // Why the latest load failed; empty when it did not.
    const QString& lastFailure() const { return lastFailure_; }

private:
    struct TImportResult {
        TviewerLoadOutcome outcome = TviewerLoadOutcome::failed;
        bool planKept = false; // the import ended before it touched the data set
    };
    // Raises EViewerError when the import fails.
    TImportResult Import(const TviewerOpenDataSetArgs& args);
    // Raises EViewerError when the plan's simulation-administration file gives no start and the
    // one a run takes in its place lies outside the plan's shift plans (see SetRunStart), naming
    // the start, why it takes the place of the file's and the days of the shift plans.
    void RequireRunStartWithinShiftPlans(const TviewerOpenDataSetArgs& args,
                                         TDateTime fileDate) const;
    // The planner's simulation and filter belong to the plan they were made on. The
    // simulation models the entities that went with the plan; the filter is cleared only once
    // a new plan is in place, so that a failed load leaves the planner's rules.
    void ForgetPlanState(bool newPlanLoaded);
    void ImportControlStation(const QString& fileName);
    // Through the ERP databases' paths the program bound; without them IVS is not available.
    // False when the login was cancelled.
    bool ImportIVS(const TviewerOpenDataSetArgs& args);
    // Through the same paths; without them NAV is not available.
    void ImportNavision(const TviewerOpenDataSetArgs& args);
    void ReportFailure(const QString& reason);
    void WarnAboutNonSimulated();
    void AfterSuccessfulImport(const TviewerOpenDataSetArgs& args);
    void ShowCaption(const QString& fileName, bool loaded);

    TviewerMainObjects& objects_;
    TviewerLoaderHost& host_;
    TviewerImportType latestImportFormat_ = TviewerImportType::vitStandard30;
    QString lastFailure_;
    TRunStart runStart_;
};

// The six files of a control-station data set, main file first, then RST, AUFTRBEZ, RZ, ZP and
// BK with the main file's time stamp; empty when the name (without folder) does not have the
// three parts "<name>.<time stamp>.<extension>".
QStringList ControlStationFileNames(const QString& fileName, const TConfig& config);

// The date of a data file: the time stamp that is the second part of its name, else its
// modification time (0 when it does not exist).
TDateTime DataFileDate(const QString& fileName);

// "Daten gelesen. ..." with the numbers of operations, orders and resources.
QString LoadedStatusText(int operations, int orders, int resources);

/*
 * Guards the work on the plan with one busy state and keeps track of what no export has saved. The
 * entries refuse while busy_ is held; loads, runs, passes and exports then hold it through a scope
 * and hand the work on to the loader, the run control, the plan passes or the export. simValues_
 * links loads to runs: a successful load writes it and the run control reads it at the next start.
 * Unsaved changes are known from a flag and from a digest compared with the one of the last save
 * point.
 */
#include "session/session.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "exchange/export/exportedChanges.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/log/statusWindowScope.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/erpDatabasePaths.h"
#include "session/mainObjects.h"
#include "sim/passes/passRollback.h"
#include "sim/passes/planPasses.h"
#include "sim/sim.h"

namespace {
// A write-back through an ERP database the program bound no path to.
TviewerERPExportResult NotAvailable(const char* erp) {
    // The name replaces %s, so "IVS" gives "Der Export über IVS ist in dieser Version nicht
    // verfügbar." before translation.
    return {
        .failure = FormatPlaceholders(
            Translate(QStringLiteral("Der Export über %s ist in dieser Version nicht verfügbar.")),
            {QString::fromUtf8(erp)})};
}
} // namespace

// Members are built in the order the class declares them, not in the order of this list. objects_
// has to stay declared first, because the others take parts of it while they are built, and it is
// then destroyed last.
TviewerSession::TviewerSession(const QString& settingsFile, TviewerSessionHost& host,
                               TviewerSignalFileWaiter* windowWait)
    : objects_(std::make_unique<TviewerMainObjects>(settingsFile)), host_(host),
      loader_(*objects_, host), simValues_(SimTabValuesFromConfig(objects_->config(), Now())),
      simRunControl_(objects_->viewerSim(), objects_->config(), objects_->filter(), simValues_,
                     silentSimRunHost_),
      exportFiles_(objects_->data(), objects_->config()),
      answerWait_(objects_->config(), state_, windowWait),
      exportRun_(objects_->config(), state_, objects_->data(), host, exportFiles_,
                 objects_->processes(), answerWait_) {
    // The callback goes to WriteBackToNavision because an export command already holds busy_, and
    // ExportNavision would refuse. Both callbacks capture this, so the session must stay at its
    // address.
    exportRun_.SetNavisionWriteBack(
        [this](const TviewerNavExportRequest& request) { return WriteBackToNavision(request); });
    // simValues_ takes a plan's settings only after the loader has returned. A start asked for
    // before that is therefore computed from a copy with the new plan's settings applied.
    loader_.SetRunStart([this](const TviewerPlanSettings& plan) {
        return ReferenceStartTime(SimTabValuesAfterLoad(simValues_, objects_->config(), plan),
                                  Now());
    });
    // Without this savedChanges_ would stay 0, and a session that has just begun could report
    // unexported changes.
    TakeSavePoint();
}

TviewerSession::~TviewerSession() {
    // The workers' messages point into the data set: they stop before anything else goes.
    objects_->StopWorkers();
    // The session does not own the log, so what EnterState set there is put back to the defaults.
    viewerLog().SetRunSettings({});
}

void TviewerSession::EnterState(const TviewerSessionState& state) {
    state_ = state;
    objects_->data().simOnlyMode = state.simOnlyMode;
    // A batch run simulates once and releases the model before its export.
    objects_->viewerSim().oneRunPerBuild = state.simOnlyMode;
    objects_->data().navConnectionOverrides = state.navConnection;
    // Each call sends a full set of log settings, so entering a state without simOnlyMode also
    // undoes the closeStatus of an earlier one.
    TviewerLogRunSettings log;
    if (state.simOnlyMode)
        log.closeStatus = false;
    viewerLog().SetRunSettings(log);
}

void TviewerSession::BindSimRunHost(TviewerSimRunHost& host) {
    // The run control keeps only the address: the host has to live until another one is bound or
    // the session ends.
    simRunControl_.BindHost(host);
}

TviewerLoadOutcome TviewerSession::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    // A load refused here leaves the plan, planFile_ and the save point untouched, unlike a load
    // that began and was then cancelled.
    if (busy_.busy())
        return TviewerLoadOutcome::cancelled;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::load);
    const TviewerLoadOutcome outcome = loader_.OpenDataSet(args);
    // Whatever the outcome, the previous plan is gone.
    TakeSavePoint();
    planFile_ = outcome == TviewerLoadOutcome::loaded ? args.fileName : QString();
    if (outcome == TviewerLoadOutcome::loaded)
        TakeLoadedSimSettings();
    return outcome;
}

void TviewerSession::TakeLoadedSimSettings() {
    // The values are replaced before the host is told, because the host reads the new ones to show
    // them.
    simValues_ =
        SimTabValuesAfterLoad(simValues_, objects_->config(), objects_->data().planSettings);
    simRunControl_.host().SimValuesChanged();
}

bool TviewerSession::ClosePlan() {
    if (busy_.busy())
        return false;
    // The charts are emptied while the plan's objects still exist. The save point follows
    // ClearPlan, so that its digest is that of the emptied data set.
    host_.ClearCharts();
    objects_->ClearPlan();
    TakeSavePoint();
    planFile_.clear();
    return true;
}

bool TviewerSession::RunSimulation(int mode, bool silent) {
    return Simulate([&] { return simRunControl_.RunSimulation(mode, silent); });
}

bool TviewerSession::ArrangeLine(TviewerDataRessource* lineResource) {
    return Simulate([&] { return simRunControl_.ArrangeLine(lineResource); });
}

// Shared by both kinds of run. A run that returns false sets neither the flag nor the status text;
// what it may have changed can still show through the digest in unexportedChanges.
bool TviewerSession::Simulate(const std::function<bool()>& run) {
    if (busy_.busy())
        return false;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::simulationRun);
    if (!run())
        return false;
    unexportedChanges_ = true;
    host_.SetStatusText(Translate(QStringLiteral("Simulation beendet.")));
    return true;
}

bool TviewerSession::RunWholePlanPass(const TviewerWholePlanPassArgs& args) {
    TviewerData& data = objects_->data();
    // Without operations nothing happens at all: no status window, no refresh.
    if (busy_.busy() || data.Arbeitsgaenge->Count() == 0)
        return false;
    // Taken before the pass, which can move both ends of the plan.
    const TDateTime oldMin = data.minAGStart;
    const TDateTime oldMax = data.maxAGEnd;
    bool completed = false;
    {
        // The inner block closes the status window and then frees busy_ before the views are
        // refreshed below.
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        const TviewerStatusWindowScope status(args.showProgress);
        // A pass the status window shows can be cancelled; it then leaves the plan as it was.
        completed = RunCancellablePass(data, args.showProgress, [&args](TviewerPlanPasses& passes) {
            // A forward pass uses earliestStart alone; backwardEnd and forwardAfterBackward count
            // only for a backward pass, where earliestStart becomes nowTime.
            if (args.direction == TviewerStartPass::forward) {
                passes.ForwardAllProcs(args.earliestStart);
                return;
            }
            TviewerBackwardAllPrimaryArgs backward;
            backward.nowTime = args.earliestStart;
            backward.aDoPostProcs = true;
            backward.aBackwardStartTime = args.backwardEnd;
            backward.aForwardAfterBackward = args.forwardAfterBackward;
            passes.BackwardAllPrimary(backward);
        });
    }
    // The views are refreshed after a cancelled pass too, but the flag and the status text stay as
    // they were.
    if (!completed) {
        host_.RefreshViews();
        return false;
    }
    simRunControl_.host().AfterScheduleRefresh(oldMin, oldMax);
    host_.RefreshViews();
    unexportedChanges_ = true;
    host_.SetStatusText(
        Translate(QString::fromUtf8(args.direction == TviewerStartPass::forward
                                        ? TranslateLater("Vorwärtsterminierung beendet.")
                                        : TranslateLater("Rückwärtsterminierung beendet."))));
    return true;
}

// notStarted tells the caller that other work held the plan, as distinct from an export that ran
// and failed.
TviewerExportOutcome TviewerSession::MenuItemStandardExportClick(TviewerExportCommand command) {
    if (busy_.busy())
        return TviewerExportOutcome::notStarted;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::exportRun);
    return Exported(exportRun_.MenuItemStandardExportClick(command));
}

TviewerExportOutcome TviewerSession::ExportDataSet(TviewerExportCommand command, bool silent) {
    if (busy_.busy())
        return TviewerExportOutcome::notStarted;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::exportRun);
    return Exported(exportRun_.ExportDataSet(command, silent));
}

bool TviewerSession::ExportIVS() {
    if (busy_.busy())
        return false;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::exportRun);
    const TviewerStatusWindowScope status(true);
    TviewerERPDatabasePaths* paths = objects_->erpDatabasePaths();
    const TviewerERPExportResult result =
        paths ? paths->ExportIVS(objects_->data(), objects_->config()) : NotAvailable("IVS");
    // A cancelled write-back gets an information box, a failed one an error box; both return
    // false.
    if (!result.written)
        DialogService().MessageDlg(
            result.failure, result.cancelled ? TMsgDlgType::mtInformation : TMsgDlgType::mtError,
            TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    return result.written;
}

bool TviewerSession::ExportNavision(const TviewerNavExportRequest& request) {
    if (busy_.busy())
        return false;
    const TviewerBusyScope scope(busy_, TviewerBusyWork::exportRun);
    return WriteBackToNavision(request);
}

// Does not ask busy_ itself: the caller must already hold it, as ExportNavision and the export
// commands do.
bool TviewerSession::WriteBackToNavision(const TviewerNavExportRequest& request) {
    const TviewerStatusWindowScope status(!request.silent);
    TviewerERPExportResult result;
    if (TviewerERPDatabasePaths* paths = objects_->erpDatabasePaths())
        result = paths->ExportNavision(objects_->data(), objects_->config(), request);
    else
        result = NotAvailable("Dynamics NAV");
    if (!result.written) {
        // A silent write-back shows no box. Only the missing database path is logged here; any
        // other failure is told by the return value alone.
        if (!request.silent)
            DialogService().MessageDlg(result.failure,
                                       result.cancelled ? TMsgDlgType::mtInformation
                                                        : TMsgDlgType::mtError,
                                       TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        else if (!objects_->erpDatabasePaths())
            viewerLog().AddMessageFail(result.failure);
        return false;
    }
    // Reached only after a completed write, so a failed or cancelled one keeps the changes marked
    // as unexported.
    host_.SetPrioUnsaved(false);
    TakeSavePoint();
    return true;
}

TviewerExportOutcome TviewerSession::Exported(TviewerExportOutcome outcome) {
    // Every outcome but these two counts as saved, and so would one added to the enumeration
    // later.
    if (outcome != TviewerExportOutcome::notStarted && outcome != TviewerExportOutcome::failed)
        TakeSavePoint();
    return outcome;
}

// Flag and digest have to be renewed together: an old digest would still differ from the plan, and
// a flag left true would outweigh an equal digest.
void TviewerSession::TakeSavePoint() {
    unexportedChanges_ = false;
    savedChanges_ = ExportedChangesDigest(objects_->data(), objects_->config());
}

bool TviewerSession::unexportedChanges() const {
    // The digest is computed only while the flag is false. An operation moved by a command and
    // moved back can give an equal digest and so count as unchanged, but after a run the flag
    // answers true even if the plan came out the same.
    return unexportedChanges_ ||
           ExportedChangesDigest(objects_->data(), objects_->config()) != savedChanges_;
}

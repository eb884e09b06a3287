/*
 * Carries a run from the request to the refreshed views. RunSimulation and ArrangeLine differ only
 * in where the resource to arrange comes from; both end in Start, which first makes every check
 * that can refuse the run and only then changes the order list and the simulation's settings. Run
 * alone calls the simulation, and RunWithStatus around it turns an EViewerError into an error box
 * and a false result. A run without an exception can still have been cancelled, so the cancel
 * reason is read before the host refreshes anything.
 */
#include "session/runs/simRunControl.h"

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"
#include "sim/sim.h"

namespace {
bool IsArrangeMode(int mode) {
    return mode == simRunMode::arrangeResource || mode == simRunMode::arrangeFiltered;
}

// Marks the run as under way for the host while it lasts, also when it ends by an exception.
class TRunningScope {
public:
    // The flag is set before the host is told, so a host that asks running() from within
    // SimRunning gets true.
    TRunningScope(bool& running, TviewerSimRunHost& host) : running_(running), host_(host) {
        running_ = true;
        host_.SimRunning(true);
    }
    // SimRunning(false) must not throw: a destructor is noexcept by default, so an exception
    // leaving it would end the program.
    ~TRunningScope() {
        running_ = false;
        host_.SimRunning(false);
    }
    TRunningScope(const TRunningScope&) = delete;
    TRunningScope& operator=(const TRunningScope&) = delete;

private:
    bool& running_;
    TviewerSimRunHost& host_;
};
} // namespace

TviewerSimRunControl::TviewerSimRunControl(TviewerSim& sim, const TConfig& config,
                                           const TviewerFilter& filter,
                                           const TviewerSimTabValues& nextRun,
                                           TviewerSimRunHost& host)
    : sim_(sim), config_(config), filter_(filter), nextRun_(nextRun), host_(&host) {}

// With no orders a restartIndex of 1 still gives mode 0; with 12 orders it gives 1. The index is
// not checked here, as Start refuses what lies outside 0 to 3.
int TviewerSimRunControl::StartButtonMode(int restartIndex) const {
    return sim_.Orders.Count() == 0 ? simRunMode::full : restartIndex;
}

bool TviewerSimRunControl::RunSimulation(int mode, bool silent) {
    return Start(mode, silent,
                 mode == simRunMode::arrangeResource ? host_->PopupLineResource() : nullptr);
}

bool TviewerSimRunControl::ArrangeLine(TviewerDataRessource* lineResource) {
    return Start(simRunMode::arrangeResource, false, lineResource);
}

bool TviewerSimRunControl::Start(int mode, bool silent, TviewerDataRessource* lineResource) {
    // A mode such as -1 or 4 ends here without a message, and so does a start made from within a
    // run.
    if (running_ || mode < simRunMode::full || mode > simRunMode::arrangeFiltered)
        return false;
    // Without a current user the right is not checked; only a user whose allowSim is false is
    // refused.
    if (viewerCurrentUser && !viewerCurrentUser->allowSim) {
        ShowErrorMessage(Translate(QStringLiteral(
            "Sie haben nicht die nötige Berechtigung, um die Simulation zu starten.")));
        return false;
    }
    QList<TviewerDataRessource*> resources;
    // This comes before the settings are read, so a missing line resource ends quietly, without an
    // error box about some field.
    if (!CollectArrangeResources(mode, lineResource, resources))
        return false;
    const std::optional<TviewerSimSettings> settings = ValidatedSettings();
    if (!settings)
        return false;

    // Both arranging modes keep the order list as it is.
    if (!IsArrangeMode(mode))
        host_->ClearSimOrders();
    sim_.settings() = *settings;
    const TDateTime oldMin = sim_.Data().minAGStart;
    const TDateTime oldMax = sim_.Data().maxAGEnd;
    // The order of the two calls matters: after a failure, which already had its box, the cancel
    // reason is not asked for, so the user gets one message.
    if (!RunWithStatus(mode, !silent && !IsArrangeMode(mode), resources) || ReportCancel())
        return false;
    host_->AfterScheduleRefresh(oldMin, oldMax);
    if (mode != simRunMode::arrangeResource)
        host_->ShowSimOrdersByNumber();
    return true;
}

std::optional<TviewerSimSettings> TviewerSimRunControl::ValidatedSettings() const {
    try {
        return SimSettingsFromTab(nextRun_, config_, Now());
    } catch (const EConvertError& error) {
        ShowErrorMessage(error.Message());
        return std::nullopt;
    }
}

bool TviewerSimRunControl::RunWithStatus(int mode, bool showStatus,
                                         const QList<TviewerDataRessource*>& resources) {
    if (showStatus)
        viewerLog().ShowLog();
    // An optional rather than a plain text, so that an exception with an empty message still
    // counts as a failure.
    std::optional<QString> failure;
    try {
        Run(mode, resources);
    } catch (const EViewerError& error) {
        failure = error.Message();
    }
    if (showStatus)
        viewerLog().HideLog();
    // The box comes after the status window is gone, so that it can be answered.
    if (failure)
        ShowErrorMessage(*failure);
    return !failure;
}

// In mode 3 an inactive filter and a filter that matched nothing both leave the list empty and
// still return true. With five resources of which two matched, the list holds those two in the
// plan's order.
bool TviewerSimRunControl::CollectArrangeResources(int mode, TviewerDataRessource* lineResource,
                                                   QList<TviewerDataRessource*>& resources) const {
    if (mode == simRunMode::arrangeResource) {
        if (!lineResource)
            return false;
        resources.append(lineResource);
    } else if (mode == simRunMode::arrangeFiltered && filter_.active) {
        for (TviewerDataRessource* resource : *sim_.Data().Ressourcen)
            if (resource->filterMatched)
                resources.append(resource);
    }
    return true;
}

void TviewerSimRunControl::Run(int mode, const QList<TviewerDataRessource*>& resources) {
    // The scope covers the simulation call alone: the host hears of the end before the status
    // window is hidden and before Start refreshes the views.
    TRunningScope scope(running_, *host_);
    if (mode == simRunMode::full)
        sim_.DoAll();
    else if (mode == simRunMode::rerun)
        sim_.DoRerun();
    else
        sim_.DoArrange(resources);
}

// Must follow the run, whose reason it reads. The switch has no default, so a reason without a
// case of its own falls through to the general warning and still counts as cancelled.
bool TviewerSimRunControl::ReportCancel() const {
    switch (sim_.fCancelReason) {
    case TviewerSimCancelReason::vscNone:
        return false;
    case TviewerSimCancelReason::vscGroupNoStartOrder:
        ShowWarningMessage(Translate(
            QString::fromUtf8("Die Simulation wurde abgebrochen, weil nicht für alle Gruppen ein "
                              "Startauftrag angegeben ist.")));
        return true;
    }
    ShowWarningMessage(Translate(
        QString::fromUtf8("Die Simulation wurde aus einem unbekannten Grund abgebrochen.")));
    return true;
}

bool ArrangesPermanently(bool AGwasMoved, const TConfig& config,
                         const TviewerDataRessource* lineResource) {
    // arrangePermanentActive outranks the choice below: with vsapAlways but the switch off, the
    // answer is false.
    if (!AGwasMoved || !config.arrangePermanentActive)
        return false;
    switch (config.simArrangePermanent) {
    case TviewerSimArrangePermanent::vsapNever:
        return false;
    case TviewerSimArrangePermanent::vsapAlways:
        return true;
    case TviewerSimArrangePermanent::vsapLimitedCapa:
        return lineResource && lineResource->capaType == TRessourceCapacityType::rctLimitedCapacity;
    }
    return false;
}

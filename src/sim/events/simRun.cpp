// The run drivers of the simulation and its event loop.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "sim/passes/planPasses.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace {

// Models of at least this many operations show their progress, in steps of more than
// ProgressStep finished operations.
constexpr int ProgressMinAGs = 25001;
constexpr int ProgressStep = 5000;

// Only germanText goes through the translation; appended is joined on afterwards, so changing text
// such as a date must be passed there and not become part of the text to translate.
void LogRunInfo(const QString& germanText, const QString& appended = QString()) {
    viewerLog().AddMessageInfo(Translate(germanText) + appended);
}

} // namespace

// --- Runs ---------------------------------------------------------------------------------

// The settings an arrange run overrides, for the time of the run; the arranged resources and
// the start of the arrangement.
class TviewerSim::TArrangeScope {
public:
    // saved_ is copied in the initialiser list, before the body overrides anything, so it holds
    // the settings as they were before the arrangement.
    TArrangeScope(TviewerSim& sim, const QList<TviewerDataRessource*>& aResList)
        : sim_(sim), saved_(sim.settings_) {
        sim.ArrangeMode = true;
        sim.settings_.ignoreGroups = true;
        sim.settings_.useFrozenZone = true;
        sim.settings_.frozenMode = TviewerFrozenMode::vfmKeepOrder;
        sim.settings_.delayFV = 0;
        sim.settings_.CalcEarliestOrderStart = false;
        sim.settings_.SetupOpt = false;
        sim.ArrangeResList = aResList;
        // The start has to be known before simStart is set below, since simStart is derived from
        // it in both branches.
        sim.arrangeStart = LatestStartOf(aResList);
        // Zero means that no resource gave a start: the list is empty, no date was found, or the
        // setting is vsasSimStart. The arrangement then begins at the unchanged start of the
        // simulation.
        if (sim.arrangeStart <= 0) {
            sim.arrangeStart = sim.settings_.simStart;
            return;
        }
        // Rescheduled predecessors may move freely into the past.
        constexpr TDateTime FreePast = 10000.0;
        const bool reschedulePred =
            SimSettings().simArrangePred == TviewerSimArrangePredSucc::vsaReschedule;
        // With arrangeStart at day 45000, rescheduling predecessors puts simStart at day 35000,
        // otherwise at 45000. The arranged resources still start nothing before day 45000, because
        // IsWorkingForCheck compares with arrangeStart and not with simStart.
        sim.settings_.simStart = reschedulePred ? sim.arrangeStart - FreePast : sim.arrangeStart;
    }
    // Runs on every way out of the scope, also after a cancelled build or an exception.
    // arrangeStart keeps its value, which IsWorkingForCheck reads only while ArrangeMode is set.
    ~TArrangeScope() {
        sim_.settings_ = saved_;
        sim_.ArrangeMode = false;
        sim_.ArrangeResList.clear();
    }
    TArrangeScope(const TArrangeScope&) = delete;
    TArrangeScope& operator=(const TArrangeScope&) = delete;

private:
    // The latest start the setting simArrangeStart takes from the resources; 0 when none.
    static TDateTime LatestStartOf(const QList<TviewerDataRessource*>& aResList) {
        TDateTime latest = 0;
        for (TviewerDataRessource* resource : aResList) {
            switch (SimSettings().simArrangeStart) {
            case TviewerSimArrangeStart::vsasLatestStampTime:
                latest = std::max(latest, resource->GetLatestStampStop());
                break;
            case TviewerSimArrangeStart::vsasFirstOperation:
                // Must come before fruehesterStart is read, so that the value is up to date. The
                // result is the latest of the first starts: resources beginning at 100.25 and
                // 101.5 give 101.5.
                resource->CalcEarliestLatestStartStop();
                latest = std::max(latest, resource->fruehesterStart);
                break;
            // Adds nothing, so latest stays 0 and the constructor falls back to simStart.
            case TviewerSimArrangeStart::vsasSimStart:
                break;
            }
        }
        return latest;
    }

    TviewerSim& sim_;
    const TviewerSimSettings saved_;
};

// Runs the given function unless another run is active; in that case it warns and returns without
// having changed anything. The function is called before this returns, so the callers' lambdas may
// capture their parameters by reference.
template <class Run> void TviewerSim::RunExclusively(Run run) {
    if (running_) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Die Simulation läuft bereits. Ein weiterer Lauf kann erst "
                                     "nach ihrem Ende gestartet werden.")),
            TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    running_ = true;
    // Clears the flag also when run throws; otherwise every later run would be turned away. Locals
    // are destroyed in reverse order, so the settings snapshot is gone before the flag allows
    // another run.
    const auto done = qScopeGuard([this] { running_ = false; });
    const TviewerSettingsSnapshot settings;
    run();
}

void TviewerSim::DoAll() {
    RunExclusively([this] {
        if (BuildForRun())
            RunBuiltModel();
    });
}

void TviewerSim::DoRerun() {
    RunExclusively([this] {
        // An arrange run built a model of its resources only; a model built for one run keeps
        // nothing to reset it with.
        if (forbidReset || oneRunPerBuild) {
            // The full build takes the place of ResetModel here; a cancelled build ends the rerun
            // without running the loop.
            if (BuildForRun())
                RunBuiltModel();
            return;
        }
        LogRunInfo(QStringLiteral("Zurücksetzen des Simualtionsmodells..."));
        ResetModel();
        RunBuiltModel();
    });
}

void TviewerSim::DoArrange(const QList<TviewerDataRessource*>& aResList) {
    RunExclusively([this, &aResList] {
        {
            const TArrangeScope arrange(*this, aResList);
            // A cancelled run changed nothing, and nothing is to be adjusted.
            if (BuildForRun()) {
                RunBuiltModel();
                // Has to stay inside the scope: it walks ArrangeResList, which the destructor of
                // the scope empties.
                AdjustAroundArrangement();
            }
        }
        // Comes after the scope has ended, so settings_ is restored and ArrangeMode is off by now.
        // This and the reset ban below also apply when the build was cancelled.
        data_.SetMinStartMaxStop(SimSettings());
        forbidReset = true;
    });
}

// Works in a fixed order: first the operations outside the arrangement go back to their places,
// then the neighbours of the arranged ones are adjusted against them. With both sides unchanged,
// only the first step happens.
void TviewerSim::AdjustAroundArrangement() {
    const TviewerSimArrangePredSucc pred = SimSettings().simArrangePred;
    const TviewerSimArrangePredSucc succ = SimSettings().simArrangeSucc;
    using enum TviewerSimArrangePredSucc;
    // Only a complete rescheduling on both sides lays them anew from the arranged operations.
    if (pred != vsaReschedule || succ != vsaReschedule)
        for (const TviewerSimAGList* list : {&AGs, &SetupAGs})
            RestoreUnarrangedOperations(*list);
    if (pred == vsaUnchanged && succ == vsaUnchanged)
        return;
    // Marks of earlier passes would leave the neighbours where they are.
    TviewerPlanPasses(data_).ResetBackwardForwardScheduled();
    for (const TviewerDataRessource* resource : std::as_const(ArrangeResList)) {
        // A copy: rescheduling re-sorts the resource's operations.
        const QList<TviewerDataAG*> operations = resource->AGs();
        for (TviewerDataAG* ag : operations)
            AdjustNeighboursOf(*ag, pred, succ);
    }
}

// Puts back the operations whose entry requires no resources; entries with required resources keep
// the times they have now. The origin is looked up by the entry's index, so the list must not be
// re-sorted between recording and this call.
void TviewerSim::RestoreUnarrangedOperations(const TviewerSimAGList& list) {
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(SimSettings());
    for (int index = 0; index < list.Count(); ++index) {
        TviewerDataAG* data = list[index]->origAG();
        if (!data || !list[index]->requiredResources.IsEmpty())
            continue;
        const TviewerSimAGList::TOrigin& origin = list.OriginAt(index);
        data->LayAgainWhereItWas(origin.origStart, origin.origResultEndTime, layout);
    }
}

// Treats the predecessors first, then the successors, each by its own setting. An operation
// without an order is skipped where rescheduling is asked for, as that works through the order;
// correcting overlaps needs only the operation itself.
void TviewerSim::AdjustNeighboursOf(TviewerDataAG& ag, TviewerSimArrangePredSucc pred,
                                    TviewerSimArrangePredSucc succ) {
    using enum TviewerSimArrangePredSucc;
    const TConfigValues& settings = SimSettings();
    TviewerDataAuftrag* order = ag.Auftrag();
    if (pred == vsaReschedule && order)
        order->BackwardSchedule(ag.resultEndTimeTL, {.settings = settings, .aStartAG = &ag});
    else if (pred == vsaCorrectOverlap)
        ag.Move({.settings = settings,
                 .doRecalcParallels = true,
                 .alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMovePred});
    if (succ == vsaCorrectOverlap)
        ag.Move({.settings = settings,
                 .doRecalcParallels = true,
                 .alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMoveSucc});
    else if (succ == vsaReschedule && order)
        // From the start of its waiting, so that the operation itself stays where it was
        // arranged.
        order->ForwardScheduleFromAG(
            ag.CalcStartOfWaitTime(0, nullptr, TviewerLayoutOptions::FromSettings(settings)), &ag,
            settings);
}

// Returns true only if no cancel reason was set. Every other reason stops the run too, but only a
// group without a start order is explained in the log here.
bool TviewerSim::BuildForRun() {
    LogRunInfo(QStringLiteral("Simulationsmodell wird erstellt..."));
    BuildModel();
    if (fCancelReason == TviewerSimCancelReason::vscGroupNoStartOrder)
        LogRunInfo(
            QStringLiteral("Die Simulation wurde abgebrochen, weil nicht für alle Gruppen ein "
                           "Startauftrag angegeben ist."));
    return fCancelReason == TviewerSimCancelReason::vscNone;
}

void TviewerSim::RunBuiltModel() {
    LogRunInfo(QStringLiteral("Setzen der Prioritäten..."));
    if (SimSettings().simPrioModel == TviewerSimPrioModel::vsmOrderPrio)
        SetPrioOrderManual();
    else
        SetPrioLT();
    LogRunInfo(QStringLiteral("Initialisierungsphase..."));
    Init();
    LogRunInfo(QStringLiteral("Durchführen der Simulation..."));
    LogRunInfo(QStringLiteral("Simulationszeit zum Start: "), DateTimeText(settings_.simStart));
    // The limit is inclusive: 25001 operations show the progress, 25000 do not.
    showProgress = AGs.Count() >= ProgressMinAGs;
    {
        if (showProgress)
            SimProgress().ShowProgress(AGs.Count());
        // Hides the progress when the block ends, before the clean-up and Finalize, and also when
        // Sim throws.
        const auto hide = qScopeGuard([this] {
            if (showProgress)
                SimProgress().HideProgress();
        });
        Sim();
    }
    // Drops the remaining events and the per-resource caches before Finalize, which therefore
    // cannot rely on them.
    ReleaseLoopState();
    LogRunInfo(QStringLiteral("Simulationszeit zum Ende: "), DateTimeText(simTime));
    LogRunInfo(QStringLiteral("Finalisierung / Neuzuweisen von Ressourcen..."));
    Finalize();
    LogRunInfo(QStringLiteral("Simulation beendet."));
}

void TviewerSim::ReleaseLoopState() {
    Events.Clear();
    for (TviewerSimResource* resource : Resources) {
        resource->altTimesByList = decltype(resource->altTimesByList)(); // with its block
        resource->setupTimeCache = {};
        resource->setupTimeCacheOf = nullptr;
    }
}

// --- Event loop ---------------------------------------------------------------------------

void TviewerSim::Sim() {
    int shownDone = 0;
    bool horizonReported = false;
    while (!Events.IsEmpty()) {
        // The comparison is strict: counting from 0, the first update comes at 5001 finished
        // operations at the earliest, the next one not before 10002.
        if (showProgress && doneAGs - shownDone > ProgressStep) {
            SimProgress().SetProgress(doneAGs);
            shownDone = doneAGs;
        }
        // Taken out before it is handled: the handler may add events at the current time.
        TviewerSimEvent event = Events.TakeFirst();
        // The closing event skips the horizon test and leaves simTime alone, so the end time
        // logged by RunBuiltModel is that of the last event handled before it.
        if (event.EventType != TEventType::etSimDone) {
            // Zero stands for not yet determined. The first ordinary event fixes the horizon; if
            // it lies before simStart, simStart counts instead.
            if (horizonEnd == 0)
                horizonEnd = HorizonEndFrom(std::max(settings_.simStart, event.Time));
            if (event.Time > horizonEnd) {
                if (!std::exchange(horizonReported, true))
                    ReportHorizon();
                // Goes on instead of leaving the loop: the queue is drained without calling
                // handlers, so no new events arise from the dropped ones, and a waiting etSimDone
                // is still handled.
                continue;
            }
            simTime = event.Time;
        }
        HandleEvent(event);
    }
}

// A due date counts up to a quotation's distance from the first event: one far beyond (say the
// last day an ERP knows) would leave the run without a bound worth the name.
TDateTime TviewerSim::HorizonEndFrom(TDateTime firstTime) const {
    // Starting from firstTime keeps the result from falling before it when there are no orders or
    // all are overdue. With a first event at day 100, due dates 90 and 130 and a quotation
    // distance above 30 days, latestDue becomes 130.
    TDateTime latestDue = firstTime;
    for (const TviewerSimOrder* order : Orders)
        latestDue = std::max(
            latestDue, std::min(order->origOrder()->Liefertermin, firstTime + QuotationDueDays));
    return latestDue + SimHorizonDays;
}

void TviewerSim::ReportHorizon() const {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Warnung: Die Simulation plant nicht über den %s hinaus; was erst danach "
                       "beginnen könnte, bleibt ungeplant."),
        {DateTimeText(horizonEnd)}, TviewerLogComponent::vlcSim);
}

// The event type decides which payload is read, so an event must be created with the payload its
// case fetches here: AddVolumeReservation, for example, stores a reservation under
// etAGVolumeClear.
void TviewerSim::HandleEvent(TviewerSimEvent& event) {
    // A copy, so the handler works with the time of its event. For etSimDone this is the time of
    // the event handled before.
    const TDateTime t = simTime;
    switch (event.EventType) {
    case TEventType::etSimMelt:
        return EventSimMelt(*event.Resource());
    case TEventType::etResAvailable:
        // Only queues checks at the current time; they come back through this switch as events of
        // their own.
        return EventResourceSetAvailable(*event.Resource(), t);
    case TEventType::etResCheck:
        return EventResourceCheckOrAvailable(*event.Resource(), t);
    case TEventType::etAGVolumeClear:
        // May book a new reservation, which returns as the same kind of event one day later.
        return EventAGVolumeClear(*event.VolumeReservation(), t);
    case TEventType::etAGdone:
        return EventAGdone(*event.AG(), t);
    case TEventType::etAGavailable:
        return EventAGavailable(*event.AG(), t);
    case TEventType::etFixedAGstart:
        return EventFixedAGstart(*event.AG(), {}, t);
    case TEventType::etSameResAGstart:
        return EventSameResAGstart(*event.AG(), t);
    case TEventType::etSkipEmptyOrder:
        return EventSkipEmptyOrder(*event.Order(), t);
    case TEventType::etSubProcDone:
        return EventSubProcDone(*event.Process(), t);
    case TEventType::etRemoveRecentGroup:
        return EventRemoveRecentGroup(*event.Resource());
    case TEventType::etNonAGprocStart:
        return EventNonAGprocStart(*event.Process(), t);
    case TEventType::etNonAGprocDone:
        return EventNonAGprocDone(*event.Process(), t);
    case TEventType::etReleaseResource:
        // Passing true records this time as lastAGdoneTime, so the check queued for the same
        // moment passes IsWorkingForCheck without asking the calendar.
        return EventReleaseResource(*event.Resource(), true, t);
    case TEventType::etSoftFixAGStart:
        return EventSoftFixAGstart(*event.AG(), t);
    case TEventType::etSimDone:
        return EventSimDone(t);
    }
}

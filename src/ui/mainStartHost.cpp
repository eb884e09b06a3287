/*
 * Carries out the steps of a program start on the main window: login, loading, simulation or
 * scheduling, export, choice of the first view and the end of the program. Most steps hand
 * straight over to the window and turn its answer into what the start sequence expects. The
 * scheduling and export steps also change settings or data that the window shares, and those
 * changes stay in place afterwards.
 */
#include "ui/mainStartHost.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/dialogService.h"
#include "foundation/log.h"
#include "foundation/translate.h"
#include "sim/planPasses.h"
#include "ui/main.h"
#include "ui/mainObjects.h"
#include "ui/viewTabs.h"

#include <cstdio>

namespace {
// The titles of the tabs "/startview" names.
QString StartViewTitle(TviewerStartView view) {
    // `resource` and `none` share the title after the switch, so a start without a named view
    // looks for the resource tab.
    switch (view) {
    case TviewerStartView::order:
        return Translate(QStringLiteral("Fertigungsaufträge"));
    case TviewerStartView::customer:
        return Translate(QStringLiteral("Kundenaufträge"));
    case TviewerStartView::resource:
    case TviewerStartView::none:
        break;
    }
    return Translate(QStringLiteral("Ressourcenbelegung"));
}
} // namespace

void TviewerMainStartHost::EnterUnattendedMode() {
    SetDialogService(nullptr);
    window_.SetUnattended();
}

bool TviewerMainStartHost::LoginUser(const QString& name, const QString& password) {
    return window_.LoginUser(name, password, true) != nullptr;
}

TviewerLoadOutcome TviewerMainStartHost::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    return window_.OpenDataSet(args);
}

int TviewerMainStartHost::OperationCount() const {
    return window_.objects().data().Arbeitsgaenge->Count();
}

bool TviewerMainStartHost::RunSimulation(bool silent) {
    return window_.RunSimulation(0, silent);
}

void TviewerMainStartHost::ShowSimulationResult() {
    static_cast<TviewerLoaderHost&>(window_).RebuildViews({});
    window_.viewTabs().setCurrentIndex(0);
}

void TviewerMainStartHost::RunSchedulingPass(TviewerStartPass pass, TDateTime start, bool silent) {
    TviewerMainObjects& objects = window_.objects();
    if (!silent)
        viewerLog().ShowLog();
    TviewerPlanPasses passes(objects.data());
    if (pass == TviewerStartPass::backward) {
        // Written to the shared settings and not restored here, so it also holds for what runs
        // after this pass.
        objects.config().simForwardAfterBackwardSchedule = false;
        TviewerBackwardAllPrimaryArgs args;
        args.nowTime = Now();
        args.aDoPostProcs = true;
        // For the backward pass `start` is the time it schedules back from, and the present time
        // goes in separately; the forward pass below gets `start` alone.
        args.aBackwardStartTime = start;
        passes.BackwardAllPrimary(args);
    } else {
        passes.ForwardAllProcs(start);
    }
    if (!silent)
        viewerLog().HideLog();
}

void TviewerMainStartHost::RunBackwardSchedulingCommand() {
    window_.MenuItemRunBackSchedClick(Tviewer_main::TWholePlanPass::backward);
}

TviewerExportOutcome TviewerMainStartHost::ExportBatch(bool silent, bool aktuell) {
    // Set before the export begins, so that the mode already applies to the data while
    // ExportDataSet runs.
    window_.objects().data().aktuellMode = aktuell;
    return window_.ExportDataSet(TviewerExportCommand::batch, silent);
}

void TviewerMainStartHost::SetStartView(TviewerStartView view) {
    TviewerViewTabs& tabs = window_.viewTabs();
    const QString title = StartViewTitle(view);
    for (int index = 0; index < tabs.count(); ++index)
        if (tabs.tabText(index) == title) {
            tabs.setCurrentIndex(index);
            return;
        }
    viewerLog().AddMessageWarn(
        FormatPlaceholders(
            Translate(QStringLiteral("Die Ansicht \"%s\" ist in dieser Version nicht verfügbar.")),
            {title}),
        TviewerLogComponent::vlcRemain);
}

void TviewerMainStartHost::ShowUsage(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

void TviewerMainStartHost::EndProgram(TviewerExitCode code, const QString& failureLine) {
    // The reason goes to stderr in the local 8-bit encoding, before the window ends the program
    // with the numeric code; an empty line prints nothing.
    if (!failureLine.isEmpty())
        std::fprintf(stderr, "%s\n", failureLine.toLocal8Bit().constData());
    window_.EndProgram(static_cast<int>(code));
}

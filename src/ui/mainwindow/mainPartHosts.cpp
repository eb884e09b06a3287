/*
 * Lets other parts of the program act on the main window without handling it directly. Each
 * request is passed on to the window or to one of its parts, such as the zoom, the allocation
 * table, the session or the live viewer. The object keeps no results of its own, so answers
 * reflect the window's state at the time of the call. Parts that may not exist yet are checked for
 * null first.
 */
#include "ui/mainwindow/mainPartHosts.h"

#include "session/runs/simRunControl.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/board/board.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/mainAllocTable.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/mainwindow/tabs/zoomBack.h"
#include "ui/opList/mainGroups.h"
#include "ui/results/simResults.h"

QWidget& TviewerMainPartHosts::window() {
    return window_;
}

void TviewerMainPartHosts::ShowHighlightCaption(const QString& caption) {
    // Panel 2 takes the highlight caption and panel 1 the filter text, so neither overwrites the
    // other.
    window_.SetStatusPanel(2, caption);
}

void TviewerMainPartHosts::RunCommand(const QString& id) {
    window_.commandRunner().Run(id);
}

QAction* TviewerMainPartHosts::CommandAction(const QString& id) {
    return window_.CommandAction(id);
}

void TviewerMainPartHosts::CommandStatesChanged() {
    static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
}

int TviewerMainPartHosts::ZoomIndex() const {
    return window_.zoom().zoomIndex();
}

void TviewerMainPartHosts::ApplyUserZoom(int index) {
    window_.zoom().SetZoom(index, true, 0);
}

void TviewerMainPartHosts::SetFilterStatus(const QString& text) {
    window_.SetStatusPanel(1, text);
}

void TviewerMainPartHosts::UpdateSimOrderPages() {
    window_.UpdateSimOrderPages();
}

QMainWindow& TviewerMainPartHosts::mainWindow() {
    return window_;
}

void TviewerMainPartHosts::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    window_.OpenDataSet(args);
}

void TviewerMainPartHosts::RebuildViews(const TviewerViewRebuild& how) {
    static_cast<TviewerLoaderHost&>(window_).RebuildViews(how);
}

// The mode full passes the check in AfterRun(), which drops arrangeResource. Nothing happens while
// the table has no open page.
void TviewerMainPartHosts::RebuildAllocationLists() {
    // The table's rows are built again as after a run.
    window_.allocTable().AfterRun(simRunMode::full);
}

TviewerSimOrderOverview* TviewerMainPartHosts::SimOrderOverview() const {
    // The results may not exist, and callers must then expect null.
    TviewerSimResults* results = window_.simResults();
    return results ? &results->overview() : nullptr;
}

Tviewer_AllInfos& TviewerMainPartHosts::allInfos() {
    return window_.board().allInfos();
}

void TviewerMainPartHosts::RecolorViews() {
    window_.mainDisplay().ForceRecolorViews();
}

void TviewerMainPartHosts::MarkPrioritiesUnsaved() {
    window_.SetPrioUnsaved(true);
}

bool TviewerMainPartHosts::planBusy() const {
    return window_.session().busy().busy();
}

void TviewerMainPartHosts::RebuildAllocTableLists() {
    // Builds the lists directly, without the open-page check that RebuildAllocationLists() meets
    // on its way. It needs only an existing form.
    if (Tviewer_formAllocTable* table = window_.allocTable().form())
        table->BuildAllAGlists();
}

void TviewerMainPartHosts::GroupSelectedAGs(const QList<TviewerDataAG*>& operations) {
    window_.groups().controller().GroupSelectedAGs(operations);
}

void TviewerMainPartHosts::SetUnattended() {
    window_.SetUnattended();
}

bool TviewerMainPartHosts::LoginUser(const QString& name, const QString& password) {
    // A null result means that the login failed; LoginFailure() then supplies the window's text.
    return window_.LoginUser(name, password, true) != nullptr;
}

QString TviewerMainPartHosts::LoginFailure() const {
    return window_.LoginFailure();
}

void TviewerMainPartHosts::ShowViewsAtStartTab() {
    // The views are rebuilt with default options before the start tab is selected, so the tab
    // shown already has its new content.
    static_cast<TviewerLoaderHost&>(window_).RebuildViews({});
    TviewerViewTabs& tabs = window_.viewTabs();
    tabs.setCurrentIndex(tabs.startTab());
}

void TviewerMainPartHosts::RunBackwardScheduling() {
    window_.passes().RunWholePlanPass(TviewerStartPass::backward);
}

void TviewerMainPartHosts::StartLiveViewer() {
    // Switches on the same viewer that the window's external commands use, not a second one.
    window_.externalLinks().LiveViewer().SetLiveViewer(true);
}

void TviewerMainPartHosts::StartUpdateClient(bool silent) {
    window_.StartUpdateClient(silent);
}

void TviewerMainPartHosts::EndProgram(int exitCode) {
    window_.EndProgram(exitCode);
}

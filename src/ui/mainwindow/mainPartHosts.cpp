#include "ui/mainwindow/mainPartHosts.h"

#include "ui/allocation/allocTableWindow.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainAllocTable.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/opList/mainGroups.h"

QWidget& TviewerMainPartHosts::window() {
    return window_;
}

void TviewerMainPartHosts::ShowHighlightCaption(const QString& caption) {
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
    return window_.zoomIndex();
}

void TviewerMainPartHosts::ApplyUserZoom(int index) {
    window_.SetZoom(index, true, 0);
}

void TviewerMainPartHosts::SetFilterStatus(const QString& text) {
    window_.SetStatusPanel(1, text);
}

void TviewerMainPartHosts::UpdateSimOrderPages() {
    window_.UpdateSimOrderPages();
}

void TviewerMainPartHosts::RecolorViews() {
    window_.mainDisplay().ForceRecolorViews();
}

bool TviewerMainPartHosts::planBusy() const {
    return window_.session().busy().busy();
}

void TviewerMainPartHosts::RebuildAllocTableLists() {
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
    return window_.LoginUser(name, password, true) != nullptr;
}

void TviewerMainPartHosts::ShowViewsAtStartTab() {
    static_cast<TviewerLoaderHost&>(window_).RebuildViews({});
    TviewerViewTabs& tabs = window_.viewTabs();
    tabs.setCurrentIndex(tabs.startTab());
}

void TviewerMainPartHosts::RunBackwardScheduling() {
    window_.MenuItemRunBackSchedClick(Tviewer_main::TWholePlanPass::backward);
}

void TviewerMainPartHosts::StartLiveViewer() {
    window_.externalLinks().LiveViewer().SetLiveViewer(true);
}

void TviewerMainPartHosts::EndProgram(int exitCode) {
    window_.EndProgram(exitCode);
}

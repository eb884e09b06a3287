// The main window's simulation commands: the runs it starts, the refresh after them and what
// the run control asks of the window.

#include "data/data.h"
#include "foundation/config.h"
#include "session/mainObjects.h"
#include "sim/sim.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainAllocTable.h"
#include "ui/mainwindow/scheduleRefresh.h"
#include "ui/results/simResultViews.h"
#include "ui/simulation/simulationTab.h"
#include "ui/mainwindow/viewTabs.h"
#include "views/filter.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

void Tviewer_main::ButtonRunSimClick() {
    RunSimulation(session_->simRunControl().StartButtonMode(tabs_->simulationTab().restartIndex()),
                  false);
}

bool Tviewer_main::RunSimulation(int mode, bool silent) {
    allocTable_->BeforeRun(mode);
    const bool ran = session_->RunSimulation(mode, silent);
    allocTable_->AfterRun(mode);
    return ran;
}

bool Tviewer_main::simRunning() const {
    return session_->busy().busy();
}

void Tviewer_main::AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) {
    RefreshViewsAfterSchedule(*tabs_, objects().data(), oldMin, oldMax);
    if (simResultViews_)
        simResultViews_->ResetAnalyses(objects().data().minAGStart, objects().data().maxAGEnd);
}

TviewerSimTabValues Tviewer_main::SimTabValues() const {
    return tabs_->simulationTab().Values();
}

void Tviewer_main::SetSimTabValues(const TviewerSimTabValues& values) {
    tabs_->simulationTab().SetValues(values);
}

namespace {
// The resource of a line of the frame's chart; nullptr when there is no such line or the chart
// shows no resources.
TviewerDataRessource* LineResource(Tviewer_Anzeige_generic& frame, int index) {
    const TviewerChart* chart = frame.Chart();
    if (!chart || !chart->IsResourceChart() || index < 0 || index >= chart->lines.Count())
        return nullptr;
    const auto* line = dynamic_cast<const TviewerChartLineRessource*>(chart->lines[index]);
    return line ? line->origRessource : nullptr;
}
} // namespace

TviewerDataRessource* Tviewer_main::PopupLineResource() const {
    Tviewer_Anzeige_generic& frame = tabs_->resourceFrame();
    return LineResource(frame, frame.Controller().popupLineIndex);
}

void Tviewer_main::MenuItemArrangeRessourceClick() {
    RunSimulation(simRunMode::arrangeResource, false);
    tabs_->RefreshViews();
}

void Tviewer_main::MenuItemArrangeFilteredResourcesClick() {
    if (!objects().filter().active)
        return;
    RunSimulation(simRunMode::arrangeFiltered, false);
    tabs_->RefreshViews();
}

bool Tviewer_main::ArrangePermanentlyAfterMove() {
    Tviewer_Anzeige_generic& frame = tabs_->resourceFrame();
    TviewerViewController& controller = frame.Controller();
    if (!frame.Chart() || !ArrangesPermanently(controller.AGwasMoved, objects().config(),
                                               LineResource(frame, controller.currLineIndex)))
        return false;
    controller.popupLineIndex = controller.currLineIndex;
    controller.resetToTime = frame.Chart()->XToDateTime(controller.horiz.position);
    const bool arranged = RunSimulation(simRunMode::arrangeResource, false);
    tabs_->RefreshViews();
    return arranged;
}

void Tviewer_main::UpdateSetupOptAvailability() {
    const TviewerData& data = objects().data();
    tabs_->simulationTab().UpdateSetupOptAvailability(data.Pakete->Count() > 0 ||
                                                      data.setupPropertyList->Count() > 0 ||
                                                      objects().config().simSetupOptUseItemNo);
}

void Tviewer_main::ClearSimOrders() {
    if (simResultViews_)
        simResultViews_->ClearSimOrders();
}

void Tviewer_main::ShowSimOrdersByNumber() {
    if (simResultViews_)
        simResultViews_->ShowSimOrdersByNumber();
}

void Tviewer_main::SimRunning(bool running) {
    tabs_->simulationTab().SetRunEnabled(!running);
}

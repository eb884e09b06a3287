#include "ui/simulation/mainSimulation.h"

#include "data/data.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/contextMenus.h"
#include "session/commands.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "sim/sim.h"
#include "ui/mainwindow/tabs/scheduleRefresh.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/results/simResultViews.h"
#include "ui/simulation/simulationTab.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

namespace {
constexpr const char* arrangeResourceId = "MenuItemArrangeRessource";
constexpr const char* arrangeFilteredId = "MenuItemArrangeFilteredResources";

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

TviewerMainSimulation::TviewerMainSimulation(TviewerSession& session, TviewerViewTabs& tabs,
                                             TviewerSimulationHost& host)
    : session_(session), tabs_(tabs), host_(host) {}

TviewerMainObjects& TviewerMainSimulation::objects() const {
    return session_.objects();
}

void TviewerMainSimulation::RegisterCommands(TviewerCommandRegistry& registry) {
    const auto hasOperations = [this] { return objects().data().Arbeitsgaenge->Count() > 0; };
    registry.Register({.id = "ButtonRunSim",
                       .caption = TranslateLater("Simulation starten"),
                       .enabled = hasOperations,
                       .run = [this] { ButtonRunSimClick(); },
                       .waitCursor = true});
    registry.Register({.id = "ShortCutRunSim",
                       .caption = TranslateLater("Simulation starten"),
                       .shortcut = "Ctrl+R",
                       .enabled = hasOperations,
                       .run = [this] { ButtonRunSimClick(); },
                       .waitCursor = true,
                       .refresh = TviewerViewRefresh::views});
    // Permanent arranging for this session only: the settings file keeps simArrangePermanent,
    // by which the menu shows the command at all.
    registry.Register({.id = "MenuItemArrangePermanent",
                       .caption = TranslateLater("Ständiges Arrangieren benutzen"),
                       .checked = [this] { return objects().config().arrangePermanentActive; },
                       .run =
                           [this] {
                               bool& active = objects().mutableConfig().arrangePermanentActive;
                               active = !active;
                           }});
    // Offered with the NAV interface only; the filtered resources' only while filtering. A
    // command not offered is refused as well. The run asks for the right to simulate and ends
    // without a line under the menu.
    const auto withNavision = [this] {
        return objects().config().ERPtype == TviewerERPType::erpNavision;
    };
    const auto filtering = [this, withNavision] {
        return withNavision() && objects().filter().active;
    };
    registry.Register({.id = arrangeResourceId,
                       .caption = TranslateLater("Ressource arrangieren"),
                       .enabled = withNavision,
                       .run = [this] { MenuItemArrangeRessourceClick(); },
                       .waitCursor = true,
                       .visible = withNavision});
    registry.Register({.id = arrangeFilteredId,
                       .caption = TranslateLater("Alle gefilterten Ressourcen arrangieren"),
                       .enabled = filtering,
                       .run = [this] { MenuItemArrangeFilteredResourcesClick(); },
                       .waitCursor = true,
                       .visible = filtering});
}

void TviewerMainSimulation::WireContextMenus(TviewerContextMenus& menus) {
    // A run reschedules whatever the planner may not change by hand, as a full run does: the
    // right to simulate decides, not the rights on the clicked resource.
    menus.AddSection(TviewerMenuTarget::resourceViewTitle, {arrangeResourceId, arrangeFilteredId},
                     TviewerMenuRight::read);
}

void TviewerMainSimulation::ButtonRunSimClick() {
    RunSimulation(session_.simRunControl().StartButtonMode(tabs_.simulationTab().restartIndex()),
                  false);
}

bool TviewerMainSimulation::RunSimulation(int mode, bool silent) {
    return AroundRun(mode, [&] { return session_.RunSimulation(mode, silent); });
}

template <class Run> bool TviewerMainSimulation::AroundRun(int mode, Run run) {
    host_.BeforeSimulationRun(mode);
    const bool ran = run();
    host_.AfterSimulationRun(mode);
    return ran;
}

void TviewerMainSimulation::AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) {
    RefreshViewsAfterSchedule(tabs_, objects().data(), oldMin, oldMax);
    if (resultViews_)
        resultViews_->ResetAnalyses(objects().data().minAGStart, objects().data().maxAGEnd);
}

void TviewerMainSimulation::SimValuesChanged() {
    tabs_.simulationTab().ShowValues();
}

TviewerDataRessource* TviewerMainSimulation::PopupLineResource() const {
    Tviewer_Anzeige_generic& frame = tabs_.resourceFrame();
    return LineResource(frame, frame.Controller().popupLineIndex);
}

void TviewerMainSimulation::MenuItemArrangeRessourceClick() {
    RunSimulation(simRunMode::arrangeResource, false);
    tabs_.RefreshViews();
}

void TviewerMainSimulation::MenuItemArrangeFilteredResourcesClick() {
    if (!objects().filter().active)
        return;
    RunSimulation(simRunMode::arrangeFiltered, false);
    tabs_.RefreshViews();
}

bool TviewerMainSimulation::ArrangePermanentlyAfterMove() {
    Tviewer_Anzeige_generic& frame = tabs_.resourceFrame();
    TviewerViewController& controller = frame.Controller();
    TviewerDataRessource* lineResource = LineResource(frame, controller.currLineIndex);
    if (!frame.Chart() ||
        !ArrangesPermanently(controller.AGwasMoved, objects().config(), lineResource))
        return false;
    controller.resetToTime = frame.Chart()->XToDateTime(controller.horiz.position);
    // The line goes to the run itself: the context menu's line stays the one of the next menu
    // command.
    const bool arranged =
        AroundRun(simRunMode::arrangeResource, [&] { return session_.ArrangeLine(lineResource); });
    tabs_.RefreshViews();
    return arranged;
}

void TviewerMainSimulation::UpdateSetupOptAvailability() {
    const TviewerData& data = objects().data();
    tabs_.simulationTab().UpdateSetupOptAvailability(data.Pakete->Count() > 0 ||
                                                     data.setupPropertyList->Count() > 0 ||
                                                     objects().config().simSetupOptUseItemNo);
}

void TviewerMainSimulation::ClearSimOrders() {
    if (resultViews_)
        resultViews_->ClearSimOrders();
}

void TviewerMainSimulation::ShowSimOrdersByNumber() {
    if (resultViews_)
        resultViews_->ShowSimOrdersByNumber();
}

void TviewerMainSimulation::SimRunning(bool running) {
    tabs_.simulationTab().SetRunEnabled(!running);
}

/*
 * Connects the commands on one operation with the chart views. The board's context menu leaves a
 * frame, a line index and a bar index behind; the Popup methods turn these into objects anew at
 * each call and give null or an empty list when nothing fits. The commands read their operation
 * that way and afterwards call the redraw methods, which reach from one line's repaint to a
 * recolouring of every view by the host. Wire must run once the board exists, because it adds to
 * its menus.
 */
#include "ui/operations/mainOperationLinks.h"

#include "data/operation/dataOperation.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMenu>

namespace {

// The highlight modes whose colours follow the fixing and the order state.
constexpr quint8 fixedHighlight = 5;
constexpr quint8 orderStateHighlight = 14;

} // namespace

// controller_ is declared last in the class and so initialised last: allocationTab() in its
// initialiser already reads tabs_. The allocation tab must therefore exist before this object is
// constructed.
TviewerMainOperationLinks::TviewerMainOperationLinks(TviewerData& data, const TConfig& config,
                                                     TviewerViewTabs& tabs,
                                                     const TviewerFramePopupObjects& popup,
                                                     TviewerOperationLinksHost& host)
    : tabs_(tabs), popup_(popup), host_(host),
      controller_(config, data, allocationTab().controller(), *this) {}

void TviewerMainOperationLinks::Wire(TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                                     TviewerBoard& board) {
    RegisterOperationCommands(registry, controller_, *this);
    TviewerContextMenus& menus = board.contextMenus();
    // Both bar menus get their own set of commands, each with the write right.
    const std::pair<TviewerMenuTarget, TviewerOperationMenu> barMenus[] = {
        {TviewerMenuTarget::resourceBar, TviewerOperationMenu::resourceBar},
        {TviewerMenuTarget::orderBar, TviewerOperationMenu::orderBar}};
    for (const auto& [target, menu] : barMenus)
        menus.AddSection(target, OperationCommandIds(menu), TviewerMenuRight::write);
    // The priority chart is an order chart: its menus get the priority line's entry on top.
    board.OnMenuBuilt([this, &registry, &runner](QMenu& menu, TviewerMenuTarget target) {
        // The callback runs whenever a menu is built and keeps this, registry and runner by
        // reference, so all three must live as long as the board can build menus.
        if (target == TviewerMenuTarget::orderTitle || target == TviewerMenuTarget::orderBar)
            AddPriorityEntries(menu, registry, runner);
    });
}

void TviewerMainOperationLinks::AddPriorityEntries(QMenu& menu,
                                                   const TviewerCommandRegistry& registry,
                                                   TviewerCommandRunner& runner) const {
    // The order targets also occur on frames other than the priority chart; comparing the frame's
    // address keeps the entries out of those menus.
    if (PopupFrame() != &allocationTab().prioFrame())
        return;
    menu.addSeparator();
    AddCommandItems(menu, OperationCommandIds(TviewerOperationMenu::priorityLine), registry, runner,
                    QString());
}

TviewerAllocationTab& TviewerMainOperationLinks::allocationTab() const {
    return tabs_.chartTabs().allocationTab();
}

// --- what the commands act on ---

Tviewer_Anzeige_generic* TviewerMainOperationLinks::PopupFrame() const {
    return popup_.popupViewFrame();
}

TviewerChartLine* TviewerMainOperationLinks::PopupLine() const {
    Tviewer_Anzeige_generic* frame = PopupFrame();
    TviewerChart* chart = frame ? frame->Chart() : nullptr;
    const int index = frame ? frame->Controller().popupLineIndex : -1;
    // The index was stored when the menu opened, while the chart may hold fewer lines by now. With
    // 3 lines, 0 to 2 give a line, and -1 or 3 gives nullptr.
    return chart && index >= 0 && index < chart->lines.Count() ? chart->lines[index] : nullptr;
}

bool TviewerMainOperationLinks::IsResourceFrame(const Tviewer_Anzeige_generic* frame) const {
    return frame == &tabs_.resourceFrame();
}

TviewerDataAG* TviewerMainOperationLinks::PopupOperation() const {
    return popup_.PopupOperation();
}

QList<TviewerDataAG*> TviewerMainOperationLinks::PopupPrioLineOperations() const {
    if (PopupFrame() != &allocationTab().prioFrame())
        return {};
    // A dynamic_cast of nullptr gives nullptr, so a missing line and a line of another kind both
    // end in the empty list.
    const auto* line = dynamic_cast<const TviewerChartLinePrio*>(PopupLine());
    return line ? line->mainAGList : QList<TviewerDataAG*>();
}

TviewerDataAG* TviewerMainOperationLinks::AllocationPopupOperation() const {
    return allocationTab().PopupOperation();
}

// --- what the views draw again ---

void TviewerMainOperationLinks::Redraw(Tviewer_Anzeige_generic& frame) {
    if (!frame.Chart())
        return;
    frame.Chart()->DrawChart();
    frame.PaintMain()->update();
}

void TviewerMainOperationLinks::RefreshViews() {
    tabs_.RefreshViews();
}

void TviewerMainOperationLinks::ReSortPopupLine() {
    Tviewer_Anzeige_generic* frame = PopupFrame();
    auto* line = dynamic_cast<TviewerChartLineRessource*>(PopupLine());
    // The line's type is not enough here: the line must also lie in the resource tab's own frame,
    // or nothing is sorted.
    if (!IsResourceFrame(frame) || !line)
        return;
    line->ReSortAGs(-1, true);
    frame->PaintMain()->update();
}

void TviewerMainOperationLinks::FixationChanged() {
    // The three candidates can be null or the same frame. If the popup frame and the current view
    // are both A and the allocation frame is B, the list is A, A, B.
    QList<Tviewer_Anzeige_generic*> frames{PopupFrame(), tabs_.currentViewFrame(),
                                           &allocationTab().allocationFrame()};
    frames.removeAll(nullptr);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        Tviewer_Anzeige_generic* frame = frames[i];
        // indexOf finds the first occurrence, so a repeated frame is skipped: in A, A, B the
        // second A has i = 1 but indexOf 0. Frames in another highlight mode do not depend on the
        // fixing and stay as they are.
        if (frames.indexOf(frame) != i || !frame->Chart() ||
            frame->Chart()->colorMode != fixedHighlight)
            continue;
        // The bars get their new colours before the chart is drawn with them.
        frame->Chart()->SetAGColor();
        Redraw(*frame);
    }
}

void TviewerMainOperationLinks::OrderStatusChanged() {
    const Tviewer_Anzeige_generic* frame = PopupFrame();
    // Only the popup frame's mode decides, yet the host then recolours every view, not just this
    // frame.
    if (frame && frame->Chart() && frame->Chart()->colorMode == orderStateHighlight)
        host_.RecolorViews();
}

void TviewerMainOperationLinks::ShowPopupFrameAgain() {
    if (Tviewer_Anzeige_generic* frame = PopupFrame())
        frame->StartSHow();
}

void TviewerMainOperationLinks::RedrawPopupFrame() {
    if (Tviewer_Anzeige_generic* frame = PopupFrame())
        Redraw(*frame);
}

void TviewerMainOperationLinks::RedrawPopupLine() {
    Tviewer_Anzeige_generic* frame = PopupFrame();
    TviewerChartLine* line = PopupLine();
    if (!frame || !line)
        return;
    // An order line redraws itself, while a resource line is sorted first and then needs the whole
    // chart drawn. For other kinds of line only the two repaints below take place.
    if (auto* orderLine = dynamic_cast<TviewerChartLineOrder*>(line)) {
        orderLine->ReDrawUpper();
    } else if (auto* resourceLine = dynamic_cast<TviewerChartLineRessource*>(line)) {
        resourceLine->ReSortAGs(-1, false);
        // Chart() needs no test of its own: PopupLine() took the line from this same chart and
        // would have given nullptr without it.
        frame->Chart()->DrawChart();
    }
    frame->PaintMain()->update();
    frame->PaintTitle()->update();
}

TviewerChartLink* TviewerMainOperationLinks::ResourceChart() {
    return &tabs_.resourceChart();
}

TviewerChartLink* TviewerMainOperationLinks::AllocationChart() {
    return &allocationTab().allocationChart();
}

void TviewerMainOperationLinks::RefreshAfterSplitUnite(TviewerDataAG& operation) {
    allocationTab().RefreshAfterSplitUnite(operation);
}

void TviewerMainOperationLinks::StartNewEndByClick(TviewerDataAG& operation) {
    Tviewer_Anzeige_generic* frame = PopupFrame();
    const TviewerChartLine* line = PopupLine();
    if (!frame || !line)
        return;
    // The bar under the menu, if it still shows the operation.
    const int index = frame->Controller().popupAGindex;
    // The stored bar index may point past the end or at another bar once the line has changed.
    // Comparing the bar's operation by address ensures that the mode starts on a bar of this
    // operation; otherwise nothing happens.
    if (index >= 0 && index < line->AGs.Count() && line->AGs[index]->origAG == &operation)
        frame->Controller().SetModeNewAGend(line->AGs[index]);
}

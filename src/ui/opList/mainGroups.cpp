/*
 * Tells the group commands which operations are meant, drawn from two places: the allocation list
 * used last and the bars selected in the resource chart. A list click remembers the list and
 * raises a flag; a mouse press on a child widget of the resource frame lowers only the flag, so
 * the list's selected rows are still reported. The same object carries the commands' results back
 * to the views.
 */
#include "ui/opList/mainGroups.h"

#include "session/board/contextMenus.h"
#include "session/external/popupObjects.h"
#include "session/opList/agListModel.h"
#include "ui/opList/listAGsFrame.h"
#include "views/chart/chartAG.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QEvent>

TviewerMainGroups::TviewerMainGroups(TviewerData& data, const TConfigValues& settings,
                                     Tviewer_Anzeige_generic& resourceFrame,
                                     const TviewerPopupObjects& popup)
    : controller_(data, settings, *this), resourceFrame_(resourceFrame), popup_(popup) {
    // The search is recursive but finds only widgets that exist now, so the frame must be built
    // before this object.
    for (QWidget* child : resourceFrame_.findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TviewerMainGroups::Register(TviewerCommandRegistry& registry, TviewerContextMenus& menus) {
    RegisterGroupCommands(registry, controller_, *this);
    menus.AddSection(TviewerMenuTarget::resourceBar, GroupCommandIds(), TviewerMenuRight::write);
}

void TviewerMainGroups::AllocListClicked(Tviewer_frame_ListAGs& list) {
    clickedList_ = &list;
    allocTableClicked_ = true;
}

bool TviewerMainGroups::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        allocTableClicked_ = false;
    // The press is only noted; the base class returns false, so the widget still receives it.
    return QObject::eventFilter(watched, event);
}

TviewerGroupSelectionSource TviewerMainGroups::SelectionSource() const {
    TviewerGroupSelectionSource source;
    // clickedList_ is a QPointer and turns null when the list is destroyed, so the flag alone does
    // not prove a list.
    source.allocTableClicked = allocTableClicked_ && clickedList_;
    if (clickedList_) {
        source.allocTableClickedList = &clickedList_->Model();
        source.listSelectedRows = clickedList_->SelectedRows();
    }
    if (const TviewerChart* chart = resourceFrame_.Chart())
        for (const TviewerChartAG* bar : chart->selectedAGList)
            if (bar->origAG)
                source.chartSelected.append(bar->origAG);
    return source;
}

TviewerDataAG* TviewerMainGroups::ClickedOperation() const {
    if (allocTableClicked_ && clickedList_) {
        const QList<int> rows = clickedList_->SelectedRows();
        // Rows come in row order, so the topmost selected one counts.
        return rows.isEmpty() ? nullptr : clickedList_->Model().Operation(rows.first());
    }
    return popup_.PopupOperation();
}

void TviewerMainGroups::ReSortResourceLine(TviewerDataRessource& resource) {
    const auto* chart = dynamic_cast<const TviewerChartRessource*>(resourceFrame_.Chart());
    if (TviewerChartLineRessource* line = chart ? chart->LineOf(resource) : nullptr)
        line->ReSortAGs(-1, true);
}

void TviewerMainGroups::ShowResourceView() {
    resourceFrame_.Controller().UnsetModeNewAGend();
    resourceFrame_.StartSHow();
}

void TviewerMainGroups::SelectAndCenter(TviewerAGListModel& list, const QList<int>& rows) {
    // Rows are indices into one model and would mean other operations in another list.
    if (clickedList_ && &clickedList_->Model() == &list)
        clickedList_->SelectAndCenter(rows);
}

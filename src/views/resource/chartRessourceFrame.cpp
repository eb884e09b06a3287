// What the view frame asks of the resource chart: sorting by a head cell, redrawing a group's
// move, settling a dragged bar, and moving a dragged operation onto another resource.

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/text/translate.h"
#include "views/bars/barDrag.h"
#include "views/resource/chartRessource.h"
#include "views/viewController.h"

#include <QPainter>

// Returns false for an index outside the title columns, before any column is read; otherwise the
// answer is that of ProcessSort, which gets the chart's sort key and the clicked column's
// property.
bool TviewerChartRessource::SortByHeadCell(int index, TviewerViewController& frame) {
    if (index < 0 || index >= chartStyle().resourceTitleElems().Count())
        return false;
    const TviewerResourceTitleConfig& column = chartStyle().resourceTitleElems().Items(index);
    return frame.ProcessSort(sortLinesBy, column.columnProperty, column.userDefinedIndex);
}

void TviewerChartRessource::RedrawGroupMove(const TviewerDataGroup& group, TDateTime from,
                                            TDateTime till) {
    // Several members can have bars on the same line, so this set makes each line redraw its
    // stretch and the group's frame once, not once per member.
    QSet<TviewerChartLineRessource*> redrawn;
    for (const TviewerDataAG* member : group.members()) {
        for (TviewerChartAGLink* link : member->views.Bars(traits().viewFamily)) {
            auto* line = static_cast<TviewerChartLineRessource*>(link->ResourceLine());
            // An operation's bar links are looked up by view family, not by chart, so a bar owned
            // by another chart of the same family can turn up here and is passed over.
            if (!line || &line->Owner != this || redrawn.contains(line))
                continue;
            redrawn.insert(line);
            line->DrawLine(from, till, false);
            // Qt permits one active painter per paint device. This one opens after DrawLine has
            // returned and ends with the loop pass, before the next line is drawn. Strips and
            // frame come after the line so that they lie on top of it.
            QPainter painter(&calcChart->Image());
            line->DrawParallels(painter);
            if (chartStyle()->resourceGroupFrameSize > 0)
                line->DrawGroup(painter, group);
        }
    }
}

void TviewerChartRessource::SettleMovedBar(TviewerChartAG& bar, bool snapIn, bool redrawLines,
                                           const TConfigValues& settings) {
    // The steps build on each other: snapping in settles the operation's times, the lanes are
    // computed from those times, and the bars are then sorted by lane. Snap-in operations,
    // affected lines and lane computation come from virtual methods, so a derived chart can
    // replace them and keep this order.
    auto& line = static_cast<TviewerChartLineRessource&>(*bar.owner);
    if (!line.origRessource || !bar.origAG)
        return;
    TviewerDataAG& ag = *bar.origAG;
    // A group snaps in as a whole, through its first member.
    if (snapIn && (!ag.Group() || ag.Group()->firstAG() == &ag))
        ag.SnapIn(SnapInOperations(*line.origRessource), settings);
    for (TviewerChartLine* each : LinesAffectedByMove(static_cast<TviewerChartAGRessource&>(bar))) {
        auto& resourceLine = static_cast<TviewerChartLineRessource&>(*each);
        if (!resourceLine.origRessource)
            continue;
        RecalcLanesOf(*resourceLine.origRessource);
        resourceLine.ReSortAGs(-1, redrawLines);
    }
}

const QList<TviewerDataAG*>&
TviewerChartRessource::SnapInOperations(const TviewerDataRessource& resource) const {
    return resource.AGs();
}

QList<TviewerChartLine*>
TviewerChartRessource::LinesAffectedByMove(const TviewerChartAGRessource& bar) const {
    // The bar's own line comes first. RelatedLines yields only other lines, each once, so no line
    // is settled twice.
    QList<TviewerChartLine*> affected{bar.owner};
    affected.append(bar.RelatedLines());
    return affected;
}

void TviewerChartRessource::RecalcLanesOf(TviewerDataRessource& resource) const {
    resource.CalcParallels({});
}

QList<const TviewerDataRessource*>
TviewerChartRessource::DragTargets(const TviewerDataAG& ag) const {
    TviewerDataRessource* main = ag.MainResource();
    // An empty result means that the operation can't change its resource by dragging: it has no
    // main resource or belongs to a group.
    if (!main || ag.Group())
        return {};
    QList<const TviewerDataRessource*> targets;
    for (const TviewerChartLine* each : lines) {
        TviewerDataRessource* resource =
            static_cast<const TviewerChartLineRessource*>(each)->origRessource;
        if (resource && resource != main && ag.CheckAllowChangeResource(main, resource))
            targets.append(resource);
    }
    return targets;
}

TviewerChartAG* TviewerChartRessource::DragOntoLine(TviewerChartAG& bar, int lineIndex,
                                                    TviewerBarDrag& drag) {
    auto& from = static_cast<TviewerChartLineRessource&>(*bar.owner);
    auto& to = static_cast<TviewerChartLineRessource&>(*lines[lineIndex]);
    TviewerDataAG* ag = bar.origAG;
    // A nullptr result tells the caller that nothing moved and the old bar is still the dragged
    // one. The drag is asked last, once both lines are known to differ and to have a resource.
    // lineIndex isn't checked here and must be a valid index into lines.
    if (!ag || &to == &from || !from.origRessource || !to.origRessource ||
        !drag.MayChangeTo(*to.origRessource, TviewerAllocationPin::refuses))
        return nullptr;
    TviewerDataRessource& oldResource = *from.origRessource;
    TviewerDataRessource& newResource = *to.origRessource;
    // Collected before the change because the selection is matched by the line that owns each bar.
    const QList<TviewerDataAG*> selection = SelectionOnLine(from, *ag);
    // Size 0 means the held operation isn't selected, size 1 that it is the only one selected on
    // this line; both move just the held operation.
    if (selection.size() < 2) {
        ag->ChangeResource(&oldResource, &newResource,
                           {.settings = chartStyle().dataMoveSettings(), .doDrawLine = true});
    } else {
        // The selection moves as a whole or not at all: both checks run before the change, so one
        // operation that is refused or has isInMBL set leaves the plan as it was.
        if (!data().CheckAllowChangeResAGlist(&oldResource, &newResource, selection))
            return nullptr;
        for (const TviewerDataAG* each : selection)
            if (each->isInMBL)
                return nullptr;
        data().ChangeResourceAGlist(&oldResource, &newResource, selection, true,
                                    chartStyle().dataMoveSettings());
    }
    drag.NoteResourceChange(oldResource, newResource);
    for (TviewerChartLineRessource* line : {&from, &to}) {
        // Both resources' operation lists have changed, hence the sort, which a move within one
        // line does without. The line's height follows from the lanes, so it is expanded
        // afterwards.
        line->origRessource->CalcParallels({.sortAGList = true});
        ReExpandLine(*line);
    }
    // The selection goes on with the operations' bars on the new line.
    if (selection.size() >= 2) {
        // Clearing also drops bars selected on other lines; only the moved operations stay
        // selected, each through its bar on the new resource if it has one.
        selectedAGList.clear();
        for (const TviewerDataAG* each : selection)
            if (TviewerChartAGLink* link =
                    each->views.Bars(traits().viewFamily).GetItemByRessource(&newResource))
                selectedAGList.append(static_cast<TviewerChartAGRessource*>(link));
    }
    return static_cast<TviewerChartAGRessource*>(
        ag->views.Bars(traits().viewFamily).GetItemByRessource(&newResource));
}

QList<TviewerDataAG*> TviewerChartRessource::SelectionOnLine(const TviewerChartLine& line,
                                                             TviewerDataAG& held) const {
    QList<TviewerDataAG*> selection;
    bool holdsSelected = false;
    for (const TviewerChartAG* selected : selectedAGList) {
        if (selected->owner != &line || !selected->origAG)
            continue;
        holdsSelected = holdsSelected || selected->origAG == &held;
        // An operation with two selected bars on the line counts once: bars of A, A and B give a
        // selection of two operations.
        if (!selection.contains(selected->origAG))
            selection.append(selected->origAG);
    }
    return holdsSelected ? selection : QList<TviewerDataAG*>{};
}

void TviewerChartRessource::PlanRestored(const QSet<TviewerDataRessource*>& resources) {
    // Resources that have no line in this chart are skipped.
    for (const TviewerDataRessource* resource : resources)
        if (TviewerChartLineRessource* line = LineOf(*resource))
            ReExpandLine(*line);
}

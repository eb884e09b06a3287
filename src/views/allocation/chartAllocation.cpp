/*
 * Builds one line per shown resource of the selection and fills it with bars from that resource's
 * allocation list. The same list serves the lanes and the snapping of a dragged bar, so drawing
 * and dragging agree. A move to another resource is left to the moveToResource callback, after
 * which the chart looks up the bar anew.
 */
#include "views/allocation/chartAllocation.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "views/bars/barDrag.h"
#include "views/chart/chartSort.h"

TviewerChartAllocation::TviewerChartAllocation(TviewerData& data, const TviewerChartStyle& style,
                                               TviewerPageBitmap* useCalcChart, double setScale)
    : TviewerChartRessource(data, style, useCalcChart, setScale, TviewerChartKind::vckAllocation) {}

void TviewerChartAllocation::Clear() {
    TviewerChartRessource::Clear();
    activeRes.clear();
}

// The overload without parameters passes selection_ itself, so Clear must leave that field alone.
void TviewerChartAllocation::CreateLines(const TviewerAllocSelection& selection) {
    Clear();
    selection_ = selection;
    for (TviewerDataRessource* resource : SelectedResources(*data().Ressourcen, selection)) {
        // A display line of 0 or less marks a hidden resource. If hidden ones are shown, they sort
        // before the others in ascending order.
        if (!showHiddenResources && resource->DisplayLine <= 0)
            continue;
        auto line = std::make_unique<TviewerChartLineRessource>(*this, *resource);
        line->Height = line->GetOneLineHeight();
        line->DisplayOrder = resource->DisplayLine;
        for (TviewerDataAG* ag : resource->AllocatedAGs()) {
            std::unique_ptr<TviewerChartAG> bar = line->NewBarOf(*ag);
            bar->useColor = ag->color;
            bar->Height = line->GetCurrentAGheight();
            line->AGs.Add(std::move(bar));
        }
        // The lanes reach the bars through the operations' views.
        resource->CalcAllocParallels();
        // Sorted after the lanes are worked out, since the comparison goes by the bars' rows.
        line->AGs.Sort(CompareBarsByVirtualRow);
        lines.Add(std::move(line));
    }
    // With lines A, B and C, A is given B and C. A line must not list itself, because
    // LinesAffectedByMove adds it separately.
    for (TviewerChartLine* line : lines) {
        for (TviewerChartLine* other : lines) {
            if (other != line)
                line->relatedLines.append(other);
        }
    }
    SortLines();
    PrepareLines();
    SetAGColor();
}

void TviewerChartAllocation::SortLines() {
    lines.Sort([this](const TviewerChartLine* a, const TviewerChartLine* b) {
        const int byOrder = CompareValues(a->DisplayOrder, b->DisplayOrder);
        return reverseSort ? -byOrder : byOrder;
    });
    RecalcLineStart(0);
}

const QList<TviewerDataAG*>&
TviewerChartAllocation::SnapInOperations(const TviewerDataRessource& resource) const {
    return resource.AllocatedAGs();
}

QList<TviewerChartLine*>
TviewerChartAllocation::LinesAffectedByMove(const TviewerChartAGRessource& bar) const {
    QList<TviewerChartLine*> affected{bar.owner};
    affected.append(bar.owner->relatedLines);
    return affected;
}

void TviewerChartAllocation::RecalcLanesOf(TviewerDataRessource& resource) const {
    resource.CalcAllocParallels();
}

// Returns null, and the bar stays where it is, if the callback is unbound, an operation or
// resource is absent, both lines show the same resource or the drag refuses. lineIndex must be
// valid, as it is used before these checks.
TviewerChartAG* TviewerChartAllocation::DragOntoLine(TviewerChartAG& bar, int lineIndex,
                                                     TviewerBarDrag& drag) {
    TviewerDataRessource* from = static_cast<TviewerChartLineRessource&>(*bar.owner).origRessource;
    TviewerDataRessource* to =
        static_cast<TviewerChartLineRessource&>(*lines[lineIndex]).origRessource;
    TviewerDataAG* ag = bar.origAG;
    // The allocation controller's move carries the operation from one list into the other.
    if (!moveToResource || !ag || !from || !to || from == to ||
        !drag.MayChangeTo(*to, TviewerAllocationPin::carried))
        return nullptr;
    // The move draws the lists anew: the bar and its line are gone afterwards.
    moveToResource(*ag, *from, *to);
    return static_cast<TviewerChartAGRessource*>(
        ag->views.Bars(traits().viewFamily).GetItemByRessource(to));
}

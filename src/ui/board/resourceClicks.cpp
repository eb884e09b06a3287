/*
 * Follows a left press in the resource frame to its release. Pressed remembers the operation,
 * notes a multi-selection with its resources and colours the lines DragTargetMarks finds. Released
 * clears the marks, groups a moved selection, runs the hooks for a move and last shows the
 * operation's tools. pressedAG_ and pressedSelection_ carry the state between the two, so without
 * a press before it a release finds nothing to group or show.
 */
#include "ui/board/resourceClicks.h"

#include "data/base/dataRoutines.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <algorithm>

namespace {

TColor EntryColor(bool manualOnly) {
    return manualOnly ? clYellow : clLime;
}

// A null line and a line of another type both give nullptr, because the cast fails for either;
// callers need only test the result.
TviewerDataRessource* ResourceOfLine(const TviewerChartLine* line) {
    const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(line);
    return resourceLine ? resourceLine->origRessource : nullptr;
}

// The resources of the alternatives; for a list of combinations, those that complete the
// operation's other resources to a combination.
void MarkAlternatives(const TviewerDataAG& ag, const TviewerDataRessource& present,
                      QHash<const TviewerDataRessource*, TColor>& marks) {
    const TviewerDataAltResList* list = ag.alternativeRes();
    if (!list)
        return;
    // A single entry with several resources makes the whole list count as combinations.
    const bool combinations = std::any_of(
        list->begin(), list->end(), [](const auto& entry) { return entry->Resources.size() > 1; });
    QList<TviewerAltResPossibleElem> entries;
    if (combinations) {
        // Leaves the resources the operation keeps: with A and B in use and the bar on A, the list
        // is asked for what goes with B.
        QList<TviewerDataRessource*> others = ag.RessourceMaschine().ToList();
        others.removeAll(&present);
        entries = list->CreateResListForCombination(others);
    } else {
        entries = list->CreateAltResPossibleElemListForIndex(0, false);
    }
    // The first entry of a resource decides its colour: listed first as manual only and later
    // without that, it stays yellow.
    for (const TviewerAltResPossibleElem& entry : entries)
        if (entry.Resource && !marks.contains(entry.Resource))
            marks.insert(entry.Resource, EntryColor(entry.manualOnly));
}

} // namespace

QHash<const TviewerDataRessource*, TColor> DragTargetMarks(const TviewerChartAGRessource& bar) {
    QHash<const TviewerDataRessource*, TColor> marks;
    const TviewerDataAG* ag = bar.origAG;
    const TviewerDataRessource* present = ResourceOfLine(bar.owner);
    if (!ag || !present)
        return marks;
    switch (ag->allowChangeResource) {
    case TviewerChangeResource::vcrRelatedResources:
    case TviewerChangeResource::vcrNever:
    case TviewerChangeResource::vcrAlways:
    case TviewerChangeResource::vcrRelatedManualOnly:
        marks.insert(present, clLime);
        for (const TviewerChartLine* related : bar.owner->relatedLines)
            if (const TviewerDataRessource* resource = ResourceOfLine(related))
                marks.insert(resource, clLime);
        break;
    case TviewerChangeResource::vcrAltResList:
        MarkAlternatives(*ag, *present, marks);
        break;
    case TviewerChangeResource::vcrFormCombination:
        // The bar's own line is not marked outright here; it has to pass the same test as the
        // others.
        for (const TviewerChartLine* line : bar.owner->Owner.lines)
            if (const TviewerDataRessource* resource = ResourceOfLine(line);
                resource &&
                FormcombinationAllowedOnResource(ag->Seldom().activeFormcombination, *resource))
                marks.insert(resource, clLime);
        break;
    }
    return marks;
}

TviewerResourceClicks::TviewerResourceClicks(TviewerResourceClicksContext context,
                                             const TConfigValues& settings)
    : context_(std::move(context)), settings_(settings) {}

void TviewerResourceClicks::Pressed(Tviewer_Anzeige_generic& frame) {
    if (&frame != context_.resourceFrame)
        return;
    const auto* bar = dynamic_cast<TviewerChartAGRessource*>(frame.Controller().BarUnderMouse());
    pressedAG_ = bar ? bar->origAG : nullptr;
    pressedSelection_.clear();
    const TviewerViewController& c = frame.Controller();
    // The resources are noted now, since after the drag MainResource() gives the new one. A press
    // beside the bars notes the selection too.
    if (c.isMultiSelecting && c.showChart->selectedAGList.size() > 1)
        for (const TviewerChartAG* selected : c.showChart->selectedAGList)
            if (selected->origAG)
                pressedSelection_.append({selected->origAG, selected->origAG->MainResource()});
    if (bar)
        SetMarks(DragTargetMarks(*bar));
}

void TviewerResourceClicks::Released(Tviewer_Anzeige_generic& frame) {
    if (&frame != context_.resourceFrame)
        return;
    // The operation, not its bar: a resource change by the drag replaces the bar.
    TviewerDataAG* ag = std::exchange(pressedAG_, nullptr);
    SetMarks({});
    GroupMovedSelection();
    if (frame.Controller().AGwasMoved) {
        if (context_.arrangePermanently)
            context_.arrangePermanently();
        if (context_.redrawLowerSplit)
            context_.redrawLowerSplit();
    }
    auto* chart = dynamic_cast<TviewerChartRessource*>(frame.Chart());
    // The end of a drag counts as well as a plain click, so a moved operation also gets its tools
    // shown.
    if (ag && chart && context_.toolsOfClickedOnly && context_.toolsOfClickedOnly())
        ShowToolsOf(*ag, *chart);
}

void TviewerResourceClicks::GroupMovedSelection() {
    // Emptied before the tests, so that a selection left ungrouped does not turn up at a later
    // release.
    const auto selection = std::exchange(pressedSelection_, {});
    if (!settings_.simGroupMultiChangeRes || selection.size() < 2 || !context_.groupSelected)
        return;
    // Grouped only when the drag stood: a change taken back leaves every operation where it was.
    QList<TviewerDataAG*> operations;
    const TviewerDataRessource* now = selection.first().first->MainResource();
    // Operations from A and B that are now both on C are grouped; if one was on C already, or one
    // ended on D, none are.
    for (const auto& [operation, before] : selection) {
        if (operation->MainResource() == before || operation->MainResource() != now)
            return;
        operations.append(operation);
    }
    context_.groupSelected(operations);
}

void TviewerResourceClicks::ShowToolsOf(TviewerDataAG& ag, TviewerChartRessource& chart) {
    if (chart.showToolsOnlyForAG == &ag)
        return;
    chart.showToolsOnlyForAG = &ag;
    context_.rebuildLines();
}

// Replaces the former marks as a whole, and an empty hash removes them. With none before and none
// now, nothing is drawn again.
void TviewerResourceClicks::SetMarks(QHash<const TviewerDataRessource*, TColor> marks) {
    auto* chart = dynamic_cast<TviewerChartRessource*>(context_.resourceFrame->Chart());
    if (!chart || (marks.isEmpty() && chart->targetMarks.isEmpty()))
        return;
    chart->targetMarks = std::move(marks);
    chart->DrawInfo();
    context_.resourceFrame->PaintTitle()->update();
}

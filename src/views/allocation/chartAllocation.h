#pragma once
// The allocation chart of the machine-allocation tab: one line per shown resource of the chosen
// resource or group, with the operations allocated to it (its allocation list) in their lanes.
// Every line lists the others as related lines, so that a moved operation re-lanes them all.

#include "views/allocation/chartPrio.h"
#include "views/resource/chartRessource.h"

#include <functional>

class TviewerChartAllocation : public TviewerChartRessource {
public:
    TviewerChartAllocation(TviewerData& data, const TviewerChartStyle& style,
                           TviewerPageBitmap* useCalcChart, double setScale);

    // The lines of the selection (the predecessor switch is not used), sorted by display line,
    // descending while the chart's reverseSort is on.
    void CreateLines(const TviewerAllocSelection& selection);
    void CreateLines() override { CreateLines(selection_); }
    void SortLines() override;
    void Clear() override;

    QList<TviewerDataRessource*> activeRes; // title cells highlighted; not owned
    bool TitleMarked(const TviewerDataRessource& resource) const override {
        return activeRes.contains(&resource);
    }
    // Moves a dragged operation from one resource's allocation list to another's, changing its
    // resource (bound by the tab; unbound, a bar keeps its line).
    std::function<void(TviewerDataAG&, TviewerDataRessource& from, TviewerDataRessource& to)>
        moveToResource;
    // The dragged bar onto another line the drag allows: its operation moves there through
    // moveToResource; the bar that then shows it.
    TviewerChartAG* DragOntoLine(TviewerChartAG& bar, int lineIndex, TviewerBarDrag& drag) override;

protected:
    // A moved operation snaps in against the allocation list of its line's resource and
    // changes the allocation lanes of every line.
    const QList<TviewerDataAG*>&
    SnapInOperations(const TviewerDataRessource& resource) const override;
    QList<TviewerChartLine*> LinesAffectedByMove(const TviewerChartAGRessource& bar) const override;
    void RecalcLanesOf(TviewerDataRessource& resource) const override;

private:
    TviewerAllocSelection selection_;
};

#pragma once
// The allocation chart of the machine-allocation tab: one line per shown resource of the chosen
// resource or group, with the operations allocated to it (its allocation list) in their lanes.
// Every line lists the others as related lines, so that a moved operation re-lanes them all.

#include "views/allocation/chartPrio.h"
#include "views/resource/chartRessource.h"

class TviewerChartAllocation : public TviewerChartRessource {
public:
    TviewerChartAllocation(TviewerData& data, QImage* useCalcChart, double setScale);

    // The lines of the selection (the predecessor switch is not used), sorted by display line,
    // descending while the chart's reverseSort is on.
    void CreateLines(const TviewerAllocSelection& selection);
    void CreateLines() override { CreateLines(selection_); }
    void SortLines() override;
    void Clear() override;

    QList<TviewerDataRessource*> activeRes; // title cells highlighted; not owned

private:
    TviewerAllocSelection selection_;
};

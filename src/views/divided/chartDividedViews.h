#pragma once
// The lower charts of the divided views. Under the resource chart: the primary orders of the
// picked operation's orders, each once, with their sub-order nets (TviewerChartResViewOrder).
// Under the order chart: copies of the resource-chart lines of the picked operation's
// resources with their bars where the resource chart has them (TviewerChartOrderViewRes).
// Both show the picked operation in the filter colour and every other in the no-match colour.

#include "views/allocation/chartRelateOrder.h"
#include "views/resource/chartRessource.h"

class TviewerChartResViewOrder : public TviewerChartRelateOrder {
public:
    TviewerChartResViewOrder(TviewerData& data, const TviewerChartStyle& style,
                             TviewerPageBitmap* useCalcChart, double setScale);

    void CreateLines() override { CreateLines(mainAG); }
    // Empty without operation.
    void CreateLines(TviewerDataAG* setMainAG);
};

class TviewerChartOrderViewRes : public TviewerChartRessource {
public:
    // resourceChart: the chart whose lines are copied.
    TviewerChartOrderViewRes(TviewerData& data, const TviewerChartStyle& style,
                             TviewerPageBitmap* useCalcChart, double setScale,
                             const TviewerChartRessource& resourceChart);

    void CreateLines() override { CreateLines(mainAG); }
    // Empty without operation, and for resources without a line in the resource chart.
    void CreateLines(TviewerDataAG* setMainAG);
    void Clear() override;
    // What the lower half says while it shows no line for its operation: that the operation
    // has no resources, or that all of them are hidden; empty while it shows lines or has no
    // operation.
    QString NoLinesText() const;

    TviewerDataAG* mainAG = nullptr;

protected:
    const TviewerDataAG* MainOperation() const override { return mainAG; }

private:
    // The copy of a resource-chart line with copies of its bars.
    void CopyLine(const TviewerChartLineRessource& original);

    const TviewerChartRessource& resourceChart_;
};

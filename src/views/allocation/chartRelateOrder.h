#pragma once
// The related-order chart of the machine-allocation tab: the whole order of the operation the
// planner picked, in one line with its sub-orders integrated; the picked operation's bars stand
// out in the filter colour, all others in the no-match colour.

#include "views/order/chartOrder.h"

class TviewerChartRelateOrder : public TviewerChartOrder {
public:
    TviewerChartRelateOrder(TviewerData& data, const TviewerChartStyle& style,
                            TviewerPageBitmap* useCalcChart, double setScale,
                            TviewerChartKind kind = TviewerChartKind::vckRelateOrder);

    // The order's line; empty without order.
    void CreateLines(TviewerDataAuftrag* currOrder, TviewerDataAG* setMainAG);
    void CreateLines() override { CreateLines(currOrder_, mainAG); }
    void PrepareLines() override;
    void Clear() override;

    TviewerDataAG* mainAG = nullptr;
    bool useFilterColorForText = false;

protected:
    const TviewerDataAG* MainOperation() const override { return mainAG; }

private:
    TviewerDataAuftrag* currOrder_ = nullptr;
};

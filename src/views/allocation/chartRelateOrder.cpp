/*
 * Lays out one order, sub-orders integrated, as a single chart line, then scales and colours its
 * bars; the order and operation are kept so that the same chart can be rebuilt.
 */
#include "views/allocation/chartRelateOrder.h"

#include "data/order/dataOrder.h"

TviewerChartRelateOrder::TviewerChartRelateOrder(TviewerData& data, const TviewerChartStyle& style,
                                                 TviewerPageBitmap* useCalcChart, double setScale,
                                                 TviewerChartKind kind)
    : TviewerChartOrder(data, style, useCalcChart, setScale, kind) {}

void TviewerChartRelateOrder::Clear() {
    TviewerChartOrder::Clear();
    currOrder_ = nullptr;
    mainAG = nullptr;
}

void TviewerChartRelateOrder::CreateLines(TviewerDataAuftrag* currOrder, TviewerDataAG* setMainAG) {
    // The arguments are pointer copies, so the overload without parameters can pass currOrder_ and
    // mainAG although Clear() nulls both. They are set again only once a line exists.
    Clear();
    if (!currOrder)
        return;
    TviewerChartLineOrder* line =
        CreateOneLine(currOrder, {.setMainAG = setMainAG, .integrateSubOrder = true});
    if (!line)
        return;
    currOrder_ = currOrder;
    mainAG = setMainAG;
    firstLevelLines = 1;
    colorMode = colorModeMainAG;
    RecalcLineStart(0);
    // The page is one line high: the chart is as high as the order's line, whatever its
    // sub-orders add below it.
    totalHeight = line->Height;
    PrepareLines();
    SetAGColor();
}

void TviewerChartRelateOrder::PrepareLines() {
    for (TviewerChartLine* line : lines)
        line->PrepareAGScales();
}

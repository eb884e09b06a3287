/*
 * Bars take height and family from their line's chart.
 */
#include "views/chart/chartAG.h"

#include "views/chart/chart.h"

// owner must stay declared before Height: chartStyle() dereferences it.
TviewerChartAG::TviewerChartAG(TviewerChartLine* ownerLine)
    : owner(ownerLine), Height(chartStyle()->AGHeight) {}

TviewerViewFamily TviewerChartAG::ViewFamily() const {
    return owner->Owner.traits().viewFamily;
}

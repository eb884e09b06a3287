/*
 * Makes one small bar for each numeric additional property of an operation, as long as the bar
 * height and the configured maximum leave room. A bar's length is its quantity times the time per
 * piece, cut at t_e.
 */
#include "views/quantityBars.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/config.h"

#include <algorithm>

TviewerChartQuantityBarList CreateQuantityBars(const TviewerDataAG& ag, int barHeight,
                                               TColor useColor) {
    TviewerChartQuantityBarList bars;
    // Also keeps the division below from dividing by zero.
    if (Config->AGSubbarHeight <= 0)
        return bars;
    // Whole bars only: height 20 with sub-bars of 6 gives 3.
    const qsizetype count = std::min(Config->MaxAGSubbars, barHeight / Config->AGSubbarHeight);
    const TColorList& colors = Config->AGSubbarColors;
    for (int index = 0; index < ag.additionalProperty.size() && bars.size() < count; ++index) {
        const TviewerAdditionalPropertyType type = ag.GetAdditionalPropertyType(index);
        if (type != TviewerAdditionalPropertyType::vapReal &&
            type != TviewerAdditionalPropertyType::vapInteger)
            continue;
        TviewerChartQuantityBar bar;
        bar.Quantity = NumberOrZero(ag.additionalProperty.at(index), dataFormatSettings());
        bar.BarTime = bar.Quantity * ag.Einzelzeit;
        if (bar.BarTime > ag.t_e) {
            bar.Color = clRed; // more than the operation makes
            bar.BarTime = ag.t_e;
        } else {
            // Goes by bars made, so skipped properties use up no colour, while red bars do.
            bar.Color = bars.size() < colors.size() ? colors.at(bars.size()) : useColor;
        }
        bars.append(bar);
    }
    return bars;
}

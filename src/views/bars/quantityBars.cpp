/*
 * Walks the operation's user-defined values once and turns the numeric ones into coloured lengths
 * of time until the room in the bar is used up.
 */
#include "views/bars/quantityBars.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "views/chart/chartStyle.h"

#include <algorithm>

TviewerChartQuantityBarList CreateQuantityBars(const TviewerChartStyle& style,
                                               const TviewerDataAG& ag, int barHeight,
                                               TColor useColor) {
    TviewerChartQuantityBarList bars;
    // Also keeps the division below from dividing by zero.
    if (style->AGSubbarHeight <= 0)
        return bars;
    const qsizetype count = std::min(style->MaxAGSubbars, barHeight / style->AGSubbarHeight);
    const TColorList& colors = style->AGSubbarColors;
    for (int index = 0; index < ag.additionalProperty().size() && bars.size() < count; ++index) {
        const TviewerAdditionalPropertyType type = ag.GetAdditionalPropertyType(index);
        // A skipped value uses up neither a place nor a colour, since both count by bars.size().
        if (type != TviewerAdditionalPropertyType::vapReal &&
            type != TviewerAdditionalPropertyType::vapInteger)
            continue;
        TviewerChartQuantityBar bar;
        bar.Quantity = NumberOrZero(ag.additionalProperty().at(index), dataFormatSettings());
        bar.BarTime = bar.Quantity * ag.Einzelzeit;
        if (bar.BarTime > ag.t_e) {
            // Only BarTime is capped, Quantity keeps its full value. A red bar still uses up its
            // place in the colour list: the bar after a red first one takes colors[1].
            bar.Color = clRed; // more than the operation makes
            bar.BarTime = ag.t_e;
        } else {
            bar.Color = bars.size() < colors.size() ? colors.at(bars.size()) : useColor;
        }
        bars.append(bar);
    }
    return bars;
}

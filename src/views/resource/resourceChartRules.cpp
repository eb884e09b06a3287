/*
 * Works out colours and text positions for the resource chart from plain values and returns them
 * without painting. Strip colours grade the demand of a single strip against its capacity, while
 * box colours grade a resource's peak load; the configurable and the classic box share one grading
 * function and differ only in the steps they pass. No state is kept between calls, so the
 * functions can be called in any order.
 */
#include "views/resource/resourceChartRules.h"

#include "data/resource/dataResource.h"
#include "views/chart/chartStyle.h"

#include <algorithm>
#include <cmath>
#include <numeric>

TColor ParallelStripColor(const TviewerChartStyle& style, const TviewerStripCase& strip) {
    if (strip.unlimited || strip.volumeSingleCapacity || strip.demand <= strip.capacity)
        return style->ParallelLimit1Color;
    // The tests climb, so ParallelLimit3 must not exceed ParallelLimit4 or the third colour is
    // never reached. With capacity 2 and limits 3 and 5, demand 3 or 4 gives the second colour, 5
    // or 6 the third, and 7 the fourth.
    if (strip.demand < strip.capacity + style->ParallelLimit3)
        return style->ParallelLimit2Color;
    if (strip.demand < strip.capacity + style->ParallelLimit4)
        return style->ParallelLimit3Color;
    return style->ParallelLimit4Color;
}

namespace {

// The four steps of a capacity box, from "within capacity" to "far over it".
struct TCapacitySteps {
    // Both limits are surpluses added to the resource's Anzahl, not absolute counts.
    int limit3;
    int limit4;
    TColor colors[4];
};

TviewerCapacityBox StepColors(const TviewerDataRessource& resource, const TCapacitySteps& steps) {
    const TviewerCapacityBox within{steps.colors[0], clWhite};
    if (resource.capaType != TRessourceCapacityType::rctLimitedCapacity)
        return within;
    const int most = resource.maxParallels;
    // Tested from the highest step down, since a peak over the top step also passes the lower
    // tests. In the classic style with Anzahl 2, a peak of 3 or 4 is yellow, 5 or 6 red, and 7 or
    // more black.
    if (most >= resource.Anzahl + steps.limit4)
        return {steps.colors[3], clWhite};
    if (most >= resource.Anzahl + steps.limit3)
        return {steps.colors[2], clWhite};
    if (most > resource.Anzahl)
        return {steps.colors[1], clBlack};
    return within;
}

} // namespace

TviewerCapacityBox CapacityBoxColors(const TviewerChartStyle& style,
                                     const TviewerDataRessource& resource) {
    return StepColors(resource, {style->ParallelLimit3,
                                 style->ParallelLimit4,
                                 {style->ParallelLimit1Color, style->ParallelLimit2Color,
                                  style->ParallelLimit3Color, style->ParallelLimit4Color}});
}

TviewerCapacityBox ClassicCapacityBoxColors(const TviewerDataRessource& resource) {
    return StepColors(resource, {3, 5, {clGreen, clYellow, clRed, clBlack}});
}

TColor TitleBaseColor(const TviewerChartStyle& style, const TviewerDataRessource& resource,
                      const TviewerTitleColorCase& view) {
    // A marking filter decides alone: a line that doesn't match gets the default colour even if
    // its resource has its own.
    if (view.markingFilter)
        return view.filterMatch ? style->FilterLineColor : style->DefaultBackgroundColor;
    if (resource.backgroundColor != clNone && style->resourceUseBgColor)
        return resource.backgroundColor;
    // Type goes before capacity, so an unlimited tool keeps ToolColor even while unlimited
    // resources are marked.
    if (resource.ResType == TviewerResourceType::vrtTool)
        return style->ToolColor;
    if (resource.ResType == TviewerResourceType::vrtWorkCenter)
        return style->WorkCenterColor;
    if (view.markUnlimited && resource.capaType == TRessourceCapacityType::rctUnlimitedCapacity)
        return style->UnlimitedCapaColor;
    if (view.markVolumeBased && resource.capaType == TRessourceCapacityType::rctVolumeBased)
        return style->VolumeBasedCapaColor;
    if (resource.isProject)
        return style->JobColor;
    return style->DefaultBackgroundColor;
}

QList<TviewerEmbedColumnPlace> EmbedInfoLayout(int barWidth, const QList<int>& columnWidths,
                                               int separatorWidth, TAlignment alignment) {
    QList<TviewerEmbedColumnPlace> places;
    const int available = barWidth - 4;
    if (available <= 0 || columnWidths.isEmpty())
        return places;
    const int total = std::accumulate(columnWidths.begin(), columnWidths.end(), 0) +
                      separatorWidth * (columnWidths.size() - 1);
    // Capped at the available width so that a row too long for the bar starts at x 2 under every
    // alignment.
    const int used = std::min(available, total);
    int s = 2;
    if (alignment == TAlignment::taRightJustify)
        s = available - used + 2;
    else if (alignment == TAlignment::taCenter)
        s = static_cast<int>(std::nearbyint((available - used) / 2.0)) + 2;
    // The texts run from x 2 to the right edge 2 pixels inside the bar, whatever the
    // alignment: a right-aligned row ends exactly there.
    const int rightEdge = available + 2;
    for (int i = 0; i < columnWidths.size() && s < rightEdge; ++i) {
        const int width = columnWidths[i];
        // For example, a bar of 34 has its right edge at 32. Two columns of 20 with a separator of
        // 6 start at 2 and 28, and the second is clipped to 4.
        if (s + width > rightEdge) {
            places.append({s, rightEdge - s, -1});
            break;
        }
        TviewerEmbedColumnPlace place{s, width, -1};
        const bool last = i == columnWidths.size() - 1;
        // A separator is placed only if it fits completely. If it doesn't, the next start lies
        // beyond the edge and the loop ends.
        if (!last && s + width + separatorWidth <= rightEdge)
            place.separatorX = s + width;
        places.append(place);
        s += width + separatorWidth;
    }
    return places;
}

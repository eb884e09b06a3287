#pragma once
// The drawing rules of the resource chart that need no canvas: the colour of an overload
// strip, of a capacity box and of a title cell, and the layout of the texts embedded in a bar.

#include "foundation/colors.h"
#include "foundation/properties/alignment.h"

#include <QList>

class TviewerChartStyle;
class TviewerDataRessource;

// The colour of an overload strip where `demand` operations (or rounded volume units) meet a
// `capacity`. Unlimited resources and volume-based single-capacity ones are never overloaded.
struct TviewerStripCase {
    bool unlimited = false;
    bool volumeSingleCapacity = false;
    int demand = 0;
    int capacity = 1;
};
TColor ParallelStripColor(const TviewerChartStyle& style, const TviewerStripCase& strip);

// The box behind the capacity count of a title cell and the colour of the count on it.
struct TviewerCapacityBox {
    TColor box = clNone;
    TColor text = clNone;
};
// The new style: thresholds from the settings, by the most operations the resource ever runs
// at once (`maxParallels`) against its `Anzahl`.
TviewerCapacityBox CapacityBoxColors(const TviewerChartStyle& style,
                                     const TviewerDataRessource& resource);
// The classic style: fixed thresholds of +3 and +5.
TviewerCapacityBox ClassicCapacityBoxColors(const TviewerDataRessource& resource);

// The colour of a resource's title cell before the one-shot and lock overrides: its own
// background colour, else tool, work centre, unlimited, volume-based, project, default; a
// marking filter instead colours matching lines with FilterLineColor.
struct TviewerTitleColorCase {
    bool markingFilter = false; // the filter is active and does not hide lines
    bool filterMatch = false;
    bool markUnlimited = false;
    bool markVolumeBased = false;
};
TColor TitleBaseColor(const TviewerChartStyle& style, const TviewerDataRessource& resource,
                      const TviewerTitleColorCase& view);

// One embedded text column as written into a bar: from x (relative to the bar's StartX) and
// clipped to width; separatorX < 0 when no separator follows it.
struct TviewerEmbedColumnPlace {
    int x = 0;
    int width = 0;
    int separatorX = -1;
};
// Lays the measured columns into a bar barWidth pixels wide, 2 pixels in from both ends: the
// row starts at the left, flush right or centred; columns are written while they start
// inside, the first that does not fit is clipped at the right edge and ends the row. Empty
// when the bar is under 5 pixels wide.
QList<TviewerEmbedColumnPlace> EmbedInfoLayout(int barWidth, const QList<int>& columnWidths,
                                               int separatorWidth, TAlignment alignment);

#pragma once
// Quantity sub-bars of an operation bar: thin bars inside it, one per numeric user-defined
// value of the operation, each as long as that quantity takes at the operation's time per piece.

#include "views/chart/chartAG.h"

class TviewerChartStyle;
class TviewerDataAG;

// The sub-bars of a bar `barHeight` pixels high: min(MaxAGSubbars, barHeight div
// AGSubbarHeight) of them, from the real and integer user-defined values in index order. A
// quantity whose time exceeds the processing time t_e is capped there and shown red; the k-th
// takes AGSubbarColors[k], or useColor beyond that list.
TviewerChartQuantityBarList CreateQuantityBars(const TviewerChartStyle& style,
                                               const TviewerDataAG& ag, int barHeight,
                                               TColor useColor);

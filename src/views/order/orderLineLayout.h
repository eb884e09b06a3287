#pragma once
// Where things lie in an order line. Drawing, the hit tests and the search for the sub-order
// line at a position all walk the line through these two functions, so that what is hit is
// what was drawn.
//
// Expanded line (LH the one-line height, AH the bar row height, o = Nearest((LH - AH - 2) / 2)):
// a cursor v starts at o; for each bar i, first its supplying sub-order lines (v += 6, each at
// v + AH * i, the very first one of bar 0 at LH, then v += its height; after the block v += 2),
// then its shown process items (each at v + AH * i + 2, v += AGHeight + 2), then the bar at
// v + AH * i + 2. A line without bars, or one that integrates, does the same once more for
// itself with i = the number of bars.

#include <QList>
#include <functional>

class TviewerChartAGOrder;
class TviewerChartLineOrder;
class TviewerChartProcess;

struct TviewerOrderLayoutSlot {
    enum class Kind { subLine, item, bar };
    Kind kind = Kind::bar;
    int barIndex = 0;                         // i: bars before it (the line's own: all)
    TviewerChartAGOrder* owner = nullptr;     // the bar the slot belongs to; nullptr: the line
    TviewerChartLineOrder* subLine = nullptr; // Kind::subLine
    TviewerChartProcess* item = nullptr;      // Kind::item
    int top = 0;                              // y relative to the line's StartY
};

// Calls visit for every slot of the expanded layout in order, until it returns false.
void WalkExpandedLayout(const TviewerChartLineOrder& line,
                        const std::function<bool(const TviewerOrderLayoutSlot&)>& visit);
// The sub-order lines stacked under a folded line that does not integrate, from LH, each once
// with orderShowSubOnce; visit(subLine, top) until it returns false.
void WalkFoldedSubLines(const TviewerChartLineOrder& line,
                        const std::function<bool(TviewerChartLineOrder&, int)>& visit);

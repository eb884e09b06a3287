// Laying chart lines out and finding lines and bars by position.

#include "filter/filter.h"
#include "views/chart/chart.h"
#include "views/chart/chartSort.h"
#include "views/lines/lineHeights.h"

#include <algorithm>
#include <cmath>

namespace {

// The lines in the order the binary search by y needs: shown lines by StartY, never-shown
// lines at the end. O(n); only checked in debug builds.
[[maybe_unused]] bool LinesInSearchOrder(const TviewerChartLineList& lines) {
    int lastStart = 0;
    bool neverShownSeen = false;
    for (const TviewerChartLine* line : lines) {
        if (line->DisplayOrder == lineNeverShown) {
            neverShownSeen = true;
            continue;
        }
        if (neverShownSeen || line->StartY < lastStart)
            return false;
        lastStart = line->StartY;
    }
    return true;
}

int Midpoint(int low, int high) {
    return static_cast<int>(std::nearbyint((low + high) / 2.0));
}

} // namespace

// --- Chart ---------------------------------------------------------------------------------

void TviewerChart::RecalcLineStart(int /*startWithLine*/) {
    const bool stopsAtSubLine = traits_.layoutStopsAtSubLine;
    int y = 0;
    const TviewerChartLine* last = nullptr;
    for (TviewerChartLine* line : lines) {
        line->StartY = y;
        last = line;
        if (line->showLineFilter)
            y += line->Height + 1;
        if (stopsAtSubLine && line->level != 0)
            break;
    }
    if (!last) {
        totalHeight = 0;
        return;
    }
    totalHeight = last->StartY + last->Height + 1;
    if (stopsAtSubLine && last->level > 0)
        totalHeight -= last->Height;
}

bool TviewerChart::NewExpandState(bool expanded, TviewerExpandStatus aNewExpandStatus) {
    switch (aNewExpandStatus) {
    case TviewerExpandStatus::vesAuto:
        return !expanded;
    case TviewerExpandStatus::vesExpanded:
        return true;
    case TviewerExpandStatus::vesFold:
        return false;
    }
    return expanded;
}

void TviewerChart::ExpandLine(int lineIndex, bool aRedraw, TviewerExpandStatus aNewExpandStatus) {
    TviewerChartLine& line = *lines[lineIndex];
    if (line.AGs.IsEmpty())
        return;
    line.expanded = NewExpandState(line.expanded, aNewExpandStatus);
    line.Height = line.GetLineHeight();
    RecalcLineStart(lineIndex);
    if (!line.expanded)
        line.AGs.Sort(CompareBarsByStart);
    if (aRedraw)
        DrawChart();
    line.SortAGsForHitTest();
}

int TviewerChart::GetLineIndexByYPos(int YPos) const {
    Q_ASSERT(LinesInSearchOrder(lines));
    int low = 0;
    int high = lines.Count() - 1;
    while (low <= high) {
        const int middle = Midpoint(low, high);
        const TviewerChartLine& line = *lines[middle];
        if (line.DisplayOrder == lineNeverShown || YPos < line.StartY)
            high = middle - 1;
        else if (YPos > line.StartY + line.Height || !line.showLineFilter)
            low = middle + 1;
        else
            return middle;
    }
    return -1;
}

// --- Line ----------------------------------------------------------------------------------

int TviewerChartLine::GetCurrentAGheight() const {
    return BarRowHeight(chartStyle(), projectState);
}

int TviewerChartLine::GetOneLineHeight() const {
    return OneLineHeight(chartStyle(), projectState, Owner.defaultLineHeight);
}

int TviewerChartLine::GetLineHeight() const {
    return LineHeight(chartStyle(), projectState, Owner.defaultLineHeight, expanded, maxLines);
}

void TviewerChartLine::PrepareAGScales() {
    for (TviewerChartAG* bar : AGs)
        bar->PrepareAG();
}

void TviewerChartLine::SortAGsForHitTest() {
    AGs.Sort(expanded ? CompareBarsByRowDescending : CompareBarsByVirtualRow);
}

namespace {

// Where a bar lies from a point: -1 the point is before it in the search order, 1 after it,
// 0 on it. Bars hidden by the filter send the search on.
template <class Position>
int SearchDirection(const TviewerChartAG& bar, int PosX, Position rowPosition) {
    if (const int byRow = rowPosition(bar); byRow != 0)
        return byRow;
    if (PosX < bar.StartX)
        return -1;
    if (PosX > bar.StopX || bar.HiddenByFilter())
        return 1;
    return 0;
}

// Binary search over bars sorted so that rowPosition and then x rise; the index of a bar
// holding the point, -1 when none.
template <class Position>
int FindBar(const TviewerChartAGList& bars, int PosX, Position rowPosition) {
    int low = 0;
    int high = bars.Count() - 1;
    while (low <= high) {
        const int middle = Midpoint(low, high);
        const int direction = SearchDirection(*bars[middle], PosX, rowPosition);
        if (direction < 0)
            high = middle - 1;
        else if (direction > 0)
            low = middle + 1;
        else
            return middle;
    }
    return -1;
}

} // namespace

int TviewerChartLine::GetAGIndexByPos(int PosX, int PosY) const {
    if (expanded) {
        const int top = Owner.startY;
        int found = FindBar(AGs, PosX, [&](const TviewerChartAG& bar) {
            return PosY < top + bar.StartY ? -1 : (PosY > top + bar.StopY ? 1 : 0);
        });
        // Later bars of the same row are drawn over it: the last one holding x is on top.
        while (found >= 0 && found + 1 < AGs.Count()) {
            const TviewerChartAG& next = *AGs[found + 1];
            if (next.StartY != AGs[found]->StartY || PosX < next.StartX || PosX > next.StopX ||
                next.HiddenByFilter())
                break;
            ++found;
        }
        return found;
    }
    for (int row = maxVirtualLines; row >= 0; --row) {
        const int found = FindBar(AGs, PosX, [row](const TviewerChartAG& bar) {
            return row < bar.VirtualSearchLineNr ? -1 : (row > bar.VirtualSearchLineNr ? 1 : 0);
        });
        if (found >= 0)
            return found;
    }
    return -1;
}

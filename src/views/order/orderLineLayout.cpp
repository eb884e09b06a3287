/*
 * Computes the vertical position of everything in an order line and hands each position to a
 * callback, storing nothing in the line. For an expanded line, a short-lived walker carries one
 * running offset through the blocks of the bars and then, where needed, the line's own block. A
 * folded line simply stacks its sub-order lines. Both walks read the current Height of the
 * sub-order lines, so these must be up to date beforehand.
 */
#include "views/order/orderLineLayout.h"

#include "views/order/chartOrder.h"
#include "views/head/timeAxis.h"

#include <QSet>

namespace {

// One block of the expanded layout: the sub-order lines and items of a bar or of the line.
class TLayoutWalk {
public:
    TLayoutWalk(const TviewerChartLineOrder& line,
                const std::function<bool(const TviewerOrderLayoutSlot&)>& visit)
        : line_(line), visit_(visit), lineHeight_(line.GetOneLineHeight()),
          rowHeight_(line.GetCurrentAGheight()),
          v_(NearestPixel((lineHeight_ - rowHeight_ - 2) / 2.0)) {}

    void Run() {
        const int bars = static_cast<int>(line_.shownAGs.size());
        for (int i = 0; i < bars; ++i) {
            TviewerChartAGOrder* bar = line_.shownAGs[i];
            // A false from either call ends the walk at once, so a hit test can stop at its first
            // match.
            if (!Block(bar, i) || !Emit({TviewerOrderLayoutSlot::Kind::bar, i, bar, nullptr,
                                         nullptr, v_ + rowHeight_ * i + 2}))
                return;
        }
        if (bars == 0 || line_.subOrdersIntegrated)
            Block(nullptr, bars);
    }

private:
    bool Emit(const TviewerOrderLayoutSlot& slot) { return visit_(slot); }

    bool Block(TviewerChartAGOrder* owner, int i) {
        const QList<TviewerChartLineOrder*> subLines = line_.SubLinesOf(owner);
        if (!subLines.isEmpty()) {
            v_ += 6;
            for (int k = 0; k < subLines.size(); ++k) {
                // Drops the starting offset and the 6 pixels just added. With a line height of 30
                // and a row height of 20, v_ starts at 4; one sub-order line of height 30 then
                // lies at 30, v_ becomes 62 and bar 0 lies at 64.
                if (i == 0 && k == 0)
                    v_ = lineHeight_;
                if (!Emit({TviewerOrderLayoutSlot::Kind::subLine, i, owner, subLines[k], nullptr,
                           v_ + rowHeight_ * i}))
                    return false;
                v_ += subLines[k]->Height;
            }
            v_ += 2;
        }
        for (TviewerChartProcess* item : line_.ItemsOf(owner)) {
            if (!Emit({TviewerOrderLayoutSlot::Kind::item, i, owner, nullptr, item,
                       v_ + rowHeight_ * i + 2}))
                return false;
            v_ += line_.chartStyle()->AGHeight + 2;
        }
        return true;
    }

    const TviewerChartLineOrder& line_;
    const std::function<bool(const TviewerOrderLayoutSlot&)>& visit_;
    const int lineHeight_;
    const int rowHeight_;
    // Must stay declared after lineHeight_ and rowHeight_: members are initialised in declaration
    // order, and its start value is computed from both.
    int v_;
};

} // namespace

void WalkExpandedLayout(const TviewerChartLineOrder& line,
                        const std::function<bool(const TviewerOrderLayoutSlot&)>& visit) {
    TLayoutWalk(line, visit).Run();
}

void WalkFoldedSubLines(const TviewerChartLineOrder& line,
                        const std::function<bool(TviewerChartLineOrder&, int)>& visit) {
    if (!line.ShowsSubLines())
        return;
    QSet<const TviewerChartLineOrder*> placed;
    int top = line.GetOneLineHeight();
    for (TviewerChartLineOrder* subLine : OrderLinesOf(line.subLines)) {
        // A skipped repeat takes up no height, so the next line closes up directly.
        if (line.chartStyle()->orderShowSubOnce && placed.contains(subLine))
            continue;
        placed.insert(subLine);
        if (!visit(*subLine, top))
            return;
        top += subLine->Height;
    }
}

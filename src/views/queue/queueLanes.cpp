/*
 * Works out in which lane each waiting span is shown and how many spans overlap at each time. Both
 * results come from the same spans but from separate passes: one by start, reusing freed lanes,
 * and one over all starts and ends. Spans 1–3, 2–5 and 3–4 get lanes 1, 2, 1 and the loads 1, 2,
 * 2, 1.
 */
#include "views/queue/queueLanes.h"

#include "views/chart/chartStyle.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>
#include <set>
#include <vector>

namespace {

// Times count in days.
constexpr TDateTime oneMillisecond = 1.0 / 86400000.0;

// Also true for a span that ends before it starts.
bool IsEmptySpan(const TviewerQueueSpan& span) {
    return span.till - span.from < oneMillisecond;
}

} // namespace

TviewerQueueLanes CalcQueueLanes(const QList<TviewerQueueSpan>& spans) {
    TviewerQueueLanes result;
    result.lanes = QList<int>(spans.size(), 0);
    std::vector<int> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so spans with equal starts take lanes in the order given.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return spans[a].from < spans[b].from; });
    // Running spans by end; lanes freed by spans that ended before a start are reused.
    using TRunning = std::pair<TDateTime, int>; // end, lane
    std::priority_queue<TRunning, std::vector<TRunning>, std::greater<>> running;
    std::set<int> freeLanes;
    for (int index : order) {
        const TviewerQueueSpan& span = spans[index];
        if (IsEmptySpan(span))
            continue;
        // Half a millisecond of tolerance lets a span follow directly in the same lane despite
        // rounding in the times.
        while (!running.empty() && running.top().first <= span.from + oneMillisecond / 2) {
            freeLanes.insert(running.top().second);
            running.pop();
        }
        int lane = 0;
        if (freeLanes.empty()) {
            lane = ++result.maxLanes;
        } else {
            lane = *freeLanes.begin();
            freeLanes.erase(freeLanes.begin());
        }
        result.lanes[index] = lane;
        running.push({span.till, lane});
    }
    // The load: a sweep over the starts (+1) and ends (-1), ends first at equal times.
    std::vector<std::pair<TDateTime, int>> edges;
    for (const TviewerQueueSpan& span : spans) {
        if (IsEmptySpan(span))
            continue;
        edges.emplace_back(span.from, 1);
        edges.emplace_back(span.till, -1);
    }
    std::sort(edges.begin(), edges.end());
    int count = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        count += edges[i].second;
        // Edges closer than a millisecond are counted together before an interval is written, so
        // no sliver appears between them. Neighbouring intervals with equal counts are not merged.
        const bool lastAtThisTime =
            i + 1 == edges.size() || edges[i + 1].first - edges[i].first >= oneMillisecond;
        if (lastAtThisTime && count > 0 && i + 1 < edges.size())
            result.load.append({edges[i].first, edges[i + 1].first, count});
    }
    return result;
}

// The limits must rise, as the first one not exceeded decides: with 2, 4 and 6, a count of 4 takes
// the second colour.
TColor QueueBandColor(const TviewerChartStyle& style, int count) {
    if (count <= style->QueueLimit1)
        return style->QueueLimit1Color;
    if (count <= style->QueueLimit2)
        return style->QueueLimit2Color;
    if (count <= style->QueueLimit3)
        return style->QueueLimit3Color;
    return style->QueueLimit4Color;
}

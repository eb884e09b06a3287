/*
 * Works out where the planning board jumps to and how it scrolls by itself during a drag. The free
 * functions keep no state and return an empty optional where no time qualifies. The auto-scroll
 * class remembers the last mouse height between ticks, and each tick reads the view, gets its step
 * from AutoScrollDelta and starts the timer again.
 */
#include "session/board/boardNavigation.h"

#include "data/order/dataCustomerOrder.h"

#include <algorithm>
#include <cmath>

int GoToReferenceX(TAlignment align, int scrollX, int viewWidth) {
    switch (align) {
    case TAlignment::taRightJustify:
        return scrollX + viewWidth;
    case TAlignment::taCenter:
        // Halves go to the even neighbour in the default rounding mode: a width of 5 adds 2, a
        // width of 7 adds 4.
        return scrollX + int(std::nearbyint(viewWidth / 2.0));
    case TAlignment::taLeftJustify:
        break;
    }
    return scrollX;
}

std::optional<TDateTime> NeighbourStart(const QList<TDateTime>& starts, TDateTime reference,
                                        bool next) {
    std::optional<TDateTime> found;
    for (const TDateTime start : starts) {
        if (next ? start > reference && (!found || start < *found)
                 : start < reference && (!found || start > *found))
            found = start;
    }
    return found;
}

std::optional<TDateTime> ProcessLineTime(const QList<const TviewerDataProzess*>& processes,
                                         bool first) {
    std::optional<TDateTime> found;
    for (const TviewerDataProzess* process : processes) {
        const TviewerDataBestellung* purchase = process->AsPurchase();
        const TDateTime time =
            purchase && purchase->IsOrdered() ? process->resultEndTime : process->StartIst;
        // A time of zero or less is skipped, or it would win the search for the earliest.
        if (time > 0 && (!found || (first ? time < *found : time > *found)))
            found = time;
    }
    return found;
}

int AutoScrollDelta(int y, int lastY, int height, int position, int maximum) {
    // With a height of 200 the lower zone starts at y 185; moving back up from 195 to 190 gives 0
    // although still inside it.
    if (y >= height - autoScrollZone && y >= lastY)
        return position < maximum ? autoScrollStep : 0;
    if (y <= autoScrollZone && (lastY == 0 || lastY >= y))
        return position > 0 ? -autoScrollStep : 0;
    return 0;
}

TviewerAutoScroll::TviewerAutoScroll(TviewerAutoScrollView& view)
    : view_(view), timer_(NewTimer()) {
    timer_->OnTimeout([this] { Tick(); });
}

void TviewerAutoScroll::StartAutoScroll() {
    if (timer_->IsActive())
        return;
    autoScrollLastY = 0;
    timer_->Start(autoScrollIntervalMs);
}

void TviewerAutoScroll::Stop() {
    timer_->Stop();
}

void TviewerAutoScroll::Tick() {
    if (!view_.MouseHeld())
        return;
    const int y = view_.MouseY();
    const int position = view_.ScrollPosition();
    const int delta =
        AutoScrollDelta(y, autoScrollLastY, view_.ChartHeight(), position, view_.ScrollMaximum());
    // The last step is cut short: from 95 with a maximum of 100 it lands on 100.
    if (delta != 0)
        view_.SetScrollPosition(std::clamp(position + delta, 0, view_.ScrollMaximum()));
    autoScrollLastY = y;
    timer_->Start(autoScrollIntervalMs);
}

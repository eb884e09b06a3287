#pragma once
// Going to a place of the planning board: the reference point of "next" and "previous"
// operation, the start found there, and the step of the auto-scroll while a bar is dragged near
// the upper or lower edge of a view.

#include "foundation/dateTime.h"
#include "foundation/properties/alignment.h"
#include "foundation/timers.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

// The x in a view from which "next" and "previous" look: the left edge, the right edge or the
// middle (rounded) of the visible chart area of `viewWidth` pixels from `scrollX` on.
int GoToReferenceX(TAlignment align, int scrollX, int viewWidth);
// Among the starts of a line's bars, the smallest later than `reference` (next) or the largest
// earlier than it (previous); none when there is no such start.
std::optional<TDateTime> NeighbourStart(const QList<TDateTime>& starts, TDateTime reference,
                                        bool next);

class TviewerDataProzess;
// "Erster Prozess" / "Letzter Prozess": the earliest (first) or latest time among the processes
// of a line, a confirmed purchase counting with its actual end and every other process with
// its start; none when no process has a positive time.
std::optional<TDateTime> ProcessLineTime(const QList<const TviewerDataProzess*>& processes,
                                         bool first);

// Pixels from the top and bottom edge within which the auto-scroll moves the view, and by how
// much per tick.
inline constexpr int autoScrollZone = 15;
inline constexpr int autoScrollStep = 10;
inline constexpr int autoScrollIntervalMs = 100;
// The vertical scroll step of one auto-scroll tick for the mouse at `y` in a chart area of
// `height` pixels, `lastY` the mouse's y at the tick before (0 at the first): down while the
// mouse stays in the lower zone or moves further down, up likewise; 0 at the scroll range's end.
int AutoScrollDelta(int y, int lastY, int height, int position, int maximum);

// What the auto-scroll needs of a view.
class TviewerAutoScrollView {
public:
    virtual ~TviewerAutoScrollView() = default;
    virtual bool MouseHeld() const = 0;
    virtual int MouseY() const = 0; // in the chart area
    virtual int ChartHeight() const = 0;
    virtual int ScrollPosition() const = 0;
    virtual int ScrollMaximum() const = 0;
    virtual void SetScrollPosition(int position) = 0;
};

// Scrolls the view by AutoScrollDelta on a tick every 100 ms while the mouse is held in it.
class TviewerAutoScroll {
public:
    explicit TviewerAutoScroll(TviewerAutoScrollView& view);
    void StartAutoScroll();
    void Stop();
    bool Running() const { return timer_->IsActive(); }

private:
    void Tick();

    TviewerAutoScrollView& view_;
    std::unique_ptr<TviewerTimer> timer_;
    int autoScrollLastY = 0;
};

#pragma once
// A click on a line's title that waits to see whether it becomes a double click: the single
// click's action runs only when no second click follows within the wait, so that a double
// click (which opens another window) never also runs the single click's action.

#include "foundation/timers.h"

#include <functional>
#include <memory>

class TviewerDeferredClick {
public:
    // singleClick runs with the line of the click once the wait passed without a double click.
    explicit TviewerDeferredClick(std::function<void(int line)> singleClick);
    ~TviewerDeferredClick();

    // A click (button released) on the line: the wait starts again for it. The release that
    // ends a double click starts nothing.
    void Click(int line, int waitMs);
    // A double click: the waiting single click is dropped.
    void DoubleClick();
    bool Waiting() const { return timer_->IsActive(); }

private:
    std::function<void(int line)> singleClick_;
    std::unique_ptr<TviewerTimer> timer_;
    int line_ = -1;
    bool inDoubleClick_ = false; // between the double click and the release that ends it
};

/*
 * Holds a single click back on a timer that a double click stops; the flag set by the double click
 * swallows the next click reported after it.
 */
#include "session/board/deferredClick.h"

TviewerDeferredClick::TviewerDeferredClick(std::function<void(int line)> singleClick)
    : singleClick_(std::move(singleClick)), timer_(NewTimer()) {
    timer_->OnTimeout([this] { singleClick_(line_); });
}

TviewerDeferredClick::~TviewerDeferredClick() = default;

void TviewerDeferredClick::Click(int line, int waitMs) {
    if (inDoubleClick_) {
        inDoubleClick_ = false;
        return;
    }
    line_ = line;
    timer_->Start(waitMs);
}

void TviewerDeferredClick::DoubleClick() {
    timer_->Stop();
    inDoubleClick_ = true;
}

#include "foundation/log/progressSteps.h"

#include "foundation/log/log.h"

#include <algorithm>
#include <limits>

namespace {

// The bar counts in int; a count beyond it (the bytes of a file over 2 GiB) keeps it full.
int BarValue(qint64 items) {
    return int(std::min<qint64>(items, std::numeric_limits<int>::max()));
}

} // namespace

TviewerProgressSteps::TviewerProgressSteps(qint64 total, qint64 threshold, qint64 step)
    : shown_(total > threshold), step_(step) {
    if (shown_)
        viewerLog().ShowProgress(BarValue(total));
}

TviewerProgressSteps::~TviewerProgressSteps() {
    if (shown_)
        viewerLog().HideProgress();
}

void TviewerProgressSteps::Advance(qint64 items) {
    const qint64 before = done_ / step_;
    done_ += items;
    if (shown_ && done_ / step_ != before)
        viewerLog().SetProgress(BarValue(done_));
}

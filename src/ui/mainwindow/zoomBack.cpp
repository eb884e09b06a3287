/*
 * Keeps a bounded history, newest first, in which n steps back mean index n - 1: 2 steps with 3
 * views held return the middle one and leave the oldest.
 */
#include "ui/mainwindow/zoomBack.h"

void TviewerZoomBackList::Remember(const TviewerZoomBack& view) {
    entries_.prepend(view);
    if (entries_.size() > maxEntries)
        entries_.removeLast();
}

std::optional<TviewerZoomBack> TviewerZoomBackList::TakeBack(int steps) {
    if (steps < 1)
        return std::nullopt;
    if (steps > entries_.size()) {
        entries_.clear();
        return std::nullopt;
    }
    const TviewerZoomBack view = entries_.at(steps - 1);
    entries_.remove(0, steps);
    return view;
}

#pragma once
// The views the user zoomed away from, newest first, so that "back" can return to them. All
// Gantt views share one zoom level; a remembered view is that level and the time at the left
// edge of the view.

#include "foundation/dateTime.h"

#include <QList>
#include <optional>

struct TviewerZoomBack {
    int zoomIndex = 0;
    TDateTime startDate = 0;
};

class TviewerZoomBackList {
public:
    static constexpr int maxEntries = 10;

    // Remembers a view as the newest; the oldest goes when more than maxEntries are held.
    void Remember(const TviewerZoomBack& view);
    // The view `steps` changes back (1: before the last change), removing it and every newer
    // one. With fewer views remembered the list is emptied and there is none to return to;
    // fewer than one step changes nothing.
    std::optional<TviewerZoomBack> TakeBack(int steps);

    int Count() const { return int(entries_.size()); }
    bool IsEmpty() const { return entries_.isEmpty(); }

private:
    QList<TviewerZoomBack> entries_; // newest first
};

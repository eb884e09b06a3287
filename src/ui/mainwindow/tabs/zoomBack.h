#pragma once
// The window's zoom: the tool bar's box of zoom levels, and the views the user zoomed away
// from, newest first, so that "back" can return to them. All Gantt views share one zoom level;
// a remembered view is that level and the time at the left edge of the view.

#include "foundation/dateTime.h"

#include <QList>
#include <functional>
#include <optional>

class QComboBox;
class TviewerCommandRegistry;
class TviewerViewTabs;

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

class TviewerMainZoom {
public:
    // tabs: the views that take the level; commandStatesChanged: "Zurück" follows the views
    // remembered.
    TviewerMainZoom(TviewerViewTabs& tabs, std::function<void()> commandStatesChanged);

    // Registers "Zurück" (SpeedBack), which returns to the view before the last change.
    void RegisterCommands(TviewerCommandRegistry& registry);
    // The tool bar's box of zoom levels, showing the level (clamped to the levels); the tool bar
    // the window places it in owns it.
    QComboBox& CreateLevelBox(int level);
    // The box takes no input while work holds the plan.
    void SetEnabled(bool enabled);

    // `SetZoom`: every view takes the zoom level; `remember` keeps the current view for
    // ZoomBack; a start other than 0 scrolls every view to show it at the left edge.
    void SetZoom(int level, bool remember, TDateTime start);
    // `ZoomBack`: returns to the view before the last `steps` remembered changes.
    void ZoomBack(int steps);
    // The zoom level the box shows.
    int zoomIndex() const;
    const TviewerZoomBackList& backList() const { return backList_; }

private:
    TviewerViewTabs& tabs_;
    std::function<void()> commandStatesChanged_;
    QComboBox* levelBox_ = nullptr;
    TviewerZoomBackList backList_;
};

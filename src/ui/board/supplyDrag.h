#pragma once
// Dragging a supply bar of the order view (a purchase, a purchase proposal or another process in
// front of an operation) moves its process in time by the mouse's horizontal distance. A
// purchase whose delivery is confirmed stays where it is. The frame's own mouse handling does
// not see a drag of a supply bar.

#include <QObject>
#include <functional>

struct TConfigValues;
class TviewerChartProcess;
class Tviewer_Anzeige_generic;

class TviewerSupplyDrag : public QObject {
public:
    // moved: told after a drag moved a process (the plan changed); the moves follow settings
    // (not owned). Lives as long as the frame.
    TviewerSupplyDrag(Tviewer_Anzeige_generic& frame, const TConfigValues& settings,
                      std::function<void()> moved);

    // The supply bar at a point of the chart area that a drag may move; nullptr when none.
    TviewerChartProcess* MovableSupplyAt(QPoint pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tviewer_Anzeige_generic& frame_;
    const TConfigValues& settings_;
    std::function<void()> moved_;
    TviewerChartProcess* dragged_ = nullptr; // from the press to the release
    int lastX_ = 0;
    bool wasMoved_ = false;
};

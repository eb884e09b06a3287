#pragma once
// Reports the bar under the mouse when the left button goes down in a view frame's chart area,
// before the frame handles the press: the tabs show what the planner picked elsewhere.

#include <QObject>
#include <functional>

class Tviewer_Anzeige_generic;
class TviewerChartAG;

class TviewerBarPick : public QObject {
public:
    // picked gets the bar (nullptr for none) and the index of the line under the mouse (-1 for
    // none). The pick lives as long as the frame.
    TviewerBarPick(Tviewer_Anzeige_generic& frame,
                   std::function<void(TviewerChartAG* bar, int lineIndex)> picked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tviewer_Anzeige_generic& frame_;
    std::function<void(TviewerChartAG*, int)> picked_;
};

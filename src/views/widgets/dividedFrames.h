#pragma once
// The frames of a divided view in a vertical splitter: the tab's frame above (the splitter
// takes it as its child) and a lower frame showing what belongs to the operation picked above.
// While the lower frame shows, its horizontal scroll bar serves both frames, which keep one time
// axis (views/divided/dividedView.h).

#include "views/divided/dividedView.h"

#include <QSplitter>
#include <functional>
#include <memory>

class TviewerChart;
class TviewerDataAG;
class Tviewer_Anzeige_generic;

class Tviewer_DividedFrames : public QSplitter {
public:
    // rebuildLower fills lowerChart for a picked operation.
    Tviewer_DividedFrames(Tviewer_Anzeige_generic& upper, TviewerChart& lowerChart,
                          std::function<void(TviewerDataAG&)> rebuildLower,
                          QWidget* parent = nullptr);
    ~Tviewer_DividedFrames() override;

    Tviewer_Anzeige_generic& LowerFrame() const { return *lower_; }

    // Shows the lower frame that many pixels high; 0 hides it and the upper frame scrolls on
    // its own again.
    void SetLowerHeight(int pixels);

private:
    Tviewer_Anzeige_generic& upper_;
    Tviewer_Anzeige_generic* lower_;
    std::unique_ptr<TviewerDividedView> divided_;
};

#pragma once
// A double click on a column of the capacity analysis leads to where the load comes from: the
// resource view shows the column's resource in the middle of its view at the column's period,
// the resource's title stands out for a while, and its tab comes to the front. While a filter
// is on, lines may be missing from the resource view, so the jump is refused.

#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <functional>
#include <memory>

class TviewerChartLine;
class Tviewer_Anzeige_generic;

// How long the resource's title stands out.
inline constexpr int tempResourceHighlightMs = 7000;
inline constexpr const char* filterActiveRefusal =
    TranslateLater("Es ist ein Filter aktiv. Diese Funktion steht daher nicht zur Verfügung.");

struct TviewerCapacityJumpContext {
    Tviewer_Anzeige_generic* analyseFrame = nullptr;  // the tab's analysis
    Tviewer_Anzeige_generic* resourceFrame = nullptr; // the resource view
    std::function<void()> showResourceTab;
    std::function<bool()> filterActive;
};

class TviewerCapacityJump {
public:
    explicit TviewerCapacityJump(TviewerCapacityJumpContext context);
    ~TviewerCapacityJump();

    // A double click on a line of a frame; true when it was the analysis frame's (refused or
    // done), false to leave it to others.
    bool DoubleClick(Tviewer_Anzeige_generic& frame, const TviewerChartLine& line);
    // The resource's title stands out (`tempTimer_` runs).
    bool Highlighting() const { return tempTimer_->IsActive(); }

private:
    // `EndTempResourceHighlight`: the title in its own colour again.
    void EndTempResourceHighlight();

    TviewerCapacityJumpContext context_;
    std::unique_ptr<TviewerTimer> tempTimer_;
};

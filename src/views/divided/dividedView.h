#pragma once
// A divided view: the lower frame shows what belongs to the operation picked in the upper one,
// and both frames stand on one time axis. The upper frame computes its scale from the lower
// frame's width; a scroll or resize of either moves the other to the same position, and a
// show of the lower one brings it to the upper one's position. Nothing here is a widget: the
// view tabs wire it to their frames.

#include <functional>

class TviewerDataAG;
class TviewerViewController;

class TviewerDividedView {
public:
    // rebuildLower: fills the lower chart for a picked operation.
    TviewerDividedView(TviewerViewController& upper, TviewerViewController& lower,
                       std::function<void(TviewerDataAG&)> rebuildLower);
    // Unbinds both frames.
    ~TviewerDividedView();
    TviewerDividedView(const TviewerDividedView&) = delete;
    TviewerDividedView& operator=(const TviewerDividedView&) = delete;

    // The lower frame is shown: picks fill it and the axes move together.
    void SetOpen(bool open);
    bool IsOpen() const { return open_; }
    // The lower chart for the operation, shown at the upper frame's position.
    void Pick(TviewerDataAG& ag);

private:
    void Follow(const TviewerViewController& leader, TviewerViewController& follower);

    TviewerViewController& upper_;
    TviewerViewController& lower_;
    std::function<void(TviewerDataAG&)> rebuildLower_;
    bool open_ = false;
    bool following_ = false; // a follow is under way: the moves it causes are not followed back
};

/*
 * Couples two view controllers through their callbacks. A pick above rebuilds and shows the lower
 * view, and an axis move in one is passed on to the other by Follow. Both paths work only while
 * open_ is set and share following_, which stops the echo.
 */
#include "views/divided/dividedView.h"

#include "views/viewController.h"

#include <utility>

TviewerDividedView::TviewerDividedView(TviewerViewController& upper, TviewerViewController& lower,
                                       std::function<void(TviewerDataAG&)> rebuildLower)
    : upper_(upper), lower_(lower), rebuildLower_(std::move(rebuildLower)) {
    upper_.axisMoved = [this](bool) { Follow(upper_, lower_); };
    // The lower frame leads when the user moves it; after a show of its own it follows.
    lower_.axisMoved = [this](bool userMove) {
        if (userMove)
            Follow(lower_, upper_);
        else
            Follow(upper_, lower_);
    };
    upper_.procAGPicked = [this](TviewerDataAG& ag) { Pick(ag); };
}

// The callbacks capture this, so they must be gone before the object is; both controllers have to
// outlive it.
TviewerDividedView::~TviewerDividedView() {
    upper_.axisMoved = nullptr;
    lower_.axisMoved = nullptr;
    upper_.procAGPicked = nullptr;
    upper_.GetHorizWidth = nullptr;
}

void TviewerDividedView::SetOpen(bool open) {
    open_ = open;
    if (open)
        upper_.GetHorizWidth = [this] { return lower_.ExportHorizWidth(); };
    else
        upper_.GetHorizWidth = nullptr;
}

void TviewerDividedView::Pick(TviewerDataAG& ag) {
    if (!open_)
        return;
    // Moves reported during the rebuild and the show are ignored. The flag must drop before the
    // final Follow, which would otherwise return at once.
    following_ = true;
    rebuildLower_(ag);
    lower_.needResetPosition = false;
    lower_.StartSHow();
    following_ = false;
    Follow(upper_, lower_);
}

void TviewerDividedView::Follow(const TviewerViewController& leader,
                                TviewerViewController& follower) {
    if (!open_ || following_)
        return;
    following_ = true;
    follower.FollowAxis(leader);
    following_ = false;
}

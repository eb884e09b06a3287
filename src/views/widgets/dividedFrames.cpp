/*
 * Stacks two frames in a splitter and links their controllers; opening, closing and sizing the
 * lower one all go through SetLowerHeight.
 */
#include "views/widgets/dividedFrames.h"

#include "views/widgets/Anzeige_generic.h"

#include <QScrollBar>
#include <algorithm>

Tviewer_DividedFrames::Tviewer_DividedFrames(Tviewer_Anzeige_generic& upper,
                                             TviewerChart& lowerChart,
                                             std::function<void(TviewerDataAG&)> rebuildLower,
                                             QWidget* parent)
    : QSplitter(Qt::Vertical, parent), upper_(upper), lower_(new Tviewer_Anzeige_generic) {
    addWidget(&upper_);
    addWidget(lower_);
    lower_->SetChart(&lowerChart);
    divided_ = std::make_unique<TviewerDividedView>(upper_.Controller(), lower_->Controller(),
                                                    std::move(rebuildLower));
    // Starts closed; this must follow the creation of divided_, which SetLowerHeight dereferences.
    SetLowerHeight(0);
}

// The link goes before the frames it binds.
Tviewer_DividedFrames::~Tviewer_DividedFrames() {
    divided_.reset();
}

void Tviewer_DividedFrames::SetLowerHeight(int pixels) {
    // A negative height counts as 0, so it closes the lower frame.
    const int lowerHeight = std::max(pixels, 0);
    const bool open = lowerHeight > 0;
    lower_->setVisible(open);
    upper_.ScrollMainHoriz()->setVisible(!open);
    upper_.ScrollTitle()->setVisible(!open);
    divided_->SetOpen(open);
    // At a height of 600, 200 pixels give sizes 400 and 200; a request of 700 still leaves the
    // upper frame 1, not -100.
    if (open)
        setSizes({std::max(height() - lowerHeight, 1), lowerHeight});
}

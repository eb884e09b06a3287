/*
 * Shows the capacity chart of one picked operation in its own frame. Pick makes the lines and has
 * the frame prepare and draw them, Redraw keeps those lines and renews only their loads, and Clear
 * takes them away.
 */
#include "ui/views/resourceSplitCapacity.h"

#include "views/capacity/chartAnalyse.h"
#include "views/widgets/Anzeige_generic.h"

#include <QVBoxLayout>

TviewerResourceSplitCapacity::TviewerResourceSplitCapacity(TviewerData& data,
                                                           const TviewerChartStyle& style,
                                                           double scale, QWidget* parent)
    : QWidget(parent),
      chart_(std::make_unique<TviewerChartAnalyse>(data, style, nullptr, scale, true)) {
    setObjectName(QStringLiteral("viewer_Anzeige_ResOrders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new Tviewer_Anzeige_generic;
    frame_->SetChart(chart_.get());
    layout->addWidget(frame_);
}

TviewerResourceSplitCapacity::~TviewerResourceSplitCapacity() {
    delete frame_; // it shows the chart: it goes first
}

void TviewerResourceSplitCapacity::Pick(TviewerDataAG* ag) {
    chart_->CreateLines(ag);
    chart_->needsPrepare = true;
    // Another operation brings other lines, so the old scroll position is given up; Redraw keeps
    // it.
    frame_->Controller().needResetPosition = true;
    frame_->StartSHow();
}

void TviewerResourceSplitCapacity::Redraw() {
    chart_->ResetAllOwnedOrigAnalyse();
    frame_->StartSHow();
}

void TviewerResourceSplitCapacity::Clear() {
    // The frame is not started here, so nothing is drawn anew until the next Pick or Redraw.
    chart_->CreateLines(nullptr);
}

/*
 * Shows the queue chart in its frame and delays making its lines until the tab is shown. The
 * rebuild methods only empty the chart and mark its lines as due in lines_; Show then makes the
 * due lines and starts the frame, in that order. lines_ holds the bare pointer of chart_, so
 * chart_ must stay declared before it.
 */
#include "ui/views/queueTab.h"

#include "data/data.h"
#include "foundation/settings/config.h"
#include "views/mainWindowLink.h"
#include "views/queue/chartResQueue.h"
#include "views/widgets/Anzeige_generic.h"

#include <QVBoxLayout>

TviewerQueueTab::TviewerQueueTab(const TConfig& config, TviewerData& data, double scale,
                                 QWidget* parent)
    : QWidget(parent), config_(config), data_(data),
      chart_(std::make_unique<TviewerChartResQueue>(data, TviewerChartStyle::FromConfig(config),
                                                    &MainWindowLink().SharedPageBitmap(), scale)),
      lines_({chart_.get()}) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new Tviewer_Anzeige_generic;
    frame_->setObjectName(QStringLiteral("viewer_Anzeige_queues"));
    frame_->SetChart(chart_.get());
    if (config.resourceUseNewStyle)
        frame_->SetTitleWidth(config.resourceTitleVisibleWidth);
    layout->addWidget(frame_);
}

TviewerQueueTab::~TviewerQueueTab() {
    delete frame_; // it shows the chart: it goes first
}

void TviewerQueueTab::Rebuild(bool keepPositions) {
    lines_.Defer();
    frame_->Controller().needResetPosition = !keepPositions;
}

void TviewerQueueTab::RebuildAfterSchedule() {
    // The frame's position flag stays as it is, unlike in Rebuild.
    lines_.Defer(true);
}

void TviewerQueueTab::Clear() {
    lines_.Clear();
}

void TviewerQueueTab::Show() {
    if (config_.AlwaysUpdateQueues) {
        // The lines are made from the queues, so the queues come first.
        data_.CreateQueuedAGs(config_);
        lines_.Defer();
    }
    lines_.MakeDue();
    frame_->StartSHow();
}

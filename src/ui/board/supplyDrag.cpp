/*
 * Lets the left mouse button drag a supply bar of the order chart sideways. The event filter sits
 * on the frame's paint widget: a press looks up the bar with MovableSupplyAt and keeps it, moves
 * shift it step by step, and the release calls the callback if the bar was moved. While a bar is
 * held these mouse events are consumed; without one they go on to the frame.
 */
#include "ui/board/supplyDrag.h"

#include "data/order/dataCustomerOrder.h"
#include "views/order/chartAGOrder.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMouseEvent>

TviewerSupplyDrag::TviewerSupplyDrag(Tviewer_Anzeige_generic& frame, const TConfigValues& settings,
                                     std::function<void()> moved)
    : QObject(&frame), frame_(frame), settings_(settings), moved_(std::move(moved)) {
    frame.PaintMain()->installEventFilter(this);
}

TviewerChartProcess* TviewerSupplyDrag::MovableSupplyAt(QPoint pos) const {
    const TviewerViewController& view = frame_.Controller();
    const TviewerChart* chart = frame_.Chart();
    if (!chart)
        return nullptr;
    // The chart counts from its scrolled origin: x 50 in the widget at a horizontal scroll
    // position of 300 is x 350 in the chart.
    const QPoint at = pos + QPoint(view.horiz.position, view.vert.position);
    const int index = chart->GetLineIndexByYPos(at.y());
    const auto* line =
        index >= 0 ? dynamic_cast<const TviewerChartLineOrder*>(chart->lines[index]) : nullptr;
    // An operation at the point takes precedence over a supply bar there.
    if (!line || line->GetAGIndexByPos(at.x(), at.y()) >= 0)
        return nullptr;
    const int supply = line->GetSupplyIndexByPos(at.x(), at.y());
    if (supply < 0)
        return nullptr;
    TviewerChartProcess* item = line->subProcList[supply];
    const TviewerDataBestellung* purchase = item->origProc ? item->origProc->AsPurchase() : nullptr;
    // A bar without a process behind it has nothing to move, so it is refused like an ordered
    // purchase.
    return item->origProc && !(purchase && purchase->IsOrdered()) ? item : nullptr;
}

bool TviewerSupplyDrag::eventFilter(QObject* /*watched*/, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        dragged_ = mouse->button() == Qt::LeftButton ? MovableSupplyAt(pos) : nullptr;
        lastX_ = pos.x();
        wasMoved_ = false;
        return dragged_ != nullptr;
    }
    if (!dragged_)
        return false;
    if (type == QEvent::MouseMove && pos.x() != lastX_) {
        // Move gets the step since the last event, not the distance from the press: 100, 104, 110
        // moves by 4 and then by 6.
        dragged_->Move(pos.x() - lastX_, settings_);
        lastX_ = pos.x();
        wasMoved_ = true;
        frame_.PaintMain()->update();
    } else if (type == QEvent::MouseButtonRelease) {
        // Cleared before the callback runs, so no bar pointer is held if the callback rebuilds the
        // chart.
        dragged_ = nullptr;
        if (wasMoved_ && moved_)
            moved_();
    }
    return true;
}

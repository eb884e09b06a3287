#include "ui/views/barPick.h"

#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMouseEvent>

TviewerBarPick::TviewerBarPick(Tviewer_Anzeige_generic& frame,
                               std::function<void(TviewerChartAG*, int)> picked)
    : QObject(&frame), frame_(frame), picked_(std::move(picked)) {
    frame.PaintMain()->installEventFilter(this);
}

bool TviewerBarPick::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const TviewerViewController& controller = frame_.Controller();
        // The line from the press itself: a click without a move before it has no line under
        // the mouse yet.
        const TviewerChart* chart = frame_.Chart();
        const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
        picked_(controller.BarUnderMouse(),
                chart ? chart->GetLineIndexByYPos(y + controller.vert.position) : -1);
    }
    return false;
}

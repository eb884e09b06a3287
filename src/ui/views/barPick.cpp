#include "ui/views/barPick.h"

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
        picked_(controller.BarUnderMouse(), controller.currLineIndex);
    }
    return false;
}

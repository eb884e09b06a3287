#include "ui/mainwindow/wheelFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

namespace {
bool IsInputField(const QObject* object) {
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}
} // namespace

bool TviewerWheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && IsInputField(watched)) {
        // The wheel must not give the focus either, or the first turn would take it.
        auto* field = static_cast<QWidget*>(watched);
        if (field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::Wheel && IsInputField(watched) &&
               !static_cast<QWidget*>(watched)->hasFocus()) {
        event->ignore(); // passed on to the parent, which scrolls
        return true;
    }
    return QObject::eventFilter(watched, event);
}

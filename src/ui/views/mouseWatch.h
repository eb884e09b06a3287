#pragma once
// Hands the mouse button events of a widget to a tab before the view frame sees them; an event
// the handler takes (true) goes no further. It lives as long as the widget.

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class TviewerMouseWatch : public QObject {
public:
    TviewerMouseWatch(QWidget& watched, std::function<bool(const QMouseEvent&)> handle)
        : QObject(&watched), handle_(std::move(handle)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return handle_(static_cast<const QMouseEvent&>(*event));
        default:
            return false;
        }
    }

private:
    std::function<bool(const QMouseEvent&)> handle_;
};

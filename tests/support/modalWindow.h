#pragma once
// Acting on a modal window that the code under test opens. The action runs once a window of the
// type is the active modal one, however many events the code handles before it opens it (the
// status window hands events on while it shows), so a test does not depend on when that happens.
// The watch ends with the object: a window that never opened cannot be met by a later test.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

template <class Window> class WhenModalOpens {
public:
    explicit WhenModalOpens(std::function<void(Window&)> action)
        : timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(1);
        QObject::connect(timer_.get(), &QTimer::timeout, [this, action = std::move(action)] {
            auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
            if (!window)
                return;
            timer_->stop();
            opened_ = true;
            action(*window);
        });
        timer_->start();
    }

    // Whether the window opened and the action ran.
    bool opened() const { return opened_; }

private:
    std::unique_ptr<QTimer> timer_;
    bool opened_ = false;
};

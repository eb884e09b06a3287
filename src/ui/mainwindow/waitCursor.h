#pragma once
// The hourglass for the lifetime of a scope, also when the scope is left by an exception.

#include <QApplication>

class TviewerWaitCursor {
public:
    TviewerWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TviewerWaitCursor() { QApplication::restoreOverrideCursor(); }
    TviewerWaitCursor(const TviewerWaitCursor&) = delete;
    TviewerWaitCursor& operator=(const TviewerWaitCursor&) = delete;
};

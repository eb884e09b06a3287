#pragma once
// Takes the lines that a log writes to its console (standard error) while it lives, and gives
// the log back the console it had before.

#include "foundation/log/log.h"

#include <QStringList>

class ConsoleCapture final : public TviewerLogConsole {
public:
    explicit ConsoleCapture(Tviewer_log& log = viewerLog())
        : log_(log), previous_(log.BindConsole(this)) {}
    ~ConsoleCapture() override { log_.BindConsole(previous_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    void WriteLine(const QString& line) override { lines.append(line); }

    QStringList lines;

private:
    Tviewer_log& log_;
    TviewerLogConsole* previous_;
};

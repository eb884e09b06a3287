#pragma once
// Collects the lines that the process-wide log shows (information and failures) while it lives,
// with the message log file switched off, and gives the log its settings back.

#include "foundation/log/log.h"

#include <QObject>
#include <QString>
#include <QStringList>

class LogLineCapture {
public:
    LogLineCapture() : previous_(&viewerLog().Settings()) {
        settings_.useMessageLog = false;
        viewerLog().BindSettings(&settings_);
        connection_ = QObject::connect(&viewerLog(), &Tviewer_log::lineAdded,
                                       [this](const QString& line) { lines.append(line); });
    }
    ~LogLineCapture() {
        QObject::disconnect(connection_);
        viewerLog().BindSettings(previous_);
    }
    LogLineCapture(const LogLineCapture&) = delete;
    LogLineCapture& operator=(const LogLineCapture&) = delete;

    // Whether some line contains every piece.
    bool HasLine(const QStringList& pieces) const {
        for (const QString& line : lines) {
            bool all = true;
            for (const QString& piece : pieces)
                all = all && line.contains(piece);
            if (all)
                return true;
        }
        return false;
    }

    QStringList lines;

private:
    TviewerLogSettings settings_;
    TviewerLogSettings* previous_;
    QMetaObject::Connection connection_;
};

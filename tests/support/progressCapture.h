#pragma once
// Records what the process-wide log's progress bar does while it lives, as "show <maximum>",
// each position it moves to and "hide", with every move passed on at once; gives the log its
// refresh interval back.

#include "foundation/log/log.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class ProgressCapture {
public:
    ProgressCapture() {
        viewerLog().SetRefreshInterval(0);
        connections_ = {
            QObject::connect(
                &viewerLog(), &Tviewer_log::progressShown,
                [this](int maximum) { events.append(QStringLiteral("show %1").arg(maximum)); }),
            QObject::connect(&viewerLog(), &Tviewer_log::progressMoved,
                             [this](int position) { events.append(QString::number(position)); }),
            QObject::connect(&viewerLog(), &Tviewer_log::progressHidden,
                             [this] { events.append(QStringLiteral("hide")); })};
    }
    ~ProgressCapture() {
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
        viewerLog().SetRefreshInterval(Tviewer_log::DefaultRefreshIntervalMs);
    }
    ProgressCapture(const ProgressCapture&) = delete;
    ProgressCapture& operator=(const ProgressCapture&) = delete;

    QStringList events;

private:
    std::vector<QMetaObject::Connection> connections_;
};

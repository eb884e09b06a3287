#pragma once
// Desktop services that record what they are asked to open instead of opening it; they fail
// when told to, with the reason given.

#include "foundation/files/desktopServices.h"

#include <QStringList>

class RecordingDesktop final : public TviewerDesktopServices {
public:
    void OpenPath(const QString& path, TFailed failed) override {
        opened << path;
        if (!failureReason.isEmpty())
            failed(TviewerStartOutcome::Failed(failureReason));
    }

    QStringList opened;
    QString failureReason; // empty: every path opens
};

/*
 * Waits for a file that another program creates, in a polling loop or through a given window wait,
 * and the loop takes the file away once seen. TviewerRunKindSignalWait picks the way at each call.
 */
#include "session/export/signalFileWait.h"

#include "data/base/dataGeneric.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

bool TviewerSignalFileCheck::Check() {
    if (!QFileInfo::exists(fileName_))
        return false;
    // A file that cannot be removed still counts as found; only a warning tells that it stays.
    if (!QFile::remove(fileName_))
        viewerLog().AddMessageWarnOf(
            TranslateLater("Die Signal-Datei %s konnte nicht gelöscht werden."), {fileName_},
            TviewerLogComponent::vlcRemain);
    return true;
}

void TviewerSystemWaitClock::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

TviewerSignalWaitResult
TviewerUnattendedSignalWait::WaitForSignalFile(const QString& fileName, const QString& /*caption*/,
                                               const QString& /*label*/,
                                               const TviewerWaitAbandon& abandon) {
    if (fileName.isEmpty())
        return TviewerSignalWaitResult::cancelled;
    TviewerSignalFileCheck check(fileName);
    const qint64 deadline = clock_.ElapsedMs() + limitMs_;
    for (;;) {
        // The signal is tested before abandon, so a program that wrote its file and then failed
        // still counts as answered.
        if (check.Check())
            return TviewerSignalWaitResult::found;
        if (abandon && abandon())
            return TviewerSignalWaitResult::abandoned;
        const qint64 left = deadline - clock_.ElapsedMs();
        if (left <= 0)
            return TviewerSignalWaitResult::timedOut;
        // The pause is cut at the deadline, and one more check follows it: with 200 ms left and a
        // longer interval, it sleeps 200 and looks again before timing out.
        clock_.Pause(static_cast<int>(std::min<qint64>(left, signalFileCheckIntervalMs)));
    }
}

TviewerSignalWaitResult
TviewerRunKindSignalWait::WaitForSignalFile(const QString& fileName, const QString& caption,
                                            const QString& label,
                                            const TviewerWaitAbandon& abandon) {
    // Without a window wait, an attended run uses the loop too.
    if (windowWait_ && !runKind_.IsUnattended())
        return windowWait_->WaitForSignalFile(fileName, caption, label, abandon);
    TviewerSystemWaitClock clock;
    return TviewerUnattendedSignalWait(config_.exportWaitSignalFileTimeout, clock)
        .WaitForSignalFile(fileName, caption, label, abandon);
}

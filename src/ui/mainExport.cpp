/*
 * Picks the way to wait for a signal file at the moment of each call: a wait with a time limit for
 * an unattended export, otherwise the planner's dialog.
 */
#include "ui/mainExport.h"

#include "foundation/config.h"

TviewerSignalWaitResult
TviewerRunKindSignalWait::WaitForSignalFile(const QString& fileName, const QString& caption,
                                            const QString& label,
                                            const TviewerWaitAbandon& abandon) {
    if (!IsUnattendedExport(config_))
        return dialogWait_.WaitForSignalFile(fileName, caption, label, abandon);
    TviewerSystemWaitClock clock;
    return TviewerUnattendedSignalWait(config_.exportWaitSignalFileTimeout, clock)
        .WaitForSignalFile(fileName, caption, label, abandon);
}

#include "ui/mainExport.h"

#include "foundation/config.h"

TviewerSignalWaitResult TviewerRunKindSignalWait::WaitForSignalFile(const QString& fileName,
                                                                    const QString& caption,
                                                                    const QString& label) {
    if (!config_.simOnlyMode && !config_.silentMode)
        return dialogWait_.WaitForSignalFile(fileName, caption, label);
    TviewerSystemWaitClock clock;
    return TviewerUnattendedSignalWait(config_.exportWaitSignalFileTimeout, clock)
        .WaitForSignalFile(fileName, caption, label);
}

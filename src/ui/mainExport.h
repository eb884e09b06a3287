#pragma once
// The main window's export: the export run with its real services, and the wait that suits the
// run, a window for the planner or a limited wait when nobody watches.

#include "ui/exportRun.h"
#include "ui/exportRunServices.h"
#include "ui/signalFileWait.h"
#include "ui/waitForSignalFile.h"

class QWidget;

// Asks the planner's window, or waits `exportWaitSignalFileTimeout` seconds in a batch or
// silent run; the run kind is read at each wait, as the start step sets it after start-up.
class TviewerRunKindSignalWait final : public TviewerSignalFileWaiter {
public:
    TviewerRunKindSignalWait(const TConfig& config, QWidget* parent)
        : config_(config), dialogWait_(parent) {}

    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label,
                                              const TviewerWaitAbandon& abandon = {}) override;

private:
    const TConfig& config_;
    TviewerDialogSignalWait dialogWait_;
};

class TviewerMainExport {
public:
    TviewerMainExport(TConfig& config, TviewerData& data, TviewerExportHost& host, QWidget* parent)
        : files_(data, config), waiter_(config, parent),
          run_(config, data, host, files_, starter_, waiter_) {}

    TviewerExportRun& run() { return run_; }

private:
    TviewerDataExportFiles files_;
    TviewerSystemProcessStarter starter_;
    TviewerRunKindSignalWait waiter_;
    TviewerExportRun run_;
};

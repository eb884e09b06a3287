#pragma once
// A session host that shows nothing: the hidden batch run's, and the tests'. Nobody is asked
// anything.

#include "session/session.h"

class TviewerHeadlessHost final : public TviewerSessionHost {
public:
    void ClearCharts() override {}
    void RebuildViews(TviewerViewRebuild) override {}
    void ApplyFilter() override {}
    void SetStatusText(const QString&) override {}
    void SetCaption(const QString&) override {}

    bool AskExportDirectory(QString&) override { return false; }
    bool ConfirmManualChanges(const TviewerManualChangesShow&) override { return true; }
    void RebuildQueueChart() override {}
    void SetPrioUnsaved(bool) override {}
    void RefreshViews() override {}
};

#pragma once
// A session host that shows nothing: the hidden batch run's, and the tests'. The simulation
// settings are those a new "Simulation" tab would hold (once BindSettings is called), and
// nobody is asked anything.

#include "foundation/clock.h"
#include "session/session.h"

class TviewerHeadlessHost final : public TviewerSessionHost {
public:
    void BindSettings(const TConfig& config) { simTab_ = SimTabValuesFromConfig(config, Now()); }

    void ClearCharts() override {}
    void RebuildViews(TviewerViewRebuild) override {}
    void ApplyFilter() override {}
    void SetStatusText(const QString&) override {}
    void SetCaption(const QString&) override {}

    TviewerSimTabValues SimTabValues() const override { return simTab_; }
    void SetSimTabValues(const TviewerSimTabValues& values) override { simTab_ = values; }
    TviewerDataRessource* PopupLineResource() const override { return nullptr; }
    void ClearSimOrders() override {}
    void AfterScheduleRefresh(TDateTime, TDateTime) override {}
    void ShowSimOrdersByNumber() override {}
    void SimRunning(bool) override {}

    bool AskExportDirectory(QString&) override { return false; }
    bool ConfirmManualChanges(const TviewerManualChangesShow&) override { return true; }
    void RebuildQueueChart() override {}
    void SetPrioUnsaved(bool) override {}
    void RefreshViews() override {}

private:
    TviewerSimTabValues simTab_;
};

#pragma once
// The plan of the tests of the commands on one operation: the order chain laid on Tuesday, the
// commands' controller over views that record what they are told, and scripted dialogs.

#include "session/allocation/allocationController.h"
#include "session/operations/operationController.h"
#include "support/calendarWeek.h"
#include "support/orderChain.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <QStringList>
#include <vector>

class RecordingViews final : public TviewerOperationViews {
public:
    void RefreshViews() override { calls << QStringLiteral("RefreshViews"); }
    void ReSortPopupLine() override { calls << QStringLiteral("ReSortPopupLine"); }
    void FixationChanged() override { calls << QStringLiteral("FixationChanged"); }
    void OrderStatusChanged() override { calls << QStringLiteral("OrderStatusChanged"); }
    void ShowPopupFrameAgain() override { calls << QStringLiteral("ShowPopupFrameAgain"); }
    void RedrawPopupFrame() override { calls << QStringLiteral("RedrawPopupFrame"); }
    void RedrawPopupLine() override { calls << QStringLiteral("RedrawPopupLine"); }
    TviewerChartLink* ResourceChart() override { return nullptr; }
    TviewerChartLink* AllocationChart() override { return nullptr; }
    void RefreshAfterSplitUnite(TviewerDataAG&) override {
        calls << QStringLiteral("RefreshAfterSplitUnite");
    }
    void StartNewEndByClick(TviewerDataAG&) override {
        calls << QStringLiteral("StartNewEndByClick");
    }

    QStringList calls;
};

// The allocation tab without a chosen resource.
class NoAllocationTab final : public TviewerAllocationHost {
public:
    QList<TviewerDataAG*> PrioLines() const override { return {}; }
    QList<TviewerDataRessource*> AllocationResources() const override { return {}; }
    TDateTime SimulationStart() const override { return At(0, 6); }
    void RedrawAllocation() override {}
    void RefreshAfterSplitUnite(TviewerDataAG&) override {}
    void RebuildTab() override {}
};

// The chain laid on Tuesday (a 08-11, b 11-14, c 16-19; 1 h setup, 2 h processing each) with
// the commands' controller; the dialogs are scripted per test.
struct OperationPlan : OrderChain {
    OperationPlan() { LayOnTuesday(); }

    TConfig& config() { return plan.settings.config; }
    std::vector<TviewerDataAG*> Listed(const TviewerDataRessource& resource) const {
        return {resource.AllocatedAGs().cbegin(), resource.AllocatedAGs().cend()};
    }

    NoAllocationTab allocationTab;
    TviewerAllocationController allocation{allocationTab, *Config};
    RecordingViews views;
    ScriptedValueDialogs values;
    ScriptedDialogs dialogs;
    TviewerOperationController controller{plan.settings.config, plan.data, allocation, views};
};

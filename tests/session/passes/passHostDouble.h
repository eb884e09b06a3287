/*
 * Each command that the host receives adds its name to one list, so a test can compare the whole
 * sequence, order and repeats included. The two filter queries are the exception: they return the
 * preset values and leave no entry. Presets must be in place before the command runs, and nothing
 * here resets the record between commands.
 */
#pragma once
// A host of the pass commands that records what the commands asked of the window, shows the
// lists by keeping a copy of their rows, and answers the simulation-order choice and the
// filtered lines as the test sets them.

#include "session/passes/passCommands.h"

#include <QStringList>

class RecordingPassHost final : public TviewerPassCommandHost {
public:
    void RefreshViews() override { calls << QStringLiteral("RefreshViews"); }
    // The two dates are dropped, so tests see that the refresh happened but not its range.
    void AfterScheduleRefresh(TDateTime, TDateTime) override {
        calls << QStringLiteral("AfterScheduleRefresh");
    }
    void ShowCurrentFrame(bool ordersOnly) override {
        calls << (ordersOnly ? QStringLiteral("ShowCurrentFrame orders")
                             : QStringLiteral("ShowCurrentFrame"));
    }
    void RebuildAllocationLists() override { calls << QStringLiteral("RebuildAllocationLists"); }
    void ShowSupplyList(QList<TviewerDataBestellung*>& list) override {
        calls << QStringLiteral("ShowSupplyList");
        // Copied before the possible throw, so a test can check the rows even after a failure. The
        // copy holds pointers, so marks read later show their current state.
        shownPurchases = list;
        if (failShowingList)
            throw std::runtime_error("window failed");
    }
    void ShowCustomerSupplyList(QList<TviewerDataCriticalCustomerSupplyElem*>& list) override {
        calls << QStringLiteral("ShowCustomerSupplyList");
        // Only the count is kept, not the pairs.
        shownPairs = list.size();
        if (failShowingList)
            throw std::runtime_error("window failed");
    }
    std::optional<QList<TviewerDataKundenAuftrag*>> SelectSimOrders() override {
        calls << QStringLiteral("SelectSimOrders");
        return simOrderChoice;
    }
    void RebuildViewsAfterNewOrders() override {
        calls << QStringLiteral("RebuildViewsAfterNewOrders");
    }
    bool FilterActive() const override { return filterActive; }
    QList<TviewerDataProzess*> PopupFilteredLineProcesses() const override { return filteredLines; }
    void ShowPopupFrame() override { calls << QStringLiteral("ShowPopupFrame"); }
    void RebuildSimOrderPage() override { calls << QStringLiteral("RebuildSimOrderPage"); }
    void UpdateSimOrderRow(TviewerDataAuftrag&) override {
        calls << QStringLiteral("UpdateSimOrderRow");
    }

    QStringList calls;
    QList<TviewerDataBestellung*> shownPurchases;
    qsizetype shownPairs = 0;
    // Makes both list methods throw after recording.
    bool failShowingList = false;
    // Empty by default, which means cancelled; an empty list would be a choice of no orders.
    std::optional<QList<TviewerDataKundenAuftrag*>> simOrderChoice;
    bool filterActive = false;
    QList<TviewerDataProzess*> filteredLines;
};

#pragma once
// The main window's side of the pass commands: it shows the critical supply windows and the
// choice of simulation orders with its context menu, refreshes the views the commands name,
// reads the filtered lines of the frame under the context menu, and gives the simulation order
// list its debug menu.

#include "session/passes/passCommands.h"
#include "session/passes/simOrderChoiceCommands.h"
#include "session/passes/simOrderChoice.h"

class QMenu;
class Tviewer_main;
class Tviewer_simOrderSelection;
class TviewerSimOrderOverview;

class TviewerMainPasses final : public TviewerPassCommandHost, public TviewerSimOrderChoiceHost {
public:
    explicit TviewerMainPasses(Tviewer_main& window);

    TviewerPassCommands& commands() { return commands_; }
    // The commands (those of the choice's context menu too), and the order title menu's entry
    // while filtering.
    void RegisterCommands();
    void WireContextMenus();

    // TviewerPassCommandHost
    void RefreshViews() override;
    void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) override;
    void ShowCurrentFrame(bool ordersOnly) override;
    void RebuildAllocationLists() override;
    void ShowSupplyList(QList<TviewerDataBestellung*>& list) override;
    void ShowCustomerSupplyList(QList<TviewerDataCriticalCustomerSupplyElem*>& list) override;
    std::optional<QList<TviewerDataKundenAuftrag*>> SelectSimOrders() override;
    void RebuildViewsAfterNewOrders() override;
    bool FilterActive() const override;
    QList<TviewerDataProzess*> PopupFilteredLineProcesses() const override;
    void ShowPopupFrame() override;
    void RebuildSimOrderPage() override;
    void UpdateSimOrderRow(TviewerDataAuftrag& order) override;

    // TviewerSimOrderChoiceHost
    TviewerDataKundenAuftrag* ChoiceSelectedOrder() const override;
    void ShowChoiceOrderInfo(TviewerDataKundenAuftrag& order) override;

private:
    TviewerSimOrderOverview* SimOrderOverview() const;
    // The order of the simulation list's selected row; nullptr without one.
    TviewerDataAuftrag* SelectedSimOrder() const;

    Tviewer_main& window_;
    TviewerPassCommands commands_;
    Tviewer_simOrderSelection* openChoice_ = nullptr; // while the choice is shown
    // The filter boxes of the simulation order choice, kept from one window to the next.
    TviewerSimOrderFilter simOrderBoxes_ = SimOrderBoxesAtStart;
};

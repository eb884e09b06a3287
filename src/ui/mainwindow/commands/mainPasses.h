#pragma once
// The main window's side of the pass commands: the whole-plan passes, the critical supply
// windows and the choice of simulation orders with its context menu; it refreshes the views the
// commands name, reads the filtered lines of the frame under the context menu, and gives the
// simulation order list its debug menu. Of the window it needs only TviewerPassesWindowHost.

#include "session/passes/passCommands.h"
#include "session/passes/simOrderChoice.h"
#include "session/passes/simOrderChoiceCommands.h"
#include "session/start/startParams.h"

class QWidget;
class Tviewer_AllInfos;
class Tviewer_simOrderSelection;
class TviewerBoard;
class TviewerCommandRegistry;
class TviewerCommandRunner;
class TviewerFramePopupObjects;
class TviewerMainSimulation;
class TviewerSession;
class TviewerSimOrderOverview;
class TviewerViewTabs;
struct TviewerViewRebuild;

// What the pass commands need of the window.
class TviewerPassesWindowHost {
public:
    virtual ~TviewerPassesWindowHost() = default;
    // The parent of the supply windows and the order choice.
    virtual QWidget& window() = 0;
    // The views built again for the plan (with the simulation tab's lists).
    virtual void RebuildViews(const TviewerViewRebuild& how) = 0;
    // The allocation table's rows built again as after a full run.
    virtual void RebuildAllocationLists() = 0;
    // The simulation tab's order list follows the filter.
    virtual void UpdateSimOrderPages() = 0;
    // The simulation tab's list of simulated orders; nullptr before it is made.
    virtual TviewerSimOrderOverview* SimOrderOverview() const = 0;
    // The window of every information on an object.
    virtual Tviewer_AllInfos& allInfos() = 0;
};

class TviewerMainPasses final : public TviewerPassCommandHost, public TviewerSimOrderChoiceHost {
public:
    // popup: the frame under the last context menu; simulation: the refresh after a pass.
    TviewerMainPasses(TviewerSession& session, TviewerViewTabs& tabs,
                      const TviewerFramePopupObjects& popup, TviewerMainSimulation& simulation,
                      TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                      TviewerPassesWindowHost& host);

    TviewerPassCommands& commands() { return commands_; }
    // The commands (the whole-plan passes and those of the choice's context menu too), and the
    // order title menu's entry while filtering.
    void RegisterCommands();
    void WireContextMenus(TviewerBoard& board);

    // `MenuItemRunBackSched`, `MenuItemRunForwardSched`: schedules the whole plan backward from the
    // orders' dates or forward from the reference start, then shows the result; nothing without
    // operations.
    void RunWholePlanPass(TviewerStartPass direction);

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
    const FviewerShowOrderInfo* ChoiceShowOrderInfo() const override;

private:
    void RegisterWholePlanPasses();
    // The order of the simulation list's selected row; nullptr without one.
    TviewerDataAuftrag* SelectedSimOrder() const;
    // The all-information window of the order alone, shown modally.
    void ShowOrderInAllInfos(TviewerDataProzessKeinAG& order);

    TviewerSession& session_;
    TviewerViewTabs& tabs_;
    const TviewerFramePopupObjects& popup_;
    TviewerMainSimulation& simulation_;
    TviewerCommandRegistry& registry_;
    TviewerCommandRunner& runner_;
    TviewerPassesWindowHost& host_;
    TviewerPassCommands commands_;
    Tviewer_simOrderSelection* openChoice_ = nullptr; // while the choice is shown
    // The filter boxes of the simulation order choice, kept from one window to the next.
    TviewerSimOrderFilter simOrderBoxes_ = SimOrderBoxesAtStart;
};

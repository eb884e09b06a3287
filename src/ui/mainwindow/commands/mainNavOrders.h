#pragma once
// The NAV order commands in the main window: the new-order dialog, the wait for NAV's new
// planning, and how the views follow a new order or a re-read plan.

#include "session/orders/navOrderCommands.h"

#include <functional>
#include <memory>

class QWidget;
class TviewerBoard;
class TviewerPopupObjects;
class Tviewer_NavisionCreateOrder;
struct TviewerOpenDataSetArgs;

// What the commands need of the window besides the data set and the settings.
struct TviewerMainNavOrdersContext {
    QWidget* parent = nullptr; // of the dialogs
    // The paths to the ERP databases as they are bound now; none until they are.
    std::function<TviewerERPDatabasePaths*()> erpPaths;
    std::function<void(const TviewerOpenDataSetArgs&)> openDataSet;
    // The new orders join the shown views (TviewerViewTabs::ShowNewOrders).
    std::function<void(const QList<TviewerDataAuftrag*>&)> showNewOrders;
    std::function<void()> refreshViews;
    // NAV's own form opened with one empty key value; the NAV client's calls are joined here.
    std::function<void(const QString& form)> openNavForm;
};

class TviewerMainNavOrders final : public TviewerNavOrderCommandHost {
public:
    TviewerMainNavOrders(TviewerData& data, const TConfig& config, const TviewerPopupObjects& popup,
                         TviewerMainNavOrdersContext context);
    ~TviewerMainNavOrders() override;

    // Registers the commands and puts the order's two into the menu of order titles.
    void Wire(TviewerCommandRegistry& registry, TviewerBoard& board);

    TviewerData& Data() override;
    const TConfig& Config() override;
    TviewerERPDatabasePaths* ERPPaths() override;
    TviewerDataProzess* PopupLineProcess() const override;
    bool AskNewNavOrder(TviewerNavNewOrderRequest& request) override;
    void OpenNavNewOrderForm(const QString& form) override;
    bool WaitForNavPlanning() override;
    void ShowNewOrders(const QList<TviewerDataAuftrag*>& orders) override;
    void ReimportFromNav() override;
    void RedrawPopupFrame() override;

private:
    TviewerData& data_;
    const TConfig& config_;
    const TviewerPopupObjects& popup_;
    TviewerMainNavOrdersContext context_;
};

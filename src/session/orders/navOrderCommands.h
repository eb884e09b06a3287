#pragma once
// The commands on orders in Dynamics NAV: a new production order created in NAV (in NAV's own
// form, waiting for NAV's new planning, or through the program's dialog), the quantity of an
// order changed in NAV, and one order read again from NAV. The requests go through the ERP
// paths of the main objects; what they need of the window is the host's.

#include <QList>
#include <QString>

class TConfig;
class TviewerCommandRegistry;
class TviewerData;
class TviewerDataAuftrag;
class TviewerDataProzess;
class TviewerERPDatabasePaths;
struct TviewerNavNewOrderRequest;

class TviewerNavOrderCommandHost {
public:
    virtual ~TviewerNavOrderCommandHost() = default;
    virtual TviewerData& Data() = 0;
    virtual const TConfig& Config() = 0;
    // nullptr when the program has no paths to the ERP databases.
    virtual TviewerERPDatabasePaths* ERPPaths() = 0;
    // The process of the order line under the last context menu; nullptr when none.
    virtual TviewerDataProzess* PopupLineProcess() const = 0;
    // `Tviewer_NavisionCreateOrder` with the plan's items: false on "Abbrechen", else the
    // request as the planner filled it.
    virtual bool AskNewNavOrder(TviewerNavNewOrderRequest& request) = 0;
    // Opens NAV's form for new orders with one empty key value (`OpenNavClassicForm`).
    virtual void OpenNavNewOrderForm(const QString& form) = 0;
    // `Tviewer_navisionWaitForQueue.WaitForNewPlanning`: true when NAV planned anew.
    virtual bool WaitForNavPlanning() = 0;
    // The new orders and their operations join the views without rebuilding them.
    virtual void ShowNewOrders(const QList<TviewerDataAuftrag*>& orders) = 0;
    // The movement data read again from NAV (only movement data when operations are loaded).
    virtual void ReimportFromNav() = 0;
    // The frame under the last context menu draws again.
    virtual void RedrawPopupFrame() = 0;
};

void RegisterNavOrderCommands(TviewerCommandRegistry& registry, TviewerNavOrderCommandHost& host);

// The ids of the commands, for the menus.
inline constexpr const char* navCreateOrderId = "MenuItemNavCreateOrder";
inline constexpr const char* navChangeAmountId = "MenuItemNavOrderChangeAmount";
inline constexpr const char* erpOrderReimportId = "MenuItemERPOrderReimport";

#pragma once
// The commands of the menu "Daten" that run one pass over the whole plan or the filtered
// orders (latest start, conflict and critical-supply checks with their lists, purchase buffer
// times, stock check, production orders for simulation orders), the backward scheduling of
// the filtered primary orders and the delivery-date commands of the simulation order list.
// Widget-free: what they show goes through TviewerPassCommandHost, questions through the dialog
// services, so that tests drive them on small plans.

#include "foundation/dateTime.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TConfig;
class TviewerBusyState;
class TviewerData;
class TviewerDataAuftrag;
class TviewerDataBestellung;
class TviewerDataCriticalCustomerSupplyElem;
class TviewerDataKundenAuftrag;
class TviewerDataProzess;

// A plan of more operations than this shows the status window while a pass runs.
inline constexpr int passStatusWindowOperations = 5000;
// Creating production orders for more simulation orders than this shows the status window.
inline constexpr int simOrderStatusWindowOrders = 5;

// Whether a pass over a plan of that many operations shows the status window.
inline bool PassShowsStatusWindow(int operationCount) {
    return operationCount > passStatusWindowOperations;
}

// What the commands need of the main window.
class TviewerPassCommandHost {
public:
    virtual ~TviewerPassCommandHost() = default;
    // Every view drawn again from the plan's marks.
    virtual void RefreshViews() = 0;
    // The views brought up to date after a scheduling change, given the plan's span before it.
    virtual void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) = 0;
    // The current view frame shown again; with ordersOnly only when it shows an order or
    // customer sub-order chart.
    virtual void ShowCurrentFrame(bool ordersOnly) = 0;
    // The allocation table's lists made anew, when its window is open.
    virtual void RebuildAllocationLists() = 0;
    // The list windows, shown modally over the caller's list (not empty).
    virtual void ShowSupplyList(QList<TviewerDataBestellung*>& list) = 0;
    virtual void ShowCustomerSupplyList(QList<TviewerDataCriticalCustomerSupplyElem*>& list) = 0;
    // "Simulationsaufträge auswählen": the ticked customer orders after OK, none otherwise.
    virtual std::optional<QList<TviewerDataKundenAuftrag*>> SelectSimOrders() = 0;
    // The views made anew after orders were created, then the parallel lanes of every resource.
    virtual void RebuildViewsAfterNewOrders() = 0;
    // Whether the view filter is active.
    virtual bool FilterActive() const = 0;
    // The processes of the popup frame's chart lines whose filter match is set, in line order.
    virtual QList<TviewerDataProzess*> PopupFilteredLineProcesses() const = 0;
    // The popup frame shown again.
    virtual void ShowPopupFrame() = 0;
    // The simulation order list: the current page built again, or the row of one order.
    virtual void RebuildSimOrderPage() = 0;
    virtual void UpdateSimOrderRow(TviewerDataAuftrag& order) = 0;
};

class TviewerPassCommands {
public:
    TviewerPassCommands(TviewerData& data, const TConfig& config, TviewerBusyState& busy,
                        TviewerPassCommandHost& host)
        : data_(data), config_(config), busy_(busy), host_(host) {}

    // The settings the passes follow.
    const TConfig& settings() const { return config_; }

    // Whether the marks of "Alle Daten auf Konflikte überprüfen" or "Daten auf kritische
    // Bestellungen überprüfen" are in force.
    bool criticalSuppliesSet() const { return criticalSuppliesSet_; }
    // A new plan carries no marks.
    void PlanChanged() { criticalSuppliesSet_ = false; }
    // Whether purchases that give a buffer time are planned by it ("Benutze Pufferzeit statt
    // Bestellung"): a choice of this session, never stored.
    bool purchaseAsBufferActive() const { return purchaseAsBufferActive_; }

    // `MenuItemBackwardCalcLatestClick`
    void MenuItemBackwardCalcLatestClick();
    // `MenuItemCheckConflictClick`, `MenuItemDataCheckCriticalSupplyClick`,
    // `MenuItemResetConflictClick`
    void MenuItemCheckConflictClick();
    void MenuItemDataCheckCriticalSupplyClick();
    void MenuItemResetConflictClick();
    // `MenuItemListCriticalSuppliesClick`, `MenuItemListCustOrderCriticalSupplyClick`: the
    // marks are set for the command's own length unless a check set them before, and removed
    // again however the list ends.
    void MenuItemListCriticalSuppliesClick();
    void MenuItemListCustOrderCriticalSupplyClick();
    // `MenuItemUsePurchaseBuffertimeClick`: switches purchaseAsBufferActive and converts the
    // plan's purchases accordingly.
    void MenuItemUsePurchaseBuffertimeClick();
    // `MenuItemMainCheckReqOnStockClick`
    void MenuItemMainCheckReqOnStockClick();
    // `MenuItemSimordersClick`
    void MenuItemSimordersClick();
    // Whether the view filter is active (the filtered primary orders' command needs it).
    bool FilterActive() const { return host_.FilterActive(); }
    // `MenuItemOrderBackwardScheduleClick`: only while the filter is active; the entered date
    // is the end of every filtered primary production order, and the views are refreshed as
    // after a whole-plan pass. On a large plan it can be cancelled like a whole-plan pass.
    void MenuItemOrderBackwardScheduleClick(TDateTime now);
    // `MenuItemEffectiveToDeliveryDateClick` (nothing without an order) and
    // `MenuItemEffectiveToDeliveryDateAllClick`.
    void MenuItemEffectiveToDeliveryDateClick(TviewerDataAuftrag* order);
    void MenuItemEffectiveToDeliveryDateAllClick();

    // The purchases and then the contract-manufacturing purchases marked critical, in data
    // order (not owned).
    QList<TviewerDataBestellung*> CriticalPurchaseList() const;
    // One pair per customer order and each of its critical supplies, in data order.
    std::vector<std::unique_ptr<TviewerDataCriticalCustomerSupplyElem>>
    CriticalCustomerSupplyList() const;

private:
    // Runs the list step between marking the critical supplies (unless set) and removing the
    // marks again.
    void WithCriticalMarks(const std::function<void()>& listStep);
    bool ShowsStatusWindow() const;

    TviewerData& data_;
    const TConfig& config_;
    TviewerBusyState& busy_;
    TviewerPassCommandHost& host_;
    bool criticalSuppliesSet_ = false;
    bool purchaseAsBufferActive_ = true;
};

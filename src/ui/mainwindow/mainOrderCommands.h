#pragma once
// The commands on orders in the main window: their host over the window's frames, tabs and
// lists, their places in the board's context menus, and the simulation list's menu.

#include "session/orders/orderCommandRegistry.h"

#include <QMenu>
#include <memory>

class Tviewer_main;
class TviewerBoard;

class TviewerMainOrderCommands final : public TviewerOrderCommandHost {
public:
    // Registers the commands with the window's registry.
    explicit TviewerMainOrderCommands(Tviewer_main& window);

    // Adds the commands to the menus of the order and resource views.
    void AddToContextMenus(TviewerBoard& board);
    // The simulation list's menu on its selected row: the order commands, the ERP commands on
    // the order and, in debug mode, the commands on the delivery dates; none without a selected
    // row outside debug mode.
    std::unique_ptr<QMenu> BuildSimListMenu();

    // TviewerOrderCommandHost
    TviewerData& Data() override;
    const TConfigValues& Settings() const override;
    const TviewerPopupObjects& Popup() const override { return popup_; }
    TviewerDataAG* AllocationPopupOperation() const override;
    TviewerOrderMoveLines MoveLines() const override;
    void FixationsChanged() override;
    void PrioritiesChanged() override;
    void UpdateSimOrderRow() override;
    void RemoveFromAllocation(TviewerDataAG& operation) override;
    void OrdersMoved(const QList<TviewerDataProzess*>& moved) override;

private:
    // The window's objects under the menus, with the simulation list's selected order.
    class PopupObjects final : public TviewerPopupObjects {
    public:
        explicit PopupObjects(Tviewer_main& window) : window_(window) {}
        TviewerDataAG* PopupOperation() const override;
        TviewerDataProzess* PopupLineProcess() const override;
        TviewerDataRessource* PopupLineResource() const override;
        TviewerDataAuftrag* SelectedSimOrder() const override;

    private:
        Tviewer_main& window_;
    };

    Tviewer_main& window_;
    PopupObjects popup_;
};

#pragma once
// The commands on orders in the main window: their host over the window's frames, tabs and
// lists, their places in the board's context menus, and the simulation list's menu. Of the
// window it needs only TviewerOrderCommandsWindowHost.

#include "session/orders/orderCommandRegistry.h"

#include <QMenu>
#include <memory>

class TviewerBoard;
class TviewerCommandRunner;
class TviewerFramePopupObjects;
class TviewerFilter;
class TviewerViewTabs;

// What the order commands need of the window.
class TviewerOrderCommandsWindowHost {
public:
    virtual ~TviewerOrderCommandsWindowHost() = default;
    // Every view recolours, also in an unchanged highlight mode.
    virtual void RecolorViews() = 0;
    // Priorities were changed and not yet exported: closing asks first.
    virtual void MarkPrioritiesUnsaved() = 0;
};

class TviewerMainOrderCommands final : public TviewerOrderCommandHost {
public:
    // filter: the view filter; popup: the frame under the last context menu; registry and
    // runner: the window's commands, which the simulation list's menu offers.
    TviewerMainOrderCommands(TviewerData& data, const TConfigValues& settings,
                             const TviewerFilter& filter, TviewerViewTabs& tabs,
                             const TviewerFramePopupObjects& popup,
                             TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                             TviewerOrderCommandsWindowHost& host);

    // Registers the commands and adds them to the menus of the order and resource views.
    void Wire(TviewerBoard& board);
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
    // The objects under the menus, with the simulation list's selected order.
    class PopupObjects final : public TviewerPopupObjects {
    public:
        PopupObjects(const TviewerFramePopupObjects& frame, TviewerViewTabs& tabs)
            : frame_(frame), tabs_(tabs) {}
        TviewerDataAG* PopupOperation() const override;
        TviewerDataAG* PopupPrioOperation() const override;
        TviewerDataProzess* PopupLineProcess() const override;
        TviewerDataRessource* PopupLineResource() const override;
        TviewerDataAuftrag* SelectedSimOrder() const override;
        // The frame under the last context menu and its objects.
        const TviewerFramePopupObjects& frame() const { return frame_; }

    private:
        const TviewerFramePopupObjects& frame_;
        TviewerViewTabs& tabs_;
    };

    TviewerData& data_;
    const TConfigValues& settings_;
    const TviewerFilter& filter_;
    TviewerViewTabs& tabs_;
    TviewerCommandRegistry& registry_;
    TviewerCommandRunner& runner_;
    TviewerOrderCommandsWindowHost& host_;
    PopupObjects popup_;
};

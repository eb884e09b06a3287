#pragma once
// The main window's side of the commands on one operation: the operation under the context
// menu of the resource, order and priority views and of the allocation chart, and what the
// views draw again after a command. It owns the commands' controller and puts the commands into
// the context menus; of the window it needs only TviewerOperationLinksHost.

#include "session/operations/operationCommands.h"
#include "session/operations/operationController.h"

class QMenu;
class TConfig;
class Tviewer_Anzeige_generic;
class TviewerAllocationTab;
class TviewerBoard;
class TviewerChartLine;
class TviewerCommandRegistry;
class TviewerCommandRunner;
class TviewerData;
class TviewerFramePopupObjects;
class TviewerViewTabs;

// What the operation commands' side needs of the window.
class TviewerOperationLinksHost {
public:
    virtual ~TviewerOperationLinksHost() = default;
    // Every view recolours, also in an unchanged highlight mode.
    virtual void RecolorViews() = 0;
};

class TviewerMainOperationLinks final : public TviewerOperationViews,
                                        public TviewerOperationCommandHost {
public:
    // popup: the frame under the last context menu and its objects.
    TviewerMainOperationLinks(TviewerData& data, const TConfig& config, TviewerViewTabs& tabs,
                              const TviewerFramePopupObjects& popup,
                              TviewerOperationLinksHost& host);

    // Registers the commands and adds them to the board's menus of bars, the priority line's
    // entries run through the runner.
    void Wire(TviewerCommandRegistry& registry, TviewerCommandRunner& runner, TviewerBoard& board);

    // TviewerOperationCommandHost
    TviewerDataAG* PopupOperation() const override;
    QList<TviewerDataAG*> PopupPrioLineOperations() const override;
    TviewerDataAG* AllocationPopupOperation() const override;

    // TviewerOperationViews
    void RefreshViews() override;
    void ReSortPopupLine() override;
    void FixationChanged() override;
    void OrderStatusChanged() override;
    void ShowPopupFrameAgain() override;
    void RedrawPopupFrame() override;
    void RedrawPopupLine() override;
    TviewerChartLink* ResourceChart() override;
    TviewerChartLink* AllocationChart() override;
    void RefreshAfterSplitUnite(TviewerDataAG& operation) override;
    void StartNewEndByClick(TviewerDataAG& operation) override;

private:
    // The priority chart's fixing entry, for a menu opened on that chart.
    void AddPriorityEntries(QMenu& menu, const TviewerCommandRegistry& registry,
                            TviewerCommandRunner& runner) const;
    TviewerAllocationTab& allocationTab() const;
    Tviewer_Anzeige_generic* PopupFrame() const;
    TviewerChartLine* PopupLine() const;
    // Whether the frame is the resource tab's upper frame.
    bool IsResourceFrame(const Tviewer_Anzeige_generic* frame) const;
    // The frame's chart drawn and its drawing area repainted.
    static void Redraw(Tviewer_Anzeige_generic& frame);

    TviewerViewTabs& tabs_;
    const TviewerFramePopupObjects& popup_;
    TviewerOperationLinksHost& host_;
    TviewerOperationController controller_;
};

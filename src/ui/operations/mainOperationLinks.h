#pragma once
// The main window's side of the commands on one operation: the operation under the context
// menu of the resource, order and priority views and of the allocation chart, and what the
// views draw again after a command. It owns the commands' controller and puts the commands into
// the context menus.

#include "session/operations/operationCommands.h"
#include "session/operations/operationController.h"

class QMenu;
class Tviewer_Anzeige_generic;
class Tviewer_main;
class TviewerBoard;
class TviewerChartLine;
class TviewerCommandRegistry;

class TviewerMainOperationLinks final : public TviewerOperationViews,
                                        public TviewerOperationCommandHost {
public:
    explicit TviewerMainOperationLinks(Tviewer_main& window);

    // Registers the commands and adds them to the board's menus of bars.
    void Wire(TviewerCommandRegistry& registry, TviewerBoard& board);
    // The priority chart's fixing entry, for a menu opened on that chart.
    void AddPriorityEntries(QMenu& menu) const;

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
    Tviewer_Anzeige_generic* PopupFrame() const;
    TviewerChartLine* PopupLine() const;
    // Whether the frame is the resource tab's upper frame.
    bool IsResourceFrame(const Tviewer_Anzeige_generic* frame) const;
    // The frame's chart drawn and its drawing area repainted.
    static void Redraw(Tviewer_Anzeige_generic& frame);

    Tviewer_main& window_;
    TviewerOperationController controller_;
};

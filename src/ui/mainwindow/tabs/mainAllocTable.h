#pragma once
// The main window's allocation table: the window "Belegungstabelle", made on its first use
// inside the resource view, opened by a double click on a resource title, and kept in step
// with loads (its pages come back for the resources of the new plan) and simulation runs (its
// row order is the operations' priority for the run, its rows are built again after).

#include "ui/allocation/allocTableWindow.h"

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class TviewerChartLine;
class TviewerDataRessourceList;
class Tviewer_Anzeige_generic;

// What the table needs of the main window.
struct TviewerMainAllocTableContext {
    const TConfig* settings = nullptr;                // the planner's, which the pages follow
    Tviewer_Anzeige_generic* resourceFrame = nullptr; // the window is placed inside it
    std::function<void()> startSimulation;            // "Simulation starten"
    std::function<bool()> filterActive;               // the view filter is on
    std::function<bool()> maximized; // the window fills the resource view (resourceAllocMaximized)
    // A page's list was clicked last; the owner's entries of a list's context menu.
    std::function<void(Tviewer_frame_ListAGs&)> listClicked;
    std::function<void(QMenu&)> fillListMenu;
    // Changes the resource of operations dragged onto another page; empty: such a drop
    // changes nothing.
    TviewerProcAGListChangeRes changeResourceOfAGList;
    // A row chosen in a list shows its operation in the resource view's lower part.
    std::function<void(TviewerDataAG&)> showInResourceSplit;
};

class TviewerMainAllocTable final : public TviewerAllocTableHost {
public:
    explicit TviewerMainAllocTable(TviewerMainAllocTableContext context);
    ~TviewerMainAllocTable() override;

    // A double click on a line's title: in the resource view, the table opens for the line's
    // resource. False when the double click is not the table's.
    bool TitleDoubleClick(Tviewer_Anzeige_generic& frame, const TviewerChartLine& line);
    // The window; nullptr until it is first used.
    Tviewer_formAllocTable* form() const { return form_.get(); }

    // Around a load.
    void PrepareReload();
    void AfterReload(TviewerDataRessourceList& resources, bool loaded);
    // Around a simulation run of the mode (simRunMode).
    void BeforeRun(int mode) const;
    void AfterRun(int mode);

    // TviewerAllocTableHost
    QString AskExportFileName() override;
    void StartSimulation() override { context_.startSimulation(); }
    bool GlobalFilterActive() const override { return context_.filterActive(); }
    TviewerProcAGListChangeRes ChangeResourceOfAGList() override {
        return context_.changeResourceOfAGList;
    }
    void ReExpandResourceLine(TviewerDataRessource& resource) override;
    void RedrawResourceView() override;
    void AllocListClicked(Tviewer_frame_ListAGs& list) override;
    void AllocListRowChosen(TviewerDataAG* operation) override;
    // The resource view's information and its current line and bar follow the row.
    void AllocListMouseMove(TviewerDataAG* operation) override;
    void FillListMenu(QMenu& menu) override;

private:
    Tviewer_formAllocTable& Form();
    // Open: made and showing pages.
    bool IsOpen() const;

    TviewerMainAllocTableContext context_;
    std::unique_ptr<Tviewer_formAllocTable> form_;
};

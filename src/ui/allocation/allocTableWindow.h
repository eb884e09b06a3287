#pragma once
// The window "Belegungstabelle": a page per resource over TviewerAllocTable's models, each
// with its filter, the operation table, the frozen zone in hours, "Liste exportieren" and
// "Gesamte Gruppe anzeigen". It is a child of the resource view's panel that stays above it;
// "Verbergen" hides it, "Schließen" closes the pages.

#include "session/allocation/allocTable.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TviewerAGListModel;
class Tviewer_frame_ListAGs;

// What the window needs of the main window.
class TviewerAllocTableHost {
public:
    virtual ~TviewerAllocTableHost() = default;
    // The file dialog of "Liste exportieren"; empty when cancelled.
    virtual QString AskExportFileName() = 0;
    // "Simulation starten".
    virtual void StartSimulation() = 0;
    // Whether the view filter is on.
    virtual bool GlobalFilterActive() const = 0;

    // What the pages' operation lists feed to the main window. The defaults do nothing.
    // Changes the resource of operations dragged onto another resource's page; unbound (an
    // empty function), such a drop changes nothing.
    virtual TviewerProcAGListChangeRes ChangeResourceOfAGList() { return {}; }
    // After a re-sequence: the resource's line in the resource view is laid out again, and
    // the view drawn again.
    virtual void ReExpandResourceLine(TviewerDataRessource& /*resource*/) {}
    virtual void RedrawResourceView() {}
    // The list was pressed or opened its context menu: it is the list clicked last.
    virtual void AllocListClicked(Tviewer_frame_ListAGs& /*list*/) {}
    // A row was clicked or chosen by key, or the mouse moved over one.
    virtual void AllocListRowChosen(TviewerDataAG* /*operation*/) {}
    virtual void AllocListMouseMove(TviewerDataAG* /*operation*/) {}
    // The main window's entries of a list's context menu.
    virtual void FillListMenu(QMenu& /*menu*/) {}
};

class Tviewer_formAllocTable;

class Tviewer_frame_allocTable final : public QWidget {
public:
    Tviewer_frame_allocTable(TviewerAllocTableModel& page, Tviewer_formAllocTable& form,
                             TviewerAllocTableHost& host);

    QLineEdit* EditFilter;
    Tviewer_frame_ListAGs* frameListAGs;
    QSpinBox* SpinFrozenHours;
    QPushButton* ButtonExportList;
    QPushButton* ButtonOpenGroup;

private:
    TviewerAllocTableModel& page_;
};

class Tviewer_formAllocTable final : public QWidget {
public:
    // settings: the planner's, which the pages follow (not owned).
    Tviewer_formAllocTable(const TConfig& settings, TviewerAllocTableHost& host,
                           QWidget* parent = nullptr);
    // The frames go before the models they show.
    ~Tviewer_formAllocTable() override { RemoveTabs(); }

    // The resource's page (its group's with TConfig.resourceAllocAlwaysOpenGroup), shown and
    // active.
    void OpenForResource(TviewerDataRessource& resource);
    // "Gesamte Gruppe anzeigen" of a page.
    void OpenAllocTableGroup(const TviewerDataRessource& resource);
    // Every page's rows again (after a run or a filter change).
    void BuildAllAGlists();
    // "Schließen": the pages go and their resources lose their mark.
    void CloseAllocTable();
    // Around a load: the pages go before the plan is freed; after a successful load the pages
    // of the resources the new plan has come back with the active page, after a failed one
    // the table is closed.
    void PrepareReload();
    void AfterReload(TviewerDataRessourceList& resources, bool loaded);
    // Around a full run or a rerun: the table's row order becomes the operations' priority
    // before, and the rows are built again after.
    void BeforeRun() const { SetSeqPrioByTableSeq(table_); }
    void AfterRun() { BuildAllAGlists(); }
    // "Liste exportieren" of a page.
    void ExportList(const TviewerAllocTableModel& page);

    TviewerAllocTable& Table() { return table_; }
    Tviewer_frame_allocTable& Frame(int index) const;

    QTabWidget* PageResources;

protected:
    // A drag over a page's tab shows that page, so that the drop can land in its list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tabs for the pages the table gained.
    void AddMissingTabs();
    void RemoveTabs();

    TviewerAllocTableHost& host_;
    TviewerAllocTable table_;
    TviewerAllocTableKeep keep_;
};

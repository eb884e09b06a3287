#pragma once
// The allocation table ("Belegungstabelle") without widgets: one page per resource, each an
// operation list of the resource's operations in start order with the columns of
// TConfig.resourceAllocTableInfos, narrowed by the page's filter. The window shows the pages;
// the sequence the planner gives the rows becomes the operations' priority before a run, and a
// page's rows can be exported as a text file.

#include "session/opList/agListModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConfig;
class TviewerDataAG;
class TviewerDataRessource;
class TviewerDataRessourceList;

// What a load keeps of the open table: the keys of the pages' resources and the active page.
struct TviewerAllocTableKeep {
    QStringList resourceKeys;
    int activePage = -1;
};

class TviewerAllocTableModel final {
public:
    // settings: the planner's, which the page's columns, filter and moves follow (not owned).
    TviewerAllocTableModel(TviewerDataRessource& resource, const TConfig& settings);
    TviewerAllocTableModel(const TviewerAllocTableModel&) = delete;
    TviewerAllocTableModel& operator=(const TviewerAllocTableModel&) = delete;

    TviewerDataRessource& Resource() const { return resource_; }
    const TConfig& Settings() const { return settings_; }
    // "number / name" with TConfig.resourceAllocShowNumberAndName, else the name.
    QString PageCaption() const;

    // Numbers the resource's operations (SetAGseqNo) and shows those the filter lets through.
    // globalFilterActive: the view filter is on, which narrows the table to the operations it
    // matched when TConfig.FilterAllocTable asks for it and no filter text is given.
    void BuildAGList(bool globalFilterActive = false);
    // The filter text: the operations whose text in any column contains it, ignoring case.
    void SetFilterText(const QString& text);

    const QList<TviewerDataAG*>& Rows() const { return rows_; }
    // The page's operation list, bound to the rows and the resource.
    TviewerAGListModel& List() { return list_; }
    QStringList Captions() const;
    QStringList RowTexts(const TviewerDataAG& operation) const;

    // The frozen zone of the resource in whole hours (frozenDays × 24, rounded).
    int FrozenHours() const;
    void SetFrozenHours(int hours);

private:
    // The list's filter: numbers the resource's operations and takes those that pass.
    void ProcessFilter();
    bool PassesFilter(const TviewerDataAG& operation, bool globalFilterActive) const;

    TviewerDataRessource& resource_;
    const TConfig& settings_;
    QString filterText_;
    bool globalFilterActive_ = false;
    QList<TviewerDataAG*> rows_;
    TviewerAGListModel list_;
};

// The pages of the window, one per resource, in the order they were opened. A resource with a
// page is marked isInTableAlloc until the table is closed.
class TviewerAllocTable {
public:
    // settings: the planner's, which the pages follow (not owned).
    explicit TviewerAllocTable(const TConfig& settings) : settings_(settings) {}
    ~TviewerAllocTable() { Close(); }
    TviewerAllocTable(const TviewerAllocTable&) = delete;
    TviewerAllocTable& operator=(const TviewerAllocTable&) = delete;

    int PageCount() const { return int(pages_.size()); }
    TviewerAllocTableModel& Page(int index) const { return *pages_[index]; }
    // The page of the resource, -1 when it has none.
    int GetPageIndexForResource(const TviewerDataRessource& resource) const;
    // The page of the resource, made and filled when it has none.
    int AddAllocTablePage(TviewerDataRessource& resource);
    // A double click on the resource's title: its page, or with
    // TConfig.resourceAllocAlwaysOpenGroup pages for its whole group; the page to show.
    int OpenForResource(TviewerDataRessource& resource);
    // "Gesamte Gruppe anzeigen": pages for every member of the resource's upper resource.
    void OpenAllocTableGroup(const TviewerDataRessource& resource);
    // The pages' resources.
    QList<TviewerDataRessource*> CreateResList() const;
    void BuildAllAGlists(bool globalFilterActive);
    // "Schließen": the pages go and their resources are no longer marked.
    void Close();

    // Before a load: the pages' resource keys and the active page are kept, the pages go (the
    // resources they show are about to be freed).
    TviewerAllocTableKeep KeepForReload(int activePage);
    // After a successful load: pages for the kept keys the new plan has; the page to show, -1
    // without pages.
    int ReopenAfterLoad(const TviewerAllocTableKeep& keep, TviewerDataRessourceList& resources);

private:
    const TConfig& settings_;
    std::vector<std::unique_ptr<TviewerAllocTableModel>> pages_;
};

// Before a run: every operation's RessourceOrderPrio becomes its 1-based row in its page.
void SetSeqPrioByTableSeq(const TviewerAllocTable& table);

// The bytes of the list export: UTF-8 without byte-order mark, the captions and then one line
// per row, every value followed by " ", the separator and " "; lines end with CR LF.
QByteArray AllocListExportBytes(const QStringList& captions, const QList<QStringList>& rows,
                                const QString& separator);
// "Liste exportieren": writes the page's rows with the column separator of the operation export
// of the page's settings atomically to fileName and tells the planner the outcome through the
// dialog service; false when the file could not be written (the file there before is kept).
bool ExportAllocList(const TviewerAllocTableModel& page, const QString& fileName);

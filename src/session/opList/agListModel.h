#pragma once
// The operation list (`Tviewer_frame_ListAGs`) without widgets: a table of the operations its
// owner hands it (`showAGlist`, not owned), one row per operation in sequence, with the running
// number and the columns its owner hands it. It sorts by a column, re-sequences the operations
// dropped on it (within the list, or from another resource's list, which changes their
// resource), and knows which rows belong together in a group. The frame widget only forwards
// clicks, drags and drops to it; the owner binds the callbacks.

#include "foundation/dateTime.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

struct TConfigValues;
class TviewerAllocTableInfoList;
struct TviewerPropertyFormat;
class TviewerDataAG;
class TviewerDataGroup;
class TviewerDataRessource;
class TviewerExportColGeneric;

// Asks the owner to fill the list's showAGlist before a rebuild.
using TviewerProcProcessFilter = std::function<void()>;
// Asks the owner to redraw the resource view after a change.
using TviewerProcPaintRefresh = std::function<void()>;
// Changes the resource of the dragged operations from the old resource to the new one.
using TviewerProcAGListChangeRes = std::function<void(
    TviewerDataRessource& oldRes, TviewerDataRessource& newRes, const QList<TviewerDataAG*>&)>;

class TviewerAGListModel final : public QAbstractTableModel {
public:
    // settings: what the list's moves and setup times follow (not owned). Sorting and dropping
    // in a list are changes made by hand: the owner hands in the planner's settings. columns:
    // the columns the list shows after the running number (not owned), the settings'
    // resourceAllocTableInfos where the owner shows the planner's lists.
    TviewerAGListModel(const TConfigValues& settings, const TviewerAllocTableInfoList& columns,
                       QObject* parent = nullptr)
        : QAbstractTableModel(parent), settings_(settings), columns_(columns) {}

    const TviewerAllocTableInfoList& Columns() const { return columns_; }

    // The colour (a TColor) of a cell's text, where the cell has one of its own: the
    // stock-status columns show how the operation's requirements are covered. The model stays
    // free of Qt Gui; the view turns the value into its text colour.
    static constexpr int TextColorRole = Qt::UserRole;

    // What the list shows, in row order; set by the owner, who keeps it.
    QList<TviewerDataAG*>* showAGlist = nullptr;
    // The resource whose operations the list shows; nullptr in the group dialog.
    TviewerDataRessource* allocResource = nullptr;
    TviewerProcProcessFilter procFilter;
    TviewerProcAGListChangeRes procAGListChangeRes;
    TviewerProcPaintRefresh procStartShow;
    // The resource's line in the resource view is laid out again (when it has one).
    std::function<void(TviewerDataRessource&)> procReExpandLine;
    // The list's context-menu handler: tells the owner that this list was clicked last.
    std::function<void()> procContextPopup;

    // The sort state: 0 unsorted, k + 1 ascending by column k, -(k + 1) descending.
    int SortTag() const { return sortTag_; }

    // procFilter when bound, then the rows of showAGlist.
    void BuildAGlist();
    // The rows again, without asking the owner: the list keeps the order given it.
    void RefreshRows();
    // The cell text of configured column aIndex (0 is the first after the running number);
    // empty beyond the configured columns.
    QString GetPropText(const TviewerDataAG& aAG, int aIndex,
                        const TviewerPropertyFormat& propertyFormat) const;
    TviewerDataAG* Operation(int row) const;
    // The rows of the operations that are in the list, in the order given.
    QList<int> RowsOf(const QList<TviewerDataAG*>& operations) const;

    // A click on a column head: sorts by that column (not by the running number, nor an empty
    // list). With TConfig.resourceAllocMoveAGonSort and a resource, the sorted operations are
    // laid back to back from the former first start.
    void ColumnClick(int column, TDateTime now);

    // Drops the source list's rows (in row order) onto the row under the mouse (-1: none).
    // Returns the rows of the dropped operations in this list, to be selected; nothing when
    // the drop was refused or changed nothing.
    QList<int> DropAGs(TviewerAGListModel& source, QList<int> sourceRows, int targetRow);

    // The rows of all members of the row's group, when the list belongs to a resource and the
    // row's operation is grouped; otherwise the row alone.
    QList<int> GroupRows(int row) const;
    // The rows of the group's members.
    QList<int> SelectItemsForGroup(const TviewerDataGroup& aGroup) const;
    // Among the rows, the one whose operation starts earliest (the first on ties); -1 for none.
    int EarliestRow(const QList<int>& rows) const;
    // How far the list scrolls to put that row into its middle.
    static int CenterScrollOffset(int row, int rowHeight, int listHeight);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TviewerDataAG*>& Shown() const { return *showAGlist; }
    // The dragged operations with every member of their groups that the list shows.
    QList<TviewerDataAG*> WithWholeGroups(const QList<TviewerDataAG*>& dragged) const;
    bool DropOnOtherResource(TviewerAGListModel& source, QList<TviewerDataAG*>& dragged,
                             TviewerDataAG* target);
    void Resequence(const QList<TviewerDataAG*>& dragged, TviewerDataAG* target);
    void MarkSequencedByHand(const QList<TviewerDataAG*>& moved) const;
    void ResourceChanged();

    const TConfigValues& settings_;
    const TviewerAllocTableInfoList& columns_;
    int sortTag_ = 0;
};

// The refusal of a drag that moves an operation whose sequence is fixed.
bool RefuseSequenceFixed(const QList<TviewerDataAG*>& operations);

/*
 * Presents the owner's list of operations as a table and turns clicks and drops into a new order
 * or a change of resource. Sorting and resequencing rewrite the owner's list in place, and a model
 * reset then makes the views read it again. A drop takes one of three ways: a change of resource,
 * a move on the same resource, or a mere reordering of the rows. The callbacks let the owner
 * refill the list, carry out the resource change and redraw the resource view. For the methods
 * that read rows, a missing list counts as empty.
 */
#include "session/opList/agListModel.h"

#include "data/base/dataRoutines.h"
#include "data/dataServices.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/colors.h"
#include "foundation/dialogService.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/opList/agListSort.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

using TStatus = TviewerDataRequirementOnStockStatus;

// The stock status a cell of the column shows for the operation, when the column is one of
// the two stock-status columns.
std::optional<TStatus> StockStatusOf(const TviewerDataAG& operation,
                                     const TviewerExportColGeneric& column) {
    if (const auto* ag = dynamic_cast<const TviewerExportColAG*>(&column))
        if (ag->columnProperty == TviewerExportPropertyAG::vepAGRequirementsOnStock)
            return operation.BedarfAusLagerGedeckt;
    // An operation without an order yields no status here, so its cell gets no colour of its own.
    if (const auto* order = dynamic_cast<const TviewerExportColOrder*>(&column))
        if (order->columnProperty == TviewerExportPropertyOrder::vepOrderRequirementsOnStock &&
            operation.Auftrag())
            return operation.Auftrag()->BedarfAllerAGausLager;
    return std::nullopt;
}

TColor StockStatusColor(TStatus status) {
    switch (status) {
    case TStatus::vmsOnStock:
        return clGreen;
    case TStatus::vmsOtherLocation:
        return clYellow;
    default:
        return clRed;
    }
}

} // namespace

// Both flags must be set on the same operation for a refusal. One such operation refuses the whole
// list with a single message, and an empty list passes. Callers must ask before they change
// anything, since nothing is undone here.
bool RefuseSequenceFixed(const QList<TviewerDataAG*>& operations) {
    const bool fixed = std::any_of(operations.cbegin(), operations.cend(), [](const auto* ag) {
        return ag->Fixiert && ag->FixiertReihenfolge;
    });
    if (fixed)
        ShowErrorMessage(Translate(QStringLiteral(
            "Dieser AG ist \"Reihenfolge-Fixiert\" und darf daher nicht verschoben werden.")));
    return fixed;
}

void TviewerAGListModel::BuildAGlist() {
    if (procFilter)
        procFilter();
    RefreshRows();
}

// The reset makes the views drop their indexes and selection, so a selection that is to survive
// must be set again from rows looked up afterwards.
void TviewerAGListModel::RefreshRows() {
    beginResetModel();
    endResetModel();
}

QString TviewerAGListModel::GetPropText(const TviewerDataAG& aAG, int aIndex,
                                        const TviewerPropertyFormat& propertyFormat) const {
    if (aIndex < 0 || aIndex >= Columns().Count())
        return QString();
    return aAG.GetEmbedInfoText(Columns().Items(aIndex), propertyFormat);
}

TviewerDataAG* TviewerAGListModel::Operation(int row) const {
    return showAGlist && row >= 0 && row < Shown().size() ? Shown()[row] : nullptr;
}

QList<int> TviewerAGListModel::RowsOf(const QList<TviewerDataAG*>& operations) const {
    QHash<const TviewerDataAG*, int> rowOf;
    // The rows are hashed once, so that a long selection does not search the list again for each
    // operation. Operations the list does not show are left out, so the result can be shorter than
    // the input.
    for (int row = 0; showAGlist && row < Shown().size(); ++row)
        rowOf.insert(Shown()[row], row);
    QList<int> rows;
    for (const TviewerDataAG* operation : operations)
        if (const auto it = rowOf.constFind(operation); it != rowOf.cend())
            rows.append(*it);
    return rows;
}

void TviewerAGListModel::ColumnClick(int column, TDateTime now) {
    if (column <= 0 || column > Columns().Count() || !showAGlist || Shown().isEmpty())
        return;
    // Read before the sort, because afterwards another operation may be first, and the arrangement
    // would begin at that one's start instead.
    const TDateTime formerStart = Shown().first()->StartIst;
    sortTag_ = NextSortTag(sortTag_, column);
    // Table column k shows configured column k - 1, as column 0 holds the running number. For
    // column 2 the first click gives tag 3 and sorts ascending, the second gives -3 and sorts
    // descending.
    SortAGList(Shown(), Columns().Items(column - 1), sortTag_ < 0, now, settings_);
    if (settings_.resourceAllocMoveAGonSort && allocResource) {
        ArrangeService().ArrangeAGList(formerStart, Shown(),
                                       {.settings = settings_,
                                        .aDrawRes = true,
                                        .aMoveStartTime = true,
                                        .aCancelGap = false,
                                        .aIgnoreGroup = false,
                                        .aCalcParallels = true});
        ResourceChanged();
    }
    RefreshRows();
}

QList<int> TviewerAGListModel::DropAGs(TviewerAGListModel& source, QList<int> sourceRows,
                                       int targetRow) {
    std::sort(sourceRows.begin(), sourceRows.end());
    QList<TviewerDataAG*> dragged;
    for (int row : sourceRows)
        if (TviewerDataAG* operation = source.Operation(row))
            dragged.append(operation);
    // The target is kept as an operation rather than a row, since the changes below shift the
    // rows. Without a row under the mouse it is nullptr.
    TviewerDataAG* target = Operation(targetRow);
    if (dragged.isEmpty() || RefuseSequenceFixed(dragged))
        return {};
    const bool moveOnDrop = settings_.resourceAllocMoveAGonDragDrop;
    // A drop from another list changes the resource whatever moveOnDrop says; there the setting
    // decides whether the operations are also moved to the target's place.
    if (&source != this) {
        if (!DropOnOtherResource(source, dragged, target))
            return {};
    } else if (allocResource && moveOnDrop) {
        allocResource->MoveAGList(dragged, target, true, settings_);
        BuildAGlist();
    } else {
        Resequence(dragged, target);
    }
    if (moveOnDrop && allocResource)
        ResourceChanged();
    // Looked up after the changes, when the rows are final. If groups came along,
    // DropOnOtherResource has widened dragged, so their members are in the result too.
    return RowsOf(dragged);
}

// Dragged operations take their whole groups along, so that no group is torn apart; a member
// whose sequence is fixed holds the group back.
bool TviewerAGListModel::DropOnOtherResource(TviewerAGListModel& source,
                                             QList<TviewerDataAG*>& dragged,
                                             TviewerDataAG* target) {
    if (!source.allocResource || !allocResource || !procContextPopup || !procAGListChangeRes)
        return false;
    dragged = source.WithWholeGroups(dragged);
    // Asked a second time because the widening can bring in a fixed member that was not dragged
    // itself. It must come before the callbacks, which change the operations.
    if (RefuseSequenceFixed(dragged))
        return false;
    if (settings_.simGroupMultiChangeRes && dragged.size() > 1 && source.procContextPopup)
        source.procContextPopup();
    procAGListChangeRes(*source.allocResource, *allocResource, dragged);
    if (settings_.resourceAllocMoveAGonDragDrop)
        allocResource->MoveAGList(dragged, target, true, settings_);
    source.BuildAGlist();
    BuildAGlist();
    return true;
}

QList<TviewerDataAG*>
TviewerAGListModel::WithWholeGroups(const QList<TviewerDataAG*>& dragged) const {
    // The result is gathered by walking the shown rows, so it is in row order. With rows A, B, C
    // where A and C share a group, dragging C gives A, C.
    const QSet<const TviewerDataAG*> picked(dragged.cbegin(), dragged.cend());
    QSet<const TviewerDataGroup*> groups;
    // Ungrouped operations must not put nullptr into the set, or the test below would take in
    // every other ungrouped row.
    for (const TviewerDataAG* operation : dragged)
        if (operation->Group())
            groups.insert(operation->Group());
    QList<TviewerDataAG*> whole;
    for (TviewerDataAG* operation : Shown())
        if (picked.contains(operation) || groups.contains(operation->Group()))
            whole.append(operation);
    return whole;
}

// The dragged operations go before the target in their order (after the last row without
// one); the target itself stays where it is.
void TviewerAGListModel::Resequence(const QList<TviewerDataAG*>& dragged, TviewerDataAG* target) {
    QList<TviewerDataAG*> moved = dragged;
    // A target that was dragged too stays as the anchor. Dropping A and C of A, B, C, D onto C
    // moves A alone and gives B, A, C, D.
    moved.removeAll(target);
    const QSet<const TviewerDataAG*> movedSet(moved.cbegin(), moved.cend());
    Shown().removeIf([&movedSet](const TviewerDataAG* ag) { return movedSet.contains(ag); });
    // Searched after the removal, because taking out rows above the target lowers its index:
    // dropping A and B of A, B, C, D onto D finds D at 1, not 3, and gives C, A, B, D.
    const qsizetype at = target ? Shown().indexOf(target) : -1;
    if (at < 0)
        Shown().append(moved);
    else
        for (qsizetype i = 0; i < moved.size(); ++i)
            Shown().insert(at + i, moved[i]);
    if (!allocResource)
        MarkSequencedByHand(moved);
    RefreshRows();
}

// In the group dialog: the members moved keep their place at the next arrangement, and on a
// resource that sequences setups by matrix the setup times follow the new order.
void TviewerAGListModel::MarkSequencedByHand(const QList<TviewerDataAG*>& moved) const {
    TviewerDataGroup* matrixGroup = nullptr;
    for (TviewerDataAG* operation : moved) {
        operation->SetGroupSequenceSetManually(true);
        TviewerDataGroup* group = operation->Group();
        // The group's first operation stands for the whole group: its main resource decides
        // whether the setups follow the matrix.
        const TviewerDataAG* first = group ? group->firstAG() : nullptr;
        if (first && first->MainResource() && first->MainResource()->SequencesSetupsByMatrix())
            matrixGroup = group;
    }
    // Done once after the loop, when the moved operations carry their marks, and over the whole
    // shown list, as a move also gives rows that stayed new predecessors.
    if (matrixGroup)
        RecalcSetupChain(Shown(), matrixGroup->LatestAGbeforeGroup(), settings_);
}

void TviewerAGListModel::ResourceChanged() {
    // The line is laid out before the redraw, so that the redraw can show the new layout.
    if (procReExpandLine && allocResource)
        procReExpandLine(*allocResource);
    if (procStartShow)
        procStartShow();
}

QList<int> TviewerAGListModel::GroupRows(int row) const {
    const TviewerDataAG* operation = Operation(row);
    if (!operation)
        return {};
    if (!allocResource || !operation->Group())
        return {row};
    return SelectItemsForGroup(*operation->Group());
}

QList<int> TviewerAGListModel::SelectItemsForGroup(const TviewerDataGroup& aGroup) const {
    // Members the list does not show have no row and are missing from the result.
    return RowsOf(aGroup.members());
}

int TviewerAGListModel::EarliestRow(const QList<int>& rows) const {
    int earliest = -1;
    for (int row : rows) {
        const TviewerDataAG* operation = Operation(row);
        // The strict comparison keeps the first of equal starts. Operation(earliest) cannot be
        // null here, as earliest is set only to rows that had an operation.
        if (operation && (earliest < 0 || operation->StartIst < Operation(earliest)->StartIst))
            earliest = row;
    }
    return earliest;
}

int TviewerAGListModel::CenterScrollOffset(int row, int rowHeight, int listHeight) {
    // The row's lower edge goes to the middle: row 9 at height 20 in a list of height 100 gives
    // 200 - 50 = 150. Rows near the top give a negative offset, such as -30 for row 0.
    return (row + 1) * rowHeight - listHeight / 2;
}

int TviewerAGListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent, which is a cell, must report no rows.
    return parent.isValid() || !showAGlist ? 0 : int(Shown().size());
}

int TviewerAGListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + Columns().Count();
}

QVariant TviewerAGListModel::data(const QModelIndex& index, int role) const {
    const TviewerDataAG* operation = index.isValid() ? Operation(index.row()) : nullptr;
    if (!operation)
        return {};
    const int column = index.column();
    if (role == Qt::DisplayRole)
        return column == 0 ? QVariant(index.row() + 1)
                           : QVariant(GetPropText(*operation, column - 1,
                                                  TviewerPropertyFormat::ForScreen(settings_)));
    // Without a stock status the value stays empty, which tells the view that the cell has no
    // colour of its own.
    if (role == TextColorRole && column > 0)
        if (const auto status = StockStatusOf(*operation, Columns().Items(column - 1)))
            return QVariant::fromValue(StockStatusColor(*status));
    return {};
}

QVariant TviewerAGListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Section 0 has no configured column, so section - 1 may be used as an index only after this
    // test.
    return section == 0 ? Translate(QStringLiteral("lfd. Nr."))
                        : Translate(Columns().Items(section - 1).headLine);
}

/*
 * Shows operations in a table that can be sorted, selected and rearranged by dragging, also
 * between two such lists. The view translates mouse, key and drag events into calls on its frame,
 * and the frame passes them to the model and to optional callbacks, which are tested before use. A
 * drop runs on the target's frame: it reads the source's selection, lets the model move the rows,
 * selects them at their new place and then reports the change.
 */
#include "ui/opList/listAGsFrame.h"

#include "foundation/clock.h"
#include "foundation/properties/columnSpec.h"
#include "session/opList/agListModel.h"
#include "views/paintStyle.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace {

// The drag carries no data: the rows are the source list's selection.
const QString dragType = QStringLiteral("application/x-vorlix-operation-rows");

// Gives nullptr when the drag comes from another program or from a widget of another type, which
// is how the handlers below recognise foreign drags.
TviewerListAGsView* SourceList(const QDropEvent& event) {
    return dynamic_cast<TviewerListAGsView*>(event.source());
}

} // namespace

// The base call comes first because it fills the option that is then changed. The Text role is
// replaced and HighlightedText is not, so selected rows keep the usual selection colour.
void TviewerTextColorDelegate::initStyleOption(QStyleOptionViewItem* option,
                                               const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant color = index.data(TviewerAGListModel::TextColorRole);
    if (color.isValid())
        option->palette.setColor(QPalette::Text, ToQColor(color.value<TColor>()));
}

TviewerListAGsView::TviewerListAGsView(Tviewer_frame_ListAGs& frame, QWidget* parent)
    : QTableView(parent), frame_(frame) {
    setObjectName(QStringLiteral("ListAGs"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // CenterSelectedAG sets the scroll bar to a pixel offset, which would mean rows in the
    // per-item mode.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Qt's own scrolling is off because dragMoveEvent scrolls during a drag.
    setAutoScroll(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    // Without tracking, Qt sends the entered signal only while a button is held, and rowHovered
    // would miss plain hovering.
    setMouseTracking(true);
    setItemDelegate(new TviewerTextColorDelegate(this));
}

// Replaces Qt's version, which removes the dragged rows itself after a move; here the drop has
// already moved them through the model, so the result of exec is not needed. The drag takes
// ownership of the mime data.
void TviewerListAGsView::startDrag(Qt::DropActions) {
    if (selectionModel()->selectedRows().isEmpty())
        return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(dragType, QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TviewerListAGsView::dragEnterEvent(QDragEnterEvent* event) {
    if (SourceList(*event) && event->mimeData()->hasFormat(dragType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TviewerListAGsView::dragMoveEvent(QDragMoveEvent* event) {
    if (!SourceList(*event)) {
        event->ignore();
        return;
    }
    const int y = event->position().toPoint().y();
    QScrollBar* bar = verticalScrollBar();
    // Near the upper or lower edge each move event scrolls one step; the scroll bar limits the
    // value to its range.
    if (y < autoScrollEdge)
        bar->setValue(bar->value() - autoScrollStep);
    else if (y > viewport()->height() - autoScrollEdge)
        bar->setValue(bar->value() + autoScrollStep);
    event->acceptProposedAction();
}

void TviewerListAGsView::dropEvent(QDropEvent* event) {
    TviewerListAGsView* source = SourceList(*event);
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The row is -1 when the drop lands below the last row, and the model's DropAGs has to deal
    // with that. Source and target may be the same list.
    frame_.DropFrom(source->frame(), indexAt(event->position().toPoint()).row());
}

// In a resource's list, a grouped operation brings its whole group into the selection.
void TviewerListAGsView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const int row = indexAt(event->position().toPoint()).row();
    const QList<int> groupRows = frame_.Model().GroupRows(row);
    // With Ctrl or Shift held, the planner is composing a selection by hand, so the group is not
    // added.
    if (groupRows.size() > 1 && event->button() == Qt::LeftButton &&
        event->modifiers() == Qt::NoModifier) {
        // The rows are added with the selection model's signals blocked, so listeners hear nothing
        // of the extension. The view does not hear of it either, hence the explicit repaint.
        const QSignalBlocker quiet(selectionModel());
        for (int member : groupRows)
            selectionModel()->select(model()->index(member, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        viewport()->update();
    }
    // Comes after the extension, so a callback that reads the selection sees the whole group. A
    // click on empty space passes row -1 to Operation.
    if (frame_.rowChosen)
        frame_.rowChosen(frame_.Model().Operation(row));
}

// A set deletePressed takes the plain Delete key for itself. Other keys go to the table first, so
// that rowChosen gets the row the key has moved to.
void TviewerListAGsView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
        frame_.deletePressed) {
        frame_.deletePressed();
        return;
    }
    QTableView::keyPressEvent(event);
    if (frame_.rowChosen)
        frame_.rowChosen(frame_.Model().Operation(currentIndex().row()));
}

void TviewerListAGsView::contextMenuEvent(QContextMenuEvent* event) {
    // Runs before the menu is filled, and also when the frame offers no menu.
    if (frame_.Model().procContextPopup)
        frame_.Model().procContextPopup();
    if (!frame_.fillContextMenu)
        return;
    QMenu menu(this);
    frame_.fillContextMenu(menu);
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

// The view receives *this while the frame is still under construction; that works because its
// constructor just stores the reference.
Tviewer_frame_ListAGs::Tviewer_frame_ListAGs(TviewerAGListModel& model, QWidget* parent)
    : QWidget(parent), ListAGs(new TviewerListAGsView(*this, this)), model_(model) {
    ListAGs->setModel(&model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListAGs);
    BuildColumns();
    connect(ListAGs->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The model sorts first, then the header's arrow is taken from the resulting SortTag.
        model_.ColumnClick(column, Now());
        ShowSortIndicator();
    });
    connect(ListAGs, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        if (rowHovered)
            rowHovered(model_.Operation(index.row()));
    });
    // A rebuild keeps the widths the planner gave the columns unless the columns changed.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        if (builtColumns_ != model_.columnCount())
            BuildColumns();
    });
}

// Column 0 stands before the configured ones, so entry i sets column i + 1. A configured width of
// 5 becomes 20, which keeps the column wide enough to grab. The count is stored for the modelReset
// handler.
void Tviewer_frame_ListAGs::BuildColumns() {
    builtColumns_ = model_.columnCount();
    ListAGs->setColumnWidth(0, 50);
    const TviewerAllocTableInfoList& columns = model_.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        ListAGs->setColumnWidth(i + 1, std::max(columns.Items(i).width, 20));
}

// The tag is the column plus one, its sign the direction: 3 means column 2 ascending, -1 column 0
// descending, and 0 unsorted. The offset of one lets column 0 carry a sign.
void Tviewer_frame_ListAGs::ShowSortIndicator() {
    const int tag = model_.SortTag();
    QHeaderView* head = ListAGs->horizontalHeader();
    head->setSortIndicatorShown(tag != 0);
    if (tag != 0)
        head->setSortIndicator(std::abs(tag) - 1,
                               tag > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QList<int> Tviewer_frame_ListAGs::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : ListAGs->selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt does not promise an order for selectedRows(), and callers such as the group dialog take
    // the first entry as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Spans the full width because selectedRows() counts a row only when all its columns are selected.
// One select call replaces the old selection in a single change; an empty list clears it.
void Tviewer_frame_ListAGs::SelectRows(const QList<int>& rows) {
    QItemSelection selection;
    for (int row : rows)
        selection.select(model_.index(row, 0), model_.index(row, model_.columnCount() - 1));
    ListAGs->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void Tviewer_frame_ListAGs::SelectAndCenter(const QList<int>& rows) {
    SelectRows(rows);
    CenterSelectedAG();
}

// Scrolls to the row the model names as the earliest of the selection, which need not be the
// topmost; a negative answer leaves scroll position and focus alone.
void Tviewer_frame_ListAGs::CenterSelectedAG() {
    const int row = model_.EarliestRow(SelectedRows());
    if (row < 0)
        return;
    ListAGs->verticalScrollBar()->setValue(TviewerAGListModel::CenterScrollOffset(
        row, ListAGs->rowHeight(row), ListAGs->viewport()->height()));
    ListAGs->setFocus();
}

// Called on the frame that receives the drop. An empty result means nothing was moved, so
// selection and callback are skipped; otherwise the returned rows are positions in this list after
// the move.
void Tviewer_frame_ListAGs::DropFrom(Tviewer_frame_ListAGs& source, int targetRow) {
    const QList<int> rows = model_.DropAGs(source.Model(), source.SelectedRows(), targetRow);
    if (rows.isEmpty())
        return;
    SelectAndCenter(rows);
    if (dropped)
        dropped();
}

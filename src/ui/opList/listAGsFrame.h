#pragma once
// The operation-list frame `Tviewer_frame_ListAGs`: a table over a TviewerAGListModel that
// sorts by a click on a column head, drags selected rows within the list or onto another
// operation list (an internal drag type; only these lists are accepted as source), selects a
// whole group when one of its rows is picked in a resource's list, and offers the owner's
// context menu and the Delete key.

#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

class QMenu;
class TviewerAGListModel;
class TviewerDataAG;
class Tviewer_frame_ListAGs;

// Paints a cell's text in the colour the model gives it under TviewerAGListModel::TextColorRole,
// else as Qt's default delegate does.
class TviewerTextColorDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The list view `ListAGs` of a frame.
class TviewerListAGsView final : public QTableView {
public:
    TviewerListAGsView(Tviewer_frame_ListAGs& frame, QWidget* parent);
    Tviewer_frame_ListAGs& frame() const { return frame_; }

    // While dragging, the list scrolls this far when the mouse is this near its top or bottom.
    static constexpr int autoScrollStep = 10;
    static constexpr int autoScrollEdge = 20;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Tviewer_frame_ListAGs& frame_;
};

class Tviewer_frame_ListAGs final : public QWidget {
public:
    Tviewer_frame_ListAGs(TviewerAGListModel& model, QWidget* parent = nullptr);

    TviewerAGListModel& Model() const { return model_; }
    TviewerListAGsView* ListAGs;

    // The columns' widths from the settings.
    void BuildColumns();
    // The selected rows in row order.
    QList<int> SelectedRows() const;
    // Selects the rows (none else) and scrolls the earliest of them into the middle.
    void SelectAndCenter(const QList<int>& rows);
    // Scrolls to the selected operation that starts earliest and focuses the list.
    void CenterSelectedAG();
    // The selected rows of the source frame dropped on the row under the mouse (-1: none).
    void DropFrom(Tviewer_frame_ListAGs& source, int targetRow);

    // The owner's entries of the context menu; nullptr: no menu.
    std::function<void(QMenu&)> fillContextMenu;
    // The Delete key without shift keys.
    std::function<void()> deletePressed;
    // A row was clicked or chosen by key (the row's operation, nullptr for none).
    std::function<void(TviewerDataAG*)> rowChosen;
    // The mouse moved over a row.
    std::function<void(TviewerDataAG*)> rowHovered;
    // After a drop that changed the list.
    std::function<void()> dropped;

private:
    void SelectRows(const QList<int>& rows);
    // The head marks the sort column and its direction.
    void ShowSortIndicator();

    TviewerAGListModel& model_;
    int builtColumns_ = 0;
};

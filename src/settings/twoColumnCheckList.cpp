/*
 * Shows a list of captions with check boxes in two columns, filled down the first column and then
 * down the second. Callers work with positions in the list; `SetEntries` and `Entry` turn a
 * position into a cell by the same formula, which depends on the current row count, so the two
 * have to change together.
 */
#include "settings/twoColumnCheckList.h"

#include <QHeaderView>

TviewerTwoColumnCheckList::TviewerTwoColumnCheckList(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(2);
    horizontalHeader()->hide();
    // Each column as wide as its longest caption: a caption is never cut, and a list too wide
    // for its place scrolls sideways.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

// `checked` needs at least as many values as `captions`. An empty list gives no rows and skips the
// loop, so nothing is divided by zero.
void TviewerTwoColumnCheckList::SetEntries(const QStringList& captions,
                                           const std::vector<bool>& checked) {
    // Removes the old items first, or one could remain in the last cell when the new count is odd.
    clearContents();
    count_ = int(captions.size());
    // Rounds up: five entries make three rows, position 3 lands in row 0 of the second column, and
    // the last cell stays empty.
    setRowCount((count_ + 1) / 2);
    for (int position = 0; position < count_; ++position) {
        auto* entry = new QTableWidgetItem(captions[position]);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(checked[std::size_t(position)] ? Qt::Checked : Qt::Unchecked);
        setItem(position % rowCount(), position / rowCount(), entry);
    }
}

QString TviewerTwoColumnCheckList::Caption(int position) const {
    return Entry(position)->text();
}

bool TviewerTwoColumnCheckList::IsChecked(int position) const {
    return Entry(position)->checkState() == Qt::Checked;
}

void TviewerTwoColumnCheckList::SetChecked(int position, bool checked) {
    Entry(position)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Expects a position from 0 to below `count_`; the callers use the item without a null check.
QTableWidgetItem* TviewerTwoColumnCheckList::Entry(int position) const {
    return item(position % rowCount(), position / rowCount());
}

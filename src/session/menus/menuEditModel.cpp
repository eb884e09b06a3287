/*
 * Keeps the menu editor's working copy and writes it back on request. rows_ is filled once in menu
 * order and never reordered, so a row index stays valid for the model's life. chosen_ holds such
 * indices, and its order is the button order. While editing, showButton and buttonOrder inside the
 * rows may be stale; CommitTo derives them from chosen_.
 */
#include "session/menus/menuEditModel.h"

#include <algorithm>

TviewerMenuEditModel::TviewerMenuEditModel(const TviewerConfigMenuList& list,
                                           std::vector<int> reserved)
    : reserved_(std::move(reserved)) {
    // Sorting changes the list, so it is done on a copy and the caller's list keeps its order.
    TviewerConfigMenuList copy = list;
    copy.SortByMenuOrder();
    for (int index = 0; index < copy.Count(); ++index)
        rows_.push_back(copy.Items(index));
    // The entries point into the copy, not into rows_, so they are matched by name to find the row
    // index.
    for (const TviewerConfigMenu* button : copy.ButtonEntries())
        for (int row = 0; row < int(rows_.size()); ++row)
            if (rows_[std::size_t(row)].origMenuItem == button->origMenuItem)
                chosen_.push_back(row);
}

std::vector<int> TviewerMenuEditModel::AvailableRows() const {
    std::vector<int> available;
    for (int row = 0; row < int(rows_.size()); ++row)
        if (!rows_[std::size_t(row)].separator)
            available.push_back(row);
    return available;
}

bool TviewerMenuEditModel::IsChosen(int row) const {
    return std::find(chosen_.begin(), chosen_.end(), row) != chosen_.end();
}

bool TviewerMenuEditModel::Add(int row) {
    // The range tests come first, as they guard the indexing behind them.
    if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].separator || IsChosen(row))
        return false;
    chosen_.push_back(row);
    return true;
}

void TviewerMenuEditModel::Remove(int chosenIndex) {
    if (chosenIndex >= 0 && chosenIndex < int(chosen_.size()))
        chosen_.erase(chosen_.begin() + chosenIndex);
}

int TviewerMenuEditModel::Up(int chosenIndex) {
    if (chosenIndex <= 0 || chosenIndex >= int(chosen_.size()))
        return chosenIndex;
    std::swap(chosen_[std::size_t(chosenIndex)], chosen_[std::size_t(chosenIndex - 1)]);
    return chosenIndex - 1;
}

int TviewerMenuEditModel::Down(int chosenIndex) {
    if (chosenIndex < 0 || chosenIndex + 1 >= int(chosen_.size()))
        return chosenIndex;
    std::swap(chosen_[std::size_t(chosenIndex)], chosen_[std::size_t(chosenIndex + 1)]);
    return chosenIndex + 1;
}

// The flag belongs to the row, so it travels with the button through Up and Down.
void TviewerMenuEditModel::ToggleSeparator(int chosenIndex) {
    if (chosenIndex < 0 || chosenIndex >= int(chosen_.size()))
        return;
    TviewerConfigMenu& entry = rows_[std::size_t(chosen_[std::size_t(chosenIndex)])];
    entry.buttonSeparator = !entry.buttonSeparator;
}

void TviewerMenuEditModel::SetShowMenu(int row, bool show) {
    rows_.at(std::size_t(row)).showMenu = show;
}

// An empty caption brings back the command's own one, see ShownCaption.
void TviewerMenuEditModel::SetNewCaption(int row, const QString& caption) {
    TviewerConfigMenu& entry = rows_.at(std::size_t(row));
    entry.menuNewCaption = caption;
    entry.menuSetNewCaption = true;
}

// Zero skips both checks, since many rows may have no shortcut. The row itself is left out, so
// setting its present shortcut again succeeds.
bool TviewerMenuEditModel::SetShortCut(int row, int shortCut) {
    if (shortCut != 0 && std::find(reserved_.begin(), reserved_.end(), shortCut) != reserved_.end())
        return false;
    for (int other = 0; other < int(rows_.size()); ++other)
        if (other != row && shortCut != 0 && rows_[std::size_t(other)].menuShortCut == shortCut)
            return false;
    rows_.at(std::size_t(row)).menuShortCut = shortCut;
    return true;
}

void TviewerMenuEditModel::CommitTo(TviewerConfigMenuList& list) const {
    for (int row = 0; row < int(rows_.size()); ++row) {
        const TviewerConfigMenu& edited = rows_[std::size_t(row)];
        // The lookup may sort the list by name, so the list can leave here in another order; the
        // entry is used before the next lookup.
        TviewerConfigMenu* entry = list.GetElemByName(edited.origMenuItem);
        if (!entry)
            continue;
        const auto position = std::find(chosen_.begin(), chosen_.end(), row);
        *entry = edited;
        // Must follow the assignment of the whole entry, which brings the stale flags along. With
        // chosen_ = {4, 1}, row 4 gets order 0 and row 1 gets order 1.
        entry->showButton = position != chosen_.end();
        if (entry->showButton)
            entry->buttonOrder = int(position - chosen_.begin());
    }
}

#pragma once
// What the editor "Menü und Symbolleiste anpassen" changes, without widgets: a copy of the
// customisation that the editor's rows edit, and that only OK writes back. So "Abbrechen"
// leaves every value as it was, whether the file holds it or not.

#include "session/menus/configMenu.h"

#include <vector>

class TviewerMenuEditModel {
public:
    // A copy of the list, its rows in menu order and its chosen buttons in button order.
    // `reserved`: the shortcuts of commands outside the list, which no row may take.
    explicit TviewerMenuEditModel(const TviewerConfigMenuList& list,
                                  std::vector<int> reserved = {});

    // The menu list's rows ("Vorhandene Menü-Funktionen"), in menu order.
    const std::vector<TviewerConfigMenu>& rows() const { return rows_; }
    // The rows that can become buttons ("verfügbare Funktionen"): every row but separators.
    std::vector<int> AvailableRows() const;
    // The chosen buttons ("gewählte Funktionen") as rows of the menu list, in button order.
    const std::vector<int>& chosen() const { return chosen_; }
    bool IsChosen(int row) const;

    // "Hinzufügen >>": appends the row unless it is chosen already or a separator.
    bool Add(int row);
    // "<< Entfernen"
    void Remove(int chosenIndex);
    // "auf", "ab": swaps with the neighbour; the index the moved button has afterwards (the
    // same at the ends).
    int Up(int chosenIndex);
    int Down(int chosenIndex);
    // "Trenner": a separator before the button, or none.
    void ToggleSeparator(int chosenIndex);

    // The values of a row that is not a separator.
    void SetShowMenu(int row, bool show);
    void SetNewCaption(int row, const QString& caption);
    // False, and nothing changed, when another row or a command outside the list has the
    // shortcut already (no two commands share one); 0 removes the shortcut.
    bool SetShortCut(int row, int shortCut);

    // OK: every value into the list, the chosen buttons with their index as button order.
    void CommitTo(TviewerConfigMenuList& list) const;

private:
    std::vector<TviewerConfigMenu> rows_;
    std::vector<int> chosen_;
    std::vector<int> reserved_;
};

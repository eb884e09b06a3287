/*
 * Checks the rows of a pick list: filtering by number, the preselected row, and the text for a
 * status.
 */
#include "session/board/pickListRows.h"

#include <gtest/gtest.h>

namespace {
// Writes each row as "number:id", so the numbering is checked together with the selection.
QStringList Shown(const QList<TviewerPickRow>& rows) {
    QStringList shown;
    for (const TviewerPickRow& row : rows)
        shown << QString::number(row.number) + ":" + row.entry->id;
    return shown;
}
} // namespace

TEST(PickList, TheFilterKeepsNumbersContainingItAndTheLastPresetRowIsSelected) {
    const QList<TviewerPickEntry> entries{{"A12", "Welle", 0, "Stk"},
                                          {"B3", "Lager", 1, ""},
                                          {"C12", "Flansch", 7, ""},
                                          {"a12", "klein", 2, ""},
                                          {"C12", "Flansch neu", 3, ""}};
    // Rows are numbered after filtering: the first C12 is the third entry but gets number 2.
    EXPECT_EQ(Shown(PickListRows(entries, "12")),
              QStringList({"1:A12", "2:C12", "3:a12", "4:C12"}));
    EXPECT_EQ(Shown(PickListRows(entries, "A")), QStringList({"1:A12"})); // case-sensitive
    EXPECT_TRUE(PickListRows(entries, "Z9").isEmpty());
    EXPECT_EQ(PickListRows(entries, "").size(), entries.size());

    const QList<TviewerPickRow> all = PickListRows(entries, "");
    // C12 stands at index 2 and 4, and the later one wins. The index counts from 0, unlike the
    // shown numbers.
    EXPECT_EQ(PresetPickRow(all, "C12"), 4);
    EXPECT_EQ(PresetPickRow(all, "X"), std::nullopt);
    EXPECT_EQ(PresetPickRow(all, ""), std::nullopt);

    EXPECT_EQ(PickStatusText(0), "Neu");
    EXPECT_EQ(PickStatusText(3), "Abgelaufen");
    // Status values outside the known ones give no text.
    EXPECT_EQ(PickStatusText(7), std::nullopt);
    EXPECT_EQ(PickStatusText(-1), std::nullopt);
}

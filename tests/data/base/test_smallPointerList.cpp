// The pointer list that holds one entry in place: every edit gives the same entries as a QList
// under the same edits, across the change between the entry in place and a block, and a
// nullptr entry is an entry, not an empty list.
#include "data/base/smallPointerList.h"

#include <QList>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct Item {
    int key = 0;
};

using List = TviewerSmallPointerList<Item>;

Item a{1}, b{2}, c{3};

// Each edit is applied to both lists; afterwards they must hold the same entries.
struct Edit {
    std::string name;
    std::function<void(List&, QList<Item*>&)> apply;
};

TEST(SmallPointerList, EditsGiveTheEntriesAQListGives) {
    const std::vector<Edit> edits{
        {"append to empty",
         [](List& l, QList<Item*>& q) {
             l.append(&a);
             q.append(&a);
         }},
        {"second entry",
         [](List& l, QList<Item*>& q) {
             l.append(&b);
             q.append(&b);
         }},
        {"insert in front",
         [](List& l, QList<Item*>& q) {
             l.insert(0, &c);
             q.insert(0, &c);
         }},
        {"replace the middle",
         [](List& l, QList<Item*>& q) {
             l.replace(1, &b);
             q.replace(1, &b);
         }},
        {"remove all b (back to one)",
         [](List& l, QList<Item*>& q) { EXPECT_EQ(l.removeAll(&b), q.removeAll(&b)); }},
        {"a second again",
         [](List& l, QList<Item*>& q) {
             l.append(&a);
             q.append(&a);
         }},
        {"remove at 0 (back to one)",
         [](List& l, QList<Item*>& q) {
             l.removeAt(0);
             q.removeAt(0);
         }},
        {"remove the only one",
         [](List& l, QList<Item*>& q) { EXPECT_EQ(l.removeOne(&a), q.removeOne(&a)); }},
        {"remove from empty",
         [](List& l, QList<Item*>& q) { EXPECT_EQ(l.removeOne(&a), q.removeOne(&a)); }},
        {"nullptr alone",
         [](List& l, QList<Item*>& q) {
             l.append(nullptr);
             q.append(nullptr);
         }},
        {"after nullptr",
         [](List& l, QList<Item*>& q) {
             l.append(&c);
             q.append(&c);
         }},
        {"remove c, nullptr stays",
         [](List& l, QList<Item*>& q) {
             l.removeAll(&c);
             q.removeAll(&c);
         }},
        {"replace nullptr",
         [](List& l, QList<Item*>& q) {
             l.replace(0, &a);
             q.replace(0, &a);
         }},
        {"replace by nullptr",
         [](List& l, QList<Item*>& q) {
             l.replace(0, nullptr);
             q.replace(0, nullptr);
         }},
        {"clear",
         [](List& l, QList<Item*>& q) {
             l.clear();
             q.clear();
         }},
        {"assign three",
         [](List& l, QList<Item*>& q) {
             q = {&a, &b, &c};
             l = q;
         }},
    };
    List list;
    QList<Item*> expected;
    for (const Edit& edit : edits) {
        edit.apply(list, expected);
        EXPECT_EQ(list, expected) << edit.name;
        EXPECT_EQ(list.size(), expected.size()) << edit.name;
        EXPECT_EQ(list.isEmpty(), expected.isEmpty()) << edit.name;
        // Element by element: QList's own == hands a null buffer to memcmp for an empty list
        // that never had one, which the undefined-behaviour checker reports.
        EXPECT_THAT(list.ToList(), ElementsAreArray(expected)) << edit.name;
    }
}

TEST(SmallPointerList, ReadsLikeAQList) {
    List list;
    EXPECT_THAT(list, IsEmpty());
    EXPECT_EQ(list.value(0), nullptr);
    EXPECT_EQ(list.indexOf(&a), -1);
    list = QList<Item*>{&a, &b, &a};
    EXPECT_THAT(list, ElementsAre(&a, &b, &a));
    EXPECT_EQ(list.first(), &a);
    EXPECT_EQ(list.last(), &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list.value(3), nullptr);
    EXPECT_EQ(list.indexOf(&b), 1);
    EXPECT_EQ(list.count(&a), 2);
    EXPECT_FALSE(list.contains(&c));
    EXPECT_EQ(list.mid(1), (QList<Item*>{&b, &a}));
    EXPECT_EQ(*list.crbegin(), &a);
}

TEST(SmallPointerList, CopiesAndMovesKeepTheirOwnEntries) {
    for (const QList<Item*>& entries : {QList<Item*>{&a}, QList<Item*>{&a, &b}}) {
        List original;
        original = entries;
        List copy = original;
        original.append(&c);
        EXPECT_EQ(copy, entries) << "a copy does not share its block";
        List moved = std::move(copy);
        EXPECT_EQ(moved, entries);
        EXPECT_THAT(copy, IsEmpty()); // NOLINT(bugprone-use-after-move): a moved list is empty
        copy = moved;
        moved = std::move(original);
        EXPECT_EQ(copy, entries);
        EXPECT_EQ(moved.size(), entries.size() + 1);
    }
}

} // namespace

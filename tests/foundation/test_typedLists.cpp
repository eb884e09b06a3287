/*
 * Checks the typed lists: appending, sorted insertion, search, deletion and the std::out_of_range
 * raised for a bad index. AddInOrder relies on a list that is already ascending, while AddItem
 * appends wherever the value belongs, so the two are tested on separate lists.
 */
#include "foundation/typedLists.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

std::vector<int> Items(const TIntegerList& list) {
    std::vector<int> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.GetItem(i));
    return items;
}

// Equal items are all kept, and GetIndex gives the first of them: 5 stands at 2, 3 and 4. A
// missing item gives -1, not an exception.
TEST(TIntegerList, AddInOrderKeepsAscendingOrder) {
    TIntegerList list;
    list.AddInOrder(5); // empty list
    for (int item : {1, 7, 5, 9, 0, 5})
        list.AddInOrder(item);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 5, 5, 5, 7, 9}));
    EXPECT_EQ(list.GetIndex(5), 2);
    EXPECT_EQ(list.GetIndex(4), -1);
}

TEST(TIntegerList, AppendDeleteAndIndexErrors) {
    TIntegerList list;
    for (int item : {3, 1, 2})
        list.AddItem(item);
    list.Delete(0);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2}));
    EXPECT_THROW(list.GetItem(2), std::out_of_range);
    EXPECT_THROW(list.GetItem(-1), std::out_of_range);
    EXPECT_THROW(list.Delete(5), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TypedLists, BooleanAndDateTimeLists) {
    TBooleanList flags;
    flags.AddItem(true);
    flags.AddItem(false);
    EXPECT_TRUE(flags.GetItem(0));
    EXPECT_FALSE(flags.GetItem(1));

    TDateTimeList times;
    times.AddItem(45292.25);
    EXPECT_DOUBLE_EQ(times.GetItem(0), 45292.25);
    EXPECT_THROW(times.GetItem(1), std::out_of_range);
}

} // namespace

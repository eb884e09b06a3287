/*
 * Checks that MergeSortedRuns sorts a range made of a few ascending runs just as a stable sort
 * would, and that it declines a range with too many runs. Entries carry their original position,
 * so a swap of equal keys shows up. The return value tells the caller whether the range is now
 * sorted.
 */
#include "foundation/sortedRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A key and where it stood: stability shows in the second member.
using Entry = std::pair<int, int>;
// Must ignore the position: comparing it too would leave no equal keys and hide any loss of
// stability.
bool ByKey(const Entry& a, const Entry& b) {
    return a.first < b.first;
}

std::vector<Entry> Numbered(const std::vector<int>& keys) {
    std::vector<Entry> entries;
    for (const int key : keys)
        entries.emplace_back(key, static_cast<int>(entries.size()));
    return entries;
}

TEST(SortedRuns, FewRunsAreMergedIntoTheOrderAStableSortGives) {
    const std::vector<std::vector<int>> cases{
        {},
        {7},
        {1, 2, 3},
        {3, 1},
        {1, 5, 9, 2, 5, 8, 0, 5},       // three runs, a key in each
        {4, 4, 3, 3, 2, 2, 1, 1, 0, 0}, // five runs
    };
    for (const std::vector<int>& keys : cases) {
        std::vector<Entry> merged = Numbered(keys);
        std::vector<Entry> sorted = merged;
        std::stable_sort(sorted.begin(), sorted.end(), ByKey);
        EXPECT_TRUE(MergeSortedRuns(merged.begin(), merged.end(), ByKey));
        EXPECT_EQ(merged, sorted);
    }
}

TEST(SortedRuns, ARangeOfMoreRunsIsLeftToTheCaller) {
    std::vector<Entry> entries = Numbered({5, 4, 3, 2, 1});
    const std::vector<Entry> before = entries;
    // The limit is inclusive: five runs fail with 4 and pass with 5.
    EXPECT_FALSE(MergeSortedRuns(entries.begin(), entries.end(), ByKey, 4));
    EXPECT_EQ(entries, before);
    EXPECT_TRUE(MergeSortedRuns(entries.begin(), entries.end(), ByKey, 5));
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), ByKey));
}

} // namespace

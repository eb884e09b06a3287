#pragma once
// Sorting what is mostly sorted already. An ERP writes its records in the order of their
// numbers, and the ordinal order of keys such as "(1,4,2)" ... "(10,4,2)" ... cuts that into
// one ascending run per count of digits: a handful of runs, which merging puts in order in
// O(n log runs) where a sort takes O(n log n).

#include <algorithm>
#include <cstddef>
#include <vector>

// Puts the range in order by less when it consists of at most mostRuns ascending runs: the
// runs are merged in pairs, stably (elements that are equivalent keep their order), and true
// is returned. A range of more runs is left as it is (false): the caller sorts it.
template <class Iterator, class Less>
bool MergeSortedRuns(Iterator first, Iterator last, Less less, std::size_t mostRuns = 32) {
    // The bounds of the runs: the start of each, then last.
    std::vector<Iterator> bounds{first};
    while (bounds.back() != last) {
        if (bounds.size() > mostRuns)
            return false;
        bounds.push_back(std::is_sorted_until(bounds.back(), last, less));
    }
    // Neighbouring runs are merged in pairs until one is left.
    while (bounds.size() > 2) {
        std::vector<Iterator> merged{first};
        for (std::size_t end = 2; end < bounds.size(); end += 2) {
            std::inplace_merge(bounds[end - 2], bounds[end - 1], bounds[end], less);
            merged.push_back(bounds[end]);
        }
        if (bounds.size() % 2 == 0) // an odd count of runs leaves the last one as it is
            merged.push_back(bounds.back());
        bounds = std::move(merged);
    }
    return true;
}

#pragma once
// Halving searches for the sorted lists that may hold equal keys: where a new entry goes so
// that equal entries keep their insertion order, and which of several equal entries comes
// first. Both probe as every search of the data model does (HalvingSearch).
//
// compareAt(i) compares the searched key with entry i: negative when the key sorts before the
// entry, 0 when equal, positive when after.

#include "data/base/dataGeneric.h"

#include <algorithm>

// The first of count positions at which holds(i) is true, where holds is false on a prefix of
// the positions and true on the rest; count when it holds nowhere. O(log n).
template <class Predicate> int FirstIndexWhere(int count, Predicate holds) {
    bool exists = false;
    const int index = HalvingSearch(
        count, [&](int probe) { return holds(probe) ? -1 : 1; }, exists);
    return std::max(index, 0);
}

// The position after every entry that does not sort after the key: 0..count. O(log n).
template <class CompareAt> int IndexAfterEqual(int count, CompareAt compareAt) {
    return FirstIndexWhere(count, [&](int probe) { return compareAt(probe) < 0; });
}

// The first entry equal to the key; -1 when none. O(log n).
template <class CompareAt> int FirstEqualIndex(int count, CompareAt compareAt) {
    bool exists = false;
    const int index = HalvingSearch(
        count, [&](int probe) { return compareAt(probe) > 0 ? 1 : -1; }, exists);
    return index >= 0 && index < count && compareAt(index) == 0 ? index : -1;
}

#pragma once
// Small lists of plain values. An index outside the list raises std::out_of_range.

#include "foundation/dateTime.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

template <class T> class TValueList {
public:
    void AddItem(T Item) { items_.push_back(Item); }
    T GetItem(int Index) const { return items_[CheckedPosition(Index)]; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Delete(int Index) { items_.erase(items_.begin() + CheckedPosition(Index)); }
    void Clear() { items_.clear(); }

protected:
    std::size_t CheckedPosition(int Index) const {
        if (Index < 0 || static_cast<std::size_t>(Index) >= items_.size())
            throw std::out_of_range("list index out of bounds");
        return static_cast<std::size_t>(Index);
    }

    std::vector<T> items_;
};

class TIntegerList : public TValueList<int> {
public:
    // Inserts after the last entry that is not greater, so equal values keep the order in which
    // they came. O(log n) to find the place; the list is assumed ascending.
    void AddInOrder(int Item) {
        items_.insert(std::upper_bound(items_.begin(), items_.end(), Item), Item);
    }

    // The first entry equal to Item, -1 when none. O(n).
    int GetIndex(int Item) const {
        const auto found = std::find(items_.begin(), items_.end(), Item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
};

using TBooleanList = TValueList<bool>;
using TDateTimeList = TValueList<TDateTime>;

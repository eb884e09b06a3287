#pragma once
// The owning lists of the data model's plain records: they free a record when the record is
// deleted or the list is cleared. Lists with searches of their own derive from them. References
// to records owned elsewhere are kept in plain QList<T*> lists instead.

#include "foundation/defaultedComparison.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

// Walks a vector of std::unique_ptr (or of the records themselves) and yields the raw pointers,
// cast to the element type the list guarantees, so that range-for loops read
// `for (TviewerDataAG* ag : list)`.
template <class T, class BaseIterator> class TviewerPointerIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;

    TviewerPointerIterator() = default;
    explicit TviewerPointerIterator(BaseIterator position) : position_(position) {}

    T* operator*() const {
        if constexpr (std::is_pointer_v<BaseIterator>)
            return position_;
        else
            return static_cast<T*>(position_->get());
    }
    TviewerPointerIterator& operator++() {
        ++position_;
        return *this;
    }
    TviewerPointerIterator operator++(int) {
        TviewerPointerIterator before = *this;
        ++position_;
        return before;
    }
    TviewerPointerIterator& operator--() {
        --position_;
        return *this;
    }
    TviewerPointerIterator& operator+=(difference_type steps) {
        position_ += steps;
        return *this;
    }
    friend TviewerPointerIterator operator+(TviewerPointerIterator it, difference_type steps) {
        return it += steps;
    }
    friend difference_type operator-(const TviewerPointerIterator& a,
                                     const TviewerPointerIterator& b) {
        return a.position_ - b.position_;
    }
    friend bool operator==(const TviewerPointerIterator&,
                           const TviewerPointerIterator&) VIEWER_DEFAULTED_COMPARISON;

private:
    BaseIterator position_{};
};

template <class T> class TviewerOwnedList {
public:
    using const_iterator =
        TviewerPointerIterator<T, typename std::vector<std::unique_ptr<T>>::const_iterator>;

    TviewerOwnedList() = default;
    TviewerOwnedList(const TviewerOwnedList&) = delete;
    TviewerOwnedList& operator=(const TviewerOwnedList&) = delete;
    ~TviewerOwnedList() { Clear(); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T* operator[](int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }

    // Appends and returns the record, which the list owns from now on.
    T* Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    T* Insert(int index, std::unique_ptr<T> item) {
        return items_.insert(std::next(items_.begin(), index), std::move(item))->get();
    }
    // Frees the record at the index.
    void Delete(int index) { Extract(index).reset(); }
    // Takes the record out without freeing it.
    std::unique_ptr<T> Extract(int index) {
        const auto position = std::next(items_.begin(), index);
        std::unique_ptr<T> item = std::move(*position);
        items_.erase(position);
        return item;
    }
    // The position of the record, -1 when the list does not hold it. O(n).
    int IndexOf(const T* item) const {
        const auto found = std::find_if(items_.begin(), items_.end(),
                                        [item](const auto& held) { return held.get() == item; });
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    // Orders the records by compare(a, b) (negative: a first). A merge sort: it never leaves
    // the list even when the order is inconsistent (not transitive), which a quicksort may.
    // O(n log n).
    template <class Compare> void Sort(Compare compare) {
        std::stable_sort(items_.begin(), items_.end(), [&compare](const auto& a, const auto& b) {
            return compare(a.get(), b.get()) < 0;
        });
    }
    // Adds the records to a list that Sort(compare) ordered, each after the equal ones the list
    // holds, so that the list is ordered as Sort would order it: the records are sorted, then
    // merged in. O(n + m log m) for m records added to n, where sorting anew costs O((n + m)
    // log(n + m)) each time.
    template <class Compare> void MergeIn(std::vector<std::unique_ptr<T>> items, Compare compare) {
        const auto before = [&compare](const auto& a, const auto& b) {
            return compare(a.get(), b.get()) < 0;
        };
        std::stable_sort(items.begin(), items.end(), before);
        const auto held = static_cast<std::ptrdiff_t>(items_.size());
        items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        std::inplace_merge(items_.begin(), items_.begin() + held, items_.end(), before);
    }
    // Frees every record, first to last. The list is empty before the first record is
    // destroyed, so that a destructor that looks at the list finds it empty.
    void Clear() {
        std::vector<std::unique_ptr<T>> doomed = std::move(items_);
        items_.clear();
        for (std::unique_ptr<T>& item : doomed)
            item.reset();
    }

    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

protected:
    std::vector<std::unique_ptr<T>> items_;
};

// An owning list of small records that a plan holds by the hundred thousand, kept by value: no
// heap block and pointer per record. Reads and walks yield pointers, as those of
// TviewerOwnedList do, but a pointer stays valid only until the list next changes in size.
template <class T> class TviewerValueList {
public:
    using const_iterator = TviewerPointerIterator<const T, const T*>;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T* operator[](int index) { return &items_.at(static_cast<std::size_t>(index)); }
    const T* operator[](int index) const { return &items_.at(static_cast<std::size_t>(index)); }

    T& Add(const T& item) { return items_.emplace_back(item); }
    T& Insert(int index, const T& item) {
        return *items_.insert(std::next(items_.begin(), index), item);
    }
    void Delete(int index) { items_.erase(std::next(items_.begin(), index)); }
    // Drops the records from the index on; the room stays for a list that is built again.
    void Truncate(int count) {
        if (count < Count())
            items_.erase(std::next(items_.begin(), count), items_.end());
    }
    void Clear() { items_.clear(); }
    // Gives back the room beyond the records, once a list is built to stay.
    void ShrinkToFit() { items_.shrink_to_fit(); }

    const_iterator begin() const { return const_iterator(items_.data()); }
    const_iterator end() const { return const_iterator(items_.data() + items_.size()); }

private:
    std::vector<T> items_;
};

#pragma once
// A list of pointers that costs one pointer while it holds at most one entry. Most operations
// of a plan have one order, one resource, one predecessor and one successor: a QList costs
// them 24 bytes in place plus a heap block each, this list 8 bytes and no block. The entry
// lies in the list itself; from the second entry on the entries lie in a block of their own,
// and the list returns to holding its entry in place when it shrinks to one. (A nullptr entry,
// which in place would read as an empty list, always lies in a block.)
//
// Reading offers what the readers of a QList of links use; writing is for the owner of the
// links, which keeps both sides of them.

#include <QList>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class T> class TviewerSmallPointerList {
public:
    using value_type = T*;
    using const_iterator = T* const*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using size_type = qsizetype;

    TviewerSmallPointerList() = default;
    TviewerSmallPointerList(const TviewerSmallPointerList& other) {
        Assign(other.begin(), other.end());
    }
    TviewerSmallPointerList(TviewerSmallPointerList&& other) noexcept
        : slot_(std::exchange(other.slot_, nullptr)) {}
    TviewerSmallPointerList& operator=(const TviewerSmallPointerList& other) {
        if (this != &other)
            Assign(other.begin(), other.end());
        return *this;
    }
    TviewerSmallPointerList& operator=(TviewerSmallPointerList&& other) noexcept {
        if (this != &other) {
            FreeBlock();
            slot_ = std::exchange(other.slot_, nullptr);
        }
        return *this;
    }
    ~TviewerSmallPointerList() { FreeBlock(); }

    // --- Reading ---

    const_iterator begin() const { return IsSpilled() ? Block()->data() : &slot_; }
    const_iterator end() const {
        return IsSpilled() ? Block()->data() + Block()->size() : &slot_ + (slot_ ? 1 : 0);
    }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator crbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator crend() const { return const_reverse_iterator(begin()); }

    qsizetype size() const {
        return IsSpilled() ? static_cast<qsizetype>(Block()->size()) : (slot_ ? 1 : 0);
    }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return slot_ == nullptr; } // a block is never empty
    bool empty() const { return isEmpty(); }

    // The entry at index, which must exist.
    T* at(qsizetype index) const { return begin()[index]; }
    T* operator[](qsizetype index) const { return at(index); }
    T* first() const { return at(0); }
    T* last() const { return at(size() - 1); }
    T* constFirst() const { return first(); }
    T* constLast() const { return last(); }
    // The entry at index; nullptr outside the list.
    T* value(qsizetype index) const { return index >= 0 && index < size() ? at(index) : nullptr; }

    qsizetype indexOf(const T* entry) const {
        const const_iterator found = std::find(begin(), end(), entry);
        return found == end() ? -1 : found - begin();
    }
    bool contains(const T* entry) const { return indexOf(entry) >= 0; }
    qsizetype count(const T* entry) const { return std::count(begin(), end(), entry); }

    // A copy of the entries from index on (length < 0: to the end), as a QList.
    QList<T*> mid(qsizetype index, qsizetype length = -1) const {
        return ToList().mid(index, length);
    }
    QList<T*> ToList() const { return QList<T*>(begin(), end()); }

    friend bool operator==(const TviewerSmallPointerList& a, const TviewerSmallPointerList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const TviewerSmallPointerList& a, const QList<T*>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    // --- Writing ---

    void append(T* entry) { insert(size(), entry); }
    // Inserts before index (size(): at the end).
    void insert(qsizetype index, T* entry) {
        if (isEmpty() && entry) {
            slot_ = entry;
            return;
        }
        std::vector<T*>& block = Spilled();
        block.insert(block.begin() + index, entry);
    }
    void replace(qsizetype index, T* entry) {
        if (IsSpilled())
            (*Block())[static_cast<std::size_t>(index)] = entry;
        else if (entry)
            slot_ = entry;
        else
            Spilled().front() = nullptr;
    }
    void removeAt(qsizetype index) {
        if (!IsSpilled()) {
            slot_ = nullptr;
            return;
        }
        Block()->erase(Block()->begin() + index);
        FoldBack();
    }
    // Removes every occurrence; returns how many there were.
    qsizetype removeAll(const T* entry) {
        const qsizetype before = size();
        if (!IsSpilled()) {
            if (slot_ == entry)
                slot_ = nullptr;
        } else {
            std::erase(*Block(), entry);
            FoldBack();
        }
        return before - size();
    }
    // Removes every entry the predicate holds for; returns how many there were.
    template <class Predicate> qsizetype removeIf(Predicate predicate) {
        const qsizetype before = size();
        if (!IsSpilled()) {
            if (slot_ && predicate(slot_))
                slot_ = nullptr;
        } else {
            std::erase_if(*Block(), predicate);
            FoldBack();
        }
        return before - size();
    }
    // Removes the first occurrence; false when there is none.
    bool removeOne(const T* entry) {
        const qsizetype index = indexOf(entry);
        if (index < 0)
            return false;
        removeAt(index);
        return true;
    }
    void clear() {
        FreeBlock();
        slot_ = nullptr;
    }
    template <class Iterator> void Assign(Iterator first, Iterator last) {
        clear();
        for (; first != last; ++first)
            append(*first);
    }
    TviewerSmallPointerList& operator=(const QList<T*>& entries) {
        Assign(entries.begin(), entries.end());
        return *this;
    }

private:
    using Entries = std::vector<T*>;
    // The low bit of the slot marks a block: the entries' own addresses are aligned.
    static constexpr std::uintptr_t blockMark = 1;

    bool IsSpilled() const { return (reinterpret_cast<std::uintptr_t>(slot_) & blockMark) != 0; }
    Entries* Block() const {
        return reinterpret_cast<Entries*>(reinterpret_cast<std::uintptr_t>(slot_) & ~blockMark);
    }
    // The block, made from the entry in place (if any) when there is none yet.
    Entries& Spilled() {
        if (!IsSpilled()) {
            auto block = std::make_unique<Entries>();
            block->reserve(2);
            if (slot_)
                block->push_back(slot_);
            slot_ =
                reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(block.release()) | blockMark);
        }
        return *Block();
    }
    // Back to the entry in place, when at most one is left and it is not nullptr (which in
    // place would read as empty).
    void FoldBack() {
        if (Block()->size() > 1 || (Block()->size() == 1 && !Block()->front()))
            return;
        T* const only = Block()->empty() ? nullptr : Block()->front();
        FreeBlock();
        slot_ = only;
    }
    void FreeBlock() {
        if (IsSpilled()) {
            delete Block();
            slot_ = nullptr;
        }
    }

    // nullptr: empty; an entry: the only one; a marked address: the block of all entries.
    T* slot_ = nullptr;
};

#pragma once
// A hash index of a list's entities by ERP key, for a reader that looks keys up record by
// record while the list stays as it is: O(1) per look-up where the list's own search halves
// over all its keys, comparing texts at every step. It gives the list's answers: a key that
// several entities hold is left to the list's search, and the list is put in key order when the
// index is made, as its first search would have done. Keys are looked up as they stand in the
// record, without making a text of them.
//
// The index is one table of slots, open addressing, at least twice as long as the list: it
// is made and freed in one block, so that it leaves no holes among the small blocks of the
// entities the reader makes meanwhile, which would raise the memory the plan holds later.

#include "foundation/text/textHash.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

template <class List> class TviewerKeyIndex {
    using Entity = std::remove_pointer_t<decltype(std::declval<List&>().GetItemByOrigID(QString()))>;

public:
    explicit TviewerKeyIndex(List& list) : list_(list) {
        if (!list.IsKeyOrdered())
            list.SortByOriginalID();
        slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * std::size_t(list.Count()), 16)));
        for (Entity* entity : list) {
            TSlot& slot = slots_[SlotIndex(entity->originalID)];
            if (slot.entity)
                slot.several = true; // the list's search decides
            else
                slot.entity = entity;
        }
    }

    // The entity with that key, nullptr when none.
    Entity* Find(QStringView key) const {
        const TSlot& slot = slots_[SlotIndex(key)];
        if (!slot.entity || !slot.several)
            return slot.entity;
        return list_.GetItemByOrigID(key);
    }

private:
    struct TSlot {
        Entity* entity = nullptr;
        bool several = false;
    };

    // The slot that holds the key, else the empty slot where it would go.
    std::size_t SlotIndex(QStringView key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = TviewerTextHash()(key) & mask;; at = (at + 1) & mask)
            if (!slots_[at].entity || slots_[at].entity->originalID == key)
                return at;
    }

    List& list_;
    std::vector<TSlot> slots_;
};

// An index made on its first look-up, so that a reader that never looks a key up in the list
// neither makes it nor sorts the list.
template <class List> class TviewerLazyKeyIndex {
public:
    explicit TviewerLazyKeyIndex(List& list) : list_(list) {}

    auto* Find(QStringView key) {
        if (!index_)
            index_ = std::make_unique<TviewerKeyIndex<List>>(list_);
        return index_->Find(key);
    }

private:
    List& list_;
    std::unique_ptr<TviewerKeyIndex<List>> index_;
};

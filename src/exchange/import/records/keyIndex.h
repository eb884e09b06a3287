#pragma once
// A hash index of a list's entities by ERP key, for a reader that looks keys up record by
// record while the list stays as it is: O(1) per look-up where the list's own search halves
// over all its keys, comparing texts at every step. It gives the list's answers: a key that
// several entities hold is left to the list's search, and the list is put in key order when the
// index is made, as its first search would have done. Keys are looked up as they stand in the
// record, without making a text of them.

#include "foundation/text/textHash.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <unordered_map>

template <class List> class TviewerKeyIndex {
    using Entity = std::remove_pointer_t<decltype(std::declval<List&>().GetItemByOrigID(QString()))>;

public:
    explicit TviewerKeyIndex(List& list) : list_(list) {
        if (!list.IsKeyOrdered())
            list.SortByOriginalID();
        entities_.reserve(static_cast<std::size_t>(list.Count()));
        for (Entity* entity : list)
            if (const auto [held, added] = entities_.try_emplace(entity->originalID, entity);
                !added)
                held->second = nullptr; // held by several: the list's search decides
    }

    // The entity with that key, nullptr when none.
    Entity* Find(QStringView key) const {
        const auto found = entities_.find(key);
        if (found == entities_.end())
            return nullptr;
        return found->second ? found->second : list_.GetItemByOrigID(key);
    }

private:
    List& list_;
    std::unordered_map<QString, Entity*, TviewerTextHash, std::equal_to<>> entities_;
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

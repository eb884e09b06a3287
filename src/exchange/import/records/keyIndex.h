#pragma once
// A hash index of a list's entities by ERP key, for a reader that looks keys up record by
// record while the list stays as it is: O(1) per look-up where the list's own search halves
// over all its keys, comparing texts at every step. It gives the list's answers: a key that
// several entities hold is left to the list's search, and the list is put in key order when the
// index is made, as its first search would have done.

#include <QHash>
#include <QString>
#include <memory>

template <class List> class TviewerKeyIndex {
    using Entity = std::remove_pointer_t<decltype(std::declval<List&>().GetItemByOrigID(QString()))>;

public:
    explicit TviewerKeyIndex(List& list) : list_(list) {
        if (!list.IsKeyOrdered())
            list.SortByOriginalID();
        entities_.reserve(list.Count());
        for (Entity* entity : list) {
            const auto held = entities_.find(entity->originalID);
            if (held == entities_.end())
                entities_.insert(entity->originalID, entity);
            else
                *held = nullptr; // held by several: the list's search decides
        }
    }

    // The entity with that key, nullptr when none.
    Entity* Find(const QString& key) const {
        const auto found = entities_.constFind(key);
        if (found == entities_.cend())
            return nullptr;
        return *found ? *found : list_.GetItemByOrigID(key);
    }

private:
    List& list_;
    QHash<QString, Entity*> entities_;
};

// An index made on its first look-up, so that a reader that never looks a key up in the list
// neither makes it nor sorts the list.
template <class List> class TviewerLazyKeyIndex {
public:
    explicit TviewerLazyKeyIndex(List& list) : list_(list) {}

    auto* Find(const QString& key) {
        if (!index_)
            index_ = std::make_unique<TviewerKeyIndex<List>>(list_);
        return index_->Find(key);
    }

private:
    List& list_;
    std::unique_ptr<TviewerKeyIndex<List>> index_;
};

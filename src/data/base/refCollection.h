#pragma once
// A list of references to entities it does not own, each held once, in the order they were
// added, with an O(1) test whether it holds an entity. The list and its membership set change
// only together, so that the test never disagrees with the list.

#include <QList>
#include <QSet>
#include <utility>

template <class T> class TviewerRefCollection {
public:
    TviewerRefCollection() = default;
    // Starts with the entities of a list (which may hold one twice). O(n) once.
    explicit TviewerRefCollection(const QList<T*>& items) {
        for (T* item : items)
            Add(item);
    }

    bool Contains(const T* item) const { return members_.contains(item); }
    // Appends the entity unless the collection holds it; whether it was appended.
    bool Add(T* item) {
        if (members_.contains(item))
            return false;
        members_.insert(item);
        items_.append(item);
        return true;
    }
    void Clear() {
        items_.clear();
        members_.clear();
    }
    // Drops every entity the predicate selects; the others keep their order. O(n).
    template <class Predicate> void RemoveIf(Predicate predicate) {
        items_.removeIf([this, &predicate](T* item) {
            if (!predicate(item))
                return false;
            members_.remove(item);
            return true;
        });
    }
    const QList<T*>& Items() const { return items_; }
    QList<T*> TakeItems() {
        members_.clear();
        return std::exchange(items_, {});
    }

private:
    QList<T*> items_;
    QSet<const T*> members_;
};

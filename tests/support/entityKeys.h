#pragma once
// The keys of entities, for comparing lists by what they hold and in which order.

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

// The originalID of every entity of a list (of pointers), in list order.
template <class Entities> QStringList OriginalIDs(const Entities& entities) {
    QStringList keys;
    for (const auto* entity : entities)
        keys.append(entity->originalID);
    return keys;
}

// The originalIDs joined by blanks, for an expected list written as one short text.
template <class Entities> QString JoinedOriginalIDs(const Entities& entities) {
    return OriginalIDs(entities).join(u' ');
}

// The entity of the list with the ERP key; a list without one ends the test with an exception
// naming the key.
template <class List> auto& EntityByKey(List& list, const char* key) {
    auto* entity = list.GetItemByOrigID(QString::fromUtf8(key));
    if (!entity)
        throw std::runtime_error(std::string("no entity with the key ") + key);
    return *entity;
}

#pragma once
// The keys of entities, for comparing lists by what they hold and in which order.

#include <QStringList>

// The originalID of every entity of a list (of pointers), in list order.
template <class Entities> QStringList OriginalIDs(const Entities& entities) {
    QStringList keys;
    for (const auto* entity : entities)
        keys.append(entity->originalID);
    return keys;
}

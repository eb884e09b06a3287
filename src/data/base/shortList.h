#pragma once
// Lists of links that mostly hold one entry: the suppliers of a requirement with their
// quantities, the primary orders a process reaches. Appended to through AppendToShortList, the
// first entry takes a block of its own size instead of room for two; the list grows as any
// other after that.

#include <QList>
#include <type_traits>

template <class T> void AppendToShortList(QList<T>& list, const std::type_identity_t<T>& value) {
    if (list.isEmpty())
        list.reserve(1);
    list.append(value);
}

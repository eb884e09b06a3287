#pragma once
// A set over an enumeration whose values count from 0 to count - 1, walked in ascending
// ordinal order (the order in which the program writes a set as text).

#include "foundation/defaultedComparison.h"

#include <QList>
#include <bitset>
#include <cstddef>
#include <initializer_list>

template <class E, std::size_t count> class TEnumSet {
public:
    TEnumSet() = default;
    TEnumSet(std::initializer_list<E> members) {
        for (E member : members)
            Include(member);
    }

    // A value outside the enumeration is a programming error: std::out_of_range.
    void Include(E member) { bits_.set(Ordinal(member)); }
    void Exclude(E member) { bits_.reset(Ordinal(member)); }
    bool Contains(E member) const { return Ordinal(member) < count && bits_[Ordinal(member)]; }
    bool IsEmpty() const { return bits_.none(); }
    int Count() const { return static_cast<int>(bits_.count()); }

    QList<E> Members() const {
        QList<E> members;
        for (std::size_t ordinal = 0; ordinal < count; ++ordinal)
            if (bits_[ordinal])
                members.append(static_cast<E>(ordinal));
        return members;
    }

    friend bool operator==(const TEnumSet&, const TEnumSet&) VIEWER_DEFAULTED_COMPARISON;

private:
    static std::size_t Ordinal(E member) { return static_cast<std::size_t>(member); }

    std::bitset<count> bits_;
};

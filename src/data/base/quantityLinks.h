#pragma once
// Links to entities that each carry a quantity: the suppliers of a requirement with the
// quantity each covers, the requirements a process covers with the quantity it covers of each.
// A link and its quantity lie side by side in one list, so that a link is one entry of one
// block instead of an entry in each of two parallel lists. Readers see the two halves as lists
// of their own, at the same index: Targets() the linked entities, Quantities() the quantities.

#include "data/base/shortList.h"
#include "foundation/defaultedComparison.h"

#include <QList>
#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

template <class T> struct TviewerQuantityLink {
    T* target = nullptr;
    double quantity = 0;
};

// One half of a list of links, read like a const QList of its values (by value: pointers or
// quantities). It refers to the list and is valid while the list is not changed.
template <class Link, auto Member> class TviewerLinkColumn {
public:
    using value_type = std::remove_cvref_t<decltype(std::declval<const Link&>().*Member)>;
    using size_type = qsizetype;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TviewerLinkColumn::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        explicit const_iterator(const Link* at) : at_(at) {}
        value_type operator*() const { return at_->*Member; }
        value_type operator[](difference_type offset) const { return at_[offset].*Member; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        const_iterator& operator+=(difference_type offset) {
            at_ += offset;
            return *this;
        }
        const_iterator& operator-=(difference_type offset) {
            at_ -= offset;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type offset) {
            return it += offset;
        }
        friend const_iterator operator+(difference_type offset, const_iterator it) {
            return it += offset;
        }
        friend const_iterator operator-(const_iterator it, difference_type offset) {
            return it -= offset;
        }
        friend difference_type operator-(const_iterator a, const_iterator b) {
            return a.at_ - b.at_;
        }
        friend bool operator==(const_iterator, const_iterator) VIEWER_DEFAULTED_COMPARISON;
        friend std::strong_ordering operator<=>(const_iterator,
                                                const_iterator) VIEWER_DEFAULTED_COMPARISON;

    private:
        const Link* at_ = nullptr;
    };
    using iterator = const_iterator;

    explicit TviewerLinkColumn(const QList<Link>& links) : links_(&links) {}

    qsizetype size() const { return links_->size(); }
    bool isEmpty() const { return links_->isEmpty(); }
    bool empty() const { return links_->isEmpty(); }
    value_type operator[](qsizetype index) const { return (*links_)[index].*Member; }
    value_type at(qsizetype index) const { return links_->at(index).*Member; }
    value_type first() const { return links_->first().*Member; }
    value_type last() const { return links_->last().*Member; }
    // The value at the index; outside the list a value-initialised one, as QList::value.
    value_type value(qsizetype index) const {
        return index >= 0 && index < size() ? at(index) : value_type{};
    }
    template <class Probe> qsizetype indexOf(const Probe& probe) const {
        for (qsizetype index = 0; index < size(); ++index)
            if (at(index) == probe)
                return index;
        return -1;
    }
    template <class Probe> bool contains(const Probe& probe) const { return indexOf(probe) >= 0; }
    // A list of its own, for a caller that changes the links while it walks them.
    QList<value_type> ToList() const { return QList<value_type>(begin(), end()); }

    const_iterator begin() const { return const_iterator(links_->constData()); }
    const_iterator end() const { return const_iterator(links_->constData() + links_->size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    const QList<Link>* links_;
};

template <class T> class TviewerQuantityLinks {
public:
    using Link = TviewerQuantityLink<T>;
    using TargetColumn = TviewerLinkColumn<Link, &Link::target>;
    using QuantityColumn = TviewerLinkColumn<Link, &Link::quantity>;

    TargetColumn Targets() const { return TargetColumn(links_); }
    QuantityColumn Quantities() const { return QuantityColumn(links_); }

    qsizetype Count() const { return links_.size(); }
    bool IsEmpty() const { return links_.isEmpty(); }
    // The position of the first link to the target, -1 when none.
    qsizetype IndexOf(const T* target) const { return Targets().indexOf(target); }
    double& QuantityAt(qsizetype at) { return links_[at].quantity; }

    // Most lists hold one link.
    void Append(T* target, double quantity) { AppendToShortList(links_, {target, quantity}); }
    T* TakeAt(qsizetype at) { return links_.takeAt(at).target; }
    // Removes the first link to the target; whether there was one.
    bool RemoveFirst(const T* target) {
        const qsizetype at = IndexOf(target);
        if (at < 0)
            return false;
        links_.removeAt(at);
        return true;
    }
    // Removes every link to the target.
    void RemoveAll(const T* target) {
        links_.removeIf([target](const Link& link) { return link.target == target; });
    }

private:
    QList<Link> links_;
};

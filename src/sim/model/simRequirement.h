#pragma once
// The resource requirements of a simulated operation: the resources each may take, shared
// between requirements with the same choice, and the free-resource search over them.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class TviewerSimAG;
class TviewerSimResource;

// The resources a requirement may take, in preference order, read like a const QList. Most
// requirements of a model may take one resource alone, or one of a few lists that many
// operations have: the list lies in a block that every requirement with the same resources
// shares, counted, and each requirement keeps a pointer to it.
class TviewerSimResourceChoice {
public:
    using TList = QList<TviewerSimResource*>;
    using const_iterator = TList::const_iterator;

    TviewerSimResourceChoice() = default;
    // A block of its own for the list, shared with the copies of this choice.
    TviewerSimResourceChoice(TList resources);
    TviewerSimResourceChoice(std::initializer_list<TviewerSimResource*> resources)
        : TviewerSimResourceChoice(TList(resources)) {}
    TviewerSimResourceChoice(const TviewerSimResourceChoice& other) : block_(other.block_) {
        if (block_)
            ++block_->users;
    }
    TviewerSimResourceChoice(TviewerSimResourceChoice&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    TviewerSimResourceChoice& operator=(TviewerSimResourceChoice other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~TviewerSimResourceChoice() { Release(); }

    const TList& List() const { return block_ ? block_->resources : None(); }
    operator const TList&() const { return List(); }

    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }
    qsizetype size() const { return List().size(); }
    qsizetype count() const { return List().size(); }
    bool isEmpty() const { return List().isEmpty(); }
    TviewerSimResource* first() const { return List().first(); }
    TviewerSimResource* operator[](qsizetype index) const { return List()[index]; }
    TviewerSimResource* value(qsizetype index) const { return List().value(index); }
    bool contains(const TviewerSimResource* resource) const { return List().contains(resource); }

private:
    struct TBlock {
        TList resources;
        int users = 1;
    };
    static const TList& None();
    void Release() {
        if (block_ && --block_->users == 0)
            delete block_;
    }

    TBlock* block_ = nullptr; // nullptr: none
};

// Hands out one choice per distinct list of resources while a model is built, so that the
// requirements with the same possible resources share one block.
class TviewerSimResourceChoices {
public:
    TviewerSimResourceChoice Get(const TviewerSimResourceChoice::TList& resources);

private:
    QHash<TviewerSimResourceChoice::TList, TviewerSimResourceChoice> known_;
};

struct TviewerSimRequiredResourceRun {
    TviewerSimResource* workingRes = nullptr;    // nullptr until chosen
    TviewerSimResource* firstPlaceRes = nullptr; // found by the last free-resource search
    // Volume its operation booked on workingRes until it ends; freed at the end exactly.
    double volumeHeld = 0;
    // Last, so that the requirement's own flag takes the room behind it.
    bool firstIsAvailNow = false;

    bool operator==(const TviewerSimRequiredResourceRun&) const VIEWER_DEFAULTED_COMPARISON;
};

// One resource requirement of a simulated operation. The operation holds it in its list of
// requirements and hands itself to the requirement's searches.
class TviewerSimRequiredResource : public TviewerSimRequiredResourceRun {
private:
    friend class TviewerSimRequiredResourceList;
    // It is the requirement a list holds in place (TviewerSimRequiredResourceList::first_).
    bool heldInPlace_ = false;

public:
    // Shared with the other requirements that may take the same resources.
    TviewerSimResourceChoice possibleResources;
    TviewerSimResource* ResourcePreSim = nullptr; // the resource it had before the run

    // --- Free-resource search (simResource.cpp) -----------------------------------------
    // `owner` is the operation whose requirement this is.

    // Looks for the possible resource the owner operation can start on now, else the one that
    // frees first: sets firstPlaceRes and firstIsAvailNow. With aCheckFirstPlaces a resource
    // whose queue is headed by another operation does not count as free. Returns currTime, the
    // time that resource frees, or 0 when none.
    TDateTime SetNextFreeRes(const TviewerSimAG& owner, bool aCheckFirstPlaces, TDateTime currTime);
    // Whether a possible resource can take the owner operation at its queue head now.
    bool SetFirstPlaceRes(const TviewerSimAG& owner, TDateTime currTime) {
        return SetNextFreeRes(owner, true, currTime) > 0;
    }
    // Whether SetFirstPlaceRes refuses the owner before it looks at any queue or capacity
    // record (ClosedToOwnerByFirstPlaces); clears the search's result as it would then.
    bool RefusesByFirstPlaces(const TviewerSimAG& owner);

private:
    // Whether no possible resource can be open to the owner when only queue heads may take a
    // free resource: it heads no queue, and every possible resource is limited and holds no
    // capacity for particular operations. Looks at no queue and no capacity record.
    bool ClosedToOwnerByFirstPlaces(const TviewerSimAG& owner) const;
};

// The requirements of an operation, owned, in the order they were added. The first, which most
// operations need alone, lies in the list itself, so that the model build allocates nothing for
// an operation with one requirement; a second one makes a block of pointers to the further
// ones, each in a block of its own. The list is part of every simulated operation, so
// it stays small. A requirement keeps its address while the list holds it.
class TviewerSimRequiredResourceList {
public:
    // Steps through the requirements by index: O(1) per step.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TviewerSimRequiredResource*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TviewerSimRequiredResource*;

        const_iterator() = default;
        const_iterator(const TviewerSimRequiredResourceList* list, int index)
            : list_(list), index_(index) {}
        TviewerSimRequiredResource* operator*() const { return list_->At(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator&,
                               const const_iterator&) VIEWER_DEFAULTED_COMPARISON;

    private:
        const TviewerSimRequiredResourceList* list_ = nullptr;
        int index_ = 0;
    };

    TviewerSimRequiredResourceList() = default;
    TviewerSimRequiredResourceList(const TviewerSimRequiredResourceList&) = delete;
    TviewerSimRequiredResourceList& operator=(const TviewerSimRequiredResourceList&) = delete;

    int Count() const {
        return further_ ? 1 + static_cast<int>(further_->size()) : first_.heldInPlace_ ? 1 : 0;
    }
    bool IsEmpty() const { return !first_.heldInPlace_; }
    // Out of range raises std::out_of_range.
    TviewerSimRequiredResource* operator[](int index) const {
        if (index < 0 || index >= Count())
            OutOfRange();
        return At(index);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }

    // Appends a new requirement and returns it.
    TviewerSimRequiredResource* Add();
    // Frees every requirement.
    void Clear();
    // Whether some requirement had the resource before the run.
    bool IsResPreSim(const TviewerSimResource* aResource) const {
        return std::any_of(begin(), end(), [aResource](const TviewerSimRequiredResource* req) {
            return req->ResourcePreSim == aResource;
        });
    }

private:
    [[noreturn]] static void OutOfRange();

    // The requirement at a valid index. The list hands out its requirements for changing, like
    // those it holds in blocks of their own.
    TviewerSimRequiredResource* At(int index) const {
        return index == 0 ? const_cast<TviewerSimRequiredResource*>(&first_)
                          : (*further_)[static_cast<std::size_t>(index - 1)].get();
    }

    TviewerSimRequiredResource first_; // in use while heldInPlace_
    // All but the first; made with the second requirement.
    std::unique_ptr<std::vector<std::unique_ptr<TviewerSimRequiredResource>>> further_;
};

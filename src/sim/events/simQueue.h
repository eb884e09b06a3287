#pragma once
// Resource queues of the simulation. An operation that becomes available stands in the queue of
// every possible resource of every requirement it has, and leaves all of them when it starts
// anywhere. A queue offers its operations by priority, or by their existing sequence while the
// resource's frozen zone is in force. Beside the queue a resource keeps a few small ordered
// lists: positions by setup time, running operations by end, start times of packages.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

class TviewerDataAltRes;
class TviewerDataPaket;
class TviewerSimAG;
class TviewerSimQueue;
class TviewerSimRequiredResource;
class TviewerSimResource;

// What a queue orders a position by besides its priority, taken when the operation is queued:
// while it waits, probing for a start moves its data operation's StartIst, and its place must
// not move with it.
struct TviewerSimQueueKey {
    double ResourceSeqNo = 0; // 0: no place in the resource's sequence
    TDateTime StartIst = 0;
    TDateTime Liefertermin = 0; // of the operation's order; only under vsmOrderPrio, else 0
    qint32 ID = 0;              // of the data operation
};

// One position of one operation in one queue. The same object stands in the resource's queue,
// which owns it, and in the operation's QueuePositions. What orders the queue comes first, with
// the operation, so that the halving search of an insertion reads one cache line of each
// position it probes.
class TviewerSimQueuePos {
public:
    double prio = 0; // the priority it was queued with
    TviewerSimQueueKey key;
    int insertNo = 0; // numbered by the resource's queue; 0 in the frozen queue
    // Positions that stood in the queue when its frozen zone melted keep their insertion order
    // among equal priorities, ahead of later arrivals (which have the largest rank).
    int meltRank = std::numeric_limits<int>::max();
    TviewerSimAG* AG = nullptr;
    TviewerSimQueue* Queue = nullptr;
    TviewerSimRequiredResource* requieredRes = nullptr; // the requirement it stands there for
    int realQueuePos = 0; // its index, recorded when the setup list is built
    bool altTimesKnown = false;
    bool closingKnown = false;
    TDateTime t_r = 0; // setup time after the compare operation
    // The alternative combination whose times a selection round here gives the operation
    // (nullptr: none), once altTimesKnown.
    const TviewerDataAltRes* altTimes = nullptr;
    // The operation's first requirement besides the one this resource serves (nullptr: the
    // resource serves none), which the special planning searches a free resource for first;
    // once closingKnown.
    TviewerSimRequiredResource* closingRequirement = nullptr;
};

// An operation's positions in the resource queues; the queues own them. Its order carries no
// meaning: the list is only walked to leave every queue. Most operations wait in one or two
// queues: their positions are kept in place, so that becoming available and starting allocate
// no list. The list is part of every simulated operation, so it keeps its count and room in
// 32 bits each beside the two places, which a longer list's block takes over.
class TviewerSimQueuePosList {
public:
    using value_type = TviewerSimQueuePos*;
    using const_iterator = TviewerSimQueuePos* const*;

    TviewerSimQueuePosList() : inPlace_{} {}
    TviewerSimQueuePosList(const TviewerSimQueuePosList& other);
    TviewerSimQueuePosList(TviewerSimQueuePosList&& other) noexcept;
    TviewerSimQueuePosList& operator=(const TviewerSimQueuePosList& other);
    TviewerSimQueuePosList& operator=(TviewerSimQueuePosList&& other) noexcept;
    ~TviewerSimQueuePosList() { FreeBlock(); }

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    TviewerSimQueuePos* operator[](qsizetype index) const { return begin()[index]; }
    TviewerSimQueuePos* first() const { return begin()[0]; }
    const_iterator begin() const { return OnBlock() ? block_ : inPlace_; }
    const_iterator end() const { return begin() + size_; }

    void append(TviewerSimQueuePos* pos);
    // Makes room for `count` positions, so that as many appends move nothing.
    void reserve(qsizetype count);
    // Takes out the first occurrence, keeping the others in order; false when there is none.
    bool removeOne(const TviewerSimQueuePos* pos);

    friend bool operator==(const TviewerSimQueuePosList& a, const TviewerSimQueuePosList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr quint32 InPlace = 2;

    bool OnBlock() const { return capacity_ > InPlace; }
    TviewerSimQueuePos** Items() { return OnBlock() ? block_ : inPlace_; }
    void FreeBlock() {
        if (OnBlock())
            delete[] block_;
    }
    // Moves the positions into a block of `capacity` places (more than InPlace).
    void Grow(quint32 capacity);

    union {
        TviewerSimQueuePos* inPlace_[InPlace];
        TviewerSimQueuePos** block_;
    };
    quint32 size_ = 0;
    quint32 capacity_ = InPlace;
};

// The positions of a resource's queue, owned and ordered: by priority, or in frozen order while
// the resource's frozen zone is in force. Each position gets the next insertion number, which
// ends every key, so that the order is total: a position is found by a halving search, O(log n),
// even where thousands of positions share a priority. Its own changes keep each operation's
// count of the queues it heads (queuesHeaded).
//
// The list holds plain pointers and frees a position itself when it deletes it: queues of
// thousands of positions are shifted on every insertion and removal, and plain pointers move
// as one block of memory where owning pointers would be moved one by one.
class TviewerSimQueuePosObjectList {
public:
    using const_iterator = std::vector<TviewerSimQueuePos*>::const_iterator;

    explicit TviewerSimQueuePosObjectList(TviewerSimResource& aOwnerRes) : ownerRes(aOwnerRes) {}
    // Frees the positions without looking at their operations, which may be gone already.
    ~TviewerSimQueuePosObjectList();
    TviewerSimQueuePosObjectList(const TviewerSimQueuePosObjectList&) = delete;
    TviewerSimQueuePosObjectList& operator=(const TviewerSimQueuePosObjectList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TviewerSimQueuePos* operator[](int index) const {
        return items_.at(static_cast<std::size_t>(index));
    }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Numbers the position and inserts it behind every position whose key is not greater.
    // O(log n) to search, O(n) to shift.
    TviewerSimQueuePos& InsertByPrio(std::unique_ptr<TviewerSimQueuePos> aPos);
    // The index of the position; -1 when the list does not hold it. O(log n).
    int IndexOf(const TviewerSimQueuePos& aPos) const;
    // Into priority order when the frozen zone melts: priority, then insertion number.
    void SortByPrioAndInsert();
    // Frees the position at the index.
    void Delete(int index);
    // Frees every position; the list is empty before the first is freed.
    void Clear();

    int insertCounter = 0;
    TviewerSimResource& ownerRes;

private:
    // Whether a sorts before b in the order the list has now.
    bool Less(const TviewerSimQueuePos& a, const TviewerSimQueuePos& b) const;
    // The operation of the first position; nullptr for an empty list.
    TviewerSimAG* HeadAG() const;
    // Passes the count of headed queues from `before` to the operation that heads the list
    // now, after a change of the list.
    void PassHead(TviewerSimAG* before);

    std::vector<TviewerSimQueuePos*> items_; // owned
};

// The queue of one resource.
class TviewerSimQueue {
public:
    explicit TviewerSimQueue(TviewerSimResource& aResource)
        : Resource(aResource), Positions(aResource) {}
    TviewerSimQueue(const TviewerSimQueue&) = delete;
    TviewerSimQueue& operator=(const TviewerSimQueue&) = delete;

    // Queues the operation for the requirement: with its group's priority, and less the
    // priority difference of its alternative resource under the lead-time model. An operation
    // that was on another resource before the run waits in the frozen queue while the zone
    // keeps the order.
    void Enqueue(TviewerSimAG& newAG, TviewerSimRequiredResource& requiredRes);
    // Whether the operation has a position in Positions (not the frozen queue); searches the
    // operation's own positions.
    bool IsInQueue(const TviewerSimAG& aSearchAG) const;
    // The operation at the index, after it has left every queue.
    TviewerSimAG& Dequeue(int index);
    // Takes the position out of Positions and the resource's setup list and frees it; nothing
    // when the queue does not hold it.
    void Remove(const TviewerSimQueuePos& aPos);
    // Queues again, now by priority, every operation of the frozen queue that has not started,
    // and empties the frozen queue.
    void MeltFrozenQueue();
    // Empties both lists and the resource's setup list; the operations forget their positions
    // here.
    void Clear();

    TviewerSimResource& Resource;
    TviewerSimQueuePosObjectList Positions;
    // Operations that wait for the melt, in arrival order.
    std::vector<std::unique_ptr<TviewerSimQueuePos>> frozenQueue;
};

// Queue positions by setup time t_r, equal times in insertion order.
class TviewerSimQueueSetupList : public QList<TviewerSimQueuePos*> {
public:
    // O(log n) to search.
    void AddInOrder(TviewerSimQueuePos& aQueuePos);
};

// Running operations by their data operation's resultEndTime, equal ends in insertion order.
// A plain vector: every start and end of an operation changes the list of its resources, and
// the list is never shared.
class TviewerSimAGdoneList : public std::vector<TviewerSimAG*> {
public:
    // O(log n) to search.
    void AddByEndTime(TviewerSimAG& newAG);
    // Takes the operation out; nothing when it is not in the list.
    void Remove(const TviewerSimAG& AG);
};

// When a running package started on the resource.
class TviewerSimPackageStart {
public:
    TviewerDataPaket* origPackage = nullptr;
    TDateTime startTime = 0;

    bool operator==(const TviewerSimPackageStart&) const VIEWER_DEFAULTED_COMPARISON;
};

// The start records of the running packages, held by value.
class TviewerSimPackageStartList : public QList<TviewerSimPackageStart> {
public:
    void AddPackage(TviewerDataPaket* aPackage, TDateTime aStartTime);
    // Deletes the first record of the package; nothing when there is none.
    void DeletePackage(const TviewerDataPaket* aPackage);
    // The first record of the package; nullptr when none. Valid until the list changes.
    TviewerSimPackageStart* GetByPackage(const TviewerDataPaket* aPackage);

private:
    qsizetype IndexOfPackage(const TviewerDataPaket* aPackage) const;
};

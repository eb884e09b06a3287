#pragma once
// The events of the scheduling simulation and the time-ordered list the event loop empties.

#include "foundation/dateTime.h"

#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <limits>
#include <variant>
#include <vector>

class TviewerSimAG;
class TviewerSimOrder;
class TviewerSimProcess;
class TviewerSimResource;

// What an event does; the declaration order is the order of the handlers' table.
enum class TEventType : quint8 {
    etSimMelt,           // resource: its frozen zone ends
    etResAvailable,      // resource: becomes available, one check per free unit
    etResCheck,          // resource: try to start operations on it
    etAGVolumeClear,     // volume reservation: a day's reservation ends
    etAGdone,            // operation: ends
    etAGavailable,       // operation: may be queued
    etFixedAGstart,      // operation: a fixed operation starts
    etSameResAGstart,    // operation: follows its predecessor on the same resource
    etSkipEmptyOrder,    // order: an order without operations passes through
    etSubProcDone,       // process: one of its sub-processes has finished
    etRemoveRecentGroup, // resource: the oldest recent package is forgotten
    etNonAGprocStart,    // process: a purchase, transfer or project process is scheduled
    etNonAGprocDone,     // process: that process ends
    etReleaseResource,   // resource: a unit is released after tear-down
    etSoftFixAGStart,    // operation: an operation of a softly fixed order starts as planned
    etSimDone            // none: the open setup operations are released
};

// Volume booked on a resource for one day; the etAGVolumeClear event that ends it carries it.
struct TviewerSimVolumeReservation {
    TviewerSimResource* Resource = nullptr;
    double reservedVolume = 0;
};

// One event: when it happens, what happens, and the object it concerns. Plain data, so that
// the event list moves it as a block of bytes.
class TviewerSimEvent {
public:
    using TAffectedObject = std::variant<std::monostate, TviewerSimResource*, TviewerSimProcess*,
                                         TviewerSimVolumeReservation>;

    TviewerSimEvent() = default;
    TviewerSimEvent(TDateTime time, TEventType eventType, TAffectedObject affected)
        : Time(time), EventType(eventType), affectedObject(affected) {}

    // The object as the kind the event type names; nullptr when it is of another kind. AG()
    // and Order() are defined with the simulated processes (sim.h).
    TviewerSimResource* Resource() const { return ObjectAs<TviewerSimResource*>(); }
    TviewerSimProcess* Process() const { return ObjectAs<TviewerSimProcess*>(); }
    TviewerSimAG* AG() const;
    TviewerSimOrder* Order() const;
    // The reservation of an etAGVolumeClear event; nullptr for another event.
    const TviewerSimVolumeReservation* VolumeReservation() const {
        return std::get_if<TviewerSimVolumeReservation>(&affectedObject);
    }

    TDateTime Time = 0;
    TEventType EventType = TEventType::etSimDone;
    TAffectedObject affectedObject;

private:
    template <class Pointer> Pointer ObjectAs() const {
        const auto* object = std::get_if<Pointer>(&affectedObject);
        return object ? *object : nullptr;
    }
};

// The events still to come, ordered by time and, among equal times, by insertion: a binary
// heap keyed by (time, insertion number), O(log n) per insertion and removal. The simulation
// done event is a sentinel that comes after every timed event, however late.
//
// Most events are asked for at the current time (a resource check for every queue an operation
// joins). They wait in a plain first-in first-out line beside the heap, O(1) each: every event
// of the heap at the current time was listed before that time became current, so it comes
// before them, and every other event of the heap comes later.
//
// Simulation time never runs backwards: an event asked for before the time of the last event
// taken out is moved to that time, and so runs after the events of that time already listed.
class TviewerSimEventList {
public:
    // Inserts the event at its place (its Time raised to the current time when earlier).
    void AddInOrder(TviewerSimEvent newEvent);
    // Inserts the simulation done event, which comes after every timed event.
    void AddSimDone();
    // Takes the first event out; the simulation done event gets the current time. The list must
    // not be empty.
    TviewerSimEvent TakeFirst();

    bool IsEmpty() const { return heap_.empty() && atCurrentTime_.empty(); }
    int Count() const { return static_cast<int>(heap_.size() + atCurrentTime_.size()); }
    // Frees every event and the memory the list held them in, and forgets the current time.
    void Clear();

private:
    // The heap orders small keys; the events stay in their slots until they are taken, so
    // that sifting moves 16 bytes instead of an event. The key holds its time as TimeOrder
    // gives it, so that the many comparisons of a sift compare integers, and then its
    // insertion number with the event's slot in the low SlotBits bits: the insertion number
    // decides among equal times, and the slot never does, as insertion numbers differ. The
    // simulation done event's key time is infinite.
    struct TKey {
        std::uint64_t timeOrder = 0;
        std::uint64_t insertNoAndSlot = 0;
    };
    static constexpr int SlotBits = 24;
    // Far beyond any run: slots for 16 million waiting events, and a million million events.
    static constexpr std::uint64_t MaxSlots = std::uint64_t{1} << SlotBits;
    static constexpr std::uint64_t MaxInsertNo = std::uint64_t{1} << (64 - SlotBits);
    // The heap keeps its greatest key at the front; the earliest event must be "greatest". A
    // function object rather than a function, so that the heap algorithms inline it.
    struct TComesLater {
        bool operator()(const TKey& a, const TKey& b) const {
            return a.timeOrder != b.timeOrder ? a.timeOrder > b.timeOrder
                                              : a.insertNoAndSlot > b.insertNoAndSlot;
        }
    };
    // An integer that orders as the time does: the bits of a time that is not negative with
    // the sign bit set, those of a negative one inverted (-0 counts as 0; no time is NaN).
    static std::uint64_t TimeOrder(TDateTime time);
    void Push(TDateTime keyTime, TviewerSimEvent newEvent);

    static constexpr TDateTime NoTime = -std::numeric_limits<TDateTime>::infinity();

    std::vector<TKey> heap_;
    std::vector<TviewerSimEvent> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::deque<TviewerSimEvent> atCurrentTime_; // listed at currentTime_, in insertion order
    std::uint64_t insertCounter_ = 0;
    TDateTime currentTime_ = NoTime;                 // of the last event taken out
    std::uint64_t currentOrder_ = TimeOrder(NoTime); // of currentTime_
};

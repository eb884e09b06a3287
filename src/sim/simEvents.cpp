// The event list: a binary heap keyed by (time, insertion number).

#include "sim/simEvents.h"

#include "sim/sim.h"

#include <algorithm>
#include <limits>

// get_if yields nullptr when the event holds another kind of object, so asking the wrong kind is
// harmless and returns nullptr.
TviewerSimResource* TviewerSimEvent::Resource() const {
    const auto* resource = std::get_if<TviewerSimResource*>(&affectedObject);
    return resource ? *resource : nullptr;
}

TviewerSimProcess* TviewerSimEvent::Process() const {
    const auto* process = std::get_if<TviewerSimProcess*>(&affectedObject);
    return process ? *process : nullptr;
}

TviewerSimAG* TviewerSimEvent::AG() const {
    TviewerSimProcess* process = Process();
    return process ? process->AsAG() : nullptr;
}

TviewerSimOrder* TviewerSimEvent::Order() const {
    TviewerSimProcess* process = Process();
    return process ? process->AsOrder() : nullptr;
}

// Ownership passes to the caller. The event keeps an emptied pointer, so a second call returns
// nullptr.
std::unique_ptr<TviewerSimVolumeReservation> TviewerSimEvent::TakeVolumeReservation() {
    auto* reservation = std::get_if<std::unique_ptr<TviewerSimVolumeReservation>>(&affectedObject);
    return reservation ? std::move(*reservation) : nullptr;
}

// --- Event list ---------------------------------------------------------------------------

bool TviewerSimEventList::ComesLater(const TEntry& a, const TEntry& b) {
    // The standard heap keeps its greatest element in front, so "later" counts as smaller and the
    // earliest event surfaces. The sentinel is compared before the time and therefore stays behind
    // every ordinary event.
    if (a.sentinel != b.sentinel)
        return a.sentinel;
    if (a.event.Time != b.event.Time)
        return a.event.Time > b.event.Time;
    // Events of equal time leave in the order they were added.
    return a.insertNo > b.insertNo;
}

void TviewerSimEventList::Push(TEntry entry) {
    entry.insertNo = insertCounter_++;
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), ComesLater);
}

void TviewerSimEventList::AddInOrder(TviewerSimEvent newEvent) {
    // An event never lies before the clock: at time 10, one meant for 8 is queued for 10, behind
    // those already waiting there.
    newEvent.Time = std::max(newEvent.Time, currentTime_);
    Push({false, 0, std::move(newEvent)});
}

void TviewerSimEventList::AddSimDone() {
    Push({true, 0, TviewerSimEvent(currentTime_, TEventType::etSimDone, std::monostate())});
}

// The list must not be empty. pop_heap moves the earliest entry to the back, where it can be moved
// out.
TviewerSimEvent TviewerSimEventList::TakeFirst() {
    std::pop_heap(heap_.begin(), heap_.end(), ComesLater);
    TEntry first = std::move(heap_.back());
    heap_.pop_back();
    // The simulation done event happens at the current time, which it does not move.
    if (first.sentinel)
        first.event.Time = currentTime_;
    else
        currentTime_ = first.event.Time;
    return std::move(first.event);
}

void TviewerSimEventList::Clear() {
    heap_.clear();
    insertCounter_ = 0;
    currentTime_ = NoTime;
}

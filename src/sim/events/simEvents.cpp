// The event list: a binary heap keyed by (time, insertion number).

#include "sim/events/simEvents.h"

#include "sim/sim.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_copyable_v<TviewerSimEvent>,
              "the event list moves events as blocks of bytes");

// --- Event list ---------------------------------------------------------------------------

std::uint64_t TviewerSimEventList::TimeOrder(TDateTime time) {
    constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;
    // Adding 0.0 turns -0 into +0; otherwise the two would get different keys, though they are
    // equal times.
    const auto bits = std::bit_cast<std::uint64_t>(time + 0.0);
    // Inverting a negative time reverses its order, as larger magnitudes have larger bits: -2, -1,
    // 0 and 1 give keys that start with hex 3FFF, 400F, 8000 and BFF0.
    return (bits & SignBit) != 0 ? ~bits : bits | SignBit;
}

void TviewerSimEventList::Push(TDateTime keyTime, TviewerSimEvent newEvent) {
    // Both limits are tested before anything changes, so this throw leaves the list as it was.
    if (insertCounter_ == MaxInsertNo || (freeSlots_.empty() && slots_.size() == MaxSlots))
        throw std::length_error("the simulation's event list is full");
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(newEvent);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = newEvent;
    }
    // Insertion 3 in slot 5 gives 3 * 2^24 + 5 = 50331653, which every later insertion exceeds
    // whatever its slot.
    heap_.push_back({TimeOrder(keyTime), insertCounter_++ << SlotBits | slot});
    std::push_heap(heap_.begin(), heap_.end(), TComesLater());
}

void TviewerSimEventList::AddInOrder(TviewerSimEvent newEvent) {
    // Until a first timed event is taken the current time is minus infinity, so finite times all
    // go to the heap.
    newEvent.Time = std::max(newEvent.Time, currentTime_);
    const TDateTime time = newEvent.Time;
    if (time == currentTime_)
        atCurrentTime_.push_back(newEvent);
    else
        Push(time, newEvent);
}

void TviewerSimEventList::AddSimDone() {
    Push(std::numeric_limits<TDateTime>::infinity(),
         TviewerSimEvent(currentTime_, TEventType::etSimDone, std::monostate()));
}

TviewerSimEvent TviewerSimEventList::TakeFirst() {
    // With the current time at 5 and the heap holding keys for 5 and 7, the 5 leaves first, then
    // the waiting line, then the 7.
    if (!atCurrentTime_.empty() && (heap_.empty() || heap_.front().timeOrder != currentOrder_)) {
        TviewerSimEvent event = atCurrentTime_.front();
        atCurrentTime_.pop_front();
        return event;
    }
    std::pop_heap(heap_.begin(), heap_.end(), TComesLater());
    const TKey first = heap_.back();
    heap_.pop_back();
    const auto slot = static_cast<std::uint32_t>(first.insertNoAndSlot & (MaxSlots - 1));
    // Copied out before the slot is freed, as the next Push may overwrite it.
    TviewerSimEvent event = slots_[slot];
    freeSlots_.push_back(slot);
    // The simulation done event happens at the current time, which it does not move.
    if (event.EventType == TEventType::etSimDone)
        event.Time = currentTime_;
    else
        std::tie(currentTime_, currentOrder_) = std::pair(event.Time, first.timeOrder);
    return event;
}

void TviewerSimEventList::Clear() {
    // A fresh list, so that the vectors give their blocks back: assigning {} to a vector would
    // take the initializer-list assignment, which keeps the capacity.
    *this = TviewerSimEventList();
}

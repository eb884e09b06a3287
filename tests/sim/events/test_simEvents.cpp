// The event list against a plain model of it: a list kept sorted by inserting each event after
// every event of the same or an earlier time, taking events from the front, and moving an event
// asked for in the past to the time of the last event taken.
#include "sim/events/simEvents.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr TDateTime SimDone = std::numeric_limits<TDateTime>::infinity();

// An event of the list, told apart by the number in its reservation.
TviewerSimEvent NumberedEvent(TDateTime time, int number) {
    TviewerSimVolumeReservation reservation;
    reservation.reservedVolume = number;
    return TviewerSimEvent(time, TEventType::etAGVolumeClear, reservation);
}

struct Taken {
    TDateTime time = 0;
    int number = 0; // -1: the simulation done event
    bool operator==(const Taken&) const = default;
};

void PrintTo(const Taken& taken, std::ostream* out) {
    *out << "#" << taken.number << " at " << taken.time;
}

class SortedListModel {
public:
    void Add(TDateTime time, int number) {
        const TDateTime at = std::max(time, current_);
        const auto place = std::upper_bound(events_.begin(), events_.end(), at,
                                            [](TDateTime t, const Taken& e) { return t < e.time; });
        events_.insert(place, {at, number});
    }
    void AddSimDone() { events_.push_back({SimDone, -1}); }
    Taken TakeFirst() {
        Taken first = events_.front();
        events_.erase(events_.begin());
        if (first.number >= 0)
            current_ = first.time;
        else
            first.time = current_;
        return first;
    }
    bool IsEmpty() const { return events_.empty(); }

private:
    std::vector<Taken> events_;
    TDateTime current_ = -SimDone;
};

Taken TakeFirst(TviewerSimEventList& list) {
    TviewerSimEvent event = list.TakeFirst();
    if (event.EventType == TEventType::etSimDone)
        return {event.Time, -1};
    return {event.Time, static_cast<int>(event.VolumeReservation()->reservedVolume)};
}

// Random insertions at few distinct times (many ties, many in the past, negative ones and both
// zeros among them) and removals, with the simulation done event now and then.
TEST(EventList, TakesEventsInTheOrderOfASortedList) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TviewerSimEventList list;
        SortedListModel model;
        bool simDoneListed = false;
        int number = 0;
        for (int step = 0; step < 3000; ++step) {
            const unsigned dice = random() % 10;
            if (dice < 5) {
                TDateTime time = static_cast<int>(random() % 40) / 4.0 - 2;
                if (time == 0 && random() % 2 == 0)
                    time = -0.0;
                list.AddInOrder(NumberedEvent(time, number));
                model.Add(time, number++);
            } else if (dice == 5 && !simDoneListed) {
                list.AddSimDone();
                model.AddSimDone();
                simDoneListed = true;
            } else if (!model.IsEmpty()) {
                const Taken expected = model.TakeFirst();
                ASSERT_EQ(TakeFirst(list), expected) << "step " << step;
                simDoneListed = simDoneListed && expected.number >= 0;
            }
            ASSERT_EQ(list.IsEmpty(), model.IsEmpty());
        }
    }
}

TEST(EventList, EqualTimesInInsertionOrderAndThePastAtTheCurrentTime) {
    TviewerSimEventList list;
    list.AddInOrder(NumberedEvent(2, 0));
    list.AddSimDone();
    list.AddInOrder(NumberedEvent(1, 1));
    list.AddInOrder(NumberedEvent(2, 2));
    list.AddInOrder(NumberedEvent(1, 3));
    ASSERT_EQ(TakeFirst(list), (Taken{1, 1}));
    list.AddInOrder(NumberedEvent(0.5, 4)); // in the past
    list.AddInOrder(NumberedEvent(1, 5));   // at the current time

    std::vector<Taken> taken;
    while (!list.IsEmpty())
        taken.push_back(TakeFirst(list));

    EXPECT_EQ(taken, (std::vector<Taken>{{1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 2}, {2, -1}}));
}

} // namespace

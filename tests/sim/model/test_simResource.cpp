// What a simulated resource answers before an operation starts on it: the remaining working
// time, whether an operation fits into the working period, the volume hard limit, the
// capacity fixed operations will need, the free-resource search and the running list; and the
// list of an operation's requirements.
#include "sim/simResourcePlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Builds one entry for FixedParallelAGs: `units` in use from `from` till `till`. The volume stays
// 0 for tests that look at units alone.
TviewerDataParallelAG Lane(TDateTime from, TDateTime till, int units, double volume = 0) {
    TviewerDataParallelAG lane;
    lane.leftTime = from;
    lane.rightTime = till;
    lane.parallelAG = units;
    lane.usedVolume = volume;
    return lane;
}

void AddVolume(TviewerDataRessource& resource, TDateTime from, TDateTime till, double volume,
               double efficiency = 100) {
    // The list creates the element and takes it back by move, so `record` must be filled in before
    // Add and is empty afterwards. `efficiency` is in percent: 20 at 50 gives 10 to work with.
    std::unique_ptr<TviewerDataTimeValue> record = resource.Volumen.CreateElem();
    record->start = from;
    record->stop = till;
    record->SetFigures({volume, efficiency});
    resource.Volumen.Add(std::move(record));
}

// The member order matters. `m1` refers to an object that `fixture` creates and `data` to one
// reached through `m1`, so they have to be initialised in this sequence.
class SimResourceTest : public testing::Test {
protected:
    ResourcePlan fixture;
    TviewerSimResource& m1 = fixture.Resource("M1");
    TviewerDataRessource& data = *m1.origResource;
};

} // namespace

// --- Calendar -----------------------------------------------------------------------------

TEST_F(SimResourceTest, RemainingWorkingTimeKeepsNewWorkFromTheEndOfThePeriod) {
    fixture.MondayShift(m1);
    const struct {
        double remainDays;
        int hour, minute;
        bool working;
    } cases[] = {
        {0.1, 11, 0, true},   // 2.4 hours before 14:00 is still 13:24
        {0.1, 11, 36, true},  // exactly 14:00: still working
        {0.1, 12, 0, false},  // 14:24 lies past the end
        {0.1, 13, 59, false}, // 14:23 lies past the end
        {0, 13, 59, true},    // without a remaining time the calendar answers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remainDays << " at " << c.hour << ":" << c.minute);
        // A resource keeps the calendar's last answer, so each case gets a plan of its own.
        // Otherwise the answer of one case could decide the next.
        ResourcePlan plan;
        TviewerSimResource& resource = plan.Resource("M");
        plan.MondayShift(resource);
        resource.origResource->Restarbeitszeit = c.remainDays;
        TDateTime endShift = 0;
        EXPECT_EQ(resource.GetStatusByTime(endShift, At(0, c.hour, c.minute)), c.working);
        // The remaining time changes the returned answer but not the reported end. At 12:00 with
        // 0.1 days the result is false, yet `endShift` is still 14:00.
        EXPECT_NEAR(endShift, At(0, 14), OneMillisecond) << "the calendar's end of the state";
    }
}

TEST_F(SimResourceTest, TheCalendarsAnswerIsKeptWithinItsStateAndForgottenByAReset) {
    fixture.MondayShift(m1);
    TDateTime endShift = 0;
    ASSERT_TRUE(m1.GetStatusByTime(endShift, At(0, 10)));
    EXPECT_TRUE(m1.GetStatusByTime(endShift, At(0, 13)));
    EXPECT_NEAR(endShift, At(0, 14), OneMillisecond);
    EXPECT_FALSE(m1.GetStatusByTime(endShift, At(0, 5))) << "an earlier time asks the calendar";
    EXPECT_FALSE(m1.GetStatusByTime(endShift, At(0, 15))) << "a later state asks it too";
    // Asks for 10:00 once more so that the kept answer is the one for this time. Without it the
    // last answer kept would be that for 15:00, and the check after the reset would show nothing
    // about forgetting.
    ASSERT_TRUE(m1.GetStatusByTime(endShift, At(0, 10)));
    // A day off entered before the next run: what the run before was told no longer holds.
    fixture.plan.build.Exception(At(0, 0), At(1, 0), false, &data);
    fixture.sim.ResetModel();
    EXPECT_FALSE(m1.GetStatusByTime(endShift, At(0, 10)));
}

// The answer for one time does not hold up to the end of its shift: a day off of the factory
// calendar may begin within the shift without ending the shift's piece.
TEST_F(SimResourceTest, AFactoryDayOffWithinAShiftAnswersForItsOwnTime) {
    fixture.MondayShift(m1);
    fixture.plan.build.Exception(At(0, 11), At(0, 12), false);
    TDateTime endShift = 0;
    // This first call leaves an answer for the shift up to 14:00. The next one falls into the same
    // shift, so a kept answer used without a second look would wrongly say that 11:30 is working
    // time.
    ASSERT_TRUE(m1.GetStatusByTime(endShift, At(0, 10)));
    EXPECT_FALSE(m1.GetStatusByTime(endShift, At(0, 11, 30)));
}

TEST_F(SimResourceTest, TheWorkingPeriodKnowsWhereWorkBeginsAgain) {
    fixture.MondayShift(m1);
    data.Restarbeitszeit = 0.1;
    // 0.1 days are 2.4 hours, so 13:00 reaches 15:24, past the shift end at 14:00. The failed
    // check leaves behind the end it measured against and the start of the next period, which the
    // following lines read.
    EXPECT_FALSE(m1.CheckRemainTime(0, At(0, 13)));
    EXPECT_NEAR(m1.lastCheckRemainTime, At(0, 14), OneMillisecond);
    EXPECT_FALSE(m1.lastCheckRemainIsActive);
    EXPECT_NEAR(m1.nextActiveTime, At(7, 6), OneMillisecond) << "the next Monday";
    // 06:00 plus 2.4 hours is 08:24, well before 14:00. The time lies past the period measured
    // before, so a result kept from that period must not be used again.
    EXPECT_TRUE(m1.CheckRemainTime(0, At(7, 6))) << "a later time measures the new period";
}

// The check is made at 12:00, two hours before the shift ends. An operation of 2.5 hours would end
// at 14:30, so a tolerance of 29 minutes refuses it and one of exactly 30 admits it and sets
// ignoreShifts. One of 25 hours could not fit into any such shift. It is admitted all the same and
// marked completeTooLong, as it would otherwise wait for ever.
TEST_F(SimResourceTest, CompleteActiveTimeAdmitsAnOperationWithinThePeriodOrItsTolerance) {
    const struct {
        const char* name;
        double processHours;
        double toleranceMinutes;
        bool admitted;
        bool ignoresShifts;
        bool tooLong;
    } cases[] = {
        {"ends before the end", 1.5, 0, true, false, false},
        {"ends exactly at the end", 2, 0, true, false, false},
        {"30 minutes over, no tolerance", 2.5, 0, false, false, false},
        {"30 minutes over, 29 minutes tolerance", 2.5, 29, false, false, false},
        {"30 minutes over, 30 minutes tolerance", 2.5, 30, true, true, false},
        {"longer than a day of shifts", 25, 0, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcePlan plan;
        TviewerSimResource& resource = plan.Resource("M");
        plan.MondayShift(resource);
        resource.origResource->AGcompleteActiveTime = true;
        // The tolerance is kept in days, hence the division by the 1440 minutes of a day.
        resource.origResource->AGcompleteActiveTimeTolerance = c.toleranceMinutes / 1440;
        TviewerSimAG& ag = plan.Operation("AG", {&resource});
        ag.origAG()->t_e = Hours(c.processHours);
        EXPECT_EQ(resource.CheckCompleteAGactive(ag, true, At(0, 12)), c.admitted);
        EXPECT_EQ(ag.origAG()->ignoreShifts, c.ignoresShifts);
        EXPECT_EQ(ag.origAG()->completeTooLong, c.tooLong);
    }
}

TEST_F(SimResourceTest, CompleteActiveTimeCountsAtTheEfficiencyAndWithTheShortSetupWithoutSetup) {
    fixture.MondayShift(m1);
    data.AGcompleteActiveTime = true;
    data.KleinesRuesten = Hours(0.5);
    TviewerSimAG& ag = fixture.Operation("AG", {&m1});
    ag.origAG()->t_e = Hours(1);
    ag.origAG()->t_r = Hours(4);
    // The second argument says whether the full setup is counted. Without it the short setup takes
    // its place: 12:00 plus 1.5 hours is 13:30 and fits, while 1 plus 4 hours would end at 17:00.
    EXPECT_TRUE(m1.CheckCompleteAGactive(ag, false, At(0, 12))) << "1 h plus 0.5 h short setup";
    EXPECT_FALSE(m1.CheckCompleteAGactive(ag, true, At(0, 12))) << "1 h plus 4 h setup";
    // At 50 percent the one hour of work takes two and fills the time up to 14:00 by itself, so
    // the short setup no longer fits.
    m1.lastLeistungsgrad = 50;
    EXPECT_FALSE(m1.CheckCompleteAGactive(ag, false, At(0, 12))) << "2 h at half efficiency";
}

// --- Volume -------------------------------------------------------------------------------

TEST_F(SimResourceTest, VolumeHardLimitLetsAnOversizedOperationStartOnlyOnAnEmptyResource) {
    // Usable volume is the volume times its efficiency, and `sub` is taken off the used volume
    // before the need is added. 15 - 5 + 10 = 20 just fits into 20, but 5 + 10 exceeds the 10 left
    // at half efficiency. A need of 30 can never fit into 20 and is let in when used minus sub is
    // 0. That exception does not reach a resource with a volume of 0, which refuses even when
    // empty.
    const struct {
        const char* name;
        double volume, efficiency, used, sub, need;
        bool admitted;
    } cases[] = {
        {"fits", 20, 100, 10, 0, 10, true},
        {"does not fit", 20, 100, 15, 0, 10, false},
        {"fits with its own volume given back", 20, 100, 15, 5, 10, true},
        {"more than the whole volume on an empty resource", 20, 100, 0, 0, 30, true},
        {"more than the whole volume beside others", 20, 100, 5, 0, 30, false},
        {"more than the whole volume, empty once its own is given back", 20, 100, 5, 5, 30, true},
        {"at half efficiency", 20, 50, 5, 0, 10, false},
        {"no volume given", 0, 100, 0, 0, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcePlan plan;
        TviewerSimResource& resource = plan.Resource("V");
        TviewerDataRessource& volumeBased = *resource.origResource;
        volumeBased.capaType = TRessourceCapacityType::rctVolumeBased;
        volumeBased.volumeAsMultiCapa = true;
        volumeBased.volumeMultiCapaHardLimit = true;
        AddVolume(volumeBased, Monday, Monday + 1, c.volume, c.efficiency);
        // The check works with the volume period found here, so the period has to be looked up
        // after the record is added and before the check.
        resource.UpdateCurrentVolume(Monday + 0.5);
        resource.usedVolume = c.used;
        EXPECT_EQ(resource.CheckVolumeHardLimit(c.sub, c.need), c.admitted);
        // The same figures are tried again with the limit off, so the refusals above come from the
        // limit and not from some other condition.
        volumeBased.volumeMultiCapaHardLimit = false;
        EXPECT_TRUE(resource.CheckVolumeHardLimit(c.sub, c.need)) << "without a hard limit";
    }
}

TEST_F(SimResourceTest, TheCurrentVolumePeriodFollowsTheTime) {
    AddVolume(data, Monday, Monday + 1, 10);
    AddVolume(data, Monday + 2, Monday + 3, 20);
    // A period includes its start and excludes its end: at Monday + 1 the first one is over and
    // nothing applies until Monday + 2. The last case steps back from the second period to the
    // first, so the lookup must not rely on time moving forward.
    const struct {
        TDateTime at;
        double volume; // -1: none
    } cases[] = {{Monday, 10},
                 {Monday + 0.99, 10},
                 {Monday + 1, -1},
                 {Monday + 2.5, 20},
                 {Monday + 0.5, 10}};
    for (const auto& c : cases) {
        m1.UpdateCurrentVolume(c.at);
        EXPECT_EQ(m1.currentVolume ? m1.currentVolume->volume : -1, c.volume) << c.at - Monday;
    }
}

TEST_F(SimResourceTest, BookingVolumeForADayCarriesTheRestToTheNextDay) {
    data.capaType = TRessourceCapacityType::rctVolumeBased;
    AddVolume(data, Monday, Monday + 10, 20);
    m1.UpdateCurrentVolume(Monday);
    TviewerSimAG& ag = fixture.Operation("AG", {&m1});
    // Three days of work make the operation longer than a day, which is what lets its volume be
    // split by days. With a need of 30 and a volume of 20, the first day takes 20 and leaves 10 as
    // carry-over.
    ag.origAG()->t_e = 3;
    ag.origAG()->SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 30);

    EXPECT_EQ(m1.BookVolume(*ag.origAG(), Monday).forOneDay, 20);
    EXPECT_EQ(m1.usedVolume, 20);
    EXPECT_EQ(m1.carryover, 10);
    // Releasing the first day's 20 books the waiting 10 in the same call and returns it, so the
    // caller knows how much to release next. Once no carry-over is left, the result is nullopt and
    // the used volume is back at 0.
    EXPECT_EQ(m1.ClearReservation(20, Monday + 1), 10) << "the carry-over on the next day";
    EXPECT_EQ(m1.usedVolume, 10);
    EXPECT_EQ(m1.carryover, 0);
    EXPECT_EQ(m1.ClearReservation(10, Monday + 2), std::nullopt);
    EXPECT_EQ(m1.usedVolume, 0);
}

TEST_F(SimResourceTest, BookingVolumeAsCapacityOrSpreadLastsUntilTheOperationEnds) {
    // All three cases book up to the operation's end and nothing for a single day. Spreading
    // divides the need by the days, 30 / 3 = 10, whereas the other two hold the full 30. The
    // volume of 100 is large enough that no case runs short and needs a carry-over.
    const struct {
        const char* name;
        bool asCapacity, distribute;
        double processDays;
        double used;
    } cases[] = {
        {"as capacity", true, false, 3, 30},
        {"spread over its days", false, true, 3, 10},
        {"shorter than a day", false, false, 0.5, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcePlan plan;
        TviewerSimResource& resource = plan.Resource("V");
        resource.origResource->capaType = TRessourceCapacityType::rctVolumeBased;
        resource.origResource->volumeAsMultiCapa = c.asCapacity;
        plan.sim.settings().DistributeVolume = c.distribute;
        AddVolume(*resource.origResource, Monday, Monday + 10, 100);
        resource.UpdateCurrentVolume(Monday);
        TviewerSimAG& ag = plan.Operation("AG", {&resource});
        ag.origAG()->t_e = c.processDays;
        ag.origAG()->SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 30);
        const TviewerSimVolumeBooking booking = resource.BookVolume(*ag.origAG(), Monday);
        EXPECT_EQ(booking.forOneDay, std::nullopt);
        EXPECT_DOUBLE_EQ(booking.untilEnd, c.used);
        EXPECT_DOUBLE_EQ(resource.usedVolume, c.used);
    }
}

// --- Fixed operations to come ---------------------------------------------------------------

TEST_F(SimResourceTest, FixedCapacityToComeCountsWhatTheRunDoesNotCountYet) {
    // Lanes: [1,2) 1 unit, [2,3) 3 units, [4,6) 2 units.
    data.FixedParallelAGs.Add(Lane(Monday + 1, Monday + 2, 1, 10));
    data.FixedParallelAGs.Add(Lane(Monday + 2, Monday + 3, 3, 30));
    data.FixedParallelAGs.Add(Lane(Monday + 4, Monday + 6, 2, 20));
    // These figures match the first lane, 1 unit and a volume of 10, as if its operation were
    // already running.
    m1.usedFixedCapa = 1;
    m1.usedFixedVolume = 10;
    // The result is the largest need of the lanes the window touches, not their sum: 1 and 3 give
    // 3. Once `now` lies in a lane, the fixed capacity already in use is taken off, because the
    // run counts it itself: 3 - 1 = 2 for the window over two lanes, and 1 - 1 = 0 for the running
    // lane alone. With `now` at 0 nothing is taken off.
    const struct {
        const char* name;
        double from, till, now;
        bool volume;
        double expected;
    } cases[] = {
        {"before every lane", 0, 0.5, 0, false, 0},
        {"inside the first lane", 1.2, 1.5, 0, false, 1},
        {"over the first two lanes", 1.5, 3, 0, false, 3},
        {"in the gap", 3.2, 3.8, 0, false, 0},
        {"reaching into a later lane", 3.5, 5, 0, false, 2},
        {"after every lane", 7, 8, 0, false, 0},
        {"volume over the first two lanes", 1.5, 3, 0, true, 30},
        {"the first lane runs already", 1.5, 3, 1.5, false, 2},
        {"the second lane begins now", 2, 3, 2, false, 2},
        {"the running lane alone", 1.2, 1.8, 1.5, false, 0},
        {"a lane that begins before now is not added at the window's end", 3.5, 5, 4.5, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m1.GetMaxFixParallelByTime(c.volume, Monday + c.from, Monday + c.till,
                                             c.now > 0 ? Monday + c.now : 0),
                  c.expected)
            << c.name;
    }
}

TEST_F(SimResourceTest, ResourceTestRefusesWhereAFixedOperationWillNeedTheLastUnit) {
    // Of the two units one is held by RUN until Monday + 3 and one is needed by the fixed
    // operation from Monday + 1 to Monday + 2. A window from 0.5 to 1.5 would need a third and is
    // refused; one from 0.2 to 0.8 ends before the fixed operation begins. Giving back one unit
    // makes room again.
    data.Anzahl = 2;
    data.FixedParallelAGs.Add(Lane(Monday + 1, Monday + 2, 1));
    TviewerSimAG& running = fixture.Operation("RUN", {&m1});
    ResourcePlan::Run(running, m1, Monday, Monday + 3);
    TviewerSimAG& candidate = fixture.Operation("AG", {&m1});
    const struct {
        const char* name;
        double from, till;
        int subtract;
        bool passes;
    } cases[] = {
        {"fixed operation inside the window", 0.5, 1.5, 0, false},
        {"window before the fixed operation", 0.2, 0.8, 0, true},
        {"its own unit given back", 0.5, 1.5, 1, true},
    };
    for (const auto& c : cases) {
        candidate.origAG()->StartIst = Monday + c.from;
        candidate.origAG()->resultEndTime = Monday + c.till;
        EXPECT_EQ(fixture.sim.PerformAGandResTests(candidate, m1, c.subtract, Monday + 0.2),
                  c.passes)
            << c.name;
    }
    // The candidate still has the window of the last case, and nothing is given back now. That is
    // the combination refused in the first case, so the pass comes from the unlimited capacity.
    data.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    EXPECT_TRUE(fixture.sim.PerformAGandResTests(candidate, m1, 0, Monday + 0.2));
}

TEST_F(SimResourceTest, AStartedFixedOperationRemovesItsOwnEntryFromTheFixedList) {
    TviewerSimAG& first = fixture.Operation("F1", {&m1});
    TviewerSimAG& second = fixture.Operation("F2", {&m1});
    data.FixedAGs.append({first.origAG(), second.origAG()});
    // The second entry is removed so that the test would notice a removal that simply took the
    // head of the list.
    m1.RemoveStartedFixedAG(*second.origAG());
    EXPECT_EQ(data.FixedAGs, (QList<TviewerDataAG*>{first.origAG()}));
}

TEST_F(SimResourceTest, CapacityHandedBackIsCheckedAgainAtOnce) {
    data.capaType = TRessourceCapacityType::rctVolumeBased;
    data.volumeAsMultiCapa = true;
    m1.usedCapa = 2;
    m1.usedVolume = 6;
    // One call gives back one unit and the given volume: 2 - 1 = 1 and 6 - 4 = 2. It also queues a
    // resource check for the same instant, so that waiting operations can use what became free.
    m1.HandBackCapacity(4, Monday + 1);
    EXPECT_EQ(m1.usedCapa, 1);
    EXPECT_EQ(m1.usedVolume, 2);
    // Stops the test if the event is missing, since TakeFirst below needs an entry to take.
    ASSERT_EQ(fixture.sim.Events.Count(), 1);
    const TviewerSimEvent check = fixture.sim.Events.TakeFirst();
    EXPECT_EQ(check.EventType, TEventType::etResCheck);
    EXPECT_EQ(check.Resource(), &m1);
    EXPECT_EQ(check.Time, Monday + 1);
}

// --- Free-resource search -----------------------------------------------------------------

TEST_F(SimResourceTest, FreeResourceSearchTakesTheFirstFreeElseTheEarliestToFree) {
    TviewerSimResource& m2 = fixture.Resource("M2");
    TviewerSimAG& ag = fixture.Operation("AG", {&m1, &m2});
    // The search goes by the queues of the resources, so the operation has to arrive first. With
    // empty queues it would be offered nothing, as the next test shows.
    ResourcePlan::Arrive(ag);
    TviewerSimRequiredResource& requirement = *ag.requiredResources[0];
    const TDateTime now = Monday;
    const struct {
        const char* name;
        double m1Free, m2Free; // -1: free now
        TviewerSimResource* expected;
        double result; // -1: now
    } cases[] = {
        {"both free", -1, -1, &m1, -1},
        {"first full", 2, -1, &m2, -1},
        {"both full, second frees first", 2, 1, &m2, 1},
        {"both full, first frees first", 1, 2, &m1, 1},
        {"both full at once", 1, 1, &m1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [resource, freeAt] : {std::pair{&m1, c.m1Free}, std::pair{&m2, c.m2Free}}) {
            // One used unit makes the resource full here. The time of its next end is set by hand,
            // as no operation is really running on it.
            resource->usedCapa = freeAt < 0 ? 0 : 1;
            resource->nextAGdone = freeAt < 0 ? 0 : now + freeAt;
        }
        const TDateTime expected = c.result < 0 ? now : now + c.result;
        EXPECT_EQ(requirement.SetNextFreeRes(ag, false, now), expected);
        EXPECT_EQ(requirement.firstPlaceRes, c.expected);
        EXPECT_EQ(requirement.firstIsAvailNow, c.result < 0);
    }
}

TEST_F(SimResourceTest, FreeResourceSearchPassesOverCapacityHeldForOthers) {
    TviewerSimResource& m2 = fixture.Resource("M2");
    TviewerSimAG& other = fixture.Operation("OTHER", {&m1});
    TviewerSimAG& ag = fixture.Operation("AG", {&m1, &m2});
    // The order of arrival matters: OTHER comes first and so heads M1's queue, while AG is alone
    // in M2's.
    ResourcePlan::Arrive(other);
    ResourcePlan::Arrive(ag);
    TviewerSimRequiredResource& requirement = *ag.requiredResources[0];
    const TDateTime now = Monday;

    EXPECT_EQ(requirement.SetNextFreeRes(ag, true, now), now);
    EXPECT_EQ(requirement.firstPlaceRes, &m2) << "another operation heads M1's queue";
    EXPECT_TRUE(requirement.SetFirstPlaceRes(ag, now));

    // With the second argument false, the place in the queue no longer counts, so M1 would be open
    // again. The reservation for OTHER is now the reason to pass over it.
    m1.allowOnlyAGList = {other.origAG()};
    EXPECT_EQ(requirement.SetNextFreeRes(ag, false, now), now);
    EXPECT_EQ(requirement.firstPlaceRes, &m2) << "M1's only unit is reserved for another";

    m1.allowOnlyAGList = {ag.origAG()};
    EXPECT_EQ(requirement.SetNextFreeRes(ag, false, now), now);
    EXPECT_EQ(requirement.firstPlaceRes, &m1) << "reserved for this operation";

    m1.allowOnlyAGList.clear();
    m1.Queue.Clear();
    m2.Queue.Clear();
    // A result of 0 means that no resource was offered at all, in contrast to a later time at
    // which one becomes free. firstPlaceRes is then null.
    EXPECT_EQ(requirement.SetNextFreeRes(ag, false, now), 0) << "empty queues offer nothing";
    EXPECT_EQ(requirement.firstPlaceRes, nullptr);
}

// With first places an operation waiting behind another in every queue is offered nothing,
// unless a unit is held for it; once it heads a queue, that resource is open to it.
TEST_F(SimResourceTest, WithFirstPlacesOnlyAQueueHeadOrItsReservationFindsAFreeResource) {
    // Both operations wait at both resources, OTHER in front. Unlike in the test before, AG
    // therefore heads no queue and has nowhere to turn.
    TviewerSimResource& m2 = fixture.Resource("M2");
    TviewerSimAG& other = fixture.Operation("OTHER", {&m1, &m2});
    TviewerSimAG& ag = fixture.Operation("AG", {&m1, &m2});
    ResourcePlan::Arrive(other);
    ResourcePlan::Arrive(ag);
    TviewerSimRequiredResource& requirement = *ag.requiredResources[0];
    const TDateTime now = Monday;

    EXPECT_EQ(requirement.SetNextFreeRes(ag, true, now), 0);
    EXPECT_EQ(requirement.firstPlaceRes, nullptr);

    m2.allowOnlyAGList = {ag.origAG()};
    EXPECT_EQ(requirement.SetNextFreeRes(ag, true, now), now);
    EXPECT_EQ(requirement.firstPlaceRes, &m2) << "M2's only unit is held for this operation";

    m2.allowOnlyAGList.clear();
    // With OTHER gone from both queues AG moves to the head of each, and the requirement's order
    // decides for M1.
    other.RemoveFromAllQueues();
    EXPECT_EQ(requirement.SetNextFreeRes(ag, true, now), now);
    EXPECT_EQ(requirement.firstPlaceRes, &m1) << "it heads both queues now";
}

TEST_F(SimResourceTest, AToolKeptForASuccessorIsOfferedOnlyToThatSuccessor) {
    TviewerSimResource& tool = fixture.Resource("T");
    tool.origResource->ResType = TviewerResourceType::vrtTool;
    TviewerSimAG& finishing = fixture.Operation("P-10", {&tool});
    TviewerSimAG& successor = fixture.Operation("P-20", {&tool});
    TviewerSimAG& stranger = fixture.Operation("X-10", {&tool});
    // The chain makes P-20 the successor of P-10. Together with dontReleaseTool and the resource
    // type of a tool, this is what keeps T for P-20.
    fixture.plan.build.Chain(*finishing.origAG(), *successor.origAG());
    finishing.origAG()->dontReleaseTool = true;
    ResourcePlan::Run(finishing, tool, Monday, Monday + 1);
    ResourcePlan::Arrive(successor);
    ResourcePlan::Arrive(stranger);

    EXPECT_EQ(successor.requiredResources[0]->SetNextFreeRes(successor, false, Monday), Monday + 1);
    EXPECT_EQ(successor.requiredResources[0]->firstPlaceRes, &tool);
    // The stranger is not even offered the time at which P-10 ends, because the tool does not
    // become free for it then. The successor gets Monday + 1.
    EXPECT_EQ(stranger.requiredResources[0]->SetNextFreeRes(stranger, false, Monday), 0);
    EXPECT_EQ(stranger.requiredResources[0]->firstPlaceRes, nullptr);

    finishing.origAG()->dontReleaseTool = false;
    EXPECT_EQ(stranger.requiredResources[0]->SetNextFreeRes(stranger, false, Monday), Monday + 1)
        << "a released tool is open to every operation";
}

// --- Running list -------------------------------------------------------------------------

TEST_F(SimResourceTest, TheRunningListKnowsTheNextEndAndHowManyEndThen) {
    TviewerSimAG& late = fixture.Operation("LATE", {&m1});
    TviewerSimAG& early1 = fixture.Operation("E1", {&m1});
    TviewerSimAG& early2 = fixture.Operation("E2", {&m1});
    for (auto [ag, volume] :
         {std::pair{&late, 1.0}, std::pair{&early1, 2.0}, std::pair{&early2, 4.0}})
        ag->origAG()->SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, volume);
    const auto expectNext = [&](TDateTime at, int count, double volume, const char* when) {
        EXPECT_EQ(m1.nextAGdone, at) << when;
        EXPECT_EQ(m1.nextAGdoneCount, count) << when;
        EXPECT_EQ(m1.nextAGdoneVolumeNeed, volume) << when;
    };
    ResourcePlan::Run(late, m1, Monday, Monday + 3);
    expectNext(Monday + 3, 1, 1, "one running");
    ResourcePlan::Run(early1, m1, Monday, Monday + 2);
    expectNext(Monday + 2, 1, 2, "an earlier end");
    ResourcePlan::Run(early2, m1, Monday, Monday + 2);
    // Operations that end at the same instant are counted and their volumes added: 2 + 4 = 6. LATE
    // ends a day later and stays out of both figures.
    expectNext(Monday + 2, 2, 6, "two ending together");
    // The list is in order of end, not of start: LATE began first but stands last. Of two equal
    // ends, the one started first comes first.
    EXPECT_THAT(m1.AGdoneList, testing::ElementsAre(&early1, &early2, &late));

    // Taking out one of two equal ends must lower the count and the volume but leave the time. The
    // time moves on when the last operation of that instant is gone, and drops to 0 with an empty
    // list.
    early1.RemoveFromResDoneList();
    expectNext(Monday + 2, 1, 4, "one of the two ended");
    early2.RemoveFromResDoneList();
    expectNext(Monday + 3, 1, 1, "the later one is next");
    late.RemoveFromResDoneList();
    expectNext(0, 0, 0, "none running");
}

namespace {

// An operation's requirements keep the order they were added in and their addresses while more
// are added (the first lies in the list, the further ones in blocks of their own), and a
// cleared list starts again with its first.
TEST(SimRequiredResourceList, KeepsOrderAndAddressesThroughAddingAndClearing) {
    TviewerSimRequiredResourceList list;
    // Captures the list by reference, so every call sees its present state. Count, iteration and
    // index access must agree on the same addresses, and an index just past the end or below zero
    // must throw. For the empty list this means that index 0 throws already.
    const auto expectHolds = [&list](const std::vector<TviewerSimRequiredResource*>& expected) {
        ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
        EXPECT_EQ(list.IsEmpty(), expected.empty());
        EXPECT_EQ(std::vector(list.begin(), list.end()), expected);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list[i], expected[static_cast<std::size_t>(i)]);
        EXPECT_THROW(list[list.Count()], std::out_of_range);
        EXPECT_THROW(list[-1], std::out_of_range);
    };
    expectHolds({});

    std::vector<TviewerSimRequiredResource*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(list.Add());
        // The mark is written through the pointer given out by Add and read back after all three
        // were added. If adding moved an earlier requirement, the address comparison or this value
        // would no longer match.
        added.back()->volumeHeld = i; // each stays readable where it was handed out
        expectHolds(added);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(added[static_cast<std::size_t>(i)]->volumeHeld, i);

    list.Clear();
    expectHolds({});
    TviewerSimRequiredResource* again = list.Add();
    EXPECT_EQ(again->volumeHeld, 0) << "a fresh requirement";
    expectHolds({again});
}

} // namespace

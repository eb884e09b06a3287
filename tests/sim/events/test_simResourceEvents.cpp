// The events of a resource: the resource check that starts an operation or schedules the next
// check, and the events that make a resource available, release a unit or clear volume.
#include "sim/simResourcePlan.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The events still listed, as (type, resource or operation key, time) in order.
struct ResourceCheckEvent {
    TEventType type;
    // Stays empty for an event that carries neither a resource nor an operation.
    QString key;
    TDateTime time;

    // Times to the millisecond: they come out of calendar arithmetic in days.
    bool operator==(const ResourceCheckEvent& other) const {
        // The bound is strict: two times a whole millisecond apart already count as different.
        // Type and key must match exactly.
        return type == other.type && key == other.key &&
               std::abs(time - other.time) < OneMillisecond;
    }
    // GoogleTest finds this operator through the argument's type and uses it to print a failed
    // comparison. The type appears as its number, the time as it is streamed.
    friend std::ostream& operator<<(std::ostream& out, const ResourceCheckEvent& event) {
        return out << int(event.type) << " " << event.key.toStdString() << " " << event.time;
    }
};

// Empties the list it is given, so a comparison against the result covers every event left, in
// order, and the next case of a table starts without leftovers.
std::vector<ResourceCheckEvent> TakeAll(TviewerSimEventList& events) {
    std::vector<ResourceCheckEvent> taken;
    while (!events.IsEmpty()) {
        TviewerSimEvent event = events.TakeFirst();
        QString key;
        // The resource is asked for first; the operation's key is used only when the event has no
        // resource.
        if (const TviewerSimResource* resource = event.Resource())
            key = resource->origResource->originalID;
        else if (const TviewerSimAG* ag = event.AG())
            key = ag->origAG()->originalID;
        taken.push_back({event.EventType, key, event.Time});
    }
    return taken;
}

// The expected form of a resource check, to compare with what TakeAll returns.
ResourceCheckEvent Check(const QString& resource, TDateTime at) {
    return {TEventType::etResCheck, resource, at};
}

// Gives the resource a capacity record with both figures zero from `from` until `till`. The list
// takes over the record, so `record` must not be used after the Add.
void ZeroCapacity(TviewerDataRessource& resource, TDateTime from, TDateTime till) {
    std::unique_ptr<TviewerDataTimeValue> record = resource.AnzahlListe.CreateElem();
    record->start = from;
    record->stop = till;
    record->SetFigures({0, 0});
    resource.AnzahlListe.Add(std::move(record));
}

// One resource M1 with a shift on Monday and one operation AG of two hours that needs only M1. AG
// is in no queue yet: a test that wants it waiting calls Arrive.
class SimResourceEventsTest : public testing::Test {
protected:
    SimResourceEventsTest() {
        fixture.MondayShift(m1);
        // Two hours of work give the expected end in the tests: started at 08:00, done at 10:00.
        ag.origAG()->t_e = Hours(2);
    }

    // Must stay the first member: the three references below are initialised from it in the order
    // of declaration, and `ag` also needs `m1` to be bound already.
    ResourcePlan fixture;
    TviewerSim& sim = fixture.sim;
    TviewerSimResource& m1 = fixture.Resource("M1");
    TviewerSimAG& ag = fixture.Operation("AG", {&m1});
};

} // namespace

// --- The resource check -------------------------------------------------------------------

TEST_F(SimResourceEventsTest, AFreeWorkingResourceStartsTheHeadOfItsQueue) {
    ResourcePlan::Arrive(ag);
    sim.EventResourceCheckOrAvailable(m1, At(0, 8));

    EXPECT_TRUE(ag.isStarted);
    EXPECT_EQ(m1.usedCapa, 1);
    EXPECT_EQ(m1.workingAG, &ag);
    EXPECT_EQ(ag.requiredResources[0]->workingRes, &m1);
    EXPECT_TRUE(m1.Queue.Positions.IsEmpty());
    // 08:00 plus the two hours of t_e, the same time the listed etAGdone event carries.
    EXPECT_NEAR(m1.nextAGdone, At(0, 10), OneMillisecond);
    // The whole list is compared, so a further resource check left behind by the start would fail
    // here too.
    EXPECT_EQ(TakeAll(sim.Events),
              (std::vector<ResourceCheckEvent>{{TEventType::etAGdone, "AG", At(0, 10)}}));
}

TEST_F(SimResourceEventsTest, ACheckThatCannotStartWaitsForTheNextEvent) {
    // Contains AG's original operation, so that marking this package as active on M1 is enough to
    // hold AG back in the case below.
    TviewerDataPaket& package = fixture.plan.build.Package("P", {ag.origAG()});
    // Each row breaks one condition for a start. Only the resource outside its working time gets a
    // new check: at 15:00 the Monday shift is over, and the next one begins a week later, on day 7
    // at 06:00. The other rows expect an empty list.
    const struct {
        const char* name;
        TDateTime at;
        // Runs after the common reset and after AG has arrived, so it can undo either of them, as
        // the row that clears the queue does.
        std::function<void()> arrange;
        std::vector<ResourceCheckEvent> events;
    } cases[] = {
        {"not available", At(0, 8), [&] { m1.Available = false; }, {}},
        {"queue empty", At(0, 8), [&] { m1.Queue.Clear(); }, {}},
        {"every unit in use", At(0, 8), [&] { m1.usedCapa = 1; }, {}},
        {"its package runs already", At(0, 8), [&] { m1.activeAGGroups.append(&package); }, {}},
        {"not working: a check where work begins", At(0, 15), [] {}, {Check("M1", At(7, 6))}},
        {"an arranged resource before the arrangement",
         At(0, 8),
         [&] {
             // M1 is among the arranged resources and 08:00 lies before the arrangement's start at
             // 12:00, so the check neither starts AG nor lists another event.
             sim.ArrangeMode = true;
             sim.ArrangeResList = {m1.origResource};
             sim.arrangeStart = At(0, 12);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what an earlier row may have changed; without this a row could pass because of
        // its predecessor's obstacle instead of its own.
        m1.Available = true;
        m1.usedCapa = 0;
        m1.activeAGGroups.clear();
        sim.ArrangeMode = false;
        ResourcePlan::Arrive(ag);
        c.arrange();
        sim.EventResourceCheckOrAvailable(m1, c.at);
        EXPECT_FALSE(ag.isStarted);
        EXPECT_EQ(TakeAll(sim.Events), c.events);
        // The refused operation is still waiting. It has to go before the next row lets it arrive
        // again.
        m1.Queue.Clear();
    }
}

TEST_F(SimResourceEventsTest, AResourceWithoutCapacityIsCheckedOnceWhenItsRecordEnds) {
    ZeroCapacity(*m1.origResource, Monday, Monday + 1);
    ResourcePlan::Arrive(ag);
    sim.EventResourceCheckOrAvailable(m1, At(0, 8));
    // The second check falls into the same zero record, which lasts until the end of Monday. It
    // must not list a second event for that end, so one check remains for the two calls.
    sim.EventResourceCheckOrAvailable(m1, At(0, 9));
    EXPECT_FALSE(ag.isStarted);
    EXPECT_EQ(TakeAll(sim.Events), (std::vector<ResourceCheckEvent>{Check("M1", Monday + 1)}));
}

TEST_F(SimResourceEventsTest, AToolNeverStartsButChecksTheMachinesOfItsQueueHead) {
    TviewerSimResource& tool = fixture.Resource("T");
    tool.origResource->ResType = TviewerResourceType::vrtTool;
    // AG now has two needs: M1 from the fixture and the tool. The link from the tool's queue head
    // to the machine runs through these needs.
    TviewerSimRequiredResource* toolNeed = ag.requiredResources.Add();
    toolNeed->possibleResources = {&tool};
    // Queued by hand at the tool alone; Arrive is not called in this test.
    tool.Queue.Enqueue(ag, *toolNeed);
    // The machine has no capacity now: its check shows as a check at the record's end.
    ZeroCapacity(*m1.origResource, Monday, Monday + 1);

    sim.EventResourceCheckOrAvailable(tool, At(0, 8));
    EXPECT_FALSE(ag.isStarted);
    EXPECT_EQ(TakeAll(sim.Events), (std::vector<ResourceCheckEvent>{Check("M1", Monday + 1)}));
}

// M1's queue: H and W need the tool T too, whose queue B heads, and a last operation needs M1
// alone. A check refuses H and W and starts the last one; W, heading no queue, is refused before
// any queue is looked at, and a later check passes it over while its times stay those its
// refused round gave it. A change of its times in between gives it a round again.
TEST_F(SimResourceEventsTest, ARefusedOperationIsPassedOverOnlyWhileItKeepsItsTimes) {
    const struct {
        const char* name;
        bool altTimesOnM2; // W gets the setup time of an alternative on M2 between the checks
    } cases[] = {{"times unchanged", false}, {"times changed on another resource", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A plan of its own for each case, as the checks change queues, times and used units. The
        // fixture's own M1 and AG play no part here.
        ResourcePlan plan;
        TviewerSimResource& machine = plan.Resource("M1");
        TviewerSimResource& tool = plan.Resource("T");
        TviewerSimResource& other = plan.Resource("M2");
        plan.MondayShift(machine);
        // Returns a pointer because a lambda without a stated return type would return the
        // operation by value, not by reference.
        const auto add = [&](const char* key, double prio, TviewerSimResource& resource) {
            TviewerSimAG& op = plan.Operation(QString::fromLatin1(key), {&resource});
            op.prio = prio;
            op.origAG()->t_e = Hours(2);
            // Both setup fields start at one hour, the value the last checks compare with after an
            // alternative has put three hours in t_r.
            op.origAG()->t_r = op.origAG()->t_r_original = Hours(1);
            return &op;
        };
        // Adds the tool as the second need, index 1, after the machine at index 0. The operation
        // is also told to remember refusals, which the skipping depends on.
        const auto needTool = [&](TviewerSimAG& op) {
            TviewerSimRequiredResource* need = op.requiredResources.Add();
            need->possibleResources = {&tool};
            op.remembersRefusals = true;
        };
        // The priorities 0 to 4 set the queue order, lowest first: B stands ahead of H and W at
        // the tool, and H ahead of W and A1 at the machine.
        TviewerSimAG& toolHead = *add("B", 0, tool);
        TviewerSimAG& head = *add("H", 1, machine);
        TviewerSimAG& waiting = *add("W", 2, machine);
        TviewerSimAG& first = *add("A1", 3, machine);
        needTool(head);
        needTool(waiting);
        for (TviewerSimAG* op : {&toolHead, &head, &waiting, &first})
            ResourcePlan::Arrive(*op);
        for (TviewerSimAG* op : {&head, &waiting})
            tool.Queue.Enqueue(*op, *op->requiredResources[1]);

        plan.sim.EventResourceCheckOrAvailable(machine, At(0, 8));
        ASSERT_TRUE(first.isStarted);
        // H heads the machine's queue and is not marked; W heads none and is. The mark is what
        // lets the later check pass W over.
        EXPECT_FALSE(head.plainTimesSet);
        EXPECT_TRUE(waiting.plainTimesSet);

        if (c.altTimesOnM2) {
            TviewerDataAltResListStandAlone& list =
                plan.plan.build.SharedAltRes(QStringLiteral("ALT-W"), {waiting.origAG()});
            auto combination = std::make_unique<TviewerDataAltRes>();
            combination->Resources = {other.origResource};
            combination->t_r = Hours(3);
            combination->t_e = -1;
            list.AltResList.Add(std::move(combination));
            waiting.SetAltTimesForResource(*waiting.requiredResources[0], other);
            // Makes sure the setup time really rose from one to three hours. Otherwise the
            // comparison with one hour at the end would prove nothing in this case.
            ASSERT_NEAR(waiting.origAG()->t_r, Hours(3), OneMillisecond);
        }
        TviewerSimAG& second = *add("A2", 4, machine);
        ResourcePlan::Arrive(second);
        // Frees the unit A1 took without handling its end event, so that the second check gets as
        // far as the queue.
        machine.usedCapa = 0;
        plan.sim.EventResourceCheckOrAvailable(machine, At(0, 9));

        EXPECT_TRUE(second.isStarted);
        EXPECT_FALSE(waiting.isStarted);
        EXPECT_TRUE(waiting.plainTimesSet);
        // With unchanged times this is the value W had all along. In the other case it has come
        // back from three hours to one, which shows that W was given a round again.
        EXPECT_NEAR(waiting.origAG()->t_r, Hours(1), OneMillisecond);
        EXPECT_EQ(waiting.usedPrio, 2);
    }
}

// --- Volume -------------------------------------------------------------------------------

TEST_F(SimResourceEventsTest, VolumeBeyondTheDayIsCarriedOverAndBookedWhenTheDayClears) {
    TviewerSimResource& vessel = fixture.Resource("V");
    TviewerDataRessource& data = *vessel.origResource;
    data.capaType = TRessourceCapacityType::rctVolumeBased;
    std::unique_ptr<TviewerDataTimeValue> period = data.Volumen.CreateElem();
    period->start = Monday;
    period->stop = Monday + 30;
    period->SetFigures({20, 100});
    data.Volumen.Add(std::move(period));
    TviewerSimAG& batch = fixture.Operation("B", {&vessel});
    // Three days, so the operation outlasts both volume events, at Monday + 1 and Monday + 2.
    batch.origAG()->t_e = 3;
    batch.origAG()->SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 30);
    ResourcePlan::Arrive(batch);
    vessel.lastAGdoneTime = Monday; // working now, whatever the calendar says

    sim.EventResourceCheckOrAvailable(vessel, Monday);
    ASSERT_TRUE(batch.isStarted);
    EXPECT_EQ(vessel.usedVolume, 20);
    // The batch needs 30 and the day takes 20, so 30 - 20 = 10 is left for the next day.
    EXPECT_EQ(vessel.carryover, 10);

    // The day's reservation comes first; the operation ends later.
    TviewerSimEvent cleared = sim.Events.TakeFirst();
    ASSERT_EQ(cleared.EventType, TEventType::etAGVolumeClear);
    EXPECT_EQ(cleared.Time, Monday + 1);
    // The handler is called directly with the reservation and time of the event just taken, as no
    // event loop runs here.
    sim.EventAGVolumeClear(*cleared.VolumeReservation(), cleared.Time);
    // The 20 of the first day are released and the 10 carried over are booked in their place: 20 -
    // 20 + 10 = 10.
    EXPECT_EQ(vessel.usedVolume, 10);
    EXPECT_EQ(vessel.carryover, 0);

    TviewerSimEvent next = sim.Events.TakeFirst();
    EXPECT_EQ(next.EventType, TEventType::etResCheck) << "volume is free again";
    next = sim.Events.TakeFirst();
    ASSERT_EQ(next.EventType, TEventType::etAGVolumeClear);
    EXPECT_EQ(next.Time, Monday + 2);
    EXPECT_EQ(next.VolumeReservation()->reservedVolume, 10);
}

// --- Events that free a resource ------------------------------------------------------------

TEST_F(SimResourceEventsTest, AnAvailableResourceIsCheckedOncePerQueuedOperationUpToItsUnits) {
    TviewerSimAG& second = fixture.Operation("AG2", {&m1});
    TviewerSimAG& third = fixture.Operation("AG3", {&m1});
    for (TviewerSimAG* queued : {&ag, &second, &third})
        ResourcePlan::Arrive(*queued);
    const struct {
        TRessourceCapacityType kind;
        int units;
        size_t checks;
    } cases[] = {{TRessourceCapacityType::rctLimitedCapacity, 2, 2},
                 {TRessourceCapacityType::rctLimitedCapacity, 5, 3},
                 {TRessourceCapacityType::rctUnlimitedCapacity, 1, 3}};
    // With three operations waiting, limited capacity gives the smaller of units and queue length:
    // 2 units give 2 checks, 5 units give 3. Unlimited capacity ignores the unit count, so 1 unit
    // still gives 3. The event only lists checks and starts nothing, so the queue serves all rows.
    for (const auto& c : cases) {
        m1.origResource->capaType = c.kind;
        m1.origResource->Anzahl = c.units;
        m1.Available = false;
        sim.EventResourceSetAvailable(m1, At(0, 8));
        EXPECT_TRUE(m1.Available);
        EXPECT_EQ(TakeAll(sim.Events),
                  std::vector<ResourceCheckEvent>(c.checks, Check("M1", At(0, 8))))
            << c.units;
    }
}

TEST_F(SimResourceEventsTest, AReleasedUnitIsCheckedAtOnceAndMarksTheReleaseWhenAsked) {
    m1.usedCapa = 2;
    sim.EventReleaseResource(m1, true, At(0, 9));
    EXPECT_EQ(m1.usedCapa, 1);
    EXPECT_EQ(m1.lastAGdoneTime, At(0, 9));
    // Without the mark the time is set back to 0 rather than left at the 09:00 of the release
    // before.
    sim.EventReleaseResource(m1, false, At(0, 10));
    EXPECT_EQ(m1.usedCapa, 0);
    EXPECT_EQ(m1.lastAGdoneTime, 0);
    EXPECT_EQ(TakeAll(sim.Events),
              (std::vector<ResourceCheckEvent>{Check("M1", At(0, 9)), Check("M1", At(0, 10))}));
}

TEST_F(SimResourceEventsTest, TheOldestRecentPackageIsForgotten) {
    TviewerDataPaket& first = fixture.plan.build.Package("P1", {});
    TviewerDataPaket& second = fixture.plan.build.Package("P2", {});
    m1.recentAGgroups = {&first, &second};
    sim.EventRemoveRecentGroup(m1);
    EXPECT_EQ(m1.recentAGgroups, (QList<TviewerDataPaket*>{&second}));
    sim.EventRemoveRecentGroup(m1);
    // One call more than there are packages: on an empty list the event does nothing.
    sim.EventRemoveRecentGroup(m1);
    EXPECT_TRUE(m1.recentAGgroups.isEmpty());
}

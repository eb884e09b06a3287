// Whole runs on seeded random plants: several calendars, order networks with sub-orders and
// purchases. Whatever the plan, the run leaves a valid schedule and repeats it exactly; with
// transport times, overlaps and machines of other efficiencies, nothing starts or ends before
// the pieces it needs can be at hand.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"
#include "sim/supplyChecks.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

// Five to seven resources of capacity 1 with one of three calendars (one works around the clock
// in a plan of one-day cycles, whose starts a walk reaches with rounding errors);
// fifteen to twenty-five orders of one to four operations; about every third order supplies an
// operation of an earlier one, about every fifth operation waits for an ordered purchase.
// With special operations besides, about every fourth operation needs a second resource, about
// every fifth limits its successor's start (0, 6 hours or a day after its end), and about every
// sixth order's first operation starts together with a one-operation order of its own.
// With timed handovers instead: the machines work at 85 to 120 %, an order works ten to forty
// pieces (a sub-order one to four for each unit of the operation it supplies), and about every
// third operation has a transport time of up to a day, about every tenth an overlap of half its
// time.
enum class PlantExtras { None, SpecialOperations, TimedHandovers };

class RandomPlant {
public:
    explicit RandomPlant(unsigned seed, PlantExtras extras = PlantExtras::None)
        : random_(seed), extras_(extras) {
        const int resourceCount = Between(5, 7);
        for (int index = 0; index < resourceCount; ++index)
            resources.append(&AddResource(QStringLiteral("M%1").arg(index)));
        const int orderCount = Between(15, 25);
        for (int index = 0; index < orderCount; ++index)
            AddOrder(QStringLiteral("A%1").arg(index));
        p.sim.settings().StartSupply = true;
    }

    RunPlan p;
    QList<TviewerDataRessource*> resources;
    QList<TviewerDataAG*> operations;
    // Each operation with the instant its sub-order or purchase lets it start at the earliest.
    QList<std::pair<TviewerDataAG*, std::function<TDateTime()>>> supplies;
    QList<std::pair<TviewerDataAG*, TviewerDataAG*>> commonStarts;

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    TviewerDataRessource& AddResource(const QString& key) {
        TviewerDataRessource& resource = AddCalendarResource(key);
        if (extras_ == PlantExtras::TimedHandovers) {
            const double efficiency = std::vector{85.0, 100.0, 110.0, 120.0}[Between(0, 3)];
            for (TTimeIntervall* shift : resource.Perioden[0]->Intervalls)
                shift->leistungsgrad = efficiency;
        }
        return resource;
    }

    TviewerDataRessource& AddCalendarResource(const QString& key) {
        switch (Between(0, 2)) {
        case 0:
            return p.Resource(key);
        case 1:
            return p.WeeklyResource(key, 5, 6, 14);
        default:
            return p.WeeklyResource(key, 6, 6, 22);
        }
    }

    void AddOrder(const QString& key) {
        TviewerDataAuftrag& order = p.plan.build.Order(key);
        TviewerDataAG* previous = nullptr;
        for (int step = 0, steps = Between(1, 4); step < steps; ++step) {
            TviewerDataRessource* resource = RandomResource();
            TviewerDataAG& ag = p.Operation(QStringLiteral("%1-%2").arg(key).arg(10 * (step + 1)),
                                            order, {resource}, Day, Between(1, 6));
            if (previous)
                p.plan.build.Chain(*previous, ag);
            previous = &ag;
            if (Chance(20))
                AddPurchase(ag);
            if (extras_ == PlantExtras::SpecialOperations)
                MakeSpecial(ag, step + 1 < steps);
            operations.append(&ag);
        }
        const bool timed = extras_ == PlantExtras::TimedHandovers;
        if (timed)
            TimeHandovers(order, 10 * Between(1, 4));
        if (operations.size() > order.AGs().size() && Chance(35)) {
            TviewerDataAG* upper =
                operations[Between(0, operations.size() - order.AGs().size() - 1)];
            double pieces = 1;
            if (timed) {
                pieces = upper->menge * Between(1, 4);
                SetPieces(order, pieces);
            }
            p.plan.build.Supply(*upper, order, pieces);
            supplies.append({upper, [&order] { return LastEndOf(order); }});
        }
        // After the supply, which takes an operation of an earlier order from the list's end.
        if (extras_ == PlantExtras::SpecialOperations && Chance(17))
            AddCommonStart(*order.AGs().first());
    }

    void TimeHandovers(TviewerDataAuftrag& order, double pieces) {
        SetPieces(order, pieces);
        for (TviewerDataAG* ag : order.AGs()) {
            if (Chance(30))
                ag->TransportLiegezeit = Hours(Between(1, 24));
            else if (Chance(15))
                ag->SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, ag->t_e / 2);
        }
    }

    static void SetPieces(TviewerDataAuftrag& order, double pieces) {
        for (TviewerDataAG* ag : order.AGs()) {
            ag->menge = ag->offeneMenge = pieces;
            ag->Einzelzeit = ag->t_e / pieces;
        }
    }

    TviewerDataRessource* RandomResource() { return resources[Between(0, resources.size() - 1)]; }

    void MakeSpecial(TviewerDataAG& ag, bool hasSuccessor) {
        if (Chance(25)) {
            TviewerDataRessource* second = RandomResource();
            if (second != ag.MainResource())
                ag.AddResource(*second);
        }
        if (hasSuccessor && Chance(20))
            ag.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens,
                         std::vector{0.0, 0.25, 1.0}[Between(0, 2)]);
    }

    void AddCommonStart(TviewerDataAG& ag) {
        // Operations that start together on one unit could never start.
        TviewerDataRessource* resource = RandomResource();
        if (ag.RessourceMaschine().contains(resource))
            return;
        TviewerDataAuftrag& order = p.plan.build.Order(QStringLiteral("P-") + ag.originalID);
        TviewerDataAG& partner =
            p.Operation(order.originalID + "-10", order, {resource}, Day, Between(1, 6));
        p.plan.build.ParallelStart({&ag, &partner});
        commonStarts.append(std::pair{&ag, &partner});
        operations.append(&partner);
    }

    void AddPurchase(TviewerDataAG& ag) {
        TviewerDataBestellung& purchase =
            p.plan.build.Purchase(QStringLiteral("E-") + ag.originalID);
        purchase.Beschaffungsstatus = 1;
        purchase.StartIst = Day;
        purchase.resultEndTime = Day + Hours(Between(1, 72));
        p.plan.build.Supply(ag, purchase);
        supplies.append({&ag, [&purchase] { return purchase.resultEndTime; }});
    }

    std::mt19937 random_;
    PlantExtras extras_;
};

// A chain fixes its later members at the start it found for them, supplied or not.
bool IsChainMember(const TviewerDataAG& ag) {
    const auto& predecessors = ag.predAGList();
    return !predecessors.isEmpty() && predecessors.first()->Seldom().NachfolgerSpaetestens >= 0;
}

void ExpectValidScheduleThatRepeats(RandomPlant& plant) {
    plant.p.sim.DoAll();

    ExpectScheduledOnce(plant.operations, Day);
    ExpectNoOverlap(plant.resources);
    ExpectAfterPredecessors(plant.operations);
    for (const auto& [consumer, ready] : plant.supplies) {
        if (!IsChainMember(*consumer)) {
            EXPECT_GE(consumer->StartIst, ready() - 1e-9) << consumer->originalID.toStdString();
        }
    }
    for (const auto& [member, partner] : plant.commonStarts)
        EXPECT_NEAR(member->StartIst, partner->StartIst, 1e-6) << member->originalID.toStdString();

    const QHash<QString, Placement> first = PlacementsOf(plant.operations);
    plant.p.sim.DoAll();
    EXPECT_EQ(PlacementsOf(plant.operations), first) << "a second run of a fresh model";
    plant.p.sim.DoRerun();
    EXPECT_EQ(PlacementsOf(plant.operations), first) << "a run of the reset model";
}

class RandomPlans : public testing::TestWithParam<unsigned> {};

TEST_P(RandomPlans, ScheduleIsValidAndRepeats) {
    RandomPlant plant(GetParam());
    ExpectValidScheduleThatRepeats(plant);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlans, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

class RandomPlansWithSpecialOperations : public testing::TestWithParam<unsigned> {};

TEST_P(RandomPlansWithSpecialOperations, ScheduleIsValidAndRepeats) {
    RandomPlant plant(GetParam(), PlantExtras::SpecialOperations);
    ExpectValidScheduleThatRepeats(plant);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlansWithSpecialOperations, testing::Range(1u, 21u));

// Consumers wait for their supplies' transport; under an overlap, successors and consumers end
// no earlier than the last pieces they need, whatever their machines' efficiency.
class RandomPlansWithTimedHandovers : public testing::TestWithParam<unsigned> {};

TEST_P(RandomPlansWithTimedHandovers, NothingEndsOrStartsBeforeThePiecesItNeeds) {
    RandomPlant plant(GetParam(), PlantExtras::TimedHandovers);
    const TviewerData& data = plant.p.plan.data;

    plant.p.sim.DoAll();

    ExpectScheduledOnce(plant.operations, Day);
    ExpectNoOverlap(plant.resources);
    const auto expectNone = [](const TimingBreaches& breaches, const char* rule) {
        EXPECT_TRUE(breaches.keys.isEmpty())
            << rule << ": " << breaches.keys.join(' ').toStdString();
    };
    expectNone(ConsumersStartingInsideTransport(data), "consumer inside its supply's transport");
    expectNone(OverlappingSuccessorsEndingEarly(data, plant.p.plan.settings.config),
               "successor ending before its predecessor's last piece");
    expectNone(OverlappingConsumersEndingEarly(data), "consumer ending before its supply");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlansWithTimedHandovers, testing::Range(1u, 21u));

} // namespace

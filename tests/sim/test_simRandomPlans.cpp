// Whole runs on seeded random plants: several calendars, order networks with sub-orders and
// purchases. Whatever the plan, the run leaves a valid schedule and repeats it exactly.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"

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
class RandomPlant {
public:
    explicit RandomPlant(unsigned seed, bool special = false) : random_(seed), special_(special) {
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
            if (special_)
                MakeSpecial(ag, step + 1 < steps);
            operations.append(&ag);
        }
        if (operations.size() > order.AGs().size() && Chance(35)) {
            TviewerDataAG* upper =
                operations[Between(0, operations.size() - order.AGs().size() - 1)];
            p.plan.build.Supply(*upper, order);
            supplies.append({upper, [&order] { return LastEndOf(order); }});
        }
        // After the supply, which takes an operation of an earlier order from the list's end.
        if (special_ && Chance(17))
            AddCommonStart(*order.AGs().first());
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
    bool special_;
};

// A chain fixes its later members at the start it found for them, supplied or not.
bool IsChainMember(const TviewerDataAG& ag) {
    const QList<TviewerDataAG*>& predecessors = ag.predAGList();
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
    RandomPlant plant(GetParam(), true);
    ExpectValidScheduleThatRepeats(plant);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlansWithSpecialOperations, testing::Range(1u, 21u));

} // namespace

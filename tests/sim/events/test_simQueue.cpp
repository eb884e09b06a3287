// Resource queues: the order of a queue by priority and in a frozen zone, the frozen queue and
// its melt, leaving every queue among many equal priorities, and the ordered lists beside a
// queue.
#include "sim/sim.h"
#include "support/planBuilder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Machines M1 and M2 with their simulated counterparts. Each operation added gets an order of
// its own, a simulated operation and one requirement that the given machines may serve.
struct QueuePlan {
    QueuePlan() {
        for (TviewerDataRessource* machine : {&m1, &m2}) {
            TviewerSimResource* resource =
                sim.Resources.Add(std::make_unique<TviewerSimResource>(machine, &sim));
            machine->RessourceInSim.append(resource);
        }
    }

    TviewerSimResource& simM1() const { return *sim.Resources[0]; }
    TviewerSimResource& simM2() const { return *sim.Resources[1]; }

    TviewerSimAG& Add(const QString& key, double prio,
                      const QList<TviewerSimResource*>& possible = {},
                      TviewerSimResource* beforeRun = nullptr) {
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("O-") + key);
        TviewerDataAG& operation = plan.build.Operation(key, order, {&m1});
        TviewerSimAG* ag = sim.AGs.Add(std::make_unique<TviewerSimAG>(&operation));
        operation.ProcInSim = ag;
        ag->prio = prio;
        TviewerSimRequiredResource* requirement = ag->requiredResources.Add();
        requirement->possibleResources =
            possible.isEmpty() ? QList<TviewerSimResource*>{&simM1()} : possible;
        requirement->ResourcePreSim = beforeRun ? beforeRun : &simM1();
        byKey[key] = ag;
        return *ag;
    }

    // Queues the operation at every possible resource of its requirement.
    static void Arrive(TviewerSimAG& ag) {
        TviewerSimRequiredResource& requirement = *ag.requiredResources[0];
        for (TviewerSimResource* resource : requirement.possibleResources)
            resource->Queue.Enqueue(ag, requirement);
    }

    // The keys of the positions' operations, space-separated.
    template <class Positions> static std::string Keys(const Positions& positions) {
        QStringList keys;
        for (const auto& pos : positions)
            keys.append(pos->AG->origAG()->originalID);
        return keys.join(QLatin1Char(' ')).toStdString();
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerSim sim{plan.data};
    std::map<QString, TviewerSimAG*> byKey;
};

// --- The order of a queue -----------------------------------------------------------------

struct QueuedOp {
    const char* key;
    double prio = 0;
    double seqNo = 0;               // ResourceSeqNo
    TDateTime start = 0;            // StartIst when it arrives
    TDateTime delivery = 0;         // of its order
    bool fromOtherResource = false; // it was on M2 before the run
    const char* group = "";         // the operations that name a group are its members
    double prioDiff = 0;            // of its alternative combination on M1; 0: none
};

struct QueueCase {
    const char* name;
    TviewerSimPrioModel model;
    bool keepOrderZone;        // M1's frozen zone keeps the order until "melt" in the arrivals
    std::vector<QueuedOp> ops; // created in this order, so their IDs ascend
    const char* arrivals;      // keys in arrival order; "melt": the zone ends here
    const char* queue;         // M1's queue at the end
    const char* waiting;       // M1's frozen queue at the end
};

void PrintTo(const QueueCase& param, std::ostream* os) {
    *os << param.name;
}

class QueueOrder : public testing::TestWithParam<QueueCase> {
protected:
    void Build(QueuePlan& p, const QueueCase& param) {
        p.plan.settings.config.simPrioModel = param.model;
        for (const QueuedOp& op : param.ops) {
            TviewerSimAG& ag = p.Add(QString::fromLatin1(op.key), op.prio, {},
                                     op.fromOtherResource ? &p.simM2() : nullptr);
            ag.SetResourceSeqNo(op.seqNo);
            ag.origAG()->StartIst = op.start;
            ag.origAG()->Auftrag()->Liefertermin = op.delivery;
            if (*op.group)
                ag.origAG()->JoinGroup(Group(p, op.group));
            if (op.prioDiff != 0)
                AltCombination(p, *ag.origAG(), op.prioDiff);
        }
        if (param.keepOrderZone) {
            p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
            p.simM1().frozenZoneActive = true;
        }
    }

    static TviewerDataGroup& Group(QueuePlan& p, const char* key) {
        TviewerDataGroup* group = p.plan.data.Gruppen->GetItemByOrigID(QString::fromLatin1(key));
        return group ? *group : p.plan.build.Group(QString::fromLatin1(key), {});
    }

    static void AltCombination(QueuePlan& p, TviewerDataAG& operation, double prioDiff) {
        operation.allowChangeResource = TviewerChangeResource::vcrAltResList;
        TviewerDataAltResListStandAlone& list =
            p.plan.build.SharedAltRes(QStringLiteral("ALT-") + operation.originalID, {&operation});
        auto combination = std::make_unique<TviewerDataAltRes>();
        combination->Resources = {&p.m1};
        combination->prioDiff = prioDiff;
        list.AltResList.Add(std::move(combination));
    }
};

TEST_P(QueueOrder, OperationsStandInTheOrderOfTheirKeys) {
    const QueueCase& param = GetParam();
    QueuePlan p;
    Build(p, param);

    for (const QString& key : QString::fromLatin1(param.arrivals).split(QLatin1Char(' '))) {
        if (key == QLatin1String("melt"))
            p.sim.EventSimMelt(p.simM1());
        else
            QueuePlan::Arrive(*p.byKey.at(key));
    }

    EXPECT_EQ(QueuePlan::Keys(p.simM1().Queue.Positions), param.queue);
    EXPECT_EQ(QueuePlan::Keys(p.simM1().Queue.frozenQueue), param.waiting);
    // Every operation finds its own position again, however the queue came to its order.
    for (const QString& key : QString::fromLatin1(param.queue).split(QLatin1Char(' '))) {
        p.byKey.at(key)->RemoveFromAllQueues();
        EXPECT_FALSE(p.simM1().Queue.IsInQueue(*p.byKey.at(key))) << key.toStdString();
    }
    EXPECT_TRUE(p.simM1().Queue.Positions.IsEmpty());
}

using enum TviewerSimPrioModel;

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueOrder,
    testing::Values(
        QueueCase{"equal priorities by ID under the lead-time model",
                  vsmVorlix,
                  false,
                  {{"A", 5, 0, 0, 3}, {"B", 5, 0, 0, 1}, {"C", 5, 0, 0, 2}, {"D", 1, 0, 0, 9}},
                  "C B A D",
                  "D A B C",
                  ""},
        QueueCase{"equal priorities by delivery date, then ID, under the manual model",
                  vsmOrderPrio,
                  false,
                  {{"A", 5, 0, 0, 2}, {"B", 5, 0, 0, 1}, {"C", 5, 0, 0, 2}, {"D", 1, 0, 0, 9}},
                  "C B A D",
                  "D B A C",
                  ""},
        // Numbered operations by number, then start; unnumbered ones behind, however early.
        QueueCase{
            "frozen zone: by sequence number, operations without one last",
            vsmVorlix,
            true,
            {{"A", 1, 0, 1}, {"B", 1, 2, 10}, {"C", 9, 1, 20}, {"D", 1, 0, 5}, {"E", 1, 2, 3}},
            "A B C D E",
            "C E B A D",
            ""},
        QueueCase{"keep-order zone: an operation from another resource waits for the melt",
                  vsmVorlix,
                  true,
                  {{"A", 9, 1}, {"B", 1, 2}, {"X", 5, 0, 0, 0, true}},
                  "A X B",
                  "A B",
                  "X"},
        QueueCase{"after the melt the waiting operation queues by priority",
                  vsmVorlix,
                  true,
                  {{"A", 9, 1}, {"B", 1, 2}, {"X", 5, 0, 0, 0, true}},
                  "A X B melt",
                  "B X A",
                  ""},
        // D has the smallest ID but arrives after the melt: it goes behind equal priorities.
        QueueCase{"after the melt equal priorities keep their arrival order",
                  vsmVorlix,
                  true,
                  {{"D", 5}, {"A", 5, 2}, {"B", 5, 1}, {"C", 5, 3}},
                  "C A B melt D",
                  "C A B D",
                  ""},
        QueueCase{"a group member queues with its group's best non-zero priority",
                  vsmVorlix,
                  false,
                  {{"A", 7, 0, 0, 0, false, "G"},
                   {"B", 2, 0, 0, 0, false, "G"},
                   {"Z", 0, 0, 0, 0, false, "G"},
                   {"C", 4}},
                  "C A",
                  "A C",
                  ""},
        QueueCase{"the alternative resource's priority difference counts under the lead-time "
                  "model",
                  vsmVorlix,
                  false,
                  {{"A", 5, 0, 0, 0, false, "", 2}, {"B", 4}},
                  "B A",
                  "A B",
                  ""},
        QueueCase{"and not under the manual model",
                  vsmOrderPrio,
                  false,
                  {{"A", 5, 0, 0, 0, false, "", 2}, {"B", 4}},
                  "B A",
                  "B A",
                  ""}));

TEST(Queue, FrozenOrderUsesTheStartAtArrivalNotALaterOne) {
    QueuePlan p;
    p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.simM1().frozenZoneActive = true;
    TviewerSimAG& a = p.Add(QStringLiteral("A"), 1);
    TviewerSimAG& b = p.Add(QStringLiteral("B"), 1);
    a.SetResourceSeqNo(1);
    b.SetResourceSeqNo(1);
    a.origAG()->StartIst = 1;
    b.origAG()->StartIst = 2;
    QueuePlan::Arrive(a);
    QueuePlan::Arrive(b);
    // Probing for a start moves the waiting operation's StartIst.
    a.origAG()->StartIst = 3;
    TviewerSimAG& c = p.Add(QStringLiteral("C"), 1);
    c.SetResourceSeqNo(1);
    c.origAG()->StartIst = 2.5;

    QueuePlan::Arrive(c);

    EXPECT_EQ(QueuePlan::Keys(p.simM1().Queue.Positions), "A B C");
    a.RemoveFromAllQueues();
    EXPECT_EQ(QueuePlan::Keys(p.simM1().Queue.Positions), "B C");
}

// Each operation counts the queues it heads, through arrivals ahead of a head, the melt's new
// order, the head leaving and a cleared queue.
TEST(Queue, OperationsCountTheQueuesTheyHead) {
    QueuePlan p;
    p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.simM1().frozenZoneActive = true;
    const QList<TviewerSimResource*> both{&p.simM1(), &p.simM2()};
    TviewerSimAG& a = p.Add(QStringLiteral("A"), 2, both);
    TviewerSimAG& b = p.Add(QStringLiteral("B"), 5, both);
    TviewerSimAG& c = p.Add(QStringLiteral("C"), 1, both);
    // M1 keeps the sequence B A C while frozen; M2 goes by priority.
    a.SetResourceSeqNo(2);
    b.SetResourceSeqNo(1);
    c.SetResourceSeqNo(3);
    const auto heads = [&] { return std::vector{a.queuesHeaded, b.queuesHeaded, c.queuesHeaded}; };
    using Heads = std::vector<int>;

    QueuePlan::Arrive(a);
    EXPECT_EQ(heads(), (Heads{2, 0, 0}));
    QueuePlan::Arrive(b);
    EXPECT_EQ(heads(), (Heads{1, 1, 0}));
    QueuePlan::Arrive(c);
    EXPECT_EQ(heads(), (Heads{0, 1, 1}));
    p.sim.EventSimMelt(p.simM1());
    EXPECT_EQ(heads(), (Heads{0, 0, 2}));
    c.RemoveFromAllQueues();
    EXPECT_EQ(heads(), (Heads{2, 0, 0}));
    p.simM2().Queue.Clear();
    EXPECT_EQ(heads(), (Heads{1, 0, 0}));
}

TEST(Queue, MeltSkipsWaitingOperationsThatStartedElsewhere) {
    QueuePlan p;
    p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.simM1().frozenZoneActive = true;
    TviewerSimAG& x = p.Add(QStringLiteral("X"), 1, {&p.simM1(), &p.simM2()}, &p.simM2());
    QueuePlan::Arrive(x);
    ASSERT_EQ(p.simM1().Queue.frozenQueue.size(), 1U);
    ASSERT_TRUE(p.simM2().Queue.IsInQueue(x));

    EXPECT_EQ(&p.simM2().Queue.Dequeue(0), &x);
    x.isStarted = true;
    p.sim.EventSimMelt(p.simM1());

    EXPECT_FALSE(p.simM1().frozenZoneActive);
    EXPECT_TRUE(p.simM1().Queue.Positions.IsEmpty());
    EXPECT_TRUE(p.simM1().Queue.frozenQueue.empty());
}

// Operations that share alternative lists each get, on each machine, the combination of their
// list that takes that machine, and its priority difference; a list without one for a machine
// gives none there, also to the second operation that asks.
TEST(Queue, SharedAlternativeListsGiveEachMachineItsOwnCombination) {
    QueuePlan p;
    p.plan.settings.config.simPrioModel = TviewerSimPrioModel::vsmVorlix;
    const auto combination = [](TviewerDataAltResListStandAlone& list,
                                TviewerDataRessource& machine, double prioDiff) {
        auto entry = std::make_unique<TviewerDataAltRes>();
        entry->Resources = {&machine};
        entry->prioDiff = prioDiff;
        list.AltResList.Add(std::move(entry));
    };
    const QList<TviewerSimResource*> both{&p.simM1(), &p.simM2()};
    std::vector<TviewerSimAG*> ops;
    for (const char* key : {"A", "B", "C", "D"}) {
        ops.push_back(&p.Add(QString::fromLatin1(key), 10, both));
        ops.back()->origAG()->allowChangeResource = TviewerChangeResource::vcrAltResList;
    }
    TviewerDataAltResListStandAlone& onBoth =
        p.plan.build.SharedAltRes(QStringLiteral("ALT-BOTH"), {ops[0]->origAG(), ops[1]->origAG()});
    combination(onBoth, p.m1, 2);
    combination(onBoth, p.m2, 5);
    TviewerDataAltResListStandAlone& onM1 =
        p.plan.build.SharedAltRes(QStringLiteral("ALT-M1"), {ops[2]->origAG(), ops[3]->origAG()});
    combination(onM1, p.m1, 3);
    for (TviewerSimAG* op : ops)
        QueuePlan::Arrive(*op);

    const auto prioOn = [](const TviewerSimResource& machine, const TviewerSimAG& op) {
        for (const TviewerSimQueuePos* pos : machine.Queue.Positions)
            if (pos->AG == &op)
                return pos->prio;
        return -1.0;
    };
    const struct {
        int op;
        double onM1;
        double onM2;
    } expected[] = {{0, 8, 5}, {1, 8, 5}, {2, 7, 10}, {3, 7, 10}};
    for (const auto& e : expected) {
        SCOPED_TRACE(ops[static_cast<std::size_t>(e.op)]->origAG()->originalID.toStdString());
        EXPECT_EQ(prioOn(p.simM1(), *ops[static_cast<std::size_t>(e.op)]), e.onM1);
        EXPECT_EQ(prioOn(p.simM2(), *ops[static_cast<std::size_t>(e.op)]), e.onM2);
    }
}

// --- Leaving every queue --------------------------------------------------------------------

// The manual model gives every operation without priority the same value, so a queue holds long
// runs of one priority; each operation stands in the queues of M1 and M2.
TEST(Queue, OperationsLeaveEveryQueueAmongManyEqualPriorities) {
    QueuePlan p;
    p.plan.settings.config.simPrioModel = vsmOrderPrio;
    constexpr int count = 200;
    std::vector<TviewerSimAG*> ags;
    for (int index = 0; index < count; ++index) {
        const double prio = index % 10 == 0 ? 7.0 : 2147483647.0;
        ags.push_back(&p.Add(QString::number(index), prio, {&p.simM1(), &p.simM2()}));
    }
    for (auto it = ags.rbegin(); it != ags.rend(); ++it)
        QueuePlan::Arrive(**it);
    ASSERT_EQ(p.simM1().Queue.Positions.Count(), count);
    ASSERT_EQ(p.simM2().Queue.Positions.Count(), count);

    // Leave in a scrambled order (37 is prime to the count); the others keep their order: the
    // prioritised ones first, then the rest, each by ID.
    std::vector<TviewerSimAG*> left = ags;
    std::stable_partition(left.begin(), left.end(),
                          [](const TviewerSimAG* ag) { return ag->prio == 7.0; });
    for (int step = 0; step < count; ++step) {
        TviewerSimAG* leaving = ags[static_cast<std::size_t>(step * 37 % count)];
        leaving->RemoveFromAllQueues();
        std::erase(left, leaving);

        std::string expected;
        for (const TviewerSimAG* ag : left)
            expected += (expected.empty() ? "" : " ") + ag->origAG()->originalID.toStdString();
        ASSERT_EQ(QueuePlan::Keys(p.simM1().Queue.Positions), expected) << step;
        ASSERT_EQ(QueuePlan::Keys(p.simM2().Queue.Positions), expected) << step;
        ASSERT_TRUE(leaving->QueuePositions.isEmpty());
    }
}

TEST(Queue, DequeueTakesTheOperationOutOfEveryQueue) {
    QueuePlan p;
    TviewerSimAG& a = p.Add(QStringLiteral("A"), 1, {&p.simM1(), &p.simM2()});
    TviewerSimAG& b = p.Add(QStringLiteral("B"), 2, {&p.simM1(), &p.simM2()});
    QueuePlan::Arrive(a);
    QueuePlan::Arrive(b);
    for (TviewerSimQueuePos* pos : p.simM1().Queue.Positions)
        p.simM1().setupQueue.AddInOrder(*pos);

    EXPECT_EQ(&p.simM2().Queue.Dequeue(1), &b);

    EXPECT_EQ(QueuePlan::Keys(p.simM1().Queue.Positions), "A");
    EXPECT_EQ(QueuePlan::Keys(p.simM2().Queue.Positions), "A");
    EXPECT_EQ(QueuePlan::Keys(p.simM1().setupQueue), "A") << "no freed position left behind";
    b.RemoveFromAllQueues(); // no longer queued: nothing happens
    EXPECT_EQ(p.simM1().Queue.Positions.Count(), 1);
}

TEST(Queue, ClearEmptiesTheQueueAndTheOperationsForgetTheirPositions) {
    QueuePlan p;
    p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.simM1().frozenZoneActive = true;
    TviewerSimAG& a = p.Add(QStringLiteral("A"), 1, {&p.simM1(), &p.simM2()});
    TviewerSimAG& x = p.Add(QStringLiteral("X"), 1, {}, &p.simM2());
    QueuePlan::Arrive(a);
    QueuePlan::Arrive(x);

    p.simM1().Queue.Clear();

    EXPECT_TRUE(p.simM1().Queue.Positions.IsEmpty());
    EXPECT_TRUE(p.simM1().Queue.frozenQueue.empty());
    ASSERT_EQ(a.QueuePositions.size(), 1);
    EXPECT_EQ(a.QueuePositions[0]->Queue, &p.simM2().Queue);
}

TEST(Queue, ResetForARepeatedRunEmptiesEveryQueue) {
    QueuePlan p;
    p.simM1().frozenMode = TviewerFrozenMode::vfmKeepOrder;
    p.simM1().frozenZoneActive = true;
    TviewerSimAG& a = p.Add(QStringLiteral("A"), 1, {&p.simM1(), &p.simM2()});
    TviewerSimAG& x = p.Add(QStringLiteral("X"), 1, {}, &p.simM2());
    QueuePlan::Arrive(a);
    QueuePlan::Arrive(x);

    p.sim.ResetModel();

    for (const TviewerSimResource* resource : p.sim.Resources) {
        EXPECT_TRUE(resource->Queue.Positions.IsEmpty());
        EXPECT_TRUE(resource->Queue.frozenQueue.empty());
    }
    EXPECT_TRUE(a.QueuePositions.isEmpty());
}

// --- Lists beside the queue ---------------------------------------------------------------

TEST(QueueLists, SetupListAndDoneListKeepEqualKeysInArrivalOrder) {
    QueuePlan p;
    TviewerSimQueuePos first, second, third;
    first.t_r = 0.2;
    second.t_r = 0.1;
    third.t_r = 0.2;
    TviewerSimQueueSetupList setups;
    for (TviewerSimQueuePos* pos : {&first, &second, &third})
        setups.AddInOrder(*pos);
    EXPECT_THAT(setups, testing::ElementsAre(&second, &first, &third));

    TviewerSimAG& a = p.Add(QStringLiteral("A"), 0);
    TviewerSimAG& b = p.Add(QStringLiteral("B"), 0);
    TviewerSimAG& c = p.Add(QStringLiteral("C"), 0);
    a.origAG()->resultEndTime = 5;
    b.origAG()->resultEndTime = 5;
    c.origAG()->resultEndTime = 4;
    TviewerSimAGdoneList running;
    for (TviewerSimAG* ag : {&a, &b, &c})
        running.AddByEndTime(*ag);
    EXPECT_THAT(running, testing::ElementsAre(&c, &a, &b));
}

TEST(QueueLists, PackageStartsAreFoundAndDeletedFirstRecordFirst) {
    PlanFixture plan;
    TviewerDataPaket& p1 = plan.build.Package(QStringLiteral("P1"), {});
    TviewerDataPaket& p2 = plan.build.Package(QStringLiteral("P2"), {});
    TviewerSimPackageStartList starts;
    starts.AddPackage(&p1, 1);
    starts.AddPackage(&p2, 2);
    starts.AddPackage(&p1, 3);

    ASSERT_NE(starts.GetByPackage(&p1), nullptr);
    EXPECT_EQ(starts.GetByPackage(&p1)->startTime, 1);
    starts.DeletePackage(&p1);
    EXPECT_EQ(starts.GetByPackage(&p1)->startTime, 3);
    starts.DeletePackage(&p1);
    EXPECT_EQ(starts.GetByPackage(&p1), nullptr);
    starts.DeletePackage(&p1); // none left: nothing happens
    EXPECT_EQ(starts.size(), 1);
    EXPECT_EQ(starts.GetByPackage(&p2)->startTime, 2);
}

// An operation's positions: two in place, more in a block; removal keeps the order; copies
// and moves keep the positions, the moved-from list is empty, from either form.
TEST(QueueLists, AnOperationsPositionsKeepOrderInPlaceAndInABlock) {
    std::vector<TviewerSimQueuePos> positions(5);
    for (const int count : {2, 5}) {
        SCOPED_TRACE(count);
        TviewerSimQueuePosList list;
        for (int index = 0; index < count; ++index)
            list.append(&positions[index]);
        ASSERT_EQ(list.size(), count);
        EXPECT_TRUE(list.removeOne(&positions[0]));
        EXPECT_FALSE(list.removeOne(&positions[0]));
        std::vector<TviewerSimQueuePos*> expected;
        for (int index = 1; index < count; ++index)
            expected.push_back(&positions[index]);
        EXPECT_THAT(list, testing::ElementsAreArray(expected));

        const TviewerSimQueuePosList copy = list;
        EXPECT_EQ(copy, list);
        TviewerSimQueuePosList moved = std::move(list);
        EXPECT_EQ(moved, copy);
        EXPECT_TRUE(list.isEmpty()); // NOLINT(bugprone-use-after-move): the moved-from state
        list.append(&positions[0]);
        moved = list;
        EXPECT_THAT(moved, testing::ElementsAre(&positions[0]));
        moved.reserve(4);
        EXPECT_THAT(moved, testing::ElementsAre(&positions[0]));
    }
}

} // namespace

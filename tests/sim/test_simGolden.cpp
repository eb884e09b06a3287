// The first complete schedule of a plant of forty orders, compared with a summary kept in
// golden/: every order's start and end, every resource's operation count and working minutes.
// When the schedule differs, the new summary is written to the build folder for a diff. The
// same plant shows that a run keeps the settings it started with.
#include "foundation/settings/config.h"
#include "sim/scheduleSummary.h"
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Ten upper orders U0..U9 (M1 -> the group G -> M2), each supplied by two sub-orders (M3 ->
// M4, which may move to M5): S<i>a supplies the group operation, S<i>b the first one; the
// upper orders U0..U4 wait for a purchase at their last operation. Ten single orders P0..P9
// run M2 -> M3. M1 and M5 work around the clock, M2 Monday to Friday 6 to 22, M3 and M4
// Monday to Friday 6 to 14, the group members G1 and G2 Monday to Saturday 6 to 14.
template <class Sim = TviewerSim> class GoldenPlant {
public:
    GoldenPlant() {
        for (TviewerDataRessource* member : {&g1, &g2})
            member->SetUpperRes(&g);
        g.ResType = TviewerResourceType::vrtWorkCenter;
        p.sim.settings().StartSupply = true;
        for (int index = 0; index < 10; ++index)
            AddUpperOrder(index);
        for (int index = 0; index < 10; ++index)
            AddOrder(QStringLiteral("P%1").arg(index), {&m2, &m3}, index);
    }

    QString Summary() const { return ScheduleSummary(*p.plan.data.Auftraege, resources); }
    // An order of two operations on M1 with a wait of five hours between them, which a run that
    // ignores waits on the same resource (simIgnoreWaitTime) leaves out.
    void AddWaitingOrder() {
        TviewerDataAuftrag& order = AddOrder(QStringLiteral("W0"), {&m1, &m1}, 0);
        order.AGs().last()->SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(5));
    }

    RunPlanOf<Sim> p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.WeeklyResource("M2", 5, 6, 22);
    TviewerDataRessource& m3 = p.WeeklyResource("M3", 5, 6, 14);
    TviewerDataRessource& m4 = p.WeeklyResource("M4", 5, 6, 14);
    TviewerDataRessource& m5 = p.Resource("M5");
    TviewerDataRessource& g = p.plan.build.Resource("G");
    TviewerDataRessource& g1 = p.WeeklyResource("G1", 6, 6, 14);
    TviewerDataRessource& g2 = p.WeeklyResource("G2", 6, 6, 14);
    const QList<TviewerDataRessource*> resources = {&m1, &m2, &m3, &m4, &m5, &g1, &g2};
    QList<TviewerDataAG*> operations;
    QList<std::pair<TviewerDataAG*, TviewerDataAuftrag*>> subOrderSupplies;

private:
    void AddUpperOrder(int index) {
        TviewerDataAuftrag& upper =
            AddOrder(QStringLiteral("U%1").arg(index), {&m1, &g1, &m2}, index);
        for (auto [suffix, step] : {std::pair{"a", 1}, std::pair{"b", 0}}) {
            TviewerDataAuftrag& sub =
                AddOrder(QStringLiteral("S%1%2").arg(index).arg(suffix), {&m3, &m4}, index + step);
            AllowM5(*sub.AGs().last());
            p.plan.build.Supply(*upper.AGs()[step], sub);
            subOrderSupplies.append({upper.AGs()[step], &sub});
        }
        if (index < 5) {
            TviewerDataBestellung& purchase =
                p.plan.build.Purchase(QStringLiteral("E%1").arg(index));
            purchase.Beschaffungsstatus = 1;
            purchase.StartIst = Day;
            purchase.resultEndTime = Day + 1 + index;
            p.plan.build.Supply(*upper.AGs().last(), purchase);
        }
    }

    // An order running through the route, its operations of one to four hours.
    TviewerDataAuftrag& AddOrder(const QString& key, const QList<TviewerDataRessource*>& route,
                                 int variant) {
        TviewerDataAuftrag& order = p.plan.build.Order(key);
        TviewerDataAG* previous = nullptr;
        for (int step = 0; step < route.size(); ++step) {
            TviewerDataAG& ag = p.Operation(QStringLiteral("%1-%2").arg(key).arg(10 * (step + 1)),
                                            order, {route[step]}, Day, 1 + (variant + step) % 4);
            if (previous)
                p.plan.build.Chain(*previous, ag);
            previous = &ag;
            operations.append(&ag);
        }
        return order;
    }

    void AllowM5(TviewerDataAG& ag) {
        ag.allowChangeResource = TviewerChangeResource::vcrAltResList;
        ag.alternativeRes()->setByResAltData = false;
        for (TviewerDataRessource* resource : {&m4, &m5}) {
            auto combination = std::make_unique<TviewerDataAltRes>();
            combination->Resources = {resource};
            combination->t_e = -1; // the operation's own processing time
            ag.alternativeRes()->Add(std::move(combination));
        }
    }
};

TEST(SimGolden, FortyOrdersScheduleAsKept) {
    GoldenPlant plant;
    plant.p.sim.DoAll();

    ExpectScheduledOnce(plant.operations, Day);
    ExpectNoOverlap(plant.resources);
    ExpectAfterPredecessors(plant.operations);
    for (auto [consumer, sub] : plant.subOrderSupplies)
        EXPECT_GE(consumer->StartIst, LastEndOf(*sub) - 1e-9) << consumer->originalID.toStdString();

    ExpectKeptSchedule(plant.Summary(), QStringLiteral("fortyOrders.txt"));
}

// A run held at its first event, where a planner's window could change the settings while the
// run lets window messages through: every event and the end of the run come after the hold.
class HeldSim : public TviewerSim {
public:
    using TviewerSim::TviewerSim;

    std::function<void()> atHold;

protected:
    void HandleEvent(TviewerSimEvent& event) override {
        if (const std::function<void()> hold = std::exchange(atHold, nullptr))
            hold();
        TviewerSim::HandleEvent(event);
    }
};

// Settings the run reads while it handles its events: waits on the same resource, successors
// on the same resource, the queues' order, job information.
void ChangeRunSettings(TConfig& config) {
    config.simIgnoreWaitTime = true;
    config.simDontSeparateWP = true;
    config.simPrioModel = TviewerSimPrioModel::vsmOrderPrio;
    config.simJobInfos = TviewerSimJobInfoType::vsjRegularSim;
}

TEST(SimGolden, SettingsChangedWhileTheRunIsHeldLeaveItsScheduleAsItStarted) {
    QString reference;
    {
        GoldenPlant plant;
        plant.AddWaitingOrder();
        plant.p.sim.DoAll();
        reference = plant.Summary();
    }
    {
        GoldenPlant<HeldSim> plant;
        plant.AddWaitingOrder();
        bool held = false;
        plant.p.sim.atHold = [&plant, &held] {
            ChangeRunSettings(plant.p.plan.settings.config);
            held = true;
        };
        plant.p.sim.DoAll();
        ASSERT_TRUE(held);
        EXPECT_EQ(plant.Summary(), reference);
    }
    // Made before the run, the same changes give another schedule: the test would see them.
    GoldenPlant changed;
    changed.AddWaitingOrder();
    ChangeRunSettings(changed.p.plan.settings.config);
    changed.p.sim.DoAll();
    EXPECT_NE(changed.Summary(), reference);
}

} // namespace

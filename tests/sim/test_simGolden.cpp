// The first complete schedule of a plant of forty orders, compared with a summary kept in
// golden/: every order's start and end, every resource's operation count and working minutes.
// When the schedule differs, the new summary is written to the build folder for a diff.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Ten upper orders U0..U9 (M1 -> the group G -> M2), each supplied by two sub-orders (M3 ->
// M4, which may move to M5): S<i>a supplies the group operation, S<i>b the first one; the
// upper orders U0..U4 wait for a purchase at their last operation. Ten single orders P0..P9
// run M2 -> M3. M1 and M5 work around the clock, M2 Monday to Friday 6 to 22, M3 and M4
// Monday to Friday 6 to 14, the group members G1 and G2 Monday to Saturday 6 to 14.
class GoldenPlant {
public:
    GoldenPlant() {
        for (TviewerDataRessource* member : {&g1, &g2})
            member->SetUpperRes(&g);
        g.ResType = TviewerResourceType::vrtWorkCenter;
        p.sim.StartSupply = true;
        for (int index = 0; index < 10; ++index)
            AddUpperOrder(index);
        for (int index = 0; index < 10; ++index)
            AddOrder(QStringLiteral("P%1").arg(index), {&m2, &m3}, index);
    }

    // Per order its start and end, per resource its operation count and working minutes.
    QString Summary() const {
        QStringList lines;
        for (int index = 0; index < p.plan.data.Auftraege->Count(); ++index) {
            const TviewerDataAuftrag& order = *p.plan.data.Auftraege->Item(index);
            lines.append(QStringLiteral("order %1 %2 - %3")
                             .arg(order.originalID, Text(order.AGs().first()->StartIst),
                                  Text(LastEndOf(order))));
        }
        for (const TviewerDataRessource* resource : resources)
            lines.append(QStringLiteral("resource %1 %2 operations, %3 min")
                             .arg(resource->originalID)
                             .arg(resource->AGs().size())
                             .arg(qRound(WorkingMinutes(*resource))));
        return lines.join(u'\n') + u'\n';
    }

    RunPlan p;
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

    static QString Text(TDateTime instant) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), instant);
    }

    static double WorkingMinutes(const TviewerDataRessource& resource) {
        double days = 0;
        for (const TviewerDataAG* ag : resource.AGs())
            for (int index = 0; index < ag->Positions.Count(); ++index)
                if (const TviewerDataAGPosition& position = *ag->Positions[index]; position.active)
                    days += position.rightTime - position.leftTime;
        return days * 24 * 60;
    }
};

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

TEST(SimGolden, FortyOrdersScheduleAsKept) {
    GoldenPlant plant;
    plant.p.sim.DoAll();

    ExpectScheduledOnce(plant.operations, Day);
    ExpectNoOverlap(plant.resources);
    ExpectAfterPredecessors(plant.operations);
    for (auto [consumer, sub] : plant.subOrderSupplies)
        EXPECT_GE(consumer->StartIst, LastEndOf(*sub) - 1e-9) << consumer->originalID.toStdString();

    const QString summary = plant.Summary();
    const QString kept = ReadFile(QStringLiteral(VIEWER_SIM_GOLDEN_FOLDER "/fortyOrders.txt"));
    if (summary != kept) {
        QFile actual(QStringLiteral(VIEWER_SIM_ACTUAL_FOLDER "/fortyOrders.txt"));
        ASSERT_TRUE(actual.open(QIODevice::WriteOnly | QIODevice::Text));
        actual.write(summary.toUtf8());
        ADD_FAILURE() << "the schedule differs from golden/fortyOrders.txt; the new summary is in "
                      << actual.fileName().toStdString();
    }
}

} // namespace

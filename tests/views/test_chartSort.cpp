// Sort orders of chart lines and bars: keys, reversal, the ties and the stable last resort.

#include "support/planBuilder.h"
#include "views/chart/chartSort.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using enum TviewerExportPropertyResource;

// Resource lines as the resource chart keeps them: the resource and its display rank.
struct ResourceLine {
    TviewerDataRessource* resource;
    int displayOrder;
};

// Holds resource lines over a plan and sorts them with the chart's comparison. The lines point to
// resources made through the plan. Sorted reorders the list in place, so a second call starts from
// the result of the first.
struct ResourcePlan {
    PlanFixture plan;
    QList<ResourceLine> lines;

    // Resources given as (key, name, display rank), in list order.
    ResourcePlan(std::initializer_list<std::tuple<const char*, const char*, int>> resources) {
        for (const auto& [key, name, rank] : resources) {
            TviewerDataRessource& r = plan.build.Resource(QString::fromLatin1(key));
            r.name = QString::fromLatin1(name);
            lines.append({&r, rank});
        }
    }

    QStringList Sorted(TviewerExportPropertyResource key, bool reverse) {
        std::stable_sort(lines.begin(), lines.end(),
                         [&](const ResourceLine& a, const ResourceLine& b) {
                             // The comparison gives a signed number, and below zero means that a
                             // comes first. The reversal is passed in instead of turning the
                             // sorted list round, because ties must keep their direction.
                             return CompareResourceLines(*a.resource, a.displayOrder, *b.resource,
                                                         b.displayOrder, key, reverse, -1) < 0;
                         });
        QStringList keys;
        for (const ResourceLine& line : lines)
            keys.append(line.resource->originalID);
        return keys;
    }
};

TEST(ResourceLineSort, ByNameReversesAndEqualNamesKeepDisplayOrderBothWays) {
    ResourcePlan plan(
        {{"R1", "Säge", 3}, {"R2", "Bohrer", 2}, {"R3", "Säge", 1}, {"R4", "Zange", 4}});
    EXPECT_EQ(plan.Sorted(vepResName, false), QStringList({"R2", "R3", "R1", "R4"}));
    // Only the names run backwards. The two equal names stay as R3 before R1, by ranks 1 and 3;
    // turning the whole list round would have swapped them.
    EXPECT_EQ(plan.Sorted(vepResName, true), QStringList({"R4", "R3", "R1", "R2"}));
}

TEST(ResourceLineSort, EqualLinesFallToDisplayOrderThenTheResourceKey) {
    // R2 is listed before R1 with the same name and rank, so a stable sort alone would leave it
    // first; the key has to decide. The reversed sort also keeps rank and key ascending.
    ResourcePlan plan({{"R2", "A", 1}, {"R1", "A", 1}, {"R3", "A", 0}});
    EXPECT_EQ(plan.Sorted(vepResName, true), QStringList({"R3", "R1", "R2"}));
    EXPECT_EQ(plan.Sorted(vepResBusUnit, false), QStringList({"R3", "R1", "R2"}));
}

TEST(ResourceLineSort, ByGroupPutsLinesWithAnUpperResourceFirst) {
    ResourcePlan plan({{"R1", "x", 1},
                       {"G2", "Halle B", 2},
                       {"G1", "Halle A", 3},
                       {"R2", "y", 4},
                       {"R3", "z", 5}});
    // The links are made before sorting, while the indexes still match the list above. R2 goes
    // under Halle B and R3 under Halle A, so the group puts R3 first although its rank is higher.
    // Lines without an upper resource follow by rank.
    plan.lines[3].resource->SetUpperRes(plan.lines[1].resource);
    plan.lines[4].resource->SetUpperRes(plan.lines[2].resource);
    EXPECT_EQ(plan.Sorted(vepResGroupName, false), QStringList({"R3", "R2", "R1", "G2", "G1"}));
    EXPECT_EQ(plan.Sorted(vepResGroupID, false), QStringList({"R3", "R2", "R1", "G2", "G1"}));
}

TEST(ProcessItemSort, ByPlannedEndOrByRequirementsThenEndThenKey) {
    PlanFixture plan;
    TviewerDataBestellung& p1 = plan.build.Purchase(QStringLiteral("P1"));
    TviewerDataBestellung& p2 = plan.build.Purchase(QStringLiteral("P2"));
    TviewerDataBestellung& p3 = plan.build.Purchase(QStringLiteral("P3"));
    p1.StopSoll = 5;
    p2.StopSoll = 3;
    p3.StopSoll = 5;
    p1.CreateRequirementObject(&plan.build.Item(QStringLiteral("I1")), 1, {}, {}, {});
    // P3 is listed before P1 and both end at 5, so only the key can bring P1 forward in the first
    // sort.
    QList<TviewerDataProzess*> items{&p3, &p1, &p2};
    const auto keys = [&] {
        QStringList sorted;
        for (const TviewerDataProzess* item : items)
            sorted.append(item->originalID);
        return sorted;
    };
    std::stable_sort(items.begin(), items.end(),
                     [](auto* a, auto* b) { return CompareProcessItemsByStop(a, b) < 0; });
    EXPECT_EQ(keys(), QStringList({"P2", "P1", "P3"}));
    std::stable_sort(items.begin(), items.end(),
                     [](auto* a, auto* b) { return CompareProcessItemsByRequirements(a, b) < 0; });
    // P1 is the one item with a requirement and goes last, although its key would place it before
    // P3.
    EXPECT_EQ(keys(), QStringList({"P2", "P3", "P1"}));
}

} // namespace

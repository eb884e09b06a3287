// Bars of divided operations: divided in place, united again in the first part's place.

#include "support/planBuilder.h"
#include "support/views/testChart.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks two opposite edits of a chart's bars: dividing one bar into bars for its parts, and
// uniting part bars into a single one. The scene holds a plan with one machine and one order, and
// a chart with two lines; its members are built from top to bottom and the later ones use the
// plan, so the plan has to stay first. Each test adds bars, runs the edit and reads the line's bar
// list back as operation keys.
struct DivisionScene {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TestChart chart{plan.data, TviewerChartKind::vckPriority};
    TestChartLine& first = chart.AddLine(0, 24);
    TestChartLine& second = chart.AddLine(25, 24);

    TviewerDataAG& Operation(const char* key, TColor color = clNone) {
        TviewerDataAG& ag = plan.build.Operation(QString::fromLatin1(key), order, {&machine});
        ag.color = color;
        return ag;
    }
    static QStringList Bars(const TviewerChartLine& line) {
        QStringList keys;
        for (const TviewerChartAG* bar : line.AGs)
            keys.append(bar->origAG->originalID);
        return keys;
    }
};

TEST(ChartDivide, PartsTakeTheBarsPlaceInTheirOrderAndColours) {
    DivisionScene scene;
    scene.chart.AddBar(scene.first, scene.Operation("X"));
    TviewerChartAG& divided = scene.chart.AddBar(scene.first, scene.Operation("D"));
    scene.chart.AddBar(scene.first, scene.Operation("Y"));
    TviewerDataAG& part1 = scene.Operation("D-1", clRed);
    TviewerDataAG& part2 = scene.Operation("D-2", clLime);
    // D sits at index 1, so its parts land at 1 and 2 and Y moves on to 3. The order of this list
    // decides the order of the parts.
    scene.first.DivideAG(divided, {&part1, &part2});
    EXPECT_EQ(DivisionScene::Bars(scene.first), QStringList({"X", "D-1", "D-2", "Y"}));
    EXPECT_EQ(scene.first.AGs[1]->useColor, clRed);
    EXPECT_EQ(scene.first.AGs[2]->useColor, clLime);
    EXPECT_EQ(scene.first.AGs[2]->owner, &scene.first);
}

TEST(ChartDivide, UnitingPartsOnTwoLinesLeavesOneBarAtTheFirstPartsPlace) {
    DivisionScene scene;
    TviewerDataAG& united = scene.Operation("D");
    TviewerDataAG& part1 = scene.Operation("D-1", clRed);
    TviewerDataAG& part2 = scene.Operation("D-2", clLime);
    // UniteAG is handed bars alone, so both parts are linked to D before their bars are united.
    part1.SetUpperAG(&united);
    part2.SetUpperAG(&united);
    scene.chart.AddBar(scene.first, scene.Operation("X"));
    TviewerChartAG& bar1 = scene.chart.AddBar(scene.first, part1);
    scene.chart.AddBar(scene.first, scene.Operation("Y"));
    TviewerChartAG& bar2 = scene.chart.AddBar(scene.second, part2);
    scene.chart.UniteAG({&bar1, &bar2});
    EXPECT_EQ(DivisionScene::Bars(scene.first), QStringList({"X", "D", "Y"}));
    EXPECT_TRUE(scene.second.AGs.IsEmpty());
    EXPECT_EQ(scene.first.AGs[1]->useColor, clRed);
    // D started with clNone; uniting writes the first part's red into the operation itself as well
    // as showing it on the bar.
    EXPECT_EQ(united.color, clRed);
    scene.chart.UniteAG({}); // nothing to unite
    EXPECT_EQ(scene.first.AGs.Count(), 3);
}

} // namespace

// Parallel lanes of a resource: the lanes the sweep gives the bars, the intervals it builds,
// and the incremental updates that must leave the same intervals as a fresh sweep.
#include "support/planBuilder.h"
#include "support/recordingChart.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <gmock/gmock.h>
#include <map>
#include <ostream>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using testing::ElementsAreArray;

namespace {

// Builds operations on one resource at chosen hours of a fixed day, runs the lane sweep over them
// and compares the intervals, turned back into hours, with expected rows. The sweep tests also
// read lane and position from a recording bar tied to each operation. The incremental tests start
// from one full sweep, then change an operation's times or its membership first and pass the old
// or new span to the matching update. In the random walk a second sweep into a separate list gives
// the reference after each step, so the resource's own list carries its history along.
constexpr TDateTime LanesDay = 45300;

// Times are counted in days, so hours are divided by 24: 9.5 gives 45300.3958. Hours above 24
// simply run into the following days.
TDateTime AtHours(double hours) {
    return LanesDay + hours / 24;
}

// One lane interval in hours of the test day.
struct LaneSpan {
    double from = 0;
    double to = 0;
    int count = 0;
    // In the expected rows leftFix is the number of operations starting exactly at the left edge
    // and rightFix the number ending exactly at the right edge. The interval 12-12.5 of the
    // four-operation case has neither, hence 0 and 0.
    int leftFix = 0;
    int rightFix = 0;
    bool allowedOverlap = false;
    double volume = 0;

    // Hours come from differences of large day numbers and carry rounding noise, so times and
    // volume match within 1e-6 (3.6 ms for an hour value). The counts and the flag must match
    // exactly.
    bool operator==(const LaneSpan& other) const {
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        return near(from, other.from) && near(to, other.to) && count == other.count &&
               leftFix == other.leftFix && rightFix == other.rightFix &&
               allowedOverlap == other.allowedOverlap && near(volume, other.volume);
    }
    // Lets a failed comparison print readable intervals such as "8-10 x1 fix 1/1 vol 0" instead of
    // raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const LaneSpan& span) {
        return out << span.from << "-" << span.to << " x" << span.count << " fix " << span.leftFix
                   << "/" << span.rightFix << (span.allowedOverlap ? " overlap" : "") << " vol "
                   << span.volume;
    }
};

// Keeps the list's own order, so comparing two results also checks that the intervals are in the
// same order.
std::vector<LaneSpan> LaneSpans(const TviewerDataParallelAGList& lanes) {
    std::vector<LaneSpan> spans;
    for (const TviewerDataParallelAG* lane : lanes)
        spans.push_back({(lane->leftTime - LanesDay) * 24, (lane->rightTime - LanesDay) * 24,
                         lane->parallelAG, lane->leftFix, lane->rightFix, lane->allowedOverlap,
                         lane->usedVolume});
    return spans;
}

// One resource drawn on one row; the line and the bars outlive the plan that points at them.
class LanesTest : public ::testing::Test {
protected:
    LanesTest() {
        line.resource = &m1;
        m1.views.Add(line);
    }

    // Keys count up from the resource's current size: A-0, A-1 and so on. The times are written
    // straight into the fields, so the tests run a sweep or a recalculation afterwards to bring
    // the intervals up to date.
    TviewerDataAG& Operation(double fromHour, double toHour) {
        TviewerDataAG& ag =
            plan.build.Operation(QStringLiteral("A-%1").arg(m1.AGs().size()), order, {&m1});
        ag.StartIst = AtHours(fromHour);
        ag.resultEndTime = AtHours(toHour);
        // A deque keeps earlier elements in place when it grows at the end. With a vector, adding
        // a bar could move the others and leave the operations' views pointing at freed memory.
        ag.views.Add(bars.emplace_back(&line));
        return ag;
    }

    // The unchecked cast holds because Operation adds only RecordingBar objects. The operation
    // must have at least one chart bar, or first() has nothing to return.
    static RecordingBar& BarOf(const TviewerDataAG& ag) {
        return static_cast<RecordingBar&>(
            *ag.views.Bars(TviewerViewFamily::vvfResourceChart).first());
    }

    // Members are destroyed in reverse order, so the plan goes before the bars and the line. The
    // references m1 and order come after the plan because it has to exist to build them.
    RecordingResourceLine line;
    std::deque<RecordingBar> bars;
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A"));
};

// --- The sweep ----------------------------------------------------------------------------

struct OperationRow {
    double from;
    double to;
    char package = 0; // operations with the same letter share a package
    // 0 means no group. In the last row of the suite one later operation shares the first one's
    // package and another its group; the one in the group gets lane 1 and the package member moves
    // to lane 2.
    char group = 0;
};

struct SweepCase {
    const char* name;
    // With 15 minutes allowed, operations overlapping from 09:50 to 10:00 count as one and share
    // lane 1, and the interval is flagged. With 5 allowed, the same ten minutes count as two
    // lanes.
    double allowedOverlapMinutes;
    std::vector<OperationRow> operations;
    std::vector<LaneSpan> spans;
    std::vector<int> lanes;     // per operation; 0: no lane
    std::vector<int> positions; // position in the overlap cluster
    // Equals the highest count among the spans of the row, and is also expected as the number of
    // lines drawn.
    int maxParallels;
};

class SweepTest : public LanesTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, GivesLanesAndIntervals) {
    const SweepCase& row = GetParam();
    // The resource holds the allowed overlap in days: 15 minutes become 15 / 1440, about 0.0104.
    m1.ZulaessigeUeberlappung = row.allowedOverlapMinutes / (24 * 60);
    std::vector<TviewerDataAG*> operations;
    std::map<char, TviewerDataPaket*> packages;
    std::map<char, TviewerDataGroup*> groups;
    for (const OperationRow& spec : row.operations) {
        TviewerDataAG& ag = Operation(spec.from, spec.to);
        if (spec.package) {
            // The reference is to the map's own slot, which starts as null for a new letter.
            // Assigning through it stores the package, so the next operation with that letter
            // joins the same one.
            TviewerDataPaket*& package = packages[spec.package];
            package = package ? package : &plan.build.Package(QString(QChar(spec.package)), {});
            ag.SetPaket(package);
        }
        if (spec.group) {
            TviewerDataGroup*& group = groups[spec.group];
            group = group ? group : &plan.build.Group(QString(QChar(spec.group)), {});
            ag.JoinGroup(*group);
        }
        operations.push_back(&ag);
    }
    // Intervals of an earlier computation are written over or dropped.
    for (int stale = 0; stale < 3; ++stale)
        m1.ParallelAGs.Add({.leftTime = AtHours(1),
                            .rightTime = AtHours(2),
                            .usedVolume = 9.5,
                            .parallelAG = 9,
                            .leftFix = 9,
                            .rightFix = 9,
                            .allowedOverlap = true});

    // The three stale entries outnumber the one or two intervals some rows expect, so surplus
    // entries have to be dropped and not just overwritten. A stale 9 or 9.5 left in a reused entry
    // would show up in the comparison.
    m1.CalcParallels({.sortAGList = true});

    EXPECT_THAT(LaneSpans(m1.ParallelAGs), ElementsAreArray(row.spans));
    std::vector<int> lanes;
    std::vector<int> positions;
    // Goes through the local list, which keeps the order of the row even if the sweep reorders the
    // resource's own list.
    for (const TviewerDataAG* ag : operations) {
        lanes.push_back(BarOf(*ag).lane);
        positions.push_back(BarOf(*ag).position);
    }
    EXPECT_EQ(lanes, row.lanes);
    EXPECT_EQ(positions, row.positions);
    EXPECT_EQ(m1.maxParallels, row.maxParallels);
    EXPECT_EQ(line.maxLines, row.maxParallels);
    // Positions can run higher than lanes: where the fourth operation reuses lane 1 it still has
    // position 4, so three lines go with four virtual ones. max_element needs at least one
    // operation in the row.
    EXPECT_EQ(line.maxVirtualLines, *std::max_element(positions.begin(), positions.end()));
}

const double TenToTen = 9 + 50.0 / 60; // 09:50, ten minutes before 10:00

// In the four-operation row the first one ends at 12 and frees lane 1, which the fourth takes at
// 12.5; the count runs 1, 2, 3, 2, 3, 2, 1. In the row with a third start at 09:55, the operation
// starting at 09:50 may not use the allowed overlap, because another start falls before the end at
// 10:00. It gets lane 2, and the third one takes over lane 1.
INSTANTIATE_TEST_SUITE_P(
    Lanes, SweepTest,
    testing::Values(
        SweepCase{"BackToBackShareALane",
                  0,
                  {{8, 10}, {10, 12}},
                  {{8, 10, 1, 1, 1}, {10, 12, 1, 1, 1}},
                  {1, 1},
                  {1, 1},
                  1},
        SweepCase{"FourthReusesTheFirstFreedLane",
                  0,
                  {{8, 12}, {9, 13}, {10, 14}, {12.5, 15}},
                  {{8, 9, 1, 1, 0},
                   {9, 10, 2, 1, 0},
                   {10, 12, 3, 1, 1},
                   {12, 12.5, 2, 0, 0},
                   {12.5, 13, 3, 1, 1},
                   {13, 14, 2, 0, 1},
                   {14, 15, 1, 0, 1}},
                  {1, 2, 3, 1},
                  {1, 2, 3, 4},
                  3},
        SweepCase{"AllowedOverlapTakesOverTheLane",
                  15,
                  {{8, 10}, {TenToTen, 12}},
                  {{8, TenToTen, 1, 1, 0}, {TenToTen, 10, 1, 1, 1, true}, {10, 12, 1, 0, 1}},
                  {1, 1},
                  {1, 1},
                  1},
        SweepCase{"AllowedOverlapOnlyWithNoOtherStartBeforeTheEnd",
                  15,
                  {{8, 10}, {TenToTen, 12}, {TenToTen + 5.0 / 60, 11}},
                  {{8, TenToTen, 1, 1, 0},
                   {TenToTen, TenToTen + 5.0 / 60, 2, 1, 0},
                   {TenToTen + 5.0 / 60, 10, 2, 1, 1, true},
                   {10, 11, 2, 0, 1},
                   {11, 12, 1, 0, 1}},
                  {1, 2, 1},
                  {1, 2, 2},
                  2},
        SweepCase{"OverlapBeyondTheAllowedOneCounts",
                  5,
                  {{8, 10}, {TenToTen, 12}},
                  {{8, TenToTen, 1, 1, 0}, {TenToTen, 10, 2, 1, 1}, {10, 12, 1, 0, 1}},
                  {1, 2},
                  {1, 2},
                  2},
        SweepCase{"ZeroLengthIsIgnored",
                  0,
                  {{8, 10}, {9, 9}, {10, 10}},
                  {{8, 10, 1, 1, 1}},
                  {1, 0, 0},
                  {1, 0, 0},
                  1},
        SweepCase{"PackageSuccessorInheritsTheLane",
                  0,
                  {{8, 10, 'P'}, {9, 11}, {10, 12}, {10, 12, 'P'}},
                  {{8, 9, 1, 1, 0}, {9, 10, 2, 1, 1}, {10, 11, 3, 2, 1}, {11, 12, 2, 0, 2}},
                  {1, 2, 3, 1},
                  {1, 2, 4, 3},
                  3},
        SweepCase{"GroupSuccessorGoesBeforeThePackage",
                  0,
                  {{8, 10, 'P', 'G'}, {10, 12, 'P'}, {10, 12, 0, 'G'}},
                  {{8, 10, 1, 1, 1}, {10, 12, 2, 2, 2}},
                  {1, 2, 1},
                  {1, 2, 1},
                  2}),
    [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST_F(LanesTest, ListsOtherThanTheOperationsKeepTheirOwnMaximum) {
    TviewerDataAG& a = Operation(8, 10);
    TviewerDataAG& b = Operation(9, 11);
    m1.FixedAGs.append(&a);
    m1.FixedAGs.append(&b);
    // No sorting is asked for, as the two operations were appended in start order. Spans 8-10 and
    // 9-11 give the intervals 8-9, 9-10 and 10-11, the highest with two lanes, and that maximum
    // must not reach the value for the resource's own operations.
    m1.CalcParallels({.AGList = &m1.FixedAGs, .ParallelList = &m1.FixedParallelAGs});
    EXPECT_EQ(m1.maxQueueParallels, 2);
    EXPECT_EQ(m1.maxParallels, 0);
    EXPECT_EQ(line.maxLines, -1) << "fixed operations have no row of their own";
    EXPECT_TRUE(m1.ParallelAGs.IsEmpty());
    EXPECT_EQ(m1.FixedParallelAGs.Count(), 3);
}

// The sweep gives 8-9 with one lane, 9-10 and 10-11 with two and 11-12 with one. The window 8-9
// therefore answers 1, although the two-lane interval begins right at its end, and 11-12 answers 1
// although one ends at its start.
TEST_F(LanesTest, MaxParallelsInIntervalIgnoresIntervalsTouchingTheWindow) {
    Operation(8, 10);
    Operation(9, 10);
    Operation(10, 12);
    Operation(10, 11);
    m1.CalcParallels({.sortAGList = true});
    struct Window {
        double from, to;
        int expected;
    };
    for (const Window& window : {Window{7, 8, 0}, Window{12, 13, 0}, Window{9.5, 10, 2},
                                 Window{11, 12, 1}, Window{7, 13, 2}, Window{8, 9, 1}})
        EXPECT_EQ(m1.GetMaxParallelsInInterval(AtHours(window.from), AtHours(window.to)),
                  window.expected)
            << window.from << "-" << window.to;
}

// --- Incremental steps --------------------------------------------------------------------

TEST_F(LanesTest, DeleteWithoutMatchingEdgesLeavesTheListAlone) {
    Operation(8, 10);
    Operation(12, 14);
    m1.CalcParallels({.sortAGList = true});
    const std::vector<LaneSpan> before = LaneSpans(m1.ParallelAGs);
    struct OldSpan {
        double from, to;
    };
    // The spans fail in different ways: only the end exists, only the start exists, the span lies
    // behind or before everything, or both edges exist but in reverse order.
    for (const OldSpan& old : {OldSpan{9, 10}, OldSpan{8, 11}, OldSpan{12, 20}, OldSpan{20, 22},
                               OldSpan{4, 6}, OldSpan{14, 12}}) {
        // Both values lie outside the valid indexes on purpose, so a call that returned without
        // setting them would fail the range check below.
        int altStartID = -7;
        int altStopID = 99;
        m1.RecalcParallelsDelete(AtHours(old.from), AtHours(old.to), altStartID, altStopID, nullptr,
                                 0);
        EXPECT_EQ(LaneSpans(m1.ParallelAGs), before) << old.from << "-" << old.to;
        EXPECT_THAT(altStartID, testing::AllOf(testing::Ge(0), testing::Lt(2)));
        EXPECT_EQ(altStopID, altStartID);
    }
    // An empty list has no valid index, so only its staying empty is checked.
    TviewerDataParallelAGList empty;
    int altStartID = 0;
    int altStopID = 0;
    m1.RecalcParallelsDelete(AtHours(8), AtHours(10), altStartID, altStopID, &empty, 0);
    EXPECT_TRUE(empty.IsEmpty());
}

struct RandomPlan {
    unsigned seed;
    TRessourceCapacityType capaType; // volumes count on a volume-based resource only
    double allowedOverlapHours = 0;
};

// A random plan changed one operation at a time by the incremental steps; a fresh sweep over
// the same operations must give the same intervals after every step.
class IncrementalLanesTest : public LanesTest, public ::testing::WithParamInterface<RandomPlan> {
protected:
    // The seed fixes the whole run, so a failing step can be repeated. Adding, removing or
    // reordering a random draw changes everything drawn after it.
    IncrementalLanesTest() : random(GetParam().seed) {
        m1.capaType = GetParam().capaType;
        m1.ZulaessigeUeberlappung = GetParam().allowedOverlapHours / 24;
    }

    // Quarter hours over three days, so that starts and ends often coincide; some of zero
    // length.
    std::pair<TDateTime, TDateTime> RandomSpan() {
        // Both bounds are included: starts reach hour 72 and lengths 8 hours, so the last possible
        // end is hour 80. Equal quarters go through the same calculation and give identical
        // doubles, so coinciding edges are exactly equal.
        const int start = std::uniform_int_distribution<int>(0, 3 * 96)(random);
        const int length = std::uniform_int_distribution<int>(0, 32)(random);
        return {AtHours(start / 4.0), AtHours((start + length) / 4.0)};
    }

    // Overwrites the old span and volume, so it is for operations not yet counted in the
    // intervals. Volumes run from 0.25 to 2.25 in quarters, which doubles hold exactly, so adding
    // and subtracting them leaves no remainder.
    void Place(TviewerDataAG& ag) {
        std::tie(ag.StartIst, ag.resultEndTime) = RandomSpan();
        ag.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed,
                          std::uniform_int_distribution<int>(1, 9)(random) / 4.0);
    }

    // Sweeps a copy of the operation list into a list of its own, so the incrementally kept
    // intervals stay as they are and remain comparable.
    std::vector<LaneSpan> FreshSpans() {
        QList<TviewerDataAG*> operations = m1.AGs();
        TviewerDataParallelAGList fresh;
        m1.CalcParallels({.AGList = &operations,
                          .ParallelList = &fresh,
                          .useMaxParallelQueue = true,
                          .sortAGList = true});
        return LaneSpans(fresh);
    }

    // The operation gets its new times first, while exchange keeps the old ones the update needs
    // to find the edges to take away. The volume does not change in a move, so one value serves
    // both spans.
    void Move(TviewerDataAG& ag, TDateTime start, TDateTime stop) {
        const TDateTime oldStart = std::exchange(ag.StartIst, start);
        const TDateTime oldStop = std::exchange(ag.resultEndTime, stop);
        m1.ReCalcParallelsMove(oldStart, oldStop, start, stop, nullptr,
                               ag.TimingExtras().VolumeNeed);
    }

    // The operation leaves the resource but keeps its times and volume, which tell the update what
    // to take out. The cleanup begins one interval before the first changed one to include the
    // seam with its neighbour; for index 0 that passes -1.
    void Remove(TviewerDataAG& ag) {
        ag.LeaveResource(m1);
        int altStartID = 0;
        int altStopID = 0;
        m1.RecalcParallelsDelete(ag.StartIst, ag.resultEndTime, altStartID, altStopID, nullptr,
                                 ag.TimingExtras().VolumeNeed);
        m1.RecalcParallelsCleanup(altStartID - 1, altStopID, nullptr);
    }

    // The mirror of Remove, but with no cleanup call after it, so the returned indexes are not
    // used.
    void Add(TviewerDataAG& ag) {
        ag.AddResource(m1);
        int altStartID = 0;
        int altStopID = 0;
        int neuStartID = 0;
        int neuStopID = 0;
        m1.RecalcParallelsAdd(ag.StartIst, ag.resultEndTime, altStartID, altStopID, neuStartID,
                              neuStopID, nullptr, ag.TimingExtras().VolumeNeed);
    }

    std::mt19937 random;
};

TEST_P(IncrementalLanesTest, MovesDeletesAndAddsMatchAFreshSweep) {
    std::vector<TviewerDataAG*> removed;
    for (int i = 0; i < 50; ++i)
        Place(Operation(0, 0));
    // The incremental steps build on an existing interval list, so one full sweep has to come
    // first.
    m1.CalcParallels({.sortAGList = true});

    for (int step = 0; step < 400; ++step) {
        // One draw in ten puts an operation back and one in ten removes one; the rest are moves. A
        // 0 with nothing removed so far also becomes a move.
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        if (action == 0 && !removed.empty()) {
            TviewerDataAG* back = removed.back();
            removed.pop_back();
            Place(*back);
            Add(*back);
        } else {
            TviewerDataAG* ag =
                m1.AGs()[std::uniform_int_distribution<int>(0, int(m1.AGs().size()) - 1)(random)];
            // The last operation is never removed, since the draw above needs a list with at least
            // one entry.
            if (action == 1 && m1.AGs().size() > 1) {
                Remove(*ag);
                removed.push_back(ag);
            } else {
                const auto [start, stop] = RandomSpan();
                Move(*ag, start, stop);
            }
        }
        // Stops at the first difference, because later steps would build on the wrong list and
        // only hide the step that caused it.
        ASSERT_EQ(LaneSpans(m1.ParallelAGs), FreshSpans()) << "step " << step;
    }
}

TEST_P(IncrementalLanesTest, MoveToEmptyTimeAndBackRestoresTheList) {
    for (int i = 0; i < 50; ++i)
        Place(Operation(0, 0));
    m1.CalcParallels({.sortAGList = true});
    const std::vector<LaneSpan> before = LaneSpans(m1.ParallelAGs);
    // Walks a copy of the list, so a change of the resource's list during the moves cannot disturb
    // the loop.
    for (TviewerDataAG* ag : QList<TviewerDataAG*>(m1.AGs())) {
        const TDateTime start = ag->StartIst;
        const TDateTime stop = ag->resultEndTime;
        // All spans end within 80 hours, so 30 days later the time is empty and the operation
        // stands alone there.
        Move(*ag, start + 30, stop + 30);
        // An operation of zero length takes part in no interval, so moving it away changes nothing
        // and the lists stay equal.
        if (start != stop) {
            ASSERT_NE(LaneSpans(m1.ParallelAGs), before);
        }
        Move(*ag, start, stop);
        ASSERT_EQ(LaneSpans(m1.ParallelAGs), before) << ag->originalID.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, IncrementalLanesTest,
    testing::Values(RandomPlan{1, TRessourceCapacityType::rctVolumeBased},
                    RandomPlan{7, TRessourceCapacityType::rctVolumeBased},
                    RandomPlan{2024, TRessourceCapacityType::rctLimitedCapacity},
                    RandomPlan{11, TRessourceCapacityType::rctLimitedCapacity, 1.0}),
    [](const testing::TestParamInfo<RandomPlan>& info) {
        // Test names must be unique and made of letters and digits; the fourth plan becomes
        // "Seed11AllowedOverlap".
        return "Seed" + std::to_string(info.param.seed) +
               (info.param.allowedOverlapHours > 0 ? "AllowedOverlap" : "");
    });

} // namespace

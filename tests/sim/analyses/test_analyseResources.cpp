// Resource loads: a work centre and its machines, volume, the analysis of all resources, and
// the search that each period hands on to the next.
#include "sim/analyses/analyse.h"
#include "sim/simRunPlan.h"
#include "support/calendarWeek.h"
#include "support/recordingChart.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

// The work centre W with the machines M1 and M2, each working 06:00-14:00 on weekdays. On
// Monday M1 processes 4 hours, M2 sets up 1 hour and processes 5.
class ResourceAnalysis : public testing::Test {
protected:
    ResourceAnalysis() {
        for (TviewerDataRessource* machine : {&m1, &m2})
            machine->SetUpperRes(&w);
        w.ResType = TviewerResourceType::vrtWorkCenter;
        Operation("M1-A", m1, At(0, 6), 0, 4);
        Operation("M2-A", m2, At(0, 8), 1, 5);
    }

    TviewerDataAG& Operation(const QString& key, TviewerDataRessource& resource, TDateTime start,
                             double setupHours, double processingHours) {
        TviewerDataAG& ag = plan.build.Operation(key, plan.build.Order(key), {&resource});
        ag.t_r = Hours(setupHours);
        ag.t_e = Hours(processingHours);
        Lay(ag, start);
        resource.SortAGsByStart();
        return ag;
    }
    TviewerAnalyseResource Monday(TviewerDataRessource& resource, bool includeSubRes = false) {
        return {&resource, At(0, 0), At(1, 0) - OneMillisecond, 0, includeSubRes};
    }

    RunPlan p;
    PlanFixture& plan = p.plan;
    TviewerDataRessource& w = p.WeeklyResource("W", 5, 6, 14);
    TviewerDataRessource& m1 = p.WeeklyResource("M1", 5, 6, 14);
    TviewerDataRessource& m2 = p.WeeklyResource("M2", 5, 6, 14);
};

TEST_F(ResourceAnalysis, MachineLoadsOfADay) {
    const TviewerAnalyseResource result = Monday(m2);
    EXPECT_NEAR(result.BusyTime, Hours(6), 1e-9);
    EXPECT_NEAR(result.SetupTime, Hours(1), 1e-9);
    EXPECT_NEAR(result.SetupPercent, 100.0 / 6, 1e-6);
    EXPECT_NEAR(result.AvailTime, Hours(8), 1e-9);
    EXPECT_NEAR(result.TotalTime, 1 - OneMillisecond, 1e-9);
    EXPECT_NEAR(result.loadAvail, 75, 1e-6);
    EXPECT_NEAR(result.loadTotal, 25, 1e-6);
    EXPECT_EQ(result.AvailVolume, 0);

    const TviewerAnalyseResource none(nullptr, At(0, 0), At(1, 0), 0, false);
    EXPECT_EQ(none.from, At(0, 0));
    EXPECT_EQ(none.BusyTime, 0);
    EXPECT_EQ(none.loadAvail, 0);
}

// The work centre adds its machines' busy times to its own; not planned itself, it sums their
// available times too, planned itself it keeps its own.
TEST_F(ResourceAnalysis, WorkCentreSumsItsMachines) {
    Operation("W-A", w, At(0, 6), 0, 2);
    struct Case {
        bool planned;
        double busyHours;
        double availHours;
        double loadAvail;
    };
    for (const Case& c : {Case{false, 12, 16, 75}, Case{true, 12, 8, 150}}) {
        SCOPED_TRACE(c.planned);
        w.isPlanMGR = c.planned;
        const TviewerAnalyseResource result = Monday(w, true);
        EXPECT_NEAR(result.BusyTime, Hours(c.busyHours), 1e-9);
        EXPECT_NEAR(result.SetupTime, Hours(1), 1e-9);
        EXPECT_NEAR(result.AvailTime, Hours(c.availHours), 1e-9);
        EXPECT_NEAR(result.loadAvail, c.loadAvail, 1e-6);
    }
}

TEST_F(ResourceAnalysis, VolumeRecordGivesCapacityAndVolume) {
    m1.capaType = TRessourceCapacityType::rctVolumeBased;
    m1.volumeAsMultiCapa = true;
    m1.CreateStandardVolume(3);
    static_cast<TviewerDataVolume*>(m1.Volumen[0])->leistungsgrad = 80;
    const TviewerAnalyseResource result = Monday(m1);
    EXPECT_NEAR(result.AvailTime, Hours(8) * 3, 1e-9);
    EXPECT_NEAR(result.TotalTime, (1 - OneMillisecond) * 3, 1e-9);
    EXPECT_NEAR(result.AvailVolume, 0.8 * 3 * (1 - OneMillisecond), 1e-9);
}

// The capacity analysis lists the shown resources, sums the machines into the work centre per
// period and appends the list of a machine that is not shown.
TEST_F(ResourceAnalysis, AllResourcesSumWorkCentresPerPeriod) {
    RecordingResourceLine wLine(w), m1Line(m1);
    Operation("M2-B", m2, At(1, 6), 0, 2);

    TviewerAnalyseAllResourcesList lists(plan.data);
    lists.RunTimeAnalysisAllResources(At(0, 0), At(1, 12), TviewerAnalyseTimemode::atmDay, true);
    w.views.Remove(wLine);
    m1.views.Remove(m1Line);

    ASSERT_EQ(lists.Count(), 3);
    EXPECT_EQ(lists[0]->origResource, &w);
    EXPECT_EQ(lists[1]->origResource, &m1);
    EXPECT_EQ(lists[2]->origResource, &m2);
    EXPECT_EQ(lists.GetAnalyseItemByOrigResource(&w), lists[0]);
    EXPECT_EQ(lists.GetAnalyseItemByOrigResource(&m2), lists[2]);
    EXPECT_EQ(lists.usedTimemode, TviewerAnalyseTimemode::atmDay);
    TviewerAnalyseResourcePeriods& centre = *lists[0];
    ASSERT_EQ(centre.Count(), 2);
    const double busyHours[] = {10, 2};
    for (int day = 0; day < 2; ++day) {
        EXPECT_NEAR(centre.At(day).BusyTime, Hours(busyHours[day]), 1e-9) << day;
        EXPECT_NEAR(centre.At(day).AvailTime, Hours(16), 1e-9) << day;
        EXPECT_NEAR(centre.At(day).loadAvail, busyHours[day] / 16 * 100, 1e-6) << day;
    }

    // A new run forgets the lists of the one before.
    lists.RunTimeAnalysisAllResources(At(0, 0), At(1, 12), TviewerAnalyseTimemode::atmDay, true);
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(lists.GetAnalyseItemByOrigResource(&m2), nullptr);
}

// One resource with 40 operations on a random shift plan: they overlap or leave gaps of up to
// a week.
struct RandomResourcePlan {
    explicit RandomResourcePlan(unsigned seed) : random(seed) {
        TviewerDataPeriode& shifts = plan.build.ShiftPlan("P", At(-7, 0), At(120, 0), &resource, 7);
        for (int day = 0, days = Between(5, 7); day < days; ++day)
            plan.build.Shift(shifts, day + Hours(Between(0, 8)), day + Hours(Between(12, 23)));
        TviewerDataAuftrag& order = plan.build.Order("A");
        TDateTime start = At(0, 6);
        for (int index = 0; index < 40; ++index) {
            TviewerDataAG& ag =
                plan.build.Operation(QStringLiteral("A%1").arg(index), order, {&resource});
            ag.t_r = Hours(Between(0, 2));
            ag.t_e = Hours(Between(1, 30));
            start = std::max(At(0, 0), start + Hours(Between(-10, 7 * 24)));
            Lay(ag, start);
        }
        resource.SortAGsByStart();
    }
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

    std::mt19937 random;
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource("M1");
};

// Runs the check on six random plans, in hours, days and weeks each.
template <class Check> void OnRandomPlans(Check check) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        RandomResourcePlan random(seed);
        for (const auto mode : {TviewerAnalyseTimemode::atmHour, TviewerAnalyseTimemode::atmDay,
                                TviewerAnalyseTimemode::atmWeek}) {
            SCOPED_TRACE(static_cast<int>(mode));
            check(random, mode);
        }
    }
}

// Each period's search goes on where the previous one stopped, also after periods without
// operations: on random plans every period gives exactly what a search from the first
// operation gives.
TEST(ResourceAnalysisSearch, CarriedSearchEqualsSearchFromTheStart) {
    OnRandomPlans([](RandomResourcePlan& random, TviewerAnalyseTimemode mode) {
        TviewerAnalyseResourceList periods(random.plan.data);
        periods.RunTimeAnalysisForResource(&random.resource, At(-2, 0), At(100, 0), mode);
        int previousIndex = 0;
        for (const TviewerAnalyseResource* period : periods) {
            const TviewerAnalyseResource fresh(&random.resource, period->from, period->till, 0,
                                               false);
            ASSERT_EQ(period->BusyTime, fresh.BusyTime) << period->from;
            ASSERT_EQ(period->SetupTime, fresh.SetupTime) << period->from;
            ASSERT_GE(period->lastSearchIndex, previousIndex) << "searched from the start";
            previousIndex = period->lastSearchIndex;
        }
    });
}

// The capacity analysis computes a period when it is asked for, in whatever order the chart
// asks: each gives what a search from the first operation gives, no period outside those with
// work has a load, and the most available time is that of the periods.
TEST(ResourceAnalysisSearch, PeriodsAskedInAnyOrderEqualTheirFreshResults) {
    OnRandomPlans([](RandomResourcePlan& random, TviewerAnalyseTimemode mode) {
        TviewerAnalyseAllResourcesList analysis(random.plan.data);
        analysis.RunTimeAnalysisAllResources(At(-2, 0), At(100, 0), mode, false);
        ASSERT_EQ(analysis.Count(), 1);
        TviewerAnalyseResourcePeriods& periods = *analysis[0];
        std::vector<int> order(static_cast<std::size_t>(periods.Count()));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random.random);
        const std::vector<int> withWork = periods.PeriodsWithWork();
        const TDateTime mostAvailable = periods.MostAvailableTime();
        TDateTime highest = 0;
        for (const int k : order) {
            const TviewerAnalyseResource& period = periods.At(k);
            const TviewerAnalyseResource fresh(&random.resource, period.from, period.till, 0,
                                               false);
            ASSERT_EQ(period.from, analysis.Periods().From(k));
            ASSERT_EQ(period.BusyTime, fresh.BusyTime) << period.from;
            ASSERT_EQ(period.SetupTime, fresh.SetupTime) << period.from;
            ASSERT_EQ(period.AvailTime, fresh.AvailTime) << period.from;
            ASSERT_TRUE(period.BusyTime == 0 || std::ranges::binary_search(withWork, k))
                << period.from;
            highest = std::max(highest, period.AvailTime);
        }
        EXPECT_EQ(mostAvailable, highest);
    });
}

} // namespace

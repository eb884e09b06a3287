// The result summary of an export, byte for byte against the file kept in golden/.
#include "foundation/exceptions.h"
#include "sim/analyses/analyse.h"
#include "sim/simRunPlan.h"
#include "support/calendarWeek.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Three orders on machines working 06:00-14:00 on weekdays: A1 ends three days after its
// comparison day, A2 two days before, A3 on it and uses the tool T1, which the mean load leaves
// out. Lead times 8, 4 and 8 hours, waiting times 0, 1 and 3 hours; M1 is busy 10 of its 40
// hours from Monday 06:00 to Friday 14:00, M2 2 hours.
class SummaryPlan {
public:
    SummaryPlan() {
        t1.ResType = TviewerResourceType::vrtTool;
        Order("A1", At(-3, 12), {{&m1, At(0, 6), 8}});
        Order("A2", At(3, 0), {{&m1, At(1, 6), 1}, {&m2, At(1, 8), 2}});
        Order("A3", At(4, 0), {{&m1, At(4, 6), 1}, {&t1, At(4, 10), 4}}).arbeitsInhalt = Hours(5);
        plan.data.minAGStart = At(0, 6);
        plan.data.maxAGEnd = At(4, 14);
    }

    // A quotation with a day of work on M1 at its due date, 50,000 days ahead, as the import
    // dates quotations; the run's span reaches that far.
    void AddQuotation() {
        TviewerDataAuftrag& quotation = plan.build.Order("Q1");
        quotation.isOffer = true;
        TviewerDataAG& ag = plan.build.Operation("Q1-0", quotation, {&m1});
        ag.StartIst = At(50000, 6);
        ag.resultEndTime = ag.resultEndTimeTL = At(50000, 14);
        quotation.Vergleichstermin = ag.resultEndTime;
        quotation.SetStopIst(ag.resultEndTime);
        plan.data.maxAGEnd = ag.resultEndTime;
    }

    RunPlan p;
    PlanFixture& plan = p.plan;

private:
    struct Step {
        TviewerDataRessource* resource;
        TDateTime start;
        double hours;
    };

    // The order ends with its last step; its work content is the steps' processing time.
    TviewerDataAuftrag& Order(const QString& key, TDateTime compare,
                              std::initializer_list<Step> steps) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.Vergleichstermin = compare;
        for (const Step& step : steps) {
            TviewerDataAG& ag = plan.build.Operation(
                key + QStringLiteral("-%1").arg(order.AGs().size()), order, {step.resource});
            ag.t_e = Hours(step.hours);
            order.SetStopIst(Lay(ag, step.start));
            order.arbeitsInhalt += ag.t_e;
        }
        return order;
    }

    TviewerDataRessource& m1 = p.WeeklyResource("M1", 5, 6, 14);
    TviewerDataRessource& m2 = p.WeeklyResource("M2", 5, 6, 14);
    TviewerDataRessource& t1 = p.WeeklyResource("T1", 5, 6, 14);
};

QByteArray GoldenSummary() {
    QFile file(QStringLiteral(VIEWER_SIM_GOLDEN_FOLDER "/resultSummary.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ResultSummary, SmallPlanMatchesTheGoldenFile) {
    SummaryPlan summaryPlan;
    TempFolder folder;
    folder.WriteFile("RESULT.C.1", "left over");

    WriteResultSummary(summaryPlan.plan.data, folder.FilePath("RESULT.1"),
                       folder.FilePath("RESULT.C.1"));

    const QByteArray golden = GoldenSummary();
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(folder.ReadFile("RESULT.1"), golden);
    EXPECT_TRUE(QFile::exists(folder.FilePath("RESULT.C.1")));
    EXPECT_EQ(folder.ReadFile("RESULT.C.1"), QByteArray());
}

// The horizon (field 1) and the mean load (field 7) cover the real work only: a quotation's
// work far ahead neither stretches the one nor thins the other.
TEST(ResultSummary, QuotationsStayOutOfTheSpan) {
    SummaryPlan summaryPlan;
    summaryPlan.AddQuotation();
    TempFolder folder;

    WriteResultSummary(summaryPlan.plan.data, folder.FilePath("RESULT.1"),
                       folder.FilePath("RESULT.C.1"));

    const QList<QByteArray> fields = folder.ReadFile("RESULT.1").split('#');
    const QList<QByteArray> golden = GoldenSummary().split('#');
    ASSERT_EQ(fields.size(), golden.size());
    EXPECT_EQ(fields[0], golden[0]);
    EXPECT_EQ(fields[6], golden[6]);
}

// Without lead time (an order without operations) and without available time (a work centre
// without members) nothing is divided by zero: every field is 0.
TEST(ResultSummary, NothingToDivideByWritesZeros) {
    PlanFixture plan;
    plan.build.Order("A1");
    plan.build.Resource("W").ResType = TviewerResourceType::vrtWorkCenter;
    TempFolder folder;
    WriteResultSummary(plan.data, folder.FilePath("RESULT.1"), folder.FilePath("RESULT.C.1"));
    EXPECT_EQ(folder.ReadFile("RESULT.1"), QByteArray("0#0#0#0#0#0#0#0#0#\r\n"));
}

TEST(ResultSummary, UnwritableFileRaises) {
    PlanFixture plan;
    TempFolder folder;
    EXPECT_THROW(WriteResultSummary(plan.data, folder.FilePath("missing/RESULT.1"),
                                    folder.FilePath("missing/RESULT.C.1")),
                 EFileError);
}

} // namespace

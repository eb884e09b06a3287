// A simulation run ends on any plan: a resource whose calendar gives no more working time, and
// an operation fixed far beyond every calendar, are reported as not planned instead of keeping
// the event loop busy for ever. The runs are bounded by a count of events, so that a regression
// fails instead of hanging.

#include "sim/simRunPlan.h"
#include "support/warningCapture.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A simulation that gives up after more events than any of these small plans needs.
class EventLimitedSim : public TviewerSim {
public:
    using TviewerSim::TviewerSim;

protected:
    void HandleEvent(TviewerSimEvent& event) override {
        if (++handled_ > 10000)
            throw std::runtime_error("the run did not end");
        TviewerSim::HandleEvent(event);
    }

private:
    int handled_ = 0;
};

QStringList Warnings(const WarningCapture& capture) {
    QStringList lines;
    for (const TviewerMemLog& entry : capture.list)
        lines << entry.logMessage;
    return lines;
}

// Runs the plan from Day within the event limit; the warnings of the run.
QStringList WarningsOfRun(TviewerData& data) {
    const WarningCapture warnings;
    EventLimitedSim sim(data);
    sim.settings().simStart = Day;
    EXPECT_NO_THROW(sim.DoAll());
    return Warnings(warnings);
}

bool AnyContains(const QStringList& lines, const QString& piece) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(piece); });
}

TEST(SimRunEnds, AStandardCalendarWithoutShiftsLeavesItsOperationsUnplanned) {
    PlanFixture plan;
    plan.settings.config.ShiftAmount = 0; // the standard plan gets no working time
    plan.data.ClearForLoad(plan.settings.config);
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&m1});
    ag.t_e = Hours(2);
    const QStringList lines = WarningsOfRun(plan.data);
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("Die Ressource M1 hat ab")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("Original-ID A1-10 wurde nicht bearbeitet")));
}

TEST(SimRunEnds, AnOperationFixedFarBeyondItsCalendarIsReportedAsNotPlanned) {
    RunPlan run;
    TviewerDataRessource& m1 = run.Resource("M1"); // works for two months
    TviewerDataAuftrag& order = run.plan.build.Order("A1");
    run.Operation("A1-10", order, {&m1});
    TviewerDataAG& farAway = run.Operation("A1-20", order, {&m1}, EncodeDate(3100, 1, 4));
    farAway.Fixiert = true;
    const QStringList lines = WarningsOfRun(run.plan.data);
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("Die Simulation plant nicht über den")));
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("Original-ID A1-20 wurde nicht bearbeitet")));
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("Original-ID A1-10 wurde nicht bearbeitet")));
}

// A quotation is due far beyond a hundred years, so that it sorts behind every real order; the
// bound reaches a hundred years beyond it. A due date further out lifts the bound no further.
TEST(SimRunEnds, TheBoundLiesAHundredYearsBeyondTheLatestDueDateUpToAQuotations) {
    RunPlan run;
    TviewerDataRessource& m1 = run.plan.build.Resource("M1");
    TviewerDataPeriode& shifts =
        run.plan.build.ShiftPlan("M1-Plan", Day - 7, Day + 2 * QuotationDueDays, &m1, 1);
    run.plan.build.Shift(shifts, 0, 1);
    const auto fixedOrder = [&](const QString& key, TDateTime due, TDateTime start) {
        TviewerDataAuftrag& order = run.plan.build.Order(key);
        order.Liefertermin = due;
        run.Operation(key + "-10", order, {&m1}, start).Fixiert = true;
    };
    run.Operation("A1-10", run.plan.build.Order("A1"), {&m1}); // the first event, at Day
    fixedOrder("Q", Day + QuotationDueDays, Day + QuotationDueDays - 10);
    fixedOrder("Z", EncodeDate(9999, 12, 31),
               Day + QuotationDueDays + TviewerSim::SimHorizonDays + 10);
    const QStringList lines = WarningsOfRun(run.plan.data);
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("Original-ID Q-10 wurde nicht bearbeitet")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("Original-ID Z-10 wurde nicht bearbeitet")));
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("Original-ID A1-10 wurde nicht bearbeitet")));
}

// A calendar that turns no later than now would give the same answer at the check, for ever.
TEST(SimRunEnds, ACalendarTurnNotAfterNowAddsNoCheckAndIsReportedOnce) {
    RunPlan run;
    TviewerDataRessource& m1 = run.Resource("M1");
    run.Init();
    run.TakeEvents();
    TviewerSimResource& resource = *m1.RessourceInSim.first();
    const WarningCapture warnings;

    resource.CheckAtCalendarTurn(Day + 1, Day + 1);
    resource.CheckAtCalendarTurn(Day, Day + 1);
    EXPECT_TRUE(run.sim.Events.IsEmpty());
    EXPECT_EQ(warnings.list.Count(), 1);

    resource.CheckAtCalendarTurn(Day + 2, Day + 1);
    EXPECT_EQ(run.TakeEvents(), (std::vector<InitEvent>{{TEventType::etResCheck, Day + 2, "M1"}}));
}

} // namespace

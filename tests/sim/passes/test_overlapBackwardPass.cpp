// The backward pass to a common end over an order of two operations under overlap, where the
// predecessor makes more pieces than its successor takes: the predecessor ends as late as the
// overlap rule lets it, neither later (the successor would end before it can have worked the
// last pieces it takes) nor earlier, also where the surplus or the successor's last transfer
// crosses a gap of a calendar.
#include "sim/passes/planPasses.h"
#include "sim/supplyChecks.h"
#include "support/instantText.h"
#include "support/planBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Monday 04.01.2027.
const TDateTime PairWeek = EncodeDate(2027, 1, 4);

TDateTime Seconds(double seconds) {
    return seconds / SecsPerDay;
}

// The instant `day` days after Monday 04.01.2027 at hour:minute.
TDateTime PairAt(int day, int hour, int minute) {
    return PairWeek + day + EncodeTime(hour, minute, 0);
}

// Where A-20 works: round the clock at 100 %, or only at night, from 23:00 to 01:00, at 150 %
// before midnight and at 50 % after it. Laid back, a night counts at the 50 % it ends with;
// laid forward from before midnight, at the 150 % it begins with.
enum class SuccessorCalendar { roundTheClock, nights };

// The work of the pair, in seconds: A-10 sets up, then makes its pieces and hands them over in
// transfer quantities once its overlap has passed; A-20 works `taken` of them.
struct PairWork {
    double setup;
    int pieces;
    double piece;
    double overlap;
    double transfer;
    int taken;
    double successorPiece;
};

// Order A on R1, which works 06:00 to 14:00 Monday to Friday, and R2 for A-20, both from five
// weeks before the week of 04.01.2027 to two weeks after it.
class OverlapPairPlan {
public:
    explicit OverlapPairPlan(SuccessorCalendar calendar) {
        TviewerDataPeriode& weekdays =
            plan.build.ShiftPlan("R1-Plan", PairWeek - 35, PairWeek + 14, &r1);
        for (int day = 0; day < 5; ++day)
            plan.build.Shift(weekdays, day + 6.0 / 24, day + 14.0 / 24);
        TviewerDataPeriode& r2Plan =
            plan.build.ShiftPlan("R2-Plan", PairWeek - 35, PairWeek + 14, &r2, 1);
        if (calendar == SuccessorCalendar::roundTheClock) {
            plan.build.Shift(r2Plan, 0, 1);
        } else {
            plan.build.Shift(r2Plan, 0, 1.0 / 24).leistungsgrad = 50;
            plan.build.Shift(r2Plan, 23.0 / 24, 1).leistungsgrad = 150;
        }
        plan.build.Chain(a10, a20);
        order.SetFirstLastAGs();
    }

    void Set(const PairWork& work) {
        a10.t_r = a10.t_r_original = Seconds(work.setup);
        a10.Einzelzeit = Seconds(work.piece);
        a10.menge = a10.offeneMenge = work.pieces;
        a10.t_e = work.pieces * a10.Einzelzeit;
        a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Seconds(work.overlap));
        a10.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, work.transfer);
        a20.Einzelzeit = Seconds(work.successorPiece);
        a20.menge = a20.offeneMenge = work.taken;
        a20.t_e = work.taken * a20.Einzelzeit;
    }

    // "/navtermdirection=backward" with "/navtermtime=<due>": the order ends at the due time.
    void BackwardTo(TDateTime due) {
        TviewerPlanPasses(plan.data).BackwardAllPrimary(
            {.nowTime = PairWeek - 7, .aBackwardStartTime = due});
    }

    // A-20 ends no earlier than it can have worked the last transfer quantity after A-10 has
    // made the pieces it takes, and A-10 ends no later than its work after the overlap, laid
    // forward from A-20's start over R1.
    bool Holds() const {
        const TimingBreaches breaches =
            OverlappingSuccessorsEndingEarly(plan.data, *Config, PassView());
        const double overlap = a10.TimingExtras().Ueberlappung;
        const bool setupDone = overlap >= a10.t_r;
        const TDateTime startBound = r1.CalcEndWithStartTimeAndPeriod(
            a20.StartIst, setupDone ? a10.t_e - (overlap - a10.t_r) : a10.t_e,
            setupDone ? 0 : a10.t_r - overlap, true, Layout());
        return breaches.cases == 1 && breaches.keys.isEmpty() &&
               a10.resultEndTime <= startBound + OneMillisecond;
    }

    // Whether A-10, laid back to end two seconds of its working time later, would still hold.
    bool HoldsTwoSecondsLater() {
        const TDateTime laidEnd = a10.resultEndTime;
        LayA10To(r1.CalcEndWithStartTimeAndPeriod(laidEnd, Seconds(2), 0, true, Layout()));
        const bool holds = Holds();
        LayA10To(laidEnd);
        return holds;
    }

    static TviewerLayoutOptions Layout() { return TviewerLayoutOptions::FromSettings(*Config); }

    PlanFixture plan;
    TviewerDataRessource& r1 = plan.build.Resource("R1");
    TviewerDataRessource& r2 = plan.build.Resource("R2");
    TviewerDataAuftrag& order = plan.build.Order("A");
    TviewerDataAG& a10 = plan.build.Operation("A-10", order, {&r1});
    TviewerDataAG& a20 = plan.build.Operation("A-20", order, {&r2});

private:
    void LayA10To(TDateTime end) {
        a10.SetStopIst(end);
        a10.StartIst = a10.PreparePositionList(end, Layout());
    }
};

// A-10 sets up for an hour, makes its pieces of 60 s and hands each over; A-20 takes one piece
// and works it for an hour. Ending at 14:10, A-20 starts at 13:10 and needs its piece then:
// A-10 ends with the other 20 at 13:30, not at R1's shift end at 14:00, where it would make the
// piece at 13:40. With a transfer quantity of 20 A-20 takes 95 of 100 pieces and works each for
// 45 s: it needs the pieces at 13:45, and A-10 makes the other five by 13:50. Laid forward from
// A-10's start, the overlap rule lets A-20 end at the due time again.
TEST(OverlapBackwardPass, TheSurplusFollowsTheLastTransferWhereItCrossesTheShiftEnd) {
    struct Case {
        const char* name;
        PairWork work;
        TDateTime due;
        TDateTime a10End;
    };
    const PairWork onePiece{3600, 21, 60, 60, 0, 1, 3600};
    const PairWork transferOfTwenty{3600, 100, 60, 3600 + 20 * 60, 20, 95, 45};
    const Case cases[] = {
        {"due 14:10", onePiece, PairAt(2, 14, 10), PairAt(2, 13, 30)},
        {"due 14:30", onePiece, PairAt(2, 14, 30), PairAt(2, 13, 50)},
        {"due Friday 14:20", onePiece, PairAt(4, 14, 20), PairAt(4, 13, 40)},
        {"transfer quantity 20", transferOfTwenty, PairAt(2, 14, 0), PairAt(2, 13, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlapPairPlan p(SuccessorCalendar::roundTheClock);
        p.Set(c.work);

        p.BackwardTo(c.due);

        ASSERT_EQ(SecondText(p.a20.resultEndTime), SecondText(c.due));
        EXPECT_EQ(SecondText(p.a10.resultEndTime), SecondText(c.a10End));
        EXPECT_TRUE(p.Holds());
        TviewerPlanPasses(p.plan.data).ForwardAllProcs(p.a10.StartIst);
        EXPECT_EQ(SecondText(p.a10.resultEndTime), SecondText(c.a10End));
        EXPECT_EQ(SecondText(p.a20.resultEndTime), SecondText(c.due)) << "laid forward";
    }
}

// Every combination of setup, overlap within or after the setup, pieces, surplus, transfer
// quantity and successor's piece.
std::vector<PairWork> SweptWorks() {
    std::vector<PairWork> works;
    for (const double setup : {0, 600, 3600})
        for (const bool overlapAfterSetup : {false, true})
            for (const int pieces : {21, 40})
                for (const double piece : {60, 300})
                    for (const int taken : {1, 5, 20})
                        for (const double transfer : {1, 5})
                            for (const double successorPiece : {600, 1800, 3600})
                                if (transfer <= taken)
                                    works.push_back(
                                        {setup, pieces, piece,
                                         overlapAfterSetup ? setup + 3 * piece : setup / 2,
                                         transfer, taken, successorPiece});
    return works;
}

std::string Describe(const PairWork& work, TDateTime due) {
    return QStringLiteral("setup %1 s, overlap %2 s, %3 pieces of %4 s, %5 taken in transfers of "
                          "%6, %7 s each, due %8")
        .arg(work.setup)
        .arg(work.overlap)
        .arg(work.pieces)
        .arg(work.piece)
        .arg(work.taken)
        .arg(work.transfer)
        .arg(work.successorPiece)
        .arg(QString::fromStdString(SecondText(due)))
        .toStdString();
}

// Each swept work laid back to due times before, at and across R1's shift end (and into the
// weekend), or, for the successor at night, before, at and after midnight and in the day between
// the nights: A-10 ends where A-20 holds, and two seconds of work later it would not.
TEST(OverlapBackwardPass, ThePredecessorEndsAsLateAsTheOverlapRuleLetsIt) {
    struct Calendar {
        SuccessorCalendar calendar;
        std::vector<TDateTime> dues;
    };
    const Calendar calendars[] = {
        {SuccessorCalendar::roundTheClock,
         {PairAt(2, 13, 30), PairAt(2, 14, 0), PairAt(2, 14, 10), PairAt(2, 14, 30),
          PairAt(2, 15, 0), PairAt(2, 17, 0), PairAt(4, 14, 20)}},
        {SuccessorCalendar::nights,
         {PairAt(2, 23, 30), PairAt(3, 0, 0), PairAt(3, 0, 10), PairAt(3, 0, 30),
          PairAt(3, 12, 0)}},
    };
    const std::vector<PairWork> works = SweptWorks();
    for (const Calendar& calendar : calendars) {
        OverlapPairPlan p(calendar.calendar);
        for (const PairWork& work : works)
            for (const TDateTime due : calendar.dues) {
                p.Set(work);

                p.BackwardTo(due);

                const bool holds = p.Holds();
                EXPECT_TRUE(holds && !p.HoldsTwoSecondsLater())
                    << Describe(work, due) << ": A-10 ends " << SecondText(p.a10.resultEndTime)
                    << ", A-20 runs " << SecondText(p.a20.StartIst) << " - "
                    << SecondText(p.a20.resultEndTime)
                    << (holds ? ", and would hold two seconds later" : ", breaking the bound");
            }
    }
}

} // namespace

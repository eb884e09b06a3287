// A drag of bars in the resource frame is one step for the plan: a drag the planner takes back,
// and a drag that fails half way, leave every operation where it was (times, resources, lanes).

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "support/backToBackArrange.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/scriptedDialogs.h"
#include "views/resource/chartRessource.h"
#include "views/viewController.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Lays a group's members back to back for its first few moves, then fails: a move that breaks
// off half way.
class FailingArrange : public BackToBackArrange {
public:
    void ArrangeAGList(TDateTime aStartTime, const QList<TviewerDataAG*>& aAGlist,
                       TviewerArrangeAGListArgs args) override {
        if (calls >= failFromCall) {
            // The first member has moved already when the arrangement fails.
            aAGlist.first()->StartIst += Hour;
            throw EViewerError(QStringLiteral("Die Gruppe lässt sich nicht anordnen."));
        }
        BackToBackArrange::ArrangeAGList(aStartTime, aAGlist, args);
    }

    int failFromCall = 1000;
};

// A resource frame at ten pixels an hour over M1 and M2, both working round the clock: a
// (08-12) and b (10-14) share M1 in two lanes, c (09-11) runs on M2. a may change to any
// resource, and the two resources carry different change warnings.
class DragScene : public testing::Test {
protected:
    DragScene() {
        for (TviewerDataRessource* machine : {&m1, &m2}) {
            machine->DisplayLine = machine == &m1 ? 1 : 2;
            TviewerDataPeriode& shifts =
                plan.build.ShiftPlan(machine->originalID, Day0 - 7, Day0 + 70, machine);
            for (int day = 0; day < 7; ++day)
                plan.build.Shift(shifts, day, day + 1);
        }
        for (auto [ag, from, till] : {std::tuple{&a, 8, 12}, {&b, 10, 14}, {&c, 9, 11}}) {
            ag->t_e = (till - from) * Hour;
            Lay(*ag, Day0 + from * Hour);
        }
        a.allowChangeResource = TviewerChangeResource::vcrAlways;
        m1.changeResWarning = QStringLiteral("Halle 1");
        m2.changeResWarning = QStringLiteral("Halle 2");
        for (TviewerDataRessource* machine : {&m1, &m2})
            machine->CalcParallels({.sortAGList = true});
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 2;
        chart.CreateLines();
        controller.role.resourceFrame = true;
        controller.SetChart(&chart);
        controller.SetViewSize({480, 400});
        controller.StartSHow();
    }

    // The view point at an hour after Day0's midnight, in the middle of a line.
    QPoint At(const TviewerDataRessource& machine, double hour) const {
        const TviewerChartLine& line = *chart.lines[chart.GetLineIndexByOrigRessource(&machine)];
        return {chart.DateTimeToX(Day0 + hour * Hour) - controller.horiz.position,
                line.StartY + line.Height / 2 - controller.vert.position};
    }
    // Presses on the first point, moves through the others with the button held, releases.
    void Drag(const QList<QPoint>& points) {
        controller.MouseMove(points.first(), Qt::NoButton, Qt::NoModifier);
        controller.MousePress(points.first(), Qt::LeftButton, Qt::NoModifier);
        for (const QPoint& point : points)
            controller.MouseMove(point, Qt::LeftButton, Qt::NoModifier);
        controller.MouseRelease(points.last(), Qt::LeftButton, Qt::NoModifier);
    }

    // What the test compares: every operation's times and resources, every resource's lanes,
    // and the line and lane of every bar.
    std::string Plan() const {
        std::ostringstream text;
        text.precision(15);
        for (const TviewerDataAG* ag : *plan.data.Arbeitsgaenge) {
            text << ag->originalID.toStdString() << ' ' << ag->StartIst << '-' << ag->resultEndTime
                 << " on";
            for (const TviewerDataRessource* resource : ag->RessourceMaschine())
                text << ' ' << resource->originalID.toStdString();
            text << '\n';
        }
        for (const TviewerDataRessource* machine : {&m1, &m2}) {
            text << machine->originalID.toStdString() << " lanes";
            for (const TviewerDataParallelAG* lane : machine->ParallelAGs)
                text << ' ' << lane->leftTime << '-' << lane->rightTime << 'x' << lane->parallelAG;
            text << '\n';
        }
        for (const TviewerChartLine* line : chart.lines)
            for (const TviewerChartAG* bar : line->AGs)
                text << bar->origAG->originalID.toStdString() << " in line "
                     << chart.lines.IndexOf(line) << " lane " << bar->DisplayLineNr << '\n';
        return text.str();
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAG& a = plan.build.Operation("A-10", plan.build.Order("A"), {&m1});
    TviewerDataAG& b = plan.build.Operation("B-10", plan.build.Order("B"), {&m1});
    TviewerDataAG& c = plan.build.Operation("C-10", plan.build.Order("C"), {&m2});
    TviewerChartRessource chart{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 240};
    TviewerViewHost host;
    TviewerViewController controller{host};
    ScriptedDialogs dialogs;
};

// Dragged onto M2 and three hours on: the planner confirms the change of warnings, or takes the
// whole drag back, which puts every operation, lane and bar back as before the press.
TEST_F(DragScene, TheResourceChangeStandsOrIsTakenBackWhole) {
    const std::string before = Plan();
    std::size_t asked = 0;
    for (const TModalResult answer : {TModalResult::mrNo, TModalResult::mrYes}) {
        SCOPED_TRACE(int(answer));
        dialogs.AnswerMessageDlg(answer);
        Drag({At(m1, 9), At(m1, 10), At(m2, 10), At(m2, 12)});
        ASSERT_EQ(dialogs.Questions().size(), ++asked);
        EXPECT_EQ(dialogs.Questions().back().text.toStdString(),
                  "Mit diesem Ressourcenwechsel wechseln Sie von \"Halle 1\" auf \"Halle 2\". "
                  "Wollen Sie den Wechsel wirklich durchführen?");
        if (answer == TModalResult::mrNo) {
            EXPECT_EQ(Plan(), before);
        }
    }
    EXPECT_EQ(a.RessourceMaschine(), QList<TviewerDataRessource*>{&m2});
    EXPECT_NEAR(a.StartIst, Day0 + 11 * Hour, 1e-6);
    EXPECT_NE(Plan(), before);
    EXPECT_EQ(a.allowChangeResource, TviewerChangeResource::vcrAlways);
}

// With simNoResChangeAfterMove the resource the planner chose by dragging stays the
// operation's for the simulation; a drag taken back keeps the operation's rule.
TEST_F(DragScene, AResourceChosenByDragIsKeptFromTheSimulationWhenTheSettingsSaySo) {
    plan.settings.config.simNoResChangeAfterMove = true;
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    Drag({At(m1, 9), At(m1, 10), At(m2, 10), At(m2, 12)});
    EXPECT_EQ(a.allowChangeResource, TviewerChangeResource::vcrAlways);
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    Drag({At(m1, 9), At(m1, 10), At(m2, 10), At(m2, 12)});
    EXPECT_EQ(a.RessourceMaschine(), QList<TviewerDataRessource*>{&m2});
    EXPECT_EQ(a.allowChangeResource, TviewerChangeResource::vcrNever);
}

// A group drag whose second step fails: the message shows once, the drag ends, and the plan is
// the one before the press, the first step included.
TEST_F(DragScene, ADragThatFailsLeavesThePlanAsItWas) {
    FailingArrange arrange;
    arrange.failFromCall = 1;
    plan.build.Group("G", {&a, &b});
    const std::string before = Plan();
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Drag({At(m1, 9), At(m1, 11), At(m1, 13), At(m1, 15)});
    EXPECT_EQ(arrange.calls, 1);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().text.toStdString(),
              "Die Gruppe lässt sich nicht anordnen.");
    EXPECT_FALSE(controller.MousePressed);
    EXPECT_EQ(Plan(), before);
}

// A fixed sequence, and read rights, are decided once before the first move: one refusal (none
// for the rights), no move, no resource change.
TEST_F(DragScene, ARefusedDragMovesNothing) {
    const std::string before = Plan();
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    a.Fixiert = a.FixiertReihenfolge = true;
    Drag({At(m1, 9), At(m1, 11), At(m2, 12), At(m2, 14)});
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    a.Fixiert = a.FixiertReihenfolge = false;
    a.userRights = TviewerUserRights::vurRead;
    Drag({At(m1, 9), At(m1, 11), At(m2, 12), At(m2, 14)});
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(Plan(), before);
}

// a is in M1's allocation list: dragged over M2 twice it stays on M1 with one refusal, as the
// commands refuse it, and still follows the pointer in time.
TEST_F(DragScene, AnOperationInAnAllocationListStaysOnItsResource) {
    a.isInMBL = true;
    a.JoinAllocationList(m1);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Drag({At(m1, 9), At(m1, 10), At(m2, 10), At(m1, 11), At(m2, 12)});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().text, QString::fromUtf8(allocationListRefusal));
    EXPECT_EQ(a.RessourceMaschine(), QList<TviewerDataRessource*>{&m1});
    EXPECT_EQ(m1.AllocatedAGs(), QList<TviewerDataAG*>{&a});
    EXPECT_NEAR(a.StartIst, Day0 + 11 * Hour, 1e-6);
}

} // namespace

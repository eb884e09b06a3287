// Arranging resources from the main window as a planner does it: the resource title's menu
// offers "Ressource arrangieren" and "Alle gefilterten Ressourcen arrangieren" with the NAV
// interface, and a bar dragged in the resource view arranges its line when permanent arranging
// is on; the release also draws the lower part of the divided view again. Real mouse events on
// the window's frames, on a small plan: one limited resource M and one unlimited U.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/user.h"
#include "session/mainObjects.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/loggedInUser.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/board/board.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/views/chartTabs.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/capacity/chartAnalyse.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/divided/chartDividedViews.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace arrange_window_test {

constexpr int zoomThreeDays = 7; // the capacity below shows days

// The main window showing, at three days across, on the resource M (limited) the operations
// A-10 0h-2h, B-10 3h-5h and C-10 6h-8h of Monday, each of an order of its own, and on the
// unlimited resource U D-10 0h-2h and E-10 3h-5h. The clock stands at Monday 0h, where a run
// from "now" starts.
struct ArrangeWindow {
    ArrangeWindow() {
        TviewerData& data = window.objects().data();
        data.SetMinStartMaxStop(window.objects().config());
        data.Ressourcen->SetAllSeqNo();
        data.Auftraege->SetPrimaryOrders(false);
        for (TviewerDataAuftrag* order : *data.Auftraege)
            order->SetPrimaryOrderList();
        window.resize(1200, 800);
        window.show();
        tabs().RebuildViews({});
        tabs().ApplyZoom(zoomThreeDays, Monday);
        QCoreApplication::processEvents();
    }

    TviewerViewTabs& tabs() { return window.viewTabs(); }
    Tviewer_Anzeige_generic& frame() { return tabs().resourceFrame(); }
    TConfig& config() { return window.objects().mutableConfig(); }

    TviewerDataRessource& Resource(const QString& key, bool limited) {
        TviewerDataRessource& resource = build.Resource(key);
        build.Shift(build.ShiftPlan(key + "-Plan", Monday - 7, Monday + 60, &resource, 1), 0, 1);
        if (!limited)
            resource.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
        return resource;
    }
    TviewerDataAG& Operation(const QString& order, TviewerDataRessource& resource, int hour) {
        TviewerDataAG& ag = build.Operation(order + "-10", build.Order(order), {&resource});
        ag.t_e = Hours(2);
        Lay(ag, At(0, hour));
        return ag;
    }

    int LineOf(const TviewerDataRessource& resource) {
        const TviewerChart& chart = *frame().Chart();
        for (int index = 0; index < chart.lines.Count(); ++index)
            if (static_cast<const TviewerChartLineRessource*>(chart.lines[index])->origRessource ==
                &resource)
                return index;
        return -1;
    }
    // The middle of the operation's bar and of its line's title, in view coordinates.
    QPoint BarSpot(const TviewerDataAG& ag) {
        const TviewerViewController& c = frame().Controller();
        const TviewerChartLine& line = *frame().Chart()->lines[LineOf(*ag.MainResource())];
        for (int index = 0; const TviewerChartAG* bar = line.ShownAG(index); ++index)
            if (bar->origAG == &ag)
                return {(bar->StartX + bar->StopX) / 2 - c.horiz.position,
                        line.StartY + line.GetOneLineHeight() / 2 - c.vert.position};
        return {-1, -1};
    }
    QPoint TitleSpot(const TviewerDataRessource& resource) {
        const TviewerChartLine& line = *frame().Chart()->lines[LineOf(resource)];
        return {20, line.StartY + line.GetOneLineHeight() / 2 - frame().Controller().vert.position};
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QWidget* area = frame().PaintMain();
        QMouseEvent event(type, at, area->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    }
    // Presses on the operation's bar, moves the mouse dx pixels to the right and lets go.
    void Drag(const TviewerDataAG& ag, int dx) {
        const QPoint from = BarSpot(ag);
        ASSERT_GE(from.x(), 0) << "the bar is not in view";
        Send(QEvent::MouseMove, from, Qt::NoButton);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(QEvent::MouseMove, from + QPoint(dx, 0), Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
    }
    // The resource title's menu as a right click on the line opens it.
    QMenu& TitleMenu(const TviewerDataRessource& resource) {
        QWidget* title = frame().PaintTitle();
        const QPoint at = TitleSpot(resource);
        QMouseEvent move(QEvent::MouseMove, at, title->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(title, &move);
        QTest::mouseClick(title, Qt::RightButton, Qt::NoModifier, at);
        QMenu* menu = window.board().OpenMenu();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // The operations of M lie one after the other from Monday 0h in their order, each 2h.
    void ExpectClosedUp() {
        EXPECT_NEAR(a.StartIst, At(0, 0), 1e-6);
        EXPECT_NEAR(b.StartIst, At(0, 2), 1e-6);
        EXPECT_NEAR(c.StartIst, At(0, 4), 1e-6);
    }

    TestProgramFolder program;
    ManualTimers timers; // no start step runs: the test lays its plan itself
    const FixedClock clock{Monday};
    Tviewer_main window{{}};
    TPlanBuilder build{window.objects().data()};
    TviewerDataRessource& m = Resource("M", true);
    TviewerDataRessource& u = Resource("U", false);
    TviewerDataAG& a = Operation("A", m, 0);
    TviewerDataAG& b = Operation("B", m, 3);
    TviewerDataAG& c = Operation("C", m, 6);
    TviewerDataAG& d = Operation("D", u, 0);
    TviewerDataAG& e = Operation("E", u, 3);
};

// The planner switches permanent arranging on or off in the menu "Daten"; the setting says for
// which lines it works.
TEST(ArrangeWindow, ADragArrangesItsLineWhenPermanentArrangingIsOnForIt) {
    using enum TviewerSimArrangePermanent;
    const struct {
        const char* name;
        TviewerSimArrangePermanent setting;
        bool switchedOn;
        bool limitedLine;
        bool arranges;
    } cases[] = {
        {"always", vsapAlways, true, true, true},
        {"always, switched off", vsapAlways, false, true, false},
        {"limited capacity on a limited line", vsapLimitedCapa, true, true, true},
        {"limited capacity on an unlimited line", vsapLimitedCapa, true, false, false},
        {"never", vsapNever, true, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ArrangeWindow w;
        w.config().simArrangePermanent = row.setting;
        w.config().arrangePermanentActive = false;
        if (row.switchedOn)
            w.window.commandRunner().Run(QStringLiteral("MenuItemArrangePermanent"));
        EXPECT_EQ(w.config().arrangePermanentActive, row.switchedOn);
        TviewerDataAG& dragged = row.limitedLine ? w.b : w.e;
        TviewerDataAG& other = row.limitedLine ? w.c : w.d;
        const TDateTime otherStart = other.StartIst;

        w.Drag(dragged, 10); // some 45 minutes later, still before the next one

        if (row.arranges) {
            w.ExpectClosedUp();
            // The view shows the arranged line.
            const TviewerChartAG* bar = w.frame().Chart()->lines[w.LineOf(w.m)]->ShownAG(1);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->origAG, &w.b);
            EXPECT_EQ(bar->StartX, w.frame().Chart()->DateTimeToX(w.b.StartIst));
        } else {
            EXPECT_GT(dragged.StartIst, At(0, 3)) << "stays where it was dropped";
            EXPECT_EQ(other.StartIst, otherStart);
        }
    }
}

// The information panel shows the dropped operation where the arranging laid it, not where it
// was dropped.
TEST(ArrangeWindow, AfterPermanentArrangingTheInformationPanelShowsTheArrangedTimes) {
    ArrangeWindow w;
    TviewerAllocTableInfoList& items = *w.config().infoInfos;
    items.Clear();
    items.AddFromString(
        QStringLiteral("columnProperty:vepAGstartTime;timeMode:vetmReadableString;width:50"));
    items.AddFromString(
        QStringLiteral("columnProperty:vepAGstopTime;timeMode:vetmReadableString;width:50"));
    w.tabs().RefreshInfoLabels();
    w.config().simArrangePermanent = TviewerSimArrangePermanent::vsapAlways;
    w.config().arrangePermanentActive = true;

    w.Drag(w.b, 10);

    w.ExpectClosedUp();
    const TFormatSettings& format = DisplayFormatSettings();
    EXPECT_EQ(w.frame().InfoTexts(),
              QStringList(
                  {PropertyTimeText(TviewerExportTimeMode::vetmReadableString, At(0, 2), format),
                   PropertyTimeText(TviewerExportTimeMode::vetmReadableString, At(0, 4), format)}));
}

// Both commands only with the NAV interface, the filtered resources' only while filtering; the
// line's arranges it and shows the result.
TEST(ArrangeWindow, TheResourceTitleMenuArrangesItsLineWithTheNavInterface) {
    ArrangeWindow w;
    const QString line = QStringLiteral("MenuItemArrangeRessource");
    const QString filtered = QStringLiteral("MenuItemArrangeFilteredResources");
    EXPECT_EQ(MenuItem(w.TitleMenu(w.m), line), nullptr) << "not without NAV";

    w.config().ERPtype = TviewerERPType::erpNavision;
    QMenu& navMenu = w.TitleMenu(w.m);
    EXPECT_EQ(MenuItem(navMenu, filtered), nullptr) << "not without a filter";
    QAction* arrangeLine = MenuItem(navMenu, line);
    ASSERT_NE(arrangeLine, nullptr);
    EXPECT_TRUE(arrangeLine->isEnabled());
    arrangeLine->trigger();
    w.ExpectClosedUp();
    EXPECT_EQ(w.frame().Chart()->lines[w.LineOf(w.m)]->ShownAG(2)->StartX,
              w.frame().Chart()->DateTimeToX(w.c.StartIst));
}

// Arranging reschedules a resource as a full run does: the planner's right to simulate decides,
// not his rights on the resource. A resource he may only read is offered and arranged; without
// the right to simulate the run says so and nothing moves.
TEST(ArrangeWindow, ArrangingAsksForTheRightToSimulateNotForRightsOnTheResource) {
    const QString line = QStringLiteral("MenuItemArrangeRessource");
    const QString filtered = QStringLiteral("MenuItemArrangeFilteredResources");
    for (const bool allowSim : {false, true}) {
        SCOPED_TRACE(allowSim ? "may simulate" : "may not simulate");
        for (const QString& id : {line, filtered}) {
            SCOPED_TRACE(id.toStdString());
            ArrangeWindow w;
            w.config().ERPtype = TviewerERPType::erpNavision;
            w.window.objects().filter().active = true;
            w.m.filterMatched = true;
            w.m.userRights = TviewerUserRights::vurRead;
            LoggedInUser user(allowSim);
            ScriptedDialogs dialogs;
            if (!allowSim)
                dialogs.AnswerMessageDlg(TModalResult::mrOk);
            QAction* arrange = MenuItem(w.TitleMenu(w.m), id);
            ASSERT_NE(arrange, nullptr);
            EXPECT_TRUE(arrange->isEnabled());
            arrange->trigger();
            if (allowSim) {
                w.ExpectClosedUp();
                continue;
            }
            EXPECT_NEAR(w.b.StartIst, At(0, 3), 1e-6);
            ASSERT_EQ(dialogs.Questions().size(), 1u);
            EXPECT_EQ(dialogs.Questions()[0].text,
                      "Sie haben nicht die nötige Berechtigung, um die Simulation zu starten.");
        }
    }
}

// The filtered resources' command arranges the resources the filter matched.
TEST(ArrangeWindow, ArrangingTheFilteredResourcesTakesThoseTheFilterMatched) {
    for (const bool matched : {false, true}) {
        SCOPED_TRACE(matched ? "M matched" : "M not matched");
        ArrangeWindow w;
        w.config().ERPtype = TviewerERPType::erpNavision;
        w.window.objects().filter().active = true;
        w.m.filterMatched = matched;
        QAction* arrange =
            MenuItem(w.TitleMenu(w.m), QStringLiteral("MenuItemArrangeFilteredResources"));
        ASSERT_NE(arrange, nullptr);
        arrange->trigger();
        EXPECT_NEAR(w.c.StartIst, At(0, matched ? 4 : 6), 1e-6);
    }
}

// The lower part of the divided view shows the dragged operation's orders or the load of its
// resources as the plan is after the release: the capacity computes its columns anew, as a
// fresh pick of the operation would.
TEST(ArrangeWindow, TheLowerPartOfTheDividedViewShowsThePlanAfterADrag) {
    for (const TviewerResSplitMode mode :
         {TviewerResSplitMode::capacity, TviewerResSplitMode::orders}) {
        const bool capacity = mode == TviewerResSplitMode::capacity;
        SCOPED_TRACE(capacity ? "capacity" : "orders");
        ArrangeWindow w;
        w.config().resourceOrderViewHeight = 200;
        w.config().resourceSplittedShowOrders = w.config().resourceSplittedShowCapa = true;
        w.tabs().UseResourceSplit(true);
        w.tabs().SetResSplitViewMode(mode);
        QCoreApplication::processEvents();
        TviewerResourceSplitCapacity& split = w.tabs().chartTabs().splitCapacity();
        const auto mondayLoad = [&split] {
            const TviewerChartLineList& lines = split.chart().lines;
            return lines.IsEmpty()
                       ? -1
                       : static_cast<TviewerChartLineAnalyse&>(*lines[0]).Column(0).heightPercent;
        };
        w.Drag(w.b, 0); // picks it
        const double picked = mondayLoad();

        const TviewerChart& chart = *w.frame().Chart();
        w.Drag(w.b, chart.DateTimeToX(At(1, 3)) - chart.DateTimeToX(At(0, 3))); // a day later

        ASSERT_NEAR(w.b.StartIst, At(1, 3), Hours(0.5));
        if (capacity) {
            const double shown = mondayLoad();
            EXPECT_NE(shown, picked);
            split.Pick(&w.b);
            EXPECT_DOUBLE_EQ(shown, mondayLoad());
            continue;
        }
        const TviewerChartResViewOrder& orders = w.tabs().resViewOrderChart();
        ASSERT_EQ(orders.lines.Count(), 1);
        const TviewerChartAG* bar = orders.lines[0]->ShownAG(0);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->StartX, orders.DateTimeToX(w.b.StartIst));
    }
}

} // namespace arrange_window_test

// The commands on orders in the main window on the sample plan: they find the order of the
// line under the context menu, a move acts on the frame's lines, a customer order moved in its
// chart shows its net again below, and the priority views' menus fix the order of a line.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"
#include "ui/board/board.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/results/simResults.h"
#include "ui/sampleMainWindow.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "views/allocation/chartPrio.h"
#include "views/chart/chart.h"
#include "views/chart/chartLine.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The index of the first top-level line of the frame's chart whose process passes; -1: none.
template <class Accept> int LineWhere(Tviewer_Anzeige_generic& frame, Accept accept) {
    const TviewerChart& chart = *frame.Chart();
    for (int i = 0; i < chart.lines.Count(); ++i) {
        // A line of another type gives null here and is skipped. The process is tested before it
        // is dereferenced, so accept can rely on a real object. Callers also rely on the type
        // check when they static_cast the returned line.
        const auto* line = dynamic_cast<const TviewerChartLineOrder*>(chart.lines[i]);
        if (line && line->level == 0 && line->OrigProc() && accept(*line->OrigProc()))
            return i;
    }
    // Callers must assert that the result is at least 0 before they use it as an index into the
    // chart's lines.
    return -1;
}

// The context menu of the frame was opened on the line.
void OpenMenuOn(Tviewer_main& window, Tviewer_Anzeige_generic& frame, int lineIndex) {
    // No menu is opened and no mouse event is sent; only the state that a click would leave behind
    // is set. The commands find their target through this frame and its controller's line index,
    // so this has to come before building a menu or running a command.
    window.externalLinks().popupObjects().SetPopupFrame(&frame);
    frame.Controller().popupLineIndex = lineIndex;
    // -1 stands for no operation under the click, so the commands work on the line and not on a
    // single bar.
    frame.Controller().popupAGindex = -1;
}

// The customer tab shown with every customer order.
TviewerCustomerTab& ShowAllCustomerOrders(Tviewer_main& window) {
    // The returned tab belongs to the window, so the reference may be used only while the test's
    // SampleMainWindow lives.
    TviewerCustomerTab& customers = window.viewTabs().customerTab();
    window.viewTabs().ShowPage(&customers);
    customers.ShowAllCustomerorders();
    return customers;
}

} // namespace

TEST(MainOrderCommands, FixAndMoveTheOrderOfTheClickedOrderLine) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    Tviewer_Anzeige_generic& frame = window.viewTabs().orderFrame();
    window.viewTabs().ShowPage(&frame);
    // The order needs at least one operation because the test reads AGs().first(), and it must not
    // be fixed yet, or the checks after the command would pass without it doing anything.
    const int index = LineWhere(frame, [](const TviewerDataProzessKeinAG& process) {
        const TviewerDataAuftrag* order = process.AsProductionOrder();
        return order && !order->AGs().isEmpty() && !order->fixiert;
    });
    ASSERT_GE(index, 0);
    OpenMenuOn(window, frame, index);
    // Both casts are covered by the search above: LineWhere accepts only TviewerChartLineOrder
    // lines, and the lambda accepts only processes whose AsProductionOrder() is not null.
    auto& order = *static_cast<TviewerChartLineOrder*>(frame.Chart()->lines[index])
                       ->OrigProc()
                       ->AsProductionOrder();

    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItenOrderTitleFixOrder")),
              TviewerCommandOutcome::done);
    EXPECT_TRUE(order.fixiert);
    EXPECT_TRUE(order.AGs().first()->Fixiert);

    // The start is copied after fixing and before moving, so the later difference comes from the
    // move alone.
    const TDateTime start = order.AGs().first()->StartIst;
    ScriptedDialogs dialogs;
    // The answer has to be queued before the command runs, because the command asks for the number
    // of days while it is running.
    dialogs.AnswerInputQuery(true, QStringLiteral("2"));
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemOrdersMove")),
              TviewerCommandOutcome::done);
    // TDateTime counts in days, so the answer "2" must add 2.0 to the start. The tolerance of 1e-6
    // days is under a tenth of a second and only absorbs rounding. The order was fixed above, so
    // this also shows that a fixed order can still be moved by this command.
    EXPECT_NEAR(order.AGs().first()->StartIst, start + 2, 1e-6);
    frame.grab().save(QDir(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER))
                          .filePath(QStringLiteral("orderMovedByDays.png")));
}

// Block moving, rough planning, ignoring the move limits and hiding the order are offered on an
// order's title as the settings allow each of them.
TEST(MainOrderCommands, TheSettingsDecideWhichOrderStatesAreOffered) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    Tviewer_Anzeige_generic& frame = window.viewTabs().orderFrame();
    OpenMenuOn(window, frame, 0);
    TConfig& config = window.objects().mutableConfig();
    // Each row pairs a command's id with a pointer to the setting that governs it, so the loops
    // below can switch and check all rows alike. A further command of this kind needs only another
    // row.
    const struct {
        const char* id;
        bool TConfigValues::*allowed;
    } commands[] = {
        {"MenuItemOrderBlockMove", &TConfigValues::orderAllowSetBlockMove},
        {"MenuItemOrderRoughPlanningDone", &TConfigValues::orderAllowSetRoughPlanning},
        {"MenuItemOrderIgnoreMoveBlocks", &TConfigValues::orderAllowIgnoreMoveBlock},
        {"MenuItemOrderHide", &TConfigValues::showHideOrder},
    };
    for (const bool allowed : {false, true}) {
        for (const auto& c : commands)
            config.*c.allowed = allowed;
        // The menu is built anew in each pass, after the settings have changed, because its
        // entries are chosen while it is being built. The caller owns it, and it is freed at the
        // end of the pass.
        const std::unique_ptr<QMenu> menu =
            window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::title);
        // With a setting off, the entry has to be missing from the menu, not just disabled; with
        // it on, it has to be there.
        for (const auto& c : commands)
            EXPECT_EQ(MenuItem(*menu, QString::fromLatin1(c.id)) != nullptr, allowed) << c.id;
    }
}

TEST(MainOrderCommands, ACustomerOrderMovedInItsChartShowsItsNetBelow) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    TviewerCustomerTab& customers = ShowAllCustomerOrders(window);
    // Sub-processes are required because the test ends by expecting lines in the chart below,
    // which an order without any could not supply.
    const int index = LineWhere(customers.frame(), [](const TviewerDataProzessKeinAG& process) {
        return process.IsCustomerOrderLine() && process.HasSubProcs();
    });
    ASSERT_GE(index, 0);
    OpenMenuOn(window, customers.frame(), index);
    // A customer-order line has no rights of its own: its menu offers the commands that change
    // the plan.
    const std::unique_ptr<QMenu> menu =
        window.board().BuildMenu(customers.frame(), TviewerFrameMouseHandler::TArea::title);
    EXPECT_NE(
        menu->findChild<QAction*>(QStringLiteral("FertigungsauftrgedesKundenauftragsverschieben1")),
        nullptr);
    // The move command of the order view stays disabled while the menu is on a customer-order
    // line; that line is moved by the command of its own found above.
    EXPECT_FALSE(window.commandRunner().Enabled(
        *window.commands().Find(QStringLiteral("MenuItemOrdersMove"))));

    auto* line = static_cast<TviewerChartLineCustomerorder*>(customers.chart().lines[index]);
    // The line must not be the one shown below yet; otherwise the same comparison after the move
    // would prove nothing.
    ASSERT_NE(customers.chart().suborderLine, line);

    ScriptedDialogs dialogs;
    dialogs.AnswerInputQuery(true, QStringLiteral("-1"));
    EXPECT_EQ(window.commandRunner().Run(
                  QStringLiteral("FertigungsauftrgedesKundenauftragsverschieben1")),
              TviewerCommandOutcome::done);
    // Compared by address: the chart below must belong to the very line object that was clicked,
    // so that object has to survive the move.
    EXPECT_EQ(customers.chart().suborderLine, line);
    EXPECT_GT(customers.subChart().lines.Count(), 0);
}

// The customer-order chart has a menu of its own, on a title and beside it: the customer
// order's commands, none of the production order's.
TEST(MainOrderCommands, TheCustomerOrderMenuChangesTheCustomerOrder) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    TviewerCustomerTab& customers = ShowAllCustomerOrders(window);
    const int index = LineWhere(customers.frame(), [](const TviewerDataProzessKeinAG& process) {
        return process.IsCustomerOrderLine();
    });
    ASSERT_GE(index, 0);
    OpenMenuOn(window, customers.frame(), index);
    // The process is a customer order, so it is reached through AsOrderLike() and not
    // AsProductionOrder(). The reference is kept to read the comment and the export mark after the
    // menu commands have run.
    auto& customerOrder = *static_cast<TviewerChartLineOrder*>(customers.chart().lines[index])
                               ->OrigProc()
                               ->AsOrderLike();
    const QStringList customerCommands{
        "MenuItemCustomerorderEditOrderPrio", "MenuItemCustomerorderEditCustomerPrio",
        "MenuItemCustomerorderEditArticlePrio", "MenuItemCustomerorderEditComment",
        "MenuItemCustomerOrderSelectExport"};
    for (const auto area :
         {TviewerFrameMouseHandler::TArea::title, TviewerFrameMouseHandler::TArea::chart}) {
        const std::unique_ptr<QMenu> menu = window.board().BuildMenu(customers.frame(), area);
        const QStringList ids = MenuItemIds(*menu);
        for (const QString& id : customerCommands) {
            const QAction* item = MenuItem(*menu, id);
            // This must be an ASSERT, since the next line dereferences the item. The id is printed
            // to tell which command was missing in the loop.
            ASSERT_TRUE(item) << id.toStdString();
            EXPECT_TRUE(item->isEnabled()) << id.toStdString();
        }
        for (const char* productionOrderOnly :
             {"MenuItemOrderPrio", "MenuItemOrderEditOrderComment", "MenuItenOrderTitleFixOrder",
              "PopMenuItemSelectOrder", "Auftragfixieren2"})
            EXPECT_FALSE(ids.contains(QString::fromLatin1(productionOrderOnly)))
                << productionOrderOnly;
    }

    ScriptedValueDialogs values;
    // Queued before the trigger below, because trigger() runs the command at once and the comment
    // dialog takes its answer from here.
    values.Answer(QStringLiteral("Liefern bis Freitag"));
    const std::unique_ptr<QMenu> menu =
        window.board().BuildMenu(customers.frame(), TviewerFrameMouseHandler::TArea::title);
    MenuItem(*menu, QStringLiteral("MenuItemCustomerorderEditComment"))->trigger();
    EXPECT_EQ(customerOrder.Kommentar, "Liefern bis Freitag");
    MenuItem(*menu, QStringLiteral("MenuItemCustomerOrderSelectExport"))->trigger();
    EXPECT_TRUE(customerOrder.ExportSelect);
    // The mark was set through the title menu and is read from a freshly built chart menu, so the
    // check state has to come from the order and not from the action that was triggered.
    EXPECT_TRUE(MenuItem(*window.board().BuildMenu(customers.frame(),
                                                   TviewerFrameMouseHandler::TArea::chart),
                         QStringLiteral("MenuItemCustomerOrderSelectExport"))
                    ->isChecked());
}

TEST(MainOrderCommands, TheSimulationListFixesTheOrderOfItsSelectedRow) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    // The result list is filled by a simulation run, so this has to succeed before rows can be
    // counted or selected.
    ASSERT_TRUE(window.simulation().RunSimulation(0, true));
    TviewerSimOrderOverview& list =
        dynamic_cast<TviewerSimResults&>(*window.viewTabs().simulationTab().resultOverview())
            .overview();
    const TviewerCommand& fix = *window.commands().Find(QStringLiteral("Auftragfixieren3"));
    EXPECT_FALSE(window.commandRunner().Enabled(fix)); // no row selected
    // Row 1 is used below, so at least two rows are needed. Taking the second row shows that the
    // command follows the selection and not simply the first row.
    ASSERT_GT(list.list().topLevelItemCount(), 1);
    list.list().setCurrentItem(list.list().topLevelItem(1));
    TviewerDataAuftrag& order = *list.RowOrder(1);
    const bool wasFixed = order.fixiert;
    EXPECT_EQ(window.commandRunner().Run(fix.id), TviewerCommandOutcome::done);
    // The command toggles, so the test works from either starting state: an order that was not
    // fixed becomes fixed, and a fixed one is released.
    EXPECT_NE(order.fixiert, wasFixed);
    EXPECT_EQ(fix.checked(), order.fixiert);
}

TEST(MainOrderCommands, ThePriorityViewsMenusFixTheOrderOfTheLinesFirstOperation) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    TviewerAllocationTab& allocation = window.viewTabs().chartTabs().allocationTab();
    window.viewTabs().ShowPage(&allocation);
    // Tries the resources one after another until one gives the priority chart a line. If the
    // chart has lines from the start, the loop body never runs; if no resource yields any, the
    // assertion below stops the test.
    for (int i = 0; i < allocation.chooseRes().count() && allocation.prioChart().lines.Count() == 0;
         ++i) {
        allocation.chooseRes().setCurrentIndex(i);
        allocation.ComboChooseResChange();
    }
    ASSERT_GT(allocation.prioChart().lines.Count(), 0);
    Tviewer_Anzeige_generic& frame = allocation.prioFrame();
    OpenMenuOn(window, frame, 0);
    const auto* line = static_cast<TviewerChartLinePrio*>(allocation.prioChart().lines[0]);
    ASSERT_FALSE(line->mainAGList.isEmpty());
    // A priority line is reached through its operations: the order to be fixed is that of the
    // first one in mainAGList, hence the check for an empty list before it.
    TviewerDataAuftrag* order = line->mainAGList.first()->Auftrag();
    ASSERT_TRUE(order);
    const bool fixed = order->fixiert;

    // The title menu and the chart's menu each offer it once, checked as the order is.
    const struct {
        // Each area has its own id for the same action. The field other holds the id belonging to
        // the other area, which must not appear in this menu.
        TviewerFrameMouseHandler::TArea area;
        const char* id;
        const char* other;
    } menus[] = {
        {TviewerFrameMouseHandler::TArea::title, "MenuItemPrioFixOrder",
         "MenuItemPrioMainFixOrder"},
        {TviewerFrameMouseHandler::TArea::chart, "MenuItemPrioMainFixOrder",
         "MenuItemPrioFixOrder"},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.id);
        const std::unique_ptr<QMenu> menu = window.board().BuildMenu(frame, m.area);
        EXPECT_FALSE(menu->findChild<QAction*>(QString::fromLatin1(m.other)));
        QAction* fix = menu->findChild<QAction*>(QString::fromLatin1(m.id));
        ASSERT_TRUE(fix);
        EXPECT_EQ(fix->text(), "Auftrag fixieren");
        // Read before the trigger. In the second pass this expects the new menu to show the state
        // that the first pass left behind.
        EXPECT_EQ(fix->isChecked(), order->fixiert);
        EXPECT_TRUE(fix->isEnabled());
        fix->trigger();
        // The first menu fixes the order, the second takes the fixing back.
        EXPECT_EQ(order->fixiert, &m == &menus[0] ? !fixed : fixed);
    }
    // The order view's title menu keeps its own entry.
    Tviewer_Anzeige_generic& orders = window.viewTabs().orderFrame();
    OpenMenuOn(window, orders, 0);
    const std::unique_ptr<QMenu> orderMenu =
        window.board().BuildMenu(orders, TviewerFrameMouseHandler::TArea::title);
    EXPECT_FALSE(orderMenu->findChild<QAction*>(QStringLiteral("MenuItemPrioFixOrder")));
}

// An order created in NAV joins the shown views: its line in the order chart and its bar on
// its machine's line, while the lines shown before stay the same objects (nothing is made
// again, so the planner keeps his place).
TEST(MainOrderCommands, ANewOrderJoinsTheShownViewsWithoutMakingThemAgain) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerViewTabs& tabs = sample.window.viewTabs();
    TviewerData& data = sample.window.objects().data();
    // These pointers are taken before the new order exists and compared by address afterwards,
    // which is how the test notices a line that was made again.
    TviewerChartLine* firstOrderLine = tabs.orderChart().lines[0];
    auto* machineLine = static_cast<TviewerChartLineRessource*>(tabs.resourceChart().lines[0]);
    TviewerDataRessource& machine = *machineLine->origRessource;
    const int barsBefore = machineLine->AGs.Count();

    TPlanBuilder build(data);
    TviewerDataAuftrag& order = build.Order(QStringLiteral("NAV-NEU"));
    // The operation gets the machine of the resource chart's first line, so its bar must turn up
    // on machineLine, whose bars were counted above.
    TviewerDataAG& operation = build.Operation(QStringLiteral("NAV-NEU-10"), order, {&machine});
    operation.t_e = 0.25;
    // The operation is given its place in the plan before the queued operations are created and
    // the views are told, so that there is a position to draw when ShowNewOrders runs.
    Lay(operation, data.minAGStart);
    data.CreateQueuedAGs(sample.window.objects().config());
    tabs.ShowNewOrders({&order});

    // Only its presence is checked, not its position, since the new order's line may be sorted in
    // before it. The machine's line, by contrast, must still be at index 0, as no machine was
    // added.
    EXPECT_GE(tabs.orderChart().lines.IndexOf(firstOrderLine), 0);
    EXPECT_GE(LineWhere(tabs.orderFrame(),
                        [&order](const TviewerDataProzess& process) { return &process == &order; }),
              0);
    EXPECT_EQ(tabs.resourceChart().lines[0], machineLine);
    ASSERT_EQ(machineLine->AGs.Count(), barsBefore + 1);
    // Exactly one bar in each of the two views: none would mean the view missed the operation, two
    // that it was added twice.
    EXPECT_EQ(operation.views.Bars(TviewerViewFamily::vvfResourceChart).size(), 1);
    EXPECT_EQ(operation.views.Bars(TviewerViewFamily::vvfOrderChart).size(), 1);
}

// The planning board with real mouse events on the main window showing the sample plan: a
// resting mouse shows its hint after the configured delay (timers fired by the test), a right
// click opens the context menu of the spot, a double click the all-information window, and the
// go-to commands scroll the view to an entered date and to an order.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "foundation/text/formatSettings.h"
#include "session/board/valueDialogService.h"
#include "session/mainObjects.h"
#include "session/operations/operationCommands.h"
#include "session/orders/orderCommandRegistry.h"
#include "support/manualTimers.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"
#include "support/sessionFixture.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/board/board.h"
#include "ui/board/resourceClicks.h"
#include "ui/board/supplyDrag.h"
#include "ui/filter/filterControl.h"
#include "ui/filter/mainFilter.h"
#include "ui/info/allInfos.h"
#include "ui/info/orderLists.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/mainAllocTable.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/sampleMainWindow.h"
#include "ui/views/customerTab.h"
#include "views/balloonHint.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartAGOrder.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/hintBalloon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A spot of a frame's chart area over a bar, in the area's coordinates.
struct BarSpot {
    // Stays null when a search finds nothing, so callers assert on it before they use the rest.
    // The chart owns the bar; once a command rebuilds the view's bars the pointer must not be
    // used, so the tests that run one keep the operation instead.
    TviewerChartAG* bar = nullptr;
    QPoint pos;
    // Index into the chart's lines, and -1 together with a null bar.
    int line = -1;
};

// The bars in view, each once, at a spot over it, line by line.
QList<BarSpot> VisibleBars(Tviewer_Anzeige_generic& frame) {
    // Works in two coordinate systems: lines and bars carry chart coordinates, while mouse events
    // need area coordinates, which are the chart's minus the scroll position.
    TviewerChart& chart = *frame.Chart();
    const TviewerViewController& c = frame.Controller();
    const QSize view = frame.PaintMain()->size();
    QList<BarSpot> spots;
    QSet<const TviewerChartAG*> seen;
    for (int i = 0; i < chart.lines.Count(); ++i) {
        TviewerChartLine& line = *chart.lines[i];
        // Lines wholly above or below the viewport are passed over early. A line that only touches
        // an edge gets through here and is left to the exact test of each point below.
        if (line.StartY + line.GetLineHeight() < c.vert.position ||
            line.StartY > c.vert.position + view.height())
            continue;
        // Each pixel row is tried because the hit test depends on y as well as x: bars of one line
        // that share a stretch of time can be hit on different rows.
        for (int y = line.StartY; y < line.StartY + line.GetLineHeight(); ++y) {
            for (int j = 0; TviewerChartAG* bar = line.ShownAG(j); ++j) {
                // The middle of the bar in chart coordinates. A bar from 300 to 340 gives 320, and
                // with the view scrolled to 250 the mouse position becomes 70.
                const int x = (bar->StartX + bar->StopX) / 2;
                const QPoint pos(x - c.horiz.position, y - c.vert.position);
                // A spot counts when the chart's own hit tests lead from it back to this same line
                // and bar, so an event sent there reaches this bar and not another one at that
                // place. Bars without an operation are left out, and so is a bar whose middle is
                // scrolled out of view, even if one end still shows.
                if (bar->origAG && !seen.contains(bar) && QRect(QPoint(0, 0), view).contains(pos) &&
                    chart.GetLineIndexByYPos(y) == i && line.GetAGIndexByPos(x, y) == j) {
                    // The first row that hits a bar is kept, which makes the spot the topmost
                    // possible one; later rows skip the bar.
                    seen.insert(bar);
                    spots.append({bar, pos, i});
                }
            }
        }
    }
    return spots;
}

BarSpot VisibleBar(Tviewer_Anzeige_generic& frame) {
    // For an empty list value(0) gives a default spot with a null bar instead of failing on the
    // index, so the caller can assert on the bar.
    return VisibleBars(frame).value(0);
}

// A spot of a frame's chart area on a line beside its bars, in the area's coordinates.
QPoint EmptySpot(Tviewer_Anzeige_generic& frame) {
    TviewerChart& chart = *frame.Chart();
    const TviewerViewController& c = frame.Controller();
    const QSize view = frame.PaintMain()->size();
    for (int i = 0; i < chart.lines.Count(); ++i) {
        const TviewerChartLine& line = *chart.lines[i];
        // The middle of the line's first row; taller lines are not searched further down.
        const int y = line.StartY + line.GetOneLineHeight() / 2;
        // Steps of 5 pixels keep the search short; a gap narrower than that can be missed, in
        // which case the search goes on with the next line.
        for (int x = c.horiz.position; x < c.horiz.position + view.width(); x += 5) {
            const QPoint pos(x - c.horiz.position, y - c.vert.position);
            // A negative bar index means that no bar lies at this point. The line check makes sure
            // that the y belongs to this line and not to a neighbour.
            if (QRect(QPoint(0, 0), view).contains(pos) && chart.GetLineIndexByYPos(y) == i &&
                line.GetAGIndexByPos(x, y) < 0)
                return pos;
        }
    }
    // No gap in view. The caller recognises this by the negative x before it clicks.
    return {-1, -1};
}

// A right click on a resting mouse: the move as an event of its own, without the button state
// that mouse events of earlier tests may have left behind.
void RightClick(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the widget has handled the move before the click below
    // arrives.
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pos);
}

// Sends one mouse event to the chart area, as a drag sends them (buttons held while moving).
void SendMouse(QWidget* area, QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt gives a move no button of its own, while a press or release names the button that
    // changed. The held buttons describe the state after the event: a press passes LeftButton, a
    // release NoButton.
    QMouseEvent event(type, at, area->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
    QCoreApplication::sendEvent(area, &event);
}

// The y in the title column of a line's middle.
int TitleY(Tviewer_Anzeige_generic& frame, int lineIndex) {
    const TviewerChartLine& line = *frame.Chart()->lines[lineIndex];
    // With a line starting at 120, a row height of 40 and the view scrolled to 60, the result is
    // 80. For a line scrolled out of view the value is negative or beyond the column's height;
    // nothing here checks that.
    return line.StartY + line.GetOneLineHeight() / 2 - frame.Controller().vert.position;
}

// Moves the mouse onto a point; from a point beside it, since a mouse already there (left by an
// earlier test) gets no move event.
void MoveTo(QWidget* widget, QPoint pos) {
    // The detour by one pixel makes the second move a real change of position, wherever the cursor
    // rested before.
    QTest::mouseMove(widget, pos + QPoint(1, 1));
    QTest::mouseMove(widget, pos);
}

// The balloon side that records what it was asked to show; the process-wide control's for its
// lifetime.
struct RecordingBalloons final : TALHintBalloonDisplay {
    // The old display is remembered in the initialiser, before the body puts this object in its
    // place; the other way round the destructor would restore the object itself.
    RecordingBalloons() : previous(BalloonHintControl().Display()) {
        BalloonHintControl().SetDisplay(this);
        CloseBalloonHint(true);
    }
    // The control holds a plain pointer to this object, so it has to be given the old display back
    // before the object goes out of scope. Objects that overlap must end in the reverse order of
    // their creation.
    ~RecordingBalloons() override { BalloonHintControl().SetDisplay(previous); }
    void ShowBalloon(const TALHintBalloonRequest& request) override { shown.append(request); }
    bool CloseBalloon() override { return false; }
    // Copies of the requests in the order in which they came, so they can be checked after the
    // hover is over.
    QList<TALHintBalloonRequest> shown;
    // Borrowed from the control, not owned.
    TALHintBalloonDisplay* previous;
};

// The main window on the sample plan. Its timers and the balloon control's are ones that only
// the test fires: no start step runs, and no hint pending from a hover shows up later in
// another test.
struct MouseSampleWindow {
    // The order of the members matters: they are destroyed from the last to the first, so the
    // window goes while its folders and these timers still exist.
    ManualTimers timers;
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window{{}};

    MouseSampleWindow() {
        // Done before the window is shown and the plan loaded, so a hover during the start already
        // runs on the test's timers.
        BalloonHintControl().UseTimers(timers);
        // A fixed size keeps the set of bars in view, and with it the spots the tests pick,
        // independent of the platform's default window size.
        window.resize(1200, 800);
        window.show();
        // ASSERT macros return from the function and cannot be used in a constructor. After a
        // failed load the test therefore goes on and stops at its own check for a visible bar.
        EXPECT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
        // Lets pending layout and resize events run, since the tests read widget sizes and bar
        // positions directly afterwards.
        QCoreApplication::processEvents();
    }
    ~MouseSampleWindow() {
        CloseBalloonHint(true);
        // The control lives as long as the process, the manual timers only as long as this object.
        // Without the switch back the next test would reach timers that are gone.
        BalloonHintControl().UseTimers(SystemTimers());
    }

    // The x of the chart area's middle in chart coordinates (the go-to alignment is centred).
    static TDateTime CentreTime(Tviewer_Anzeige_generic& frame) {
        const TviewerViewController& c = frame.Controller();
        // With a scroll position of 500 and a view 800 wide this is the time at x 900. Go-to tests
        // compare it with the date they asked for.
        return frame.Chart()->XToDateTime(c.horiz.position + c.ViewSize().width() / 2);
    }
};

} // namespace

TEST(BoardMouse, ARestingMouseShowsTheBarsHintAfterTheDelay) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    // The tests take whichever bar is found first instead of a named operation, so they do not
    // depend on the details of the sample plan's layout.
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    // Changes the loaded plan in memory, which gives the hint a text that is known whatever the
    // sample plan says.
    spot.bar->origAG->Kommentar = QStringLiteral("Eilauftrag, vor Freitag fertig");
    sample.window.objects().mutableConfig().resourceShowTooltipComments = true;

    // Declared after the window, so the real display is back in place before the window and its
    // timers are destroyed.
    RecordingBalloons balloons;
    TALHintBalloonControl& control = BalloonHintControl();

    MoveTo(frame.PaintMain(), spot.pos);
    EXPECT_TRUE(balloons.shown.isEmpty()); // not before the delay
    // The hover has been noticed and waits for its timer. Without this check an empty list above
    // could also mean that the mouse missed the bar.
    ASSERT_TRUE(control.ShowPending());
    // Only the balloon's delay passes (the start step's timer stays armed).
    for (ManualTimers::Timer* timer : sample.timers.Armed())
        if (timer->interval == sample.window.objects().config().tooltipDelay)
            timer->Fire();
    // Asserted rather than expected, because the next lines index into the list.
    ASSERT_EQ(balloons.shown.size(), 1);
    EXPECT_EQ(balloons.shown[0].title, "Kommentar");
    EXPECT_EQ(balloons.shown[0].text, "Eilauftrag, vor Freitag fertig");
}

namespace {

// The order view shown, with the first production order in view given two of the plan's
// orders as by-products; the title spot over one of its item cells.
struct ByProductCell {
    // Null when no line in view fits; the by-products then stay empty as well, and callers assert
    // on both.
    TviewerDataAuftrag* order = nullptr;
    QList<TviewerDataAuftrag*> byProducts;
    QPoint pos{-1, -1}; // in the title column
};

// Finds a title cell by asking each line what lies at each x, then changes the order behind it.
// The page has to be shown first, because the search depends on the title column's real size.
ByProductCell ShowOrderWithByProducts(MouseSampleWindow& sample) {
    TviewerViewTabs& tabs = sample.window.viewTabs();
    tabs.ShowPage(&tabs.orderFrame());
    // The page gets its size while these events run; before that the title column's width and
    // height are not reliable for the search.
    QCoreApplication::processEvents();
    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    TviewerChart& chart = *orders.Chart();
    ByProductCell cell;
    for (int i = 0; i < chart.lines.Count() && !cell.order; ++i) {
        // The cast is unchecked and relies on the order view's chart holding order lines and no
        // other kind.
        const auto& line = static_cast<const TviewerChartLineOrder&>(*chart.lines[i]);
        // Lines without a process or with something other than a production order cannot carry
        // by-products. The bottom edge is compared without the scroll position, so the check holds
        // for a view that is still at its top.
        if (!line.OrigProc() || !line.OrigProc()->AsProductionOrder() ||
            line.StartY + line.Height > orders.PaintTitle()->height())
            continue;
        // Scans the cell row pixel by pixel, since the place of the item cell depends on the
        // configured title columns. The title's own horizontal scroll is added because the line
        // expects unscrolled title coordinates. Setting the order ends both loops.
        for (int x = 0; x < orders.PaintTitle()->width() && !cell.order; ++x)
            if (line.TitleSpotAt(x + orders.Controller().TitleScrollX()) ==
                TviewerOrderTitleSpot::article) {
                cell.order = line.OrigProc()->AsProductionOrder();
                cell.pos = QPoint(x, TitleY(orders, i));
            }
    }
    if (!cell.order)
        return cell;
    // Takes the first two other orders that have an article; the article is required because the
    // expected hint is built from its number.
    for (TviewerDataAuftrag* other : *sample.window.objects().data().Auftraege)
        if (other != cell.order && other->Artikel && cell.byProducts.size() < 2)
            cell.byProducts.append(other);
    // Replaces whatever by-products the order had, so the expected list is exactly the two chosen
    // here.
    cell.order->EditOrderSeldom().Kuppelprodukte = cell.byProducts;
    return cell;
}

} // namespace

// Over the item cell of an order with by-products the mouse shows their item numbers while the
// settings ask for it; otherwise the order's comment.
TEST(BoardMouse, AnItemCellOfAnOrderTitleShowsTheByProductsWhileTheSettingsSaySo) {
    MouseSampleWindow sample;
    // A reference to the live settings: changes made later in the test count from the next mouse
    // event on, without reloading the window.
    TConfig& config = sample.window.objects().mutableConfig();
    config.orderShowTooltipComments = true;
    Tviewer_Anzeige_generic& orders = sample.window.viewTabs().orderFrame();
    // Has to run before any mouse movement, because it switches to the order page and gives the
    // order its by-products.
    const ByProductCell cell = ShowOrderWithByProducts(sample);
    ASSERT_TRUE(cell.order);
    // The cases below index the first two by-products, so fewer than two must stop the test here.
    ASSERT_EQ(cell.byProducts.size(), 2);
    cell.order->Kommentar = QStringLiteral("Muster zuerst");
    const QList<TviewerDataAuftrag*>& byProducts = cell.byProducts;

    // One hover per setting at the same spot. With the setting on, the text is both item numbers
    // on a line each; with it off, the order's comment takes their place.
    const struct {
        bool show;
        const char* title;
        QString text;
    } cases[] = {
        {true, "Kuppelprodukte",
         byProducts[0]->Artikel->Nummer + u'\n' + byProducts[1]->Artikel->Nummer},
        {false, "Kommentar", QStringLiteral("Muster zuerst")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        config.orderByProductsShowTooltip = c.show;
        // A new recorder for each pass, so that a hint of the first pass cannot satisfy the checks
        // of the second.
        RecordingBalloons balloons;
        // The second pass hovers over the same pixel; it still gets a move event because of the
        // detour in MoveTo.
        MoveTo(orders.PaintTitle(), cell.pos);
        for (ManualTimers::Timer* timer : sample.timers.Armed())
            if (timer->interval == config.tooltipDelay)
                timer->Fire();
        // At least one request is enough, and the last one is compared: it is what the user would
        // see once the timers of that length have fired.
        ASSERT_FALSE(balloons.shown.isEmpty());
        EXPECT_EQ(balloons.shown.last().title, c.title);
        EXPECT_EQ(balloons.shown.last().text, c.text);
    }
}

// A click on that item cell lists the order's item and its by-products at the mouse while the
// settings enable the list; otherwise no list opens.
TEST(BoardMouse, AClickOnAnItemCellListsTheByProductsWhileTheSettingsEnableIt) {
    MouseSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    QWidget* title = sample.window.viewTabs().orderFrame().PaintTitle();
    const ByProductCell cell = ShowOrderWithByProducts(sample);
    ASSERT_TRUE(cell.order);
    // The window belongs to the board and is the same one in both passes.
    Tviewer_listByProducts& list = sample.window.board().byProducts();
    // Enabled first on purpose: the second pass then also shows that nothing is left over from the
    // list that was open before.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        config.orderByProductsEnableList = enabled;
        MoveTo(title, cell.pos);
        QTest::mouseClick(title, Qt::LeftButton, Qt::NoModifier, cell.pos);
        EXPECT_EQ(list.isVisible(), enabled);
        // With the two by-products given above the list has three rows, the order's own item being
        // the first counted. While disabled it must be empty, so closing it after the first pass
        // has to clear its rows too.
        EXPECT_EQ(list.List()->topLevelItemCount(), enabled ? 1 + cell.byProducts.size() : 0);
        list.close();
    }
}

TEST(BoardMouse, TheHintShowsAsABalloonWindowAndLeavingTheChartTakesItAway) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    spot.bar->origAG->Kommentar = QStringLiteral("Eilauftrag");
    sample.window.objects().mutableConfig().resourceShowTooltipComments = true;
    // Searches the application's top-level windows, since the balloon is not reachable through the
    // main window. No recording display is installed here, so the real one opens its window.
    const auto shownBalloon = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* balloon = dynamic_cast<TALHintBalloon*>(window);
                balloon && balloon->isVisible())
                return balloon;
        // The cast gives both return statements of the lambda the same type, without which its
        // return type could not be deduced.
        return static_cast<TALHintBalloon*>(nullptr);
    };

    MoveTo(frame.PaintMain(), spot.pos);
    for (ManualTimers::Timer* timer : sample.timers.Armed())
        if (timer->interval == sample.window.objects().config().tooltipDelay)
            timer->Fire();
    TALHintBalloon* balloon = shownBalloon();
    ASSERT_TRUE(balloon);
    // The text is looked for with its key and quotes, so a match elsewhere in the property string
    // does not count.
    EXPECT_TRUE(balloon->FcustomProperty.contains("'Text=Eilauftrag'"));
    // Saving a picture does not create folders, so the output folder is made first; an existing
    // one is no error.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(balloon->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/hintBalloon.png")));

    // Sent by hand, because moving the real cursor away would depend on the platform and on what
    // lies beside the area.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(frame.PaintMain(), &leave);
    // A widget released by deleteLater stays in the list of top-level windows until its deferred
    // delete is handled. No event loop runs here, so that event is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shownBalloon());
}

TEST(BoardMouse, ARightClickOpensTheMenuOfTheSpotAndADoubleClickTheInformationWindow) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    QWidget* area = frame.PaintMain();

    MoveTo(area, spot.pos);
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, spot.pos);
    // The menu does not block: the click returns while it is open, and the test can look at its
    // items.
    QMenu* menu = sample.window.board().OpenMenu();
    ASSERT_TRUE(menu);
    const QStringList ids = MenuItemIds(*menu);
    // Compares the first seven entries, separators included. The whole menu of each kind of spot
    // is compared in a test of its own.
    EXPECT_EQ(ids.mid(0, 7),
              QStringList({"MenuItemAllInfoAG", "MenuItemAllInfoRes", "MenuItemKuppelAGInfo",
                           "MenuItemResAGShowRequirementStatus", "-", "heute1", "Datumeingeben1"}));
    // The coupled operations need a coupled operation.
    EXPECT_EQ(menu->actions()[2]->isEnabled(),
              spot.bar->origAG->KuppelAGlist() && spot.bar->origAG->KuppelAGlist()->Count() > 0);
    // The commands of other parts act on the frame of the menu as well.
    EXPECT_EQ(sample.window.externalLinks().popupObjects().popupViewFrame(), &frame);
    menu->close();

    Tviewer_AllInfos& infos = sample.window.board().allInfos();
    int rows = 0;
    QString firstGroup;
    // Queued before the double click because the information window keeps control until it is
    // closed. The lambda runs in that window's event loop, reads the rows while they are there and
    // rejects the window so that the double click can return. It writes to local variables and so
    // has to run before the test ends.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            rows = int(infos.Rows().size());
            firstGroup = infos.ListAllInfo->topLevelItem(0)->text(0);
            QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
            EXPECT_TRUE(infos.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/allInfos.png")));
            infos.reject();
        },
        Qt::QueuedConnection);
    // A click selects the bar: it stays shown in the selection's colours with its order tree.
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, spot.pos);
    // Checked before the double click too, so the same check after it shows that opening and
    // closing the window kept the selection.
    EXPECT_EQ(frame.Chart()->colorMode, colorModeClicked);
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, spot.pos);
    // Still 0 if the queued lambda found no rows or did not run, so this also shows that the
    // window was really open.
    EXPECT_GT(rows, 0);
    EXPECT_EQ(firstGroup, "Arbeitsgang-Eigenschaften");
    EXPECT_TRUE(infos.Rows().isEmpty()); // closing empties the window
    EXPECT_EQ(frame.Chart()->colorMode, colorModeClicked);
}

TEST(BoardMouse, TheInformationAreaShowsThePlanAsItIsAfterACommand) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    const QList<BarSpot> spots = VisibleBars(frame);
    // Needed before the search for the widest bar, since an empty list would give an end iterator
    // that must not be dereferenced.
    ASSERT_FALSE(spots.isEmpty());
    // The widest bar in view, so that a quarter of its width is clearly inside its first half.
    const BarSpot spot = *std::max_element(spots.begin(), spots.end(), [](auto& a, auto& b) {
        return a.bar->StopX - a.bar->StartX < b.bar->StopX - b.bar->StartX;
    });
    // The operation is kept, not the bar, because dividing it changes the plan and the view's bars
    // with it.
    TviewerDataAG* divided = spot.bar->origAG;
    // A quarter into the bar: inside the first of the two halves it is divided into.
    const int quarterX = spot.bar->StartX + (spot.bar->StopX - spot.bar->StartX) / 4;
    // The right click tells the board which operation the later command is for. The menu itself is
    // closed again, since the command is run by its name.
    RightClick(frame.PaintMain(),
               QPoint(quarterX - frame.Controller().horiz.position, spot.pos.y()));
    ASSERT_TRUE(sample.window.board().OpenMenu());
    sample.window.board().OpenMenu()->close();
    const QStringList before = frame.InfoTexts();
    // Makes sure that the area shows the undivided operation first; otherwise a change afterwards
    // would prove little.
    ASSERT_EQ(before, InformationTexts(frame.Chart()->chartStyle(), divided, nullptr));

    sample.window.commandRunner().Run(QStringLiteral("MenuItemResSplitAG"));

    // Under the mouse now: a part of the divided operation, with its own duration.
    ASSERT_TRUE(divided->SubAGlist());
    // The texts of all parts are collected, because the test does not fix which part lies under
    // the mouse, only that it is one of them.
    QList<QStringList> partTexts;
    for (int i = 0; i < divided->SubAGlist()->Count(); ++i)
        partTexts << InformationTexts(frame.Chart()->chartStyle(), divided->SubAGlist()->Item(i),
                                      nullptr);
    EXPECT_TRUE(partTexts.contains(frame.InfoTexts()));
    // A part whose texts equalled the old ones would pass the check above even if the area had not
    // been refreshed; this rules that out.
    EXPECT_NE(frame.InfoTexts(), before);
}

// A bar dropped where the plan does not leave it (snap-in lays it right behind the operation
// before it on the line) leaves the information area on the moved operation, not on whatever
// lies under the pointer, and the status line shows the time where the drag ended.
TEST(BoardMouse, ADroppedBarShowsItsOperationWhereverThePlanLaidIt) {
    MouseSampleWindow sample;
    // Takes the place of the message dialogs, so an unexpected question does not block the test
    // and can be checked for after the drop.
    ScriptedDialogs dialogs;
    TConfig& config = sample.window.objects().mutableConfig();
    config.resourceUseSnapIn = true;
    config.resourceSnapIn = 30; // days: every gap behind the operation before closes
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    QWidget* area = frame.PaintMain();
    // Pixels to the right: far enough that the bar, once snapped back, no longer lies under the
    // pointer. The test checks that this really holds.
    constexpr int dragBy = 120;
    // A bar with room to the right in view and an operation ending before it on its line.
    BarSpot dragged;
    for (const BarSpot& spot : VisibleBars(frame)) {
        // Looks for an operation whose line also holds another one that ends at or before its
        // start, since snapping in needs something to snap to. Comparing operations leaves out
        // further bars of the same one.
        const TviewerDataAG& ag = *spot.bar->origAG;
        bool behindAnother = false;
        for (const TviewerChartAG* other : spot.bar->owner->AGs)
            behindAnother |= other->origAG && other->origAG != &ag &&
                             other->origAG->resultEndTime <= ag.StartIst;
        // Grouped and fixed operations are left out, as they do not move freely on their own. The
        // loop runs on after a hit, but the first match is kept.
        if (!dragged.bar && behindAnother && !ag.Group() && !ag.Fixiert &&
            spot.pos.x() + dragBy < area->width())
            dragged = spot;
    }
    ASSERT_TRUE(dragged.bar) << "no bar behind another with room to the right in view";
    TviewerDataAG& ag = *dragged.bar->origAG;
    // Set on the loaded operation so that the drag does not depend on the rights the sample plan
    // gives.
    ag.userRights = TviewerUserRights::vurWrite;
    const QPoint release = dragged.pos + QPoint(dragBy, 0);

    // The order is that of a real drag: a move without buttons to put the pointer on the bar, the
    // press, moves with the button held, then the release.
    SendMouse(area, QEvent::MouseMove, dragged.pos, Qt::NoButton);
    SendMouse(area, QEvent::MouseButtonPress, dragged.pos, Qt::LeftButton);
    // Four steps of 30 pixels, ending exactly at the release point: 30, 60, 90 and 120.
    for (int step = 1; step <= 4; ++step)
        SendMouse(area, QEvent::MouseMove, dragged.pos + QPoint(dragBy * step / 4, 0),
                  Qt::LeftButton);
    const TviewerViewController& c = frame.Controller();
    // Worked out while the button is still down, so it is the time the pointer showed before the
    // plan moved the bar.
    const TDateTime releaseTime = frame.Chart()->XToDateTime(release.x() + c.horiz.position);
    EXPECT_EQ(sample.window.statusPanelText(0), FormatDateTime(QStringLiteral("c"), releaseTime));
    SendMouse(area, QEvent::MouseButtonRelease, release, Qt::NoButton);

    EXPECT_TRUE(dialogs.Questions().empty());
    // The operation went back behind the one before it: under the pointer lies something else.
    const int y = release.y() + c.vert.position;
    const int line = frame.Chart()->GetLineIndexByYPos(y);
    ASSERT_GE(line, 0);
    // Looks up the bar under the release point after the drop, by the chart's own hit test. The
    // result may be null when the pointer is over an empty stretch.
    const TviewerChartAG* underPointer = frame.Chart()->lines[line]->ShownAG(
        frame.Chart()->lines[line]->GetAGIndexByPos(release.x() + c.horiz.position, y));
    // Guards the meaning of the test: if the moved bar still lay under the pointer, an area that
    // simply followed the pointer would pass as well.
    ASSERT_FALSE(underPointer && underPointer->origAG == &ag);
    EXPECT_EQ(frame.InfoTexts(), InformationTexts(frame.Chart()->chartStyle(), &ag, nullptr));
    // Compared with the same time as during the drag, although the operation now starts somewhere
    // else.
    EXPECT_EQ(sample.window.statusPanelText(0), FormatDateTime(QStringLiteral("c"), releaseTime));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(frame.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/droppedBarInfo.png")));
}

TEST(BoardMouse, GoToAnEnteredDateAndToTheFirstOperationOfAnOrder) {
    MouseSampleWindow sample;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    Tviewer_Anzeige_generic& resources = tabs.resourceFrame();
    // Answers the date dialog in place of the user. It starts without an answer, which is what the
    // cancelled case below needs.
    ScriptedValueDialogs dates;

    const BarSpot spot = VisibleBar(resources);
    ASSERT_TRUE(spot.bar);
    // The title column is clicked, 20 pixels from its left edge, on the line of the visible bar;
    // this makes the resource view the one the command scrolls.
    MoveTo(resources.PaintTitle(), {20, TitleY(resources, spot.line)});
    QTest::mouseClick(resources.PaintTitle(), Qt::RightButton, Qt::NoModifier,
                      {20, TitleY(resources, spot.line)});
    ASSERT_TRUE(sample.window.board().OpenMenu());
    sample.window.board().OpenMenu()->close();

    // Cancelled (the preset comes back): the view stays.
    const int before = resources.Controller().horiz.position;
    sample.window.commandRunner().Run(QStringLiteral("Datumeingeben1"));
    EXPECT_EQ(resources.Controller().horiz.position, before);
    // Shows that the dialog was really asked. An unchanged view alone would also fit a command
    // that did nothing.
    ASSERT_EQ(dates.Questions().size(), 1u);
    EXPECT_EQ(dates.Questions()[0].caption, QStringLiteral("Zu Datum gehen"));

    // TDateTime counts in days, so the target is three days after the start of the visible
    // operation.
    const TDateTime target = spot.bar->origAG->StartIst + 3;
    dates.AnswerDate(target);
    sample.window.commandRunner().Run(QStringLiteral("Datumeingeben1"));
    // 0.05 days is 72 minutes. The tolerance is needed because the view scrolls by whole pixels,
    // so the middle rarely falls exactly on the date.
    EXPECT_NEAR(MouseSampleWindow::CentreTime(resources), target, 0.05);

    // The order view: the first operation of the order under the menu comes to the middle.
    tabs.ShowPage(&tabs.orderFrame());
    // As in the other tests that change the page, the geometry is read only after the pending
    // events have laid it out.
    QCoreApplication::processEvents();
    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    const BarSpot orderSpot = VisibleBar(orders);
    ASSERT_TRUE(orderSpot.bar);
    const TviewerChartLine& line = *orders.Chart()->lines[orderSpot.line];
    // The visible bar need not be the first of its line, so the earliest start among the line's
    // operations is searched for.
    TDateTime first = orderSpot.bar->origAG->StartIst;
    for (int j = 0; const TviewerChartAG* bar = line.ShownAG(j); ++j)
        if (bar->origAG)
            first = std::min(first, bar->origAG->StartIst);
    // Scrolls thirty days past the first operation, so the command has to move the view to bring
    // it back. Without this the check could pass by chance.
    orders.GoToTime(first + 30, TviewerTimeAlign::vtaLeft);
    MoveTo(orders.PaintTitle(), {20, TitleY(orders, orderSpot.line)});
    QTest::mouseClick(orders.PaintTitle(), Qt::RightButton, Qt::NoModifier,
                      {20, TitleY(orders, orderSpot.line)});
    ASSERT_TRUE(sample.window.board().OpenMenu());
    sample.window.board().OpenMenu()->close();
    // This command works on the line that was right-clicked, which is why the menu was opened and
    // closed first.
    sample.window.commandRunner().Run(QStringLiteral("ErsterArbeitsgang1"));
    EXPECT_NEAR(MouseSampleWindow::CentreTime(orders), first, 0.05);
}

TEST(BoardMouse, AHeadCellOfTheOrderTitleShowsItsPropertyAfterTheDelay) {
    MouseSampleWindow sample;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    tabs.ShowPage(&tabs.orderFrame());
    QCoreApplication::processEvents();
    RecordingBalloons balloons;

    // A move event of its own: the cursor of an earlier test may rest anywhere.
    QWidget* head = tabs.orderFrame().PaintTitleHead();
    // Five pixels inside the first cell and halfway between the cells' top and bottom. The head's
    // raise is added because the cells lie lower by that amount.
    const QPoint cell(orderHeadCellsLeft + 5, tabs.orderFrame().Chart()->HeadRaise() +
                                                  (titleHeadCellsTop + titleHeadCellsBottom) / 2);
    QMouseEvent move(QEvent::MouseMove, cell, head->mapToGlobal(cell), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(head, &move);
    // Confirms that the move hit the first cell before the hint is judged, so a wrong position
    // fails here and not with a confusing text.
    ASSERT_EQ(tabs.orderFrame().Controller().currTitleIndex, 0);
    for (ManualTimers::Timer* timer : sample.timers.Armed())
        if (timer->interval == sample.window.objects().config().tooltipDelay)
            timer->Fire();
    ASSERT_EQ(balloons.shown.size(), 1);
    // The expected text comes from the settings in use, so the test stays right when the
    // configured first title column changes.
    const TOrderTitleConfig& first = sample.window.objects().config().orderTitleElems->Items(0);
    EXPECT_EQ(balloons.shown[0].text, PropertyCaption(first.PropertyName(), false));
}

TEST(BoardMouse, EachSpotOffersTheCommandsOfItsKindAndTheExternalProgramsOfThatKind) {
    MouseSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    // The ERP choice decides which ERP entries the menus contain, so the lists below hold for this
    // choice and no other.
    config.ERPtype = TviewerERPType::erpAbas;
    config.resourceShowOrderInERP = true; // the operation's order items show only with it
    // The order matters: an entry's number is its position in the whole list, not among those of
    // its kind. Operations therefore get 0 and 3, the order gets 1 and the resource 2, as the
    // expected menus show.
    const struct {
        TviewerPropType kind;
        const char* headline;
    } programs[] = {{TviewerPropType::ptAG, "Zeichnung"},
                    {TviewerPropType::ptOrder, "Auftragsmappe"},
                    {TviewerPropType::ptResource, "Maschinenterminal"},
                    {TviewerPropType::ptAG, "Prüfplan"}};
    for (const auto& entry : programs) {
        auto program = std::make_unique<TviewerConfigExternalProgram>();
        program->PropType = entry.kind;
        program->headline = QString::fromUtf8(entry.headline);
        // The settings own the program from here on, and the local pointer is empty after the
        // move.
        config.ExternalProgramList.push_back(std::move(program));
    }
    // Shared by the resource bar and the order bar, whose menus offer the same entries for an
    // operation in the ERP.
    const QStringList erpOperation = {"MenuItemERPResAGShow",      "MenuItemERPResAGEdit",
                                      "MenuItemERPResAGOrderShow", "MenuItemERPResAGOrderEdit",
                                      "MenuItemERPResAGToolEdit",  "MenuItemERPresLFshow",
                                      "MenuItemERPresLFedit"};
    // Two programs for operations, with the numbers of the other kinds missing between them.
    const QStringList operationPrograms = {"-", "MenuItemExternalAG0", "MenuItemExternalAG3"};
    // Puts the separator in front that the menu shows before a block of operation commands.
    const auto operationCommands = [](TviewerOperationMenu menu) {
        return QStringList{"-"} + OperationCommandIds(menu);
    };
    // The settings allow neither block moving, rough planning, ignoring the move limits nor
    // hiding an order.
    QStringList orderTitleCommands = OrderMenuEntries(TviewerMenuTarget::orderTitle);
    for (const char* notAllowed : {"MenuItemOrderBlockMove", "MenuItemOrderRoughPlanningDone",
                                   "MenuItemOrderIgnoreMoveBlocks", "MenuItemOrderHide"})
        orderTitleCommands.removeOne(QString::fromLatin1(notAllowed));

    enum class Spot { bar, title, empty };
    // One row for each kind of spot in each view, with the complete menu from top to bottom.
    // Separators count as entries, so a doubled or missing one fails the test.
    const struct {
        const char* name;
        bool orderView;
        Spot spot;
        QStringList menu;
    } cases[] = {
        {"resource bar", false, Spot::bar,
         QStringList{"MenuItemAllInfoAG", "MenuItemAllInfoRes", "MenuItemKuppelAGInfo",
                     "MenuItemResAGShowRequirementStatus", "-", "heute1", "Datumeingeben1", "-"} +
             erpOperation +
             QStringList{"MenuItemResMainCallAbasStamp", "-", "MenuItemSetOrderFilter",
                         "MenuItemSetResFilter", "MenuItemResClearAGFilter"} +
             operationCommands(TviewerOperationMenu::resourceBar) +
             QStringList{"-", "MenuItemResGroupAG", "MenuItemResGroupRemove",
                         "MenuItemResGroupUnite", "MenuItemResGroupEditSequence",
                         "MenuItemResGroupRemoveAG"} +
             OrderMenuEntries(TviewerMenuTarget::resourceBar) +
             QStringList{"-", "MenuItemResShowAllAlt", "MenuItemResShowFormcombi"} +
             operationPrograms + QStringList{"-", "MenuItemResourceChange"}},
        {"resource title",
         false,
         Spot::title,
         {"MenuItemAllInfoRes", "-", "heute1", "Datumeingeben1", "ErsterArbeitsgang2",
          "LetzterArbeitsgang2", "MenuItemResNextWP", "MenuItemResPrevWP", "-",
          "MenuItemERPResShow", "MenuItemERPResEdit", "-", "MenuItemCapaType",
          "MenuItemChangeResData", "Zulssigeberlappungndern1", "-", "MenuPopupResSort", "-",
          "MenuItemExternalResource2"}},
        {"resource line beside the bars",
         false,
         Spot::empty,
         {"heute1", "Datumeingeben1", "-", "MenuItemResClearAGFilter", "-",
          "KapazittfrdiesenTagndern1"}},
        {"order bar", true, Spot::bar,
         QStringList{"MenuItemAllInfoAG", "MenuItemAllInfoOrder", "MenuItemKuppelAGInfo",
                     "MenuItemOrderShowAGRequirementStatus", "-", "heute1", "Datumeingeben1", "-"} +
             erpOperation +
             QStringList{"-", "MenuItemSetOrderFilter", "MenuItemSetResFilter",
                         "MenuItemOrderClearAGFilter"} +
             operationCommands(TviewerOperationMenu::orderBar) +
             OrderMenuEntries(TviewerMenuTarget::orderBar) +
             QStringList{"-", "MenuItemOrderShowAltRes"} + operationPrograms},
        {"order title", true, Spot::title,
         QStringList{"MenuItemAllInfoOrder",
                     "MenuItemOrderCustomerOrders",
                     "MenuItemOrderByProducts",
                     "-",
                     "heute1",
                     "Datumeingeben1",
                     "ErsterArbeitsgang1",
                     "LetzterArbeitsgang1",
                     "MenuItemOrderNextWP",
                     "MenuItemOrderPrevWP",
                     "MenuItemNonOrderGoToFirst",
                     "MenuItemNonOrderGoToLast",
                     "-",
                     "MenuItemERPOrderShow",
                     "MenuItemERPOrderEdit",
                     "MenuItemERPOrderCustomShow",
                     "MenuItemERPOrderCustomEdit",
                     "MenuItemERPOrderArticleShow",
                     "MenuItemERPOrderArticleEdit",
                     "MenuItemERPOrderArticlePlanChart",
                     "MenuItemERPOrderArticleProdList",
                     "-",
                     "PopMenuItemSelectOrder",
                     "PopMenuItemSelectOrderNet",
                     "PopMenuItemPrintSelectOrder"} +
             orderTitleCommands +
             QStringList{"-", "MenuItemOrderBackwardSchedule", "-", "MenuItemOrdersExpandOrderNet",
                         "MenuPopupIntegrate", "-", "MenuPopupOrderSort", "-",
                         "MenuItemExternalOrder1"}},
        {"order line beside the bars", true, Spot::empty,
         QStringList{"MenuItemAllInfoOrder", "-", "heute1", "Datumeingeben1", "-",
                     "MenuItemNonOrderMainERPshow", "MenuItemNonOrderMainERPedit",
                     "MenuItemNonOrderMainERPplanChart", "MenuItemReservationERPshow",
                     "MenuItemReservationERPedit", "-", "MenuItemOrderClearAGFilter"} +
             OrderMenuEntries(TviewerMenuTarget::orderEmpty)},
    };
    TviewerViewTabs& tabs = sample.window.viewTabs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tviewer_Anzeige_generic& frame = c.orderView ? tabs.orderFrame() : tabs.resourceFrame();
        tabs.ShowPage(&frame);
        QCoreApplication::processEvents();
        // Needed for the title case as well: its line is one with a bar in view, which makes sure
        // that the title clicked is in view too.
        const BarSpot bar = VisibleBar(frame);
        ASSERT_TRUE(bar.bar);
        QWidget* widget = c.spot == Spot::title ? frame.PaintTitle() : frame.PaintMain();
        const QPoint pos = c.spot == Spot::bar     ? bar.pos
                           : c.spot == Spot::title ? QPoint(20, TitleY(frame, bar.line))
                                                   : EmptySpot(frame);
        // EmptySpot gives -1 when each line in view is covered by bars; a click there would miss
        // the area.
        ASSERT_GE(pos.x(), 0);
        RightClick(widget, pos);
        QMenu* menu = sample.window.board().OpenMenu();
        ASSERT_TRUE(menu);
        // Joined to one string, so that a difference in order, number or name shows in a single
        // readable message.
        EXPECT_EQ(MenuItemIds(*menu).join(u' '), c.menu.join(u' '));
        menu->close();
    }
}

// The customer orders' dates are shown in the sub-order view below them: their menu's go-to
// commands scroll that view.
TEST(BoardMouse, TheCustomerOrderMenuGoesToTheDeliveryDateInTheSubOrderView) {
    MouseSampleWindow sample;
    // The tab holds two frames: the customer orders, whose title is clicked, and the sub-orders
    // below, which the command scrolls.
    TviewerCustomerTab& customers = sample.window.viewTabs().customerTab();
    sample.window.viewTabs().ShowPage(&customers);
    QCoreApplication::processEvents();
    Tviewer_Anzeige_generic& frame = customers.frame();
    ASSERT_GT(frame.Chart()->lines.Count(), 0);
    int index = 0;
    // An unchecked cast that relies on this frame holding customer order lines.
    const auto customerOrderOf = [&frame](int line) {
        return static_cast<TviewerChartLineCustomerorder*>(frame.Chart()->lines[line])
            ->CustomerOrder();
    };
    // Passes over customer orders without a delivery date. The search stops at the last line even
    // if that has none, so the index stays valid and the assertion below reports the failure.
    while (index < frame.Chart()->lines.Count() - 1 && customerOrderOf(index)->Liefertermin <= 0)
        ++index;
    const TDateTime delivery = customerOrderOf(index)->Liefertermin;
    ASSERT_GT(delivery, 0);

    RightClick(frame.PaintTitle(), {20, TitleY(frame, index)});
    QMenu* menu = sample.window.board().OpenMenu();
    ASSERT_TRUE(menu);
    // After the entries of an order line, those of a customer order.
    const QStringList ids = MenuItemIds(*menu);
    // The customer order's own entries follow others, so their place is searched instead of being
    // fixed. A missing entry gives -1, which mid must not be handed.
    const qsizetype own = ids.indexOf("MenuItemAllInfoCustomerOrder");
    ASSERT_GE(own, 0);
    EXPECT_EQ(ids.mid(own, 5), QStringList({"MenuItemAllInfoCustomerOrder", "-", "heute4",
                                            "Datumeingeben1", "Liefertermin1"}));
    menu->close();

    sample.window.commandRunner().Run(QStringLiteral("Liefertermin1"));
    // Measured in the sub-order frame, not in the frame that was clicked.
    EXPECT_NEAR(MouseSampleWindow::CentreTime(customers.subFrame()), delivery, 0.05);
}

// Qt reports a double click as press, release, double click, release.
TEST(BoardMouse, AResourceTitleClickWaitsWhetherADoubleClickOpensTheAllocationTableInstead) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    const QPoint title(20, TitleY(frame, spot.line));
    QWidget* column = frame.PaintTitle();
    // Sends each part of the double click singly, so the state between the first release and the
    // second press can be checked. A release has no button held any more.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, title, column->mapToGlobal(title), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(column, &event);
    };
    // Counts the armed timers whose interval is half the system's double click time, which is how
    // the waiting click is recognised. Each comparison adds 0 or 1.
    const auto clickTimers = [&] {
        int armed = 0;
        for (const ManualTimers::Timer* timer : sample.timers.Armed())
            armed +=
                timer->interval == QGuiApplication::styleHints()->mouseDoubleClickInterval() / 2;
        return armed;
    };
    MoveTo(column, title);

    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // After one complete click the board holds it back; the timer is not fired, so the click is
    // still open when the double click comes.
    EXPECT_TRUE(sample.window.board().TitleClickWaiting());
    EXPECT_EQ(clickTimers(), 1);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);

    EXPECT_FALSE(sample.window.board().TitleClickWaiting());
    // The waiting timer must be gone and not just ignored, or the single click would still act
    // after the table has opened.
    EXPECT_EQ(clickTimers(), 0);
    // The form may be null, so this is asserted before it is asked whether it is visible.
    ASSERT_TRUE(sample.window.allocTable().form());
    EXPECT_TRUE(sample.window.allocTable().form()->isVisible());
}

TEST(BoardMouse, AClickOnTheCustomerBoxOfAnOrderTitleListsTheCustomerOrdersAtTheMouse) {
    MouseSampleWindow sample;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    tabs.ShowPage(&tabs.orderFrame());
    QCoreApplication::processEvents();
    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    const TviewerViewController& view = orders.Controller();
    int index = 0;
    // Looks for an order line with a direct customer order that fits completely into the title
    // column. The lower edge is compared without a scroll position, which is why the view is
    // asserted to be at its top further down.
    const auto serves = [&orders](int i) {
        const auto* line = static_cast<const TviewerChartLineOrder*>(orders.Chart()->lines[i]);
        return line->OrigProc() && line->OrigProc()->hasDirectCustomerOrder &&
               line->StartY + line->Height <= orders.PaintTitle()->height();
    };
    // Ends on the last line even when that one does not qualify; the assertion repeats the check
    // for the line it stopped at.
    while (index < orders.Chart()->lines.Count() - 1 && !serves(index))
        ++index;
    ASSERT_TRUE(serves(index));
    ASSERT_EQ(view.vert.position, 0);
    const auto& line = static_cast<const TviewerChartLineOrder&>(*orders.Chart()->lines[index]);
    // The title content of a line is indented by its level. With a step of 10 and level 2 the box
    // is clicked at x 35, 15 pixels inside the indented part.
    const QPoint box(sample.window.objects().config().subSpace * line.level + 15,
                     TitleY(orders, index));

    MoveTo(orders.PaintTitle(), box);
    QTest::mouseClick(orders.PaintTitle(), Qt::LeftButton, Qt::NoModifier, box);

    Tviewer_ListCustomorders& list = sample.window.board().customerOrders();
    EXPECT_TRUE(list.isVisible());
    // The expected number comes from the process itself, so the list must show each of its direct
    // customer orders, whatever the sample plan holds.
    EXPECT_EQ(list.List()->topLevelItemCount(),
              line.OrigProc()->CreateDirectCustomerOrderList().size());
    list.close();
}

// A supply bar of the order view dragged to the right moves its process later; a confirmed
// purchase is not offered for dragging.
TEST(BoardMouse, DraggingASupplyBarOfTheOrderViewMovesItsProcess) {
    MouseSampleWindow sample;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    tabs.ShowPage(&tabs.orderFrame());
    QCoreApplication::processEvents();
    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    // The drag handler is a child object of the frame and is found through Qt's object tree, as
    // the frame is not asked for it directly. The dynamic cast picks it out from the other
    // children.
    TviewerSupplyDrag* drag = nullptr;
    for (QObject* child : orders.children())
        if (auto* found = dynamic_cast<TviewerSupplyDrag*>(child))
            drag = found;
    ASSERT_TRUE(drag);
    QWidget* area = orders.PaintMain();
    // The first supply bar of a line, brought into view; a confirmed purchase becomes a
    // proposal, which may move.
    const TviewerChartLineOrder* line = nullptr;
    TviewerChartProcess* item = nullptr;
    for (const TviewerChartLine* each : orders.Chart()->lines) {
        const auto* orderLine = static_cast<const TviewerChartLineOrder*>(each);
        for (TviewerChartProcess* supply : orderLine->subProcList) {
            // The first supply bar that has a process and is shown is taken; the loops run on
            // without changing the choice.
            if (!item && supply->origProc && orderLine->IsItemShown(*supply)) {
                line = orderLine;
                item = supply;
            }
        }
    }
    ASSERT_TRUE(item) << "no supply bar in the sample plan";
    // Null when the process is not a purchase, so each use of it is guarded and the last part of
    // the test then drops out.
    TviewerDataBestellung* purchase = item->origProc->AsPurchase();
    // Remembered so that the purchase can be given its own status back at the end.
    const quint8 status = purchase ? purchase->Beschaffungsstatus : 0;
    if (purchase)
        purchase->Beschaffungsstatus = 0;
    // Scrolls down to the line and then along to the bar, so that the spot worked out next lies
    // inside the area.
    orders.ScrollMainVert()->setValue(line->StartY);
    orders.GoToTime(item->origProc->StartIst, TviewerTimeAlign::vtaCentre);
    const TviewerViewController& view = orders.Controller();
    // Worked out after the scrolling, since it depends on both positions. A bar from 400 to 440
    // with the view at 100 gives x 320. Three pixels below the line's top lies on the supply bar,
    // as the next check confirms.
    const QPoint pos((item->startX + item->stopX) / 2 - view.horiz.position,
                     line->StartY + 3 - view.vert.position);
    ASSERT_EQ(drag->MovableSupplyAt(pos), item);
    // The process is kept for the checks after the drop, because the chart's bar may be replaced
    // when the plan changes.
    TviewerDataProzess& process = *item->origProc;
    const TDateTime before = process.StartIst;

    // A press, two moves to 12 and then 30 pixels, and a release at the last point. The move to
    // the right must show as a later start.
    SendMouse(area, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    SendMouse(area, QEvent::MouseMove, pos + QPoint(12, 0), Qt::LeftButton);
    SendMouse(area, QEvent::MouseMove, pos + QPoint(30, 0), Qt::LeftButton);
    SendMouse(area, QEvent::MouseButtonRelease, pos + QPoint(30, 0), Qt::NoButton);

    EXPECT_GT(process.StartIst, before);
    EXPECT_FALSE(orders.Controller().MousePressed); // the frame did not take the drag
    if (purchase) {
        purchase->Beschaffungsstatus = 1;
        // Looks 30 pixels further to the right, where the bar was dropped. With the purchase
        // confirmed, no bar may be offered there.
        EXPECT_EQ(drag->MovableSupplyAt(pos + QPoint(30, 0)), nullptr);
        purchase->Beschaffungsstatus = status;
    }
}

TEST(BoardMouse, TheOrderMenuCaptionsNameTheErpAndMarkTheOrderForPrinting) {
    MouseSampleWindow sample;
    // Set before any menu opens, as the captions name the ERP system of the settings.
    sample.window.objects().mutableConfig().ERPtype = TviewerERPType::erpNavision;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    tabs.ShowPage(&orders);
    QCoreApplication::processEvents();
    const BarSpot bar = VisibleBar(orders);
    ASSERT_TRUE(bar.bar);
    const QPoint title(20, TitleY(orders, bar.line));
    // Each call opens a new menu, so pointers to items of an earlier one must be fetched again.
    const auto openMenu = [&] {
        RightClick(orders.PaintTitle(), title);
        return sample.window.board().OpenMenu();
    };
    // Finds an item by its object name and gives null when the menu does not contain it, which is
    // how a missing entry is checked below.
    const auto item = [](QMenu& menu, const char* id) {
        return menu.findChild<QAction*>(QString::fromLatin1(id));
    };
    TviewerDataAuftrag* order = bar.bar->origAG->Auftrag();
    ASSERT_TRUE(order);
    // The test switches the mark on and off again, so it has to start from an unmarked order.
    ASSERT_FALSE(order->PrintSelect);

    QMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    // With NAV the "bearbeiten" items show, the "anzeigen" items only with abas.
    EXPECT_FALSE(item(*menu, "MenuItemERPOrderShow"));
    ASSERT_TRUE(item(*menu, "MenuItemERPOrderEdit"));
    EXPECT_EQ(item(*menu, "MenuItemERPOrderEdit")->text(), "Auftrag in Dynamics NAV bearbeiten");
    QAction* print = item(*menu, "PopMenuItemPrintSelectOrder");
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isCheckable());
    EXPECT_FALSE(print->isChecked());
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(menu->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/orderTitleMenu.png")));
    // Triggering the action runs the command as a click on the item would, without needing the
    // item's position on the screen.
    print->trigger();
    EXPECT_TRUE(order->PrintSelect);

    menu = openMenu();
    ASSERT_TRUE(menu);
    // The tick is read from a newly opened menu, which shows that it follows the order's mark and
    // not the state of the old item.
    EXPECT_TRUE(item(*menu, "PopMenuItemPrintSelectOrder")->isChecked());
    item(*menu, "PopMenuItemPrintSelectOrder")->trigger();
    EXPECT_FALSE(order->PrintSelect);
}

// "Filter by this operation" from a bar's menu filters by the clicked operation's order and
// shows the orders; the next menu offers going back, which clears the filter.
TEST(BoardMouse, TheBarMenuFiltersByTheClickedOperationAndGoesBack) {
    MouseSampleWindow sample;
    TviewerViewTabs& tabs = sample.window.viewTabs();
    Tviewer_Anzeige_generic& resources = tabs.resourceFrame();
    const BarSpot bar = VisibleBar(resources);
    ASSERT_TRUE(bar.bar);
    RightClick(resources.PaintMain(), bar.pos);
    QMenu* menu = sample.window.board().OpenMenu();
    ASSERT_TRUE(menu);
    QAction* filter = menu->findChild<QAction*>(QStringLiteral("MenuItemSetOrderFilter"));
    QAction* back = menu->findChild<QAction*>(QStringLiteral("MenuItemResClearAGFilter"));
    // Both items are used straight away; a missing one would be a null pointer.
    ASSERT_TRUE(filter && back);
    EXPECT_TRUE(filter->isEnabled());
    // Going back is offered but disabled as long as no filter by an operation is set.
    EXPECT_FALSE(back->isEnabled());
    filter->trigger();
    TviewerFilterControl& control = sample.window.mainFilter().control();
    EXPECT_TRUE(control.filterIsAG);
    // Setting the filter also switches the page, so the order view does not have to be shown by
    // the test.
    EXPECT_EQ(tabs.currentViewFrame(), &tabs.orderFrame());
    // Only the lines of the clicked operation's order are left in the order view.
    ASSERT_GT(tabs.orderFrame().Chart()->lines.Count(), 0);
    // The order page has just been shown and needs its layout before a bar can be searched for.
    QCoreApplication::processEvents();

    Tviewer_Anzeige_generic& orders = tabs.orderFrame();
    const BarSpot orderBar = VisibleBar(orders);
    ASSERT_TRUE(orderBar.bar);
    // The visible bar may belong to another operation than the clicked one; what has to agree is
    // the order.
    EXPECT_EQ(orderBar.bar->origAG->Auftrag(), bar.bar->origAG->Auftrag());
    RightClick(orders.PaintMain(), orderBar.pos);
    menu = sample.window.board().OpenMenu();
    ASSERT_TRUE(menu);
    // The order view uses an id of its own for going back, different from the one in the resource
    // view.
    back = menu->findChild<QAction*>(QStringLiteral("MenuItemOrderClearAGFilter"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_FALSE(control.filterIsAG);
}

namespace {

// The colour of a line's title cell as the title column shows it.
QColor TitleCellColour(Tviewer_Anzeige_generic& frame, int lineIndex) {
    // Grabbing paints the column anew into a picture, so the test judges what is drawn and not a
    // stored colour. The pixel lies one in from the left edge at the height of the line's middle;
    // the line has to be in view, or the point falls outside the picture.
    return frame.PaintTitle()->grab().toImage().pixelColor(1, TitleY(frame, lineIndex));
}

// Resource lines in view other than the given one.
QList<int> OtherResourceLinesInView(Tviewer_Anzeige_generic& frame, int except) {
    QList<int> found;
    const int height = frame.PaintTitle()->height();
    for (int i = 0; i < frame.Chart()->lines.Count(); ++i) {
        // Checked cast, because lines of another kind may stand between the resources; those and
        // lines without a resource are left out.
        const auto* line = dynamic_cast<TviewerChartLineRessource*>(frame.Chart()->lines[i]);
        const int y = TitleY(frame, i);
        // The line's middle must lie inside the column, as TitleCellColour reads a pixel there.
        if (i != except && line && line->origRessource && y > 0 && y < height)
            found.append(i);
    }
    return found;
}

TviewerDataRessource* ResourceOfLine(Tviewer_Anzeige_generic& frame, int lineIndex) {
    // Does not check the kind of the line, so the index has to be that of a resource line.
    return static_cast<TviewerChartLineRessource*>(frame.Chart()->lines[lineIndex])->origRessource;
}

} // namespace

TEST(BoardMouse, PressingABarMarksTheAlternativeResourcesUntilTheRelease) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    const QList<int> others = OtherResourceLinesInView(frame, spot.line);
    // Three other lines are needed: one allowed, one allowed by hand, and one that is not an
    // alternative at all.
    ASSERT_GE(others.size(), 3);
    const int free = others[0], byHand = others[1], unrelated = others[2];
    TviewerDataAG& ag = *spot.bar->origAG;
    // With this rule the operation's own list of alternatives decides, which the test fills
    // itself.
    ag.allowChangeResource = TviewerChangeResource::vcrAltResList;
    TviewerDataAltResList& alternatives = ag.OwnAlternativeRes();
    // Entries from the sample plan are removed, since one of them could name the line that is
    // meant to stay unmarked.
    alternatives.Clear();
    // The bar's own line and the free line are entered as ordinary alternatives, the third as one
    // for manual planning alone.
    for (const auto& [lineIndex, manualOnly] :
         {std::pair{spot.line, false}, {free, false}, {byHand, true}}) {
        auto entry = std::make_unique<TviewerDataAltRes>();
        entry->Resources = {ResourceOfLine(frame, lineIndex)};
        entry->manualOnly = manualOnly;
        alternatives.Add(std::move(entry));
    }
    // Taken before the press, as the normal colour of a title cell depends on the display
    // settings.
    const QColor before = TitleCellColour(frame, unrelated);

    SendMouse(frame.PaintMain(), QEvent::MouseMove, spot.pos, Qt::NoButton);
    SendMouse(frame.PaintMain(), QEvent::MouseButtonPress, spot.pos, Qt::LeftButton);
    EXPECT_TRUE(frame.PaintTitle()->grab().save(
        QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/resourceDragTargets.png")));
    // Green marks an ordinary alternative and yellow one that is for manual planning alone.
    EXPECT_EQ(TitleCellColour(frame, free), QColor(Qt::green));
    EXPECT_EQ(TitleCellColour(frame, byHand), QColor(Qt::yellow));
    EXPECT_EQ(TitleCellColour(frame, unrelated), before);

    // Released where it was pressed, so the plan does not change and the marks are all that has to
    // go.
    SendMouse(frame.PaintMain(), QEvent::MouseButtonRelease, spot.pos, Qt::NoButton);
    EXPECT_NE(TitleCellColour(frame, free), QColor(Qt::green));
    EXPECT_NE(TitleCellColour(frame, byHand), QColor(Qt::yellow));
}

TEST(BoardMouse, ASelectionDraggedOntoAnotherResourceIsGroupedWhenTheSettingsSaySo) {
    // A change warning answered No takes the drag back: nothing moves and nothing is grouped.
    const struct {
        bool groupSetting;
        bool takenBack;
        bool grouped;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // Each case gets a new window and a newly loaded plan, because a successful drag changes
    // resources and groups.
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.groupSetting << row.takenBack);
        MouseSampleWindow sample;
        ScriptedDialogs dialogs;
        sample.window.objects().mutableConfig().simGroupMultiChangeRes = row.groupSetting;
        Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
        // Two ungrouped bars of one line.
        const QList<BarSpot> spots = VisibleBars(frame);
        // Both are set together from the same pair, so checking the first one is enough.
        BarSpot first, second;
        for (const BarSpot& a : spots)
            for (const BarSpot& b : spots)
                if (!first.bar && a.line == b.line && a.bar != b.bar && !a.bar->origAG->Group() &&
                    !b.bar->origAG->Group() && a.bar->origAG != b.bar->origAG) {
                    first = a;
                    second = b;
                }
        ASSERT_TRUE(first.bar) << "no line with two bars in view";
        TviewerDataAG& one = *first.bar->origAG;
        TviewerDataAG& two = *second.bar->origAG;
        TviewerDataRessource* from = ResourceOfLine(frame, first.line);
        // The default of -1 stands for no other resource line in view and is caught by the
        // assertion.
        const int target = OtherResourceLinesInView(frame, first.line).value(0, -1);
        ASSERT_GE(target, 0);
        TviewerDataRessource* to = ResourceOfLine(frame, target);
        // Both operations need the right to be changed and a free choice of resource; otherwise
        // one of them could stay behind.
        for (TviewerDataAG* ag : {&one, &two}) {
            ag->allowChangeResource = TviewerChangeResource::vcrAlways;
            ag->userRights = TviewerUserRights::vurWrite;
        }
        // The two resources get different warnings, which makes the change between them ask a
        // question. The prepared answer No then takes the drag back.
        if (row.takenBack) {
            from->changeResWarning = QStringLiteral("Werkzeug A");
            to->changeResWarning = QStringLiteral("Werkzeug B");
            dialogs.AnswerMessageDlg(TModalResult::mrNo);
        }
        QWidget* area = frame.PaintMain();
        // The x of the second bar is kept, so the drag goes straight up or down and leaves the
        // time alone.
        const QPoint onTarget(second.pos.x(), TitleY(frame, target));

        // A Ctrl click selects the first bar. The Ctrl press on the second adds it and starts the
        // drag, which carries both to the target line; Ctrl stays held up to the release.
        SendMouse(area, QEvent::MouseMove, first.pos, Qt::NoButton);
        SendMouse(area, QEvent::MouseButtonPress, first.pos, Qt::LeftButton, Qt::ControlModifier);
        SendMouse(area, QEvent::MouseButtonRelease, first.pos, Qt::NoButton, Qt::ControlModifier);
        SendMouse(area, QEvent::MouseMove, second.pos, Qt::NoButton);
        SendMouse(area, QEvent::MouseButtonPress, second.pos, Qt::LeftButton, Qt::ControlModifier);
        SendMouse(area, QEvent::MouseMove, onTarget, Qt::LeftButton, Qt::ControlModifier);
        SendMouse(area, QEvent::MouseButtonRelease, onTarget, Qt::NoButton, Qt::ControlModifier);
        // A plain click afterwards ends the selection on bars that still exist.
        SendMouse(area, QEvent::MouseMove, onTarget, Qt::NoButton);
        SendMouse(area, QEvent::MouseButtonPress, onTarget, Qt::LeftButton);
        SendMouse(area, QEvent::MouseButtonRelease, onTarget, Qt::NoButton);

        // The warning may come once for the whole selection, not once for each of the two
        // operations.
        EXPECT_EQ(dialogs.Questions().size(), row.takenBack ? 1U : 0U);
        TviewerDataRessource* expected = row.takenBack ? from : to;
        EXPECT_EQ(one.MainResource(), expected);
        EXPECT_EQ(two.MainResource(), expected);
        // Checks the link from the resource to its operations too, so both sides must agree after
        // a move as well as after one taken back.
        EXPECT_TRUE(expected->AGs().contains(&one));
        EXPECT_TRUE(expected->AGs().contains(&two));
        // Grouping needs the setting and a drag that was carried out; either one missing leaves
        // both operations single.
        EXPECT_EQ(one.Group() != nullptr, row.grouped);
        if (row.grouped) {
            EXPECT_EQ(one.Group(), two.Group());
        }
    }
}

TEST(BoardMouse, AClickShowsOnlyTheToolsOfItsOperationAndTheViewStaysWhereItWas) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    // Away from where the view starts, so that a reset shows.
    QScrollBar& horizontal = *frame.ScrollMainHoriz();
    // Half of the range has to be clearly away from 0, or a view jumping back to its start could
    // not be told from one that stayed.
    ASSERT_GT(horizontal.maximum(), 100);
    horizontal.setValue(horizontal.maximum() / 2);
    QCoreApplication::processEvents();
    // Searched for after the scrolling, so the spot fits the position the view has now.
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    TviewerDataAG* ag = spot.bar->origAG;
    // Both scroll positions before the clicks, to compare with after the chart has been laid out
    // anew.
    const QPoint position(frame.Controller().horiz.position, frame.Controller().vert.position);
    auto& chart = static_cast<TviewerChartRessource&>(*frame.Chart());
    const auto click = [&] {
        SendMouse(frame.PaintMain(), QEvent::MouseMove, spot.pos, Qt::NoButton);
        SendMouse(frame.PaintMain(), QEvent::MouseButtonPress, spot.pos, Qt::LeftButton);
        SendMouse(frame.PaintMain(), QEvent::MouseButtonRelease, spot.pos, Qt::NoButton);
    };

    // Unticked, a click changes nothing.
    click();
    // A null operation means that the tools are not limited to one operation.
    EXPECT_EQ(chart.showToolsOnlyForAG, nullptr);

    sample.window.commandRunner().Run(QStringLiteral("MenuItemShowFMlastClickedAGonly"));
    click();
    EXPECT_EQ(chart.showToolsOnlyForAG, ag);
    EXPECT_EQ(QPoint(frame.Controller().horiz.position, frame.Controller().vert.position),
              position);
    // The scroll bar and the controller each hold the position, so both are checked against the
    // old value.
    EXPECT_EQ(horizontal.value(), position.x());
    EXPECT_TRUE(frame.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/toolsOfClicked.png")));
}

// The tools shown are the clicked operation's only while it is in the plan: the next plan shows
// the tools as before the click, and is laid out without reaching the operation that went.
TEST(BoardMouse, TheToolsOfTheClickedOperationEndWithItsPlan) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    auto& chart = static_cast<TviewerChartRessource&>(*frame.Chart());
    sample.window.commandRunner().Run(QStringLiteral("MenuItemShowFMlastClickedAGonly"));
    // Counted with the option already ticked but nothing clicked, so the difference below comes
    // from the click alone.
    const int lines = chart.lines.Count();
    const BarSpot spot = VisibleBar(frame);
    ASSERT_TRUE(spot.bar);
    SendMouse(frame.PaintMain(), QEvent::MouseMove, spot.pos, Qt::NoButton);
    SendMouse(frame.PaintMain(), QEvent::MouseButtonPress, spot.pos, Qt::LeftButton);
    SendMouse(frame.PaintMain(), QEvent::MouseButtonRelease, spot.pos, Qt::NoButton);
    ASSERT_NE(chart.showToolsOnlyForAG, nullptr);
    // Shows that the click really reduced the lines; otherwise the same number after reopening
    // would say nothing.
    ASSERT_LT(chart.lines.Count(), lines);

    // Opening the plan again replaces the operations, so a pointer kept from before would lead to
    // one that no longer exists.
    ASSERT_EQ(OpenSamplePlan(sample.window, sample.planFolder), TviewerLoadOutcome::loaded);
    EXPECT_EQ(chart.showToolsOnlyForAG, nullptr);
    EXPECT_EQ(chart.lines.Count(), lines);
}

TEST(BoardMouse, TheLinesMarkedForAPressedBarFollowItsResourceChangeRule) {
    MouseSampleWindow sample;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    // A bar on a line with related lines (its work centre's other machines).
    const TviewerChartAGRessource* bar = nullptr;
    // The first bar in view whose line has related lines is used; without any, the expected marks
    // would hold no more than the bar's own resource.
    for (const BarSpot& spot : VisibleBars(frame))
        if (!bar && !spot.bar->owner->relatedLines.isEmpty())
            bar = static_cast<const TviewerChartAGRessource*>(spot.bar);
    ASSERT_TRUE(bar) << "no bar on a line with related lines in view";
    TviewerDataAG& ag = *bar->origAG;
    // The expected marks: the resource of the bar's own line and those of the related lines, all
    // in the same colour.
    QHash<const TviewerDataRessource*, TColor> related;
    related.insert(static_cast<TviewerChartLineRessource*>(bar->owner)->origRessource, clLime);
    for (const TviewerChartLine* line : bar->owner->relatedLines)
        related.insert(static_cast<const TviewerChartLineRessource*>(line)->origRessource, clLime);

    // All four rules give the same marks here, including the one that forbids a change and the one
    // that allows any. The rule's number is printed when one of them differs.
    for (const TviewerChangeResource rule :
         {TviewerChangeResource::vcrRelatedResources, TviewerChangeResource::vcrNever,
          TviewerChangeResource::vcrAlways, TviewerChangeResource::vcrRelatedManualOnly}) {
        ag.allowChangeResource = rule;
        EXPECT_EQ(DragTargetMarks(*bar), related) << static_cast<int>(rule);
    }
    // Without an active form combination no resource permits it.
    ag.allowChangeResource = TviewerChangeResource::vcrFormCombination;
    // Emptied explicitly, since the sample plan may have given the operation a combination.
    ag.EditSeldom().activeFormcombination.clear();
    EXPECT_TRUE(DragTargetMarks(*bar).isEmpty());
}

namespace {

// The colours of the resource view's bars of the operation, one per bar, and how many of all
// its bars are yellow, the colour of the bars that are not the clicked operation's surroundings.
struct BarColours {
    QList<TColor> ofOperation;
    int yellow = 0;
    int all = 0;
};
// Counts over all lines of the chart, in view or not. With a null operation the list of its
// colours stays empty and the two counts can still be used.
BarColours ColoursAfter(const TviewerChart& chart, const TviewerDataAG* ag) {
    BarColours colours;
    for (const TviewerChartLine* line : chart.lines)
        for (const TviewerChartAG* bar : line->AGs) {
            // Bars without an operation are left out of both counts, so that the comparison of
            // yellow with all is about operations alone.
            if (!bar->origAG)
                continue;
            ++colours.all;
            // The comparison gives 0 or 1 and so counts the yellow bars.
            colours.yellow += bar->useColor == clYellow;
            if (bar->origAG == ag)
                colours.ofOperation.append(bar->useColor);
        }
    return colours;
}

} // namespace

// A click highlights its operation red among yellow bars. A switch of the display or a run by
// Ctrl+R makes the view's bars anew: the operation, still in the plan, stays selected (a picture
// after the run is left in the build folder). A plan opened anew no longer holds it: the
// highlight ends, and the view shows the mode the status line names.
TEST(BoardMouse, TheClickedOperationStaysSelectedWhileThePlanHoldsIt) {
    MouseSampleWindow sample;
    // Starts without any highlighting, so the colours seen later come from the click.
    ASSERT_EQ(sample.window.commandRunner().Run(QStringLiteral("MenuItemHighlightWPnone")),
              TviewerCommandOutcome::done);
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    TviewerChart& chart = *frame.Chart();
    // Read from the chart's style instead of being written out, so the test follows the colour in
    // use.
    const TColor red = chart.chartStyle()->HighlightRedColor;
    // Returns the operation, because the commands that follow replace the bars. If no bar is in
    // view the result is null, which the caller asserts on.
    const auto clickABar = [&frame] {
        const BarSpot spot = VisibleBar(frame);
        SendMouse(frame.PaintMain(), QEvent::MouseMove, spot.pos, Qt::NoButton);
        SendMouse(frame.PaintMain(), QEvent::MouseButtonPress, spot.pos, Qt::LeftButton);
        SendMouse(frame.PaintMain(), QEvent::MouseButtonRelease, spot.pos, Qt::NoButton);
        return spot.bar ? spot.bar->origAG : nullptr;
    };

    // Two switches of the display and one run of the planning, each after a new click, since each
    // makes the bars anew.
    for (const char* rebuild : {"MenuItemShowFMnever", "MenuItemShowFMalways", "ShortCutRunSim"}) {
        SCOPED_TRACE(rebuild);
        const TviewerDataAG* clicked = clickABar();
        ASSERT_TRUE(clicked);

        ASSERT_EQ(sample.window.commandRunner().Run(QString::fromLatin1(rebuild)),
                  TviewerCommandOutcome::done);

        const BarColours colours = ColoursAfter(chart, clicked);
        EXPECT_EQ(chart.colorMode, colorModeClicked);
        // Without any bar of the operation the loop below would check nothing and pass.
        ASSERT_FALSE(colours.ofOperation.isEmpty());
        for (const TColor colour : colours.ofOperation)
            EXPECT_EQ(colour, red);
        // If each bar were yellow, the clicked operation would not stand out and the highlight
        // would be lost.
        EXPECT_LT(colours.yellow, colours.all);
    }
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(sample.window.grab().save(
        QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/clickedBarAfterRun.png")));

    // Loads the same plan again, which replaces its operations; the selection must not survive
    // even though an equal operation is there.
    ASSERT_EQ(OpenSamplePlan(sample.window, sample.planFolder), TviewerLoadOutcome::loaded);

    EXPECT_EQ(chart.colorMode, colorModeBase);
    EXPECT_EQ(sample.window.statusPanelText(2), QStringLiteral("keine Hervorhebungen"));
    // No operation is passed, as the clicked one is gone; the counts show that the bars have left
    // the yellow of the selection.
    EXPECT_LT(ColoursAfter(chart, nullptr).yellow, ColoursAfter(chart, nullptr).all);
}

// The display options of the main window on the sample plan: the highlight modes painted
// through a recording painter, their interplay with the filter colours, the base colours,
// the sort menus and the chart switches.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "support/sessionFixture.h"
#include "support/views/recordingPaintDevice.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/sampleMainWindow.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/allocation/chartAllocation.h"
#include "views/capacity/chartAnalyse.h"
#include "views/divided/chartDividedViews.h"
#include "views/mainWindowLink.h"
#include "views/order/chartOrder.h"
#include "views/paintStyle.h"
#include "views/queue/chartResQueue.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The resource lines of the top level stand in the order of their names.
bool LinesByName(const TviewerChart& chart) {
    // Collects the names of the level 0 lines that show a resource and skips the other lines. A
    // chart without such lines gives two equal empty lists and so counts as sorted, which means a
    // caller that wants a real check has to make sure that there are lines.
    QStringList names;
    for (const TviewerChartLine* line : chart.lines)
        if (const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(line);
            resourceLine && resourceLine->origRessource && line->level == 0)
            names << resourceLine->origRessource->name;
    QStringList sortedNames = names;
    // The comparison ignores case: "b" belongs between "A" and "C", while a plain comparison would
    // put both capitals before it.
    std::sort(sortedNames.begin(), sortedNames.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The lists are compared position by position, so one misplaced line is enough to fail.
    return names == sortedNames;
}

// Gives each test a main window of its own with the sample plan loaded. Tests act through Run,
// read the ticks through Checked and judge the result by the chart fields or by what PaintedBars
// counts.
class DisplayWindow : public testing::Test {
protected:
    // A fatal ASSERT_ cannot stand in a constructor, so a plan that fails to load is recorded as a
    // failure and the test body still runs.
    DisplayWindow() { EXPECT_TRUE(sample.loaded); }

    // Runs the command by its id without going through the menu action; an outcome other than done
    // counts as a failure.
    bool Run(const QString& id) {
        return window.commandRunner().Run(id) == TviewerCommandOutcome::done;
    }
    // The command states are announced as changed before the tick is read, so a check straight
    // after Run does not depend on when the window refreshes its actions itself. The id must
    // belong to a command with an action, since the result is dereferenced.
    bool Checked(const QString& id) {
        static_cast<TviewerCommandHost&>(window).CommandStatesChanged();
        return window.CommandAction(id)->isChecked();
    }
    TviewerChartRessource& resources() { return window.viewTabs().resourceChart(); }
    TviewerChartOrder& orders() { return window.viewTabs().orderChart(); }

    // The bars of the resource chart's current page painted in the colour.
    int PaintedBars(TColor color) {
        // PaintPage needs a painter for the chart and one for the info part. Both get a recording
        // device, but just the chart's calls are counted below.
        RecordingPaintDevice chartDevice;
        RecordingPaintDevice infoDevice;
        QPainter chartPainter(&chartDevice);
        QPainter infoPainter(&infoDevice);
        TviewerPagePainters page{chartPainter, infoPainter};
        resources().PaintPage(page);
        // Both painters are ended before the calls are read, so that painting is finished by then.
        chartPainter.end();
        infoPainter.end();
        int count = 0;
        // A rectangle counts by its brush, whatever it stands for on the page. The tests therefore
        // compare two counts instead of expecting a fixed number.
        for (const PaintCall& call : chartDevice.Calls(PaintCall::Kind::Rect))
            count += call.brush == ToQColor(color);
        return count;
    }
    // The first operation with a bar on the resource chart's current page.
    TviewerDataAG& ShownOperation() {
        // The operation has to lie on the current page because PaintedBars paints nothing else: a
        // flag set on an operation further down would leave the count as it was.
        for (TviewerChartLine* line : resources().lines)
            for (TviewerChartAG* bar : line->AGs)
                if (bar->origAG && resources().LineMeetsPage(*line, line->Height))
                    return *bar->origAG;
        // The reference returned cannot stand for "none", so the search ends in an exception,
        // which GoogleTest reports as a failure of the running test.
        throw std::logic_error("no bar on the page");
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the three references below bind to parts of it.
    SampleMainWindow sample;
    Tviewer_main& window = sample.window;
    TestProgramFolder& program = sample.program;
    TempFolder& planFolder = sample.planFolder;
    // Declared after the sample, so the menu is destroyed before the window it was built from.
    std::unique_ptr<QMenu> titleMenu; // the title menu built last
};

} // namespace

// Each mode: chosen from the menu it shows its caption in the status bar; after the plan
// changed, recolouring the views paints the operation it asks about red.
TEST_F(DisplayWindow, EveryHighlightModePaintsTheOperationsItAsksAbout) {
    // The flags below go to this operation or to its order. A flag of the order can recolour the
    // bars of its other operations too, which is why the test asks for more red bars and not for
    // exactly one more.
    TviewerDataAG& operation = ShownOperation();
    TviewerDataAuftrag& order = *operation.Auftrag();
    // Taken from the settings, so the test holds whatever red they name.
    const TColor red = window.objects().config().HighlightRedColor;
    // Pairs each colour mode with the change that should make its operation red. The first case
    // inverts istBA, so it is a change whichever value the sample plan has; the others set a
    // definite value. None is undone, so the flags pile up from case to case.
    const struct {
        quint8 mode;
        std::function<void()> flag;
    } cases[] = {
        {1, [&] { order.istBA = !order.istBA; }},
        {5, [&] { operation.Fixiert = true; }},
        {7, [&] { operation.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 1); }},
        {10, [&] { operation.istHaltepunkt = true; }},
        {11, [&] { operation.SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, 3); }},
        {13, [&] { operation.isCriticalPath = true; }},
        {15, [&] { operation.dauertaktungData = true; }},
        {16, [&] { operation.completeTooLong = true; }},
        {17, [&] { order.hatAlternativeFL = true; }},
        {18, [&] { order.softFix = true; }},
        {20, [&] { operation.ignoreShiftsIfStartedActive = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const QString id = HighlightCommand(c.mode);
        ASSERT_TRUE(Run(id));
        EXPECT_TRUE(Checked(id));
        EXPECT_EQ(resources().colorMode, c.mode);
        // Counted after the mode was switched and before the flag is set. This baseline already
        // holds the bars that are red in this mode because of the plan or of earlier cases.
        const int before = PaintedBars(red);

        c.flag();
        // The flag was written straight into the plan's data, so the views have to be told to work
        // out their colours again before the next count.
        window.mainDisplay().ForceRecolorViews();

        EXPECT_GT(PaintedBars(red), before);
    }
    // Every entry of the menu shows its caption without the hot-key mark.
    for (const THighlightMenuEntry& entry : HighlightMenuEntries()) {
        ASSERT_TRUE(Run(HighlightCommand(entry.colorMode)));
        // The mark is taken out of the expected text: "&Abc" in the table has to appear as "Abc"
        // in the panel.
        EXPECT_EQ(window.statusPanelText(2), QString::fromUtf8(entry.caption).remove(u'&'));
        EXPECT_EQ(resources().colorMode, entry.colorMode);
    }
    // Without a highlight the flagged operations are painted as the others.
    ASSERT_TRUE(Run(HighlightCommand(5)));
    // Fixiert is still set from the case of mode 5, so at least one bar is red here and the count
    // under mode 0 has room to be smaller.
    const int fixedRed = PaintedBars(red);
    ASSERT_TRUE(Run(HighlightCommand(0)));
    EXPECT_LT(PaintedBars(red), fixedRed);
}

TEST_F(DisplayWindow, AModeChosenWhileFilteringWinsUntilTheFilterAppliesAgain) {
    // The rule looks for the name of an operation on the current page, so the filter has something
    // to match. AddFilterElem takes the rule over, and the pointer must not be used after the
    // move.
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = TviewerFilterProperty::vfpAGname;
    rule->text = ShownOperation().name;
    viewerFilter->AddFilterElem(std::move(rule));
    viewerFilter->active = true;
    // With hideAGs off the filter shows its result by colour, which brings its mode into conflict
    // with the highlight modes.
    viewerFilter->hideAGs = false;
    window.mainFilter().control().ApplyFilter(true);
    EXPECT_EQ(resources().colorMode, colorModeFilter);

    // Choosing a mode replaces the filter's in both charts although the filter is still active.
    ASSERT_TRUE(Run(HighlightCommand(5)));
    EXPECT_EQ(resources().colorMode, 5);
    EXPECT_EQ(orders().colorMode, 5);

    // Applying the filter again takes the colours back. Lifting it then has to return to mode 5,
    // the one chosen while filtering, so that choice must have been kept meanwhile.
    window.mainFilter().control().ApplyFilter(true);
    EXPECT_EQ(resources().colorMode, colorModeFilter);
    ASSERT_TRUE(Run(QStringLiteral("AlleFilteraufheben1")));
    EXPECT_EQ(resources().colorMode, 5);
}

TEST_F(DisplayWindow, BaseColoursGoToEveryChart) {
    // The first pair names its type and gives the loop its element type; the braced ones convert
    // to it. The bases 1, 3 and 0 differ from one pass to the next, so from the second pass on a
    // command without effect fails.
    for (const auto& [id, base] : {std::pair{"Kunden1", 1}, {"Arbeitsgnge1", 3}, {"Artikel1", 0}}) {
        ASSERT_TRUE(Run(QString::fromLatin1(id)));
        EXPECT_TRUE(Checked(QString::fromLatin1(id)));
        EXPECT_EQ(resources().colorBase, base);
        EXPECT_EQ(orders().colorBase, base);
    }
}

TEST_F(DisplayWindow, SortMenusOfferTheirPropertiesAndTheChoiceSurvivesARebuild) {
    using enum TviewerExportPropertyOrder;
    using enum TviewerExportPropertyResource;
    // The entries of a sort menu, in the order they were registered.
    const auto entries = [this](const QString& menu) {
        // The prefix includes the dot, so a menu whose id merely begins with the same letters does
        // not slip in.
        QStringList ids;
        for (const TviewerCommand& command : window.commands().commands())
            if (command.id.startsWith(menu + u'.'))
                ids << command.id;
        return ids;
    };
    const QStringList orderSorts = entries(QStringLiteral("SortOrderAuswahl"));
    // Fatal, because front(), back() and the index 2 below need a filled list.
    ASSERT_EQ(orderSorts.size(), 25);
    // First, third and last entry are pinned, so a property added or moved at either end is
    // noticed even if the count still fits.
    EXPECT_EQ(orderSorts.front(), OrderSortCommand(vepOrderOriginalID));
    EXPECT_EQ(orderSorts[2], OrderSortCommand(vepOrderStartTime));
    EXPECT_EQ(orderSorts.back(), OrderSortCommand(vepOrderUserDefined));
    const QStringList resourceSorts = entries(QStringLiteral("SortResRes"));
    ASSERT_EQ(resourceSorts.size(), 12);
    EXPECT_EQ(resourceSorts[2], ResourceSortCommand(vepResName));
    // The entry of the settings' sort is ticked, captioned by its property.
    EXPECT_TRUE(Checked(OrderSortCommand(window.objects().config().orderSort)));
    EXPECT_TRUE(Checked(ResourceSortCommand(window.objects().config().resourceSort)));
    EXPECT_EQ(window.CommandAction(OrderSortCommand(vepOrderNr))->text(),
              PropertyCaption(QStringLiteral("vepOrderNr"), false));

    // The predicates read the chart when they are called, so the same one serves before and after
    // the rebuild.
    const struct {
        QString id;
        std::function<bool()> sorted;
    } cases[] = {
        {OrderSortCommand(vepOrderNr), [this] { return orders().sortLinesBy == vepOrderNr; }},
        {ResourceSortCommand(vepResName), [this] { return resources().sortLinesBy == vepResName; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        ASSERT_TRUE(Run(c.id));
        EXPECT_TRUE(c.sorted());
        EXPECT_TRUE(Checked(c.id));
        // The rebuild sets up the views again. The field and the tick are checked once more
        // because a sort taken afresh from the settings would lose the user's choice.
        window.viewTabs().RebuildViews({});
        EXPECT_TRUE(c.sorted());
        EXPECT_TRUE(Checked(c.id));
    }
    // The last case sorted by name and was followed by a rebuild, so this looks at the lines
    // themselves and not just at the sort field.
    EXPECT_TRUE(LinesByName(resources()));
}

// Each title menu of the order, resource, queue and capacity-analysis views has "Sortieren
// nach" as one choice of the properties, the chart's key ticked, and sorts its own chart.
TEST_F(DisplayWindow, TitleMenusSortTheirOwnChart) {
    using enum TviewerExportPropertyOrder;
    using enum TviewerExportPropertyResource;
    TviewerChartTabs& chartTabs = window.viewTabs().chartTabs();
    TviewerChartResQueue& queues = chartTabs.queueTab().chart();
    TviewerChartAnalyse& analysis = chartTabs.capacityTab().chart();
    // Describes the four title menus. The key commands are worked out here, before an entry is
    // triggered, and so hold the sort each chart started with. The queue and analysis entries
    // carry menu ids of their own, which keeps them apart from the resource view's.
    const struct {
        const char* submenu;
        Tviewer_Anzeige_generic* frame;
        QString keyCommand; // the entry of the chart's present key
        QString chosen;
        std::function<bool()> sorted;
    } menus[] = {
        {"MenuPopupOrderSort", &window.viewTabs().orderFrame(),
         OrderSortCommand(orders().sortLinesBy), OrderSortCommand(vepOrderNr),
         [this] { return orders().sortLinesBy == vepOrderNr; }},
        {"MenuPopupResSort", &window.viewTabs().resourceFrame(),
         ResourceSortCommand(resources().sortLinesBy), ResourceSortCommand(vepResName),
         [this] { return resources().sortLinesBy == vepResName && LinesByName(resources()); }},
        {"MenuPopupQueueSort", &chartTabs.queueTab().frame(),
         ResourceSortCommand(queues.sortLinesBy, "SortResQueue"),
         ResourceSortCommand(vepResName, "SortResQueue"),
         [&queues] { return queues.sortLinesBy == vepResName && LinesByName(queues); }},
        {"MenuPopupAnalyseSort", &chartTabs.capacityTab().frame(),
         ResourceSortCommand(analysis.sortLinesBy, "SortResAnalyse"),
         ResourceSortCommand(vepResShortName, "SortResAnalyse"),
         [&analysis] { return analysis.sortLinesBy == vepResShortName; }},
    };
    window.viewTabs().ShowPage(&chartTabs.queueTab()); // its lines are made when it shows
    // With fewer than two lines LinesByName would be true for any order.
    ASSERT_GT(queues.lines.Count(), 1);
    for (const auto& m : menus) {
        SCOPED_TRACE(m.submenu);
        // The menu is owned by this pass of the loop, and the action pointers taken below are
        // valid no longer than it is.
        const std::unique_ptr<QMenu> menu =
            window.board().BuildMenu(*m.frame, TviewerFrameMouseHandler::TArea::title);
        // Looks for all four submenus in each menu: its own has to be there and the other three
        // must be missing.
        for (const auto& other : menus) {
            // Both loops go over the same array by reference, so equal addresses mean the same
            // row.
            const bool own = &other == &m;
            EXPECT_EQ(menu->findChild<QAction*>(QString::fromLatin1(other.submenu)) != nullptr,
                      own);
        }
        const auto* sort = menu->findChild<QAction*>(QString::fromLatin1(m.submenu));
        ASSERT_TRUE(sort && sort->menu());
        EXPECT_EQ(sort->text(), "Sortieren nach");
        // The folder is made first because saving the picture fails without it. grab() renders the
        // submenu without opening it.
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(sort->menu()->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") +
                                              m.submenu + QStringLiteral(".png")));
        const QList<QAction*> entries = sort->menu()->actions();
        // The order view offers the 25 order properties; the other three views share the 12
        // resource properties.
        ASSERT_EQ(entries.size(), m.frame == &window.viewTabs().orderFrame() ? 25 : 12);
        QStringList ticked;
        for (const QAction* entry : entries) {
            // The group is tested for null before it is asked whether it is exclusive, as an entry
            // may stand outside a group.
            ASSERT_TRUE(entry->actionGroup() && entry->actionGroup()->isExclusive());
            if (entry->isChecked())
                ticked << entry->objectName();
        }
        // One comparison covers both rules: a single entry is ticked, and it is the one of the
        // chart's present key.
        EXPECT_EQ(ticked, QStringList{m.keyCommand});
        QAction* chosen = MenuItem(*sort->menu(), m.chosen);
        ASSERT_TRUE(chosen);
        // Triggering the entry runs what a click on it would run, so the path from menu to chart
        // is tested as well.
        chosen->trigger();
        EXPECT_TRUE(m.sorted());
    }
    // The resource row chose vepResName and the analysis row, which ran last, vepResShortName;
    // that later choice must not have reached this chart.
    EXPECT_EQ(resources().sortLinesBy, vepResName) << "the queue's entry left it alone";
}

// Each switch flips its chart's field and back; the settings file is not touched.
TEST_F(DisplayWindow, SwitchesChangeTheViewsAndNotTheSettingsFile) {
    QFile settingsFile(program.SettingsFile());
    // Read and closed before the first switch runs; the same object is opened again at the end for
    // the comparison.
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = settingsFile.readAll();
    settingsFile.close();
    // Pairs each command with the state it flips. The last state comes from a free function and
    // not from a field of a chart.
    const struct {
        const char* id;
        std::function<bool()> state;
    } toggles[] = {
        {"RessourcenohneKapazittsbegrenzunghervorheben1",
         [this] { return resources().markUnlimitedRes; }},
        {"VolumenbasierteRessourcenhervorheben1",
         [this] { return resources().markVolumeBasedRes; }},
        {"AusgeblendeteRessoucenwiederanzeigen1",
         [this] { return resources().showHiddenResources; }},
        {"MenuItemMarkOrderExport", [this] { return orders().markExportSelect; }},
        {"MenuItemOrderStarted", [this] { return orders().markStarted; }},
        {"MenuItemShowOrderProposal", [this] { return orders().showOrderProposal; }},
        {"MenuItemCriticalSupplyOnly", [this] { return orders().showCriticalSupplyOnly; }},
        {"MenuItemShowPurchaseBufferTime", [] { return PurchasesShownAsBuffer(); }},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.id);
        const QString id = QString::fromLatin1(t.id);
        const bool before = t.state();
        ASSERT_TRUE(Run(id));
        EXPECT_NE(t.state(), before);
        EXPECT_EQ(Checked(id), t.state());
        // The second run restores the starting state, so the switches do not affect one another or
        // the line count taken after the loop.
        ASSERT_TRUE(Run(id));
        EXPECT_EQ(t.state(), before);
    }
    // The baseline for the tool lines: "never" has to leave fewer lines than this and "always" has
    // to bring back exactly as many.
    const int lines = resources().lines.Count();
    ASSERT_TRUE(Run(QStringLiteral("MenuItemShowFMnever")));
    EXPECT_EQ(resources().showTools, TviewerShowTools::vstNever);
    EXPECT_TRUE(Checked(QStringLiteral("MenuItemShowFMnever")));
    // The two entries are alternatives, so choosing one has to take the tick from the other.
    EXPECT_FALSE(Checked(QStringLiteral("MenuItemShowFMalways")));
    EXPECT_LT(resources().lines.Count(), lines);
    ASSERT_TRUE(Run(QStringLiteral("MenuItemShowFMalways")));
    EXPECT_EQ(resources().lines.Count(), lines);

    ASSERT_TRUE(Run(QStringLiteral("MenuItemResShowMilestonesAllInfoOnly")));
    for (const TviewerChartLine* line : resources().lines)
        EXPECT_EQ(line->projectState, TviewerProjectState::vpsShowInfoOnly);
    ASSERT_TRUE(Run(QStringLiteral("MenuItemExpandAllRes")));
    EXPECT_TRUE(Checked(QStringLiteral("MenuItemExpandAllRes")));

    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    // Compared byte by byte, so even a rewrite with the same settings in another layout would be
    // noticed.
    EXPECT_EQ(settingsFile.readAll(), settingsBefore);
}

// The order view's title menu, opened by a right click on a line of a primary order's net:
// "Gesamtes Auftragsnetz auf-/zuklappen" expands the whole net of the top-level order when that
// line is folded and folds it when it is expanded, whether the click hit the primary's line, a
// sub-order line under it or a line that integrates its sub-orders; the sub-orders integrate into
// the clicked line and come out again.
TEST_F(DisplayWindow, TheOrderTitleMenuActsOnTheNetOfTheTopLevelLineAndIntegratesSubOrders) {
    // The test clicks at pixel positions, so the window needs a definite size and has to be shown
    // before the lines are measured.
    window.resize(1200, 800);
    window.show();
    Tviewer_Anzeige_generic& frame = window.viewTabs().orderFrame();
    window.viewTabs().ShowPage(&frame);
    // The settings integrate every primary's sub-orders: out they come, to be clicked on.
    ASSERT_TRUE(orders().orderIntegrateLines);
    // The command is a toggle; the check above makes sure that triggering it takes the sub-orders
    // out and does not put them in.
    window.CommandAction(QStringLiteral("MenuMainIntegrate"))->trigger();
    // Lets the pending events run, so that the positions read below belong to the new layout.
    QCoreApplication::processEvents();
    // A primary in view with a sub-order line that has sub-orders of its own, else any.
    TviewerChartLineOrder* primary = nullptr;
    TviewerChartLineOrder* subOrder = nullptr;
    // The candidates are top-level lines with sub-lines that lie fully in view. With a title area
    // 600 pixels high, a line that starts at 580 and is 40 high would end at 620 and is passed
    // over, because a click could miss it.
    for (TviewerChartLine* line : orders().lines) {
        if (line->level != 0 || line->subLines.isEmpty() ||
            line->StartY + line->Height > frame.PaintTitle()->height())
            continue;
        auto* sub = static_cast<TviewerChartLineOrder*>(line->subLines.front());
        // The first candidate is taken as it is and replaced once one with a deeper sub-order
        // turns up; after that neither condition holds and the choice stays. subOrder is read only
        // when primary is set, so it is never null here.
        if (!primary || (subOrder->subLines.isEmpty() && !sub->subLines.isEmpty())) {
            primary = static_cast<TviewerChartLineOrder*>(line);
            subOrder = sub;
        }
    }
    ASSERT_TRUE(primary);
    // The primary's line and the lines of the orders below it; an order without a line gives a
    // negative index and is left out. These are raw pointers taken before the first menu entry
    // runs, so the later checks rely on the line objects outliving folding and integrating.
    QList<const TviewerChartLine*> net{primary};
    for (const TviewerDataAuftrag* order : primary->origOrder()->CreateSubOrderList(true))
        if (const int index = orders().GetLineIndexByOrigProc(order); index >= 0)
            net.append(orders().lines[index]);
    // A net of the primary alone would not show whether the command reaches beyond it.
    ASSERT_GE(net.size(), 2);
    const auto netExpanded = [&](bool expanded) {
        for (const TviewerChartLine* member : net) {
            // A line without bars is passed over, so its expanded state does not matter.
            if (!member->AGs.IsEmpty()) {
                EXPECT_EQ(member->expanded, expanded);
            }
        }
    };
    // The title menu as a right click on the middle of the line's first row opens it.
    const auto titleMenu = [&](const TviewerChartLine& line) -> QMenu& {
        const int index = orders().lines.IndexOf(&line);
        // Searches downwards from the primary's start until the chart names the wanted line, and
        // goes no further than the primary's height, within which the lines of its sub-orders are
        // expected.
        int top = primary->StartY;
        while (top < primary->StartY + primary->Height && orders().GetLineIndexByYPos(top) != index)
            ++top;
        int bottom = top;
        // Extends the span while the next pixel still belongs to the line, by one row height at
        // most. With top at 100 and a row of 20 in a taller line, bottom stops at 120 and the
        // click goes to 110.
        while (bottom < top + line.GetOneLineHeight() &&
               orders().GetLineIndexByYPos(bottom + 1) == index)
            ++bottom;
        // Chart positions ignore scrolling, so the scroll position is subtracted to get the
        // widget's: 110 in a chart scrolled by 30 is clicked at 80.
        const QPoint at(20, (top + bottom) / 2 - frame.Controller().vert.position);
        QWidget* title = frame.PaintTitle();
        QMouseEvent move(QEvent::MouseMove, at, title->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The move goes first, as with a real mouse, so the view knows the pointer's place before
        // the button is pressed.
        QCoreApplication::sendEvent(title, &move);
        QTest::mouseClick(title, Qt::RightButton, Qt::NoModifier, at);
        QMenu* menu = window.board().OpenMenu();
        // A fatal assertion returns void and cannot be used in a lambda that returns a reference.
        EXPECT_TRUE(menu);
        return *menu;
    };
    const auto choose = [&](const TviewerChartLine& line, const char* id) {
        QMenu& menu = titleMenu(line);
        QAction* item = MenuItem(menu, QString::fromLatin1(id));
        // A failed ASSERT_ leaves just this lambda; the test body goes on with the next step.
        ASSERT_TRUE(item && item->isEnabled()) << id;
        item->trigger();
        // Triggering an action from code does not close the menu, so it is closed here before the
        // next right click opens another.
        menu.close();
    };

    // The command toggles by the state of the top-level line, so the expectations below hold only
    // if that line starts folded.
    ASSERT_FALSE(primary->expanded);
    // Expanding starts from the sub-order and folding from the primary; both clicks have to act on
    // the same whole net.
    choose(*subOrder, "MenuItemOrdersExpandOrderNet");
    netExpanded(true);
    choose(*primary, "MenuItemOrdersExpandOrderNet");
    netExpanded(false);

    // A line that integrates its sub-orders: the sub-order line when it has some, else the
    // primary.
    TviewerChartLineOrder& integrating = subOrder->subLines.isEmpty() ? *primary : *subOrder;
    // Done without choose because the tick has to be read between opening the menu and triggering
    // the entry.
    QAction* integrate = MenuItem(titleMenu(integrating), QStringLiteral("MenuPopupIntegrate"));
    ASSERT_TRUE(integrate);
    EXPECT_FALSE(integrate->isChecked());
    integrate->trigger();
    window.board().OpenMenu()->close();
    ASSERT_TRUE(integrating.subOrdersIntegrated);
    choose(integrating, "MenuItemOrdersExpandOrderNet");
    netExpanded(true);
    choose(integrating, "MenuItemOrdersExpandOrderNet");
    netExpanded(false);
    // The menu is opened anew, so the tick shows the line's present state. Triggering the entry a
    // second time takes the sub-orders out again.
    integrate = MenuItem(titleMenu(integrating), QStringLiteral("MenuPopupIntegrate"));
    ASSERT_TRUE(integrate);
    EXPECT_TRUE(integrate->isChecked());
    integrate->trigger();
    window.board().OpenMenu()->close();
    EXPECT_FALSE(integrating.subOrdersIntegrated);

    // The resource view's title menu has neither.
    const std::unique_ptr<QMenu> resourceMenu = window.board().BuildMenu(
        window.viewTabs().resourceFrame(), TviewerFrameMouseHandler::TArea::title);
    EXPECT_FALSE(MenuItem(*resourceMenu, QStringLiteral("MenuItemOrdersExpandOrderNet")));
}

// Each display switch of the charts of resources: from the menu it reaches every chart of its
// list, the divided views' included, so that no view disagrees with the resource view.
TEST_F(DisplayWindow, AResourceSwitchFromTheMenuReachesEveryChartOfItsList) {
    window.resize(1200, 800);
    window.show();
    TviewerViewTabs& tabs = window.viewTabs();
    TviewerChartTabs& chartTabs = tabs.chartTabs();
    // The four charts that every switch in the table has to reach. The two lists below add the
    // divided views' charts for those switches that apply to them.
    const QList<const TviewerChartRessource*> resourceViews = {
        &resources(), &chartTabs.queueTab().chart(), &chartTabs.allocationTab().allocationChart(),
        &chartTabs.capacityTab().chart()};
    const QList<const TviewerChartRessource*> marked =
        resourceViews + QList<const TviewerChartRessource*>{&tabs.orderResChart(),
                                                            &chartTabs.splitCapacity().chart()};
    const QList<const TviewerChartRessource*> hiddenShown =
        resourceViews + QList<const TviewerChartRessource*>{&chartTabs.splitCapacity().chart()};
    using State = std::function<int(const TviewerChartRessource&)>;
    // Each state is turned into an int, so flags and the enumeration of the tool display can go
    // through one comparison.
    const struct {
        const char* command;
        QList<const TviewerChartRessource*> charts;
        State state;
    } switches[] = {
        {"RessourcenohneKapazittsbegrenzunghervorheben1", marked,
         [](const TviewerChartRessource& chart) { return int(chart.markUnlimitedRes); }},
        {"VolumenbasierteRessourcenhervorheben1", marked,
         [](const TviewerChartRessource& chart) { return int(chart.markVolumeBasedRes); }},
        {"MenuItemShowFMnever", resourceViews,
         [](const TviewerChartRessource& chart) { return int(chart.showTools); }},
        {"AusgeblendeteRessoucenwiederanzeigen1", hiddenShown,
         [](const TviewerChartRessource& chart) { return int(chart.showHiddenResources); }},
        {"MenuItemShowWorkCenterHierarchy", resourceViews,
         [](const TviewerChartRessource& chart) { return int(chart.showUpperRes); }},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.command);
        const int before = s.state(resources());
        // Goes through the action and not through Run, since the way from the menu is what is
        // tested.
        window.CommandAction(QString::fromLatin1(s.command))->trigger();
        const int now = s.state(resources());
        // The value has to change in the resource view first; without that, charts which all
        // ignored the switch would agree with each other and pass.
        EXPECT_NE(now, before);
        for (const TviewerChartRessource* chart : s.charts)
            EXPECT_EQ(s.state(*chart), now);
    }
}

// The title menus of the resource and the order view offer the project states of their line
// in a submenu of one choice, the line's state ticked, while the settings have projects on.
TEST_F(DisplayWindow, TitleMenusSetTheProjectStateOfTheirLineWhileProjectsAreOn) {
    const struct {
        Tviewer_Anzeige_generic* frame;
        const char* submenu;
        const char* halfMilestones;
    } menus[] = {
        {&window.viewTabs().resourceFrame(), "MenuItemResProject",
         "MenuItemResProjectHalfMilestone"},
        {&window.viewTabs().orderFrame(), "MenuItemOrderProject",
         "MenuItemOrderProjectHalfMilestone"},
    };
    TConfig& config = window.objects().mutableConfig();
    for (const auto& m : menus) {
        SCOPED_TRACE(m.submenu);
        // The second line is used so that the first can show, at the end, that a neighbour is left
        // alone.
        TviewerChartLine& line = *m.frame->Chart()->lines[1];
        // No right click opened this menu, so the line it is meant for is set by hand before the
        // menu is built.
        m.frame->Controller().popupLineIndex = 1;
        // Builds the title menu anew and returns its project submenu, or null if there is none.
        // Storing the new menu destroys the one before, so pointers into an earlier menu end with
        // the next call.
        const auto projectMenu = [&] {
            titleMenu = window.board().BuildMenu(*m.frame, TviewerFrameMouseHandler::TArea::title);
            const QAction* submenu = MenuItem(*titleMenu, QString::fromLatin1(m.submenu));
            return submenu ? submenu->menu() : nullptr;
        };
        // Projects are switched off first and then on with the same line, so the setting alone
        // accounts for the submenu's coming.
        config.projectsActive = false;
        EXPECT_FALSE(projectMenu());
        config.projectsActive = true;
        QMenu* states = projectMenu();
        ASSERT_TRUE(states);
        EXPECT_EQ(states->title(), "Projekte / Meilensteine darstellen");
        // Checked before the line's state serves as an index into the actions: a state of value 2
        // has to tick the third entry, and no other.
        ASSERT_EQ(states->actions().size(), 4);
        for (const QAction* state : states->actions())
            EXPECT_EQ(state->isChecked(), state == states->actions()[int(line.projectState)]);
        MenuItem(*states, QString::fromLatin1(m.halfMilestones))->trigger();
        EXPECT_EQ(line.projectState, TviewerProjectState::vpsShowHalfMilestones);
        EXPECT_EQ(m.frame->Chart()->lines[0]->projectState, TviewerProjectState::vpsOff)
            << "only the line under the menu";
        // Read from a newly built menu, which takes its tick from the line's state and not from
        // the click just made.
        EXPECT_TRUE(MenuItem(*projectMenu(), QString::fromLatin1(m.halfMilestones))->isChecked());
    }
}

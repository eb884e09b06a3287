// The machine-allocation tab in the main window on the sample plan: its buttons run the
// allocation commands, the mouse on its charts reaches the allocation lists, and what the lists
// hold is what the allocation chart shows. A picture of the tab with filled lists is left in the
// build folder. The allocation table opens from a resource title and follows loads and runs.

#include "ui/views/allocationTab.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "session/mainObjects.h"
#include "session/runs/simRunControl.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/mainAllocTable.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/chartTabs.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace allocation_tab_test {

// The main window with the sample plan, its allocation tab showing the group with the most
// resources (groups are the allocation's base, so one choice shows several lists).
struct AllocationWindow {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{{}};
    TviewerAllocationTab* tab = nullptr;
    TviewerOpenDataSetArgs plan;

    AllocationWindow() {
        // Wide enough that the priority chart's view, half of the tab, outgrows the page the
        // other tabs' charts size for themselves (the shared page's growth is what one test
        // checks).
        window.resize(4400, 900);
        window.show();
        window.objects().mutableConfig().AllocBaseIsMgr = true;
        plan.fileName = CopySamplePlan(planFolder);
        plan.silent = true;
        EXPECT_EQ(window.OpenDataSet(plan), TviewerLoadOutcome::loaded);
        tab = &window.viewTabs().chartTabs().allocationTab();
        window.viewTabs().setTabVisible(window.viewTabs().indexOf(tab), true);
        window.viewTabs().ShowPage(tab);
        ChooseLargestGroup();
    }
    void ChooseLargestGroup() {
        QComboBox& combo = tab->chooseRes();
        int largest = 0;
        qsizetype largestSize = -1;
        for (int i = 0; i < combo.count(); ++i) {
            combo.setCurrentIndex(i);
            tab->ComboChooseResChange();
            if (tab->AllocationResources().size() > largestSize) {
                largest = i;
                largestSize = tab->AllocationResources().size();
            }
        }
        combo.setCurrentIndex(largest);
        tab->ComboChooseResChange();
    }
    TviewerCommandOutcome Run(const char* id) {
        return window.commandRunner().Run(QString::fromLatin1(id));
    }
    // The operations on the allocation chart's bars, against those in the resources' lists.
    qsizetype BarsShown() const {
        qsizetype bars = 0;
        for (const TviewerChartLine* line : tab->allocationChart().lines)
            bars += line->AGs.Count();
        return bars;
    }
    qsizetype OperationsInLists() const {
        qsizetype operations = 0;
        for (const TviewerDataRessource* resource : tab->AllocationResources())
            operations += resource->AllocatedAGs().size();
        return operations;
    }
    QToolButton* Button(const char* id) const {
        return tab->findChild<QToolButton*>(QString::fromLatin1(id));
    }
    QImage SavePicture(const char* name) {
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        const QImage picture = window.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
        return picture;
    }
};

// The first main bar of the priority chart lying wholly in the frame's view, nullptr when none.
const TviewerChartAGPrio* BarInView(Tviewer_Anzeige_generic& frame, int& barTop) {
    const TviewerViewController& view = frame.Controller();
    const QRect shown(QPoint(view.horiz.position, view.vert.position), frame.PaintMain()->size());
    for (const TviewerChartLine* line : frame.Chart()->lines) {
        const auto* prioLine = static_cast<const TviewerChartLinePrio*>(line);
        for (int i = 0; i < prioLine->AGs.Count(); ++i) {
            const auto* bar = static_cast<const TviewerChartAGPrio*>(prioLine->AGs[i]);
            barTop = prioLine->BarTop(i);
            if (bar->isMain && bar->StopX - bar->StartX > 8 &&
                shown.contains(QRect(bar->StartX, barTop, bar->StopX - bar->StartX, bar->Height)))
                return bar;
        }
    }
    return nullptr;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(AllocationTab, TheButtonsFillAndEmptyTheListsTheChartShows) {
    AllocationWindow sample;
    ASSERT_GE(sample.tab->AllocationResources().size(), 2);
    ASSERT_TRUE(sample.Button("ButtonClearMBL"));
    EXPECT_TRUE(sample.Button("ButtonClearMBL")->isEnabled());

    ASSERT_EQ(sample.Run("MenuItemMBLAll"), TviewerCommandOutcome::done);

    qsizetype filledLists = 0;
    for (const TviewerDataRessource* resource : sample.tab->AllocationResources())
        filledLists += resource->AllocatedAGs().isEmpty() ? 0 : 1;
    EXPECT_GE(filledLists, 2);
    EXPECT_GT(sample.OperationsInLists(), 0);
    EXPECT_EQ(sample.BarsShown(), sample.OperationsInLists());
    sample.SavePicture("allocationTabLists.png");

    // A divided operation's parts take its place in the lists and the chart.
    TviewerDataAG* divided = sample.tab->AllocationResources()[0]->AllocatedAGs().value(0);
    ASSERT_TRUE(divided);
    sample.tab->controller().DivideOrUniteAllocAG(*divided, 2, 0);
    ASSERT_EQ(divided->SubAGlist() ? divided->SubAGlist()->Count() : 0, 2);
    for (const TviewerDataAG* part : *divided->SubAGlist())
        EXPECT_TRUE(part->isInMBL);
    EXPECT_EQ(sample.BarsShown(), sample.OperationsInLists());

    ASSERT_EQ(sample.Run("ButtonClearMBL"), TviewerCommandOutcome::done);
    EXPECT_EQ(sample.OperationsInLists(), 0);
    EXPECT_EQ(sample.BarsShown(), 0);
}

// The priority frame shares its page with the charts of other tabs: what they do to it while
// hidden must not take the bars off the frame's area.
TEST(AllocationTab, ThePriorityFrameShowsItsBarsInTheirColour) {
    AllocationWindow sample;
    const QImage picture = sample.SavePicture("allocationTabPriority.png");
    Tviewer_Anzeige_generic& prio = sample.tab->prioFrame();
    int barTop = 0;
    const TviewerChartAGPrio* bar = BarInView(prio, barTop);
    ASSERT_TRUE(bar);
    const TviewerViewController& view = prio.Controller();
    // The lower right inside the bar: past the set-up part, off its frame.
    const QPoint inBar(bar->StopX - 3 - view.horiz.position,
                       barTop + bar->Height - 4 - view.vert.position);
    const QColor fill = ToQColor(bar->useColor == clNone ? Config->AGColor : bar->useColor);
    EXPECT_EQ(picture.pixelColor(prio.PaintMain()->mapTo(&sample.window, inBar)).name(),
              fill.name());
}

TEST(AllocationTab, AToolButtonShowsItsModeAndAPopupEntryNeedsAnOperation) {
    AllocationWindow sample;
    QToolButton* divide = sample.Button("ToolMBLTeilen");
    ASSERT_TRUE(divide);
    EXPECT_EQ(divide->text(), "AG teilen");

    divide->click();
    EXPECT_EQ(sample.tab->controller().MBLmode(), TviewerMBLmode::vmmWPdivide);
    EXPECT_TRUE(divide->isChecked());
    divide->click();
    EXPECT_EQ(sample.tab->controller().MBLmode(), TviewerMBLmode::vmmNone);
    EXPECT_FALSE(divide->isChecked());

    // Outside the popup no operation is under it.
    EXPECT_EQ(sample.Run("MenuItemAllocHalbieren"), TviewerCommandOutcome::refused);

    // Printing and saving the chosen entry's lists need a chosen entry.
    for (const char* id : {"ButtonPrintMBL", "ButtonClearMBL"})
        EXPECT_TRUE(sample.Button(id)->isEnabled()) << id;
    sample.tab->Rebuild();
    for (const char* id : {"ButtonPrintMBL", "ButtonClearMBL"}) {
        EXPECT_FALSE(sample.Button(id)->isEnabled()) << id;
        EXPECT_EQ(sample.Run(id), TviewerCommandOutcome::refused) << id;
    }
    EXPECT_EQ(sample.Run("MenuItemMBLselected"), TviewerCommandOutcome::refused);
}

TEST(AllocationTab, DoubleClicksOnAPriorityLineAndOnItsBarTakeItInAndOut) {
    AllocationWindow sample;
    Tviewer_Anzeige_generic& prio = sample.tab->prioFrame();
    ASSERT_GT(sample.tab->prioChart().lines.Count(), 0);
    TviewerDataAG* head = sample.tab->PrioLineHead(0);
    ASSERT_TRUE(head);
    ASSERT_FALSE(head->isInMBL);

    const QPoint onFirstLine(5, 3);
    SendMouse(*prio.PaintMain(), QEvent::MouseMove, onFirstLine);
    ASSERT_EQ(prio.Controller().currLineIndex, 0);
    SendMouse(*prio.PaintMain(), QEvent::MouseButtonDblClick, onFirstLine);

    EXPECT_TRUE(head->isInMBL);
    EXPECT_EQ(sample.OperationsInLists(), 1);
    EXPECT_EQ(sample.BarsShown(), 1);

    // The same line again: it leaves the list.
    SendMouse(*prio.PaintMain(), QEvent::MouseMove, onFirstLine);
    SendMouse(*prio.PaintMain(), QEvent::MouseButtonDblClick, onFirstLine);
    EXPECT_FALSE(head->isInMBL);
    EXPECT_EQ(sample.BarsShown(), 0);
}

TEST(AllocationTab, InAddToEndModeAResourceTitleClickMakesItATargetOfTheLine) {
    AllocationWindow sample;
    sample.Button("ToolMBLAddtoEnd")->click();
    ASSERT_EQ(sample.tab->controller().MBLmode(), TviewerMBLmode::vmmAddtoEnd);
    TviewerDataAG* head = sample.tab->PrioLineHead(0);
    ASSERT_TRUE(head);
    Tviewer_Anzeige_generic& prio = sample.tab->prioFrame();
    SendMouse(*prio.PaintMain(), QEvent::MouseMove, {5, 3});
    SendMouse(*prio.PaintMain(), QEvent::MouseButtonDblClick, {5, 3});
    ASSERT_EQ(sample.tab->controller().MBLprioLine(), head);

    // A line of the allocation chart other than the operation's own resource.
    Tviewer_Anzeige_generic& allocation = sample.tab->allocationFrame();
    const TviewerChart& chart = *allocation.Chart();
    int index = 0;
    while (index < chart.lines.Count() &&
           static_cast<TviewerChartLineRessource*>(chart.lines[index])->origRessource ==
               head->MainResource())
        ++index;
    ASSERT_LT(index, chart.lines.Count());
    TviewerDataRessource* target =
        static_cast<TviewerChartLineRessource*>(chart.lines[index])->origRessource;
    const QPoint onTitle(5, chart.lines[index]->StartY + 3 - allocation.Controller().vert.position);
    SendMouse(*allocation.PaintTitle(), QEvent::MouseMove, onTitle);
    ASSERT_EQ(allocation.Controller().currLineIndex, index);
    SendMouse(*allocation.PaintTitle(), QEvent::MouseButtonPress, onTitle);

    EXPECT_TRUE(sample.tab->controller().ActiveResources().contains(target));
    EXPECT_TRUE(sample.tab->allocationChart().activeRes.contains(target));
    EXPECT_EQ(sample.BarsShown(), sample.OperationsInLists());
}

TEST(AllocationTab, InAddToEndModeAnEmptyListStartsAtTheSimulationTabsStart) {
    AllocationWindow sample;
    TviewerSimulationTab& simTab = sample.window.viewTabs().simulationTab();
    TviewerSimTabValues values = simTab.Values();
    values.startNow = false;
    values.startDate = EncodeDate(2025, 4, 1);
    values.startTime = 0.5;
    simTab.SetValues(values);
    sample.Button("ToolMBLAddtoEnd")->click();
    TviewerDataAG* head = nullptr;
    for (TviewerDataAG* line : sample.tab->PrioLines())
        if (line->RessourceMaschine().size() == 1 && line->MainResource()->AllocatedAGs().isEmpty())
            head = line;
    ASSERT_TRUE(head);

    const TDateTime simStart = EncodeDate(2025, 4, 1) + 0.5;
    ASSERT_DOUBLE_EQ(sample.tab->SimulationStart(), simStart);

    sample.tab->controller().AddAGToAllocation(*head, true);

    // Laid out from there over its resource's calendar.
    EXPECT_GE(head->StartIst, simStart);
    EXPECT_LT(head->StartIst, simStart + 1);
}

// A bar of the allocation chart dragged onto another resource's line leaves its list there,
// runs on that resource and joins its list.
TEST(AllocationTab, ABarDraggedOntoAnotherLineMovesToThatResourcesList) {
    AllocationWindow sample;
    ASSERT_GE(sample.tab->AllocationResources().size(), 2);
    TviewerDataAG* ag = nullptr;
    for (TviewerDataAG* head : sample.tab->PrioLines())
        if (!ag && head->RessourceMaschine().size() == 1 && !head->Group())
            ag = head;
    ASSERT_TRUE(ag);
    ag->allowChangeResource = TviewerChangeResource::vcrAlways;
    sample.tab->controller().AddAGToAllocation(*ag, true);
    sample.tab->RedrawAllocation();
    TviewerDataRessource* from = ag->MainResource();
    Tviewer_Anzeige_generic& frame = sample.tab->allocationFrame();
    TviewerChart& chart = *frame.Chart();
    TviewerViewController& view = frame.Controller();
    int fromLine = -1;
    int toLine = -1;
    for (int i = 0; i < chart.lines.Count(); ++i) {
        TviewerDataRessource* resource =
            static_cast<TviewerChartLineRessource*>(chart.lines[i])->origRessource;
        if (resource == from)
            fromLine = i;
        else if (toLine < 0)
            toLine = i;
    }
    ASSERT_GE(fromLine, 0);
    ASSERT_GE(toLine, 0);
    TviewerDataRessource* to =
        static_cast<TviewerChartLineRessource*>(chart.lines[toLine])->origRessource;
    const TviewerChartAG* bar = chart.lines[fromLine]->AGs[0];
    frame.GoToTime(ag->StartIst, TviewerTimeAlign::vtaLeft);
    const int x = (bar->StartX + bar->StopX) / 2 - view.horiz.position;
    const auto middleOf = [&](int line) {
        return chart.lines[line]->StartY + chart.lines[line]->GetOneLineHeight() / 2 -
               view.vert.position;
    };

    view.MouseMove({x, middleOf(fromLine)}, Qt::NoButton, Qt::NoModifier);
    // The priority frame's information panel shows the operation under the mouse.
    EXPECT_FALSE(sample.tab->prioFrame().InfoTexts().join(QString()).isEmpty());
    EXPECT_EQ(sample.tab->prioFrame().InfoTexts(), frame.InfoTexts());
    view.MousePress({x, middleOf(fromLine)}, Qt::LeftButton, Qt::NoModifier);
    view.MouseMove({x, middleOf(toLine)}, Qt::LeftButton, Qt::NoModifier);
    view.MouseRelease({x, middleOf(toLine)}, Qt::LeftButton, Qt::NoModifier);

    EXPECT_EQ(ag->MainResource(), to);
    EXPECT_TRUE(ag->isInMBL);
    EXPECT_TRUE(to->AllocatedAGs().contains(ag));
    EXPECT_FALSE(from->AllocatedAGs().contains(ag));
    EXPECT_EQ(sample.BarsShown(), sample.OperationsInLists());
}

// The priority titles' menu: the information panel, and the ERP commands on the line's
// operation.
TEST(AllocationTab, APriorityTitlesMenuTogglesTheInformationPanelAndNamesTheLinesOperation) {
    AllocationWindow sample;
    Tviewer_Anzeige_generic& prio = sample.tab->prioFrame();
    ASSERT_GT(prio.Chart()->lines.Count(), 0);
    const QPoint onFirstTitle(5, 3);
    SendMouse(*prio.PaintTitle(), QEvent::MouseMove, onFirstTitle);
    ASSERT_EQ(prio.Controller().currLineIndex, 0);
    QTest::mouseClick(prio.PaintTitle(), Qt::RightButton, Qt::NoModifier, onFirstTitle);

    QMenu* menu = sample.window.board().OpenMenu();
    ASSERT_TRUE(menu);
    const QStringList ids = MenuItemIds(*menu);
    // After the entries of an order title, those of a priority line.
    const qsizetype own = ids.indexOf("MenuItemPrioShowInfo");
    ASSERT_GE(own, 0);
    EXPECT_EQ(ids.mid(own, 4), QStringList({"MenuItemPrioShowInfo", "-", "MenuItemPrioShowAGerp",
                                            "MenuItemPrioEditAGerp"}));
    menu->close();
    EXPECT_EQ(sample.window.externalLinks().popupObjects().PopupPrioOperation(),
              static_cast<TviewerChartLinePrio*>(prio.Chart()->lines[0])->mainAGList.value(0));

    const bool shown = prio.InfoAreaVisible();
    sample.Run("MenuItemPrioShowInfo");
    EXPECT_EQ(prio.InfoAreaVisible(), !shown);
}

TEST(AllocationTab, TheTableOpensFromAResourceTitleAndFollowsLoadsAndRuns) {
    AllocationWindow sample;
    sample.window.viewTabs().setCurrentIndex(0);
    Tviewer_Anzeige_generic& resources = sample.window.viewTabs().resourceFrame();
    // The first line of a resource with operations, near the top of the view.
    int index = 0;
    const auto resourceOf = [&resources](int line) {
        return static_cast<TviewerChartLineRessource*>(resources.Chart()->lines[line])
            ->origRessource;
    };
    while (index < resources.Chart()->lines.Count() - 1 && resourceOf(index)->AGs().isEmpty())
        ++index;
    const TviewerDataRessource* first = resourceOf(index);
    ASSERT_FALSE(first->AGs().isEmpty());
    const QString firstKey = first->originalID;
    const QPoint onFirstTitle(5, resources.Chart()->lines[index]->StartY + 3 -
                                     resources.Controller().vert.position);
    SendMouse(*resources.PaintTitle(), QEvent::MouseMove, onFirstTitle);
    ASSERT_EQ(resources.Controller().currLineIndex, index);

    SendMouse(*resources.PaintTitle(), QEvent::MouseButtonDblClick, onFirstTitle);

    Tviewer_formAllocTable* table = sample.window.allocTable().form();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    // resourceAllocMaximized: over the whole resource view.
    EXPECT_EQ(table->geometry(), resources.rect());
    ASSERT_GE(table->Table().PageCount(), 1);
    const int page = table->PageResources->currentIndex();
    EXPECT_EQ(&table->Table().Page(page).Resource(), first);
    EXPECT_TRUE(first->isInTableAlloc);

    // The pages come back for the same resources of the plan loaded again.
    const int pages = table->Table().PageCount();
    ASSERT_EQ(sample.window.OpenDataSet(sample.plan), TviewerLoadOutcome::loaded);
    ASSERT_EQ(table->Table().PageCount(), pages);
    EXPECT_EQ(table->PageResources->count(), pages);
    const TviewerDataRessource& reopened = table->Table().Page(page).Resource();
    EXPECT_EQ(reopened.originalID, firstKey);
    EXPECT_NE(&reopened, first);

    // The table's row order is the operations' priority for the run.
    const QList<TviewerDataAG*> rows = table->Table().Page(page).Rows();
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_TRUE(sample.window.simulation().RunSimulation(simRunMode::full, true));
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row]->TimingExtras().RessourceOrderPrio, row + 1) << row;
    EXPECT_EQ(table->Table().Page(page).Rows().size(), rows.size());
}

// The tab's long row of controls scrolls instead of making the main window wider than a screen.
TEST(AllocationTab, ItsRowOfControlsLeavesTheWindowItsWidth) {
    AllocationWindow sample;
    EXPECT_LE(sample.tab->minimumSizeHint().width(), 800);
    EXPECT_LE(sample.window.minimumSizeHint().width(), 1366); // a laptop screen
}

// On a laptop's 1280x800 window the whole tool bar is in view and each chart has room for ten
// lines.
TEST(AllocationTab, ALaptopWindowShowsTheWholeToolBarAndTenLinesPerChart) {
    AllocationWindow sample;
    sample.window.resize(1280, 800);
    QCoreApplication::processEvents();
    ASSERT_EQ(sample.window.size(), QSize(1280, 800));
    sample.tab->ComboChooseResChange();
    const int tenLines = 10 * sample.window.objects().config().DefaultLineHeight;
    for (Tviewer_Anzeige_generic* frame :
         {&sample.tab->prioFrame(), &sample.tab->allocationFrame(), &sample.tab->orderFrame()})
        EXPECT_GE(frame->PaintMain()->height(), tenLines) << frame->objectName().toStdString();
    // Every button lies wholly in the view of the controls, none scrolled out of it.
    const QList<QToolButton*> buttons = sample.tab->findChildren<QToolButton*>();
    ASSERT_GE(buttons.size(), 11);
    for (const QToolButton* button : buttons) {
        const QWidget* view = button->parentWidget();
        while (view && !qobject_cast<const QScrollArea*>(view))
            view = view->parentWidget();
        ASSERT_TRUE(view);
        const QWidget& viewport = *static_cast<const QScrollArea*>(view)->viewport();
        EXPECT_TRUE(
            viewport.rect().contains(QRect(button->mapTo(&viewport, QPoint()), button->size())))
            << button->objectName().toStdString();
    }
    sample.SavePicture("allocationTab1280x800.png");
}

} // namespace allocation_tab_test

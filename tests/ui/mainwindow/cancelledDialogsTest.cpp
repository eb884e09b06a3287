// Every value dialog of the commands on orders, operations and resources, cancelled as a planner
// does it: a right click opens the context menu on the sample plan, the item opens the window,
// Escape closes it. Nothing of the plan changes, nothing is marked as changed by hand, and
// closing the window asks nothing. The windows are the program's own; the input boxes of the
// dialog service are scripted.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"
#include "session/session.h"
#include "support/scriptedDialogs.h"
#include "ui/board/board.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace cancelled_dialogs_test {

// Presses Escape in every dialog as soon as it shows, and notes its title.
class EscapeEveryDialog final : public QObject {
public:
    EscapeEveryDialog() { qApp->installEventFilter(this); }
    ~EscapeEveryDialog() override { qApp->removeEventFilter(this); }
    EscapeEveryDialog(const EscapeEveryDialog&) = delete;
    EscapeEveryDialog& operator=(const EscapeEveryDialog&) = delete;

    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog)
            return false;
        shown << dialog->windowTitle();
        QMetaObject::invokeMethod(
            dialog,
            [dialog] {
                QTest::keyClick(dialog, Qt::Key_Escape);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "Escape leaves " << dialog->windowTitle().toStdString();
                    dialog->reject();
                }
            },
            Qt::QueuedConnection);
        return false;
    }
};

// The item of the command id in the menu or one of its submenus.
QAction* FindItem(const QMenu& menu, const QString& id) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == id)
            return action;
        if (action->menu())
            if (QAction* inner = FindItem(*action->menu(), id))
                return inner;
    }
    return nullptr;
}

// Where the planner right-clicks.
enum class Place { orderTitle, resourceBar, resourceTitle, resourceDay };

// The operation the commands act on: on a line of the resource view, with an order that has a
// customer and an item; its order and resource.
struct Target {
    TviewerDataAG* operation = nullptr;
    TviewerDataAuftrag* order = nullptr;
    TviewerDataRessource* resource = nullptr;
};

// What the cancelled commands could change: the values they edit, the marks of a change by hand,
// and what closing the window looks at.
QStringList StateOf(const Target& t) {
    const TviewerDataAG& ag = *t.operation;
    const TviewerDataAuftrag& order = *t.order;
    const TviewerDataRessource& resource = *t.resource;
    QStringList state{
        QStringLiteral("operation %1 %2 te %3 tr %4 need %5 prio %6 seq %7 manual %8 %9 on %10")
            .arg(ag.StartIst, 0, 'f', 9)
            .arg(ag.resultEndTime, 0, 'f', 9)
            .arg(ag.t_e)
            .arg(ag.t_r)
            .arg(ag.TimingExtras().VolumeNeed)
            .arg(ag.Seldom().Priozuschlag)
            .arg(ag.TimingExtras().RessourceOrderPrio)
            .arg(bool(ag.manualEdit))
            .arg(ag.Kommentar, ag.MainResource()->name),
        QStringLiteral("order prio %1 release %2 manual %3 %4 status %5 customer %6 item %7")
            .arg(order.prioZuschlag)
            .arg(order.manuelleFreigabe)
            .arg(bool(order.manualEdit))
            .arg(order.Kommentar)
            .arg(quintptr(order.Status))
            .arg(order.Kunde->prioZuschlag)
            .arg(order.Artikel->prioZuschlag),
        QStringLiteral("resource count %1 dated %2 ratio %3 group %4 frozen %5 packages %6 %7 "
                       "overlap %8 exceptions %9")
            .arg(resource.Anzahl)
            .arg(resource.AnzahlListe.Count())
            .arg(resource.Leistungsgrad)
            .arg(quintptr(resource.upperRes()))
            .arg(resource.frozenDays)
            .arg(resource.Paketbildungfrist)
            .arg(resource.Mindestpaketlaenge)
            .arg(resource.ZulaessigeUeberlappung)
            .arg(resource.ZuAbSchlaege.Count())};
    for (const TviewerDataAG* member : order.AGs())
        state << QStringLiteral("order operation %1").arg(member->StartIst, 0, 'f', 9);
    for (int i = 0; i < resource.Volumen.Count(); ++i) {
        const auto& volume = static_cast<const TviewerDataVolume&>(*resource.Volumen[i]);
        state << QStringLiteral("volume %1 %2 %3 %4 manual %5")
                     .arg(volume.start)
                     .arg(volume.stop)
                     .arg(volume.volume)
                     .arg(volume.leistungsgrad)
                     .arg(volume.manualEdit);
    }
    return state;
}

class CancelledDialogs : public ::testing::Test {
protected:
    CancelledDialogs() {
        sample.window.resize(1200, 800);
        sample.window.show();
        QCoreApplication::processEvents();
    }

    TviewerViewTabs& tabs() { return sample.window.viewTabs(); }

    // The first operation shown in the resource view whose order has a customer and an item.
    Target FindTarget() {
        Tviewer_Anzeige_generic& frame = tabs().resourceFrame();
        const TviewerChart& chart = *frame.Chart();
        for (int i = 0; i < chart.lines.Count(); ++i)
            for (int j = 0; const TviewerChartAG* bar = chart.lines[i]->ShownAG(j); ++j)
                if (TviewerDataAuftrag* order = bar->origAG ? bar->origAG->Auftrag() : nullptr;
                    order && order->Kunde && order->Artikel && BarSpot(frame, *bar))
                    return {bar->origAG, order, bar->origAG->MainResource()};
        return {};
    }

    // The middle of the bar in view coordinates; none when it lies out of view.
    static std::optional<QPoint> BarSpot(Tviewer_Anzeige_generic& frame,
                                         const TviewerChartAG& bar) {
        const TviewerViewController& c = frame.Controller();
        const TviewerChartLine& line = *bar.owner;
        const QPoint at((bar.StartX + bar.StopX) / 2 - c.horiz.position,
                        line.StartY + line.GetOneLineHeight() / 2 - c.vert.position);
        if (!frame.PaintMain()->rect().contains(at))
            return std::nullopt;
        return at;
    }

    // The line of the resource in the resource view, or of the order in the order view.
    static const TviewerChartLine* LineOf(const TviewerChart& chart, const void* object) {
        for (const TviewerChartLine* line : chart.lines) {
            const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(line);
            const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
            if ((resourceLine && resourceLine->origRessource == object) ||
                (orderLine && orderLine->OrigProc() == object))
                return line;
        }
        return nullptr;
    }

    // A spot of the line beside its bars, in view coordinates.
    static QPoint EmptySpot(Tviewer_Anzeige_generic& frame, const TviewerChartLine& line) {
        const TviewerViewController& c = frame.Controller();
        const int y = line.StartY + line.GetOneLineHeight() / 2;
        for (int x = 2; x < frame.PaintMain()->width(); x += 3)
            if (line.GetAGIndexByPos(x + c.horiz.position, y) < 0)
                return {x, y - c.vert.position};
        return {-1, -1};
    }

    // The line's title in view coordinates, the line scrolled into view first.
    static QPoint TitleSpot(Tviewer_Anzeige_generic& frame, const TviewerChartLine& line) {
        frame.ScrollMainVert()->setValue(line.StartY);
        QCoreApplication::processEvents();
        return {20, line.StartY + line.GetOneLineHeight() / 2 - frame.Controller().vert.position};
    }

    // A right click there, after the mouse rested on the spot; the menu it opened.
    QMenu* RightClick(QWidget* area, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, at);
        return sample.window.board().OpenMenu();
    }

    QMenu* OpenMenu(Place place, const Target& t) {
        Tviewer_Anzeige_generic& resources = tabs().resourceFrame();
        if (place == Place::orderTitle) {
            Tviewer_Anzeige_generic& orders = tabs().orderFrame();
            tabs().ShowPage(&orders);
            QCoreApplication::processEvents();
            const TviewerChartLine* line = LineOf(*orders.Chart(), t.order);
            return line ? RightClick(orders.PaintTitle(), TitleSpot(orders, *line)) : nullptr;
        }
        tabs().ShowPage(&resources);
        QCoreApplication::processEvents();
        const TviewerChartLine* line = LineOf(*resources.Chart(), t.resource);
        if (!line)
            return nullptr;
        switch (place) {
        case Place::resourceBar:
            for (int j = 0; const TviewerChartAG* bar = line->ShownAG(j); ++j)
                if (bar->origAG == t.operation)
                    if (const std::optional<QPoint> at = BarSpot(resources, *bar))
                        return RightClick(resources.PaintMain(), *at);
            return nullptr;
        case Place::resourceDay:
            return RightClick(resources.PaintMain(), EmptySpot(resources, *line));
        case Place::resourceTitle:
        case Place::orderTitle:
            break;
        }
        return RightClick(resources.PaintTitle(), TitleSpot(resources, *line));
    }

    SampleMainWindow sample;
};

TEST_F(CancelledDialogs, ACancelledDialogChangesNothingAndMarksNothing) {
    ASSERT_TRUE(sample.loaded);
    const Target target = FindTarget();
    ASSERT_NE(target.operation, nullptr);
    const struct {
        const char* id;
        Place place;
        bool inputBox = false; // asks through the dialog service's input box
        bool volumeBased = false;
    } commands[] = {
        {"MenuItemOrderPrio", Place::orderTitle},
        {"MenuItemCustomerPrio", Place::orderTitle},
        {"MenuItemArticlePrio", Place::orderTitle},
        {"ManuellenfrhestenAuftragsstartbearbeiten1", Place::orderTitle},
        {"Auftragsstartfestlegen1", Place::orderTitle},
        {"Auftragsendefestlegen1", Place::orderTitle},
        {"MenuItemOrderEditOrderComment", Place::orderTitle},
        {"MenuItemOrdersMove", Place::orderTitle, true},
        {"MenuItemResMainSetAGstart", Place::resourceBar},
        {"NeueStoppZeitangeben1", Place::resourceBar},
        {"NeueBearbeitungszeitangeben1", Place::resourceBar},
        {"NeueRstzeiteingeben1", Place::resourceBar},
        {"MenuItemResChangeVolumeNeed", Place::resourceBar, false, true},
        {"MenuItemResChangeStatus", Place::resourceBar},
        {"MenuItemResEditOpComment", Place::resourceBar},
        {"MenuItemResChangeAGManualPrio", Place::resourceBar},
        {"RessourcenReihenfolgezahldesAGbearbeiten1", Place::resourceBar, true},
        {"MenuItemChangeResCapa", Place::resourceTitle},
        {"MenuItemChangeTimeValue", Place::resourceTitle},
        {"MenuItemChangeResOpRatio", Place::resourceTitle},
        {"MenuItemChangeFrozenZone", Place::resourceTitle},
        {"MenuItemResChangePakageRange", Place::resourceTitle},
        {"MenuItemResChangePakageMin", Place::resourceTitle},
        {"Zulssigeberlappungndern1", Place::resourceTitle},
        {"VolumenKapazittsstellensetzen1", Place::resourceDay},
        {"VolumenKapazittsstellenvonanderenRessourcenbernehmen1", Place::resourceDay, false, true},
        {"ZeitlicheVerfgbarkeitsetzen1", Place::resourceDay, true},
        {"ZeitlicheVerfgbarkeitvonanderenRessourcenbernh1", Place::resourceDay},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.id);
        const TRessourceCapacityType capacity = target.resource->capaType;
        if (command.volumeBased)
            target.resource->capaType = TRessourceCapacityType::rctVolumeBased;
        const QStringList before = StateOf(target);
        ScriptedDialogs boxes;
        if (command.inputBox)
            boxes.AnswerInputQuery(false);
        EscapeEveryDialog escape;

        QMenu* menu = OpenMenu(command.place, target);
        ASSERT_NE(menu, nullptr);
        QAction* item = FindItem(*menu, QString::fromLatin1(command.id));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        menu->close();
        QCoreApplication::processEvents();

        EXPECT_EQ(escape.shown.size() + boxes.Questions().size(), 1u)
            << escape.shown.join(" | ").toStdString();
        EXPECT_EQ(StateOf(target), before);
        // Closing asks nothing: no priority waits for an export, no change of the plan does.
        QCloseEvent close;
        QCoreApplication::sendEvent(&sample.window, &close);
        EXPECT_TRUE(close.isAccepted());
        target.resource->capaType = capacity;
    }
}

} // namespace cancelled_dialogs_test

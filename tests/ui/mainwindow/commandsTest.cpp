// The main window's commands: every one reachable from a menu, the tool bar or a shortcut is
// registered once with a translatable caption; while a run or a load holds the plan, every
// command and every mouse action on the views is refused and changes nothing, except
// cancelling.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "session/mainObjects.h"
#include "support/manualTimers.h"
#include "support/logLineCapture.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Every action a planner reaches: in the menus (with their submenus), on the tool bars and
// under a shortcut of the window.
QList<QAction*> ReachableActions(Tviewer_main& window) {
    QList<QAction*> reachable;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu())
                collect(action->menu()->actions());
            else if (!action->isSeparator() && !reachable.contains(action))
                reachable << action;
        }
    };
    collect(window.menuBar()->actions());
    // The zoom box is a widget of its own, not a command.
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action) &&
                !reachable.contains(action))
                reachable << action;
    for (QAction* action : window.actions())
        if (!action->shortcut().isEmpty() && !reachable.contains(action))
            reachable << action;
    return reachable;
}

QSet<QString> TemplateMessageIds() {
    QFile file(QStringLiteral(VIEWER_TRANSLATION_TEMPLATE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // A long id continues on the lines after its "msgid" line; quotes in it are escaped.
    QSet<QString> ids;
    QByteArray id;
    bool inId = false;
    const auto quoted = [](const QByteArray& line) {
        const QByteArray text = line.mid(line.indexOf('"') + 1).chopped(1);
        return QByteArray(text).replace("\\\"", "\"");
    };
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("msgid \"")) {
            id = quoted(line);
            inId = true;
        } else if (inId && line.startsWith('"')) {
            id += quoted(line);
        } else if (inId) {
            ids << QString::fromUtf8(id);
            inId = false;
        }
    }
    return ids;
}

using OperationTimes = std::vector<std::pair<TDateTime, TDateTime>>;
OperationTimes TimesOf(const TviewerData& data) {
    OperationTimes times;
    for (const TviewerDataAG* ag : *data.Arbeitsgaenge)
        times.emplace_back(ag->StartIst, ag->resultEndTime);
    return times;
}

// Runs check once, at the first refresh of the status window while work of the given kind holds
// the plan (and, with needsCancel, a cancel button is offered): the work is held there until
// check returns.
class HeldWork {
public:
    HeldWork(Tviewer_main& window, TviewerBusyWork work, bool needsCancel,
             std::function<void()> check) {
        viewerLog().SetRefreshInterval(0);
        connection_ = QObject::connect(&viewerLog(), &Tviewer_log::refreshRequested,
                                       [&window, work, needsCancel, check, this] {
                                           if (ran || window.session().busy().work() != work ||
                                               (needsCancel && !viewerLog().procCancel()))
                                               return;
                                           ran = true;
                                           check();
                                       });
    }
    ~HeldWork() {
        QObject::disconnect(connection_);
        viewerLog().SetRefreshInterval(Tviewer_log::DefaultRefreshIntervalMs);
    }
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

    bool ran = false;

private:
    QMetaObject::Connection connection_;
};

class BusyWindow : public testing::Test {
protected:
    BusyWindow() {
        window.resize(1200, 800);
        window.show();
        EXPECT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    }

    // Every way in is refused and the plan's operation times stay as they are.
    void ExpectEverythingRefused() {
        const OperationTimes before = TimesOf(*viewerData);
        QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        for (const char* id :
             {"Importieren1", "Schlieen1", "MenuItemStandardExport", "MenuItemRunForwardSched",
              "MenuItemRunBackSched", "ButtonRunSim", "ShortCutRunSim"}) {
            EXPECT_FALSE(window.CommandAction(id)->isEnabled()) << id;
            EXPECT_EQ(window.commandRunner().Run(id), TviewerCommandOutcome::refused) << id;
        }
        QWidget* bars = window.viewTabs().resourceFrame().PaintMain();
        QTest::mousePress(bars, Qt::LeftButton, Qt::NoModifier, {300, 12});
        QTest::mouseMove(bars, {420, 12});
        QTest::mouseRelease(bars, Qt::LeftButton, Qt::NoModifier, {420, 12});
        EXPECT_FALSE(window.viewTabs().isEnabled());
        EXPECT_FALSE(window.close()); // and the window stays
        EXPECT_EQ(TimesOf(*viewerData), before);
    }

    // Every command shows what its own rule says again.
    void ExpectEverythingOpenAgain() {
        EXPECT_FALSE(window.session().busy().busy());
        EXPECT_TRUE(window.viewTabs().isEnabled());
        for (const TviewerCommand& command : window.commands().commands())
            EXPECT_EQ(window.CommandAction(command.id)->isEnabled(),
                      CommandVisible(command) && (!command.enabled || command.enabled()))
                << command.id.toStdString();
        EXPECT_TRUE(window.CommandAction("Importieren1")->isEnabled());
    }

    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{QStringList{}};
};
} // namespace

TEST(Commands, EveryReachableCommandHasOneIdATranslatableCaptionAndItsOwnShortcut) {
    TestProgramFolder program;
    Tviewer_main window({});
    const QSet<QString> messageIds = TemplateMessageIds();
    const QList<QAction*> actions = ReachableActions(window);
    ASSERT_GE(actions.size(), 12);
    QSet<QString> ids;
    QSet<QString> shortcuts;
    for (QAction* action : actions) {
        const QString id = action->objectName();
        const TviewerCommand* command = window.commands().Find(id);
        ASSERT_NE(command, nullptr) << action->text().toStdString();
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids << id;
        EXPECT_TRUE(messageIds.contains(QString::fromUtf8(command->caption)))
            << id.toStdString() << ": " << command->caption;
        if (!command->shortcut.isEmpty()) {
            EXPECT_FALSE(shortcuts.contains(command->shortcut)) << command->shortcut.toStdString();
            shortcuts << command->shortcut;
        }
    }
    EXPECT_TRUE(ids.contains("MenuItemRunBackSched") && ids.contains("ShortCutRunSim"));
    EXPECT_THROW(window.commands().Register({.id = "Importieren1", .run = [] {}}),
                 EInvalidOperation);
}

TEST_F(BusyWindow, DuringASimulationRunEverythingButCancellingIsRefused) {
    HeldWork held(window, TviewerBusyWork::simulationRun, false, [this] {
        ExpectEverythingRefused();
        EXPECT_GT(viewerData->Arbeitsgaenge->Count(), 0);
        // The run offers no cancel point: the cancel command is open but has nothing to do.
        EXPECT_FALSE(window.CommandAction("ButtonCancel")->isEnabled());
    });

    EXPECT_TRUE(window.simulation().RunSimulation(0, false));

    EXPECT_TRUE(held.ran);
    ExpectEverythingOpenAgain();
    EXPECT_NE(viewerData->lastSimStart, 0);
}

TEST_F(BusyWindow, DuringALoadEverythingIsRefusedAndCancellingEndsTheLoad) {
    ScriptedDialogs dialogs;
    HeldWork held(window, TviewerBusyWork::load, true, [this] {
        ExpectEverythingRefused();
        EXPECT_EQ(window.commandRunner().Run("ButtonCancel"), TviewerCommandOutcome::done);
    });
    TviewerOpenDataSetArgs args;
    args.fileName = CopySamplePlan(planFolder);

    EXPECT_EQ(window.OpenDataSet(args), TviewerLoadOutcome::cancelled);

    EXPECT_TRUE(held.ran);
    ExpectEverythingOpenAgain();
}

TEST_F(BusyWindow, ACommandThatFailsIsReportedAndLeavesNothingBusy) {
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    LogLineCapture log;
    window.commands().Register({.id = "FailingCommand", .run = [this] {
                                    const TviewerBusyScope scope(window.session().busy(),
                                                                 TviewerBusyWork::wholePlanPass);
                                    throw EViewerError(QStringLiteral("Die Datei fehlt."));
                                }});
    EXPECT_EQ(window.commandRunner().Run("FailingCommand"), TviewerCommandOutcome::failed);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Die Datei fehlt.");
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(log.lines.filter("Die Datei fehlt.").size() == 1)
        << log.lines.join('|').toStdString();
    ExpectEverythingOpenAgain();
}

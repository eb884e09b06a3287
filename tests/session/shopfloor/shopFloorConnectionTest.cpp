// The main window's side of the shop-floor connections with a thread factory of the test's
// own: lights, hints, the status click, applying, and the lights' menu commands.
#include "session/shopfloor/shopFloorConnection.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/operation/dataShopFloor.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "session/shopfloor/messageRows.h"
#include "support/logLineCapture.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Light = TviewerLightColor;
using State = TviewerDBConnectState;

TEST(ShopFloorLights, FollowTheStateAndTheMessagesWaiting) {
    // The first light shows the connection, the second the messages waiting. Starting shows yellow
    // even though the state is still offline, and an error does not put out the light for messages
    // that have already come.
    struct Case {
        bool starting;
        State state;
        int count;
        TviewerShopFloorLights lights;
    } cases[] = {
        {true, State::vdbOffline, 0, {Light::yellow, Light::buttonFace}},
        {false, State::vdbConnected, 0, {Light::green, Light::buttonFace}},
        {false, State::vdbConnected, 3, {Light::green, Light::green}},
        {false, State::vdbError, 1, {Light::red, Light::green}},
        {false, State::vdbOffline, 0, {Light::buttonFace, Light::buttonFace}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopFloorLights(c.starting, c.state, c.count), c.lights) << int(c.state);
}

TEST(ShopFloorLights, HintsBreakLinesWithLineFeedAndCarriageReturn) {
    // With nothing waiting the hint does not invite a click, as there is nothing to process.
    EXPECT_EQ(ShopFloorDataHint(TviewerShopFloorKind::bde, 0), "Keine neuen BDE-Daten vorhanden.");
    EXPECT_EQ(ShopFloorDataHint(TviewerShopFloorKind::mde, 2),
              "Anzahl neuer MDE-Daten: 2\n\r\n\rKlicken zum Verarbeiten der MDE-Daten.\n\r"
              "Klicken mit rechter Maustaste für weitere Optionen.");
    EXPECT_EQ(ShopFloorStatusHint(State::vdbOffline, "srv", 0, {}), "Nicht verbunden.");
    // Compared up to the time of the last poll, so the test does not depend on how that is
    // written.
    EXPECT_TRUE(ShopFloorStatusHint(State::vdbConnected, "srv", 46000.5, {})
                    .startsWith("Verbunden mit srv\n\rLetzte Abfrage: "));
}

// After an error the German sentence comes first, the driver's text after "Fehlermeldung:",
// cut where a driver answers at length, never inside a character, and marked with its length.
TEST(ShopFloorLights, TheErrorHintSaysWhatFailedBeforeTheDriversText) {
    // Stands for the sentence that the connection puts before what the driver said.
    const QString sentence = QStringLiteral("Die BDE-Daten konnten nicht abgefragt werden.");
    // The cut is at 600, so this text has 650 units, the number the mark in the hint must give.
    const QString endless(driverTextShownMax + 50, u'x');
    // A character of two UTF-16 units that straddles the cut.
    const QString straddling = QString(driverTextShownMax - 1, u'x') + QStringLiteral("😀yz");
    // The first case also shows the driver's text trimmed at both ends, the second that the
    // heading is dropped along with an empty text. In the last, 599 + 2 + 2 makes 603 units;
    // cutting at 600 would split the pair, so the text ends at 599.
    const struct {
        QString driverText;
        QString hint;
    } cases[] = {
        {QStringLiteral(" Login failed\n"), sentence + "\n\r\n\rFehlermeldung:\n\rLogin failed"},
        {QString(), sentence},
        {endless, sentence + "\n\r\n\rFehlermeldung:\n\r" + endless.left(driverTextShownMax) +
                      " … [gekürzt, 650 Zeichen]"},
        {straddling, sentence + "\n\r\n\rFehlermeldung:\n\r" +
                         QString(driverTextShownMax - 1, u'x') + " … [gekürzt, 603 Zeichen]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopFloorStatusHint(State::vdbError, "srv", 0, {sentence, c.driverText}), c.hint)
            << c.driverText.size();
}

TEST(ShopFloorLights, AStatusClickStopsStartsOrAsks) {
    // The second argument tells whether there is a source to connect to. Offline without one asks
    // instead of starting, and an error asks even with one, so that the planner sees what went
    // wrong.
    EXPECT_EQ(StatusClickAction(State::vdbConnected, true), TviewerStatusClick::stop);
    EXPECT_EQ(StatusClickAction(State::vdbOffline, true), TviewerStatusClick::start);
    EXPECT_EQ(StatusClickAction(State::vdbOffline, false), TviewerStatusClick::ask);
    EXPECT_EQ(StatusClickAction(State::vdbError, true), TviewerStatusClick::ask);
}

// A thread that runs nowhere: the test reports for it, from wherever it likes.
class FakeThread final : public TviewerPollThread {
public:
    // In the initialiser the name in the brackets is the parameter, which is moved into the member
    // of the same name.
    FakeThread(QStringList& journal, TviewerShopFloorReportProc report,
               std::function<bool()> firstQuery)
        : report(std::move(report)), journal_(journal), firstQuery_(std::move(firstQuery)) {}
    // The connection owns the thread, so this entry marks the moment at which it lets the thread
    // go.
    ~FakeThread() override { journal_ << "stopped"; }
    // The test answers whether the first poll has come.
    bool FirstQueryDone() const override { return firstQuery_(); }
    // A fixed time that a restart must hand back to the factory as the start of its next poll.
    TDateTime LastQueryTime() const override { return 46000.25; }

    // Public so that a test can report through it, or keep a copy that outlives the thread.
    TviewerShopFloorReportProc report;

private:
    // Belongs to the factory, which must therefore outlive the threads it hands out.
    QStringList& journal_;
    std::function<bool()> firstQuery_;
};

// Stands in for the ERP side. Starts, stops and calendar reads go into one journal, so a test can
// check their order and not just that they happened.
class FakeFactory final : public TviewerPollThreadFactory {
public:
    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig&, TDateTime lastQuery,
                                                      bool waitFirst, TviewerBDEmessageList& list,
                                                      TviewerShopFloorReportProc report) override {
        journal << QStringLiteral("start BDE %1 %2").arg(lastQuery, 0, 'f', 2).arg(waitFirst);
        if (waitFirst) { // its first poll found a booking
            auto message = std::make_unique<TviewerBDEmessage>();
            message->AGoriginalID = "A1-10";
            message->BookingDate = 46000.3;
            message->Flags = BDEflagsFromText(u"B");
            // The list is shared with the polling side, so a message goes in under its lock, as
            // from a real thread. The lock is released at the end of this block, before the
            // connection goes on to read the list.
            TviewerMessageGuard guard(list.Lock());
            list.Add(std::move(message));
        }
        // Without a firstQuery of the test's own, the answer is waitFirst itself: a load that
        // waits finds its poll done at the first look. It is captured by value because the thread
        // keeps the function after this call returns.
        auto thread = std::make_unique<FakeThread>(
            journal, std::move(report),
            firstQuery ? firstQuery : std::function<bool()>([waitFirst] { return waitFirst; }));
        // Does not own the thread: the pointer is good until the connection stops or replaces it.
        last = thread.get();
        return thread;
    }
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig&, TDateTime,
                                                      TviewerMDEnavMessageList&,
                                                      TviewerShopFloorReportProc report) override {
        journal << "start MDE";
        auto thread =
            std::make_unique<FakeThread>(journal, std::move(report), [] { return false; });
        last = thread.get();
        return thread;
    }
    void ReImportCalendarEntry(TviewerData&, const TConfig&,
                               TviewerDataRessource& resource) override {
        // Noted before the error is raised, so that a failed read appears in the journal too.
        journal << "calendar " + resource.originalID;
        if (resource.originalID == failingCalendar)
            throw EViewerError("NAV antwortet nicht");
    }

    // The recording host writes here as well, which places redraws and calendar reads in one
    // sequence.
    QStringList journal;
    FakeThread* last = nullptr;
    std::function<bool()> firstQuery; // of the operating-data threads; unset: at once

    QString failingCalendar; // its re-import raises
};

// Plays the main window: it keeps what it is told to show and answers whether the plan is busy.
class RecordingShopFloorHost final : public TviewerShopFloorHost {
public:
    explicit RecordingShopFloorHost(QStringList& journal) : journal_(journal) {}
    // Keeps the latest lights of either kind, so a test should drive one connection at a time when
    // it checks them.
    void ShowLights(TviewerShopFloorKind, TviewerShopFloorLights shown) override { lights = shown; }
    void AfterBDEapplied() override { ++bdeApplied; }
    void AfterMDEapplied(bool fullRedraw) override {
        mdeApplied << fullRedraw;
        // Written to the factory's journal, where the redraw must come after the calendars it is
        // to show.
        journal_ << (fullRedraw ? "full redraw" : "titles redrawn");
    }
    bool PlanBusy() const override { return planBusy; }
    // A text in return means that the sound could not be played. This host fails each time,
    // whatever the file, so no test depends on a sound device.
    QString PlayNewMessageSound(TviewerBDEsound, const QString& soundFile) override {
        ++sounds;
        return "Die Datei " + soundFile + " wurde nicht gefunden.";
    }
    void ShowConnectionFailure(const QString& text) override { failures << text; }

    TviewerShopFloorLights lights;
    QStringList failures; // shown on the status line
    bool planBusy = false;
    int bdeApplied = 0;
    QList<bool> mdeApplied;
    int sounds = 0;

private:
    QStringList& journal_;
};

TviewerShopFloorReport Report(State state, int count, bool sound = false,
                              const QString& error = QString()) {
    // The count is what the report claims; no message is put into a list here.
    TviewerShopFloorReport report;
    report.DBstate = state;
    report.ResultCount = count;
    report.newMessagesSound = sound;
    report.ErrorText = error;
    return report;
}

// Runs the queued reports.
void Deliver() {
    // A report is taken up on the event loop and not inside the call that makes it, so its effects
    // can be checked after this and not before.
    QCoreApplication::processEvents();
}

class ShopFloorConnection : public testing::Test {
protected:
    ShopFloorConnection() {
        // The connections below are already built when this body runs. They see these settings,
        // and those a test changes later, because they look them up when they need them.
        config.BDEtype = TviewerBDEtype::bdeText;
        config.MDEtype = TviewerMDEtype::mdeNavision;
        config.ERPtype = TviewerERPType::erpNavision;
        ag10.t_e = 0.1;
        ag10.offeneMenge = 5;
    }

    // Members are destroyed from the bottom up: the connections go first and stop their threads,
    // which still write to the factory's journal, and the plan goes last.
    PlanFixture plan;
    TConfig& config = plan.settings.config;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    FakeFactory factory;
    RecordingShopFloorHost host{factory.journal};
    TviewerBDEconnection bde{plan.data, config, factory, host, nullptr};
    TviewerMDEconnection mde{plan.data, config, factory, host};
};

TEST_F(ShopFloorConnection, TheLoadWaitsForTheFirstPollAndAppliesIt) {
    // Makes the factory queue a booking and report its first poll as done, so Start() returns with
    // the booking already applied.
    config.BDEwaitFirstQuery = true;
    bde.Start();
    // The 0.00 is the time of the last poll: a first start has none to continue from.
    EXPECT_EQ(factory.journal, QStringList{"start BDE 0.00 1"});
    EXPECT_DOUBLE_EQ(ag10.TimingExtras().Angestempelt, 46000.3);
    EXPECT_EQ(host.bdeApplied, 1);
    // Still yellow because no report has come from the thread yet. The data light is off since the
    // one booking has been applied.
    EXPECT_EQ(host.lights, (TviewerShopFloorLights{Light::yellow, Light::buttonFace}));
}

// The wait for the first poll runs the event loop in steps: the thread's reports colour the
// lights meanwhile, the status window offers "Abbrechen", and the wait ends when the poll
// comes, when the steps run out, or at once when the planner cancels.
TEST_F(ShopFloorConnection, TheLoadWaitsForTheFirstPollOnTheEventLoopUntilItComesOrIsCancelled) {
    // The numbers count how often the wait asks for the first poll, beginning at 1, so 0 never
    // matches.
    struct Case {
        const char* name;
        int comesAtAsk;  // 0: never
        int cancelAtAsk; // 0: never
        int asks;
        bool applied;
    } cases[] = {
        {"comes", 4, 0, 4, true},
        {"too late", 0, 0, 11, false}, // one second: ten steps of 100 ms, looked at eleven times
        {"cancelled", 0, 3, 3, false},
    };
    ManualTimers timers;
    // Lets the waiting steps run out without real time passing.
    timers.expiresOnEventLoop = true;
    config.BDEwaitFirstQuery = true;
    // In seconds.
    config.IVSmaxWaitFirst = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineCapture log;
        // The cases share one plan and one connection, so the stamp, the messages left by a wait
        // given up and the host's count are reset.
        ag10.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 0);
        bde.ClearMessages();
        host.bdeApplied = 0;
        int asks = 0;
        bool cancelOffered = true;
        // Refers to the counters of this pass, so it must be set anew before each Start().
        factory.firstQuery = [&] {
            ++asks;
            cancelOffered = cancelOffered && viewerLog().procCancel() != nullptr;
            // The second ask leaves even the shortest case, with three asks, one more step of the
            // event loop to deliver the report. The join makes sure that the report is queued by
            // then.
            if (asks == 2) // reported from the thread while the load waits
                std::thread([&] { factory.last->report(Report(State::vdbConnected, 1)); }).join();
            if (asks == c.cancelAtAsk)
                viewerLog().ButtonCancelClick();
            return asks == c.comesAtAsk;
        };
        bde.Start();
        EXPECT_EQ(asks, c.asks);
        EXPECT_TRUE(cancelOffered);
        // The offer to cancel must end with the wait, however that came out.
        EXPECT_EQ(viewerLog().procCancel(), nullptr);
        EXPECT_EQ(host.lights.status, Light::green);
        EXPECT_EQ(host.bdeApplied, c.applied ? 1 : 0);
        // The booking is in the list in all three cases; a wait given up leaves it there
        // unapplied.
        EXPECT_EQ(ag10.TimingExtras().Angestempelt > 0, c.applied);
        // Cancelling logs the same line as running out of time.
        EXPECT_EQ(log.HasLine({"Antwort vom Server dauert zu lange."}), !c.applied);
        EXPECT_TRUE(bde.Running()); // a wait given up leaves the thread polling
    }
}

TEST_F(ShopFloorConnection, ReportsColourTheLightsAndAReportOfAStoppedThreadIsDropped) {
    LogLineCapture log;
    config.BDEwaitFirstQuery = false;
    config.BDEsound = TviewerBDEsound::vbsFile;
    config.BDEsoundFile = "/nirgends/neu.wav";
    bde.Start();
    FakeThread* thread = factory.last;
    // Reports from a second thread, as a real poll does. Joining it first means that Deliver()
    // finds the report queued.
    std::thread([&] { thread->report(Report(State::vdbConnected, 2, true)); }).join();
    Deliver();
    EXPECT_EQ(host.lights, (TviewerShopFloorLights{Light::green, Light::green}));
    // Taken from the report: the message list is empty here, as the factory adds a booking just
    // for a start that waits.
    EXPECT_EQ(bde.ResultCount(), 2);
    EXPECT_EQ(host.sounds, 1);
    // The sound failed: the log says why, once, and there is no second try.
    thread->report(Report(State::vdbConnected, 3, true));
    Deliver();
    EXPECT_EQ(host.sounds, 1);
    EXPECT_EQ(log.lines
                  .filter("Der Ton für neue BDE-Meldungen konnte nicht abgespielt werden: "
                          "Die Datei /nirgends/neu.wav wurde nicht gefunden. Neue "
                          "BDE-Meldungen kommen ab jetzt ohne Ton.")
                  .size(),
              1);

    // Copied because the click destroys the thread along with its member. The copy plays a report
    // that was under way when the thread stopped.
    TviewerShopFloorReportProc lateReport = thread->report;
    bde.StatusClick(); // connected: stops
    EXPECT_EQ(factory.journal.last(), "stopped");
    EXPECT_EQ(host.lights.status, Light::buttonFace);
    lateReport(Report(State::vdbConnected, 9));
    Deliver();
    // The late report must not bring the connection back: neither its state nor its 9 messages
    // count any more.
    EXPECT_EQ(bde.DBstate(), State::vdbOffline);
    // A restart continues where the last poll began.
    bde.StatusClick();
    // The time comes from the stopped thread's LastQueryTime(), so bookings made in between are
    // not missed.
    EXPECT_EQ(factory.journal.last(), "start BDE 46000.25 0");
}

TEST_F(ShopFloorConnection, AnErrorAsksAndNeinStopsWhileJaRestarts) {
    ScriptedDialogs dialogs;
    bde.Start();
    factory.last->report(Report(State::vdbError, 0, false, "kaputt"));
    Deliver();
    EXPECT_EQ(host.lights.status, Light::red);
    // The answer has to be laid ready before the click, since the question is asked and answered
    // within it.
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    bde.StatusClick();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains("\n\r\n\rkaputt\n\r\n\rMöchten Sie erneut"));
    EXPECT_FALSE(bde.Running());
    // Offline with no operating-data source: "Ja" has nothing to restart.
    config.BDEtype = TviewerBDEtype::bdeNone;
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    bde.StatusClick();
    EXPECT_FALSE(bde.Running());
    config.BDEtype = TviewerBDEtype::bdeText;
    // Offline with a source again, so the click starts at once and no answer is laid ready.
    bde.StatusClick();
    EXPECT_TRUE(bde.Running());
}

// A driver may answer at any length: the log, the status line and the question after the
// error show its text cut as the hint does.
TEST_F(ShopFloorConnection, ADriversLongTextIsCutInTheLogTheStatusLineAndTheQuestion) {
    LogLineCapture log;
    ScriptedDialogs dialogs;
    bde.Start();
    // 650 units, 50 more than are shown.
    const QString endless(driverTextShownMax + 50, u'x');
    factory.last->report(Report(State::vdbError, 0, false, endless));
    Deliver();
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    bde.StatusClick();
    const QString shown = endless.left(driverTextShownMax) + " … [gekürzt, 650 Zeichen]";
    // Checked before the first entries are used below; one report must give one failure on the
    // status line.
    ASSERT_EQ(host.failures.size(), 1);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    const QStringList said = {host.failures[0], log.lines.filter("Fehlermeldung:").join(u'\n'),
                              dialogs.Questions()[0].text};
    for (const QString& text : said) {
        // Two checks, because a place that showed the whole text would contain the cut beginning
        // as well.
        EXPECT_TRUE(text.contains(shown)) << text.size();
        EXPECT_FALSE(text.contains(endless)) << text.size();
    }
}

TEST_F(ShopFloorConnection, MachineStatesApplyAtOnceOnlyWhenTheSettingsSaySo) {
    // The messages name the centre just M1, so applying them has to find the resource behind the
    // prefixed ID.
    m1.originalID = "0__M1"; // a NAV work centre
    // The ID was changed after the resource had joined the list, so the list is put in order again
    // before anything is looked up in it.
    plan.data.Ressourcen->SortByOriginalID();
    auto addState = [&] {
        auto message = std::make_unique<TviewerMDEnavMessage>();
        message->resOriginalID = "M1";
        message->flagOriginalID = "RUN";
        TviewerMessageGuard guard(mde.Messages().Lock());
        mde.Messages().Add(std::move(message));
    };
    // Two states and one report: applied at once, both are gone and the host hears of it a single
    // time. Otherwise both stay, counted and lit, for the planner to click.
    for (const bool immediately : {false, true}) {
        config.navProcessImmediately = immediately;
        mde.Start();
        addState();
        addState();
        factory.last->report(Report(State::vdbConnected, 2));
        Deliver();
        EXPECT_EQ(mde.ResultCount(), immediately ? 0 : 2);
        EXPECT_EQ(host.lights.data, immediately ? Light::buttonFace : Light::green);
        EXPECT_EQ(host.mdeApplied.size(), immediately ? 1 : 0);
        // Removes the two states left by the first pass, so that the second starts with its own.
        mde.ClearMessages();
    }
    // While a run holds the plan the states wait, lit, for the first report after it.
    host.mdeApplied.clear();
    // navProcessImmediately is still true from the last pass, so the busy plan is the one thing
    // that holds the states back.
    host.planBusy = true;
    addState();
    factory.last->report(Report(State::vdbConnected, 1));
    Deliver();
    EXPECT_EQ(host.lights.data, Light::green);
    EXPECT_TRUE(host.mdeApplied.isEmpty());
    host.planBusy = false;
    // No new state was added: this report applies the one that has been waiting since the run.
    factory.last->report(Report(State::vdbConnected, 1));
    Deliver();
    EXPECT_EQ(mde.ResultCount(), 0);
    EXPECT_EQ(host.mdeApplied.size(), 1);
}

// Machine states of two NAV work centres: RUN and IDLE run, DOWN blocks.
class MachineStates : public ShopFloorConnection {
protected:
    MachineStates() {
        m1.originalID = "0__M1";
        m2.originalID = "0__M2";
        plan.data.Ressourcen->SortByOriginalID();
        // Two codes that do not block are needed to tell a mere change of state from a change of
        // blocking.
        for (const auto& [code, blocked] :
             {std::pair{"RUN", false}, {"IDLE", false}, {"DOWN", true}}) {
            auto state = std::make_unique<TviewerDataMDEflag>(plan.data.MDEflags.get());
            state->originalID = code;
            state->isBlocked = blocked;
            plan.data.MDEflags->AppendUnsorted(std::move(state));
        }
        // Appended unsorted above, so the list is sorted before the lookup by ID in the next line.
        plan.data.MDEflags->SortByOriginalID();
        // Both machines begin unblocked, so DOWN changes the blocking and IDLE does not.
        m1.MDEflag = m2.MDEflag = plan.data.MDEflags->GetItemByOrigID("RUN");
    }

    // Applies the states as they came, "M1:DOWN" each.
    void Apply(const QStringList& states) {
        // The text before the colon is the resource, the text after it the state.
        for (const QString& entry : states) {
            auto message = std::make_unique<TviewerMDEnavMessage>();
            message->resOriginalID = entry.section(':', 0, 0);
            message->flagOriginalID = entry.section(':', 1);
            TviewerMessageGuard guard(mde.Messages().Lock());
            mde.Messages().Add(std::move(message));
        }
        mde.Start();
        // Cleared after the start, so that the start itself, and the stop of a thread from an
        // earlier call, stay out of what the test compares.
        factory.journal.clear();
        factory.last->report(Report(State::vdbConnected, int(states.size())));
        Deliver();
    }

    // Joins the base fixture's plan, which is complete by the time this member is set up.
    TviewerDataRessource& m2 = plan.build.Resource("M2");
};

TEST_F(MachineStates, AChangedBlockingReadsTheCalendarOnceBeforeTheFullRedraw) {
    // In the first case M1 is blocked and freed again within one batch, yet its calendar is read
    // once, and M2 needs no read. Without a change of blocking, or with the setting off, redrawing
    // the titles is enough.
    struct Case {
        bool reImportSetting;
        QStringList states;
        QStringList journal;
    } cases[] = {
        {true, {"M1:DOWN", "M1:RUN", "M2:IDLE"}, {"calendar 0__M1", "full redraw"}},
        {true, {"M1:IDLE", "M2:IDLE"}, {"titles redrawn"}},
        {false, {"M1:DOWN"}, {"titles redrawn"}},
    };
    config.navProcessImmediately = true;
    for (const Case& c : cases) {
        config.navReImportCalendarEntry = c.reImportSetting;
        // Back to RUN before each case, since the blocking is compared with what the case before
        // left behind.
        m1.MDEflag = m2.MDEflag = plan.data.MDEflags->GetItemByOrigID("RUN");
        Apply(c.states);
        EXPECT_EQ(factory.journal, c.journal) << c.states.join(' ').toStdString();
    }
}

TEST_F(MachineStates, ACalendarNavCannotDeliverIsLoggedAndTheOthersAreStillRead) {
    LogLineCapture log;
    config.navProcessImmediately = true;
    // The ID as the plan has it, with its prefix, because the re-import is given the resource and
    // not the message.
    factory.failingCalendar = "0__M1";
    Apply({"M1:DOWN", "M2:DOWN"});
    // The failed read is in the journal too. It stops neither the second calendar nor the redraw.
    EXPECT_EQ(factory.journal, (QStringList{"calendar 0__M1", "calendar 0__M2", "full redraw"}));
    EXPECT_TRUE(log.HasLine({"Kalenderposten der Ressource 0__M1", "NAV antwortet nicht"}));
    // The state itself is kept although the calendar could not be read.
    EXPECT_TRUE(m1.MDEflag->isBlocked);
}

TEST_F(ShopFloorConnection, TheDebugFilesGoToTheFolderAndComeBackWithTheThreadStopped) {
    QTemporaryDir folder;
    {
        QFile file(folder.filePath("BDEmessages.qmf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In code page 1252, where FC is the ü. The last line has a time of all zeros and is left
        // out, which makes two messages of three.
        file.write("A1-10##20251209100000#7#G\xfcnther#1#0#B\r\nXX##20251209100000#7#x#1#0#M\r\n"
                   "YY##00000000000000#7#x#1#0#M\r\n");
    }
    bde.Start();
    // Stops the thread first, so that no poll adds to the messages from the file.
    bde.ImportMessages(folder.path());
    EXPECT_FALSE(bde.Running());
    EXPECT_EQ(bde.ResultCount(), 2);
    EXPECT_EQ(host.lights.data, Light::green);
    EXPECT_EQ(bde.Messages()[0]->persName, "Günther");

    // The window's rows: the unknown operation red, or left out.
    const QList<TviewerMessageRow> all = BDEmessageRows(bde.Messages(), true, 2);
    ASSERT_EQ(all.size(), 2);
    EXPECT_FALSE(all[0].operationMissing);
    EXPECT_TRUE(all[1].operationMissing);
    EXPECT_EQ(all[0].texts[8], "Bearbeiten");
    EXPECT_EQ(all[0].texts[9], "1,00");
    // The counter shows that the rows are built under one lock: a thread cannot change the list
    // between two rows.
    const int before = bde.Messages().Lock().Acquisitions();
    const QList<TviewerMessageRow> found = BDEmessageRows(bde.Messages(), false, 2);
    EXPECT_EQ(bde.Messages().Lock().Acquisitions(), before + 1);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].texts[0], "1");
    // The operation was looked up and the message marked so, even though its row is left out.
    EXPECT_TRUE(bde.Messages()[1]->AGsearched);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    bde.ExportMessages(folder.path());
    EXPECT_EQ(dialogs.Questions().back().text, "Export durchgeführt.");
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    // Asks before it deletes; the answer laid ready above makes it return true.
    EXPECT_TRUE(bde.DeleteMessages());
    EXPECT_EQ(bde.ResultCount(), 0);
    EXPECT_EQ(host.lights.data, Light::buttonFace);
}

} // namespace

// The generic value window offscreen: what each routine proposes, what OK, "Abbrechen" and a
// refused entry give back, the window's height with and without the warning, and its width for
// a long title.
#include "ui/dialogs/valueDialogs.h"

#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/scriptedDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QTimeEdit>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the window once it shows modally (when its show event has been handled, never
// by time), then closes it with OK or "Abbrechen".
class WhenShown final : public QObject {
public:
    // The filter has to be in place before the edit routine runs, because that call returns only
    // after the window has closed. A script is therefore created first, on the window that
    // `dialogs` hands out, and joins the end of the queue.
    WhenShown(TviewerValueDialogWindows& dialogs, bool ok,
              std::function<void(Tviewer_changeValue&)> act = {})
        : window_(dialogs.Window()), ok_(ok), act_(std::move(act)) {
        window_.installEventFilter(this);
        waiting().push_back(this);
    }
    // A script whose window never opened is still in the queue. Erasing it keeps the static queue
    // from pointing at a destroyed object in the next test; for a script already taken off,
    // std::erase finds nothing.
    ~WhenShown() override {
        window_.removeEventFilter(this);
        std::erase(waiting(), this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Each showing is for the oldest waiting script; filters run newest first, so the one
        // that acts is the last to see the event.
        if (event->type() == QEvent::Show && waiting().front() == this) {
            // Taken off before `act` runs, so the next showing belongs to the next script.
            waiting().pop_front();
            // The queued call runs from the event loop once the show event is done; closing the
            // window here would happen in the middle of its being shown. The lambda uses `this`,
            // so the script must live until the modal call returns, which a local declared before
            // that call does.
            QMetaObject::invokeMethod(
                &window_,
                [this] {
                    if (act_)
                        act_(window_);
                    // For a script whose `act` had an entry refused, this is the second attempt to
                    // close, now with the corrected value.
                    ok_ ? window_.accept() : window_.reject();
                },
                Qt::QueuedConnection);
        }
        // The event is only watched: returning true would keep it from the window.
        return false;
    }

private:
    // The destructor still uses the window, so a script must go before the dialogs object that
    // provides it. Declaring `dialogs` first in each test gives that order.
    Tviewer_changeValue& window_;
    bool ok_;
    std::function<void(Tviewer_changeValue&)> act_;
    // One queue for all scripts, since every script has to know whether an older one is still
    // waiting.
    static std::deque<WhenShown*>& waiting() {
        static std::deque<WhenShown*> scripts;
        return scripts;
    }
};

} // namespace

TEST(ValueDialogs, ARefusedEntryKeepsTheWindowOpenWithTheEntrySelected) {
    // The value proposed is 7 in every case. A cancelled window therefore gives 7, even after a
    // refusal, while OK after a refusal gives the 3 typed second. "1,5" appears twice: refused as
    // a whole number, accepted as a plain one.
    const struct {
        const char* name;
        bool whole;
        const char* typed;
        bool ok;
        double result;
        const char* error; // the refusal of `typed`, after which "3" is typed
    } cases[] = {
        {"whole", true, "12", true, 12, nullptr},
        {"whole, not whole", true, "zwei Std", true, 3,
         "zwei Std ist keine gültige Eingabe. Bitte geben Sie eine ganze Zahl ein."},
        {"whole, cancelled", true, "12", false, 7, nullptr},
        {"whole, refused, then cancelled", true, "1,5", false, 7,
         "1,5 ist keine gültige Eingabe. Bitte geben Sie eine ganze Zahl ein."},
        {"number", false, "1,5", true, 1.5, nullptr},
        {"number, no number", false, "x", true, 3,
         "x ist keine gültige Eingabe. Bitte geben Sie eine Zahl ein."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs boxes;
        // An answer is scripted only where a refusal is expected, and the number of questions is
        // compared below, so a needless message fails the case too.
        if (c.error)
            boxes.AnswerMessageDlg(TModalResult::mrOk);
        TviewerValueDialogWindows dialogs;
        QString proposed;
        bool keptOpen = false;
        QString selected;
        WhenShown shown2(dialogs, c.ok, [&](Tviewer_changeValue& window) {
            proposed = window.EditValue->text();
            window.EditValue->setText(QString::fromUtf8(c.typed));
            if (!c.error)
                return;
            // This accept() is the one that gets refused. Visibility and selection are read
            // straight after it, before "3" replaces the text and with it the selection.
            window.accept();
            keptOpen = window.isVisible();
            selected = window.EditValue->selectedText();
            window.EditValue->setText(QStringLiteral("3"));
        });
        const double result = c.whole ? dialogs.EditIntegerValue("Menge", "Neue Menge:", 7, false)
                                      : dialogs.EditFloatValue("Menge", "Neue Menge:", 7, false);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(proposed, "7");
        EXPECT_EQ(boxes.Questions().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(boxes.Questions()[0].text, QString::fromUtf8(c.error));
            EXPECT_TRUE(keptOpen);
            EXPECT_EQ(selected, QString::fromUtf8(c.typed));
        }
    }
}

TEST(ValueDialogs, ADateTheCheckRefusesKeepsTheWindowOpen) {
    ScriptedDialogs boxes;
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    // The limit is noon and the proposal 16:00. The script first sets 11:00, which the check
    // refuses, then 14:00, which it accepts; the result keeps the proposal's date.
    const TDateTime start = DateTimeAt(2025, 3, 3, 12);
    // The check answers with the text to show, and an empty string means that the date is
    // accepted.
    const auto afterStart = [start](TDateTime end) {
        return end > start ? QString() : QStringLiteral("zu früh");
    };
    TviewerValueDialogWindows dialogs;
    bool keptOpen = false;
    WhenShown shown(dialogs, true, [&](Tviewer_changeValue& window) {
        window.TimeValue->setTime(QTime(11, 0));
        window.accept();
        keptOpen = window.isVisible();
        window.TimeValue->setTime(QTime(14, 0));
    });
    EXPECT_EQ(dialogs.SetDateTime("Ende:", DateTimeAt(2025, 3, 3, 16), afterStart),
              std::optional<TDateTime>(DateTimeAt(2025, 3, 3, 14)));
    EXPECT_TRUE(keptOpen);
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "zu früh");
}

TEST(ValueDialogs, AChoiceShowsOnlyAValidPreselection) {
    TviewerValueDialogWindows dialogs;
    const QStringList items{"rot", "grün", "blau"};
    // -2 is neither an index nor the -1 of an empty choice, so a script that never ran cannot pass
    // for "nothing selected".
    int shown = -2;
    WhenShown shown3(dialogs, true, [&](Tviewer_changeValue& window) {
        shown = window.ComboValue->currentIndex();
        EXPECT_FALSE(window.EditValue->isVisibleTo(&window));
    });
    // Index 5 lies outside 0 to 2. The box then shows no choice, and OK without choosing gives -1
    // instead of the 5 passed in.
    EXPECT_EQ(dialogs.EditChoiceValue("Farbe", "Farbe wählen:", items, 5, false), -1);
    EXPECT_EQ(shown, -1);

    WhenShown shown4(dialogs, true,
                     [](Tviewer_changeValue& w) { w.ComboValue->setCurrentIndex(2); });
    EXPECT_EQ(dialogs.EditChoiceValue("Farbe", "Farbe wählen:", items, 0, false), 2);
    // The box stands at 2 when the window is cancelled, yet the preselected 1 comes back.
    WhenShown shown5(dialogs, false,
                     [](Tviewer_changeValue& w) { w.ComboValue->setCurrentIndex(2); });
    EXPECT_EQ(dialogs.EditChoiceValue("Farbe", "Farbe wählen:", items, 1, false), 1);
}

TEST(ValueDialogs, TheWindowIsWideEnoughForItsWholeTitle) {
    TviewerValueDialogWindows dialogs;
    const QString title = QStringLiteral("Arbeitsgang auf andere Ressource verschieben");
    int width = 0;
    int titleWidth = 0;
    WhenShown shown(dialogs, false, [&](Tviewer_changeValue& window) {
        // The title is measured in bold, and the window has to be over 100 pixels wider than that.
        QFont bold = window.font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        width = window.width();
    });
    // The label and the only item are short, so it is the title that has to set the width.
    dialogs.EditChoiceValue(title, "Ressource:", {"M1"}, 0, false);
    EXPECT_GT(width, titleWidth + 100);
}

TEST(ValueDialogs, ADateProposesNowForZeroAndJoinsDateAndTimeWithoutDrift) {
    // The clock stands still at 06:15 on 3 March 2025, which makes the date proposed for 0 a fixed
    // value.
    FixedClock clock(DateTimeAt(2025, 3, 3, 6, 15));
    TviewerValueDialogWindows dialogs;
    QDate proposedDate;
    WhenShown shown6(dialogs, false,
                     [&](Tviewer_changeValue& window) { proposedDate = window.DateValue->date(); });
    EXPECT_EQ(dialogs.EditDateTimeValue("Datum", "Datum:", 0, false), 0); // cancelled: 0 stays
    EXPECT_EQ(proposedDate, QDate(2025, 3, 3));

    // In Central Europe 02:30 does not exist that night, as the clocks jump from 02:00 to 03:00.
    // Joining date and time through local time could move the result by an hour; the expected
    // value is exactly the date and time entered.
    WhenShown shown7(dialogs, true, [](Tviewer_changeValue& window) {
        window.DateValue->setDate(QDate(2025, 3, 30)); // the night the clocks go forward
        window.TimeValue->setTime(QTime(2, 30));
    });
    EXPECT_DOUBLE_EQ(dialogs.EditDateTimeValue("Datum", "Datum:", 0, false),
                     DateTimeAt(2025, 3, 30, 2, 30));

    WhenShown shown8(dialogs, false, [](Tviewer_changeValue& w) { w.EditValue->setText("neu"); });
    EXPECT_EQ(dialogs.EditTextValue("Text", "Text:", "alt", false), "alt");
    WhenShown shown9(dialogs, true, [](Tviewer_changeValue& w) { w.EditValue->setText("neu"); });
    EXPECT_EQ(dialogs.EditTextValue("Text", "Text:", "alt", false), "neu");
}

TEST(ValueDialogs, SettingADateTellsAnUnchangedOkFromACancel) {
    const TDateTime proposal = DateTimeAt(2025, 3, 3, 6, 15);
    TviewerValueDialogWindows dialogs;
    WhenShown cancelled(dialogs, false);
    // The Edit routines give the old value back on cancel, which looks the same as OK without a
    // change. SetDateTime returns no value on cancel and the proposal on an unchanged OK.
    EXPECT_EQ(dialogs.SetDateTime("Ende:", proposal, {}), std::nullopt);
    QString caption;
    WhenShown unchanged(dialogs, true,
                        [&](Tviewer_changeValue& window) { caption = window.windowTitle(); });
    EXPECT_EQ(dialogs.SetDateTime("Ende:", proposal, {}), std::optional<TDateTime>(proposal));
    EXPECT_EQ(caption, QStringLiteral("Datum festlegen"));
}

TEST(ValueDialogs, TheWarningGrowsTheWindowOnceAndLeavesItAtItsDesignHeight) {
    // The same window is prepared four times, as happens when it is reused. If the warning's
    // height were simply added on each call, the second warned call would give a taller window;
    // the last call must take it off again.
    Tviewer_changeValue window;
    window.PrepareDialog("a", "b", false);
    const int designHeight = window.height();
    window.PrepareDialog("a", "b", true);
    const int warned = window.height();
    EXPECT_GT(warned, designHeight);
    // The window is never shown here, so isVisible() would be false either way. isVisibleTo tells
    // whether the panel would appear with the window.
    EXPECT_TRUE(window.PanelWarn->isVisibleTo(&window));
    window.PrepareDialog("a", "b", true);
    EXPECT_EQ(window.height(), warned);
    window.PrepareDialog("a", "b", false);
    EXPECT_EQ(window.height(), designHeight);
}

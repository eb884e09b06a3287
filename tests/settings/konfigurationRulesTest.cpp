// The settings window's rules offscreen: dependent controls and their labels follow their boxes,
// pages follow theirs, and the shift model, the line height, the calendar levels and the divided
// resource view correct what the planner types.

#include "foundation/properties/propertySettings.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "support/configFolder.h"
#include "support/scriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Walks the page table in order and returns the first exact match, so of two pages with the same
// caption the earlier one wins. An unknown caption is recorded as a failure naming it, and the
// test goes on with page 0.
int PageIndex(const char* caption) {
    const auto pages = SettingsPages();
    for (int page = 0; page < int(pages.size()); ++page)
        if (qstrcmp(pages[std::size_t(page)].caption, caption) == 0)
            return page;
    ADD_FAILURE() << caption;
    return 0;
}

// Window() has to come before Find, LabelOf and window_(), which work on the window it creates. A
// test therefore sets its config fields first, calls Window(), and then looks up the controls.
class KonfigurationRulesTest : public ::testing::Test {
protected:
    // The window filled from `config`, showing the page of `caption`.
    Tviewer_Konfiguration& Window(const char* caption) {
        // A second call in the same test replaces the window, and pointers to the former window's
        // controls are then no longer valid.
        windowPtr_ = std::make_unique<Tviewer_Konfiguration>(
            SettingsPages(), config.TranslateWindows, propertySettings);
        windowPtr_->Fill(config);
        windowPtr_->ShowPage(PageIndex(caption));
        return *windowPtr_;
    }
    // Searches the whole window by object name and widget type together, so controls that share a
    // name are told apart by Widget. A missing control is a non-fatal failure, and the caller then
    // gets null.
    template <class Widget> Widget* Find(const char* key) {
        auto* found = windowPtr_->findChild<Widget*>(QLatin1String(key));
        EXPECT_NE(found, nullptr) << key;
        return found;
    }
    // Finds the label through its buddy link rather than by name or position. Null means that no
    // label has this control as its buddy.
    QLabel* LabelOf(QWidget* control) {
        for (QLabel* label : windowPtr_->findChildren<QLabel*>())
            if (label->buddy() == control)
                return label;
        return nullptr;
    }
    // Collects the texts of the dialogs since the start of the test, in the order they were asked.
    // Nothing is cleared in between, so later checks see the earlier messages as well.
    QStringList Messages() const {
        QStringList texts;
        for (const ScriptedDialogs::Question& question : dialogs.Questions())
            texts.append(question.text);
        return texts;
    }

    ConfigFolder env;
    TConfig config;
    TviewerConfigProperties propertySettings;
    ScriptedDialogs dialogs;

    Tviewer_Konfiguration* window_() { return windowPtr_.get(); }

private:
    // Declared last so that it is destroyed first, while config, propertySettings and dialogs
    // still exist.
    std::unique_ptr<Tviewer_Konfiguration> windowPtr_;
};

TEST_F(KonfigurationRulesTest, DependentControlsAndTheirLabelsFollowTheirBox) {
    config.calendarForcePeriod = false;
    Window("Kalenderdarstellung");
    auto* pastDays = Find<QSpinBox>("calendarForcePeriodPastDays");
    // Stops the test here if the label is missing, because the next lines dereference it.
    ASSERT_NE(LabelOf(pastDays), nullptr);
    EXPECT_FALSE(pastDays->isEnabled());
    EXPECT_FALSE(LabelOf(pastDays)->isEnabled());
    Find<QCheckBox>("calendarForcePeriod")->click();
    EXPECT_TRUE(pastDays->isEnabled());
    EXPECT_TRUE(LabelOf(pastDays)->isEnabled());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(KonfigurationRulesTest, ThePageProjectsFollowsItsBox) {
    config.configProjects = false;
    Tviewer_Konfiguration& window = Window("Erweitert");
    QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("PageConfig"));
    // Looks the item up again at each call. Without Qt::MatchRecursive, findItems searches the top
    // level of the tree, so the page has to stand there; front() needs at least one match.
    const auto projects = [&] {
        return tree->findItems(QStringLiteral("Projekte"), Qt::MatchExactly).front();
    };
    EXPECT_TRUE(projects()->isHidden());
    Find<QCheckBox>("configProjects")->click();
    EXPECT_FALSE(projects()->isHidden());
}

// Amount times length must fit into 24 hours. It starts at 3 shifts of 8 hours, which fills the
// day exactly, so raising either value alone is refused and the old value comes back.
TEST_F(KonfigurationRulesTest, TheShiftModelKeepsItsShiftsWithinADay) {
    config.ShiftAmount = 3;
    config.ShiftLength = 1.0 / 3;
    // One answer for each of the two refusals below, queued before the messages come up.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Window("Schichten");
    auto* amount = Find<QSpinBox>("ShiftAmount");
    auto* length = Find<QTimeEdit>("ShiftLength");
    // 4 shifts of 8 hours make 32 hours.
    amount->setValue(4);
    EXPECT_EQ(amount->value(), 3);
    // 3 shifts of 9 hours make 27 hours.
    length->setTime(QTime(9, 0));
    EXPECT_EQ(length->time(), QTime(8, 0));
    // 2 shifts of 8 hours make 16 hours, so this passes silently and the list below still holds
    // two messages.
    amount->setValue(2);
    EXPECT_EQ(Messages(),
              QStringList({QStringLiteral(
                               "Die Schichtanzahl ist bei der gegebenen Schichtlänge nicht möglich."),
                           QStringLiteral("Die Länge der Schicht ist bei der angegebenen "
                                          "Schichtanzahl nicht möglich.")}));
}

// The expected minimum is bar height plus lane height plus 2: 20 + 6 + 2 = 28 lets the initial 30
// stand, 30 + 6 + 2 = 38 lifts it, and 30 + 7 + 2 = 39 leaves a typed 45 alone.
TEST_F(KonfigurationRulesTest, TheLineHeightHoldsABarAndItsLanesAsTheyAreTyped) {
    config.AGHeight = 20;
    config.ParallelHeight = 6;
    config.DefaultLineHeight = 30;
    Window("Allgemeines");
    auto* lineHeight = Find<QSpinBox>("DefaultLineHeight");
    Find<QSpinBox>("AGHeight")->setValue(30);
    EXPECT_EQ(lineHeight->value(), 38);
    EXPECT_EQ(lineHeight->minimum(), 38);
    lineHeight->setValue(45);
    Find<QSpinBox>("ParallelHeight")->setValue(7);
    EXPECT_EQ(lineHeight->value(), 45);
    EXPECT_EQ(lineHeight->minimum(), 39);
}

TEST_F(KonfigurationRulesTest, ACalendarLevelThatIsNoNumberIsRefusedAndTheCellRestored) {
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Tviewer_Konfiguration& window = Window("Kalenderdarstellung");
    auto* levels = Find<QTableWidget>("calendarLevels");
    const QString before = levels->item(0, 0)->text();
    levels->item(0, 0)->setText(QStringLiteral("1,5"));
    EXPECT_EQ(levels->item(0, 0)->text(), before);
    EXPECT_EQ(Messages(), QStringList(QStringLiteral(
                              "\"1,5\" ist kein gültiger Wert. Bitte geben Sie eine Dezimalzahl ein.")));
    // With a decimal point the same number is accepted, and the window's value for the list
    // carries it as its first entry.
    levels->item(0, 0)->setText(QStringLiteral("1.5"));
    EXPECT_EQ(window.Value({PageIndex("Kalenderdarstellung"), 1})->toStringList().front(),
              QStringLiteral("1.5"));
}

TEST_F(KonfigurationRulesTest, TheDividedResourceViewKeepsOneOfItsViews) {
    config.resourceSplittedShowOrders = true;
    config.resourceSplittedShowCapa = true;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Window("geteilte Sicht");
    auto* orders = Find<QCheckBox>("resourceSplittedShowOrders");
    auto* capacity = Find<QCheckBox>("resourceSplittedShowCapa");
    // Capacity is still on, so switching orders off needs no message.
    orders->click();
    EXPECT_TRUE(Messages().isEmpty());
    // This would leave neither view on. The box just clicked is checked again, while orders stays
    // off.
    capacity->click();
    EXPECT_TRUE(capacity->isChecked());
    EXPECT_FALSE(orders->isChecked());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(Messages().front().startsWith(
        QStringLiteral("Mindestens eine der beiden Sichten muss aktiviert sein.")));
}

TEST_F(KonfigurationRulesTest, AlternativeResourcesAndOutputRatesExcludeEachOther) {
    config.NavisionQueryAltRes = false;
    config.NavisionQueryOutput = false;
    Window("Erweiterte SQL-Abfragen");
    auto* altRes = Find<QCheckBox>("NavisionQueryAltRes");
    auto* output = Find<QCheckBox>("NavisionQueryOutput");
    altRes->click();
    EXPECT_FALSE(output->isEnabled());
    // Unchecks the box again, since output is disabled until then and would ignore a click.
    altRes->click();
    EXPECT_TRUE(output->isEnabled());
    output->click();
    EXPECT_FALSE(altRes->isEnabled());
    // A file with both set: checking one by code unchecks the other.
    altRes->setChecked(true);
    // altRes was disabled at this point, where click() does nothing but setChecked still takes
    // effect.
    EXPECT_FALSE(output->isChecked()) << "the last checked wins";
    EXPECT_TRUE(altRes->isChecked());
}

TEST_F(KonfigurationRulesTest, ChoosingTheWebServiceWithoutOneWarnsAndShowsItsPage) {
    config.navisionInteractiveMode = TviewerNAVinteractiveMode::vniTable;
    config.navisionUseWS = false;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Tviewer_Konfiguration& window = Window("Interaktion und Zurückschreiben");
    // Filling and showing the page must not warn; the message belongs to the choice made below.
    EXPECT_TRUE(Messages().isEmpty());
    auto* box = Find<QWidget>("navisionInteractiveMode");
    box->findChildren<QRadioButton*>().at(2)->click();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith(u"Sie haben ausgewählt"));
    QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("PageConfig"));
    EXPECT_EQ(tree->currentItem()->text(0), u"Web Service / RTC");
    // The table's control depends on the table mode, which the click has just left.
    EXPECT_FALSE(Find<QWidget>("navisionInteractiveTable")->isEnabled());
}

TEST_F(KonfigurationRulesTest, MachineDataOffersNavOnlyWithAllErpSystemsAndShowsItsPage) {
    for (const bool allErp : {false, true}) {
        SCOPED_TRACE(allErp);
        config.configAllERP = allErp;
        config.MDEtype = TviewerMDEtype::mdeNone;
        Tviewer_Konfiguration& window = Window("MDE");
        int shown = 0;
        // isVisibleTo answers as if the window were shown, so the count does not depend on the
        // window being on screen. Each true adds 1.
        for (QRadioButton* button : Find<QWidget>("MDEtype")->findChildren<QRadioButton*>())
            shown += button->isVisibleTo(&window);
        EXPECT_EQ(shown, allErp ? 3 : 2);
        QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("PageConfig"));
        // The tree's current item is the page just shown, and its first child is the page that the
        // third button reveals.
        QTreeWidgetItem* navPage = tree->currentItem()->child(0);
        EXPECT_TRUE(navPage->isHidden());
        if (allErp) {
            Find<QWidget>("MDEtype")->findChildren<QRadioButton*>().at(2)->click();
            EXPECT_FALSE(navPage->isHidden());
        }
    }
}

TEST_F(KonfigurationRulesTest, TheIntervalBoxGovernsItsSpinBoxNotItself) {
    config.BDEinterval = 0;
    Window("Weitere Einstellungen");
    QCheckBox* box = nullptr;
    QSpinBox* spin = nullptr;
    // The check box and the spin box share one object name, so the cast sorts them by type and the
    // first of each kind is kept.
    for (QWidget* control : window_()->findChildren<QWidget*>(QStringLiteral("IVSinterval"))) {
        box = box ? box : qobject_cast<QCheckBox*>(control);
        spin = spin ? spin : qobject_cast<QSpinBox*>(control);
    }
    ASSERT_TRUE(box && spin);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(spin->isEnabled());
    box->click();
    EXPECT_TRUE(spin->isEnabled());
}

// Beside each time of the company calendar's free day stands the day it falls on, as filled
// and as the planner changes the time.
TEST_F(KonfigurationRulesTest, TheFreeDayTimesNameTheDayTheyFallOn) {
    // Times are fractions of a day: 22.0 / 24 is 22:00 and 0 is midnight. 22:00 as a start lies on
    // the day before, midnight as a stop on the free day itself.
    config.Std30BKstart = 22.0 / 24;
    config.Std30BKstop = 0;
    Window("Import-Optionen");
    auto* start = Find<QTimeEdit>("Std30BKstart");
    auto* stop = Find<QTimeEdit>("Std30BKstop");
    auto* startDay = Find<QLabel>("LabelStd30BKstart");
    auto* stopDay = Find<QLabel>("LabelStd30BKstop");
    ASSERT_TRUE(start && stop && startDay && stopDay);
    EXPECT_EQ(startDay->text(), u"(am Vortag)");
    EXPECT_EQ(stopDay->text(), u"(am freien Tag)");
    // The same 06:00 names different days: as a start it falls on the free day, as a stop on the
    // day after.
    start->setTime(QTime(6, 0));
    stop->setTime(QTime(6, 0));
    EXPECT_EQ(startDay->text(), u"(am freien Tag)");
    EXPECT_EQ(stopDay->text(), u"(am folgenden Tag)");
    window_()->resize(1024, 768);
    // Climbs the parents and scrolls any scroll area on the way, so that the start time is in the
    // picture.
    for (QWidget* parent = start->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(start);
    // The folder must exist before saving, as save() does not create it. The test checks that the
    // picture was written, not what it shows.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window_()->grab().save(VIEWER_UI_OUTPUT_FOLDER "/free_day_times.png"));
}

} // namespace

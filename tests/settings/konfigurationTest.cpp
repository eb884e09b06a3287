// The settings window offscreen: its frame, pages built when first shown, "OK" that refuses an
// entry it cannot store, "Abbrechen" that changes nothing, every page of the program with real
// controls, and a picture of each page.

#include "settings/konfiguration.h"

#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "foundation/settings/form/columnListPlaces.h"
#include "foundation/settings/form/settingsConverters.h"
#include "foundation/settings/form/settingsPages.h"
#include "support/configFolder.h"
#include "support/scriptedDialogs.h"
#include "support/settingsFormValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using enum TviewerSettingControlKind;

const TviewerSettingBinding exitPage[] = {
    {u"alwaysAskExit", "Nachfragen", vckCheck, &boolKeyConverter}};
const TviewerSettingBinding supplementPage[] = {
    {u"simComplexSupplement", "Zuschlag:", vckDecimalText, &textKeyConverter}};
const TviewerSettingsPage testPages[] = {{"Eins", exitPage}, {"Zwei", supplementPage}};

QStringList Texts(const TviewerColumnSpecList& list) {
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts << list.WriteToString(i);
    return texts;
}

class KonfigurationTest : public ::testing::Test {
protected:
    KonfigurationTest() { env.Save(config); }

    // Runs the window; `act` works on the shown window, then the window must be closed.
    void Edit(Tviewer_Konfiguration& window, std::function<void()> act) {
        QTimer::singleShot(0, &window, [&window, act] {
            act();
            EXPECT_FALSE(window.isVisible());
        });
        EditConfig(config, window);
    }

    QPushButton* Button(Tviewer_Konfiguration& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }

    ConfigFolder env;
    TConfig config;
    TviewerConfigProperties propertySettings;
};

TEST_F(KonfigurationTest, FrameAndButtons) {
    Tviewer_Konfiguration window(testPages, config.TranslateWindows, propertySettings);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Konfiguration"));
    EXPECT_EQ(window.size(), QSize(635, 499));
    window.show(); // the platform window carries the flags as well
    for (const Qt::WindowFlags flags : {window.windowFlags(), window.windowHandle()->flags()}) {
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    }
    EXPECT_TRUE(Button(window, "ButtonOK")->isDefault());
    EXPECT_EQ(Button(window, "ButtonCancel")->text(), QStringLiteral("Abbrechen"));
}

TEST_F(KonfigurationTest, PagesAreBuiltWhenFirstShownAndUnbuiltPagesKeepTheirSettings) {
    config.simComplexSupplement = 2.5;
    Tviewer_Konfiguration window(testPages, config.TranslateWindows, propertySettings);
    EXPECT_FALSE(window.PageBuilt(0));
    Edit(window, [&] {
        EXPECT_TRUE(window.PageBuilt(0));
        EXPECT_FALSE(window.PageBuilt(1));
        window.findChild<QCheckBox*>(QStringLiteral("alwaysAskExit"))->setChecked(true);
        Button(window, "ButtonOK")->click();
    });
    const std::unique_ptr<TConfig> saved = env.Load(env.folder.ReadFile("vorlix_viewer.ini"));
    EXPECT_TRUE(saved->AlwaysAskExit);
    EXPECT_EQ(saved->simComplexSupplement, 2.5);
}

TEST_F(KonfigurationTest, OkRefusesAMalformedNumberAtItsControl) {
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Tviewer_Konfiguration window(testPages, config.TranslateWindows, propertySettings);
    Edit(window, [&] {
        window.ShowPage(1);
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("simComplexSupplement"));
        edit->setText(QStringLiteral("1,5"));
        Button(window, "ButtonOK")->click();
        EXPECT_TRUE(window.isVisible());
        edit->setText(QStringLiteral("1.5"));
        Button(window, "ButtonOK")->click();
    });
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions().front().text.contains(QStringLiteral("\"1,5\"")));
    EXPECT_EQ(config.simComplexSupplement, 1.5);
}

// A change stored by "OK" and taken back in the next run is stored as well: each run compares
// with the values as they are stored.
TEST_F(KonfigurationTest, AChangeTakenBackAfterOkIsStoredToo) {
    Tviewer_Konfiguration window(testPages, config.TranslateWindows, propertySettings);
    const bool before = config.AlwaysAskExit;
    for (int run = 0; run < 2; ++run)
        Edit(window, [&] {
            window.findChild<QCheckBox*>(QStringLiteral("alwaysAskExit"))->click();
            Button(window, "ButtonOK")->click();
        });
    EXPECT_EQ(config.AlwaysAskExit, before);
}

TEST_F(KonfigurationTest, EscapeCancelsAndTheNextRunShowsTheStoredValues) {
    const QByteArray stored = env.folder.ReadFile("vorlix_viewer.ini");
    Tviewer_Konfiguration window(testPages, config.TranslateWindows, propertySettings);
    auto box = [&] { return window.findChild<QCheckBox*>(QStringLiteral("alwaysAskExit")); };
    Edit(window, [&] {
        box()->setChecked(true);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_FALSE(config.AlwaysAskExit);
    EXPECT_TRUE(config.needSetFormValues);
    EXPECT_EQ(env.folder.ReadFile("vorlix_viewer.ini"), stored);
    Edit(window, [&] {
        EXPECT_FALSE(box()->isChecked());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
}

// Every control of the shown pages set as a planner could set it.
void ChangeEveryControl(QWidget& window) {
    for (auto* box : window.findChildren<QCheckBox*>())
        box->toggle();
    for (auto* spin : window.findChildren<QSpinBox*>())
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    for (auto* edit : window.findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(edit->parent()) &&
            !qobject_cast<QKeySequenceEdit*>(edit->parent()))
            edit->setText(edit->text() + QStringLiteral("x"));
    for (auto* combo : window.findChildren<QComboBox*>())
        if (combo->count() > 0) // a picker of a side set may have no entry
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    for (auto* radio : window.findChildren<QRadioButton*>())
        if (!radio->isChecked())
            radio->setChecked(true);
    for (auto* time : window.findChildren<QTimeEdit*>())
        time->setTime(time->time().addSecs(3600));
    for (auto* date : window.findChildren<QDateEdit*>())
        date->setDate(date->date().addDays(1));
    for (auto* hotKey : window.findChildren<QKeySequenceEdit*>())
        hotKey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_K));
    for (auto* table : window.findChildren<QTableWidget*>())
        table->item(0, 0)->setText(QStringLiteral("99"));
}

TEST_F(KonfigurationTest, EveryPageLeftAsFilledKeepsTheFileAndCancelAfterChangesKeepsIt) {
    ChangeEverySettingOfThePages(config);
    config.conflictOverlap = 120;           // beyond the page's -59 to 59 minutes
    config.ShiftLength = 1.0;               // a shift of the whole day shows 00:00
    config.FirstShift = 0.25 + 1.0 / 86400; // seconds the picker does not show
    const QByteArray stored = env.Save(config);
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    const auto showEveryPage = [&] {
        for (int page = 0; page < int(SettingsPages().size()); ++page)
            window.ShowPage(page);
    };
    Edit(window, [&] {
        showEveryPage();
        Button(window, "ButtonOK")->click();
    });
    EXPECT_EQ(env.folder.ReadFile("vorlix_viewer.ini"), stored);

    config.needSetFormValues = true;
    Edit(window, [&] {
        showEveryPage();
        ChangeEveryControl(window);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(env.folder.ReadFile("vorlix_viewer.ini"), stored);
    EXPECT_EQ(env.Save(config), stored);
}

bool HasColumnListEditor(const TviewerSettingsPage& page) {
    return std::ranges::any_of(page.bindings, [](const TviewerSettingBinding& binding) {
        return binding.kind == vckListEditorPlace;
    });
}

// Hands on events until the widget's geometry has stayed the same for a few passes, however
// many passes its layouts take.
void SettleLayout(const QWidget* widget) {
    QRect last;
    for (int round = 0, stable = 0; round < 100 && stable < 3; ++round) {
        QCoreApplication::processEvents();
        stable = widget->geometry() == last ? stable + 1 : 0;
        last = widget->geometry();
    }
}

// At the window's own size every page fits its width: captions wrap, lists narrow, and nothing
// reaches beyond the page's right edge. The column-list editors keep their own geometry; their
// pages scroll sideways where they need to.
TEST_F(KonfigurationTest, EveryPageFitsTheWidthOfTheWindow) {
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    SetFormValues(config, window);
    window.show();
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (int page = 0; page < int(SettingsPages().size()); ++page) {
        window.ShowPage(page);
        const auto* scroll = window.findChild<QStackedWidget*>()->currentWidget();
        const auto* pageScroll = qobject_cast<const QScrollArea*>(scroll);
        // The page is laid out, then again for the lists that filling made wider, and the
        // scroll area follows the page's new size: events are handed on until that settles.
        SettleLayout(pageScroll ? pageScroll->widget() : scroll);
        if (!pageScroll || HasColumnListEditor(SettingsPages()[std::size_t(page)]))
            continue;
        EXPECT_FALSE(pageScroll->horizontalScrollBar()->isVisible())
            << SettingsPages()[std::size_t(page)].caption;
        const QWidget* viewport = pageScroll->viewport();
        for (const QWidget* widget : pageScroll->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(pageScroll->widget()))
                continue;
            const int right = widget->mapTo(viewport, QPoint(widget->width(), 0)).x();
            EXPECT_LE(right, viewport->width())
                << SettingsPages()[std::size_t(page)].caption << ": "
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
        EXPECT_TRUE(window.grab().save(
            QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/konfiguration_635x499_%1.png")
                .arg(page, 2, 10, QChar(u'0'))));
    }
}

// The buttons of a column-list editor's lines, top to bottom.
std::vector<QPushButton*> LineButtons(QWidget& window, const char* listKey, const char* caption) {
    std::vector<QPushButton*> buttons;
    for (auto* button :
         window.findChild<QWidget*>(QLatin1String(listKey))->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(caption) && button->isVisible())
            buttons.push_back(button);
    std::ranges::sort(buttons, {}, [](const QPushButton* button) { return button->y(); });
    return buttons;
}

TEST_F(KonfigurationTest, ColumnListEditorsShowTheirListsAndOkRebuildsWhatChanged) {
    const TviewerSettingBinding titlePage[] = {
        {u"orderTitleElem", nullptr, vckListEditorPlace, &columnListConverter},
        {u"simOrderColumn", nullptr, vckListEditorPlace, &columnListConverter},
        {u"projectsAGinfo", nullptr, vckListEditorPlace, &columnListConverter}};
    const TviewerSettingsPage pages[] = {{"Listen", titlePage}};
    config.orderTitleWidth = 400;
    config.projectsAGinfos->Clear();
    const int titles = config.orderTitleElems->Count();
    const int simColumns = config.simOrderColumns->Count();
    const QStringList keptSimTexts = Texts(*config.simOrderColumns);
    Tviewer_Konfiguration window(pages, config.TranslateWindows, propertySettings);
    Edit(window, [&] {
        window.show();
        EXPECT_EQ(LineButtons(window, "orderTitleElem", "-").size(), std::size_t(titles));
        EXPECT_EQ(LineButtons(window, "simOrderColumn", "+").size(), std::size_t(simColumns));
        ASSERT_EQ(LineButtons(window, "projectsAGinfo", "-").size(), 1u); // an empty list
        EXPECT_FALSE(LineButtons(window, "projectsAGinfo", "-").front()->isEnabled());
        LineButtons(window, "orderTitleElem", "-").front()->click();
        Button(window, "ButtonOK")->click();
    });
    EXPECT_EQ(config.orderTitleElems->Count(), titles - 1);
    EXPECT_EQ(Texts(*config.simOrderColumns), keptSimTexts);
    EXPECT_EQ(config.projectsAGinfos->Count(), 0); // left as filled: still empty
    int widths = 0;
    for (int i = 0; i < config.orderTitleElems->Count(); ++i)
        widths += config.orderTitleElems->Items(i).width;
    EXPECT_EQ(config.orderCellSpacing,
              std::max(3, int(std::nearbyint(double(400 - widths - 17) / (titles - 2)))));

    config.needSetFormValues = true;
    const QByteArray stored = env.Save(config);
    Edit(window, [&] {
        LineButtons(window, "simOrderColumn", "+").back()->click();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(env.Save(config), stored);
}

TEST_F(KonfigurationTest, PicturesOfEveryPage) {
    config.LanguageCode = QStringLiteral("default");
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    SetFormValues(config, window);
    window.resize(1024, 768);
    window.show();
    window.ShowPage(0);
    const auto* language = window.findChild<QComboBox*>(QStringLiteral("LanguageCode"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->currentText(), QStringLiteral("<Systemeinstellung>"));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (int page = 0; page < int(SettingsPages().size()); ++page) {
        window.ShowPage(page);
        QCoreApplication::processEvents(); // lays the shown page out
        EXPECT_TRUE(
            window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/konfiguration_%1.png")
                                   .arg(page, 2, 10, QChar(u'0'))));
    }
}

} // namespace

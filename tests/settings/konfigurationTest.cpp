// The settings window offscreen: its frame, pages built when first shown, "OK" that refuses an
// entry it cannot store, "Abbrechen" that changes nothing, every page of the program with real
// controls, and a picture of each page.

#include "settings/konfiguration.h"

#include "foundation/settings/form/settingsConverters.h"
#include "foundation/settings/form/settingsPages.h"
#include "support/configFolder.h"
#include "support/scriptedDialogs.h"
#include "support/settingsFormValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using enum TviewerSettingControlKind;

const TviewerSettingBinding exitPage[] = {
    {u"alwaysAskExit", "Nachfragen", vckCheck, &boolKeyConverter}};
const TviewerSettingBinding supplementPage[] = {
    {u"simComplexSupplement", "Zuschlag:", vckDecimalText, &textKeyConverter}};
const TviewerSettingsPage testPages[] = {{"Eins", exitPage}, {"Zwei", supplementPage}};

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
};

TEST_F(KonfigurationTest, FrameAndButtons) {
    Tviewer_Konfiguration window(testPages, config.TranslateWindows);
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
    Tviewer_Konfiguration window(testPages, config.TranslateWindows);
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
    Tviewer_Konfiguration window(testPages, config.TranslateWindows);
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

TEST_F(KonfigurationTest, EscapeCancelsAndTheNextRunShowsTheStoredValues) {
    const QByteArray stored = env.folder.ReadFile("vorlix_viewer.ini");
    Tviewer_Konfiguration window(testPages, config.TranslateWindows);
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
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    for (auto* radio : window.findChildren<QRadioButton*>())
        if (!radio->isChecked())
            radio->setChecked(true);
    for (auto* time : window.findChildren<QTimeEdit*>())
        time->setTime(time->time().addSecs(3600));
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
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows);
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

// At the window's own size every page fits its width: captions wrap, lists narrow, and nothing
// reaches beyond the page's right edge.
TEST_F(KonfigurationTest, EveryPageFitsTheWidthOfTheWindow) {
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows);
    SetFormValues(config, window);
    window.show();
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (int page = 0; page < int(SettingsPages().size()); ++page) {
        window.ShowPage(page);
        // The page is laid out, then again for the lists that filling made wider, and the
        // scroll area follows the page's new size.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        const auto* scroll = window.findChild<QStackedWidget*>()->currentWidget();
        const auto* pageScroll = qobject_cast<const QScrollArea*>(scroll);
        if (!pageScroll)
            continue; // a page that only heads its children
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

TEST_F(KonfigurationTest, PicturesOfEveryPage) {
    config.LanguageCode = QStringLiteral("default");
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows);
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

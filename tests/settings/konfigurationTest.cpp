// The settings window offscreen: its frame and size, pages built when first shown, "OK" that
// refuses an entry it cannot store, "Abbrechen" that changes nothing, every page of the program
// with real controls and whole at the opening size, with a picture of each page, the pages of a
// group, and values shown readably.

#include "settings/konfiguration.h"

#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "settings/form/columnListPlaces.h"
#include "settings/form/settingsConverters.h"
#include "settings/form/settingsPages.h"
#include "support/configFolder.h"
#include "support/scriptedDialogs.h"
#include "support/settings/settingsFormValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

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
    // The offscreen screen is smaller than the window's own size: it opens within the screen.
    const QSize available = window.screen()->availableSize();
    EXPECT_LE(window.width(), available.width());
    EXPECT_LE(window.height(), available.height());
    window.show(); // the platform window carries the flags as well
    // Resizable: a grip in the corner and, for the window manager, no customised frame, which
    // on X11 takes the resizing border away; still no close box.
    EXPECT_TRUE(window.isSizeGripEnabled());
    EXPECT_LT(window.minimumSizeHint().width(), window.width());
    for (const Qt::WindowFlags flags : {window.windowFlags(), window.windowHandle()->flags()}) {
        EXPECT_FALSE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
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

// A 1280 x 800 screen, less a panel and the window manager's frame.
constexpr QSize smallScreenRoom(1270, 740);

// The tree's captions whole: each item's text, wrapped where it is long, stands within its row
// and the tree's view.
void ExpectWholeTreeCaptions(const QTreeWidget& tree) {
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        const QRect item = tree.visualItemRect(*it);
        if (item.isEmpty()) // a page the settings hide has no row
            continue;
        const int room = tree.viewport()->width() - item.left() - 2 * margin;
        const QRect needed = tree.fontMetrics().boundingRect(QRect(0, 0, room, 10 * item.height()),
                                                             Qt::TextWordWrap, (*it)->text(0));
        EXPECT_LE(needed.width(), room) << (*it)->text(0).toStdString();
        EXPECT_LE(needed.height(), item.height()) << (*it)->text(0).toStdString();
    }
}

// Nothing of the page reaches beyond its right edge, and so no sideways scroll bar shows.
void ExpectWholeWidth(const QScrollArea& pageScroll, const char* caption) {
    EXPECT_FALSE(pageScroll.horizontalScrollBar()->isVisible())
        << caption << ": " << pageScroll.widget()->minimumSizeHint().width() << " wide in "
        << pageScroll.viewport()->width();
    const QWidget* viewport = pageScroll.viewport();
    for (const QWidget* widget : pageScroll.widget()->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(pageScroll.widget()))
            continue;
        const int right = widget->mapTo(viewport, QPoint(widget->width(), 0)).x();
        EXPECT_LE(right, viewport->width()) << caption << ": " << widget->metaObject()->className()
                                            << " " << widget->objectName().toStdString();
    }
}

// A control's text with the width it needs and the width the control gives it.
struct ShownText {
    QString text;
    int needed;
    int room;
};

// For the kinds of control whose text Qt cuts or scrolls when it has too little room; none for
// other widgets.
std::optional<ShownText> TextOf(const QWidget& widget) {
    const QFontMetrics metrics = widget.fontMetrics();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const int icon =
            combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
        return ShownText{combo->currentText(),
                         metrics.horizontalAdvance(combo->currentText()) + icon, field.width()};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        if (qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()) ||
            qobject_cast<const QComboBox*>(edit->parentWidget()))
            return std::nullopt;
        const QMargins margins = edit->textMargins();
        const int frame =
            edit->hasFrame()
                ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                : 0;
        return ShownText{edit->text(), metrics.horizontalAdvance(edit->text()),
                         edit->width() - frame - 4 - margins.left() - margins.right()};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        return ShownText{label->text(), label->minimumSizeHint().width(), label->width()};
    }
    return std::nullopt;
}

// Every text the page shows stands whole in its control: no list, field or caption cut.
void ExpectNoCutText(const QWidget& page, const char* caption) {
    for (const QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&page))
            continue;
        if (const std::optional<ShownText> shown = TextOf(*widget)) {
            EXPECT_LE(shown->needed, shown->room)
                << caption << ": " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString() << " cuts \"" << shown->text.toStdString()
                << "\"";
        }
    }
}

// The window opens at a size that a 1280 x 800 screen has room for, and there every page shows
// its texts whole: the page tree's captions, and each page without a sideways scroll bar and with
// no list, field or caption that cuts its text. A picture of each page is left in the build
// folder.
TEST_F(KonfigurationTest, EveryPageIsWholeAtTheOpeningSize) {
    config.LanguageCode = QStringLiteral("default");
    const QSize opening = Tviewer_Konfiguration::OpeningSize(smallScreenRoom);
    EXPECT_EQ(opening, Tviewer_Konfiguration::OpeningSize(QSize(4000, 3000))); // not cut down
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    SetFormValues(config, window);
    window.resize(opening);
    window.show();
    window.ShowPage(0);
    const auto* language = window.findChild<QComboBox*>(QStringLiteral("LanguageCode"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->currentText(), QStringLiteral("<Systemeinstellung>"));
    ExpectWholeTreeCaptions(*window.findChild<QTreeWidget*>(QStringLiteral("PageConfig")));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (int page = 0; page < int(SettingsPages().size()); ++page) {
        window.ShowPage(page);
        const auto* pageScroll =
            qobject_cast<const QScrollArea*>(window.findChild<QStackedWidget*>()->currentWidget());
        ASSERT_NE(pageScroll, nullptr);
        // The page is laid out, then again for the lists that filling made wider, and the
        // scroll area follows the page's new size: events are handed on until that settles.
        SettleLayout(pageScroll->widget());
        ExpectWholeWidth(*pageScroll, SettingsPages()[std::size_t(page)].caption);
        ExpectNoCutText(*pageScroll->widget(), SettingsPages()[std::size_t(page)].caption);
        EXPECT_TRUE(
            window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/konfiguration_%1.png")
                                   .arg(page, 2, 10, QChar(u'0'))));
    }
}

// The window keeps the size and the page the planner left it with from one run to the next,
// in memory only; a page the settings hide since gives way to the first.
TEST_F(KonfigurationTest, KeepsItsSizeAndPageBetweenRuns) {
    const QByteArray stored = env.folder.ReadFile("vorlix_viewer.ini");
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    const int colors = SettingsPageOfPath("Anzeige > Farbe");
    const QSize chosen = window.size() - QSize(40, 30);
    Edit(window, [&] {
        window.resize(chosen);
        window.ShowPage(colors);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    Edit(window, [&] {
        EXPECT_EQ(window.size(), chosen);
        EXPECT_EQ(window.findChild<QStackedWidget*>()->currentIndex(), colors);
        Button(window, "ButtonOK")->click();
    });
    EXPECT_EQ(env.folder.ReadFile("vorlix_viewer.ini"), stored);

    config.configProjects = true;
    config.needSetFormValues = true;
    Edit(window, [&] {
        window.ShowPage(SettingsPageOfPath("Projekte"));
        window.ShowPage(SettingsPageOfPath("Erweitert"));
        window.findChild<QCheckBox*>(QStringLiteral("configProjects"))->setChecked(false);
        window.ShowPage(SettingsPageOfPath("Projekte"));
        Button(window, "ButtonOK")->click();
    });
    Edit(window, [&] {
        EXPECT_EQ(window.findChild<QStackedWidget*>()->currentIndex(), 0);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
}

QStringList VisibleEntries(const QWidget& groupPage) {
    QStringList captions;
    for (const QToolButton* entry : groupPage.findChildren<QToolButton*>())
        if (entry->isVisibleTo(&groupPage))
            captions << entry->text();
    return captions;
}

// A group's page lists the pages the group holds, as the tree shows them, and a click on one
// shows it.
TEST_F(KonfigurationTest, AGroupPageListsItsPagesToClick) {
    config.ERPtype = TviewerERPType::erpAbas; // the NAV and IVS pages hidden
    config.BDEtype = TviewerBDEtype::bdeNone; // the shop-floor link's pages hidden
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    SetFormValues(config, window);
    window.show();
    const auto* stack = window.findChild<QStackedWidget*>();
    window.ShowPage(SettingsPageOfPath("Anbindungen"));
    const QWidget& connections = *stack->currentWidget();
    EXPECT_EQ(VisibleEntries(connections),
              QStringList({"ERP-System", "abas", "Allgemeines", "Leitstand-Format", "Erweiterungen",
                           "EDP", "SQL", "BDE", "MDE", "Externe Programme", "vorlix"}));
    for (QToolButton* entry : connections.findChildren<QToolButton*>())
        if (entry->text() == QStringLiteral("EDP"))
            entry->click();
    EXPECT_EQ(stack->currentIndex(), SettingsPageOfPath("Anbindungen > ERP-System > abas > EDP"));
    EXPECT_EQ(window.findChild<QTreeWidget*>()->currentItem()->text(0), QStringLiteral("EDP"));

    window.ShowPage(SettingsPageOfPath("Anzeige > Kalender"));
    EXPECT_EQ(VisibleEntries(*stack->currentWidget()),
              QStringList({"Schichten", "Kalenderdarstellung"}));
}

// Values as a planner reads them: a colour without a name by its red, green and blue parts
// beside a swatch of it, a folder in the local form. Left as shown, "OK" keeps them as stored;
// a folder typed anew is stored as typed.
TEST_F(KonfigurationTest, UnnamedColoursAndPathsShowReadably) {
    config.FirstShiftColor = 0x00B8FF8A; // red 8A, green FF, blue B8
    config.importDirName = QStringLiteral("..\\daten");
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    Edit(window, [&] {
        window.ShowPage(SettingsPageOfPath("Anzeige > Farbe"));
        auto* color = window.findChild<QComboBox*>(QStringLiteral("FirstShiftColor"));
        EXPECT_EQ(color->currentText(), QStringLiteral("RGB 138, 255, 184"));
        const QImage swatch = color->itemIcon(color->currentIndex()).pixmap(16).toImage();
        EXPECT_EQ(swatch.pixelColor(8, 8), QColor(138, 255, 184));
        window.ShowPage(SettingsPageOfPath("Allgemein"));
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("importDirName"))->text(),
                  QStringLiteral("../daten"));
        Button(window, "ButtonOK")->click();
    });
    EXPECT_EQ(config.FirstShiftColor, TColor(0x00B8FF8A));
    EXPECT_EQ(config.importDirName, QStringLiteral("..\\daten"));
    Edit(window, [&] {
        window.findChild<QLineEdit*>(QStringLiteral("importDirName"))
            ->setText(QStringLiteral("../neu"));
        Button(window, "ButtonOK")->click();
    });
    EXPECT_EQ(config.importDirName, QStringLiteral("../neu"));
}

// The EDP password has its hint beside it: it may stay empty while one-time passwords work.
TEST_F(KonfigurationTest, TheEdpPasswordSaysItMayStayEmpty) {
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    Edit(window, [&] {
        window.ShowPage(SettingsPageOfPath("Anbindungen > ERP-System > abas > EDP"));
        const auto* password = window.findChild<QLineEdit*>(QStringLiteral("abasEDPpassword"));
        ASSERT_TRUE(password && password->isVisible());
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        const QLabel* hint = nullptr;
        for (const QLabel* label : password->parentWidget()->findChildren<QLabel*>())
            hint = label;
        ASSERT_TRUE(hint && hint->isVisible());
        EXPECT_EQ(hint->text(),
                  "(kann leer bleiben - nur, falls Einmal-Passwort nicht funktioniert)");
        EXPECT_GE(hint->x(), password->x() + password->width()) << "after the field";
        Button(window, "ButtonCancel")->click();
    });
}

// A password field is as wide with a password of narrow letters as with one of wide letters,
// and wider than the bullets of either: its width tells nothing of the password.
TEST_F(KonfigurationTest, APasswordFieldsWidthTellsNothingOfThePassword) {
    Tviewer_Konfiguration window(SettingsPages(), config.TranslateWindows, propertySettings);
    for (const auto& [path, key] :
         {std::pair{"Anbindungen > ERP-System > abas > EDP", "abasEDPpassword"},
          {"Anbindungen > ERP-System > abas > SQL", "abasSQLpassword"}}) {
        SCOPED_TRACE(key);
        Edit(window, [&] {
            window.ShowPage(SettingsPageOfPath(path));
            auto* password = window.findChild<QLineEdit*>(QLatin1String(key));
            ASSERT_TRUE(password && password->isVisible());
            std::optional<int> width;
            for (const char* typed : {"iiii", "WWWWWWWWWWWW", ""}) {
                password->selectAll();
                QTest::keyClick(password, Qt::Key_Delete);
                QTest::keyClicks(password, QLatin1String(typed));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                if (!width)
                    width = password->width();
                EXPECT_EQ(password->width(), *width) << typed;
                const int bullets = password->fontMetrics().horizontalAdvance(
                    QString(password->text().size(),
                            QChar(password->style()->styleHint(
                                QStyle::SH_LineEdit_PasswordCharacter, nullptr, password))));
                EXPECT_GT(password->width(), bullets) << typed;
            }
            Button(window, "ButtonCancel")->click();
        });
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

} // namespace

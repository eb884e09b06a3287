// The print pages of the settings window offscreen: the column editors of the two built-in
// print layouts (in the rows of the print-profile editor), their six fonts, and the further
// print profiles with the standard-profile lists. Only "OK" hands them to the settings and
// writes the profile file; "Abbrechen" leaves settings and files as they were.

#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "settings/form/columnListPlaces.h"
#include "settings/form/configWindow.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "settings/settingsActions.h"
#include "settingsWindowFixture.h"
#include "support/configFolder.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "support/settings/settingsFormValues.h"
#include "widgets/print/printProfileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lookups shared by the tests below. They search the widgets anew on each call, because the
// editors rebuild their rows and a pointer kept from before would be stale.
class PrintSettingsTest : public SettingsWindowTest {
public:
    // A control of the column editor of `listKey`: both layouts' editors name their rows alike.
    template <class W> W* InEditor(const char* listKey, const char* name) {
        // The search starts at the editor named by the list key, not at the window, so
        // "SpinWidth0" can't land in the other layout's editor.
        auto* editor = Find<QWidget>(QLatin1String(listKey));
        return editor ? editor->findChild<W*>(QLatin1String(name)) : nullptr;
    }
    // The raw bytes of the settings file, so a comparison notices a change to any setting in it,
    // not just to the print layouts.
    QByteArray Stored() { return env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")); }
};

// One column page: the path that opens it, the object name of its editor and the way to the layout
// it edits.
struct TColumnsPage {
    const char* path;
    const char* listKey;
    // A function of the config and not a pointer to a layout, because the table is built before
    // any test has a config of its own.
    TviewerPrintMBL& (*layout)(TConfig&);
};

const TColumnsPage columnPages[] = {
    {"Drucken > Ressourcen / Maschinenbelegung > Tabelle", "printMBLcolumn",
     [](TConfig& config) -> TviewerPrintMBL& { return *config.printMBL; }},
    {"Drucken > Aufträge > Tabelle", "printOrderColumn",
     [](TConfig& config) -> TviewerPrintMBL& { return *config.printOrder; }},
};

// Each page goes through the same edit twice, first cancelled and then confirmed. The cancelled
// round must leave no trace, or the second one would remove a further column and miss the count of
// five.
TEST_F(PrintSettingsTest, TheColumnEditorsOfBothLayoutsReachTheSettingsOnOkOnly) {
    for (const TColumnsPage& page : columnPages) {
        SCOPED_TRACE(page.path);
        TviewerPrintMBL& layout = page.layout(config);
        // The texts of all columns, taken before the page opens, serve as the reference for the
        // cancelled round.
        const QStringList before = ElementTexts(layout);
        ASSERT_EQ(before.size(), 6); // the default columns

        // Abbrechen after removing a row and renaming another: neither settings nor file change.
        const QByteArray stored = Stored();
        // May only run while the page is open, hence a lambda called from within both edits.
        const auto removeFirstRow = [&] {
            InEditor<QPushButton>(page.listKey, "ButtonDelete0")->click();
            // Without this the old rows could still be there and the heading would go to the wrong
            // one. Once they are rebuilt, the names count from 0 again, so "EditHeadline0" is the
            // row that was second.
            QApplication::processEvents(); // the rows are built again
            InEditor<QLineEdit>(page.listKey, "EditHeadline0")->setText(QStringLiteral("Kunde!"));
        };
        Edit(page.path, [&] {
            removeFirstRow();
            Close(false);
        });
        EXPECT_EQ(ElementTexts(layout), before);
        EXPECT_EQ(Stored(), stored);

        // "OK" after the same: the first column is gone, the next one has its new heading, a
        // width of 2.5 typed as 25 and a font of its own chosen through the dialog service, the
        // other four show what they showed.
        const TFontSpec own{.name = QStringLiteral("Courier"), .size = 9};
        // The answer has to be waiting before the page opens, since ticking the own-font box asks
        // for the font at once.
        dialogs.AnswerChooseFont(own);
        Edit(page.path, [&] {
            removeFirstRow();
            // The spin box counts tenths: 25 becomes a width of 2.5, a value that floating point
            // holds exactly and that can be compared with equality below.
            InEditor<QSpinBox>(page.listKey, "SpinWidth0")->setValue(25);
            InEditor<QCheckBox>(page.listKey, "CheckFontOwn0")->click();
            Close(true);
        });
        // Six default columns less the removed one. The test stops here on another count, because
        // the lines below access columns by index.
        ASSERT_EQ(layout.Count(), 5);
        EXPECT_EQ(layout.Items(0).Definition().headLine, QStringLiteral("Kunde!"));
        EXPECT_EQ(layout.Items(0).settings.width, 2.5);
        EXPECT_EQ(layout.Items(0).settings.ownFont, own);
        // A fresh default layout is the reference for the untouched columns. Removing the first
        // shifted the rest by one: column 1 is compared with default 2, column 4 with default 5.
        // Default 1 is the edited column, checked above.
        TviewerPrintMBL defaults;
        defaults.SetDefault();
        for (int c = 1; c < layout.Count(); ++c) {
            EXPECT_EQ(layout.Items(c).Definition().PropertyName(),
                      defaults.Items(c + 1).Definition().PropertyName());
            EXPECT_EQ(layout.Items(c).Definition().headLine,
                      defaults.Items(c + 1).Definition().headLine);
            EXPECT_EQ(layout.Items(c).settings.width, defaults.Items(c + 1).settings.width);
        }
        // The file text was read anew for this page, so a difference comes from this "OK" and not
        // from the page before.
        EXPECT_NE(Stored(), stored);
    }
}

// Confirming a page nobody touched must not write the rounded row values back over the finer ones
// in the settings.
TEST_F(PrintSettingsTest, ColumnsLeftAsFilledKeepTheirTextsEvenWhereTheRowsWouldRoundThem) {
    // A width the rows show in whole tenths and a format a generic row does not show.
    config.printMBL->Clear();
    config.printMBL->AddFromString(
        QStringLiteral("columnProperty*vepOrderNr;width*2.345;dateTimeFormat*hh"));
    // Taken from the parsed column and not from the literal above, so only a change made by the
    // page counts.
    const QStringList before = ElementTexts(*config.printMBL);
    Edit(columnPages[0].path, [&] {
        // Shows that the row really is coarser than the setting: 2.345 is shown as 23 tenths,
        // which would come back as 2.3 if the row were written back.
        EXPECT_EQ(Find<QSpinBox>(QStringLiteral("SpinWidth0"))->value(), 23);
        Close(true);
    });
    EXPECT_EQ(ElementTexts(*config.printMBL), before);
}

// One font button with the font it belongs to. The two member pointers are applied one after the
// other: the first finds the layout in the config, the second the font in that layout.
struct TFontCase {
    const char* path;
    const char* button;
    TFontSpec TviewerPrintMBL::*font;
    std::unique_ptr<TviewerPrintMBL> TConfig::*layout;
};

constexpr const char* resourceLayout = "Drucken > Ressourcen / Maschinenbelegung > Layout";
constexpr const char* orderLayout = "Drucken > Aufträge > Layout";

const TFontCase fontCases[] = {
    {resourceLayout, "ButtonPrintFontHeadline", &TviewerPrintMBL::FontHeadline, &TConfig::printMBL},
    {resourceLayout, "ButtonPrintFontColumnHead", &TviewerPrintMBL::FontColumnHead,
     &TConfig::printMBL},
    {resourceLayout, "ButtonPrintFontLines", &TviewerPrintMBL::FontLines, &TConfig::printMBL},
    {orderLayout, "ButtonPrintOrderHeadline", &TviewerPrintMBL::FontHeadline, &TConfig::printOrder},
    {orderLayout, "ButtonPrintOrderColumnHead", &TviewerPrintMBL::FontColumnHead,
     &TConfig::printOrder},
    {orderLayout, "ButtonPrintOrderLines", &TviewerPrintMBL::FontLines, &TConfig::printOrder},
};

TEST_F(PrintSettingsTest, EachFontButtonChoosesItsOwnFontWhichOnlyOkStores) {
    // Returns a reference into the live config, so the same lambda reads the font and puts it back
    // at the end of the case.
    const auto fontOf = [&](const TFontCase& c) -> TFontSpec& {
        return (*(config.*c.layout)).*c.font;
    };
    for (const TFontCase& c : fontCases) {
        SCOPED_TRACE(c.button);
        // A copy, because the font in the config changes with the confirmed round.
        const TFontSpec before = fontOf(c);
        const TFontSpec chosen{.name = QStringLiteral("Courier"), .size = 21, .bold = true};
        // The label beside a button carries the button's name plus "Font", for example
        // "ButtonPrintFontLinesFont".
        const QString label = QLatin1String(c.button) + QStringLiteral("Font");
        // Cancelling comes first, so both rounds start from the old font. In the other order the
        // second round would open with the chosen one and fail its first caption check.
        for (const bool ok : {false, true}) {
            // A cancelled choice keeps the font; a confirmed one is shown at once.
            dialogs.AnswerChooseFont(std::nullopt);
            // Answers are used up in order: the first click gets the cancelled choice, the second
            // click this font.
            dialogs.AnswerChooseFont(chosen);
            Edit(c.path, [&] {
                EXPECT_EQ(Find<QLabel>(label)->text(), FontCaption(&before));
                Click(QLatin1String(c.button));
                EXPECT_EQ(Find<QLabel>(label)->text(), FontCaption(&before));
                Click(QLatin1String(c.button));
                EXPECT_EQ(Find<QLabel>(label)->text(), FontCaption(&chosen));
                EXPECT_EQ(fontOf(c), before) << "the settings wait for OK";
                Close(ok);
            });
            // The last recorded choice is that of the second click. It still starts at the old
            // font, because the first click was cancelled.
            EXPECT_EQ(dialogs.FontChoices().back(), before) << "the dialog starts at the font";
            EXPECT_EQ(fontOf(c), ok ? chosen : before);
        }
        // The other five fonts kept theirs: each button has a font of its own.
        for (const TFontCase& other : fontCases)
            if (&other != &c) {
                EXPECT_NE(fontOf(other), chosen) << other.button;
            }
        // Put back, or the next case would find the chosen font in one of its "other" fonts and
        // fail.
        fontOf(c) = before;
    }
}

// The profiles "A" and "B" with "B" as the standard of resource lists and "A" of group lists.
class PrintProfilesTest : public PrintSettingsTest {
public:
    // Saving at the end brings the files in line with the config, so the tests can compare both
    // with what they were at the start.
    PrintProfilesTest() {
        for (const char* name : {"A", "B"}) {
            auto profile = std::make_unique<TviewerPrintMBL>();
            profile->profileName = QLatin1String(name);
            config.printProfiles->Add(std::move(profile));
        }
        config.printProfileResource = QStringLiteral("B");
        config.printProfileResGroup = QStringLiteral("A");
        env.Save(config);
    }

    // The profiles in the settings, as opposed to the texts the page shows, which may run ahead of
    // them until "OK".
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < config.printProfiles->Count(); ++i)
            names << config.printProfiles->Items(i).profileName;
        return names;
    }
    // What the list on the page shows at this moment, in row order.
    QStringList ListTexts() {
        QStringList texts;
        auto* list = Find<QListWidget>(QStringLiteral("ListPrintProfiles"));
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    QByteArray ProfileFile() {
        return env.folder.ReadFile(QStringLiteral("vorlixPrintProfiles.qmf"));
    }
    // Selects the profile that the edit and delete buttons then act on.
    void Pick(int row) {
        Find<QListWidget>(QStringLiteral("ListPrintProfiles"))->setCurrentRow(row);
    }
    // The profile editor names the profile and confirms.
    static void Name(Tviewer_printMBLedit& editor, const char* name) {
        editor.findChild<QLineEdit*>(QStringLiteral("EditProfileName"))
            ->setText(QLatin1String(name));
        // Accepting ends the modal dialog, so that the button click that opened it can return.
        editor.accept();
    }
};

constexpr const char* profilesPage = "Drucken > Weitere Druckprofile";

// The act runs twice, on a page that is cancelled and on one that is confirmed, so it must not
// rely on anything left by an earlier run. The expected lists hold for the confirmed run.
struct TProfileCase {
    const char* name;
    std::function<void(PrintProfilesTest&)> act; // on the shown page
    QStringList names;                           // the profiles after "OK"
    QStringList standards; // resource, group and display-program standard after "OK"
};

TEST_F(PrintProfilesTest, AddEditAndRemoveKeepTheListsInStepAndOnlyOkWritesTheFile) {
    const QString resources = QStringLiteral("<Standard-Ressourcenbelegung>");
    const TProfileCase cases[] = {
        {"added and chosen for the display program",
         [](PrintProfilesTest& t) {
             // Has to exist before the click: the click returns only when the dialog is closed, so
             // nothing after it could still fill the dialog.
             WhenModalOpens<Tviewer_printMBLedit> editor([](auto& e) { Name(e, "Neu"); });
             t.Click(QStringLiteral("ButtonPrintProfileAdd"));
             EXPECT_EQ(t.ListTexts(), QStringList({"A", "B", "Neu"}));
             auto* plantora = t.Find<QComboBox>(QStringLiteral("printProfilePlantora"));
             // Three profiles and two further entries, which puts the new profile last, at index
             // 4.
             EXPECT_EQ(plantora->count(), 5);
             plantora->setCurrentIndex(4);
         },
         {"A", "B", "Neu"},
         {"B", "A", "Neu"}},
        {"a name that reads as a number is a name",
         [](PrintProfilesTest& t) {
             WhenModalOpens<Tviewer_printMBLedit> editor([](auto& e) { Name(e, "-1"); });
             t.Click(QStringLiteral("ButtonPrintProfileAdd"));
             t.Find<QComboBox>(QStringLiteral("printProfilePlantora"))->setCurrentIndex(4);
         },
         {"A", "B", "-1"},
         {"B", "A", "-1"}},
        {"a standard renamed stays the standard",
         [](PrintProfilesTest& t) {
             // Row 1 is "B", the standard of the resource lists, so the new name has to reach that
             // standard as well.
             t.Pick(1);
             WhenModalOpens<Tviewer_printMBLedit> editor([](auto& e) { Name(e, "C"); });
             t.Click(QStringLiteral("ButtonPrintPofileEdit"));
             EXPECT_EQ(t.ListTexts(), QStringList({"A", "C"}));
         },
         {"A", "C"},
         {"C", "A", resources}},
        {"a standard removed falls back to the first entry",
         [](PrintProfilesTest& t) {
             t.dialogs.AnswerMessageDlg(TModalResult::mrYes);
             // Row 0 is "A", the standard of the group lists.
             t.Pick(0);
             t.Click(QStringLiteral("ButtonPrintProfileDel"));
             EXPECT_EQ(t.dialogs.Questions().back().text,
                       QStringLiteral("Das Druckprofil \"A\" wird endgültig gelöscht. Wollen Sie "
                                      "wirklich weitermachen?"));
             EXPECT_EQ(t.ListTexts(), QStringList({"B"}));
             EXPECT_EQ(t.Find<QComboBox>(QStringLiteral("printProfileResGroup"))->currentIndex(),
                       0);
             // Removing "A" moves "B" up in this box too. Its text is checked, because the choice
             // must follow the profile and not the position.
             EXPECT_EQ(t.Find<QComboBox>(QStringLiteral("printProfileResource"))->currentText(),
                       QStringLiteral("B"));
         },
         {"B"},
         {"B", resources, resources}},
        {"removal declined",
         [](PrintProfilesTest& t) {
             t.dialogs.AnswerMessageDlg(TModalResult::mrNo);
             t.Pick(0);
             t.Click(QStringLiteral("ButtonPrintProfileDel"));
             EXPECT_EQ(t.ListTexts(), QStringList({"A", "B"}));
         },
         {"A", "B"},
         {"B", "A", resources}},
    };
    const QStringList names = Names();
    const QByteArray stored = Stored();
    const QByteArray storedProfiles = ProfileFile();
    // Makes sure the file really holds the second profile. With a missing or empty file the
    // comparison after cancelling would prove nothing.
    ASSERT_TRUE(storedProfiles.contains("*++*B"));
    for (const TProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool ok : {false, true}) {
            // Set before each opening, because the round before has changed the lists on the page
            // and this one must start from the settings again.
            config.needSetFormValues = true;
            Edit(profilesPage, [&] {
                EXPECT_EQ(ListTexts(), names);
                c.act(*this);
                Close(ok);
            });
            if (!ok) {
                EXPECT_EQ(Names(), names);
                EXPECT_EQ(Stored(), stored);
                EXPECT_EQ(ProfileFile(), storedProfiles);
            }
        }
        // Reached after the confirmed round, so this is the state that "OK" left behind.
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(QStringList({config.printProfileResource, config.printProfileResGroup,
                               config.printProfilePlantora}),
                  c.standards);
        // A list of its own reads the file back, which shows that the profiles were written and
        // not just changed in memory.
        TviewerPrintMBLlist written;
        written.LoadFromFile(env.folder.FilePath(QStringLiteral("vorlixPrintProfiles.qmf")));
        EXPECT_EQ(written.Count(), c.names.size());

        // Back to "A" and "B" for the next case.
        TviewerPrintMBLlist original;
        for (const QString& name : names) {
            auto profile = std::make_unique<TviewerPrintMBL>();
            profile->profileName = name;
            original.Add(std::move(profile));
        }
        config.printProfiles->CopyFrom(original);
        config.printProfileResource = QStringLiteral("B");
        config.printProfileResGroup = QStringLiteral("A");
        config.printProfilePlantora = resources;
        // The files go back as well, since the next case compares them with the bytes read before
        // the loop.
        env.Save(config);
    }
}

// Compares no pixels. It checks that each page can be opened and saved as a picture for someone to
// look at.
TEST_F(PrintProfilesTest, PicturesOfThePrintPages) {
    // Saving a picture does not create missing folders.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (const char* path : {profilesPage, resourceLayout, columnPages[0].path}) {
        Edit(path, [&] {
            window.resize(1024, 768);
            // Lets the new size and the layout take effect before the window is grabbed.
            QApplication::processEvents();
            // The page number is padded to two digits, so page 7 would give "print_07.png".
            EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/print_%1.png")
                                               .arg(SettingsPageOfPath(path), 2, 10, QChar(u'0'))));
            Close(false);
        });
    }
}

} // namespace

/*
 * Tests the list of offered languages, the choice of the interface language, and the list of
 * windows that are translated again after a switch. The fixture tests work in an empty program
 * folder and create the language folders they need, while the switch test uses the build's folder
 * with its real catalogue. SetUILanguage ties the parts together: it returns the code it settled
 * on, refills the language list and then calls the windows' callbacks. The last tests cover
 * lifetimes, with windows destroyed before, during and after the work of the list.
 */
#include "foundation/text/languages.h"
#include "support/tempFolder.h"
#include "support/uiLanguageScope.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window that tells how many connections its destroyed signal has.
class Window : public QObject {
public:
    // receivers() is protected in QObject, which is why a subclass is needed to reach it.
    int DestroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

QStringList Names(const TLanguageList& languages) {
    QStringList names;
    for (const TLanguageConfig& language : languages)
        names << language.name;
    return names;
}

// A program folder of its own, with language folders only where a test makes them.
class LanguagesInProgramFolder : public testing::Test {
protected:
    void InstallLanguages(const QStringList& codes) const {
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on.
        for (const QString& code : codes)
            ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("locale/") + code));
    }

    TempFolder folder;
    // Must stay below folder, whose path it takes: members are built in this order and destroyed
    // in reverse.
    UiLanguageScope scope{folder.Path()};
    TLanguageList languages;
    TTranslateWindowList windows;
};

} // namespace

TEST_F(LanguagesInProgramFolder, WithoutLocaleFolderOnlyGermanAndEnglishAreAccepted) {
    languages.AddAll();
    EXPECT_EQ(languages.Count(), 0);
    // A language that is not installed falls back to English, and the returned code tells the
    // caller what was really chosen.
    EXPECT_EQ(SetUILanguage(QStringLiteral("fr"), languages, windows), QStringLiteral("en"));
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("en"));
    EXPECT_EQ(SetUILanguage(QStringLiteral("de"), languages, windows), QStringLiteral("de"));
    EXPECT_EQ(SetUILanguage(QStringLiteral("en"), languages, windows), QStringLiteral("en"));
    EXPECT_EQ(languages.Count(), 0);
}

TEST_F(LanguagesInProgramFolder, DefaultFollowsTheSystemLanguageWhereItIsInstalled) {
    InstallLanguages({QStringLiteral("fr")});
    languages.AddAll();
    // Only French has a folder here. "fr_CA" is cut to its language part and found, "it_IT" is not
    // installed and gives English, and German is accepted without a folder.
    const struct {
        const char* systemLanguage;
        const char* chosen;
    } cases[]{{"it_IT", "en"}, {"de_DE", "de"}, {"de", "de"}, {"fr_CA", "fr"}, {"C", "en"}};
    for (const auto& [systemLanguage, chosen] : cases) {
        SetSystemLanguage(QString::fromLatin1(systemLanguage));
        EXPECT_EQ(SetUILanguage(QStringLiteral("default"), languages, windows),
                  QString::fromLatin1(chosen))
            << systemLanguage;
        EXPECT_EQ(TranslationLanguage(), QString::fromLatin1(chosen)) << systemLanguage;
    }
}

TEST_F(LanguagesInProgramFolder, InstalledLanguagesAreSortedByTheirNames) {
    InstallLanguages({QStringLiteral("fr"), QStringLiteral("de")});
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("locale/xx"))); // unknown: not offered
    languages.AddAll();
    EXPECT_EQ(Names(languages),
              (QStringList{QStringLiteral("Deutsch"), QStringLiteral("Französisch")}));
    EXPECT_EQ(languages.GetIndexByCode(QStringLiteral("fr")), 1);
    // Codes are matched with their case, and a code that is not found gives -1.
    EXPECT_EQ(languages.GetIndexByCode(QStringLiteral("FR")), -1);
    EXPECT_EQ(languages.GetIndexByCode(QStringLiteral("pl")), -1);
    // Polish has no folder here. The refused entry must not be added, so the count stays at 2.
    EXPECT_FALSE(languages.AddLanguage(QStringLiteral("Polnisch"), QStringLiteral("pl")));
    EXPECT_EQ(languages.Count(), 2);
}

TEST(CompareLanguageNames, IsOrdinalAndCaseSensitive) {
    const auto compare = [](const char* a, const char* b) {
        return CompareLanguageNames({QString::fromUtf8(a), {}}, {QString::fromUtf8(b), {}});
    };
    EXPECT_LT(compare("Deutsch", "Englisch"), 0);
    EXPECT_LT(compare("Zulu", "deutsch"), 0);   // capitals before small letters
    // The order follows the character codes: "Z" (90) comes before "d" (100), and "Ä" (196) comes
    // after both.
    EXPECT_GT(compare("Ängstlich", "Zulu"), 0); // umlauts after ASCII
    EXPECT_EQ(compare("Deutsch", "Deutsch"), 0);
}

// The build's program folder holds the English catalogue and the folders "de" and "en".
TEST(SetUILanguage, SwitchLoadsTheCatalogueRefillsTheListThenTranslatesTheWindows) {
    const UiLanguageScope scope(QStringLiteral(VIEWER_PROGRAM_FOLDER));
    TLanguageList languages;
    TTranslateWindowList windows;
    QObject window;
    QStringList seen;
    // The callback records what a window would see at that moment. If it ran before the catalogue
    // was loaded or the list refilled, the old word or the old names would show up in seen.
    windows.Add(&window,
                [&] { seen << Translate(QStringLiteral("Abbrechen")) << Names(languages); });

    EXPECT_EQ(SetUILanguage(QStringLiteral("en"), languages, windows), QStringLiteral("en"));
    // The names are translated before they are sorted, so the order belongs to the new language.
    // Exactly three entries also show that the callback ran once and that Add did not call it.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Cancel"), QStringLiteral("English"),
                                 QStringLiteral("German")}));

    seen.clear();
    EXPECT_EQ(SetUILanguage(QStringLiteral("de"), languages, windows), QStringLiteral("de"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Deutsch"),
                                 QStringLiteral("Englisch")}));
}

TEST(TranslateWindowList, TranslatesInOrderAndForgetsDestroyedWindows) {
    TTranslateWindowList windows;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    QObject third;
    QStringList calls;
    windows.Add(first.get(), [&] { calls << QStringLiteral("first"); });
    windows.Add(second.get(), [&] { calls << QStringLiteral("second"); });
    windows.Add(&third, [&] { calls << QStringLiteral("third"); });
    // Registered again: keeps its place, gets the new call.
    windows.Add(first.get(), [&] {
        calls << QStringLiteral("first again");
        second.reset(); // a callback that destroys a window whose turn is still to come
    });

    windows.TranslateAll();
    // "second" is missing because its window died while "first again" ran. The loop must neither
    // call it nor skip "third", which moves up when the entry goes.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first again"), QStringLiteral("third")}));
    EXPECT_EQ(windows.Count(), 2);

    // One window leaves the list by being destroyed, the other by an explicit Remove.
    first.reset();
    windows.Remove(&third);
    EXPECT_EQ(windows.Count(), 0);
}

TEST(TranslateWindowList, AWindowOutlivingTheListIsLeftAlone) {
    Window window;
    {
        TTranslateWindowList windows;
        windows.Add(&window, [] {});
        // Makes sure that Add really connected to the signal; otherwise the zero below would prove
        // nothing.
        ASSERT_EQ(window.DestroyedReceivers(), 1);
    }
    // Destroying the window after the list must not reach the list's removal.
    EXPECT_EQ(window.DestroyedReceivers(), 0);
}

/*
 * Checks which settings file a start picks from its arguments and how that file is then created,
 * read or refused. ChooseSettingsFile only yields a path and the unusable parameters;
 * LoadOrCreateSettings works on the path and fills a TConfig. Each check works in a
 * TestProgramFolder, which must exist before the calls because default and relative names are
 * resolved against it.
 */
#include "session/start/settingsFileChoice.h"

#include "foundation/exceptions.h"
#include "foundation/settings/config.h"
#include "support/sessionFixture.h"
#include "support/tempFolder.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(SettingsFileChoice, LastUsableIniParameterWinsAndTheOthersAreReported) {
    TestProgramFolder program;
    // FilePath leaves the %1 in place, so arg() can put each expected name into the program
    // folder's path.
    const QString inFolder = program.folder.FilePath(QStringLiteral("%1"));
    struct Case {
        QStringList arguments;
        QString file;
        QStringList unusable;
    };
    // A value counts as usable only if it is not empty and holds no further equals sign. In the
    // last row "/ini=" is reported and good.ini stays chosen, so a bad later parameter does not
    // bring back the default name.
    const Case cases[] = {
        {{}, inFolder.arg("vorlix_viewer.ini"), {}},
        {{"/ini=my.ini"}, inFolder.arg("my.ini"), {}},
        {{"/INI=/abs/x.ini"}, "/abs/x.ini", {}},
        {{"/ini"}, inFolder.arg("vorlix_viewer.ini"), {"/ini"}},
        {{"/ini=a=b"}, inFolder.arg("vorlix_viewer.ini"), {"/ini=a=b"}},
        {{"/ini=first.ini", "/ini=second.ini"}, inFolder.arg("second.ini"), {}},
        {{"/ini=good.ini", "/ini="}, inFolder.arg("good.ini"), {"/ini="}},
    };
    for (const Case& c : cases) {
        const TviewerSettingsFileChoice choice = ChooseSettingsFile(c.arguments);
        EXPECT_EQ(choice.fileName, c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(choice.unusableParameters, c.unusable) << c.arguments.join(' ').toStdString();
    }
}

TEST(SettingsFileChoice, AFirstStartWritesTheDefaultsAndLaterStartsReadThem) {
    TestProgramFolder program;
    {
        TConfig config;
        EXPECT_EQ(LoadOrCreateSettings(config, program.SettingsFile()), program.SettingsFile());
    }
    ASSERT_TRUE(QFileInfo::exists(program.SettingsFile()));

    // A value saved from one TConfig has to reach a fresh one. This tells reading from rewriting
    // the defaults only as long as the default Zoom is not 5.
    TConfig changed;
    changed.Zoom = 5;
    changed.SaveToFileAs(program.SettingsFile());
    TConfig config;
    LoadOrCreateSettings(config, program.SettingsFile());
    EXPECT_EQ(config.Zoom, 5);
}

// Settings a start would block on or read without end, a link to settings elsewhere, and a link
// where the first start would write them: each ends the start's reading at once with an error
// naming the file, and nothing is written through the link.
TEST(SettingsFileChoice, AnEndlessInputOrALinkInPlaceOfTheFileIsRefusedNamingIt) {
    // Lives outside the loop's program folders. The test itself never creates created.ini, so if
    // it exists after a case, something was written through the dangling link.
    TempFolder elsewhere;
    const QString linkTarget = elsewhere.FilePath(QStringLiteral("created.ini"));
    const QString name = QStringLiteral("vorlix_viewer.ini");
    struct Case {
        std::string what;
        std::function<void(const TempFolder&)> plant;
    };
    std::vector<Case> cases;
    for (const TEndlessInput kind : endlessInputs)
        cases.push_back({EndlessInputName(kind), [kind, &name](const TempFolder& folder) {
                             // kind is captured by value because the loop variable is gone when
                             // plant runs; name outlives the cases and can be a reference.
                             folder.MakeEndlessInput(name, kind);
                         }});
    cases.push_back(
        {"a dangling link", [&](const TempFolder& folder) { folder.MakeLink(name, linkTarget); }});
    // The target holds readable settings, so the refusal has to come from the link and not from
    // the content.
    const QString otherSettings = elsewhere.WriteFile(QStringLiteral("other.ini"), "Zoom=5\r\n");
    cases.push_back({"a link to settings elsewhere",
                     [&](const TempFolder& folder) { folder.MakeLink(name, otherSettings); }});
    for (const Case& c : cases) {
        TestProgramFolder program;
        c.plant(program.folder);
        TConfig config;
        // Caught by hand because the message is checked too. A missing error is recorded without
        // leaving the loop, so the remaining cases still run.
        try {
            LoadOrCreateSettings(config, program.SettingsFile());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EFileError& error) {
            EXPECT_TRUE(error.Message().contains(program.SettingsFile()))
                << c.what << ": " << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(linkTarget)) << c.what;
    }
}

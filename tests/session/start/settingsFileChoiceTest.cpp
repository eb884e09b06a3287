#include "session/start/settingsFileChoice.h"

#include "foundation/settings/config.h"
#include "support/sessionFixture.h"
#include "support/tempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(SettingsFileChoice, LastUsableIniParameterWinsAndTheOthersAreReported) {
    TestProgramFolder program;
    const QString inFolder = program.folder.FilePath(QStringLiteral("%1"));
    struct Case {
        QStringList arguments;
        QString file;
        QStringList unusable;
    };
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

    TConfig changed;
    changed.Zoom = 5;
    changed.SaveToFileAs(program.SettingsFile());
    TConfig config;
    LoadOrCreateSettings(config, program.SettingsFile());
    EXPECT_EQ(config.Zoom, 5);
}

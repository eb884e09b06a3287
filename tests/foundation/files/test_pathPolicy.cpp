/*
 * Checks how names written with backslashes, drive letters or share prefixes become
 * slash-separated local paths, and which folder the relative ones are joined to. The fixture's
 * tests run with the program folder set to a fixed path, so their expected texts can be literals.
 * The plain tests change process-wide state themselves, the program folder and an environment
 * variable, and undo it at their end.
 */
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "support/programFolderScope.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

class ProgramPaths : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the folder is set before each body and
    // given back after it.
    const ProgramFolderScope programFolder{"/opt/viewer"};
};

TEST_F(ProgramPaths, PathFromExeFolder) {
    // Dropping the drive leaves a rooted path, which is not joined to the program folder:
    // "C:\daten\" gives "/daten". A ".." is kept, not resolved.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "/opt/viewer"},
        {"vorlix.ini", "/opt/viewer/vorlix.ini"},
        {"..\\daten", "/opt/viewer/../daten"},
        {"log\\", "/opt/viewer/log"},
        {"sub/dir/", "/opt/viewer/sub/dir"},
        {"C:\\daten\\", "/daten"},
        {"c:\\daten\\x.txt", "/daten/x.txt"},
        {"\\\\srv\\share\\x", "//srv/share/x"},
        {"\\daten", "/daten"},
        {"/var/log/", "/var/log"},
        {"x", "x"}, // a single character is taken as it stands
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathFromExeFolder(c.name), c.expected) << c.name;
}

TEST_F(ProgramPaths, SideFilePathTakesANameWithAFolderAsNamed) {
    // Only a bare name is put in the program folder; "conf\vorlixSQL.qmf" stays relative, with
    // just its separator changed.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"vorlixSQL.qmf", "/opt/viewer/vorlixSQL.qmf"},
        {"conf\\vorlixSQL.qmf", "conf/vorlixSQL.qmf"},
        {"../conf/vorlixSQL.qmf", "../conf/vorlixSQL.qmf"},
        {"C:\\conf\\vorlixSQL.qmf", "/conf/vorlixSQL.qmf"},
        {"\\\\srv\\share\\vorlixSQL.qmf", "//srv/share/vorlixSQL.qmf"},
        {"/etc/vorlix/vorlixSQL.qmf", "/etc/vorlix/vorlixSQL.qmf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SideFilePath(c.name), c.expected) << c.name;
}

TEST_F(ProgramPaths, FolderTexts) {
    EXPECT_EQ(ExeFolder(), "/opt/viewer/");
    // Empty stays empty, since a lone "/" would name the root folder.
    EXPECT_EQ(WithTrailingBackslash(""), "");
    EXPECT_EQ(WithTrailingBackslash("a"), "a/");
    EXPECT_EQ(WithTrailingBackslash("a/"), "a/");
    // A closing backslash already counts as the delimiter and is not converted.
    EXPECT_EQ(WithTrailingBackslash("a\\"), "a\\");
}

TEST(PathPolicy, LocalPathAndTheExecutablesFolder) {
    EXPECT_EQ(LocalPath("C:"), "/");
    EXPECT_EQ(LocalPath("D:\\a\\b"), "/a/b");
    EXPECT_EQ(LocalPath("a\\b/c"), "a/b/c");
    EXPECT_EQ(LocalPath(""), "");
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    // The setter returns the folder set before, empty when there was none.
    EXPECT_EQ(SetProgramFolder("/elsewhere"), QString());
    EXPECT_EQ(ProgramFolder(), "/elsewhere");
    {
        const ProgramFolderScope inner("/inner");
        EXPECT_EQ(ProgramFolder(), "/inner");
    }
    EXPECT_EQ(ProgramFolder(), "/elsewhere"); // the outer folder, not the executable's
    // A null string clears the setting, so the executable's folder applies again.
    EXPECT_EQ(SetProgramFolder(QString()), "/elsewhere");
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
}

TEST(PathPolicy, LocalAppDataFolderFollowsXdg) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // qgetenv returns an empty value for an unset variable as well as an empty one, so this flag
    // tells them apart.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-data");
    EXPECT_EQ(LocalAppDataFolder(), "/tmp/xdg-data/");
    qputenv("XDG_DATA_HOME", "relative/data"); // ignored, as the XDG rules say
    EXPECT_EQ(LocalAppDataFolder(), QDir::homePath() + "/.local/share/");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(LocalAppDataFolder(), QDir::homePath() + "/.local/share/");
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
}

} // namespace

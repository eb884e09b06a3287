/*
 * Pins down which settings file the command line selects. Each argument list in a table goes
 * through TConfig::GetParameterFileName, and the result is compared with a full path. The
 * ProgramFolderScope sets the program's folder for the length of the test, so relative names and
 * the default vorlix_viewer.ini resolve to /opt/vorlix.
 */
#include "foundation/files/pathPolicy.h"
#include "foundation/settings/config.h"
#include "support/programFolderScope.h"

#include <gtest/gtest.h>

namespace {} // namespace

TEST(SettingsFileChoice, LastWellFormedIniParameterWins) {
    const ProgramFolderScope scope("/opt/vorlix");
    // A malformed later parameter leaves the earlier one in force: in /ini=a.ini /ini=b.ini=c the
    // second equals sign rules out the latter, so a.ini stays. Backslashes become slashes and a
    // drive letter is dropped.
    const struct {
        QStringList arguments;
        const char* fileName;
    } cases[]{
        {{}, "/opt/vorlix/vorlix_viewer.ini"},
        {{"/simonly", "data"}, "/opt/vorlix/vorlix_viewer.ini"},
        {{"/ini=plant2.ini"}, "/opt/vorlix/plant2.ini"},
        {{"/INI=Plant2.ini"}, "/opt/vorlix/Plant2.ini"},
        {{"/ini = plant2.ini "}, "/opt/vorlix/plant2.ini"},
        {{"/inifile=plant2.ini"}, "/opt/vorlix/plant2.ini"},
        {{"/ini=a.ini", "/simonly", "/ini=b.ini"}, "/opt/vorlix/b.ini"},
        {{"/ini=a.ini", "/ini=b.ini=c"}, "/opt/vorlix/a.ini"},
        {{"/ini=a.ini", "/ini"}, "/opt/vorlix/a.ini"},
        {{"/in=a.ini"}, "/opt/vorlix/vorlix_viewer.ini"},
        {{"x/ini=a.ini"}, "/opt/vorlix/vorlix_viewer.ini"},
        {{"/ini=sub\\a.ini"}, "/opt/vorlix/sub/a.ini"},
        {{"/ini=/etc/vorlix/a.ini"}, "/etc/vorlix/a.ini"},
        {{"/ini=C:\\vorlix\\a.ini"}, "/vorlix/a.ini"},
        // An empty name names no file: the program's folder must not become the settings file.
        {{"/ini=a.ini", "/ini="}, "/opt/vorlix/a.ini"},
        {{"/ini="}, "/opt/vorlix/vorlix_viewer.ini"},
    };
    for (const auto& [arguments, fileName] : cases)
        EXPECT_EQ(TConfig::GetParameterFileName(arguments), fileName)
            << arguments.join(' ').toStdString();
}

// The process-wide objects at start: the filter templates come from the settings' filter file
// in the program's folder.

#include "ui/mainObjects.h"

#include "support/scriptedDialogs.h"
#include "ui/uiFixture.h"
#include "views/filter.h"
#include "views/filterList.h"

#include <gtest/gtest.h>

namespace {
const QByteArray templateFile =
    "*Fräsen\r\n0#0#1#1#0\r\nFräsen#30.12.1899#0#vfpAGname#0#0#0#0#0#ptFilterGeneric\r\n+\r\n";
} // namespace

TEST(MainObjects, FilterTemplatesAreReadFromTheProgramFolder) {
    TestProgramFolder program;
    program.folder.WriteFile(QStringLiteral("filter.qmf"), templateFile);

    const TviewerMainObjects objects{program.SettingsFile()};

    ASSERT_EQ(viewerFilterList, &objects.filterList());
    ASSERT_EQ(objects.filterList().Count(), 1);
    EXPECT_EQ(objects.filterList().Filters(0).name, QStringLiteral("Fräsen"));
    EXPECT_EQ(objects.filterList().listFilename, program.folder.FilePath("filter.qmf"));
}

TEST(MainObjects, ACorruptFilterFileGivesNoTemplatesAndNoMessage) {
    TestProgramFolder program;
    // The first template is read; the second's flags text is none.
    program.folder.WriteFile(QStringLiteral("filter.qmf"),
                             templateFile.chopped(3) + "*kaputt\r\nkeine Flags\r\n+\r\n");
    const ScriptedDialogs dialogs; // fails the test on any box

    const TviewerMainObjects objects{program.SettingsFile()};

    EXPECT_EQ(objects.filterList().Count(), 0);
    EXPECT_TRUE(dialogs.Questions().empty());
}

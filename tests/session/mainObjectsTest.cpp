// The process-wide objects at start: the filter templates and the export schemes come from the
// files the settings name, in the program's folder.

#include "session/mainObjects.h"

#include "exchange/export/exportScheme.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "support/consoleCapture.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"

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

TEST(MainObjects, ACorruptFilterFileGivesNoTemplatesAndSaysWhy) {
    TestProgramFolder program;
    // The first template is read; the second's flags text is none.
    program.folder.WriteFile(QStringLiteral("filter.qmf"),
                             templateFile.chopped(3) + "*kaputt\r\nkeine Flags\r\n+\r\n");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    const TviewerMainObjects objects{program.SettingsFile()};

    EXPECT_EQ(objects.filterList().Count(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(program.folder.FilePath("filter.qmf")));
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(u"keine Flags"));
}

// The export schemes are read at start from the file the settings name, beside the program.
TEST(MainObjects, StartReadsTheExportSchemesBesideTheProgram) {
    TestProgramFolder program;
    program.folder.WriteFile(QStringLiteral("exportSchemes.qms"),
                             "*Drehen\r\ntemplateType=1\r\n*Kunden\r\ntemplateType=2\r\n+\r\n");
    TviewerMainObjects objects{program.SettingsFile()};
    ASSERT_EQ(viewerExportSchemeList, &objects.exportSchemes());
    ASSERT_EQ(objects.exportSchemes().Count(), 2);
    EXPECT_EQ(objects.exportSchemes().Schemes(1)->templateType,
              TviewerExportTemplateType::vttSalesOrder);
}

TEST(MainObjects, UnreadableExportSchemesGiveAnErrorBoxAndAnEmptyList) {
    TestProgramFolder program;
    program.folder.WriteFile(
        QStringLiteral("exportSchemes.qms"),
        "*Gut\r\ntemplateType=1\r\n*Kaputt\r\nfilterElem=keine Regel\r\n+\r\n");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TviewerMainObjects objects{program.SettingsFile()};
    EXPECT_EQ(objects.exportSchemes().Count(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        u"Die Export-Schemata konnten nicht gelesen werden.Fehlermeldung:\n\r\n\r"));
}

// A property settings file with a colour it cannot read: the start goes on with the lines before
// it in force, and the log says why.
TEST(MainObjects, AnUnreadablePropertyColourIsReportedAndTheStartGoesOn) {
    TestProgramFolder program;
    program.folder.WriteFile(QStringLiteral("vorlixProp.qmf"),
                             "useColorAllInfo=1\r\ncolorRes=keine Farbe\r\nuseGroupsAllInfo=0\r\n");
    ConsoleCapture alerts;
    const TviewerMainObjects objects{program.SettingsFile()};
    EXPECT_TRUE(objects.viewerConfigProperties().useColorAllInfo);
    EXPECT_TRUE(objects.viewerConfigProperties().useGroupsAllInfo);
    ASSERT_EQ(alerts.lines.size(), 1);
    EXPECT_TRUE(alerts.lines[0].contains(u"keine Farbe"));
}

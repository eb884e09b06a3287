#include "ui/mainObjects.h"

#include "exchange/export/exportScheme.h"
#include "support/scriptedDialogs.h"
#include "ui/uiFixture.h"

#include <gtest/gtest.h>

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

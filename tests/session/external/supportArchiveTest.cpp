// The support archive of the loaded plan: what it holds, the settings with their passwords
// masked, and a cancelled folder choice that changes nothing.
#include "session/external/supportArchive.h"

#include "data/data.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "support/zipEntries.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

// The mask has five asterisks whatever the length of the password. It replaces everything after
// the first equals sign, so a=b vanishes whole, while an empty password stays empty. A key that
// merely contains the word Password, such as the flag abasEDPNeverUseOnetimePassword, keeps its
// value. In abasEDPMultiClient an asterisk parts name and value, so Password*pw turns into
// Password, the separator and five more asterisks, six in a row.
TEST(SettingsMasking, PasswordsAreMaskedInTheSettingsText) {
    const struct {
        const char* line;
        const char* masked;
    } cases[] = {
        {"navisionPassword=geheim", "navisionPassword=*****"},
        {"abasSQLpassword=a=b", "abasSQLpassword=*****"},
        {"abasSQLpassword=", "abasSQLpassword="},
        {"abasEDPNeverUseOnetimePassword=1", "abasEDPNeverUseOnetimePassword=1"},
        {"abasEDPMultiClient=Path*p;Server*s;Port*6550;Client*c;Password*pw;runguiClient*r",
         "abasEDPMultiClient=Path*p;Server*s;Port*6550;Client*c;Password******;runguiClient*r"},
        {"navisionUser=planer", "navisionUser=planer"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(MaskedSettingsText(QString::fromUtf8(row.line)), QString::fromUtf8(row.masked));
}

namespace {

// Answers for the main window and records its calls. OpenDataSet only notes the arguments and
// reads nothing, so the plan stays as the test made it apart from what the archive code itself
// changes.
class FakeArchiveHost final : public TviewerSupportArchiveHost {
public:
    bool HasOperations() const override { return true; }
    bool AskArchiveFolder(QString& folder) override {
        ++folderQuestions;
        folder = chosenFolder;
        return !chosenFolder.isEmpty();
    }
    void OpenDataSet(const TviewerOpenDataSetArgs& args) override { loads.push_back(args); }
    void ShowInFileManager(const QString& archive) override { shown << archive; }

    QString chosenFolder; // empty: cancelled
    int folderQuestions = 0;
    std::vector<TviewerOpenDataSetArgs> loads;
    QStringList shown;
};

class SupportArchive : public ::testing::Test {
protected:
    // The settings are saved to a file with both passwords in them, so the masking has something
    // to hide. Of the three data files two share the stamp 20250303060000; the third has another
    // stamp and must stay out of the archive.
    SupportArchive() {
        TConfig& config = plan.settings.config;
        config.navisionSQL->Password = QStringLiteral("geheim-nav");
        config.abasEDPpassword = QStringLiteral("geheim-edp");
        config.SaveToFileAs(settingsFolder.FilePath(QStringLiteral("vorlix_viewer.ini")));
        // In mode 0 a NAV source asks for the folder, which the tests with a database source rely
        // on.
        config.exportDirMode = 0;
        plan.data.dataDir = dataFolder.Path();
        for (const char* name :
             {"AGDATEN.20250303060000", "AUDATEN.20250303060000", "AGDATEN.20240101000000"})
            dataFolder.WriteFile(QString::fromLatin1(name), name);
    }

    QString ArchiveOf(const QString& stamp) const {
        return dataFolder.FilePath(QStringLiteral("vorlix_data") + stamp + QStringLiteral(".zip"));
    }

    // The archive's entries by name.
    static QStringList Entries(const QString& archive, QByteArray* settings = nullptr) {
        // The map keeps its keys sorted, so the entry names can be compared with a fixed list
        // regardless of their order in the archive.
        const QMap<QString, ZipEntry> entries = ZipEntries(archive);
        if (settings)
            *settings = entries.value(QStringLiteral("vorlix_viewer.ini")).content;
        return entries.keys();
    }

    // Each run builds a new archive object with the given source and returns the path of the
    // archive, or an empty string if none was made.
    QString Run(TviewerImportType source) {
        return TviewerSupportArchive(plan.settings.config, plan.data, source, host)
            .MenuItemZipFileClick();
    }

    PlanFixture plan;
    TempFolder settingsFolder;
    TempFolder dataFolder;
    FakeArchiveHost host;
    ScriptedDialogs dialogs;
};

} // namespace

// The fixture sets no dataTimestamp, and without one there is no way to tell which files belong to
// the plan. The matching data files in the folder do not help.
TEST_F(SupportArchive, FilePlanWithoutTimeStampHasNothingToArchive) {
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(Run(TviewerImportType::vitStandard30), QString());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Es gibt keinen Datensatz, der gezippt werden kann.");
    EXPECT_EQ(QDir(dataFolder.Path()).entryList({"*.zip"}, QDir::Files), QStringList());
}

TEST_F(SupportArchive, ReplacesAnEarlierArchiveWithTheStampsFilesAndMaskedSettings) {
    plan.data.dataTimestamp = QStringLiteral("20250303060000");
    // The earlier file is not a zip at all, so the run can only succeed by replacing it, not by
    // adding entries to it.
    dataFolder.WriteFile(QStringLiteral("vorlix_data20250303060000.zip"), "kein Archiv");
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    EXPECT_EQ(Run(TviewerImportType::vitStandard30), ArchiveOf(plan.data.dataTimestamp));
    QByteArray settings;
    EXPECT_EQ(
        Entries(ArchiveOf(plan.data.dataTimestamp), &settings),
        (QStringList{"AGDATEN.20250303060000", "AUDATEN.20250303060000", "vorlix_viewer.ini"}));
    // Both passwords begin with geheim, so one search covers them. The two checks after it show
    // that the keys are still there with the mask and that the entry is not simply empty.
    EXPECT_FALSE(settings.contains("geheim")) << settings.constData();
    EXPECT_TRUE(settings.contains("navisionPassword=*****"));
    EXPECT_TRUE(settings.contains("abasEDPpassword=*****"));
    EXPECT_TRUE(dialogs.Questions().back().text.startsWith("Die Daten wurden in die Datei "));
    // The Yes to the closing message opens the file manager with the new archive.
    EXPECT_EQ(host.shown, QStringList{ArchiveOf(plan.data.dataTimestamp)});
    EXPECT_TRUE(host.loads.empty()) << "a plan from files is archived as it lies";
}

// Cancelling the folder choice must keep the plan's time stamp and folder, which later exports
// use.
TEST_F(SupportArchive, CancelledFolderChoiceOfADatabaseSourceChangesNothing) {
    plan.data.dataTimestamp = QStringLiteral("20250303060000");
    dialogs.AnswerMessageDlg(TModalResult::mrYes); // read the database again
    // The empty chosenFolder makes the host report a cancel. The run must end there with an empty
    // path, before it gives the plan a new stamp or folder.
    EXPECT_EQ(Run(TviewerImportType::vitNavision), QString());
    EXPECT_EQ(host.folderQuestions, 1) << "NAV asks for the folder in mode 0";
    EXPECT_EQ(plan.data.dataTimestamp, "20250303060000");
    EXPECT_EQ(plan.data.dataDir, dataFolder.Path());
    EXPECT_TRUE(host.loads.empty());
}

TEST_F(SupportArchive, DatabaseSourceIsRecordedAnewUnderAFreshStamp) {
    // The clock must stand before the run, which takes the new stamp from it: 4 March 2025,
    // 7:08:09 becomes 20250304070809.
    FixedClock clock(DateTimeAt(2025, 3, 4, 7, 8, 9));
    TempFolder chosen;
    host.chosenFolder = chosen.Path();
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    // The first answer agrees to read the database again, the second declines to show the finished
    // archive.
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    const QString archive = Run(TviewerImportType::vitNavision);
    EXPECT_EQ(plan.data.dataTimestamp, "20250304070809");
    // The plan keeps the new stamp and folder after the run, and the archive and the recorded file
    // both take their names from them.
    EXPECT_EQ(plan.data.dataDir, chosen.Path());
    ASSERT_EQ(host.loads.size(), 1u);
    EXPECT_EQ(host.loads[0].mode, 1);
    EXPECT_EQ(host.loads[0].fileName,
              chosen.FilePath(QStringLiteral("Operations.20250304070809.esd")));
    EXPECT_EQ(archive, chosen.FilePath(QStringLiteral("vorlix_data20250304070809.zip")));
    EXPECT_TRUE(host.shown.isEmpty());
}

// Export schemes: the scheme file read and written again unchanged, and schemes run on the
// sample plan, whose files are compared with the kept ones in golden/schemeRun. After an
// intended change, the files written are in the build folder's exportActual/schemeRun.
#include "exchange/export/exportFixture.h"
#include "exchange/export/exportScheme.h"
#include "foundation/exceptions.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace {

const QString keptSchemeFile =
    QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/schemes/exportSchemes.qms");

// The file's bytes as text, for a readable difference.
std::string FileText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Makes a folder the current one for the life of the scope.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const QString& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~CurrentFolderScope() { QDir::setCurrent(previous_); }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    QString previous_;
};

// Program starts recorded instead of made.
class RecordedProgramStarts final : public TviewerProcessStarter {
public:
    TviewerStartOutcome StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) override {
        starts << QStringList{program, arguments.join(u'|'), workingFolder};
        return TviewerStartOutcome::Done();
    }
    std::unique_ptr<TviewerStartedProgram> Start(const QString&, const QStringList&,
                                                 const QString&) override {
        ADD_FAILURE() << "a scheme's program is started detached, never watched";
        return nullptr;
    }

    QList<QStringList> starts;
};

TEST(ExportSchemeFile, KeptFileIsWrittenBackByteForByte) {
    TviewerExportSchemeList schemes;
    schemes.LoadFromFile(keptSchemeFile);
    ASSERT_EQ(schemes.Count(), 3);
    EXPECT_EQ(schemes.listFilename, keptSchemeFile);

    TempFolder folder;
    const QString written = folder.FilePath(QStringLiteral("exportSchemes.qms"));
    schemes.SaveToFile(written);
    EXPECT_EQ(FileText(written), FileText(keptSchemeFile));
    EXPECT_EQ(schemes.listFilename, written);
}

TEST(ExportSchemeFile, ReadsEveryFieldAndFilesRulesByKind) {
    TviewerExportSchemeList schemes;
    schemes.LoadFromFile(keptSchemeFile);
    ASSERT_EQ(schemes.Count(), 3);

    const TviewerExportScheme& operations = *schemes.Schemes(0);
    EXPECT_EQ(operations.name, u"Drehen");
    EXPECT_EQ(operations.templateType, TviewerExportTemplateType::vttWP);
    EXPECT_TRUE(operations.useFilter);
    EXPECT_TRUE(operations.FilterAddActiveResGrp);
    EXPECT_TRUE(operations.Filter.matchAll);
    EXPECT_EQ(operations.Filter.filterElemsOrder.Count(), 1);
    EXPECT_EQ(operations.Filter.filterElemsResource.Count(), 1);
    EXPECT_EQ(operations.Filter.filterElemsAG.Count(), 1);
    EXPECT_EQ(operations.FileExport.Count(), 4);
    EXPECT_EQ(operations.sortExport, 1);
    EXPECT_TRUE(operations.useSeqNo);

    const TviewerExportScheme& orders = *schemes.Schemes(1);
    EXPECT_EQ(orders.name, u"Aufträge nach Ende");
    EXPECT_EQ(orders.templateType, TviewerExportTemplateType::vttOrder);
    EXPECT_TRUE(orders.runProgram);
    // A value keeps every "=" after the key's.
    EXPECT_EQ(orders.programParam, u"--datei=%fn --stand=%ts");

    const TviewerExportScheme& customerOrders = *schemes.Schemes(2);
    EXPECT_EQ(customerOrders.templateType, TviewerExportTemplateType::vttSalesOrder);
    EXPECT_EQ(customerOrders.FileExport.columnSeparator, u"\t");
}

TEST(ExportSchemeFile, MissingOrUnreadableFileKeepsTheList) {
    TviewerExportSchemeList schemes;
    schemes.LoadFromFile(keptSchemeFile);
    TempFolder folder;

    const QString missing = folder.FilePath(QStringLiteral("missing.qms"));
    schemes.LoadFromFile(missing);
    EXPECT_EQ(schemes.Count(), 3);
    EXPECT_EQ(schemes.listFilename, missing);

    // A folder of the file's name exists but cannot be read as a file.
    const QString unreadable = folder.FilePath(QStringLiteral("folder.qms"));
    QDir().mkpath(unreadable);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    schemes.LoadFromFile(unreadable);
    EXPECT_EQ(schemes.Count(), 3);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(u"Die Export-Schema-Datei"));
}

TEST(ExportSchemeFile, CorruptRuleRaises) {
    TempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("corrupt.qms"));
    folder.WriteFile(QStringLiteral("corrupt.qms"),
                     "*kaputt\r\nfilterElem=nur#drei#Felder\r\n+\r\n");
    TviewerExportSchemeList schemes;
    EXPECT_THROW(schemes.LoadFromFile(fileName), EConvertError);
}

TEST(ExportSchemeFile, UnwritableFileShowsAnErrorBox) {
    TviewerExportSchemeList schemes;
    schemes.LoadFromFile(keptSchemeFile);
    TempFolder folder;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    schemes.SaveToFile(folder.FilePath(QStringLiteral("no/such/folder/exportSchemes.qms")));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(u"Export-Schemas"));
}

// The sample plan and the kept schemes, run in a folder of their own as the current one.
class ExportSchemeRun : public ::testing::Test {
protected:
    ExportSchemeRun() : current(target.Path()) {
        ImportSamplePlan(plan, source);
        schemes.LoadFromFile(keptSchemeFile);
    }

    TviewerExportScheme& Scheme(int index) { return *schemes.Schemes(index); }

    TempFolder source;
    PlanFixture plan;
    WarningCapture warnings;
    TviewerExportSchemeList schemes;
    TempFolder target;
    CurrentFolderScope current;
    RecordedProgramStarts programs;
};

TEST_F(ExportSchemeRun, EachKindOfSchemeWritesTheKeptFile) {
    Scheme(0).RunExport(plan.data, QString(), programs, *Config);
    // The order scheme writes into the current folder, whatever its folder says.
    Scheme(1).FileExport.filename = QStringLiteral("auftraege");
    Scheme(1).RunExport(plan.data, QString(), programs, *Config);
    Scheme(2).RunExport(plan.data, QString(), programs, *Config);
    ExpectSameFiles(target.Path(), QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/schemeRun"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/schemeRun"));

    ASSERT_EQ(programs.starts.size(), 1);
    const QString exported = target.FilePath(QStringLiteral("auftraege.txt"));
    EXPECT_EQ(programs.starts[0], (QStringList{target.FilePath(QStringLiteral("tools/import.sh")),
                                               QStringLiteral("--datei=") + exported +
                                                   QStringLiteral("|--stand=") + sampleTimestamp,
                                               QDir::currentPath()}));
}

TEST_F(ExportSchemeRun, SequenceNumberSkipsTheFilesThatExist) {
    const QString first = QStringLiteral("drehen_") + sampleTimestamp + QStringLiteral(".1.csv");
    target.WriteFile(first, "frueher");
    Scheme(0).RunExport(plan.data, QString(), programs, *Config);
    EXPECT_EQ(target.ReadFile(first), "frueher");
    EXPECT_TRUE(QFile::exists(
        target.FilePath(QStringLiteral("drehen_") + sampleTimestamp + QStringLiteral(".2.csv"))));
}

// A value with blanks or shell characters stays inside the argument it was put in.
TEST_F(ExportSchemeRun, SubstitutedFileNameWithBlanksStaysOneArgument) {
    TviewerExportScheme& orders = Scheme(1);
    orders.FileExport.filename = QStringLiteral("auf träge; rm -rf \"x\"");
    orders.programParam = QStringLiteral("--datei=%fn \"%wd\"");
    orders.RunExport(plan.data, QString(), programs, *Config);
    ASSERT_EQ(programs.starts.size(), 1);
    const QString exported = target.FilePath(QStringLiteral("auf träge; rm -rf \"x\".txt"));
    EXPECT_EQ(programs.starts[0][1],
              QStringLiteral("--datei=") + exported + QStringLiteral("|") + QDir::currentPath());
}

TEST_F(ExportSchemeRun, FileThatCannotBeWrittenIsReportedAndNoProgramStarts) {
    TviewerExportScheme& orders = Scheme(1);
    orders.FileExport.filename = QStringLiteral("no/such/folder/auftraege");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    orders.RunExport(plan.data, QString(), programs, *Config);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        u"Beim Export der Daten ist ein Fehler aufgetreten.\n\r\n\rFehlermeldung: "));
    // The program would work on a file that is not there.
    EXPECT_TRUE(programs.starts.isEmpty());
}

// The allocation tab's group narrows an operation scheme for one run and leaves no rule behind;
// a customer-order scheme never takes it.
TEST_F(ExportSchemeRun, ActiveGroupNarrowsOneRunOfAnOperationSchemeOnly) {
    TviewerExportScheme& operations = Scheme(0);
    operations.useSeqNo = false;
    operations.RunExport(plan.data, QStringLiteral("(9,9,9)"), programs, *Config);
    const QString file = QStringLiteral("drehen_") + sampleTimestamp + QStringLiteral(".csv");
    // Head line and column head line only: no resource is in that group.
    EXPECT_EQ(target.ReadFile(file).count("\r\n"), 2);
    EXPECT_EQ(operations.Filter.filterElemsResource.Count(), 1);

    TviewerExportScheme& customerOrders = Scheme(2);
    customerOrders.useFilter = true;
    customerOrders.FilterAddActiveResGrp = true;
    customerOrders.RunExport(plan.data, QString(), programs, *Config);
    const QByteArray unfiltered = target.ReadFile(QStringLiteral("kunden.SIM"));
    customerOrders.RunExport(plan.data, QStringLiteral("(9,9,9)"), programs, *Config);
    EXPECT_EQ(target.ReadFile(QStringLiteral("kunden.SIM")), unfiltered);
    EXPECT_EQ(customerOrders.Filter.filterElemsResource.Count(), 0);
}

} // namespace

// Operations that start together on the same resource keep one order: their internal IDs.
TEST(ExportSchemeSort, EqualStartsOnOneResourceFollowTheInternalID) {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    // The orders list A before B, but B-10 is made first and has the lower ID.
    TviewerDataAuftrag& orderA = plan.build.Order(QStringLiteral("A"));
    TviewerDataAuftrag& orderB = plan.build.Order(QStringLiteral("B"));
    TviewerDataAG& first = plan.build.Operation(QStringLiteral("B-10"), orderB, {&machine});
    TviewerDataAG& second = plan.build.Operation(QStringLiteral("A-10"), orderA, {&machine});
    first.StartIst = second.StartIst = 45719.25;
    TempFolder target;
    CurrentFolderScope current(target.Path());
    TviewerExportScheme scheme;
    scheme.FileExport.SetDefaultAG();
    scheme.FileExport.filename = QStringLiteral("ags");
    scheme.sortExport = 1;
    RecordedProgramStarts programs;
    scheme.RunExport(plan.data, QString(), programs, *Config);
    const QList<QByteArray> lines = target.ReadFile(QStringLiteral("ags.SIM")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("B#B-10#")) << lines[0].constData();
    EXPECT_TRUE(lines[1].startsWith("A#A-10#")) << lines[1].constData();
}

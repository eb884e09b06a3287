// The critical supplies of the sample plan, scheduled from its time stamp: both lists written
// as CSV files and compared with the kept ones, read back row by row, and an unwritable file
// reported with its name and reason. The sample's purchases are all ordered and on time; taken
// as proposals ordered 20 days after the time stamp, five of them delay orders.
#include "data/order/dataCustomerOrder.h"
#include "foundation/helpFunctions.h"
#include "passHostDouble.h"
#include "session/busyState.h"
#include "session/passes/passCommands.h"
#include "session/passes/supplyListRows.h"
#include "support/exchange/goldenFiles.h"
#include "support/fixedClock.h"
#include "support/scriptedDialogs.h"
#include "support/sim/scheduledSamplePlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;
using ::testing::SizeIs;

namespace {

struct CheckedSamplePlan {
    CheckedSamplePlan() {
        ImportAndScheduleSamplePlan(plan, folder);
        clock.Advance(20);
        for (TviewerDataBestellung* purchase : *plan.data.Bestellungen)
            purchase->Beschaffungsstatus = 0;
        commands.MenuItemDataCheckCriticalSupplyClick();
        purchases = commands.CriticalPurchaseList();
        ownedPairs = commands.CriticalCustomerSupplyList();
        for (const auto& pair : ownedPairs)
            pairs.append(pair.get());
    }
    FixedClock clock{TimestampToDateTime(sampleTimestamp)};
    TempFolder folder;
    PlanFixture plan;
    TviewerBusyState busy;
    RecordingPassHost host;
    TviewerPassCommands commands{plan.data, plan.settings.config, busy, host};
    QList<TviewerDataBestellung*> purchases;
    std::vector<std::unique_ptr<TviewerDataCriticalCustomerSupplyElem>> ownedPairs;
    QList<TviewerDataCriticalCustomerSupplyElem*> pairs;
};

// The second field of every line after the head line, quotes taken off.
QStringList SecondFields(const QByteArray& csv) {
    QStringList lines = QString::fromUtf8(csv)
                            .remove(QChar(0xFEFF))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.removeFirst();
    QStringList fields;
    for (const QString& line : lines)
        fields << line.section(u';', 1, 1).remove(u'"');
    return fields;
}

TEST(SamplePlanSuppliesTest, TheCriticalSupplyListsMatchTheKeptFilesAndReadBack) {
    CheckedSamplePlan f;
    ASSERT_THAT(f.purchases, SizeIs(testing::Gt(0)));
    ASSERT_THAT(f.pairs, SizeIs(testing::Gt(0)));
    TviewerSupplyRows purchases(f.purchases, f.plan.settings.config);
    TviewerCustomerSupplyRows pairs(f.pairs, f.plan.settings.config);
    ASSERT_TRUE(purchases.ColumnClick(2)); // by number
    TempFolder written;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    purchases.ExportList(written.FilePath(QStringLiteral("kritischeBestellungen.csv")));
    pairs.ExportList(written.FilePath(QStringLiteral("verspaeteteKundenauftraege.csv")));

    ExpectSameFiles(written.Path(), QStringLiteral(VIEWER_PASSES_GOLDEN_FOLDER),
                    QStringLiteral(VIEWER_PASSES_ACTUAL_FOLDER));
    QStringList numbers;
    for (int row = 0; row < purchases.Count(); ++row)
        numbers << purchases.Purchase(row)->Nummer;
    EXPECT_THAT(SecondFields(written.ReadFile(QStringLiteral("kritischeBestellungen.csv"))),
                ElementsAreArray(numbers));
    EXPECT_THAT(SecondFields(written.ReadFile(QStringLiteral("verspaeteteKundenauftraege.csv"))),
                SizeIs(pairs.Count()));
    EXPECT_EQ(dialogs.Questions()[0].text, "Die Daten wurden erfolgreich exportiert.");
}

TEST(SamplePlanSuppliesTest, AnUnwritableFileIsReportedWithItsNameAndReason) {
    CheckedSamplePlan f;
    TviewerSupplyRows purchases(f.purchases, f.plan.settings.config);
    TempFolder written;
    // A file where the folder should be.
    const QString fileName =
        written.WriteFile(QStringLiteral("datei"), "x") + QStringLiteral("/liste.csv");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    purchases.ExportList(fileName);

    ASSERT_THAT(dialogs.Questions(), SizeIs(1));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(
        dialogs.Questions()[0].text.startsWith("Die Daten konnten nicht in die Datei " + fileName +
                                               " exportiert werden.\n\r\n\rFehlermeldung:\n\r"));
    EXPECT_FALSE(QFile::exists(fileName));
}

} // namespace

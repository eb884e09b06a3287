// Whole runs on plans of the plan generator, loaded through the import and simulated from their
// own time stamps, so that their shift calendars, overtime, tools, alternative machines,
// supplies, transport times and overlaps all take part: the schedule each leaves and its export
// hold the plain rules of every schedule.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/export/exportFormat.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeFiles.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "planBuilder.h"
#include "sim/simScheduleChecks.h"
#include "sim/supplyChecks.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// How often each operation stands in the operation file of the export, written with its key as
// the only column.
QHash<QString, int> ExportedOperations(TviewerData& data, TConfig& config) {
    TempFolder folder;
    config.exportAG->Clear();
    config.exportAG->AddFromString(QStringLiteral("columnProperty:vepAGoriginalID;headline:id"));
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(data, config, folder.Path(), false, freeAGtooLong, freeOrderTooLong);
    QHash<QString, int> counts;
    QFile file(folder.FilePath(QStringLiteral("AGOUT.%1.1.MAN").arg(data.dataTimestamp)));
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    while (!file.atEnd())
        ++counts[QString::fromUtf8(file.readLine()).section(u'#', 0, 0)];
    return counts;
}

// A plan of the generator by its size and seed; fewerPieces: consumers in it are known to take
// fewer pieces of an overlapping order's last operation than it makes.
struct GeneratedPlanCase {
    const char* name;
    int operations;
    quint64 seed;
    bool fewerPieces = false;
};

class GeneratedPlanRun : public testing::TestWithParam<GeneratedPlanCase> {};

TEST_P(GeneratedPlanRun, TheScheduleAndItsExportHoldThePlainRules) {
    TempFolder planFolder;
    PlanFixture plan;
    WarningCapture warnings;
    const TGenPlan generated =
        BuildPlan(TGenPlanSize::FromOperations(GetParam().operations), GetParam().seed);
    WriteExchangeFiles(generated, planFolder.Path(), {});
    const QString stamp = DateTimeToTimestamp(generated.timestamp);
    plan.data.simOnlyMode = true;
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile,
                        planFolder.FilePath(QStringLiteral("AGDATEN.") + stamp), false, false);
    plan.data.Ressourcen->CalcAllParallels(false);
    plan.data.Arbeitsgaenge->CreateGroupsFromGroupID(plan.settings.config);
    ASSERT_GT(plan.data.Arbeitsgaenge->Count(), GetParam().operations / 2);
    TviewerSim sim(plan.data);
    sim.settings().simStart = generated.timestamp;

    sim.DoAll();

    // Quotations go to a file of their own.
    const QHash<QString, int> exported = ExportedOperations(plan.data, plan.settings.config);
    QStringList notOnce;
    for (const TviewerDataAG* ag : *plan.data.Arbeitsgaenge)
        if (SimAGOf(*ag) && !ag->Auftrag()->isOffer && exported.value(ag->originalID) != 1)
            notOnce << ag->originalID;
    EXPECT_GT(exported.size(), GetParam().operations / 2);
    EXPECT_EQ(notOnce.join(u' ').toStdString(), "") << "operations not exported exactly once";
    EXPECT_EQ(OverbookedResources(plan.data).join(u' ').toStdString(), "");
    const auto expectNone = [](const TimingBreaches& breaches, const char* rule) {
        EXPECT_GT(breaches.cases, 0) << rule;
        EXPECT_EQ(breaches.keys.join(u' ').toStdString(), "") << rule;
    };
    expectNone(SuccessorsStartingInsideTransport(plan.data),
               "successor before its predecessor's transport");
    expectNone(OverlappingSuccessorsEndingEarly(plan.data, plan.settings.config),
               "overlapping successor before its predecessor's last piece");
    const TimingBreaches fewer =
        OverlappingConsumersOfFewerPiecesEndingEarly(plan.data, plan.settings.config);
    if (GetParam().fewerPieces) {
        EXPECT_GT(fewer.cases, 0);
    }
    EXPECT_EQ(fewer.keys.join(u' ').toStdString(), "")
        << "consumer before the last of the pieces it takes of an overlapping order";
}

// Seeds 184 and 229 give a machine slower than its shifts that works overtime after its last
// shift, and an overlapping successor on it that starts in that shift: one ends in the overtime,
// the other runs on into the next morning. In seed 325 the last operation of an order runs on a
// machine at 85 % from its shifts into their overtime and makes more pieces than its consumer
// takes.
INSTANTIATE_TEST_SUITE_P(Plans, GeneratedPlanRun,
                         testing::Values(GeneratedPlanCase{"small", 1000, 1},
                                         GeneratedPlanCase{"overtime_ending", 1200, 184},
                                         GeneratedPlanCase{"overtime_into_the_morning", 1200, 229},
                                         GeneratedPlanCase{"fewer_pieces_into_overtime", 1200, 325,
                                                           true}),
                         [](const testing::TestParamInfo<GeneratedPlanCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// A whole run on a plan of the plan generator, loaded through the import and simulated from its
// own time stamp, so that its shift calendars, tools, alternative machines, supplies, transport
// times and overlaps all take part: the schedule it leaves and its export hold the plain rules of
// every schedule.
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

TEST(GeneratedPlanRun, TheScheduleAndItsExportHoldThePlainRules) {
    TempFolder planFolder;
    PlanFixture plan;
    WarningCapture warnings;
    const TGenPlan generated = BuildPlan(TGenPlanSize::FromOperations(1000), 1);
    WriteExchangeFiles(generated, planFolder.Path(), {});
    const QString stamp = DateTimeToTimestamp(generated.timestamp);
    plan.data.simOnlyMode = true;
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile,
                        planFolder.FilePath(QStringLiteral("AGDATEN.") + stamp), false, false);
    plan.data.Ressourcen->CalcAllParallels(false);
    plan.data.Arbeitsgaenge->CreateGroupsFromGroupID(plan.settings.config);
    ASSERT_GT(plan.data.Arbeitsgaenge->Count(), 500);
    TviewerSim sim(plan.data);
    sim.settings().simStart = generated.timestamp;

    sim.DoAll();

    // Quotations go to a file of their own.
    const QHash<QString, int> exported = ExportedOperations(plan.data, plan.settings.config);
    QStringList notOnce;
    for (const TviewerDataAG* ag : *plan.data.Arbeitsgaenge)
        if (SimAGOf(*ag) && !ag->Auftrag()->isOffer && exported.value(ag->originalID) != 1)
            notOnce << ag->originalID;
    EXPECT_GT(exported.size(), 500);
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
}

} // namespace

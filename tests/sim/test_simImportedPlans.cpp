// A whole run on the sample plan of the repository, loaded through the import as a planner opens
// it (its machines share tools): every operation the run takes is scheduled, and no resource
// runs more operations at once than it has units.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "foundation/helpFunctions.h"
#include "sim/sim.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class ImportedPlanRun : public testing::Test {
protected:
    void Import(const QString& timestamp) {
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile,
                            folder.FilePath(QStringLiteral("AGDATEN.") + timestamp), true, false);
        ASSERT_GT(plan.data.Arbeitsgaenge->Count(), 0);
    }

    void Run(const QString& timestamp) {
        sim.simStart = TimestampToDateTime(timestamp);
        sim.DoAll();
    }

    // Operations the run took and did not schedule.
    QStringList Unscheduled() const {
        QStringList keys;
        for (const TviewerDataAG* ag : *plan.data.Arbeitsgaenge)
            if (const TviewerSimAG* simAG = SimAGOf(*ag); simAG && !simAG->isDone)
                keys << ag->originalID;
        return keys;
    }

    // Limited resources whose operations overlap more often than they have units, at any
    // operation's start.
    QStringList OverbookedResources() const {
        QStringList keys;
        for (TviewerDataRessource* resource : *plan.data.Ressourcen) {
            if (resource->capaType != TRessourceCapacityType::rctLimitedCapacity)
                continue;
            const QList<TviewerDataAG*>& ags = resource->AGs();
            for (const TviewerDataAG* ag : ags) {
                const auto running = std::count_if(ags.begin(), ags.end(), [ag](const auto* other) {
                    return other->StartIst <= ag->StartIst + 1e-7 &&
                           other->resultEndTime > ag->StartIst + 1e-7;
                });
                if (running > resource->GetQuantityForTime(ag->StartIst)) {
                    keys << resource->originalID;
                    break;
                }
            }
        }
        return keys;
    }

    TempFolder folder;
    PlanFixture plan;
    TviewerSim sim{plan.data};
    WarningCapture warnings;
};

TEST_F(ImportedPlanRun, TheSamplePlanIsScheduledWhole) {
    const QDir samples(QStringLiteral(VIEWER_SAMPLES_FOLDER));
    for (const QString& name : samples.entryList(QDir::Files))
        QFile::copy(samples.filePath(name), folder.FilePath(name));
    const QString timestamp = QStringLiteral("20250303060000");
    Import(timestamp);

    Run(timestamp);

    EXPECT_EQ(Unscheduled(), QStringList());
    EXPECT_EQ(OverbookedResources(), QStringList());
}

} // namespace

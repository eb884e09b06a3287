// The planner's road on the sample plan: load the exchange files, schedule the plan with a
// whole simulation run, export it for the ERP. The exported files of both text forms are kept
// in golden/sampleExport/<form> and compared byte for byte; after an intended change the files
// written are in the build folder's sampleExport/<form>.
#include "exchange/export/exportDispatch.h"
#include "foundation/helpFunctions.h"
#include "support/exchange/goldenFiles.h"
#include "support/planBuilder.h"
#include "support/sim/scheduledSamplePlan.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

void ExpectScheduledExportAsKept(TviewerExportTextFormat form, const QString& formName) {
    TempFolder source;
    PlanFixture plan;
    WarningCapture warnings;
    ImportAndScheduleSamplePlan(plan, source);

    plan.settings.config.exportTextFormat = form;
    TempFolder target;
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(plan.data, plan.settings.config, target.Path(), false, freeAGtooLong,
                 freeOrderTooLong);

    ExpectSameFiles(target.Path(),
                    QStringLiteral(VIEWER_SIM_GOLDEN_FOLDER "/sampleExport/") + formName,
                    QStringLiteral(VIEWER_SIM_ACTUAL_FOLDER "/sampleExport/") + formName);
}

TEST(SamplePlanRoad, ScheduledPlanExportsAsKeptInTableForm) {
    ExpectScheduledExportAsKept(TviewerExportTextFormat::vetTable, QStringLiteral("table"));
}

TEST(SamplePlanRoad, ScheduledPlanExportsAsKeptInBatchForm) {
    ExpectScheduledExportAsKept(TviewerExportTextFormat::vetEDP, QStringLiteral("batch"));
}

} // namespace

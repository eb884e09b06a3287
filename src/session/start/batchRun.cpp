/*
 * Runs the start step without a window: it chooses the settings file, builds a session on a
 * headless host, attaches the ERP paths and the polling, and returns the step's exit code. The
 * locals are destroyed in reverse order, so the polling goes before the session and the session
 * before its host.
 */
#include "session/start/batchRun.h"

#include "foundation/settings/config.h"
#include "session/erpDatabasePaths.h"
#include "session/headlessHost.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "session/shopfloor/batchShopFloor.h"
#include "session/start/sessionStartHost.h"
#include "session/start/settingsFileChoice.h"

int RunHiddenBatch(const QStringList& arguments,
                   std::unique_ptr<TviewerERPDatabasePaths> erpDatabases,
                   TviewerBatchPlanEnd planEnd) {
    const TviewerSettingsFileChoice settingsFile = ChooseSettingsFile(arguments);
    TviewerHeadlessHost host;
    TviewerSession session(settingsFile.fileName, host, nullptr);
    if (planEnd == TviewerBatchPlanEnd::vbpLeftToProcessEnd)
        session.objects().LeavePlanToProcessEnd();
    session.objects().BindERPDatabasePaths(std::move(erpDatabases));
    // The argument has been moved from by now, so the pointer is fetched back from the session;
    // when it is null, the polling gets nullptr as well.
    TviewerERPDatabasePaths* paths = session.objects().erpDatabasePaths();
    // Polls with the run's load and stops before the session's plan goes.
    const TviewerBatchShopFloor shopFloor(session.objects(), paths ? paths->PollThreads() : nullptr,
                                          [&session] { return session.busy().busy(); });
    const TConfig& config = session.objects().config();
    WarnAboutUnusableSettingsFiles(settingsFile);
    TviewerSessionStartHost start(session);
    TviewerStartStep(start, config).Run(arguments, true, CurrentStartSources());
    return start.exitCode();
}

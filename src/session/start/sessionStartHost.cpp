/*
 * Carries out the start step's requests on a session and its objects, and keeps two things to be
 * asked for afterwards: the reason of a failed login and the exit code. Load, simulation, pass and
 * export run through the session, the login through the shared user list, and boxes through the
 * dialog service.
 */
#include "session/start/sessionStartHost.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "session/start/login.h"

#include <cstdio>

void TviewerSessionStartHost::EnterUnattendedMode() {
    SetDialogService(nullptr);
}

void TviewerSessionStartHost::EnterSessionState(const TviewerSessionState& state) {
    session_.EnterState(state);
}

// The declining prompt makes an empty name fail without a question. The login counts as one at
// start, so a failure leaves viewerCurrentUser null and does not keep the previous user.
bool TviewerSessionStartHost::LoginUser(const QString& name, const QString& password) {
    TviewerDeclinedLoginPrompt nobody;
    const TviewerLoginResult result = ::LoginUser(viewerUserList, UsersFileName(), nobody,
                                                  {name, password}, true, viewerCurrentUser);
    viewerCurrentUser = result.user;
    loginFailure_ = result.failure;
    return result.user != nullptr;
}

TviewerLoadOutcome TviewerSessionStartHost::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    return session_.OpenDataSet(args);
}

QString TviewerSessionStartHost::LoadFailure() const {
    return session_.LastLoadFailure();
}

int TviewerSessionStartHost::OperationCount() const {
    return session_.objects().data().Arbeitsgaenge->Count();
}

bool TviewerSessionStartHost::RunSimulation(bool silent) {
    return session_.RunSimulation(simRunMode::full, silent);
}

// The meaning of start depends on the direction: a backward pass takes it as backwardEnd and may
// begin from now on, a forward pass takes it as the earliest start.
void TviewerSessionStartHost::RunSchedulingPass(TviewerStartPass pass, TDateTime start,
                                                bool silent) {
    TviewerWholePlanPassArgs args;
    args.direction = pass;
    args.showProgress = !silent;
    if (pass == TviewerStartPass::backward) {
        // The start-up pass lays the plan once, from the orders' dates, whatever the planner's
        // passes do.
        args.forwardAfterBackward = false;
        args.earliestStart = Now();
        args.backwardEnd = start;
    } else {
        args.earliestStart = start;
    }
    session_.RunWholePlanPass(args);
}

// Goes through the same backward pass with progress shown and a backwardEnd of 0.
void TviewerSessionStartHost::RunBackwardSchedulingCommand() {
    RunSchedulingPass(TviewerStartPass::backward, 0, false);
}

void TviewerSessionStartHost::ReleaseSimulationModel() {
    session_.objects().viewerSim().ReleaseModel();
}

// ExportNavision answers only yes or no, so a Navision batch ends as exported or failed; a
// timed-out answer can be told apart only on the data set path.
TviewerExportOutcome TviewerSessionStartHost::ExportBatch(const TviewerBatchExport& batch) {
    if (batch.navision)
        return session_.ExportNavision({.selectedOnly = false,
                                        .manualOnly = false,
                                        .silent = batch.silent,
                                        .ranSim = batch.ranSim})
                   ? TviewerExportOutcome::exported
                   : TviewerExportOutcome::failed;
    session_.objects().data().aktuellMode = batch.aktuell;
    return session_.ExportDataSet(TviewerExportCommand::batch, batch.silent);
}

QString TviewerSessionStartHost::ExportFailure() const {
    return session_.LastExportFailure();
}

void TviewerSessionStartHost::ShowUsage(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

// Only records the code and returns, so the caller has to leave by itself. An empty line, as after
// a success, writes nothing.
void TviewerSessionStartHost::EndProgram(TviewerExitCode code, const QString& failureLine) {
    if (!failureLine.isEmpty())
        std::fprintf(stderr, "%s\n", failureLine.toLocal8Bit().constData());
    exitCode_ = static_cast<int>(code);
}

#pragma once
// What the start step does to a session: login, load, simulation, pass and export. A hidden
// batch run uses it as it is (nobody is asked, nothing is shown); the main window derives from
// it for what a planner sees: the login dialog, the views, the start tab and its own end.

#include "session/start/startStep.h"

class TviewerSession;

class TviewerSessionStartHost : public TviewerStartHost {
public:
    explicit TviewerSessionStartHost(TviewerSession& session) : session_(session) {}

    void EnterUnattendedMode() override;
    void EnterSessionState(const TviewerSessionState& state) override;
    // Without a window the login is the command line's, looked up once.
    bool LoginUser(const QString& name, const QString& password) override;
    QString LoginFailure() const override { return loginFailure_; }
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args) override;
    QString LoadFailure() const override;
    int OperationCount() const override;
    bool RunSimulation(bool silent) override;
    void ShowSimulationResult() override {}
    void RunSchedulingPass(TviewerStartPass pass, TDateTime start, bool silent) override;
    void RunBackwardSchedulingCommand() override;
    void ReleaseSimulationModel() override;
    TviewerExportOutcome ExportBatch(const TviewerBatchExport& batch) override;
    QString ExportFailure() const override;
    void SetStartView(TviewerStartView) override {}
    void ShowUsage(const QString& text) override;
    // Writes failureLine to standard error and keeps the exit code.
    void EndProgram(TviewerExitCode code, const QString& failureLine) override;

    int exitCode() const { return exitCode_; }

protected:
    TviewerSession& session() const { return session_; }

private:
    TviewerSession& session_;
    QString loginFailure_;
    int exitCode_ = 0;
};

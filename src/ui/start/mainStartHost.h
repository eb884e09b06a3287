#pragma once
// What the start step does in an interactive run: the session's steps, with the main window's
// login dialog, views, start tab and end.

#include "session/sessionStartHost.h"

class Tviewer_main;

class TviewerMainStartHost final : public TviewerSessionStartHost {
public:
    explicit TviewerMainStartHost(Tviewer_main& window);

    void EnterUnattendedMode() override;
    bool LoginUser(const QString& name, const QString& password) override;
    void ShowSimulationResult() override;
    void RunBackwardSchedulingCommand() override;
    void SetStartView(TviewerStartView view) override;
    void StartLiveViewer() override;
    void EndProgram(TviewerExitCode code, const QString& failureLine) override;

private:
    Tviewer_main& window_;
};

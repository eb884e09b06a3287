#pragma once
// What the start step does in an interactive run: the session's steps, with the window's login
// dialog, views, start tab and end, which it reaches through TviewerStartWindowHost.

#include "session/start/sessionStartHost.h"

class QTabWidget;

// What the start step needs of the window.
class TviewerStartWindowHost {
public:
    virtual ~TviewerStartWindowHost() = default;
    // Nobody watches the run: the login dialog is never shown.
    virtual void SetUnattended() = 0;
    // The login at start; whether a user is logged in afterwards.
    virtual bool LoginUser(const QString& name, const QString& password) = 0;
    // Why the login at start failed, naming the users file.
    virtual QString LoginFailure() const = 0;
    // The views built again for the plan and the start tab shown.
    virtual void ShowViewsAtStartTab() = 0;
    // "Rückwärtsterminierung für alle Daten".
    virtual void RunBackwardScheduling() = 0;
    virtual void StartLiveViewer() = 0;
    // The welcome assistant and the automatic update check.
    virtual void StartUpdateClient(bool silent) = 0;
    // Closes the window and ends the program with the exit code.
    virtual void EndProgram(int exitCode) = 0;
};

class TviewerMainStartHost final : public TviewerSessionStartHost {
public:
    // tabs: the window's tabs, of which "/startview" names one by its title.
    TviewerMainStartHost(TviewerSession& session, QTabWidget& tabs, TviewerStartWindowHost& window);

    void EnterUnattendedMode() override;
    bool LoginUser(const QString& name, const QString& password) override;
    QString LoginFailure() const override;
    void ShowSimulationResult() override;
    void RunBackwardSchedulingCommand() override;
    void SetStartView(TviewerStartView view) override;
    void StartLiveViewer() override;
    void StartUpdateClient(bool silent) override;
    void EndProgram(TviewerExitCode code, const QString& failureLine) override;

private:
    QTabWidget& tabs_;
    TviewerStartWindowHost& window_;
};

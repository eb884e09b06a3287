/*
 * Gives the start step its hold on the main window: the step calls the host interface, and this
 * class carries each call out on the window it was given.
 */
#pragma once
// What the start step does to the running program: the main window's login, loader, simulation,
// passes and export.

#include "ui/startStep.h"

class Tviewer_main;

class TviewerMainStartHost final : public TviewerStartHost {
public:
    // The window is kept by reference and not owned, so it must outlive the host.
    explicit TviewerMainStartHost(Tviewer_main& window) : window_(window) {}

    void EnterUnattendedMode() override;
    bool LoginUser(const QString& name, const QString& password) override;
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args) override;
    int OperationCount() const override;
    bool RunSimulation(bool silent) override;
    void ShowSimulationResult() override;
    void RunSchedulingPass(TviewerStartPass pass, TDateTime start, bool silent) override;
    void RunBackwardSchedulingCommand() override;
    TviewerExportOutcome ExportBatch(bool silent, bool aktuell) override;
    void SetStartView(TviewerStartView view) override;
    void ShowUsage(const QString& text) override;
    void EndProgram(TviewerExitCode code, const QString& failureLine) override;

private:
    Tviewer_main& window_;
};

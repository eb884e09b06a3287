#pragma once
// The window as its parts see it: each part of the window (display options, filter, external
// links, passes, operation and order commands, resource change, start step) takes only its own
// narrow host interface, and this adapter answers all of them from the window, so that no part
// takes the window whole.

#include "ui/display/mainDisplay.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/commands/mainOrderCommands.h"
#include "ui/mainwindow/commands/mainPasses.h"
#include "ui/operations/mainOperationLinks.h"
#include "ui/resourceChange/mainResourceChange.h"
#include "ui/start/mainStartHost.h"

class Tviewer_main;

class TviewerMainPartHosts final : public TviewerDisplayHost,
                                   public TviewerFilterWindowHost,
                                   public TviewerExternalLinksWindowHost,
                                   public TviewerPassesWindowHost,
                                   public TviewerOperationLinksHost,
                                   public TviewerOrderCommandsWindowHost,
                                   public TviewerResourceChangeWindowHost,
                                   public TviewerStartWindowHost {
public:
    explicit TviewerMainPartHosts(Tviewer_main& window) : window_(window) {}

    // TviewerFilterWindowHost, TviewerPassesWindowHost and TviewerResourceChangeWindowHost
    QWidget& window() override;

    // TviewerDisplayHost
    void ShowHighlightCaption(const QString& caption) override;
    void RunCommand(const QString& id) override;

    // TviewerFilterWindowHost and TviewerExternalLinksWindowHost
    QAction* CommandAction(const QString& id) override;
    void CommandStatesChanged() override;
    int ZoomIndex() const override;
    void ApplyUserZoom(int index) override;
    void SetFilterStatus(const QString& text) override;
    // TviewerFilterWindowHost and TviewerPassesWindowHost
    void UpdateSimOrderPages() override;

    // TviewerExternalLinksWindowHost
    QMainWindow& mainWindow() override;
    void OpenDataSet(const TviewerOpenDataSetArgs& args) override;

    // TviewerPassesWindowHost
    void RebuildViews(const TviewerViewRebuild& how) override;
    void RebuildAllocationLists() override;
    TviewerSimOrderOverview* SimOrderOverview() const override;
    Tviewer_AllInfos& allInfos() override;

    // TviewerOperationLinksHost and TviewerOrderCommandsWindowHost
    void RecolorViews() override;

    // TviewerOrderCommandsWindowHost
    void MarkPrioritiesUnsaved() override;

    // TviewerResourceChangeWindowHost
    bool planBusy() const override;
    void RebuildAllocTableLists() override;
    void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) override;

    // TviewerStartWindowHost
    void SetUnattended() override;
    bool LoginUser(const QString& name, const QString& password) override;
    QString LoginFailure() const override;
    void ShowViewsAtStartTab() override;
    void RunBackwardScheduling() override;
    void StartLiveViewer() override;
    void StartUpdateClient(bool silent) override;
    void EndProgram(int exitCode) override;

private:
    Tviewer_main& window_;
};

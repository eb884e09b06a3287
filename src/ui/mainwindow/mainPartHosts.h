#pragma once
// The window as its parts see it: each part of the window (display options, filter, operation
// commands, resource change, start step) takes only its own narrow host interface, and this
// adapter answers all of them from the window, so that no part takes the window whole.

#include "ui/display/mainDisplay.h"
#include "ui/filter/mainFilter.h"
#include "ui/operations/mainOperationLinks.h"
#include "ui/resourceChange/mainResourceChange.h"
#include "ui/start/mainStartHost.h"

class Tviewer_main;

class TviewerMainPartHosts final : public TviewerDisplayHost,
                                   public TviewerFilterWindowHost,
                                   public TviewerOperationLinksHost,
                                   public TviewerResourceChangeWindowHost,
                                   public TviewerStartWindowHost {
public:
    explicit TviewerMainPartHosts(Tviewer_main& window) : window_(window) {}

    // TviewerFilterWindowHost and TviewerResourceChangeWindowHost
    QWidget& window() override;

    // TviewerDisplayHost
    void ShowHighlightCaption(const QString& caption) override;
    void RunCommand(const QString& id) override;

    // TviewerFilterWindowHost
    QAction* CommandAction(const QString& id) override;
    void CommandStatesChanged() override;
    int ZoomIndex() const override;
    void ApplyUserZoom(int index) override;
    void SetFilterStatus(const QString& text) override;
    void UpdateSimOrderPages() override;

    // TviewerOperationLinksHost
    void RecolorViews() override;

    // TviewerResourceChangeWindowHost
    bool planBusy() const override;
    void RebuildAllocTableLists() override;
    void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) override;

    // TviewerStartWindowHost
    void SetUnattended() override;
    bool LoginUser(const QString& name, const QString& password) override;
    void ShowViewsAtStartTab() override;
    void RunBackwardScheduling() override;
    void StartLiveViewer() override;
    void EndProgram(int exitCode) override;

private:
    Tviewer_main& window_;
};

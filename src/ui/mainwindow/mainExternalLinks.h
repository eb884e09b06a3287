#pragma once
// The main window's links to the world around it: the hosts of the ERP, export and live-viewer
// commands over the window, its menus of these commands, and the live viewer itself.

#include "foundation/properties/propertyCatalogue.h"
#include "session/external/externalCommands.h"
#include "session/external/liveViewer.h"
#include "session/external/supportArchive.h"
#include "ui/external/framePopupObjects.h"

#include <memory>

class QMenu;
class Tviewer_main;
class TviewerLiveViewerInput;

class TviewerMainExternalLinks final : public TviewerExternalCommandHost,
                                       public TviewerLiveViewerHost,
                                       public TviewerSupportArchiveHost {
public:
    explicit TviewerMainExternalLinks(Tviewer_main& window);
    ~TviewerMainExternalLinks() override;

    // Registers the commands; call once, before the menus are made.
    void RegisterCommands();
    // The submenu "Export-Vorlagen" of the menu "Datei", which the export schemes fill.
    void BindSchemeMenu(QMenu& menu);
    // `CreateExternalProgramMenus` for a context menu of the kind.
    void CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind);
    // `BuildExportSchemeMenu`.
    void BuildExportSchemeMenu();
    // The frame whose context menu was opened last (`popupViewFrame`).
    TviewerFramePopupObjects& popupObjects() { return popup_; }

    // TviewerExternalCommandHost
    const TviewerPopupObjects& Popup() const override;
    TviewerLiveViewer& LiveViewer() override { return liveViewer_; }
    TviewerSupportArchiveHost& ArchiveHost() override { return *this; }
    bool AskFolder(QString& folder) override;
    const TviewerDataRessource* AllocationChoice() const override { return nullptr; }
    void EditExportSchemes() override;
    void RedrawAfterSelectionChange() override;
    void RefreshAfterSchemeRun() override;

    // TviewerLiveViewerHost and TviewerSupportArchiveHost
    bool HasOperations() const override;
    void HideWindowParts(const TviewerLiveViewerParts& parts) override;
    void RestoreWindowParts() override;
    TviewerImportType LatestImportFormat() const override;
    void OpenDataSet(const TviewerOpenDataSetArgs& args) override;
    bool AskArchiveFolder(QString& folder) override;
    void ShowInFileManager(const QString& archive) override;

private:
    Tviewer_main& window_;
    TviewerFramePopupObjects popup_;
    TviewerLiveViewer liveViewer_;
    TviewerLiveViewerInput* input_; // a child of the window, deleted first
    QMenu* schemeMenu_ = nullptr;
};

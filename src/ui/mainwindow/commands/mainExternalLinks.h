#pragma once
// The main window's links to the world around it: the hosts of the ERP, export and live-viewer
// commands, their menus, and the live viewer itself. Of the window it needs only
// TviewerExternalLinksWindowHost.

#include "foundation/properties/propertyCatalogue.h"
#include "session/external/externalCommands.h"
#include "session/external/liveViewer.h"
#include "session/external/supportArchive.h"
#include "ui/external/framePopupObjects.h"

#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class TviewerCommandRegistry;
class TviewerDesktopServices;
class TviewerLiveViewerInput;
class TviewerSession;
class TviewerViewTabs;
class Tviewer_Anzeige_generic;

// What the external links need of the window.
class TviewerExternalLinksWindowHost {
public:
    virtual ~TviewerExternalLinksWindowHost() = default;
    // The window whose parts the live viewer hides and whose input it takes; the parent of the
    // folder and scheme dialogs.
    virtual QMainWindow& mainWindow() = 0;
    // The window's action of the command, made on first use.
    virtual QAction* CommandAction(const QString& id) = 0;
    // Enabled and checked states follow the commands again.
    virtual void CommandStatesChanged() = 0;
    // Every load of a plan goes through the window.
    virtual void OpenDataSet(const TviewerOpenDataSetArgs& args) = 0;
};

class TviewerMainExternalLinks final : public TviewerExternalCommandHost,
                                       public TviewerLiveViewerHost,
                                       public TviewerSupportArchiveHost {
public:
    // registry: the window's commands, to which the menus' external programs and export schemes
    // are added as they are built.
    // desktop opens the folder of a support archive.
    TviewerMainExternalLinks(TviewerSession& session, TviewerViewTabs& tabs,
                             TviewerCommandRegistry& registry, TviewerExternalLinksWindowHost& host,
                             TviewerDesktopServices& desktop);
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
    // The view frames whose information areas the live viewer hides.
    QList<Tviewer_Anzeige_generic*> LiveViewerInfoFrames() const;

    TviewerSession& session_;
    TviewerViewTabs& tabs_;
    TviewerCommandRegistry& registry_;
    TviewerExternalLinksWindowHost& host_;
    TviewerDesktopServices& desktop_;
    TviewerFramePopupObjects popup_;
    TviewerLiveViewer liveViewer_;
    TviewerLiveViewerInput* input_; // a child of the window, deleted first
    QMenu* schemeMenu_ = nullptr;
};

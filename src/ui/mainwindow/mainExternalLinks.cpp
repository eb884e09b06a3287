/*
 * Connects the external-program, export and live-viewer commands to the main window. The commands
 * are registered with this object as their host and call back into it for folders, view refreshes
 * and the state of the window. Menu entries are made by turning an item's tag into a command id
 * and that id into the window's action. The scheme menu must be bound before it can be filled, and
 * it is filled again after the schemes were edited.
 */
#include "ui/mainwindow/mainExternalLinks.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "exchange/export/exportScheme.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/external/erpCommands.h"
#include "session/mainObjects.h"
#include "ui/external/exportSchemeEditor.h"
#include "ui/external/exportSchemeListDialog.h"
#include "ui/external/externalMenus.h"
#include "ui/external/liveViewerWindow.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// Members are initialised in the order of their declaration, so liveViewer_ exists before it is
// passed to input_.
TviewerMainExternalLinks::TviewerMainExternalLinks(Tviewer_main& window)
    : window_(window), popup_([&window] { return window.viewTabs().currentViewFrame(); }),
      liveViewer_(window.objects().config(), *this),
      input_(new TviewerLiveViewerInput(window, liveViewer_)) {
    BindExportSchemeWindow(&window);
}

TviewerMainExternalLinks::~TviewerMainExternalLinks() {
    // input_ was given liveViewer_, so it has to go while that member still exists. Left to its
    // parent window, it would be deleted only later.
    delete input_;
    ExportSchemeEditor = nullptr;
}

void TviewerMainExternalLinks::RegisterCommands() {
    RegisterExternalCommands(window_.commands(), window_.session(), *this);
}

void TviewerMainExternalLinks::BindSchemeMenu(QMenu& menu) {
    schemeMenu_ = &menu;
    BuildExportSchemeMenu();
}

// The leading :: selects the free function of the same name; without it the lookup would stop at
// this method. The callback gets an item's name and tag and returns the action to put in the menu.
void TviewerMainExternalLinks::CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind) {
    ::CreateExternalProgramMenus(
        popup, kind, window_.objects().config().ExternalProgramList,
        [this](const QString& itemName, int tag) {
            return window_.CommandAction(ExternalProgramCommandId(
                window_.commands(), window_.session(), *this, itemName, tag));
        });
}

void TviewerMainExternalLinks::BuildExportSchemeMenu() {
    // Nothing to fill until BindSchemeMenu() has set the menu. The same call also fills the popup
    // and button of the allocation tab, so these wait for the binding too.
    if (!schemeMenu_)
        return;
    TviewerAllocationTab& allocation = window_.viewTabs().chartTabs().allocationTab();
    BuildExportSchemeMenus(*schemeMenu_, &allocation.exportSchemePopup(),
                           &allocation.exportSchemeButton(), window_.objects().exportSchemes(),
                           [this](const QString&, int tag) {
                               return window_.CommandAction(ExportSchemeCommandId(
                                   window_.commands(), window_.session(), *this, tag));
                           });
}

const TviewerPopupObjects& TviewerMainExternalLinks::Popup() const {
    return popup_;
}

bool TviewerMainExternalLinks::AskFolder(QString& folder) {
    // Cancelling leaves folder empty and returns false, so the value the caller passed in is lost
    // either way.
    folder = QFileDialog::getExistingDirectory(
        &window_, Translate(QStringLiteral("Verzeichnis auswählen")), QDir::currentPath());
    return !folder.isEmpty();
}

void TviewerMainExternalLinks::EditExportSchemes() {
    TviewerExportSchemeList& schemes = window_.objects().exportSchemes();
    EditExportSchemeList(schemes, &window_);
    // The menus are made from the list just edited, so they are built again, even if the dialog
    // changed nothing.
    BuildExportSchemeMenu();
}

void TviewerMainExternalLinks::RedrawAfterSelectionChange() {
    window_.viewTabs().RefreshViews();
}

void TviewerMainExternalLinks::RefreshAfterSchemeRun() {
    window_.viewTabs().RefreshViews();
}

bool TviewerMainExternalLinks::HasOperations() const {
    return window_.objects().data().Arbeitsgaenge->Count() > 0;
}

void TviewerMainExternalLinks::HideWindowParts(const TviewerLiveViewerParts& parts) {
    HideLiveViewerParts(window_, window_.viewTabs(), parts);
    // "Live-Viewer benutzen" shows its check mark.
    static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
}

void TviewerMainExternalLinks::RestoreWindowParts() {
    RestoreLiveViewerParts(window_, window_.viewTabs());
    // The command states follow the restored window, in the same order as when hiding.
    static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
}

TviewerImportType TviewerMainExternalLinks::LatestImportFormat() const {
    return window_.session().latestImportFormat();
}

void TviewerMainExternalLinks::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    window_.OpenDataSet(args);
}

bool TviewerMainExternalLinks::AskArchiveFolder(QString& folder) {
    folder = QFileDialog::getExistingDirectory(
        &window_, Translate(QStringLiteral("Verzeichnis für den Daten-Export auswählen")));
    return !folder.isEmpty();
}

void TviewerMainExternalLinks::ShowInFileManager(const QString& archive) {
    // Opens the folder that holds the archive, not the archive itself: for /tmp/out/a.zip that is
    // /tmp/out.
    OpenDocument(window_.objects().processes(), QFileInfo(archive).absolutePath());
}

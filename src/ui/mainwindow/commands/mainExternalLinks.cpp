/*
 * Connects the external commands, the export schemes and the live viewer with the session, the
 * tabs and the window. Commands call in through the host interfaces this class implements, and it
 * passes them on to the session, the tabs or the window host. Menu entries for external programs
 * and schemes are made on demand: a helper yields the command id, then the window yields the
 * action for it. RegisterCommands and BindSchemeMenu complete the setup after construction.
 */
#include "ui/mainwindow/commands/mainExternalLinks.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "exchange/export/exportScheme.h"
#include "foundation/files/desktopServices.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/external/erpCommands.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "ui/external/exportSchemeEditor.h"
#include "ui/external/exportSchemeListDialog.h"
#include "ui/external/externalMenus.h"
#include "ui/external/liveViewerWindow.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/queueTab.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// Members are built in the order of their declaration, so liveViewer_ exists before input_ takes
// it. popup_ gets a function instead of a frame, because the current frame changes as the planner
// switches tabs.
TviewerMainExternalLinks::TviewerMainExternalLinks(TviewerSession& session, TviewerViewTabs& tabs,
                                                   TviewerCommandRegistry& registry,
                                                   TviewerExternalLinksWindowHost& host,
                                                   TviewerDesktopServices& desktop)
    : session_(session), tabs_(tabs), registry_(registry), host_(host), desktop_(desktop),
      popup_([&tabs] { return tabs.currentViewFrame(); }),
      liveViewer_(session.objects().config(), *this),
      input_(new TviewerLiveViewerInput(host.mainWindow(), liveViewer_)) {
    BindExportSchemeWindow(&host.mainWindow(), session.objects().viewerConfigProperties());
}

TviewerMainExternalLinks::~TviewerMainExternalLinks() {
    // The input object refers to liveViewer_, so it has to go before the members are destroyed.
    // Deleting a QObject also takes it off its parent's list, so the window does not delete it
    // again; this destructor must run before the window deletes its children.
    delete input_;
    // The editor variable is not a member and so does not go away with this object; it is reset
    // here by hand.
    ExportSchemeEditor = nullptr;
}

void TviewerMainExternalLinks::RegisterCommands() {
    RegisterExternalCommands(registry_, session_, *this);
}

// The menu is remembered as well as filled, because EditExportSchemes rebuilds it later; it must
// therefore outlive its use here.
void TviewerMainExternalLinks::BindSchemeMenu(QMenu& menu) {
    schemeMenu_ = &menu;
    BuildExportSchemeMenu();
}

// The leading :: selects the free function, which this method of the same name would otherwise
// hide. The command id is worked out before CommandAction is called, which expects to find that id
// in the registry.
void TviewerMainExternalLinks::CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind) {
    ::CreateExternalProgramMenus(popup, kind, session_.objects().config().ExternalProgramList,
                                 [this](const QString& itemName, int tag) {
                                     return host_.CommandAction(ExternalProgramCommandId(
                                         registry_, session_, *this, itemName, tag));
                                 });
}

void TviewerMainExternalLinks::BuildExportSchemeMenu() {
    // Until BindSchemeMenu has been called there is nothing to fill, so an earlier call does
    // nothing.
    if (!schemeMenu_)
        return;
    // The same schemes also fill the popup and button on the allocation tab, so one rebuild keeps
    // both places in step.
    TviewerAllocationTab& allocation = tabs_.chartTabs().allocationTab();
    BuildExportSchemeMenus(
        *schemeMenu_, &allocation.exportSchemePopup(), &allocation.exportSchemeButton(),
        session_.objects().exportSchemes(), [this](const QString&, int tag) {
            return host_.CommandAction(ExportSchemeCommandId(registry_, session_, *this, tag));
        });
}

const TviewerPopupObjects& TviewerMainExternalLinks::Popup() const {
    return popup_;
}

// Cancelling the dialog gives an empty string, which is written to folder all the same; callers
// must go by the return value and not expect their old folder to survive.
bool TviewerMainExternalLinks::AskFolder(QString& folder) {
    folder = QFileDialog::getExistingDirectory(&host_.mainWindow(),
                                               Translate(QStringLiteral("Verzeichnis auswählen")),
                                               QDir::currentPath());
    return !folder.isEmpty();
}

void TviewerMainExternalLinks::EditExportSchemes() {
    TviewerExportSchemeList& schemes = session_.objects().exportSchemes();
    EditExportSchemeList(schemes, &host_.mainWindow());
    // Rebuilt however the dialog ended, so the menus match the list as it now stands.
    BuildExportSchemeMenu();
}

void TviewerMainExternalLinks::RedrawAfterSelectionChange() {
    tabs_.RefreshViews();
}

void TviewerMainExternalLinks::RefreshAfterSchemeRun() {
    tabs_.RefreshViews();
}

bool TviewerMainExternalLinks::HasOperations() const {
    return session_.objects().data().Arbeitsgaenge->Count() > 0;
}

// Hiding and restoring both take their frames from here, so a frame added to this list is covered
// in both directions.
QList<Tviewer_Anzeige_generic*> TviewerMainExternalLinks::LiveViewerInfoFrames() const {
    return {&tabs_.resourceFrame(), &tabs_.orderFrame(), &tabs_.chartTabs().queueTab().frame()};
}

void TviewerMainExternalLinks::HideWindowParts(const TviewerLiveViewerParts& parts) {
    HideLiveViewerParts(host_.mainWindow(), tabs_, LiveViewerInfoFrames(), parts);
    // "Live-Viewer benutzen" shows its check mark.
    host_.CommandStatesChanged();
}

void TviewerMainExternalLinks::RestoreWindowParts() {
    RestoreLiveViewerParts(host_.mainWindow(), tabs_, LiveViewerInfoFrames());
    host_.CommandStatesChanged();
}

TviewerImportType TviewerMainExternalLinks::LatestImportFormat() const {
    return session_.latestImportFormat();
}

void TviewerMainExternalLinks::OpenDataSet(const TviewerOpenDataSetArgs& args) {
    host_.OpenDataSet(args);
}

bool TviewerMainExternalLinks::AskArchiveFolder(QString& folder) {
    folder = QFileDialog::getExistingDirectory(
        &host_.mainWindow(),
        Translate(QStringLiteral("Verzeichnis für den Daten-Export auswählen")));
    return !folder.isEmpty();
}

void TviewerMainExternalLinks::ShowInFileManager(const QString& archive) {
    // absolutePath drops the file name: for "/data/out/plan.zip" the folder opened is "/data/out".
    OpenFolderOrSay(desktop_, QFileInfo(archive).absolutePath());
}

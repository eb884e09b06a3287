#include "ui/mainwindow/mainExternalLinks.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "exchange/export/exportScheme.h"
#include "foundation/config.h"
#include "foundation/systemHelpers.h"
#include "foundation/translate.h"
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

TviewerMainExternalLinks::TviewerMainExternalLinks(Tviewer_main& window)
    : window_(window), popup_([&window] { return window.viewTabs().currentViewFrame(); }),
      liveViewer_(window.objects().config(), *this),
      input_(new TviewerLiveViewerInput(window, liveViewer_)) {
    BindExportSchemeWindow(&window);
}

TviewerMainExternalLinks::~TviewerMainExternalLinks() {
    delete input_;
    ExportSchemeEditor = nullptr;
}

void TviewerMainExternalLinks::RegisterCommands() {
    RegisterExternalCommands(window_.commands(), window_.session(), *this);
}

void TviewerMainExternalLinks::AddCommands(QMenu& menu, std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
        if (QLatin1String(id) == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(window_.CommandAction(QString::fromLatin1(id)));
    }
}

void TviewerMainExternalLinks::AddToMainMenus(QMenu& fileMenu, QMenu& viewMenu, QMenuBar& menuBar) {
    QMenu* selection = fileMenu.addMenu(Translate(QStringLiteral("Auswahl exportieren")));
    AddCommands(*selection, {"MenuItemExportSelectAll", "MenuItemExportUnselectAll", "-",
                             "MenuItemExportAddFilter", "MenuItemExportRemoveFilter",
                             "MenuItemExportAddNetFilter"});
    schemeMenu_ = fileMenu.addMenu(Translate(QStringLiteral("Export-Vorlagen")));
    schemeMenu_->setObjectName(QStringLiteral("MenuExportScheme"));
    QMenu* further = fileMenu.addMenu(Translate(QStringLiteral("Weitere Exporte")));
    AddCommands(*further,
                {"ExportVorlagenverwalten1", "-", "MenuItemExportAGFDATEN", "MenuItemExportIVS",
                 "MenuItemExportAllStd30", "Volumenangebotexportieren1", "-", "MenuItemZipFile",
                 "-", "menuItemDebugCustomerExport"});
    BuildExportSchemeMenu();
    if (window_.objects().config().configLiveViewer)
        AddCommands(viewMenu, {"MenuItemUseLiveViewer"});

    // The ERP commands act on the object under the last context menu of a view.
    QMenu* erp = menuBar.addMenu(QStringLiteral("ERP"));
    const TviewerERPType type = window_.objects().config().ERPtype;
    const struct {
        TviewerPopupKind kind;
        const char* caption;
    } kinds[] = {
        {TviewerPopupKind::resource, TranslateLater("Ressource")},
        {TviewerPopupKind::order, TranslateLater("Auftrag")},
        {TviewerPopupKind::operation, TranslateLater("Arbeitsgang")},
    };
    for (const auto& kind : kinds) {
        QMenu* menu = erp->addMenu(Translate(QString::fromUtf8(kind.caption)));
        for (const QString& id : ExternalCommandIds(kind.kind)) {
            QAction* action = window_.CommandAction(id);
            for (const TviewerErpCommand& command : ErpCommands())
                if (id == QLatin1String(command.id))
                    action->setText(ErpCommandCaption(command.caption, type));
            menu->addAction(action);
        }
    }
}

void TviewerMainExternalLinks::CreateExternalProgramMenus(QMenu& popup, TviewerPropType kind) {
    ::CreateExternalProgramMenus(
        popup, kind, window_.objects().config().ExternalProgramList,
        [this](const QString& itemName, int tag) {
            return window_.CommandAction(ExternalProgramCommandId(
                window_.commands(), window_.session(), *this, itemName, tag));
        });
}

void TviewerMainExternalLinks::BuildExportSchemeMenu() {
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
    folder = QFileDialog::getExistingDirectory(
        &window_, Translate(QStringLiteral("Verzeichnis auswählen")), QDir::currentPath());
    return !folder.isEmpty();
}

void TviewerMainExternalLinks::EditExportSchemes() {
    TviewerExportSchemeList& schemes = window_.objects().exportSchemes();
    EditExportSchemeList(schemes, &window_);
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
}

void TviewerMainExternalLinks::RestoreWindowParts() {
    RestoreLiveViewerParts(window_, window_.viewTabs());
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
    OpenDocument(window_.objects().processes(), QFileInfo(archive).absolutePath());
}

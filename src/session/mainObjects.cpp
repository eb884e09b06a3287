/*
 * Builds the program's long-lived objects one on top of the other and publishes raw pointers to
 * several of them, such as Config and viewerData, for code that does not hold this object. The
 * constructor follows the dependencies: settings, then the data set that reads them, then the
 * simulation on that data set. A settings, template or scheme file that fails with a caught error
 * is reported and construction goes on. The destructor takes the published pointers back as it
 * frees the owners, and StopWorkers comes before whatever removes plan data.
 */
#include "session/mainObjects.h"

#include "data/data.h"
#include "exchange/export/exportScheme.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/erpDatabasePaths.h"
#include "session/shopFloorWorker.h"
#include "session/start/settingsFileChoice.h"
#include "sim/sim.h"

namespace {
// A template file that cannot be read leaves the new list empty and says why: the program
// starts without templates, and the file is kept aside when the list is saved over it.
void LoadFilterTemplates(TviewerFilterList& templates, const QString& fileName) {
    try {
        templates.LoadFromFile(PathFromExeFolder(fileName));
    } catch (const EViewerError& error) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Die Filter-Vorlagen aus %1 konnten nicht gelesen werden."))
                    .arg(templates.listFilename) +
                QStringLiteral("\n\r\n\r") + Translate(QStringLiteral("Fehlermeldung:")) +
                QStringLiteral(" ") + error.Message(),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    }
}
} // namespace

TviewerMainObjects::TviewerMainObjects(const QString& settingsFile,
                                       std::unique_ptr<TviewerProcessStarter> processes)
    : processes_(processes ? std::move(processes)
                           : std::make_unique<TviewerSystemProcessStarter>()),
      previousMemLog_(viewerLog().MemLogList()) {
    // The filter exists before the data set, which reaches it only through the service set here,
    // so the destructor clears that service before it frees the filter.
    filter_ = std::make_unique<TviewerFilter>();
    // The data model asks the filter through its filter service.
    SetViewerFilter(filter_.get());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    viewerLog().BindSettings(config_.get());
    // The planner's click on "Automatisch schließen" changes a setting: it is saved at once.
    viewerLog().SetSaveSettingsHook([this] { config_->SaveToFile(); });
    // The member initialiser has already saved the list bound before, which the destructor binds
    // again. Binding comes before the settings are read, so that an alert about them finds this
    // list in place.
    viewerLog().BindMemLogList(&viewerMemLogList_);
    try {
        LoadOrCreateSettings(*config_, settingsFile);
    } catch (const EViewerError& error) {
        // The program still starts, with the defaults, and says why where it is seen.
        viewerLog().AddMessageAlert(error.Message());
    }
    // The file name comes from the settings, so this can only follow their loading; after a failed
    // load it is whatever name config_ then holds.
    try {
        viewerConfigProperties_.LoadFromFile(config_->PropConfigFilename);
    } catch (const EViewerError& error) {
        // A colour it cannot read ends the file there; what came before it is in force.
        viewerLog().AddMessageAlert(error.Message());
    }
    data_ = std::make_unique<TviewerData>(*config_);
    // A borrowed pointer: the settings keep ownership and must outlive the data set. Code that
    // gives navisionSQL another object has to set this one again.
    data_->navStatements = config_->navisionSQL.get();
    viewerData = data_.get();
    data_->BindAdditionalPropertyHooks();
    sim_ = std::make_unique<TviewerSim>(*data_);
    filterList_ = std::make_unique<TviewerFilterList>();
    viewerFilterList = filterList_.get();
    LoadFilterTemplates(*filterList_, config_->FilterFile);
    LoadExportSchemes();
}

// Replaces and frees the paths bound before, so a pointer obtained earlier from erpDatabasePaths()
// must not be used after this call. Null unbinds them.
void TviewerMainObjects::BindERPDatabasePaths(std::unique_ptr<TviewerERPDatabasePaths> paths) {
    erpDatabasePaths_ = std::move(paths);
}

void TviewerMainObjects::LoadExportSchemes() {
    exportSchemes_ = std::make_unique<TviewerExportSchemeList>();
    viewerExportSchemeList = exportSchemes_.get();
    try {
        exportSchemes_->LoadFromFile(PathFromExeFolder(config_->ExportFile));
    } catch (const std::exception& error) {
        // Drops the schemes read before the error, so that the list is either complete or empty.
        exportSchemes_->Clear();
        DialogService().MessageDlg(
            Translate(QStringLiteral("Die Export-Schemata konnten nicht gelesen werden.")) +
                Translate(QStringLiteral("Fehlermeldung:")) + QStringLiteral("\n\r\n\r") +
                QString::fromUtf8(error.what()),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    }
}

TviewerMainObjects::~TviewerMainObjects() {
    StopWorkers();
    FreeAndNilObject(bde_);
    FreeAndNilObject(mde_);
    viewerExportSchemeList = nullptr;
    FreeAndNilObject(exportSchemes_);
    viewerFilterList = nullptr;
    FreeAndNilObject(filterList_);
    // Releasing leaves both owners null, so the frees below have nothing left to destroy. The
    // simulation and data set stay in memory without their destructors running, while the filter
    // and settings are still freed.
    if (leavePlanToProcessEnd_) {
        (void)sim_.release();
        (void)data_.release();
    }
    FreeAndNilObject(sim_);
    viewerData = nullptr;
    FreeAndNilObject(data_);
    SetViewerFilter(nullptr);
    FreeAndNilObject(filter_);
    viewerLog().BindMemLogList(previousMemLog_);
    viewerLog().SetSaveSettingsHook({});
    viewerLog().BindSettings(nullptr);
    Config = nullptr;
    FreeAndNilObject(config_);
}

void TviewerMainObjects::LeavePlanToProcessEnd() {
    leavePlanToProcessEnd_ = true;
}

// Stops the old workers before the assignments free them, which also logs the stop. The new ones
// are only stored, not started; null stands for no worker.
void TviewerMainObjects::BindWorkers(std::unique_ptr<TviewerShopFloorWorker> bde,
                                     std::unique_ptr<TviewerShopFloorWorker> mde) {
    StopWorkers();
    bde_ = std::move(bde);
    mde_ = std::move(mde);
}

namespace {
void StopWorker(TviewerShopFloorWorker* worker, const char* stopLine) {
    if (!worker)
        return;
    if (worker->Running()) {
        viewerLog().AddMessageInfo(Translate(QString::fromUtf8(stopLine)));
        worker->Stop();
    }
    // Runs for an idle worker too, since messages from an earlier run may still refer to
    // operations that are about to go.
    worker->ClearMessages();
}
} // namespace

void TviewerMainObjects::StopWorkers() {
    StopWorker(bde_.get(), "BDE-Abfrage wird beendet...");
    StopWorker(mde_.get(), "MDE-Abfrage wird beendet...");
}

// Settings, templates and export schemes stay. The simulation is emptied while the data set it was
// built on still holds its entities. The workers remain stopped afterwards, so the caller has to
// start them again.
void TviewerMainObjects::ClearPlan() {
    StopWorkers();
    sim_->Clear();
    data_->Clear();
    filter_->ClearAll();
}

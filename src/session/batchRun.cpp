/*
 * Runs a batch start without showing views: the settings file is chosen from the arguments, a
 * session is built on it with a host that ignores view updates, and a start step works through the
 * same arguments. The host is declared before the session so that it outlives it, and it takes its
 * simulation values from the session's config before the start runs.
 */
#include "session/batchRun.h"

#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/systemHelpers.h"
#include "session/mainObjects.h"
#include "session/session.h"
#include "session/sessionStartHost.h"
#include "session/settingsFileChoice.h"

namespace {
// A session host that shows nothing: the simulation settings are those a new "Simulation" tab
// would hold, and nobody is asked anything.
class THeadlessHost final : public TviewerSessionHost {
public:
    // Has to run before the simulation values are asked for; until then they are default-built.
    void BindSettings(const TConfig& config) { simTab_ = SimTabValuesFromConfig(config, Now()); }

    void ClearCharts() override {}
    void RebuildViews(bool, bool) override {}
    void ApplyFilter() override {}
    void SetStatusText(const QString&) override {}
    void SetCaption(const QString&) override {}

    TviewerSimTabValues SimTabValues() const override { return simTab_; }
    void SetSimTabValues(const TviewerSimTabValues& values) override { simTab_ = values; }
    TviewerDataRessource* PopupLineResource() const override { return nullptr; }
    void ClearSimOrders() override {}
    void AfterScheduleRefresh(TDateTime, TDateTime) override {}
    void ShowSimOrdersByNumber() override {}
    void SimRunning(bool) override {}

    // Reports that no directory was picked and leaves the string untouched.
    bool AskExportDirectory(QString&) override { return false; }
    // Answers yes at once, so no question holds up the batch.
    bool ConfirmManualChanges(bool, bool, bool) override { return true; }
    void RebuildQueueChart() override {}
    void SetPrioUnsaved(bool) override {}
    void RefreshViews() override {}

private:
    TviewerSimTabValues simTab_;
};
} // namespace

int RunHiddenBatch(const QStringList& arguments) {
    const TviewerSettingsFileChoice settingsFile = ChooseSettingsFile(arguments);
    THeadlessHost host;
    TviewerSession session(settingsFile.fileName, host, nullptr);
    TConfig& config = session.objects().config();
    WarnAboutUnusableSettingsFiles(settingsFile);
    host.BindSettings(config);
    config.programVersion = ExeFileVersion();
    TviewerSessionStartHost start(session);
    TviewerStartStep(start, config).Run(arguments, true, CurrentStartSources());
    // The start host holds the code, so it is read only after Run has returned.
    return start.exitCode();
}

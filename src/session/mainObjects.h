#pragma once
// The process-wide objects of the program, owned by the main window: settings, view filter,
// data set, simulation, warning list, filter templates, the paths to the ERP databases and the
// shop-floor workers. They are created in the program's order and bound to their process-wide
// references; they are freed in a sound order: the workers are stopped and their messages
// emptied first, since messages refer to the data set's operations, then the filter templates,
// the simulation and the data set, then the filter, then the settings.

#include "foundation/files/processStarter.h"
#include "foundation/log/log.h"
#include "foundation/properties/propertySettings.h"

#include <QString>
#include <memory>

class TConfig;
class TviewerData;
class TviewerERPDatabasePaths;
class TviewerExportSchemeList;
class TviewerFilter;
class TviewerFilterList;
class TviewerShopFloorWorker;
class TviewerSim;

class TviewerMainObjects {
public:
    // Reads the settings from settingsFile (written with the defaults on a first start).
    // processes starts every outside program (nullptr: the system's process start).
    explicit TviewerMainObjects(const QString& settingsFile,
                                std::unique_ptr<TviewerProcessStarter> processes = nullptr);
    ~TviewerMainObjects();
    TviewerMainObjects(const TviewerMainObjects&) = delete;
    TviewerMainObjects& operator=(const TviewerMainObjects&) = delete;

    // The settings, to read.
    const TConfig& config() const { return *config_; }
    // The one door to write the settings, for the places that do: the settings window's apply,
    // the commands that change a setting or store what the program learnt (the NAV variant, the
    // abas theme, a split height, the update client's counters and choices, permanent
    // arranging, the module switched on when none was, the status window's auto-close box), and
    // loading. Every other part reads them through config().
    TConfig& mutableConfig() const { return *config_; }
    TviewerFilter& filter() const { return *filter_; }
    TviewerData& data() const { return *data_; }
    TviewerSim& viewerSim() const { return *sim_; }
    TviewerFilterList& filterList() const { return *filterList_; }
    TviewerMemLogList& viewerMemLogList() { return viewerMemLogList_; }
    TviewerExportSchemeList& exportSchemes() const { return *exportSchemes_; }
    // The property settings, read after the settings from their PropConfigFilename; their
    // dialog changes them.
    const TviewerConfigProperties& viewerConfigProperties() const {
        return viewerConfigProperties_;
    }
    TviewerConfigProperties& viewerConfigProperties() { return viewerConfigProperties_; }
    TviewerProcessStarter& processes() const { return *processes_; }
    // Every load from and write-back into an ERP database goes through them; none until the
    // program or a test binds them.
    TviewerERPDatabasePaths* erpDatabasePaths() const { return erpDatabasePaths_.get(); }
    void BindERPDatabasePaths(std::unique_ptr<TviewerERPDatabasePaths> paths);

    // The operating-data and machine-data workers; none until a connection provides one.
    void BindWorkers(std::unique_ptr<TviewerShopFloorWorker> bde,
                     std::unique_ptr<TviewerShopFloorWorker> mde);
    TviewerShopFloorWorker* bdeWorker() const { return bde_.get(); }
    TviewerShopFloorWorker* mdeWorker() const { return mde_.get(); }

    // Stops each running worker (logging it) and always empties both message lists.
    void StopWorkers();
    // Empties the plan and what is derived from it: workers first, then the simulation, the
    // data set and the filter.
    void ClearPlan();
    // For a process that ends right after these objects: when they go, the simulation and the
    // data set are not freed object by object (a tenth of a second for a plan of 100,000
    // operations) but left to go with the process's memory. Their objects' destructors only
    // unlink them from each other and tell views and the simulation, nothing outside it.
    void LeavePlanToProcessEnd();

private:
    // Loads the export schemes from the file the settings name; a scheme file that cannot be
    // read leaves an empty list and an error box.
    void LoadExportSchemes();

    std::unique_ptr<TviewerProcessStarter> processes_;
    std::unique_ptr<TviewerERPDatabasePaths> erpDatabasePaths_;
    std::unique_ptr<TConfig> config_;
    std::unique_ptr<TviewerFilter> filter_;
    std::unique_ptr<TviewerData> data_;
    std::unique_ptr<TviewerSim> sim_;
    std::unique_ptr<TviewerFilterList> filterList_;
    TviewerMemLogList viewerMemLogList_;
    TviewerMemLogList* previousMemLog_ = nullptr; // bound again when the objects go
    std::unique_ptr<TviewerExportSchemeList> exportSchemes_;
    TviewerConfigProperties viewerConfigProperties_;
    bool leavePlanToProcessEnd_ = false;
    std::unique_ptr<TviewerShopFloorWorker> bde_;
    std::unique_ptr<TviewerShopFloorWorker> mde_;
};

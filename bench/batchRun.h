#pragma once
// The phases of the unattended batch run ("/simonly": load, simulate, export, result summary,
// end) for the benchmarks, each through the function the program's batch run calls for it:
// the standard import and the data-set steps after it, the full simulation run, the export of
// the whole plan with the quotations' file, the result summary, and freeing the plan. Only this
// file knows which functions these are.

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/export/records/batchResultFiles.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "session/runs/simRunSettings.h"
#include "sim/analyses/analyse.h"
#include "sim/sim.h"

#include <QDir>
#include <QString>
#include <memory>

class TBenchBatchRun {
public:
    // A run whose export goes into exportFolder, under the given settings.
    TBenchBatchRun(TConfig& config, const QString& exportFolder)
        : config_(config), folder_(exportFolder) {}

    // The central loader's load of a standard-interface data file, with the steps it takes on
    // the data set after a successful import (no views: the run is hidden).
    void Load(const QString& dataFile) {
        data_ = std::make_unique<TviewerData>();
        LoadInto(*data_, config_, dataFile);
    }
    // The same load into a data set of the caller's, which becomes a batch run's plan.
    static void LoadInto(TviewerData& data, const TConfig& config, const QString& dataFile) {
        data.simOnlyMode = true;
        TviewerStdImport(data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, dataFile, false, false);
        data.Ressourcen->CalcAllParallels(false);
        data.Arbeitsgaenge->CreateGroupsFromGroupID(config);
    }

    // The full run under the settings the program's run takes from its simulation tab after
    // the load, from simStart (the plan's time stamp, so that every run is the same).
    void Simulate() {
        sim_ = std::make_unique<TviewerSim>(*data_);
        ApplyRunSettings(*sim_, config_, *data_);
        sim_->DoAll();
    }

    // The simulation tab's settings after a load of data, as the program's run takes them,
    // started at the plan's time stamp.
    static void ApplyRunSettings(TviewerSim& sim, const TConfig& config, const TviewerData& data) {
        const TDateTime start = TimestampToDateTime(data.dataTimestamp);
        const TviewerSimTabValues tab =
            SimTabValuesAfterLoad(SimTabValuesFromConfig(config, start), config, data.planSettings);
        sim.settings() = SimSettingsFromTab(tab, config, start);
        sim.settings().simStart = start;
    }

    // The export of the whole plan and the quotations' file, after the simulation's model is
    // freed, as the program's batch run does.
    void Export() {
        if (sim_)
            sim_->ReleaseModel();
        bool freeAGtooLong = false;
        bool freeOrderTooLong = false;
        ExportToFile(*data_, config_, folder_, false, freeAGtooLong, freeOrderTooLong);
        if (data_->Auftraege->offerCounter > 0)
            ExportAnSim(*data_, InFolder(config_.Std30AnDatenFile + QStringLiteral(".OUT.")));
    }

    void Summary() {
        WriteResultSummary(*data_, InFolder(config_.abasResult + u'.'),
                           InFolder(config_.abasResult + QStringLiteral(".C.")));
    }

    // The program ends: the simulation and the plan are freed.
    void End() {
        sim_.reset();
        data_.reset();
    }

    const TviewerData& Data() const { return *data_; }

private:
    QString InFolder(const QString& namePrefix) const {
        return QDir(folder_).filePath(namePrefix + data_->dataTimestamp);
    }

    TConfig& config_;
    QString folder_;
    std::unique_ptr<TviewerData> data_;
    std::unique_ptr<TviewerSim> sim_;
};

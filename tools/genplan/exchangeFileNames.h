#pragma once
// The names of the exchange files of one data time stamp, built as the reader builds them: the
// kind's base name, ".C" for the supplementary file, then "." and the time stamp, or
// ".AKTUELL" in its place for the current-data kinds. The base
// names come from the reader's table of file settings, with the settings' defaults.

#include "foundation/erp/importQuery.h"

#include <QString>
#include <memory>

class TConfig;

class TGenFileNames {
public:
    explicit TGenFileNames(QString timestamp);
    ~TGenFileNames();

    QString Of(TviewerImportQuery kind) const;
    QString SupplementaryOf(TviewerImportQuery kind) const;
    // The INIT file that names the interface version.
    QString Init() const;
    // The simulation administration file ("SADDATEN").
    QString SimulationAdministration() const;

private:
    QString timestamp_;
    std::unique_ptr<const TConfig> defaults_;
};

#pragma once
// The names of the exchange files of one data time stamp, built as the reader builds them: the
// kind's base name from its file setting (with the kind's fixed suffix), ".C" for the
// supplementary file, then "." and the time stamp. The base names are the settings' defaults,
// taken from a default settings object, so the generator follows the reader when they change.

#include "foundation/importQuery.h"

#include <QString>
#include <memory>

class TConfig;

class TGenFileNames {
public:
    explicit TGenFileNames(QString timestamp);
    ~TGenFileNames();

    // The kinds the generator writes; any other kind is a programming error and raises
    // std::logic_error.
    QString Of(TviewerImportQuery kind) const;
    QString SupplementaryOf(TviewerImportQuery kind) const;
    // The INIT file that names the interface version.
    QString Init() const;

private:
    QString BaseName(TviewerImportQuery kind) const;

    QString timestamp_;
    std::unique_ptr<const TConfig> defaults_;
};

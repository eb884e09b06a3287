/*
 * Builds exchange file names from a default TConfig and one time stamp, which are both fixed when
 * the object is created.
 */
#include "exchangeFileNames.h"

#include "exchange/import/files/importFileKinds.h"
#include "foundation/settings/config.h"

TGenFileNames::TGenFileNames(QString timestamp)
    : timestamp_(std::move(timestamp)), defaults_(std::make_unique<TConfig>()) {}

// Defined here because destroying the unique_ptr needs the complete TConfig, which the header only
// declares.
TGenFileNames::~TGenFileNames() = default;

QString TGenFileNames::Of(TviewerImportQuery kind) const {
    if (IsAktuellQuery(kind))
        return ImportFileBaseName(*defaults_, kind) + QStringLiteral(".AKTUELL");
    return ImportFileBaseName(*defaults_, kind) + u'.' + timestamp_;
}

QString TGenFileNames::SupplementaryOf(TviewerImportQuery kind) const {
    return ImportFileBaseName(*defaults_, kind) + QStringLiteral(".C.") + timestamp_;
}

QString TGenFileNames::Init() const {
    return QStringLiteral("INIT.") + timestamp_;
}

QString TGenFileNames::SimulationAdministration() const {
    return defaults_->Std30SADFile + u'.' + timestamp_;
}

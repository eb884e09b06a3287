#include "exchangeFileNames.h"

#include "foundation/config.h"

#include <algorithm>
#include <stdexcept>

namespace {

using enum TviewerImportQuery;

// The file setting of each kind the generator writes, and the fixed suffix of the kind's name.
struct TKindFile {
    TviewerImportQuery kind;
    QString TConfig::*setting;
    const char* suffix;
};

constexpr TKindFile kindFiles[] = {
    {viqCustomers, &TConfig::Std30KDStammFile, ""},
    {viqItems, &TConfig::Std30ARTStammFile, ""},
    {viqOperationMaster, &TConfig::Std30AGStammFile, ""},
    {viqMachines, &TConfig::Std30ResFile, ""},
    {viqTools, &TConfig::Std30FMStammFile, ""},
    {viqShiftsVorlix, &TConfig::Std30ZPFile, ".VLX"},
    {viqShiftResourceAssignment, &TConfig::Std30RZPGUELTFile, ".VLX"},
    {viqOperationsCalendar, &TConfig::Std30BKFile, ""},
    {viqOrders, &TConfig::Std30AUFile, ""},
    {viqOperations, &TConfig::Std30AGdatenFile, ""},
    {viqToolOperationAlloc, &TConfig::Std30FMFile, ""},
    {viqOrderAssignments, &TConfig::Std30AuftrBEZFile, ""},
    {viqSalesOrders, &TConfig::Std30KdAuftraegeFile, ""},
    {viqSalesOrderAssignments, &TConfig::Std30KdAuftrBezFile, ""},
    {viqPurchase, &TConfig::Std30BeschaffungenFile, ""},
    {viqPurchaseOrderAssignments, &TConfig::Std30BestellBezFile, ""},
};

} // namespace

TGenFileNames::TGenFileNames(QString timestamp)
    : timestamp_(std::move(timestamp)), defaults_(std::make_unique<TConfig>()) {}

TGenFileNames::~TGenFileNames() = default;

QString TGenFileNames::BaseName(TviewerImportQuery kind) const {
    const auto found = std::find_if(std::begin(kindFiles), std::end(kindFiles),
                                    [kind](const TKindFile& file) { return file.kind == kind; });
    if (found == std::end(kindFiles))
        throw std::logic_error("The plan generator writes no file of the kind " +
                               ImportQueryName(kind).toStdString());
    return (*defaults_).*found->setting + QString::fromLatin1(found->suffix);
}

QString TGenFileNames::Of(TviewerImportQuery kind) const {
    return BaseName(kind) + u'.' + timestamp_;
}

QString TGenFileNames::SupplementaryOf(TviewerImportQuery kind) const {
    return BaseName(kind) + QStringLiteral(".C.") + timestamp_;
}

QString TGenFileNames::Init() const {
    return QStringLiteral("INIT.") + timestamp_;
}

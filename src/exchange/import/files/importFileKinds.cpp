/*
 * Answers questions about a query kind from a constant table with one row per kind. FileKindOf
 * uses the kind's ordinal as the index into that table, so the rows have to stand in enumeration
 * order, which is checked at compile time. The file name is put together from the configuration
 * passed in at each call, so nothing is cached and a changed setting takes effect at once. The
 * three classifying functions at the end do not use the table: a new kind needs a row there and,
 * where it applies, an entry in them as well.
 */
#include "exchange/import/files/importFileKinds.h"

#include "foundation/settings/config.h"

#include <array>

namespace {

using enum TviewerImportQuery;

// One row of the table. The setting is held as a pointer to a member of TConfig, not as its text,
// which lets the table be constexpr and leaves the value to be read from whichever configuration
// the caller has.
struct TImportFileKind {
    TviewerImportQuery kind;
    QString TConfig::*setting;
    const char* suffix; // appended to the setting's value; may be null
    bool hasHeadline;
};

// In enumeration order; the static_assert below holds the two together.
constexpr std::array<TImportFileKind, ImportQueryCount> importFileKinds{{
    {viqOrderProductionList, &TConfig::Std30AFLDatenFile, nullptr, true},
    {viqOperations, &TConfig::Std30AGdatenFile, nullptr, true},
    {viqOperationsAKTUELL, &TConfig::Std30AGdatenFile, nullptr, false},
    {viqOperationsRM, &TConfig::Std30AGdatenFile, nullptr, false},
    {viqOrders, &TConfig::Std30AUFile, nullptr, true},
    {viqOrdersAKTUELL, &TConfig::Std30AUFile, nullptr, false},
    {viqOrdersRM, &TConfig::Std30AUFile, nullptr, false},
    {viqMaterialAllocation, &TConfig::Std30MZDatenFile, nullptr, false},
    {viqOrderAssignments, &TConfig::Std30AuftrBEZFile, nullptr, false},
    {viqOrderAssignmentsAKTUELL, &TConfig::Std30AuftrBEZFile, nullptr, false},
    {viqPurchase, &TConfig::Std30BeschaffungenFile, nullptr, true},
    {viqPurchaseOrders, &TConfig::Std30BestellungenFile, nullptr, true},
    {viqPurchaseOrdersAKTUELL, &TConfig::Std30BestellungenFile, nullptr, false},
    {viqPurchaseProposal, &TConfig::Std30BeschaffungsvorschlaegeFile, nullptr, true},
    {viqMachines, &TConfig::Std30ResFile, nullptr, true},
    {viqTools, &TConfig::Std30FMStammFile, nullptr, true},
    {viqToolOperationAlloc, &TConfig::Std30FMFile, nullptr, false},
    {viqCustomers, &TConfig::Std30KDStammFile, nullptr, true},
    {viqAllCustomers, &TConfig::Std30KdStammGetFile, nullptr, false},
    {viqItems, &TConfig::Std30ARTStammFile, nullptr, true},
    {viqOperationMaster, &TConfig::Std30AGStammFile, nullptr, true},
    {viqShiftsStandard, &TConfig::Std30ZPFile, nullptr, false},
    {viqShiftsVorlix, &TConfig::Std30ZPFile, ".VLX", false},
    {viqShiftResourceAssignment, &TConfig::Std30RZPGUELTFile, ".VLX", false},
    {viqShiftsDaylySchedule, &TConfig::Std30TagesplanFile, nullptr, false},
    {viqShiftsDaylySchedulePause, &TConfig::Std30TagesplanPauseFile, nullptr, false},
    {viqShiftplanAbas, &TConfig::Std30SchichtplanFile, nullptr, false},
    {viqOperationsCalendar, &TConfig::Std30BKFile, nullptr, false},
    {viqCapacityAmendment, &TConfig::Std30ZPMGRFile, ".VLX3", false},
    {viqCapacityAmendmentClassic, &TConfig::Std30ZPMGRFile, nullptr, false},
    {viqCapacityAmendmentPercent, &TConfig::Std30ZPMGRFile, ".VLX", false},
    {viqCapacityAmendmentOldVorlix, &TConfig::Std30ZPMGRFile, ".VLX2", false},
    {viqDepartments, &TConfig::Std30AbtlStammFile, nullptr, true},
    {viqResourceVolumes, &TConfig::Std30ResVolumeFile, nullptr, false},
    {viqResourceGroups, &TConfig::Std30ResGroupFile, nullptr, false},
    {viqAlternativeResource, &TConfig::Std30ResAltFile, nullptr, false},
    {viqSalesOrders, &TConfig::Std30KdAuftraegeFile, nullptr, true},
    {viqSetupGroups, &TConfig::Std30PaketeFile, nullptr, false},
    {viqSalesOrderAssignments, &TConfig::Std30KdAuftrBezFile, nullptr, false},
    {viqPurchaseOrderAssignments, &TConfig::Std30BestellBezFile, nullptr, false},
    {viqPurchaseOrderAssignmentsAKTUELL, &TConfig::Std30BestellBezFile, nullptr, false},
    {viqQuotations, &TConfig::Std30AnDatenFile, nullptr, false},
    {viqQuotationOperations, &TConfig::Std30AnAGDatenFile, nullptr, false},
    {viqOperationSequence, &TConfig::Std30AGReiheFile, nullptr, false},
    {viqAlternativeResourceForOperation, &TConfig::Std30AGMGRALTfile, nullptr, false},
    {viqAlternativeResOperationOwnDB, &TConfig::Std30AltResFile, nullptr, false},
    {viqOrderStatus, &TConfig::Std30AUSTATUSfile, nullptr, false},
    {viqRelocation, &TConfig::Std30UMLAGERUNGENfile, nullptr, false},
    {viqRelocationOrderAssignment, &TConfig::Std30UMLAGERBEZfile, nullptr, false},
    {viqOrderRelocationAssignment, &TConfig::Std30AUUMLAGERBEZfile, nullptr, false},
    {viqItemProductionList, &TConfig::Std30ARTIKELFERTIGUNGSLISTEfile, nullptr, false},
    {viqAltResItemProdList, &TConfig::Std30AGMGRALTSTAMMfile, nullptr, false},
    {viqSimOrders, &TConfig::Std30SIMAUFTRAEGEfile, nullptr, true},
    {viqSetupPropertyResources, &TConfig::Std30RSEIGENSCHAFTENfile, nullptr, false},
    {viqSetupPropertyOperations, &TConfig::Std30AGEIGENSCHAFTENfile, nullptr, false},
    {viqListAllSetupProperties, &TConfig::STD30RUESTEIGENSCHAFTENfile, nullptr, false},
    {viqSetupMatrix, &TConfig::Std30RSRUESTMATRIXfile, nullptr, false},
    {viqProdListWithAltRes, &TConfig::Std30STAMMFLALTfile, nullptr, false},
    {viqPartsList, &TConfig::Std30StlDatenFile, nullptr, false},
    {viqOrderPartsList, &TConfig::Std30AuftragsStlDatenFile, nullptr, false},
}};

// Compares the kind in each row with the row's index. FileKindOf does not search, so a row out of
// place would silently give one kind the file and the head line rule of another.
constexpr bool KindsInEnumerationOrder() {
    for (int i = 0; i < ImportQueryCount; ++i)
        if (ImportQueryOrdinal(importFileKinds[i].kind) != i)
            return false;
    return true;
}
// The array's length is fixed by ImportQueryCount, so surplus rows do not compile, while a missing
// row would leave a value-initialised entry with a null setting at the end; its kind does not fit
// its index, and the build stops here.
static_assert(KindsInEnumerationOrder());

// Ordinals read from files or queries may lie outside the enumeration: they have no file.
const TImportFileKind* FileKindOf(TviewerImportQuery kind) {
    const int ordinal = ImportQueryOrdinal(kind);
    // The last valid ordinal is ImportQueryCount - 1. Callers must test the result for null before
    // they use the row.
    return ordinal < ImportQueryCount ? &importFileKinds[ordinal] : nullptr;
}

} // namespace

// Gives an empty text for a kind without a row. The base name alone does not identify a kind:
// viqOrders, viqOrdersAKTUELL and viqOrdersRM share one setting without a suffix and get the same
// name here.
QString ImportFileBaseName(const TConfig& config, TviewerImportQuery kind) {
    const TImportFileKind* fileKind = FileKindOf(kind);
    if (!fileKind)
        return {};
    // A copy, so that appending the suffix leaves the setting itself unchanged.
    QString name = config.*(fileKind->setting);
    if (fileKind->suffix)
        name += QLatin1String(fileKind->suffix);
    return name;
}

// A kind without a row counts as having no head line.
bool ImportFileHasHeadline(TviewerImportQuery kind) {
    const TImportFileKind* fileKind = FileKindOf(kind);
    return fileKind && fileKind->hasHeadline;
}

// The table does not mark these variants, so a new one has to be added here by hand; otherwise it
// counts as an ordinary kind.
bool IsAktuellQuery(TviewerImportQuery kind) {
    switch (kind) {
    case viqOperationsAKTUELL:
    case viqOrdersAKTUELL:
    case viqOrderAssignmentsAKTUELL:
    case viqPurchaseOrdersAKTUELL:
    case viqPurchaseOrderAssignmentsAKTUELL:
        return true;
    default:
        return false;
    }
}

// Only operations and orders have such a variant; both belong to the plan core too.
bool IsFeedbackQuery(TviewerImportQuery kind) {
    return kind == viqOperationsRM || kind == viqOrdersRM;
}

// TviewerImportFiles raises an error when the file of one of these kinds holds no records. The
// current-data variants are left out on purpose of that check: an empty viqOrdersAKTUELL file is
// accepted, an empty viqOrders file is not.
bool IsPlanCoreQuery(TviewerImportQuery kind) {
    switch (kind) {
    case viqOrderProductionList:
    case viqOperations:
    case viqOperationsRM:
    case viqOrders:
    case viqOrdersRM:
    case viqMachines:
        return true;
    default:
        return false;
    }
}

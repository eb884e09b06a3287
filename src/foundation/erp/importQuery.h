#pragma once
// The query kinds of the standard interface. Every reader of the interface (exchange files, abas
// EDP, abas PostgreSQL), the abas query configuration and the import driver address a record
// stream by its kind. The identifier names are the section names of the abas query files and
// the ordinals are stored as one byte, so neither the names nor the order may change.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

enum class TviewerImportQuery : std::uint8_t {
    viqOrderProductionList,
    viqOperations,
    viqOperationsAKTUELL,
    viqOperationsRM,
    viqOrders,
    viqOrdersAKTUELL,
    viqOrdersRM,
    viqMaterialAllocation,
    viqOrderAssignments,
    viqOrderAssignmentsAKTUELL,
    viqPurchase,
    viqPurchaseOrders,
    viqPurchaseOrdersAKTUELL,
    viqPurchaseProposal,
    viqMachines,
    viqTools,
    viqToolOperationAlloc,
    viqCustomers,
    viqAllCustomers,
    viqItems,
    viqOperationMaster,
    viqShiftsStandard,
    viqShiftsVorlix,
    viqShiftResourceAssignment,
    viqShiftsDaylySchedule,
    viqShiftsDaylySchedulePause,
    viqShiftplanAbas,
    viqOperationsCalendar,
    viqCapacityAmendment,
    viqCapacityAmendmentClassic,
    viqCapacityAmendmentPercent,
    viqCapacityAmendmentOldVorlix,
    viqDepartments,
    viqResourceVolumes,
    viqResourceGroups,
    viqAlternativeResource,
    viqSalesOrders,
    viqSetupGroups,
    viqSalesOrderAssignments,
    viqPurchaseOrderAssignments,
    viqPurchaseOrderAssignmentsAKTUELL,
    viqQuotations,
    viqQuotationOperations,
    viqOperationSequence,
    viqAlternativeResourceForOperation,
    viqAlternativeResOperationOwnDB,
    viqOrderStatus,
    viqRelocation,
    viqRelocationOrderAssignment,
    viqOrderRelocationAssignment,
    viqItemProductionList,
    viqAltResItemProdList,
    viqSimOrders,
    viqSetupPropertyResources,
    viqSetupPropertyOperations,
    viqListAllSetupProperties,
    viqSetupMatrix,
    viqProdListWithAltRes,
    viqPartsList,
    viqOrderPartsList,
};

inline constexpr int ImportQueryCount = 60;

constexpr int ImportQueryOrdinal(TviewerImportQuery kind) {
    return static_cast<int>(kind);
}

// Every kind in enumeration order.
inline constexpr std::array<TviewerImportQuery, ImportQueryCount> allImportQueries = [] {
    std::array<TviewerImportQuery, ImportQueryCount> kinds{};
    for (int i = 0; i < ImportQueryCount; ++i)
        kinds[i] = static_cast<TviewerImportQuery>(i);
    return kinds;
}();

// The translated caption for the log and the query editors; empty for a value outside the
// enumeration.
QString ImportQueryCaption(TviewerImportQuery kind);

// The identifier name ("viqOrders"); empty for a value outside the enumeration.
QString ImportQueryName(TviewerImportQuery kind);

// The kind whose identifier name equals the text regardless of letter case; none for a text
// that names no kind. O(1).
std::optional<TviewerImportQuery> ImportQueryFromName(const QString& name);

// Whether the abas query configurations (EDP definitions and SQL statements) hold a query for
// the kind. The 22 kinds without one are fed from other kinds' records or from files only.
bool HasAbasQuery(TviewerImportQuery kind);

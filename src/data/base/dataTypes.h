#pragma once
// The enumerations of the data model. Several are stored by ordinal in exchange files and
// databases, so the order of their values is part of those formats.

#include "foundation/defaultedComparison.h"
#include "foundation/enumSet.h"

#include <QtGlobal>
#include <cstddef>

// The weekdays 1 (Monday) to 7 (Sunday) on which a process may start or end; bit 0 is no
// weekday. Every process carries two such sets, so they take one byte each (a std::bitset<8>
// takes a machine word), not the 256 bits of the settings' day sets (TWeekend).
class TWeekdays {
public:
    constexpr TWeekdays() = default;

    // Whether bit day (0 to 7) is set.
    constexpr bool test(std::size_t day) const { return day < 8 && ((bits_ >> day) & 1u) != 0; }
    constexpr TWeekdays& set(std::size_t day, bool on = true) {
        const auto bit = static_cast<quint8>(day < 8 ? 1u << day : 0u);
        bits_ = static_cast<quint8>(on ? bits_ | bit : bits_ & ~bit);
        return *this;
    }
    constexpr bool any() const { return bits_ != 0; }
    constexpr bool none() const { return bits_ == 0; }
    friend constexpr bool operator==(TWeekdays, TWeekdays) VIEWER_DEFAULTED_COMPARISON;

private:
    quint8 bits_ = 0;
};

// Kind of resource.
enum class TviewerResourceType { vrtMachine, vrtTool, vrtWorkCenter };

// How work is laid to find where it ends or starts on a calendar: forward from the given instant
// or, with timeIsEndTime, backward from it as the end; at the resource's efficiency unless
// dontUseResEfficency.
struct TviewerWorkLayout {
    bool timeIsEndTime = false;
    bool dontUseResEfficency = false;
};

// How working time between two instants is summed: with continuousCycle across the pauses of a
// continuous-cycle operation; at the efficiency in force with useEfficiency, else at 100 %.
struct TviewerWorkingTimeMode {
    bool continuousCycle = false;
    bool useEfficiency = false;
};

// How a resource limits the operations running on it at the same time.
enum class TRessourceCapacityType { rctUnlimitedCapacity, rctLimitedCapacity, rctVolumeBased };

// How the simulation optimises the setups of a resource.
enum class TviewerSetupOptMode {
    vsoPackages,
    vsoMinSetupChain,
    vsoMinSetupChainWithMatrix,
    vsoOptimalGroupWithMatrix
};

// Where a pause interval was cut out of its shift.
enum class TviewerPauseType { vptNone, vptMiddle, vptBegin, vptEnd };

// The origin of a calendar event: a shift of the resource's plan, a factory-calendar entry or
// the resource's own exception.
enum class TKalenderTyp { ktNone, ktIntervall, ktBKTag, ktZuAbschlag };

// What a shop-floor booking reports.
enum class TviewerBDEflag {
    vbfProcess,
    vbfSetup,
    vbfFinished,
    vbfInterrupted,
    vbfQuantity,
    vbfCancel,
    vbfInterruptAll
};
using TviewerBDEflags = TEnumSet<TviewerBDEflag, 7>;

// Which resources an operation may change to.
enum class TviewerChangeResource : quint8 {
    vcrRelatedResources,
    vcrNever,
    vcrAlways,
    vcrRelatedManualOnly,
    vcrAltResList,
    vcrFormCombination
};

// The rule an ERP system stores as its ordinal; one out of range is taken as the nearest rule.
constexpr TviewerChangeResource ChangeResourceFromOrdinal(int ordinal) {
    constexpr int last = int(TviewerChangeResource::vcrFormCombination);
    return TviewerChangeResource(ordinal < 0 ? 0 : ordinal > last ? last : ordinal);
}

// Stock coverage of a requirement, an operation or an order.
enum class TviewerDataRequirementOnStockStatus : quint8 {
    vmsOnStock,
    vmsOtherLocation,
    vmsShortage,
    vmsShortagePred
};

// The requirement is met from stock, here or at another location.
constexpr bool CoveredFromStock(TviewerDataRequirementOnStockStatus status) {
    return status == TviewerDataRequirementOnStockStatus::vmsOnStock ||
           status == TviewerDataRequirementOnStockStatus::vmsOtherLocation;
}

// Data conflict that the scheduling passes find in a process.
enum class TviewerDataConflict : quint8 {
    vbcNone,
    vbcInPast,
    vbcSupply,
    vbcFixation,
    vbcTooLate,
    vbcSubNotReady,
    vbcPredNotReady
};

// Why a production order's earliest start is what it is.
enum class TviewerEarliestExeReason : quint8 {
    veeNone,
    veeSupply,
    veeAutoCalcFV,
    veeAutoCalcSync,
    veeOrderProposal,
    veeManualSet,
    veeManualSetUpper,
    veeMilestone,
    veeAutoCalcOrderWithSuborders
};

// Kind of production order with respect to jobs (projects).
enum class TviewerOrderType : quint8 { votOrder, votJob, votJobStructureHead, votJobStructure };

enum class TviewerCustomerOrderType { vcoOffer, vcoInternalOrder, vcoExternalOrder };

// What supplies a job-structure line.
enum class TviewerDataJobStructureSupplyType {
    vjsPurchase,
    vjsStock,
    vjsJob,
    vjsResource,
    vjsNone
};

enum class TviewerNavJobInfoType { vnjInfo, vnjAccount };

// Kind of sub-operation folded into an operation.
enum class TviewerSetupAGtype { vsaSetup, vsaControl };

enum class TviewerItemSupplyType { vstOwn, vstPurchase };

enum class TviewerBOMtype { vbtPartList, vbtRecipe };

// Kind of element of an item's master routing.
enum class TviewerFLelemTyp { vftOperation, vftItem, vftSubcontract };

// The abas information system an item is shown in.
enum class TviewerAbasItemInfosys { vaiNone, vaiPlanChart, vaiProdList };

// Parameters of the moves of processes.
enum class TviewerMoveBegin { vmbNormal, vmbAlwaysMoveEnd, vmbAlwaysMoveStart };
enum class TviewerMovePredSucc { vmpsNormal, vmpsAlwaysMoveSucc, vmpsAlwaysMovePred };

// What the search for the first operations on limited resources does with the simulation
// times of the operations before them.
enum class TviewerDataUnlimitedZeroizeTimes { vztKeep, vztZeroizeTimes, vztRestoreTimes };

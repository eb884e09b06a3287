#pragma once
// The property catalogue: every value that a view, list, print, filter or export can show for
// an operation, an order or a resource. The identifiers of the enumerations are the program's
// file vocabulary (column specifications, property settings, filter rules, "%" variables of
// text templates), and an enumeration's declaration order is its ordinal in those files:
// never reorder, only append where a file format allows it.

#include "foundation/enumSet.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>

struct TFontSpec;

// --- The four catalogues --------------------------------------------------------------------

enum class TviewerExportPropertyAG : quint8 {
    vepAGoriginalID,
    vepAGID,
    vepAGname,
    vepAGshortName,
    vepAGstartTime,
    vepAGstopTime,
    vepAGmanualEdit,
    vepAGstartWaiting,
    vepAGstartWaitingPlanned,
    vepAGstopWaiting,
    vepAGstopTL,
    vepAGnettoWaiting,
    vepAGnettoWaitingPlanned,
    vepAGbruttoWaiting,
    vepAGte,
    vepAGtr,
    vepAGsingleTime,
    vepAGtotalTime,
    vepAGprocessWaiting,
    vepAGliegezeit,
    vepAGbufferTime,
    vepAGstarted,
    vepAGamount,
    vepAGremainAmount,
    vepAGpredecessors,
    vepAGResOrderPrio,
    vepAGseqIs,
    vepAGSeqDiff,
    vepAGsetupGroup,
    vepAGinAllocList,
    vepAGteTotal,
    vepAGResPreSim,
    vepAGPostiontext,
    vepAGfix,
    vepAGpositionsnr,
    vepAGupperResID,
    vepAGremainDays,
    vepAGprio,
    vepAGprioTime,
    vepAGmanualPrio,
    vepAGallowChangeRes,
    vepAGasNr,
    vepAGhasOverlap,
    vepAGsetupValues,
    vepAGignoreShifts,
    vepAGvolumeNeed,
    vepAGuserComment,
    vepAGsecResName,
    vepAGsecResNo,
    vepAGsecResIDonlyMachine,
    vepAGFirstTimePlannedToday,
    vepAGFirstTimeTodayNoPred,
    vepAGgroupID,
    vepAGgroupUniqueID,
    vepAGgroupLeadTime,
    vepAGRequirementsOnStock,
    vepAGPercentDone,
    vepAGSetupCosts,
    vepAGTheoreticalLatestStart,
    vepAGunattendedShift,
    vepAGuserDefined, // a user-defined property; the column carries its index
};

enum class TviewerExportPropertyOrder : quint8 {
    vepOrderOriginalID,
    vepOrderID,
    vepOrderDescription,
    vepOrderShortDescription,
    vepOrderStartTime,
    vepOrderStopTime,
    vepOrderPlannedStartTime,
    vepOrderPlannedStopTime,
    vepOrderOldStopTime,
    vepOrderDesiredDate,
    vepOrderEarliestDate,
    vepOrderDeliveryDate,
    vepOrderCompareDate,
    vepOrderDelay,
    vepOrderManualEdit,
    vepOrderFix,
    vepOrderSoftFix,
    vepOrderManualPrio,
    vepOrderAutoPrio,
    vepOrderNr,
    vepOrderBANr,
    vepOrderVariantcode,
    vepOrderLineNo,
    vepOrderPrimaryOrderNr,
    vepOrderProjectNo,
    vepOrderJobStructureNo,
    vepOrderCustomerName,
    vepOrderCustomerShortName,
    vepOrderCustomerNr,
    vepOrderCustomerColor,
    vepOrderCustomerPrio,
    vepOrderArticleName,
    vepOrderArticleShortName,
    vepOrderArticleNr,
    vepOrderArticlePrio,
    vepOrderArticleDepName,
    vepOrderDiffOldNewStop,
    vepOrderAmount,
    vepOrderOpenAmount,
    vepOrderNetOpenAmount,
    vepOrderPossibleAmount,
    vepOrderLotName,
    vepOrderStarted,
    vepOrderLatestSupply,
    vepOrderLatestSupplyID,
    vepOrderLatestSupplyArticleName,
    vepOrderBreakpoint,
    vepOrderIsBA,
    vepOrderDisponent,
    vepOrderIsConfirmed,
    vepOrderIsOffer,
    vepOrderIsCallOrder,
    vepOrderHasCustomerorder,
    vepOrderIsPrimary,
    vepOrderEarliestExeManual,
    vepOrderEarliestExeReason,
    vepOrderEarliestExeEffectively,
    vepOrderCreateDate,
    vepOrderDemandCoverage,
    vepOrderWorkload,
    vepOrderCountOpenWP,
    vepOrderStatusNr,
    vepOrderStatusID,
    vepOrderStatusShortName,
    vepOrderStatusName,
    vepOrderDynamicOverlap,
    vepOrderMandant,
    vepOrderIgnoreBlock,
    vepOrderRoughPlanningDone,
    vepOrderIsSetup,
    vepOrderStartSetup,
    vepOrderHasAltProdList,
    vepOrderHeadID,
    vepOrderUserComment,
    vepOrderActiveFormcombi,
    vepOrderSortNo,
    vepOrderRequirementsOnStock,
    vepOrderUserDefined, // a user-defined property; the column carries its index
};

enum class TviewerExportPropertyResource : quint8 {
    vepResOriginalID,
    vepResID,
    vepResName,
    vepResShortName,
    vepResNo,
    vepResGroupName,
    vepResGroupID,
    vepResDepName,
    vepResDepID,
    vepResBusUnit,
    vepResCapa,
    vepResDisplayNo,
    vepResOpRatio,
    vepResShiftQuantity,
    vepResShiftLength,
    vepResMDE,
    vepResMandant,
    vepResShortAndLongName,
    vepResTr,
    vepResMinPackageRange,
    vepResSetupTimes,
    vepResWantCompleteAGactive,
    vepResCompleteTolerance,
    vepResIsProject,
    vepResUserComment,
    vepResUserDefined, // a user-defined property; the column carries its index
};

// The properties that filter rules test. Three groups by ordinal: the order (up to vfpDelay),
// the resource (up to vfpDepartment) and the operation (the rest); FilterPropertyGroup.
enum class TviewerFilterProperty : quint8 {
    vfpCustomerName,
    vfpOrderCustomerShortName,
    vfpCustomerNr,
    vfpCustomerPrio,
    vfpOrderDescription,
    vfpOrderNr,
    vfpOrderStartTime,
    vfpOrderStopTime,
    vfpOrderFix,
    vfpLotName,
    vfpPrimaryOrderNr,
    vfpOrderProjectNo,
    vfpJobStructureNo,
    vfpOrderPrio,
    vfpOrderOriginalID,
    vfpArticleNr,
    vfpArticleName,
    vfpArticleShortName,
    vfpArticleDepName,
    vfpOrderDisponent,
    vfpOrderAmount,
    vfpOrderStarted,
    vfpOrderIsConfirmed,
    vfpOrderIsOffer,
    vfpOrderIsBA,
    vfpOrderStatusShortName,
    vfpOrderHasCustomerorder,
    vfpPrimaryHasCustomerOrder,
    vfpOrderIsPrimary,
    vfpOrderEarliestExeSupply,
    vfpOrderDemandNotSatisfied,
    vfpDeliveryDate,
    vfpOrderCompareDate,
    vfpOrderIsCallOrder,
    vfpOrderWaitForSubProc,
    vfpPrimaryOrderWithCriticalSupply,
    vfpOrderRequirementsOnStock,
    vfpDelay,
    vfpResourceNr,
    vfpResourceName,
    vfpResourceShortName,
    vfpResourceOriginalID,
    vfpRessourceGroupID,
    vfpRessourceGroupName,
    vfpResourceBusUnit,
    vfpResDepID,
    vfpDepartment,
    vfpHasAGbreakpoint,
    vfpAGfix,
    vfpAGstartTime,
    vfpAGstopTime,
    vfpAGte,
    vfpAGtr,
    vfpAGinMBL,
    vfpAGoriginalID,
    vfpAGname,
    vfpAGqueueTime,
    vfpAGwaitForSubProc,
    vfpAGsetupGroup,
    vfpAGFirstTimePlannedToday,
    vfpAGFirstTimeTodayNoPred,
    vfpAGRequirementsOnStock,
    vfpUserDefined, // a user-defined property; the rule carries its index
};

// --- Display modes and small enumerations ---------------------------------------------------

enum class TviewerExportTimeMode : quint8 {
    vetmTimestamp,
    vetmReadableString,
    vetmDateOnly,
    vetmTimeOnly,
    vetmWeekAndYear,
    vetmMonthAndYear,
};

// The first identifier is spelled "vedmSeond" in the program's files.
enum class TviewerExportDurationMode : quint8 {
    vedmSeond,
    vedmMinute,
    vedmHour,
    vedmDay,
    vedmWeek
};

// Stored in column texts by ordinal, not by name.
enum class TviewerExportBooleanMode : quint8 { vebmYesNo, vebmZeroOne };

// The type of a user-defined property.
enum class TviewerAdditionalPropertyType : quint8 {
    vapString,
    vapReal,
    vapInteger,
    vapDuration,
    vapTimestamp,
    vapBoolean,
};

// Which catalogue a property belongs to; ptFilterGeneric is TviewerFilterProperty.
enum class TviewerPropType : quint8 { ptAG, ptOrder, ptResource, ptFilterGeneric };

// The kind of value an editor line shows.
enum class TviewerExportLineType : quint8 { veltGeneric, veltTime, veltDuration };

// Vocabulary of print profiles and of the priority view.
enum class TviewerRangeType : quint8 { vrtLines, vrtPages, vrtDays, vrtHours, vrtDate };
enum class TviewerLineHeightType : quint8 { vlhExact, vlhMinimum, vlhMaximum };
enum class TviewerPrintSepRes : quint8 { vsrNone, vsrLine, vsrNewPage };
enum class TviewerSortPrioLines : quint8 { vspStartTime, vspPrio, vspOrderSortFunctions };

// What the name converters return for a text that names no value: the 8-bit fields of the
// program's files hold 255 for it.
template <class E> inline constexpr E noEnumValue = static_cast<E>(255);

// --- Sets -----------------------------------------------------------------------------------

// The number of values of each catalogue (the last one is the user-defined value).
template <class E> inline constexpr std::size_t enumCount = 0;
template <>
inline constexpr std::size_t
    enumCount<TviewerExportPropertyAG> = std::size_t(TviewerExportPropertyAG::vepAGuserDefined) + 1;
template <>
inline constexpr std::size_t enumCount<TviewerExportPropertyOrder> =
    std::size_t(TviewerExportPropertyOrder::vepOrderUserDefined) + 1;
template <>
inline constexpr std::size_t enumCount<TviewerExportPropertyResource> =
    std::size_t(TviewerExportPropertyResource::vepResUserDefined) + 1;
template <>
inline constexpr std::size_t
    enumCount<TviewerFilterProperty> = std::size_t(TviewerFilterProperty::vfpUserDefined) + 1;

using TviewerExportPropertyAGSet =
    TEnumSet<TviewerExportPropertyAG, enumCount<TviewerExportPropertyAG>>;
using TviewerExportPropertyOrderSet =
    TEnumSet<TviewerExportPropertyOrder, enumCount<TviewerExportPropertyOrder>>;
using TviewerExportPropertyResourceSet =
    TEnumSet<TviewerExportPropertyResource, enumCount<TviewerExportPropertyResource>>;
using TviewerPropertySet = TEnumSet<TviewerFilterProperty, enumCount<TviewerFilterProperty>>;

// --- Identifiers ----------------------------------------------------------------------------

// Value to identifier and back for the four catalogues, the time and duration modes, the
// print-profile range and line-height types and the property types. EnumName is defined for
// the values of the enumeration only. NameToEnum ignores the case of ASCII letters and
// returns noEnumValue<E> for a text that names no value (the empty text too); O(1) through a
// hash of the lower-cased identifiers.
template <class E> QString EnumName(E value);
template <class E> E NameToEnum(const QString& name);

inline QString ExportPropertyAGToName(TviewerExportPropertyAG value) {
    return EnumName(value);
}
inline QString ExportPropertyOrderToName(TviewerExportPropertyOrder value) {
    return EnumName(value);
}
inline QString ExportPropertyResourceToName(TviewerExportPropertyResource value) {
    return EnumName(value);
}
inline QString FilterPropertyToName(TviewerFilterProperty value) {
    return EnumName(value);
}
inline QString ExportTimeModeToName(TviewerExportTimeMode value) {
    return EnumName(value);
}
inline QString ExportDurationModeToName(TviewerExportDurationMode value) {
    return EnumName(value);
}
inline QString RangeTypeToName(TviewerRangeType value) {
    return EnumName(value);
}
inline QString LineHeightTypeToName(TviewerLineHeightType value) {
    return EnumName(value);
}
inline QString PropTypeToName(TviewerPropType value) {
    return EnumName(value);
}

inline TviewerExportPropertyAG NameToExportPropertyAG(const QString& name) {
    return NameToEnum<TviewerExportPropertyAG>(name);
}
inline TviewerExportPropertyOrder NameToExportPropertyOrder(const QString& name) {
    return NameToEnum<TviewerExportPropertyOrder>(name);
}
inline TviewerExportPropertyResource NameToExportPropertyResource(const QString& name) {
    return NameToEnum<TviewerExportPropertyResource>(name);
}
inline TviewerFilterProperty NameToFilterProperty(const QString& name) {
    return NameToEnum<TviewerFilterProperty>(name);
}
inline TviewerExportTimeMode NameToExportTimeMode(const QString& name) {
    return NameToEnum<TviewerExportTimeMode>(name);
}
inline TviewerExportDurationMode NameToExportDurationMode(const QString& name) {
    return NameToEnum<TviewerExportDurationMode>(name);
}
inline TviewerRangeType NameToRangeType(const QString& name) {
    return NameToEnum<TviewerRangeType>(name);
}
inline TviewerLineHeightType NameToLineHeightType(const QString& name) {
    return NameToEnum<TviewerLineHeightType>(name);
}
inline TviewerPropType NameToPropType(const QString& name) {
    return NameToEnum<TviewerPropType>(name);
}

// The identifiers of the members in ascending ordinal order, joined by "," without blanks.
QString FilterPropertySetToText(const TviewerPropertySet& set);
// The values named by the comma-separated fields (trimmed); fields that name no value, and
// empty fields, are skipped.
TviewerPropertySet TextToFilterPropertySet(const QString& text);

// The group a filter property belongs to: ptOrder, ptResource or ptAG.
TviewerPropType FilterPropertyGroup(TviewerFilterProperty property);

// --- Captions -------------------------------------------------------------------------------

// The translated caption of an identifier of any of the four catalogues, compared exactly.
// With neutral set, the fourteen order identifiers that have a neutral wording give that one
// (for processes that are neither production nor customer orders). The user-defined values
// and texts that are no identifier give the empty text.
QString PropertyCaption(const QString& identifier, bool neutral);
// The caption of a filter property, as the filter window's property lists show it.
QString FilterPropertyCaption(TviewerFilterProperty property);
// "Zeitstempel", "normaler Datums/Zeit-Text", ... translated.
QString TimeModeCaption(TviewerExportTimeMode mode);
// "Sek.", "Min.", "Std.", "Tage", "Wochen" translated.
QString DurationUnitCaption(TviewerExportDurationMode mode);
// "Schrift: <name>, Größe: <points>" translated; empty for no font.
QString FontCaption(const TFontSpec* font);

// --- Process-wide state ---------------------------------------------------------------------

// The highest user-property index that any column specification read so far refers to for
// one kind. The property-line editors offer at least that many user-defined entries, so the
// value is only ever raised.
class TMaxUserIndex {
public:
    int Value() const { return value_; }
    void Raise(int index) {
        if (index > value_)
            value_ = index;
    }

private:
    friend void ResetMaxUserIndexes();
    int value_ = -1;
};

extern TMaxUserIndex maxUserIndexAG;
extern TMaxUserIndex maxUserIndexOrder;
extern TMaxUserIndex maxUserIndexRes;

// Raises the highest index of the kind: ptAG, ptOrder or ptResource (ptFilterGeneric keeps
// none and is ignored).
void RaiseMaxUserIndex(TviewerPropType kind, int index);
// Back to -1 for all three kinds, as at program start; for tests, which share one process.
void ResetMaxUserIndexes();

// Queries of the loaded data about its user-defined properties. The main window binds them to
// the data set; each caller says what an unset hook means at its place of use.
using TGetAdditionalPropertyName = std::function<QString(TviewerPropType kind, int index)>;
using TIsAdditionalPropertyDefault = std::function<bool(TviewerPropType kind)>;
using TGetAdditionalPropertyCount = std::function<int(TviewerPropType kind)>;
using TGetAdditionalPropertyType =
    std::function<TviewerAdditionalPropertyType(TviewerPropType kind, int index)>;

extern TGetAdditionalPropertyName OnGetAdditionalPropertyName;
extern TIsAdditionalPropertyDefault OnIsAdditionalPropertyDefault;
extern TGetAdditionalPropertyCount OnGetAdditionalPropertyCount;
extern TGetAdditionalPropertyType OnGetAdditionalPropertyType;

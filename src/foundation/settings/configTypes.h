/*
 * Defines the vocabulary that the settings fields are declared with: scoped enumerations, the
 * number of ordinals each has, and small value types for day sets, calendar levels, colours and
 * shortcuts. An enumeration and its ordinalCount specialization belong together: the enumerator's
 * position is the number in the file, and the count marks where the valid numbers end. Whoever
 * appends an enumerator must therefore also name it in the specialization further down. All
 * enumerations are stored in a quint8, so an ordinal has to be checked as an int before it is
 * cast; 256 would otherwise wrap to 0 and pass for the first value.
 */
#pragma once
// The enumerations and value types of the settings object. The settings file stores most
// enumerations by ordinal, so the order of the values is part of the file format: never
// reorder, only append. ordinalCount<E> tells the reader which ordinals a field can hold.

#include "foundation/colors.h"

#include <QList>
#include <QtGlobal>
#include <array>
#include <bitset>
#include <initializer_list>

enum class TViewColor : quint8 { vcArticles, vcCustomers, vcMachines, vcOperations };
enum class TviewerABSIMETusage : quint8 { vauNever, vauAlways, vauSimOnly };
// Zero is vadDelete here, not a neutral choice, so a zero-initialised field selects deletion.
enum class TviewerAGDeleteType : quint8 {
    vadDelete,
    vadSetMinute,
    vadKeepUnchanged,
    vadSetProcTime
};
enum class TviewerAbasImportFormat : quint8 { vaiFile, vaiEDP, vaiPostgreSQL };
enum class TviewerAllocOverwriteMode : quint8 { aomKeep, aomOverwrite, aomOverwriteZone };
enum class TviewerAllocResname : quint8 { arnNameOnly, arnNameNumber, arnNumberUnder500 };
enum class TviewerAnalyseExpandedMode : quint8 { vamWorkloadOnly, vamWorkloadAndTime };
enum class TviewerAnalyseSplittedResSelectMode : quint8 {
    varsClickedOperationOnly,
    varsWholeOrder
};
// The ordinals do not follow the length of the period: week is 0, month 1, day 2 and hour 3.
// Comparing two values with < therefore says nothing about which is coarser.
enum class TviewerAnalyseTimemode : quint8 { atmWeek, atmMonth, atmDay, atmHour };
enum class TviewerAnalyseVolumeMode : quint8 { vavVolumeAtStart, vavVolumeDistributed };
enum class TviewerBDEsound : quint8 { vbsNone, vbsBeep, vbsFile };
// Ordinals are not interchangeable with those of TviewerMDEtype or TviewerERPType: 2 is bdeText
// here but mdeNavision there, and IVS is 1 in both of these but 3 in TviewerERPType.
enum class TviewerBDEtype : quint8 { bdeNone, bdeIVS, bdeText, bdeDigizeit };
enum class TviewerBackwardForLatestStartTime : quint8 { vblNever, vblFirstSimOnly, vblEverySim };
enum class TviewerBackwardSchedule : quint8 { vbsNever, vbsAlways, vbsUntilFixSuborder };
enum class TviewerCalcTimeMode : quint8 { vctCalendar, vctWorkingDays, vctShift };
enum class TviewerCalendarMode : quint8 { vcmShiftBased, vcmTimeBased };
enum class TviewerCalendarNameMode : quint8 { vcnAbbr, vcnFirstLetter, vcnNumber };
enum class TviewerCoupleOperationTimeMode : quint8 {
    vcmCycleNo,
    vcmMinTimes,
    vcmMaxTimes,
    vcmMainAG
};
// The "none" value comes last, as ordinal 2, unlike in enumerations such as TviewerBDEtype where
// it is 0. A zero-initialised field therefore means vcdDesiredDate.
enum class TviewerCustomerDatePreference : quint8 { vcdDesiredDate, vcdConfirmedDate, vcdNone };
// Decides more than the import: the settings loader reads the Mandant file, and honours the old
// simTLpauseWeekend=0, only for erpAbas.
enum class TviewerERPType : quint8 { erpNone, erpAbas, erpNavision, erpIVS };
enum class TviewerExportMBLmode : quint8 { vemExportAll, vemExportDays };
enum class TviewerExportTextFormat : quint8 { vetTable, vetEDP };
enum class TviewerFixShiftIgnore : quint8 { fsiNever, fsiAG, fsiOrder };
enum class TviewerFrozenMode : quint8 { vfmKeepComplete, vfmKeepOrder };
enum class TviewerIgnoreShiftType : quint8 { visNever, visWPonly, visEntireOrder };
// Three states, with "not yet known" as 0 and false as 2. Compare with the named values; a test
// for non-zero would take vmeFalse for true.
enum class TviewerIsME6SP3 : quint8 { vmeUnknown, vmeTrue, vmeFalse };
enum class TviewerLiveviewerStopAction : quint8 { vlsByMouseMove, vlsByMouseClick, vlsByHotKey };
enum class TviewerMDEtype : quint8 { mdeNone, mdeIVS, mdeNavision };
enum class TviewerNAVinteractiveMode : quint8 { vniTable, vniMSMQ, vniWebService };
enum class TviewerOrderDatePreference : quint8 {
    vpsWunschtermin,
    vpsSollEnde,
    vpsFruehesterTermin
};
enum class TviewerOrderShowAllDeliveryDates : quint8 { vscoPrimary, vscoShowSub, vscoShowboth };
enum class TviewerPrintSortList : quint8 { vplResNo, vplResName, vplDisplayLine };
enum class TviewerResetMode : quint8 { vrmResetZero, vrmTodayCenter, vrmTodayLeft };
enum class TviewerShowAGConnection : quint8 { vscNever, vscAlways, vscDifferentOrder };
// The position alone fixes the meaning in the file, from vstNever as 0 to vstUsedOrAlternative as
// 5. Inserting a value after vstUsedOnly would turn a stored 3 from vstOverloadOnly into the new
// value.
enum class TviewerShowTools : quint8 {
    vstNever,
    vstAlways,
    vstUsedOnly,
    vstOverloadOnly,
    vstMoreThanOneMachine,
    vstUsedOrAlternative
};
enum class TviewerShowWorkCenters : quint8 {
    vswHideWorkCenters,
    vswShowAsMachines,
    vswShowHierarchy
};
// After loading, the reader derives arrangePermanentActive by comparing with vsapNever, so each
// other value, an appended one included, counts as active.
enum class TviewerSimArrangePermanent : quint8 { vsapNever, vsapAlways, vsapLimitedCapa };
enum class TviewerSimArrangePredSucc : quint8 { vsaUnchanged, vsaCorrectOverlap, vsaReschedule };
// The old key simArrangeUseLatestStampTime maps onto the first two values: "1" gives
// vsasLatestStampTime, any other text vsasSimStart. It cannot yield vsasFirstOperation.
enum class TviewerSimArrangeStart : quint8 {
    vsasSimStart,
    vsasLatestStampTime,
    vsasFirstOperation
};
enum class TviewerSimJobInfoType : quint8 { vsjRegularSim, vsjUnchanged, vsjMoveToUpperProc };
enum class TviewerSimMoveCloseGaps : quint8 {
    vcgNever,
    vcgAlways,
    vcgTillLimitedResource,
    vcgSameOrderOnly
};
enum class TviewerSimPrioModel : quint8 { vsmVorlix, vsmOrderPrio };
enum class TviewerSimPrioSub : quint8 { vspNever, vspAlways, vspNotSetManual };
// Shares the prefix vsm with TviewerSimPrioModel. Both have ordinals 0 and 1, but as enum classes
// they are separate types, so the compiler rejects assigning one to the other.
enum class TviewerSimSyncMode : quint8 { vsmLeadTime, vsmBackwardSchedule };
// As in TviewerCustomerDatePreference, "none" is the last ordinal, 2, and zero selects vsaTime.
enum class TviewerSortAGImport : quint8 { vsaTime, vsaPosNr, vsaNone };
enum class TviewerStatusColor : quint8 { vscNone, vscTextColor, vscBackgroundColor };
enum class TviewerUseShiftMode : quint8 { vusNone, vusShiftPlan, vusWorkingDays };

// --- Ordinals in the file -------------------------------------------------------------------

// The number of values of an enumeration that the settings file stores by ordinal.
template <class E> inline constexpr int ordinalCount = 0;

// Each count is the last enumerator's ordinal plus one: vcOperations is 3, so the count is 4 and
// the valid ordinals are 0 to 3. The last enumerator is named by hand. If one is appended and this
// line stays as it is, the count remains 4 and the new ordinal 4 falls outside. An enumeration
// without a specialization gets the general value 0, which leaves no valid ordinal at all.
template <> inline constexpr int ordinalCount<TViewColor> = int(TViewColor::vcOperations) + 1;
// Being inline, the specializations may stand in a header that several source files include. They
// must also be seen before the first use of the count for their type, which their place directly
// after the enumerations ensures.
template <>
inline constexpr int ordinalCount<TviewerABSIMETusage> = int(TviewerABSIMETusage::vauSimOnly) + 1;
template <>
inline constexpr int ordinalCount<TviewerAGDeleteType> = int(TviewerAGDeleteType::vadSetProcTime) +
                                                         1;
template <>
inline constexpr int
    ordinalCount<TviewerAbasImportFormat> = int(TviewerAbasImportFormat::vaiPostgreSQL) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerAllocOverwriteMode> = int(TviewerAllocOverwriteMode::aomOverwriteZone) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerAllocResname> = int(TviewerAllocResname::arnNumberUnder500) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerAnalyseExpandedMode> = int(TviewerAnalyseExpandedMode::vamWorkloadAndTime) +
                                               1;
template <>
inline constexpr int ordinalCount<TviewerAnalyseSplittedResSelectMode> =
    int(TviewerAnalyseSplittedResSelectMode::varsWholeOrder) + 1;
template <>
inline constexpr int ordinalCount<TviewerAnalyseTimemode> = int(TviewerAnalyseTimemode::atmHour) +
                                                            1;
template <>
inline constexpr int
    ordinalCount<TviewerAnalyseVolumeMode> = int(TviewerAnalyseVolumeMode::vavVolumeDistributed) +
                                             1;
template <> inline constexpr int ordinalCount<TviewerBDEsound> = int(TviewerBDEsound::vbsFile) + 1;
template <>
inline constexpr int ordinalCount<TviewerBDEtype> = int(TviewerBDEtype::bdeDigizeit) + 1;
template <>
inline constexpr int ordinalCount<TviewerBackwardForLatestStartTime> =
    int(TviewerBackwardForLatestStartTime::vblEverySim) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerBackwardSchedule> = int(TviewerBackwardSchedule::vbsUntilFixSuborder) + 1;
template <>
inline constexpr int ordinalCount<TviewerCalcTimeMode> = int(TviewerCalcTimeMode::vctShift) + 1;
template <>
inline constexpr int ordinalCount<TviewerCalendarMode> = int(TviewerCalendarMode::vcmTimeBased) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerCalendarNameMode> = int(TviewerCalendarNameMode::vcnNumber) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerCoupleOperationTimeMode> = int(TviewerCoupleOperationTimeMode::vcmMainAG) +
                                                   1;
template <>
inline constexpr int
    ordinalCount<TviewerCustomerDatePreference> = int(TviewerCustomerDatePreference::vcdNone) + 1;
template <> inline constexpr int ordinalCount<TviewerERPType> = int(TviewerERPType::erpIVS) + 1;
template <>
inline constexpr int ordinalCount<TviewerExportMBLmode> = int(TviewerExportMBLmode::vemExportDays) +
                                                          1;
template <>
inline constexpr int ordinalCount<TviewerExportTextFormat> = int(TviewerExportTextFormat::vetEDP) +
                                                             1;
template <>
inline constexpr int ordinalCount<TviewerFixShiftIgnore> = int(TviewerFixShiftIgnore::fsiOrder) + 1;
template <>
inline constexpr int ordinalCount<TviewerFrozenMode> = int(TviewerFrozenMode::vfmKeepOrder) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerIgnoreShiftType> = int(TviewerIgnoreShiftType::visEntireOrder) + 1;
// The unknown state counts too: vmeFalse is 2, so the count is 3.
template <> inline constexpr int ordinalCount<TviewerIsME6SP3> = int(TviewerIsME6SP3::vmeFalse) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerLiveviewerStopAction> = int(TviewerLiveviewerStopAction::vlsByHotKey) + 1;
template <>
inline constexpr int ordinalCount<TviewerMDEtype> = int(TviewerMDEtype::mdeNavision) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerNAVinteractiveMode> = int(TviewerNAVinteractiveMode::vniWebService) + 1;
template <>
inline constexpr int ordinalCount<TviewerOrderDatePreference> =
    int(TviewerOrderDatePreference::vpsFruehesterTermin) + 1;
template <>
inline constexpr int ordinalCount<TviewerOrderShowAllDeliveryDates> =
    int(TviewerOrderShowAllDeliveryDates::vscoShowboth) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerPrintSortList> = int(TviewerPrintSortList::vplDisplayLine) + 1;
template <>
inline constexpr int ordinalCount<TviewerResetMode> = int(TviewerResetMode::vrmTodayLeft) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerShowAGConnection> = int(TviewerShowAGConnection::vscDifferentOrder) + 1;
// vstUsedOrAlternative is 5, so ordinals 0 to 5 are valid and the count is 6.
template <>
inline constexpr int ordinalCount<TviewerShowTools> = int(TviewerShowTools::vstUsedOrAlternative) +
                                                      1;
template <>
inline constexpr int
    ordinalCount<TviewerShowWorkCenters> = int(TviewerShowWorkCenters::vswShowHierarchy) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimArrangePermanent> = int(TviewerSimArrangePermanent::vsapLimitedCapa) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimArrangePredSucc> = int(TviewerSimArrangePredSucc::vsaReschedule) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimArrangeStart> = int(TviewerSimArrangeStart::vsasFirstOperation) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimJobInfoType> = int(TviewerSimJobInfoType::vsjMoveToUpperProc) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimMoveCloseGaps> = int(TviewerSimMoveCloseGaps::vcgSameOrderOnly) + 1;
template <>
inline constexpr int ordinalCount<TviewerSimPrioModel> = int(TviewerSimPrioModel::vsmOrderPrio) + 1;
template <>
inline constexpr int ordinalCount<TviewerSimPrioSub> = int(TviewerSimPrioSub::vspNotSetManual) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerSimSyncMode> = int(TviewerSimSyncMode::vsmBackwardSchedule) + 1;
template <>
inline constexpr int ordinalCount<TviewerSortAGImport> = int(TviewerSortAGImport::vsaNone) + 1;
template <>
inline constexpr int
    ordinalCount<TviewerStatusColor> = int(TviewerStatusColor::vscBackgroundColor) + 1;
// vusWorkingDays is 2, which gives 3.
template <>
inline constexpr int ordinalCount<TviewerUseShiftMode> = int(TviewerUseShiftMode::vusWorkingDays) +
                                                         1;

// --- Value types ----------------------------------------------------------------------------

// A set of day numbers 0..255; the program uses 1 (Monday) to 7 (Sunday).
using TWeekend = std::bitset<256>;

// Repeated days have no further effect, and an empty list gives an empty set. DaySet({6, 7}) sets
// bits 6 and 7 and leaves the other 254 clear; bit 0 is a position of its own, so the day number
// is used without subtracting one.
inline TWeekend DaySet(std::initializer_list<int> days) {
    TWeekend set;
    // set() checks its position and throws std::out_of_range from 256 on. A negative day becomes a
    // huge number in the cast to size_t and so ends in the same exception rather than in a write
    // outside the set.
    for (int day : days)
        set.set(static_cast<std::size_t>(day));
    return set;
}

// The span in days at which the calendar head switches to the next coarser level, seven levels.
using TCalendarLevelArray = std::array<double, 7>;
// The thresholds rise from entry to entry and must keep doing so for the levels to follow one
// another. A span of 20 days lies beyond 0.5, 4 and 15 but short of 400, so three switches lie
// behind it. The first threshold, half a day, is why the elements are doubles.
inline constexpr TCalendarLevelArray DefaultCalendarLevels{0.5, 4, 15, 400, 7100, 28000, 60000};

using TColorList = QList<TColor>;

// A keyboard shortcut as a 16-bit code: the key code in the low byte, the modifiers above.
using TShortCut = quint16;
// Each modifier is a single bit above the low byte, so modifiers combine with | and never touch
// the key code: scShift | scCtrl is 0x6000.
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
// The top bit of the 16-bit code. It needs the unsigned type, since 0x8000 is 32768 and a signed
// 16-bit number ends at 32767.
inline constexpr TShortCut scAlt = 0x8000;

// A letter or digit key with modifiers; the key code of a letter is its upper-case character.
constexpr TShortCut ShortCut(char key, TShortCut modifiers) {
    // ShortCut('S', scCtrl) gives 0x53 | 0x4000 = 0x4053. The character is taken as it is, so 's'
    // would give 0x4073, a different code; pass the upper-case letter. Keep to plain ASCII: where
    // char is signed, a negative character would widen to 0xFF in the high byte and set all the
    // modifier bits. The outer cast is needed because | works on int; it loses nothing, as both
    // operands have 16 bits.
    return static_cast<TShortCut>(modifiers | static_cast<TShortCut>(key));
}

/*
 * Holds the lowest and highest accepted value of the numeric settings in one constant table and
 * gives it out either whole, as a span, or row by row through a lookup by key. The settings reader
 * looks up the row after it has read a value and puts the key's default back when the value lies
 * outside: AGSubbarHeight=0 fails its row of 1 to 100000, while 1 passes, since both ends belong
 * to the range. A key without a row yields nullptr, and the reader then keeps whatever number the
 * file gave, so a new numeric key needs a row here.
 */
#include "foundation/settings/configRanges.h"

#include <QHash>

namespace {

// Serves as the lower limit too, with a minus sign, where zero or less switches a view off:
// resourceOrderViewHeight accepts -100000 to 100000.
constexpr double rangeMaxPixels = 100000;  // sizes and widths on screen or paper
// Counts 366 days for each year, 100 * 366 = 36600. Keys written in a smaller unit multiply it:
// conflictOverlap in minutes ends at 36600 * 1440 = 52704000, IVSinterval in seconds at 36600 *
// 86400 = 3162240000. The second product is larger than a 32-bit int can hold, so the constant has
// to stay a double.
constexpr double rangeMaxDays = 36600;     // a hundred years
// Ten million is well below 2147483647, so a count that passes the check also fits a 32-bit int.
constexpr double rangeMaxCount = 10000000; // counts and limits of lists
// Used with both signs, because an addition may lower a priority as well as raise it; simPAUFPrio,
// for example, accepts -1000000000 to 1000000000.
constexpr double rangeMaxPriority = 1e9;   // priority additions of the simulation
// One day: 24 * 60 * 60 * 1000 = 86400000, which still fits a 32-bit int.
constexpr double rangeMaxMilliseconds = 86400000;
// The highest number that the 16-bit port field of TCP can carry. The rows using it start at 0, so
// a port of 0 passes as well.
constexpr double rangeMaxPort = 65535;
// A day number in the count whose day 0 is 1899-12-30. The limit is the start of that last day, so
// 2958465.5, its noon, is already outside. simStart also accepts the negative counterpart, whereas
// navisionJobSetDate starts at 0.
constexpr double rangeMaxDateTime = 2958465; // 9999-12-31

// clang-format off
const TConfigRange configRangeTable[] = {
    // Display switches and sizes
    {u"Zoom", 0, 255},
    {u"AGHeight", 1, rangeMaxPixels},
    {u"DefaultLineHeight", 1, rangeMaxPixels},
    {u"CustomerDelayHeight", 0, rangeMaxPixels},
    {u"ParallelHeight", 0, rangeMaxPixels},
    {u"conflictOverlap", -59, rangeMaxDays * 1440}, // minutes; below 0 a gap is required
    {u"CalcMapWidth", 1, rangeMaxPixels},
    {u"CalcMapHeight", 1, rangeMaxPixels},
    {u"tooltipDelay", 0, rangeMaxMilliseconds},
    {u"tooltipHide", 0, rangeMaxMilliseconds},
    {u"ShiftWidth", 0, rangeMaxPixels},
    {u"dateMode", 0, 100},
    {u"subSpace", 0, rangeMaxPixels},
    {u"StandardImport", 0, 100},
    {u"MaxAGSubbars", 0, 1000},
    {u"AGSubbarHeight", 1, rangeMaxPixels}, // the bar height is divided by it
    {u"AGPercentDoneBarHeight", 0, rangeMaxPixels},
    {u"HighlightFrameSize", 0, rangeMaxPixels},
    {u"QuickfilterDelay", 0, rangeMaxMilliseconds},
    {u"QueueLimit1", 0, rangeMaxCount},
    {u"QueueLimit2", 0, rangeMaxCount},
    {u"QueueLimit3", 0, rangeMaxCount},
    {u"ParallelLimit3", 0, rangeMaxCount},
    {u"ParallelLimit4", 0, rangeMaxCount},
    {u"ToleranceColorDelayDays", 0, rangeMaxDays},
    {u"ShiftAmount", 1, 1440}, // the standard calendar needs at least one shift a day
    {u"calendarForcePeriodPastDays", 0, rangeMaxDays},
    {u"calendarForcePeriodFutureDays", 0, rangeMaxDays},
    {u"calendarOffset", -366, 366},
    {u"calendarPart", 0, 366}, // 0 is read as 1
    {u"infoLineCount", 0, 1000},
    {u"infoInfoPerLine", 0, 1000},
    {u"infoSpace", 0, rangeMaxPixels},
    {u"infoHeadlineWidth", 0, rangeMaxPixels},
    // Simulation
    {u"simPrioDistribute", -rangeMaxPriority, rangeMaxPriority},
    {u"simComplexSupplement", -rangeMaxPriority, rangeMaxPriority},
    {u"simStartetPrio", -rangeMaxPriority, rangeMaxPriority},
    {u"simPrioUnconfirmed", -rangeMaxPriority, rangeMaxPriority},
    {u"simPrioCallOrder", -rangeMaxPriority, rangeMaxPriority},
    {u"simPrioStockOrder", -rangeMaxPriority, rangeMaxPriority},
    {u"simPAUFPrio", -rangeMaxPriority, rangeMaxPriority},
    {u"simFrozenHours", 0, rangeMaxDays * 24},
    {u"simDelayFV", -rangeMaxDays, rangeMaxDays},
    {u"simCalcEarliestExeFactor", 0, 10000},
    {u"simCalcEarliestExeAdd", -rangeMaxDays, rangeMaxDays},
    {u"simStart", -rangeMaxDateTime, rangeMaxDateTime},
    {u"simSetupOptMatrixDefaultMinutes", 0, rangeMaxDays * 1440},
    {u"simSetupOptMaxAGinGroup", 0, rangeMaxCount},
    {u"simSetupOptRecentDays", 0, rangeMaxDays},
    {u"simShortEndDays", 0, rangeMaxDays * 86400}, // written in seconds
    {u"simCriticalSupplyToleranceDays", -rangeMaxDays, rangeMaxDays},
    {u"simDelayDaysOrdersWithSuborders", -rangeMaxDays, rangeMaxDays},
    // Import
    {u"importDirMode", 0, 100},
    {u"Std30RemoveOrdersPercent", 0, 100},
    {u"Std30SetDisplayFMline", 0, rangeMaxCount},
    {u"Std30RemoveMinorSuppliesPercent", 0, 100},
    {u"Std30PurchaseBufferTime", 0, rangeMaxDays},
    {u"navisionAGDeleteSetProcTimeMinutes", 0, rangeMaxDays * 1440},
    // Log, numbers and views
    {u"MemLogMax", 0, rangeMaxCount},
    {u"DecimalPlacesDuration", 0, 15},
    {u"DecimalPlacesGeneric", 0, 15},
    {u"ScrollChange", 0, rangeMaxPixels},
    {u"orderTitleWidth", 0, rangeMaxPixels},
    {u"orderTitleVisibleWidth", 0, rangeMaxPixels},
    {u"resourceTitleWidth", 0, rangeMaxPixels},
    {u"resourceTitleVisibleWidth", 0, rangeMaxPixels},
    {u"resourceSnapIn", 0, rangeMaxDays},
    {u"resourceEmbedInfoFontSize", 1, 1000},
    {u"resourceGroupFrameSize", 0, rangeMaxPixels},
    {u"resourceAGlinesWidth", 0, rangeMaxPixels},
    {u"resourceOrderViewHeight", -rangeMaxPixels, rangeMaxPixels}, // 0 or less: the view is off
    {u"resourceSplittedCapaStandardHeight", 0, rangeMaxPixels},
    {u"orderResViewHeight", -rangeMaxPixels, rangeMaxPixels},
    // Export
    {u"exportAGFirstTimeDeleteFutureDays", 0, rangeMaxDays},
    {u"exportDirMode", 0, 2},
    {u"exportFVrange", 0, rangeMaxDays},
    {u"exportMinDiff", 0, rangeMaxDays * 1440},
    {u"exportSubtractOrderStopTimeMinutes", 0, rangeMaxDays * 1440},
    {u"exportWaitSignalFileTimeout", 0, rangeMaxDays * 86400},
    {u"AllocResMaxHeight", 0, rangeMaxPixels},
    {u"allocOverwriteTime", 0, rangeMaxDays},
    // Capacity analysis and projects
    {u"analyseColumnWidth", 1, rangeMaxPixels},
    {u"analyseColumnSpace", 0, rangeMaxPixels},
    {u"analysePixelPerPercent", 0, rangeMaxPixels},
    {u"analyseHoursPerPixel", 0.0001, 1e6},
    {u"analyseColumnMaxHeight", 0, rangeMaxPixels},
    {u"analyseLimitLow", 0, 100000},
    {u"analyseLimit1", 0, 100000},
    {u"analyseLimit2", 0, 100000},
    {u"analyseLimitLowVolume", 0, 100000},
    {u"analyseLimit1Volume", 0, 100000},
    {u"analyseLimit2Volume", 0, 100000},
    {u"projectsMilestoneCount", 0, 1000},
    {u"projectsLineCount", 0, 1000},
    {u"projectsInfoPerLine", 0, 1000},
    {u"projectsSpace", 0, rangeMaxPixels},
    // ERP connections and operating data
    {u"abasEDPport", 0, rangeMaxPort},
    {u"abasSQLport", 0, rangeMaxPort},
    {u"abasExportMBLdays", 0, rangeMaxDays},
    {u"abasEDPDiffMaxDays", 0, rangeMaxDays},
    // Always finite: an import must end however the server behaves.
    {u"abasEDPmaxRecords", 1, rangeMaxCount},
    {u"abasEDPmaxQuerySeconds", 1, 1000000}, // in milliseconds still an int
    {u"abasEDPbatchMaxWaitSeconds", 1, 3600},
    {u"abasEDPbatchMaxImportSeconds", 1, 1000000},
    {u"abasSQLbatchMaxImportSeconds", 1, 1000000},
    {u"SQLbatchMaxImportSeconds", 1, 1000000},
    {u"SQLbatchMaxExportSeconds", 1, 1000000},
    {u"navisionOutputPrioSub", -rangeMaxPriority, rangeMaxPriority},
    {u"navisionJobSetDate", 0, rangeMaxDateTime},
    {u"navisionMaxJobStructLength", 0, rangeMaxCount},
    {u"navisionJobAddDaysToItemLeadTime", -rangeMaxDays, rangeMaxDays},
    {u"navisionDueDateBuffer", -rangeMaxDays, rangeMaxDays},
    {u"navisionInteractiveTime", 0, rangeMaxMilliseconds},
    {u"navisionInteractiveRepeat", 0, rangeMaxCount},
    {u"navisionPastDays", 0, rangeMaxDays},
    {u"IVSinterval", 1, rangeMaxDays * 86400},
    {u"IVSmaxWaitFirst", 0, rangeMaxDays * 86400},
    {u"IVSMaxPrevDays", 0, rangeMaxDays},
    {u"DigizeitMaxPrevDays", 0, rangeMaxDays},
    {u"BDEtextRepeatFail", 0, rangeMaxCount},
    {u"navInterval", 1, rangeMaxDays * 86400},
    {u"navMaxDays", 0, rangeMaxDays},
    // Update client and live viewer
    {u"vorlixWelcomeShown", 0, rangeMaxCount},
    {u"vorlixUpdateFailedCount", 0, rangeMaxCount},
    {u"liveviewerRefreshInterval", 1, rangeMaxDays * 86400},
    {u"liveviewerStopHotkey", 0, 65535},
    // Print layouts
    {u"printMBLrangeLines", 0, rangeMaxCount},
    {u"printMBLrangePages", 0, rangeMaxCount},
    {u"printMBLrangeDays", 0, rangeMaxDays},
    {u"printMBLlineHeight", 0, rangeMaxPixels},
    {u"printMBLcolumnPos", 0, rangeMaxPixels},
    {u"printMBLcolumnComment", 0, rangeMaxPixels},
    {u"printMBLcolumnDone", 0, rangeMaxPixels},
    {u"printMBLcellMargin", 0, rangeMaxPixels},
    {u"printMBLgreyText", 0, 255},
    {u"printAllMBLrangeLines", 0, rangeMaxCount},
    {u"printAllMBLrangeHours", 0, rangeMaxDays * 24},
    {u"printAllMBLminLines", 0, rangeMaxCount},
    {u"printOrderLineHeight", 0, rangeMaxPixels},
    {u"printOrderColumnPos", 0, rangeMaxPixels},
    {u"printOrderColumnComment", 0, rangeMaxPixels},
    {u"printOrderColumnDone", 0, rangeMaxPixels},
    {u"printOrderCellMargin", 0, rangeMaxPixels},
    {u"printOrderGreyText", 0, 255},
};
// clang-format on

} // namespace

// The span refers to the table itself and copies nothing. The table has static storage, so a
// caller may keep the span, or pointers to its rows, until the program ends. Rows come in the
// order in which they are written above.
std::span<const TConfigRange> ConfigRanges() {
    // The span takes its length from the array type, so an added row is included without a count
    // to maintain.
    return configRangeTable;
}

// Keys compare by exact spelling, upper and lower case included: "Zoom" finds the row 0 to 255,
// "zoom" gives nullptr. The result points into the constant table, so the caller must not delete
// it, and it stays valid after the call.
const TConfigRange* FindConfigRange(QStringView key) {
    // Built once, by the first call; C++ makes other threads that arrive meanwhile wait until it
    // is complete. Later calls only read it. The views used as hash keys own no text, which works
    // because they refer to string literals that last as long as the program.
    static const QHash<QStringView, const TConfigRange*> byKey = [] {
        QHash<QStringView, const TConfigRange*> hash;
        // Iterating by reference matters: the address stored for each key must be that of the
        // table row, not of a loop copy that is gone after the pass. If a key stood in two rows,
        // insert would replace the first entry, and the later row would apply without any message.
        for (const TConfigRange& range : configRangeTable)
            hash.insert(range.key, &range);
        return hash;
    }();
    // value() does not add an entry for an unknown key, so lookups leave the shared hash
    // unchanged.
    return byKey.value(key, nullptr);
}

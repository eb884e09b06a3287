/*
 * Decides which settings fields are enabled or visible and which pages are shown, from one
 * constant table that links a trigger field to its dependents. Run applies the rows due at a given
 * moment and Changed those a changed field touches; both go through Apply, which reads values by a
 * callback, stores the outcome in three maps and follows chained rules. Enabled, Visible and
 * PageVisible read these maps and answer true where no rule has decided. Table order matters: a
 * later row overwrites an earlier one's state, and some rows read states set above them. The
 * functions after the class keep no state and work out shifts, line heights, the import page and
 * export fields.
 */
#include "settings/form/settingsRules.h"

#include "foundation/exceptions.h"
#include "foundation/settings/configFields.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>

namespace {

using enum TviewerRuleEffect;
using enum TviewerRuleRun;

// Marks a rule whose trigger is read as yes or no. A rule with any other number compares the
// trigger's value with that entry; the entries in the table start at 0, so the negative mark
// cannot collide with one.
constexpr int whileChecked = -1;

// --- "Allgemein", "Erweitert" ----------------------------------------------------------------

constexpr QStringView messageLogDependents[] = {u"MessageLogName"};
// These follow entry 1 of importDirMode, not a check box: at any other entry both the name and the
// button are disabled.
constexpr QStringView importDirDependents[] = {u"importDirName", u"ButtonImportSelDir"};
constexpr QStringView filterOrSeparatorDependents[] = {u"FilterOrSeperator"};
// Not dependents but further triggers: a change of FilterAllocTable runs the FilterAllowOr rule
// again, though the rule still reads the value of FilterAllowOr alone.
constexpr QStringView filterOrAlsoRunBy[] = {u"FilterAllocTable"};
constexpr QStringView scrollChangeDependents[] = {u"ScrollChange"};
// A page rule takes page paths where a field rule takes field keys. Both are plain strings, so a
// misspelt path or key compiles and merely stores a state under a name nobody asks for.
constexpr QStringView projectsPageDependents[] = {u"Projekte"};
constexpr QStringView liveViewerPageDependents[] = {u"Live-Viewer"};

// --- "Anzeige" -------------------------------------------------------------------------------

constexpr QStringView dateModeKWDependents[] = {u"dateModeShowKW"};
constexpr QStringView agSubbarsDependents[] = {u"MaxAGSubbars", u"AGSubbarHeight"};
constexpr QStringView forcePeriodDependents[] = {u"calendarForcePeriodPastDays",
                                                 u"calendarForcePeriodFutureDays"};
// Used with vreEnabledWhileOff: checking calendarFullDay disables the offset and the part,
// unchecking it enables them.
constexpr QStringView calendarClippingDependents[] = {u"calendarOffset", u"calendarPart"};
constexpr QStringView resourceTitleDependents[] = {
    u"resourceSort", u"resourceTitleWidth", u"resourceTitleVisibleWidth", u"resourceTitleElem"};
constexpr QStringView snapInDependents[] = {u"resourceSnapIn"};
constexpr QStringView embedInfoDependents[] = {
    u"resourceEmbedAGInfo", u"resourceEmbedInfoSep", u"resourceEmbedInfoAlign",
    u"resourceEmbedInfoMultiLine", u"resourceEmbedInfoHighRes"};
constexpr QStringView orderAGInfoDependents[] = {u"orderAGInfos", u"orderAGInfoSep"};
constexpr QStringView earliestExeLineDependents[] = {u"OrderShowEarliestExeLine"};
constexpr QStringView statusColorTextDependents[] = {u"OrderStatusColorTitleText"};
constexpr QStringView uniformColumnColorDependents[] = {u"analyseUniformColumnColor"};

// --- "Simulation" ----------------------------------------------------------------------------

constexpr QStringView earliestExeDependents[] = {u"simCalcEarliestExeFactor",
                                                 u"simCalcEarliestExeAdd",
                                                 u"simEarliestExePAUFonly", u"simCalcEarliestMode"};
// The factor is also a dependent of simCalcEarliestExe, and this chained rule has the last word.
// With that box checked and simCalcEarliestMode at entry 1, the box first enables the factor, then
// the chained rule disables it because the mode is not 0.
constexpr QStringView earliestFactorDependents[] = {u"simCalcEarliestExeFactor"};
constexpr QStringView frozenZoneDependents[] = {u"simFrozenHours"};
// Works inversely: the carry-over field is enabled while simDistributeVolume is unchecked.
constexpr QStringView carryoverDependents[] = {u"simCarryover"};
constexpr QStringView dateFromFileDependents[] = {u"simStartDateFromFile"};
constexpr QStringView manualDeliveryDependents[] = {u"simDontOverwriteManualDelivery"};
constexpr QStringView setupRecentDependents[] = {u"simSetupOptRecentDays"};
constexpr QStringView zeroizeTimesDependents[] = {u"simUnlimitedResourcesZeroizeTimes"};

// --- "Drucken", "Maschinenbelegung" ----------------------------------------------------------

constexpr QStringView rangeLinesDependents[] = {u"printMBLrangeLines"};
// The three range fields belong to entries 0, 1 and 2 of the same trigger. Each entry has its own
// row, so one change of printMBLrangeType runs all three and leaves at most one field enabled.
constexpr QStringView rangePagesDependents[] = {u"printMBLrangePages"};
constexpr QStringView rangeDaysDependents[] = {u"printMBLrangeDays"};
constexpr QStringView allRangeLinesDependents[] = {u"printAllMBLrangeLines"};
constexpr QStringView allRangeHoursDependents[] = {u"printAllMBLrangeHours"};
constexpr QStringView allocBaseDependents[] = {u"AllocSortDisplayLine", u"AllocRessourcename"};
constexpr QStringView overwriteZoneDependents[] = {u"allocOverwriteTime"};

// --- "Import" --------------------------------------------------------------------------------

constexpr QStringView ignoreTLDependents[] = {u"Std30IgnoreTLsameRes",
                                              u"Std30TLalwaysIgnoreShifts"};
constexpr QStringView minorSuppliesDependents[] = {u"Std30RemoveMinorSuppliesPercent"};
constexpr QStringView displayFMDependents[] = {u"Std30SetDisplayFMline"};
constexpr QStringView stockStatusDependents[] = {u"Std30SortStockProgress"};
// Two steps deep: Std30OrderStockStatus enables Std30SortStockProgress, which in turn rules this
// field. The second rule is chained, so a checked but disabled Std30SortStockProgress does not
// enable it.
constexpr QStringView stockProgressDependents[] = {u"Std30SortStockProgressUseWorkload"};
constexpr QStringView removeOrdersDependents[] = {u"Std30RemoveOrdersPercent",
                                                  u"Std30RemoveOrdersAutomatic"};
// This array and the next are crossed: NavisionQueryAltRes disables NavisionQueryOutput while
// checked, and NavisionQueryOutput does the same to NavisionQueryAltRes.
constexpr QStringView altResDependents[] = {u"NavisionQueryOutput"};
constexpr QStringView outputDependents[] = {u"NavisionQueryAltRes"};
constexpr QStringView formCombinationDependents[] = {
    u"ButtonNavisionFormCombinationResource", u"ButtonNavisionFormCombinationAlternative",
    u"ButtonNavisionFormcombinationMachinePermission",
    u"ButtonNavisionFormcombinationAlternativeMachines"};
constexpr QStringView setupMatrixDependents[] = {u"ButtonNavisionSetupMatrix"};
constexpr QStringView stockAndComponentsDependents[] = {u"ButtonNavisionOrderComponents",
                                                        u"ButtonNavisionStock"};
constexpr QStringView readJobsDependents[] = {u"ButtonNavisionJob",
                                              u"ButtonNavisionJobStructureHead",
                                              u"ButtonNavisionJobStructure",
                                              u"ButtonNavisionJobResourceGroup",
                                              u"ButtonNavisionJobResource",
                                              u"ButtonNavisionJobCalendarEntry",
                                              u"ButtonNavisionJobStatus",
                                              u"ButtonNavisionJobRelateFA",
                                              u"ButtonNavisionJobRelateSalesSupply",
                                              u"ButtonNavisionJobRelation",
                                              u"ButtonNavisionJobFAFA",
                                              u"navisionJobCreateSalesOrderForJob"};
// The trigger is compared with entry 0 rather than read as a check box, so navisionRemoveTr is
// enabled while the value reads 0; a stored false converts to 0 as well.
constexpr QStringView remainTimeDependents[] = {u"navisionRemoveTr"};
constexpr QStringView ivsUpdateAGDependents[] = {u"ButtonImportERPIVSUpdateAG"};
// The pages the ERP choice shows or hides, by path: the four sub-pages in the order of
// TviewerImportPage, then the inner pages "Standard", "Erweiterungen", "Automatische Erstellung
// von Auftragsbeziehungen", "Import-Optionen", "EDP", "SQL".
constexpr QStringView importPagePaths[] = {
    u"Import > Schnittstelle 3.x / AP",
    u"Import > Leitstand-Datei",
    u"Import > Dynamics NAV",
    u"Import > IVS/ISGUS",
    u"Import > Schnittstelle 3.x / AP > Standard",
    u"Import > Schnittstelle 3.x / AP > Erweiterungen",
    u"Import > Schnittstelle 3.x / AP > Automatische Erstellung von Auftragsbeziehungen",
    u"Import > Schnittstelle 3.x / AP > Import-Optionen",
    u"Import > Schnittstelle 3.x / AP > EDP",
    u"Import > Schnittstelle 3.x / AP > SQL"};
// ApplyImportPage reads these by position: 0 is the standard import, 1 the abas format, 2 the box
// that shows all options. Reordering them would feed the wrong value into the page choice without
// any compile error.
constexpr QStringView importPageTriggers[] = {u"StandardImport", u"abasImportFormat",
                                              u"Std30ShowAllOptions"};

// --- "Export" --------------------------------------------------------------------------------

constexpr QStringView agCompanionDependents[] = {u"exportAGCCol"};
// Listed under the table format too. Entry 0 of exportTextFormat first shows the column field,
// then the chained rule of exportAUuseC hides it again if that box is unchecked.
constexpr QStringView auCompanionDependents[] = {u"exportAUCCol"};
constexpr QStringView baColumnsDependents[] = {u"exportBACol"};
// The companion files belong to the table format, the order fields to the EDP format.
constexpr QStringView tableFormatDependents[] = {u"exportAGuseC", u"exportAGCCol", u"exportAUuseC",
                                                 u"exportAUCCol"};
// Shown at entry 1 of exportTextFormat, the table format's fields at entry 0, so the two groups
// take each other's place.
constexpr QStringView edpFormatDependents[] = {u"exportEDPwriteToBA", u"exportBACol"};
constexpr QStringView separatorDependents[] = {
    u"exportAGcolumnSeperator", u"exportAUcolumnSeperator", u"exportKdColumnSeperator"};
constexpr QStringView itemsFrameDependents[] = {u"exportAGitems", u"exportMatOut",
                                                u"exportItemsFileExtension"};
// Needs two things at once: exportTextFormat at entry 0 and exportAGitems enabled. Checking
// exportAGincludeItems disables exportAGitems and so this separator, whatever the format.
constexpr QStringView itemsSeparatorDependents[] = {u"exportItemsColumnSeperator"};
// Without this extra trigger a change of exportAGincludeItems would leave the separator in its old
// state. The row that sets exportAGitems has to stay above the separator's row, because the
// separator reads the state that row has just stored.
constexpr QStringView itemsSeparatorTriggers[] = {u"exportAGincludeItems"};
constexpr QStringView deleteFutureDependents[] = {u"exportAGFirstTimeDeleteFutureDays"};
constexpr QStringView fvRangeDependents[] = {u"exportFVrange"};
constexpr QStringView minDiffDependents[] = {u"exportMinDiff"};
constexpr QStringView subtractStopDependents[] = {u"exportSubtractOrderStopTimeMinutes"};
constexpr QStringView exportDirDependents[] = {u"exportDirName", u"ButtonExportSelDir"};
constexpr QStringView runExternalDependents[] = {u"exportRunExternalCall",
                                                 u"ButtonExportRunExternal"};
constexpr QStringView fullFormatDependents[] = {u"exportWaitDataFileC"};

// --- "Anbindungen" ---------------------------------------------------------------------------

constexpr QStringView erpAbasPagePath[] = {u"Anbindungen > ERP-System > abas"};
constexpr QStringView erpNavPagePath[] = {u"Anbindungen > ERP-System > Microsoft Dynamics NAV"};
constexpr QStringView erpIvsPagePath[] = {u"Anbindungen > ERP-System > IVS / ISGUS"};
// Hidden at entry 0 of BDEtype and shown at the others. The connection pages of entries 1 to 3 lie
// below the first of these paths and have rules of their own.
constexpr QStringView bdePagePaths[] = {u"Anbindungen > BDE > Datenbank/Anbindung",
                                        u"Anbindungen > BDE > Weitere Einstellungen"};
constexpr QStringView bdeIvsPagePath[] = {u"Anbindungen > BDE > Datenbank/Anbindung > IVS / ISGUS"};
constexpr QStringView bdeTextPagePath[] = {
    u"Anbindungen > BDE > Datenbank/Anbindung > Text-Anbindung"};
constexpr QStringView bdeDigitalTimePagePath[] = {
    u"Anbindungen > BDE > Datenbank/Anbindung > Digital-Zeit"};
constexpr QStringView mdeNavPagePath[] = {u"Anbindungen > MDE > Microsoft Dynamics NAV"};
constexpr QStringView navAuthDependents[] = {u"navisionUser", u"navisionPassword"};
constexpr QStringView erpIvsAuthDependents[] = {u"erpivsUser", u"erpivsPassword"};
constexpr QStringView ivsAuthDependents[] = {u"IVSUser", u"IVSPassword"};
constexpr QStringView digizeitAuthDependents[] = {u"DigizeitUser", u"DigizeitPassword"};
constexpr QStringView interactiveDependents[] = {u"navisionNewFAinNAV", u"navisionNewFAform",
                                                 u"navisionQueueRcv"};
constexpr QStringView interactTableDependents[] = {
    u"navisionInteractiveTable", u"navisionInteractiveTime", u"navisionInteractiveRepeat"};
constexpr QStringView interactMsmqDependents[] = {u"navisionQueueSend", u"navisionQueueRcv"};
// Not hidden or shown by its rule: this is the page a warning leads to. Apply reads only the first
// path of such a rule.
constexpr QStringView webServicePagePath[] = {
    u"Anbindungen > ERP-System > Microsoft Dynamics NAV > Web Service / RTC"};
constexpr QStringView useRtcDependents[] = {u"navisionUseRTC"};
constexpr QStringView altItemFormDependents[] = {u"navisionAlternativeItemFormNo"};
constexpr QStringView altOrderFormDependents[] = {u"navisionAlternativeOrderFormNo"};
constexpr QStringView altResInNavDependents[] = {u"navisionShowAltResInNAVno"};
constexpr QStringView manualOnlyDependents[] = {u"navisionManualOnlyShowBeforeExport"};
constexpr QStringView exportMBLdaysDependents[] = {u"abasExportMBLdays"};
// The interval's spin box: its check box shares its key.
constexpr QStringView ivsIntervalDependents[] = {u"IVSinterval"};
// The key is both trigger and dependent, as with IVSinterval. The state is meant for the spin box;
// applied to the check box as well, unchecking it would disable the very box needed to turn the
// interval on again.
constexpr QStringView navIntervalDependents[] = {u"navInterval"};
constexpr QStringView waitFirstDependents[] = {u"IVSmaxWaitFirst"};
constexpr QStringView soundFileDependents[] = {u"IVSsoundFile", u"ButtonIVSsoundFile"};

// The entry at which user name and password can be edited. The rules of all four authentication
// choices use it, so those choices must keep this entry at the same position.
constexpr int authSavePassword = 2;

// A page only adds its rows here.
constexpr TviewerEnablingRule enablingRules[] = {
    {u"useMessageLog", whileChecked, vreEnabledWhileOn, messageLogDependents, vrrShow},
    {u"importDirMode", 1, vreEnabledWhileOn, importDirDependents, vrrFilling},
    {u"FilterAllowOr", whileChecked, vreEnabledWhileOn, filterOrSeparatorDependents, vrrChange,
     filterOrAlsoRunBy},
    {u"SetScrollChange", whileChecked, vreEnabledWhileOn, scrollChangeDependents, vrrFilling},
    {u"configProjects", whileChecked, vrePageVisibleWhileOn, projectsPageDependents, vrrFilling},
    {u"configLiveViewer", whileChecked, vrePageVisibleWhileOn, liveViewerPageDependents,
     vrrFilling},

    {u"dateMode", 1, vreEnabledWhileOn, dateModeKWDependents, vrrFilling},
    {u"ShowAdditionalPropAsAGSubbars", whileChecked, vreEnabledWhileOn, agSubbarsDependents,
     vrrFilling},
    {u"calendarForcePeriod", whileChecked, vreEnabledWhileOn, forcePeriodDependents, vrrFilling},
    {u"calendarFullDay", whileChecked, vreEnabledWhileOff, calendarClippingDependents, vrrFilling},
    {u"resourceUseNewStyle", 1, vreEnabledWhileOn, resourceTitleDependents, vrrFilling},
    {u"resourceUseSnapIn", whileChecked, vreEnabledWhileOn, snapInDependents, vrrFilling},
    {u"resourceShowEmbedInfo", whileChecked, vreEnabledWhileOn, embedInfoDependents, vrrFilling},
    {u"orderShowAGInfos", whileChecked, vreEnabledWhileOn, orderAGInfoDependents, vrrFilling},
    {u"OrderShowEarliestExe", whileChecked, vreEnabledWhileOn, earliestExeLineDependents,
     vrrFilling},
    {u"OrderStatusColorTitleArea", whileChecked, vreEnabledWhileOff, statusColorTextDependents,
     vrrChange},
    {u"analyseUseExpandedUniformColor", whileChecked, vreEnabledWhileOn,
     uniformColumnColorDependents, vrrFilling},

    {u"simCalcEarliestExe", whileChecked, vreEnabledWhileOn, earliestExeDependents, vrrFilling},
    {u"simCalcEarliestMode", 0, vreEnabledWhileOn, earliestFactorDependents, vrrChained},
    {u"simUseFrozenZone", whileChecked, vreEnabledWhileOn, frozenZoneDependents, vrrFilling},
    {u"simDistributeVolume", whileChecked, vreEnabledWhileOff, carryoverDependents, vrrShow},
    {u"simUseSpecificDate", whileChecked, vreEnabledWhileOn, dateFromFileDependents, vrrFilling},
    {u"simUseCustomerDatesDelivery", whileChecked, vreEnabledWhileOn, manualDeliveryDependents,
     vrrFilling},
    {u"simSetupOptNotParallel", whileChecked, vreEnabledWhileOn, setupRecentDependents, vrrFilling},
    {u"simBackwardUnlimitedResourcesWhenSubOrders", whileChecked, vreEnabledWhileOn,
     zeroizeTimesDependents, vrrFilling},

    {u"printMBLrangeType", 0, vreEnabledWhileOn, rangeLinesDependents, vrrShow},
    {u"printMBLrangeType", 1, vreEnabledWhileOn, rangePagesDependents, vrrShow},
    {u"printMBLrangeType", 2, vreEnabledWhileOn, rangeDaysDependents, vrrShow},
    {u"printAllMBLrangeType", 0, vreEnabledWhileOn, allRangeLinesDependents, vrrFilling},
    {u"printAllMBLrangeType", 1, vreEnabledWhileOn, allRangeHoursDependents, vrrFilling},
    {u"AllocBaseIsMgr", whileChecked, vreEnabledWhileOff, allocBaseDependents, vrrFilling},
    {u"allocOverwriteMode", 2, vreEnabledWhileOn, overwriteZoneDependents, vrrFilling},

    {u"Std30IgnoreTL", whileChecked, vreEnabledWhileOff, ignoreTLDependents, vrrFilling},
    {u"Std30RemoveMinorSupplies", whileChecked, vreEnabledWhileOn, minorSuppliesDependents,
     vrrFilling},
    {u"Std30SetDisplayFM", whileChecked, vreEnabledWhileOn, displayFMDependents, vrrChange},
    {u"Std30OrderStockStatus", whileChecked, vreEnabledWhileOn, stockStatusDependents, vrrFilling},
    {u"Std30SortStockProgress", whileChecked, vreEnabledWhileOn, stockProgressDependents,
     vrrChained},
    {u"Std30RemoveOrders", whileChecked, vreEnabledWhileOn, removeOrdersDependents, vrrFilling},
    // The two queries exclude each other; the window also unchecks the other box.
    {u"NavisionQueryAltRes", whileChecked, vreEnabledWhileOff, altResDependents, vrrChange},
    {u"NavisionQueryOutput", whileChecked, vreEnabledWhileOff, outputDependents, vrrChange},
    {u"NavisionImportFormcombination", whileChecked, vreEnabledWhileOn, formCombinationDependents,
     vrrFilling},
    {u"NavisionQuerySetupMatrix", whileChecked, vreEnabledWhileOn, setupMatrixDependents,
     vrrFilling},
    {u"NavisionQueryStockAndComponents", whileChecked, vreEnabledWhileOn,
     stockAndComponentsDependents, vrrFilling},
    {u"navisionReadJobs", whileChecked, vreEnabledWhileOn, readJobsDependents, vrrFilling},
    {u"navisionRemainBaseIsTime", 0, vreEnabledWhileOn, remainTimeDependents, vrrFilling},
    {u"erpivsUpdateAG", whileChecked, vreEnabledWhileOn, ivsUpdateAGDependents, vrrFilling},

    {u"exportTextFormat", 0, vreVisibleWhileOn, tableFormatDependents, vrrFilling},
    {u"exportTextFormat", 1, vreVisibleWhileOn, edpFormatDependents, vrrFilling},
    {u"exportTextFormat", 0, vreEnabledWhileOn, separatorDependents, vrrFilling},
    {u"exportAGuseC", whileChecked, vreVisibleWhileOn, agCompanionDependents, vrrChained},
    {u"exportAUuseC", whileChecked, vreVisibleWhileOn, auCompanionDependents, vrrChained},
    {u"exportEDPwriteToBA", whileChecked, vreVisibleWhileOn, baColumnsDependents, vrrChained},
    {u"exportAGincludeItems", whileChecked, vreEnabledWhileOff, itemsFrameDependents, vrrFilling},
    {u"exportTextFormat", 0, vreEnabledWhileOn, itemsSeparatorDependents, vrrFilling,
     itemsSeparatorTriggers, u"exportAGitems"},
    {u"exportAGFirstTimeDeleteFuture", whileChecked, vreEnabledWhileOn, deleteFutureDependents,
     vrrFilling},
    {u"exportUseFVrange", whileChecked, vreEnabledWhileOn, fvRangeDependents, vrrFilling},
    // Left open by the window's first design; the minutes matter only with their box.
    {u"exportUseMinDiff", whileChecked, vreEnabledWhileOn, minDiffDependents, vrrFilling},
    {u"exportSubtractOrderStopTime", whileChecked, vreEnabledWhileOn, subtractStopDependents,
     vrrFilling},
    {u"exportDirMode", 1, vreEnabledWhileOn, exportDirDependents, vrrFilling},
    {u"exportRunExternal", whileChecked, vreEnabledWhileOn, runExternalDependents, vrrFilling},
    {u"exportWaitUseFullFormat", whileChecked, vreEnabledWhileOn, fullFormatDependents, vrrFilling},

    {u"ERPtype", 1, vrePageVisibleWhileOn, erpAbasPagePath, vrrFilling},
    {u"ERPtype", 2, vrePageVisibleWhileOn, erpNavPagePath, vrrFilling},
    {u"ERPtype", 3, vrePageVisibleWhileOn, erpIvsPagePath, vrrFilling},
    {u"BDEtype", 0, vrePageVisibleWhileOff, bdePagePaths, vrrFilling},
    {u"BDEtype", 1, vrePageVisibleWhileOn, bdeIvsPagePath, vrrFilling},
    {u"BDEtype", 2, vrePageVisibleWhileOn, bdeTextPagePath, vrrFilling},
    {u"BDEtype", 3, vrePageVisibleWhileOn, bdeDigitalTimePagePath, vrrFilling},
    {u"MDEtype", 2, vrePageVisibleWhileOn, mdeNavPagePath, vrrFilling},
    {u"navisionAuthType", authSavePassword, vreEnabledWhileOn, navAuthDependents, vrrFilling},
    {u"erpivsAuthType", authSavePassword, vreEnabledWhileOn, erpIvsAuthDependents, vrrFilling},
    {u"IVSAuthType", authSavePassword, vreEnabledWhileOn, ivsAuthDependents, vrrFilling},
    {u"DigizeitAuthType", authSavePassword, vreEnabledWhileOn, digizeitAuthDependents, vrrFilling},
    {u"navisionUseInteractive", whileChecked, vreEnabledWhileOn, interactiveDependents, vrrFilling},
    {u"navisionInteractiveMode", 0, vreEnabledWhileOn, interactTableDependents, vrrFilling},
    {u"navisionInteractiveMode", 1, vreEnabledWhileOn, interactMsmqDependents, vrrFilling},
    {u"navisionInteractiveMode",
     2,
     vreWarnAndShowPage,
     webServicePagePath,
     vrrChange,
     {},
     {},
     u"navisionUseWS",
     TranslateLater("Sie haben ausgewählt, das Verarbeiten der Daten nach dem Zurückschreiben "
                    "nach NAV über einen Web Service auslösen zu wollen, aber es ist noch kein "
                    "Web Service konfiguriert. Es wird nun zur Konfiguration für den Web Service "
                    "gewechselt.")},
    {u"navisionUseWS", whileChecked, vreEnabledWhileOn, useRtcDependents, vrrFilling},
    {u"navisionUseAlternativeItemForm", whileChecked, vreEnabledWhileOn, altItemFormDependents,
     vrrFilling},
    {u"navisionUseAlternativeOrderForm", whileChecked, vreEnabledWhileOn, altOrderFormDependents,
     vrrFilling},
    {u"navisionUseShowAltResinNAV", whileChecked, vreEnabledWhileOn, altResInNavDependents,
     vrrFilling},
    {u"navisionExportManualOnly", whileChecked, vreEnabledWhileOn, manualOnlyDependents,
     vrrFilling},
    {u"abasExportMBLmode", 1, vreEnabledWhileOn, exportMBLdaysDependents, vrrFilling},
    {u"IVSinterval", whileChecked, vreEnabledWhileOn, ivsIntervalDependents, vrrFilling},
    // Left open by the window's first design; the interval matters only with its box.
    {u"navInterval", whileChecked, vreEnabledWhileOn, navIntervalDependents, vrrFilling},
    {u"IVSwaitFirstQuery", whileChecked, vreEnabledWhileOn, waitFirstDependents, vrrChange},
    {u"IVSsound", 2, vreEnabledWhileOn, soundFileDependents, vrrFilling},

    // Last: it reads the ERP choice and the import settings as filled.
    {u"ERPtype", 0, vreImportPage, importPagePaths, vrrFilling, importPageTriggers},
};

// Tells whether a trigger's value switches its rule on. The validity test matters for entry 0: an
// invalid QVariant converts to 0, so without it a missing value would count as the first entry.
// With whileChecked a missing value is simply false.
bool TriggerOn(const QVariant& value, int entry) {
    return entry == whileChecked ? value.toBool() : value.isValid() && value.toInt() == entry;
}

// Compares whole keys, case included; an empty list names nothing. Serves both for the extra
// triggers of a rule and for finding the chained rules behind its dependents.
bool NamesKey(std::span<const QStringView> keys, QStringView key) {
    return std::ranges::find(keys, key) != keys.end();
}

// 86,400,000 ms. The type is 64 bits wide so that an amount of shifts times a length is also
// multiplied in 64 bits and cannot overflow an int.
constexpr qint64 dayMsecs = 24 * 60 * 60 * 1000;

// A shift of 00:00 is one of the whole day.
qint64 ShiftMsecs(QTime length) {
    // A null QTime gives 0 here just as 00:00 does, so it counts as a whole day too. The result is
    // never 0, which lets the callers divide by it.
    const qint64 msecs = length.msecsSinceStartOfDay();
    return msecs == 0 ? dayMsecs : msecs;
}

} // namespace

// The view refers to a constant array that lives as long as the program, so the rules object may
// keep both the span and pointers to single rows.
std::span<const TviewerEnablingRule> EnablingRules() {
    return enablingRules;
}

// Keeps only a view of the rules: the array behind it has to outlive this object and must not
// move, since ranChangeRules_ remembers rows by their address.
TviewerSettingsRules::TviewerSettingsRules(std::span<const TviewerEnablingRule> rules)
    : rules_(rules) {}

// Applies the rules due at this moment, in table order. Rules marked vrrChange are left out of a
// filling until a change has run them once; from then on each filling repeats them, or their
// dependents would keep the state of the old values. No warning arises here, because byChange is
// false.
void TviewerSettingsRules::Run(TviewerRuleRun moment, const ValueOf& valueOf) {
    for (const TviewerEnablingRule& rule : rules_)
        if (rule.runs == moment || (moment == vrrFilling && ranChangeRules_.contains(&rule)))
            Apply(rule, valueOf, false);
}

// Runs each rule that has the key as trigger or extra trigger, whatever moment the rule is marked
// for; the mark only decides when a rule runs without a change. Returns whether the states differ
// afterwards, and false for a key that no rule names.
bool TviewerSettingsRules::Changed(QStringView key, const ValueOf& valueOf) {
    std::optional<TStates> before;
    for (const TviewerEnablingRule& rule : rules_)
        if (rule.trigger == key || NamesKey(rule.alsoRunBy, key)) {
            // The states are copied once, before the first matching rule. A copy taken for each
            // rule would compare with a half-updated state and miss what the earlier rules
            // changed; a key without rules costs no copy at all.
            if (!before)
                before = States();
            // Remembered so that later fillings repeat this rule as well. Only the matched rule is
            // noted, not the other vrrChange rules.
            if (rule.runs == vrrChange)
                ranChangeRules_.insert(&rule);
            Apply(rule, valueOf, true);
        }
    return before && *before != States();
}

// A key without an entry counts as enabled. A field that no rule has reached yet therefore stays
// usable, and a chained rule is not blocked by a trigger that nothing else controls.
bool TviewerSettingsRules::Enabled(QStringView key) const {
    const auto found = enabled_.find(key);
    return found == enabled_.end() || found->second;
}

bool TviewerSettingsRules::Visible(QStringView key) const {
    const auto found = visible_.find(key);
    return found == visible_.end() || found->second;
}

// Looks up exactly this path. A hidden parent page does not make its sub-pages answer false here;
// their own rules have to do that.
bool TviewerSettingsRules::PageVisible(QStringView path) const {
    const auto found = pageVisible_.find(path);
    return found == pageVisible_.end() || found->second;
}

// Works out whether the rule is on, stores the outcome for its dependents and then runs the
// chained rules whose triggers are among them. This recursion has no guard of its own: chained
// rules must not form a circle, or it would never end. byChange is handed on so that a warning can
// come only from a change, not from a filling.
void TviewerSettingsRules::Apply(const TviewerEnablingRule& rule, const ValueOf& valueOf,
                                 bool byChange) {
    bool on = TriggerOn(valueOf(rule.trigger), rule.entry);
    // A chained rule also needs its trigger to be enabled and visible. A checked exportAGuseC that
    // the EDP format hides therefore does not bring its column field back.
    if (rule.runs == vrrChained)
        on = on && Enabled(rule.trigger) && Visible(rule.trigger);
    // Reads the stored state of another field, not its value, so the rule deciding that field must
    // already have run.
    if (!rule.onlyWhileEnabled.isEmpty())
        on = on && Enabled(rule.onlyWhileEnabled);
    // These two effects leave before the loop: the import page works out its own states and
    // ignores the on worked out above, and the warning changes no state at all.
    switch (rule.effect) {
    case vreImportPage:
        ApplyImportPage(rule, valueOf);
        return;
    case vreWarnAndShowPage:
        // Raised only if the entry was just chosen and the field in unlessOn is not set. A filling
        // that finds the same entry stays silent, even after the rule has been remembered in
        // ranChangeRules_. The message is passed on as it stands in the table, together with the
        // path of the page to show.
        if (byChange && on && !valueOf(rule.unlessOn).toBool())
            warning_ = TviewerRuleWarning{rule.message, rule.dependents.front().toString()};
        return;
    default:
        break;
    }
    for (QStringView dependent : rule.dependents) {
        switch (rule.effect) {
        case vreEnabledWhileOn:
        case vreEnabledWhileOff:
            // The comparison turns the result round for the opposite effect: with the trigger on,
            // vreEnabledWhileOn gives true == true, so enabled, and vreEnabledWhileOff gives true
            // == false, so disabled. An existing entry is overwritten, which is why the last rule
            // to run decides.
            enabled_.insert_or_assign(dependent.toString(),
                                      on == (rule.effect == vreEnabledWhileOn));
            break;
        case vreVisibleWhileOn:
            visible_.insert_or_assign(dependent.toString(), on);
            break;
        // Only the two page effects arrive here, as the others are handled above. A new effect
        // without a case of its own would end up here too and be stored as a page state.
        default:
            pageVisible_.insert_or_assign(dependent.toString(),
                                          on == (rule.effect == vrePageVisibleWhileOn));
        }
    }
    // A chained rule follows the state its trigger has just been given.
    for (const TviewerEnablingRule& next : rules_)
        if (next.runs == vrrChained && NamesKey(rule.dependents, next.trigger))
            Apply(next, valueOf, byChange);
}

// Translates the choice made by SelectImportPage into a state for each of the ten import pages. It
// depends on the fixed order of the rule's extra triggers and of its page paths.
void TviewerSettingsRules::ApplyImportPage(const TviewerEnablingRule& rule,
                                           const ValueOf& valueOf) {
    const TviewerImportPageSelection selection =
        SelectImportPage({.erpEntry = valueOf(rule.trigger).toInt(),
                          .standardImportEntry = valueOf(rule.alsoRunBy[0]).toInt(),
                          .showAllOptions = valueOf(rule.alsoRunBy[2]).toBool(),
                          .abasFormatEntry = valueOf(rule.alsoRunBy[1]).toInt()});
    using enum TviewerImportPage;
    // The inner pages are all tied to this as well, so that none of them stays shown when its
    // parent page is hidden.
    const bool std30 = selection.page == vipStd30;
    // The pages are a tree, not tabs: the options page, shown alone in place of its hidden
    // tab, stays reachable as the only page of its interface.
    const bool visible[] = {std30,
                            selection.page == vipLeitstand,
                            selection.page == vipNavision,
                            selection.page == vipIVS,
                            std30 && selection.standardTabsVisible,
                            std30 && selection.standardTabsVisible,
                            std30 && selection.standardTabsVisible,
                            std30,
                            std30 && selection.edpTabVisible,
                            std30 && selection.sqlTabVisible};
    // Catches a page added to only one of the two lists. It compares the counts, not the order, so
    // a swapped pair would still compile and show the wrong page.
    static_assert(std::size(visible) == std::size(importPagePaths));
    for (std::size_t page = 0; page < std::size(visible); ++page)
        pageVisible_.insert_or_assign(rule.dependents[page].toString(), visible[page]);
}

// Tells whether this many shifts of this length go into one day, with tolerance for lengths
// rounded to whole milliseconds. A thirteenth of a day is rounded up to 6,646,154 ms; 13 of these
// make 86,400,002 ms, which is over a day but below the limit of 86,400,013.
bool ShiftsFit(int amount, QTime length) {
    // amount x length < a day + amount ms: each shift may be up to a millisecond long.
    return amount * ShiftMsecs(length) < dayMsecs + amount;
}

// Finds the amount of shifts for a length, the counterpart of FittingShiftLength. A length of
// 00:00 is a whole day and gives 1.
int FittingShiftAmount(QTime length) {
    int amount = int(dayMsecs / ShiftMsecs(length));
    // Whole division loses a shift when the length was rounded up: 86,400,000 / 6,646,154 gives
    // 12, though the length came from 13 shifts. ShiftsFit accepts 13, so the amount survives the
    // way to a length and back.
    if (ShiftsFit(amount + 1, length))
        ++amount;
    return std::max(1, amount);
}

// Divides the day evenly and rounds to the nearest millisecond: 3 shifts give 08:00. Amounts below
// 1 count as 1, which also prevents a division by zero.
QTime FittingShiftLength(int amount) {
    // The remainder turns a full day into 0: one shift gives 86,400,000 ms, which QTime cannot
    // hold, and becomes 00:00. ShiftMsecs reads that back as the whole day.
    return QTime::fromMSecsSinceStartOfDay(
        int(std::llround(double(dayMsecs) / std::max(1, amount)) % dayMsecs));
}

// Returns the line height to use, followed by the least height allowed; without a height in
// agHeight there is no result. With 20, a parallel height of 4 and a default of 24 the least is 26
// and the line grows to 26; with a default of 40 it stays 40 and the least is still 26.
std::optional<TviewerLineHeight> LiveLineHeight(std::optional<int> agHeight, int parallelHeight,
                                                int defaultLineHeight) {
    if (!agHeight)
        return std::nullopt;
    const int least = *agHeight + parallelHeight + 2;
    return TviewerLineHeight{std::max(defaultLineHeight, least), least};
}

// Tests a text by converting it and dropping the number, so it accepts exactly what TextToFloat
// accepts. Only EConvertError means no; any other exception passes through to the caller.
bool IsCalendarLevelText(const QString& text) {
    try {
        TextToFloat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Chooses the import page from the ERP entry and, for the standard interface, its tabs. ERP entry
// 1 with standard import 1, abas format 1 and not all options gives vipStd30 with the options and
// EDP tabs visible and the standard and SQL tabs hidden.
TviewerImportPageSelection SelectImportPage(const TviewerImportPageChoice& choice) {
    // The braces set all flags to false, which the early return below relies on: pages other than
    // vipStd30 leave with no tab visible.
    TviewerImportPageSelection selection{};
    switch (choice.erpEntry) {
    // Entries 0 and 1 share the standard interface, and only here does the standard import entry
    // matter: 0 leads to vipLeitstand, anything else to vipStd30.
    case 0:
    case 1:
        selection.page = choice.standardImportEntry == 0 ? TviewerImportPage::vipLeitstand
                                                         : TviewerImportPage::vipStd30;
        break;
    case 2:
        selection.page = TviewerImportPage::vipNavision;
        break;
    // Takes entry 3 and also any number outside the list, so a page is always chosen.
    default:
        selection.page = TviewerImportPage::vipIVS;
    }
    if (selection.page != TviewerImportPage::vipStd30)
        return selection;
    selection.standardTabsVisible = choice.showAllOptions;
    // Any abas format but 0 shows the options tab, even when the standard tabs are hidden. Formats
    // 1 and 2 each add one tab of their own, EDP or SQL.
    selection.optionsTabVisible = choice.showAllOptions || choice.abasFormatEntry != 0;
    selection.edpTabVisible = choice.abasFormatEntry == 1;
    selection.sqlTabVisible = choice.abasFormatEntry == 2;
    selection.selectOptions = !choice.showAllOptions;
    return selection;
}

namespace {

// The file extensions of the manual format ("MAN") become those of the EDP format ("EDP"), or
// back; extensions the planner chose stay.
void ReplaceExportExtension(std::vector<QString>& extensions, bool toEdp) {
    // Whole, case-sensitive comparison: going to EDP, {"MAN", "TXT"} becomes {"EDP", "TXT"}, while
    // "man" stays as it is.
    const QString from = toEdp ? QStringLiteral("MAN") : QStringLiteral("EDP");
    const QString to = toEdp ? QStringLiteral("EDP") : QStringLiteral("MAN");
    for (QString& extension : extensions)
        if (extension == from)
            extension = to;
}

} // namespace

// Works on its own copy of the fields and returns it, so the caller's fields change only when the
// result is assigned. The extensions are converted in either direction; the program fields change
// only under the conditions below.
TviewerExportFormatFields SwitchExportFormat(TviewerExportFormatFields fields, bool toEdp,
                                             bool edpClientPresent) {
    ReplaceExportExtension(fields.extensions, toEdp);
    // The client is suggested only where no program is entered, so an existing call keeps its
    // program, parameters and run flag. The suggestion is filled in with runProgram off: the
    // switch of format alone does not start anything.
    if (toEdp && fields.program.isEmpty() && edpClientPresent) {
        fields.program = edpClientProgram.toString();
        fields.parameters = QStringLiteral("AGOUT.%ts.%seq.EDP /run /close /nofail");
        // Clears the call only if it names the EDP client; any other program stays. The parameters
        // go with it even if they were edited, and edpClientPresent plays no part on the way back.
        fields.runProgram = false;
    } else if (!toEdp && fields.program == edpClientProgram) {
        fields.program.clear();
        fields.parameters.clear();
        fields.runProgram = false;
    }
    return fields;
}

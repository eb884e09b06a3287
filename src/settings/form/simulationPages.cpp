/*
 * Describes the simulation part of the settings window as constant data: a parent page without
 * controls and six pages, each a table that pairs setting keys with a kind of control, a caption
 * and, where needed, choices, bounds, a unit or a converter. The data is built bottom up, choice
 * texts first, then the page tables, then the list of pages, and each layer must be declared
 * before the one that uses it. Everything but SimulationPages() is private to this file, so that
 * function is the one way to reach the tables. No dependency between controls is expressed here;
 * that belongs to the enabling rules, which find controls by the same keys.
 */
#include "settings/form/simulationPages.h"

#include "foundation/text/translate.h"
#include "settings/form/settingRows.h"

namespace {

using namespace settingRows;

// The choices of simCalcEarliestMode. An entry is known by its position alone, here 0 for the lead
// time and 1 for backward scheduling, so a reordering changes what a chosen entry means. Being
// constexpr, the array holds the source texts; translating them is left to the code that shows
// them.
constexpr const char* earliestModeItems[] = {TranslateLater("Über Durchlaufzeit der Aufträge"),
                                             TranslateLater("Über Rückwärtsterminierung")};
// Entry 1 is the choice the time field simStartTime, placed right after this group, belongs to. An
// enabling rule that ties the field to the group has to name entry 1; after a swap of the two
// texts the same rule would follow "aktueller Zeitpunkt".
constexpr const char* simStartItems[] = {TranslateLater("aktueller Zeitpunkt"),
                                         TranslateLater("Startzeit einstellen")};

// The order of the rows carries meaning. EndFrame() stands where controls without a frame follow,
// as before simSubWorkload; where another Frame comes next, or the page ends, it is left out. A
// loose control added after a frame therefore needs an EndFrame() first, or it reads as part of
// that frame. A nullptr caption leaves the explanation to the neighbours: simStart has its frame's
// title, simStartTime follows the choice "Startzeit einstellen", and simStartDate follows the
// check box that asks for a fixed date. Moving one of these rows alone leaves a control nobody can
// identify.
const TviewerSettingBinding startDefaultsPage[] = {
    Frame(TranslateLater("manuelle Zuschläge beachten")),
    Check(u"simManualPrioOrder", TranslateLater("Auftragszuschlag")),
    Check(u"simManualPrioCustomer", TranslateLater("Kundenzuschlag")),
    Check(u"simManualPrioArticle", TranslateLater("Artikelzuschlag")),
    Frame(TranslateLater("Volumenbasierte Planung")),
    Check(u"simDistributeVolume", TranslateLater("AG-Volumen auf gesamte AG-Dauer verteilen")),
    Check(u"simCarryover", TranslateLater("Überschuss am nächsten Tag erneut belegen")),
    EndFrame(),
    Check(u"simSubWorkload", TranslateLater("Arbeitsinhalt als AG-Zuschlag")),
    Check(u"simStartSupply", TranslateLater("Auftrag startet frühestens mit letzter Bestellung")),
    Check(u"simSetupOpt", TranslateLater("Paketbildung / Rüstoptimierung")),
    Decimal(u"simComplexSupplement", TranslateLater("Komplexitätszuschlag pro AG:")),
    Decimal(u"simStartetPrio", TranslateLater("Zuschlag bei angefangenen Aufträgen:")),
    Frame(TranslateLater("Früheste Startzeit eines Auftrags aus Arbeitsvolumen")),
    Check(u"simCalcEarliestExe", TranslateLater("Auftragssynchronisation benutzen")),
    Decimal(u"simCalcEarliestExeFactor", TranslateLater("Faktor für die Durchlaufzeit:")),
    Decimal(u"simCalcEarliestExeAdd", TranslateLater("Pauschaler Zeitzuschlag (Tage):")),
    Check(u"simEarliestExePAUFonly", TranslateLater("nur für PAUF / FV")),
    Radio(u"simCalcEarliestMode", nullptr, earliestModeItems),
    Frame(TranslateLater("\"Frozen Zone\" zum Simulationsstart")),
    Check(u"simUseFrozenZone", TranslateLater("\"Frozen Zone\" verwenden")),
    Spin(u"simFrozenHours", TranslateLater("Dauer der \"Frozen Zone\" in Stunden:")),
    EndFrame(),
    Decimal(u"simPAUFPrio", TranslateLater("Abschlag für PAUF / FV:")),
    Frame(TranslateLater("Startverzögerung für PAUF / FV ")),
    Spin(u"simDelayFV", TranslateLater("Früheste Freigabe in Tagen nach Sim.-Start:")),
    EndFrame(),
    Decimal(u"simPrioUnconfirmed", TranslateLater("Abschlag für unbestätigte Aufträge:")),
    Decimal(u"simPrioCallOrder", TranslateLater("Abschlag für Abruf-Kundenaufträge:")),
    Decimal(u"simPrioStockOrder", TranslateLater("Abschlag für Auftrag ohne Kd.-auftrag:")),
    Frame(TranslateLater("Simulationsstart")),
    Radio(u"simStart", nullptr, simStartItems),
    Time(u"simStartTime", nullptr, &simStartTimeConverter),
    Check(u"simStartDateFromFile", TranslateLater("Startdatum aus Dateidatum erstellen")),
    Check(u"simUseSpecificDate", TranslateLater("Bestimmtes Startdatum voreinstellen")),
    Date(u"simStartDate", nullptr),
};

// Used by simFixBackwardMode. Entries 0 and 1 are the plain "never" and "always"; entry 2 makes it
// depend on the sub-order, which is left out once it is fixed itself. prioSubItems starts with the
// same two texts but ends with a different condition, so the two arrays can't be merged.
constexpr const char* neverAlwaysUnlessFixedItems[] = {
    TranslateLater("nie"), TranslateLater("immer"),
    TranslateLater("nur, solange ein Unterauftrag nicht selbst fixiert ist")};
// The entries of simFixShiftIgnore widen step by step: 0 ignores shift plans for nothing, 1 for
// the fixed operation itself, 2 for the whole order that operation belongs to. A new choice goes
// at the end, since inserting one in between would shift the number of those after it.
constexpr const char* fixShiftItems[] = {
    TranslateLater("nie"), TranslateLater("für einen fixierten Arbeitsgang"),
    TranslateLater("für den gesamten Auftrag eines fixierten Arbeitsgangs")};
// Entry 0 is the stricter one: operations in the frozen zone stay exactly as they are. With entry
// 1 just their order on a resource is kept, so their times may still move.
constexpr const char* frozenModeItems[] = {
    TranslateLater("Arbeitsgänge bleiben völlig unverändert"),
    TranslateLater("Nur die Reihenfolge der Arbeitsgänge auf einer Ressource bleibt unverändert")};

// Says how fixed and frozen operations are treated; whether there is a frozen zone and how many
// hours it lasts is set on the page of startDefaultsPage, by simUseFrozenZone and simFrozenHours.
// Long captions are split into adjacent literals that the compiler joins into one text. The space
// at the end of a piece, as after "Bestellung", is needed, or the words on both sides of the break
// run together.
const TviewerSettingBinding fixingsPage[] = {
    Frame(TranslateLater("Umgang mit Fixierungen")),
    Check(u"simFixSuborder",
          TranslateLater("Bei Fixierung eines Auftrags auch seine Unteraufträge fixieren")),
    Radio(u"simFixBackwardMode",
          TranslateLater("Rückwärtsterminierung der Unteraufträge von fixierten Aufträgen"),
          neverAlwaysUnlessFixedItems),
    Radio(u"simFixShiftIgnore", TranslateLater("Schichtpläne für fixierte Arbeitsgänge ignorieren"),
          fixShiftItems),
    Radio(u"simFrozenMode", TranslateLater("Verhalten in der \"Frozen Zone\""), frozenModeItems),
    Check(u"simFixStartedWP",
          TranslateLater("Angestempelte Arbeitsgänge zum Zeitpunkt des Stempelns fixieren")),
    Check(u"simFrozenRemoveEarliestExe",
          TranslateLater("Aufträge, die vor manueller Freigabe oder vor spätester Bestellung "
                         "liegen, aus Frozen Zone entfernen")),
    Check(u"simFrozenRemoveUnavailableAG",
          TranslateLater("Arbeitsgänge aus Frozen Zone entfernen, wenn ihre Vorgänger noch "
                         "nicht fertig sind")),
    Check(u"simDontFixInterruptedWP",
          TranslateLater("Nicht fixieren, wenn der AG als \"unterbrochen\" gekennzeichnet wurde")),
    Check(u"simFrozenRemoveFV", TranslateLater("Fertigungsvorschläge aus Frozen Zone entfernen")),
    Check(u"simFixGroups", TranslateLater("Gruppierte Arbeitsgänge fixieren")),
    Check(u"simFixAlwaysSetSequenceFixed",
          TranslateLater("Beim manuellen Fixieren immer auch das Kennzeichen "
                         "\"Reihenfolge-Fixiert\" setzen")),
};

// Shared by the drop-down lists simCustomerDatePrefDelivery and simCustomerDatePrefCompare, so a
// change of the texts or their order affects both settings.
constexpr const char* customerDateItems[] = {TranslateLater("Wunschtermin"),
                                             TranslateLater("zugesagter Termin")};
// Shared by the two drop-down lists for production orders. Only entry 0 means the same as in
// customerDateItems: entry 1 is the promised date there and the delivery time or planned end here,
// and entry 2 exists for production orders alone. A number chosen for one kind of order must not
// be carried over to the other.
constexpr const char* orderDateItems[] = {
    TranslateLater("Wunschtermin"), TranslateLater("Lieferzeitpunkt / Soll-Ende des Auftrags"),
    TranslateLater("Frühester Termin")};

// Customer orders and production orders each have a frame with the same two captions for their
// lists, so the frame title is what tells the lists apart. The two check boxes starting with "Nur,
// wenn" restrict the box directly above them: simDontOverwriteManualDelivery narrows
// simUseCustomerDatesDelivery, and simDontOverwriteManualCompare narrows
// simUseCustomerDatesCompare. Keep these pairs together, because the captions don't name what they
// restrict.
const TviewerSettingBinding datesPage[] = {
    Frame(TranslateLater("Kundenaufträge")),
    Choice(u"simCustomerDatePrefDelivery", TranslateLater("Interner Lieferterm. / Prio-Termin:"),
           customerDateItems),
    Choice(u"simCustomerDatePrefCompare", TranslateLater("Vergleichstermin:"), customerDateItems),
    Check(u"simUseCustomerDatesDelivery",
          TranslateLater("Prio-Termine aus Kundenaufträgen für Prio-Termine der primären "
                         "Fertigungsaufträge übernehmen")),
    Check(u"simDontOverwriteManualDelivery",
          TranslateLater("Nur, wenn im Fertigungsauftrag nicht explizit ein Prio-Termin gesetzt "
                         "ist (\"LieferterminUeberschreibend\")")),
    Check(u"simUseCustomerDatesCompare",
          TranslateLater("Vergleichstermin aus Kundenaufträgen für Vergleichstermin der primären "
                         "Fertigungsaufträge übernehmen")),
    Check(u"simDontOverwriteManualCompare",
          TranslateLater("Nur, wenn im Fertigungsauftrag nicht explizit ein Vergleichsermin "
                         "gesetzt ist (\"VergleichsterminUeberschreibend\")")),
    Check(u"simCustomerOrderSetActStopToday",
          TranslateLater("Ist-Ende von Kundenaufträgen ohne Unter-Aufträge auf \"heute\" setzen")),
    Frame(TranslateLater("Fertigungsaufträge")),
    Choice(u"simOrderDatePrefDelivery", TranslateLater("Interner Lieferterm. / Prio-Termin:"),
           orderDateItems),
    Choice(u"simOrderDatePrefCompare", TranslateLater("Vergleichstermin:"), orderDateItems),
    Check(
        u"simUseOrderDatesSub",
        TranslateLater("Vergleichstermin eines Primärauftrags für seine Unteraufträge übernehmen")),
};

// The two models match the two frames further down the page: entry 0 goes with the first frame's
// settings, entry 1 with those for manually set priorities. For example, an enabling rule with the
// trigger simPrioModel, entry 1 and vreEnabledWhileOn would enable its dependents exactly while
// the manual model is chosen.
constexpr const char* prioModelItems[] = {
    TranslateLater("vorlix-Modell auf Liefertermin-Basis mit Zu- und Abschlägen"),
    TranslateLater("Manuell gesetzte Auftragsprioritäten")};
// How a manual supplement is spread over an order: 0 as a lump for the whole order, 1 evenly over
// its operations, 2 falling from operation to operation.
constexpr const char* prioDistributeItems[] = {TranslateLater("pauschal für gesamten Auftrag"),
                                               TranslateLater("gleichmäßig über alle AG"),
                                               TranslateLater("absteigend über die AG")};
// Serves two levels of passing a priority down: from primary orders to sub-orders and from
// customer orders to primary orders. Entry 2 keeps a priority the receiving order already has. Its
// text speaks of the sub-order in both groups, so rewording it for one level changes the other as
// well.
constexpr const char* prioSubItems[] = {
    TranslateLater("nie"), TranslateLater("immer"),
    TranslateLater("nur, wenn für den Unterauftrag keine eigene Priorität vorgegeben ist")};

// The model comes first because the two frames after it are each meant for one of its entries. The
// table itself only places the controls: neither that link nor the effect on other supplements
// announced in the caption of simPrioManualPrioAsDecimalPlaces follows from the order of the rows.
const TviewerSettingBinding prioritiesPage[] = {
    Radio(u"simPrioModel", TranslateLater("Prioritätsmodell"), prioModelItems),
    Frame(TranslateLater("Einstellungen für vorlix-Modell")),
    Radio(u"simPrioDistribute", TranslateLater("Verteilung manueller Zuschläge"),
          prioDistributeItems),
    Check(u"simPrioWorkloadNonAGprocs",
          TranslateLater("Bei der Berechnung vom Arbeitsinhalt als Prio-Zuschlag für AG auch "
                         "Inhalt von Nicht-AG-Prozessen berücksichtigen")),
    Check(u"simPrioUseJobStructureHead",
          TranslateLater("Bei Projekten die Priorität aufgrund der Daten des "
                         "Projektstrukturkopfes und nicht des Projektes selbst berechnen")),
    Check(u"simPrioManualPrioAsDecimalPlaces",
          TranslateLater("Ganzzahlige Prio aus Datum ermitteln und Nachkommastellen aus man. "
                         "Zuschlag (deaktiviert andere Zuschläge!)")),
    Frame(TranslateLater("Einstellungen für manuell gesetzte Prioritäten")),
    Radio(u"simPrioManualSetSub",
          TranslateLater("Priorität der Primäraufträge auf Unteraufträge übertragen"),
          prioSubItems),
    Radio(u"simPrioManualSetCustomerSub",
          TranslateLater("Priorität der Kundenaufträge auf Primäraufträge übertragen"),
          prioSubItems),
};

// Differs from arrangeSuccItems in the last entry alone: predecessors lie before the arranged
// operation and are scheduled backward from it. Entry 0 leaves them where they are, and entry 1
// moves them only as far as overlaps require.
constexpr const char* arrangePredItems[] = {TranslateLater("unverändert lassen"),
                                            TranslateLater("Überschneidungen korrigieren"),
                                            TranslateLater("Komplett Rückwärtsterminieren")};
// The counterpart for successors, which are scheduled forward in entry 2. The numbers run in
// parallel with arrangePredItems, so the same number means the same degree of intervention on both
// sides; keep it so when adding a choice.
constexpr const char* arrangeSuccItems[] = {TranslateLater("unverändert lassen"),
                                            TranslateLater("Überschneidungen korrigieren"),
                                            TranslateLater("Komplett Vorwärtsterminieren")};
// The point in time arranging starts from: 0 the normal simulation start, 1 the end of the last
// operation clocked in, 2 the start of the first operation.
constexpr const char* arrangeStartItems[] = {TranslateLater("Normale Simulationsstartzeit"),
                                             TranslateLater("Ende des letzten angestempelten AG"),
                                             TranslateLater("Startzeit des ersten AG")};
// Entry 2 lies between the other two, limiting permanent arranging to resources of limited
// capacity, yet it comes last. The numbers therefore don't rise with the extent, and a comparison
// such as "at least 1" would not mean "more than entry 1".
constexpr const char* arrangePermanentItems[] = {
    TranslateLater("Nie"), TranslateLater("Immer"),
    TranslateLater("Für Ressourcen mit begrenzter Kapazität")};
// What happens to info processes of the project structure: 0 simulates them like others, 1 leaves
// them alone and without influence on the run, 2 moves them to their parent process once the
// simulation is done.
constexpr const char* jobInfoItems[] = {
    TranslateLater("Wie normale Prozesse simulieren"),
    TranslateLater("Unverändert lassen und keine Auswirkung auf Simulation"),
    TranslateLater("Nach der Simulation an übergeordneten Prozess heranziehen")};
// Shared by three groups: waiting time before an operation, transport time and idle time after it.
// Entry 2, the shift plan, is the case the check box simCalcTimeShiftUseRatio below those groups
// refers to, so that box has a meaning as soon as one of the three is set to it.
constexpr const char* timeModeItems[] = {
    TranslateLater("Kalendertage"), TranslateLater("Arbeitstage"), TranslateLater("Schichtplan")};
// Entry 1 determines the times once and then keeps them, while entry 2 determines them again
// before each simulation run.
constexpr const char* latestStartItems[] = {
    TranslateLater("nie"), TranslateLater("nur, wenn die Zeiten noch nicht ermittelt wurden"),
    TranslateLater("vor jedem Simulationslauf")};

// The limits count in the unit the box shows, and three boxes with different units share them:
// 100000 is 27 h 46 min 40 s for simShortEndDays, about 69 days for
// simSetupOptMatrixDefaultMinutes and about 4166 days for simSetupOptRecentDays. Narrowing the
// range for one of them narrows it for the others. The lower limit 0 rules out negative durations.
constexpr TviewerSettingBounds hoursOrMinutesBounds{0, 100000};
// The spin boxes without bounds of their own: any whole number of hours a day count holds.
constexpr TviewerSettingBounds anyHoursBounds{-1000000, 1000000};

// Some captions lean on the row above: "solchen Arbeitsgängen", "Auch nicht trennen" and "dieser
// Vorgänger" make sense only in this order, and the seconds box without a caption completes the
// check box ending in "...". Keys named for days but shown as "Stunden" pass a converter, so a new
// box of that kind needs one too; simShortEndDays has none despite its name.
// simCalcEarliestUseShift is the one check box here with a converter. The set-up frame holds
// details, while the box simSetupOpt itself is on the page of startDefaultsPage.
const TviewerSettingBinding moreSettingsPage[] = {
    Check(u"simBackwardKeepFixed",
          TranslateLater("Fixierungen bei Rückwärtsterminierung beachten")),
    Check(u"simDontMoveOrderProposal",
          TranslateLater("Bestellvorschläge nicht verschieben und bei frühester AG-Freigabe "
                         "deren Termin beachten")),
    Check(u"simForwardAfterBackwardSchedule",
          TranslateLater("Nach \"Rückwärtsterminierung für alle\" Vorwärtsterminierung für "
                         "Aufträge mit Start in der Vergangenheit")),
    Check(u"simIgnoreGroups", TranslateLater("Ressourcengruppen in Simulation nicht benutzen")),
    Check(u"simManualOverridesSync",
          TranslateLater(
              "Bei manueller Auftragsfreigabe Ergebnis aus Auftragssynchronisation ignorieren")),
    Check(u"simManualSubOrder",
          TranslateLater("Manuelle Auftragsfreigabe auch für Unteraufträge übernehmen (falls "
                         "keine eigene manuelle Freigabe)")),
    Check(u"simOpRatioSetup",
          TranslateLater("Leistungsgrad einer Ressource gilt auch für Rüstzeit")),
    Check(u"simRemoveInactiveBeginEnd",
          TranslateLater("Inaktiven Beginn/inaktives Ende eines Arbeitsgangs entfernen")),
    Check(u"simRemoveShortBeginEnd",
          TranslateLater("Aktive Phasen am Beginn oder Ende eines Arbeitsgangs entfernen, wenn "
                         "nicht länger als...")),
    // The key holds whole seconds.
    Spin(u"simShortEndDays", nullptr, hoursOrMinutesBounds, TranslateLater("Sekunden")),
    Frame(TranslateLater("Arrangieren")),
    Radio(u"simArrangePred", TranslateLater("Vorgänger"), arrangePredItems),
    Radio(u"simArrangeSucc", TranslateLater("Nachfolger"), arrangeSuccItems),
    Radio(u"simArrangeStart", TranslateLater("Startzeit für das Arrangieren"), arrangeStartItems),
    Radio(u"simArrangePermanent", TranslateLater("\"Ständiges Arrangieren\" benutzen"),
          arrangePermanentItems),
    Frame(TranslateLater("Arbeitsgänge nicht trennen")),
    Check(u"simDontSeparateWP",
          TranslateLater("Aufeinanderfolgene AG eines Auftrags, die auf gleicher Ressource sind, "
                         "nicht trennen")),
    Check(u"simIgnoreWaitTime",
          TranslateLater("Wartezeit bei solchen Arbeitsgängen nicht berücksichtigen")),
    Check(u"simDontSeparateWPResGroup",
          TranslateLater("Auch nicht trennen, wenn sie zu unterschiedlichen Ressourcen aus "
                         "gleicher Ressourcengruppe gehören")),
    Check(u"simDontSeparateWPplanMGR",
          TranslateLater(
              "Auch nicht trennen, wenn sie die selbe \"Planungs-Maschinengruppe\" haben")),
    Frame(TranslateLater("Paketbildung / Rüstoptimierung")),
    Check(u"simSetupOptKeepTr",
          TranslateLater("Bei Paketbildung die Rüstzeit nicht entfernen, falls die "
                         "Bearbeitungszeit 0 ist")),
    Check(u"simSetupOptNotParallel",
          TranslateLater("Bei Paketbildung eine Rüstgruppe nicht mehrmals parallel innerhalb "
                         "der alternativen Ressourcen zulassen")),
    Spin(u"simSetupOptRecentDays",
         TranslateLater("Wenn Rüstgruppe nicht mehr aktiv ist, für diese einen "
                        "Ressourcenwechsel verhindern für:"),
         hoursOrMinutesBounds, TranslateLater("Stunden"), &setupOptRecentHoursConverter),
    Check(u"simSetupOptAlwaysKeepTr",
          TranslateLater("Innerhalb eines Paketes die Rüstzeiten nie entfernen")),
    Check(
        u"simSetupOptUseResTr",
        TranslateLater("Zu Beginn eines neuen Paketes die Rüstzeit aus der Ressource übernehmen")),
    Check(u"simSetupOptUseItemNo",
          TranslateLater(
              "Artikelnr. statt Paket/Rüstgruppe als Kennzeichen für die Rüstoptimierung nutzen")),
    Spin(u"simSetupOptMatrixDefaultMinutes",
         TranslateLater("Wenn Rüstzeit aus einer Rüstmatrix gebildet werden soll und kein "
                        "Eintrag gefunden wird, setzen auf:"),
         hoursOrMinutesBounds, TranslateLater("Minuten")),
    Spin(u"simSetupOptMaxAGinGroup",
         TranslateLater("Max. Anzahl von AG in einer Gruppe zum Berechnen der Reihenfolge für "
                        "eine optimale Rüstzeit:"),
         {0, 10}),
    Check(u"simSetupOptCancelNoStartOrder",
          TranslateLater("Simulation abbrechen, wenn bei Arbeit mit Rüstmatrix in einer Gruppe "
                         "kein Startauftrag angegeben ist")),
    EndFrame(),
    Check(
        u"simDontStartOpByTools",
        TranslateLater("Start von Arbeitsgängen nie durch Fertigungsmittel/Werkzeuge initiieren")),
    Check(u"simProcUseWorkingDays",
          TranslateLater("Dauer/Wiederbeschaffungszeit von Nicht-AG-Prozessen (Bestellungen, "
                         "Umlagerungen) auf Arbeitstage-Basis")),
    Check(u"simFixSubcontractWithPurchaseOrder",
          TranslateLater("Lohnfertigungen mit Bestellungen auf das Datum der Bestellung setzen, "
                         "auch wenn Vorgänger noch nicht fertig")),
    Radio(u"simJobInfos", TranslateLater("Simulation von Info-Prozessen aus der Projektstruktur"),
          jobInfoItems),
    Check(u"simOrderSyncAllowIgnoreOp",
          TranslateLater("Kennzeichen \"einzelnen AG bei Auftragssynchronisation ignorieren\" "
                         "beachten")),
    Spin(u"simCriticalSupplyToleranceDays",
         TranslateLater("Toleranz für die Pünktlichkeit von Primäraufträgen bei der Auswertung "
                        "von kritischen Bestellungen:"),
         anyHoursBounds, TranslateLater("Stunden"), &criticalSupplyToleranceHoursConverter),
    Check(u"simCalcEarliestUseShift",
          TranslateLater("Die Berechnungen der Auftragssynchronisation auf Arbeits- statt "
                         "Kalendertagebasis durchführen"),
          &workingDaysShiftConverter),
    Check(u"simBackwardUnlimitedResourcesWhenSubOrders",
          TranslateLater("Vorgänger auf unbegrenzten Ressourcen an AG auf begrenzter Ressource "
                         "auch bei mehrstufigen Aufträgen ranziehen")),
    Check(u"simUnlimitedResourcesZeroizeTimes",
          TranslateLater(
              "Bearbeitungs- und Rüstzeit dieser Vorgänger während Simulation auf 0 setzen")),
    Spin(u"simDelayDaysOrdersWithSuborders",
         TranslateLater("Verspätete Freigabe von Aufträgen mit Unteraufträgen (0 = aus):"),
         anyHoursBounds, TranslateLater("Stunden"), &delayOrdersWithSubordersHoursConverter),
    Frame(TranslateLater("Zeiten vor und nach dem eigentlichen Arbeitsgang "
                         "(Warte-/Transport-/Liegezeiten)")),
    Radio(u"simCalcTimeModeWait", TranslateLater("Wartezeit (vor AG)"), timeModeItems),
    Radio(u"simCalcTimeModeTransport", TranslateLater("Transportzeit (nach AG)"), timeModeItems),
    Radio(u"simCalcTimeModeWaitAfter", TranslateLater("Liegezeit (nach AG)"), timeModeItems),
    Check(u"simCalcTimeShiftUseRatio",
          TranslateLater(
              "Bei Berechnungen mit Schichtplan den Leistungsgrad der Ressource des AG beachten")),
    EndFrame(),
    Check(u"simAllowSendAheadQty0",
          TranslateLater("Bei dynamischer Überlappung Übegabemenge/Weitergabemenge von 0 "
                         "zulassen (sonst mindestens 1)")),
    Radio(u"simBackwardForLatestStartTime",
          TranslateLater("Rückwärtsterminierung zur Ermittlung des spätesten theoretischen "
                         "AG-Start"),
          latestStartItems),
};

// simChangeProcCalcAmount is named after entry 0, recalculating the amount, and is bound through
// firstEntryTrueConverter. The order of the two texts is therefore part of the setting's meaning:
// swapped, each choice would stand for the opposite value.
constexpr const char* changeProcItems[] = {TranslateLater("AG-Menge neu berechnen"),
                                           TranslateLater("Einzelzeit neu berechnen")};
// Says how far neighbours are pulled towards grouped operations: 0 not at all, 1 without a limit,
// 2 up to the next limited resource, 3 within the same order. The last two are different limits,
// not steps of one scale.
constexpr const char* closeGapsItems[] = {TranslateLater("nie"), TranslateLater("immer"),
                                          TranslateLater("bis zur nächsten begrenzten Ressource"),
                                          TranslateLater("im selben Auftrag")};
// As with changeProcItems, the key simGroupSortNewAGbyStartTime names entry 0 and goes through the
// same converter, so sorting by start time has to stay first. A third choice would not fit a
// setting that answers yes or no.
constexpr const char* sortNewGroupItems[] = {TranslateLater("nach bisheriger Startzeit"),
                                             TranslateLater("nach Auftragsnummer")};

// The group simChangeProcCalcAmount has no caption and relies on its frame's title, which is why
// it must stay inside it. The last check box, simCloseGapsManuallyMoved, extends the choice made
// in simGroupCloseGaps to operations moved by hand, so that group has to be read first.
const TviewerSettingBinding manualChangesPage[] = {
    Frame(TranslateLater("Bei manueller Änderung der AG-Bearbeitungszeit")),
    Check(u"simChangeProcMoveSuccWP", TranslateLater("Nachfolgende AG/Aufträge verschieben")),
    Radio(u"simChangeProcCalcAmount", nullptr, changeProcItems, &firstEntryTrueConverter),
    EndFrame(),
    Check(u"simMilestoneBlockMove",
          TranslateLater("Prozesse mit Meilensteinen sind Grenzen für das manuelle Verschieben")),
    Check(u"simNoResChangeAfterMove",
          TranslateLater("Nach manuellem Verschieben auf andere Ressource keinen "
                         "Ressourcenwechsel mehr zulassen")),
    Check(u"simDontMoveOrder",
          TranslateLater("Beim manuellen Verschieben eines AG die anderen AG des Auftrags nicht "
                         "mitverschieben")),
    Check(u"simPastBlockMove",
          TranslateLater("Prozesse können nicht in die Vergangenheit verschoben werden")),
    Check(u"simPurchaseBlockMove",
          TranslateLater("(Bestätigte) Bestellungen sind Grenzen für das manuelle Verschieben")),
    Check(u"simFixBlockMove",
          TranslateLater("Fixierte Arbeitsgänge sind Grenzen für das manuelle Verschieben")),
    Check(u"simChangeSetupMoveSuccWP",
          TranslateLater("Bei manueller Änderung der AG-Rüstzeit die nachfolgenden AG/Aufträge "
                         "verschieben")),
    Check(u"simEarliestAGexeBlockMove",
          TranslateLater(
              "Frühester AG-Start/Materialbereitstellung ist Grenze für das manuelle Verschieben")),
    Check(u"simManualAdjustLFsupply",
          TranslateLater(
              "Bestellvorschläge von Lohnfertigungen nach dem manuellen verschieben Anpassen")),
    Frame(TranslateLater("Gruppieren")),
    Check(u"simGroupMultiChangeRes",
          TranslateLater("Wenn mehrere AG zusammen auf eine andere Ressource verschoben werden, "
                         "diese AG gruppieren")),
    Radio(u"simGroupCloseGaps",
          TranslateLater("Vorgänger/Nachfolger von gruppierten AG an diese heranziehen"),
          closeGapsItems),
    Radio(
        u"simGroupSortNewAGbyStartTime",
        TranslateLater("Sortieren der AG beim Erstellen einer neuen Gruppe in der Ressourcensicht"),
        sortNewGroupItems, &firstEntryTrueConverter),
    Check(u"simCloseGapsManuallyMoved",
          TranslateLater("Einstellung für das Heranziehen von Vorgänger/Nachfolger auch für alle "
                         "manuell verschobenen AG benutzen")),
};

// The first entry carries no bindings and serves as the heading of the group; it leaves the last
// value at its default, where the six others pass 1. A new simulation page needs its table above
// and an entry here, otherwise its controls belong to no page. Enabling rules address pages by
// path, so check them when a caption or the place of a page changes.
const TviewerSettingsPage simulationPages[] = {
    {TranslateLater("Simulation"), {}},
    {TranslateLater("Vorgaben zum Prog.-Start"), startDefaultsPage, 1},
    {TranslateLater("Fixierungen / Frozen Zone"), fixingsPage, 1},
    {TranslateLater("Termine"), datesPage, 1},
    {TranslateLater("Prioritäten"), prioritiesPage, 1},
    {TranslateLater("weitere Einstellungen"), moreSettingsPage, 1},
    {TranslateLater("Manuelle Änderungen"), manualChangesPage, 1},
};

} // namespace

// Gives read-only access to the pages in the order listed. The span owns nothing and points to a
// static array, so it stays valid while the program runs. Code that runs during the static
// initialisation of another source file should not call this, because C++ doesn't fix the order
// between files and the tables are const, not constexpr.
std::span<const TviewerSettingsPage> SimulationPages() {
    // The span takes its length from the array type, seven pages at present, so adding or removing
    // an entry needs no count to be adjusted.
    return simulationPages;
}

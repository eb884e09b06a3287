/*
 * Turns the property and mode enumerations into identifiers, translated captions and value kinds,
 * and turns identifiers back into enumeration values. Constant tables hold the facts, and static
 * assertions tie a table position to an ordinal, because later code subscripts the tables with the
 * enumeration value. Two sorts of lookup are built from the tables on first use: one TEnumNames
 * per enumeration, which ignores ASCII case, and one TCaptionIndex across the catalogues, which
 * does not. Captions stay German in the lookups and go through Translate on request. Separate from
 * all this are mutable globals: one user-index record per property kind and the hooks at the end.
 */
#include "foundation/properties/propertyCatalogue.h"

#include "foundation/fontSpec.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertyEntries.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QStringList>
#include <span>

namespace {

// One value of an enumeration: its identifier, for the three property catalogues the kind of
// value it shows, and for the catalogues and the modes its German caption (the translation
// catalogue's message id) and neutral wording.
using enum TviewerExportLineType;

// The trailing members have defaults so that a table row can stop early: a null caption means the
// value has no wording of its own, a null neutral means there is no shorter variant. The pointers
// refer to string literals, so entries can be copied and kept without any ownership concern.
template <class E> struct TCatalogueEntry {
    E value;
    const char* name;
    TviewerExportLineType kind = veltGeneric;
    const char* caption = nullptr;
    const char* neutral = nullptr;
};

// The tables list every value in declaration order; InDeclarationOrder proves at compile time
// that entry i is the value with ordinal i and that none is missing.
template <class E, std::size_t N>
constexpr bool InDeclarationOrder(const TCatalogueEntry<E> (&table)[N], E last) {
    // Compares position with ordinal. If the rows for ordinals 3 and 4 changed places,
    // table[3].value would convert to 4 and the check would fail at i = 3.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].value) != i)
            return false;
    // The loop alone would accept a table that stops too early, so the length is compared as well:
    // timeModes has 6 rows and its last value has ordinal 5, hence 6 == 5 + 1. The result is only
    // as good as the last value passed in: an enumerator appended behind it goes unnoticed until
    // the assertion names the new one.
    return N == static_cast<std::size_t>(last) + 1;
}

// The id serves twice, as the enumerator and, through #id, as its text, so renaming an enumerator
// also changes the identifier that EnumName writes and NameToEnum accepts. The kind is pasted onto
// velt, so Time becomes veltTime. __VA_OPT__ adds the comma only if a caption follows;
// vepAGuserDefined therefore expands to three initialisers and keeps a null caption.
#define AG(id, kind, ...)                                                                          \
    { TviewerExportPropertyAG::id, #id, velt##kind __VA_OPT__(, ) __VA_ARGS__ }
// The second column is what BuiltInLineType reports, for example veltTime for vepAGstartTime at
// ordinal 4. The caption is a message id, so editing its German text also changes the key under
// which translations are looked up.
constexpr TCatalogueEntry<TviewerExportPropertyAG> propertiesAG[] = {
    AG(vepAGoriginalID, Generic, TranslateLater("AG-Original-ID")),
    AG(vepAGID, Generic, TranslateLater("AG-ID intern")),
    AG(vepAGname, Generic, TranslateLater("AG-Bezeichnung")),
    AG(vepAGshortName, Generic, TranslateLater("AG-Kurzname")),
    AG(vepAGstartTime, Time, TranslateLater("AG-Startzeit")),
    AG(vepAGstopTime, Time, TranslateLater("AG-Stopzeit")),
    AG(vepAGmanualEdit, Generic, TranslateLater("AG manuell verändert")),
    AG(vepAGstartWaiting, Time, TranslateLater("Start Wartezeit vor AG")),
    AG(vepAGstartWaitingPlanned, Time,
       TranslateLater("Start Wartezeit vor AG inkl. geplanter Wartezeit")),
    AG(vepAGstopWaiting, Time, TranslateLater("Stop Wartezeit vor AG")),
    AG(vepAGstopTL, Generic, TranslateLater("AG-Stopzeit nach Transport-/Liegezeit")),
    AG(vepAGnettoWaiting, Duration, TranslateLater("Netto-Wartezeit vor AG")),
    AG(vepAGnettoWaitingPlanned, Duration,
       TranslateLater("Netto-Wartezeit vor AG inkl. geplanter Wartezeit")),
    AG(vepAGbruttoWaiting, Generic, TranslateLater("Brutto-Wartezeit vor AG")),
    AG(vepAGte, Duration, TranslateLater("AG-Fertigungszeit")),
    AG(vepAGtr, Duration, TranslateLater("AG-Rüstzeit")),
    AG(vepAGsingleTime, Duration, TranslateLater("AG-Einzelzeit")),
    AG(vepAGtotalTime, Duration, TranslateLater("AG-Gesamtzeit")),
    AG(vepAGprocessWaiting, Generic, TranslateLater("Wartezeit vor AG (Sek.)")),
    AG(vepAGliegezeit, Duration, TranslateLater("Prozessbedingte Liegezeit / Transportzeit")),
    AG(vepAGbufferTime, Generic, TranslateLater("AG-Pufferzeit")),
    AG(vepAGstarted, Time, TranslateLater("AG angefangen")),
    AG(vepAGamount, Generic, TranslateLater("AG-Menge")),
    AG(vepAGremainAmount, Generic, TranslateLater("AG-offene Menge")),
    AG(vepAGpredecessors, Generic, TranslateLater("Anzahl der Vorgänger-AG")),
    AG(vepAGResOrderPrio, Generic, TranslateLater("AG-Reihenfolgepriorität auf der Ressource")),
    AG(vepAGseqIs, Generic, TranslateLater("AG-Ist-Reihenfolge auf Ressource")),
    AG(vepAGSeqDiff, Generic, TranslateLater("AG Abweichung Ist/Prio-Reihenfolge")),
    AG(vepAGsetupGroup, Generic, TranslateLater("AG-Paket / Rüstgruppe")),
    AG(vepAGinAllocList, Generic, TranslateLater("AG ist in Maschinenbelegliste")),
    AG(vepAGteTotal, Generic, TranslateLater("AG-ursprüngliche Fertigungszeit")),
    AG(vepAGResPreSim, Generic, TranslateLater("AG-Ressource vor Simulation")),
    AG(vepAGPostiontext, Generic, TranslateLater("AG-Positionstext")),
    AG(vepAGfix, Generic, TranslateLater("AG fixiert")),
    AG(vepAGpositionsnr, Generic, TranslateLater("AG-Positionsnr.")),
    AG(vepAGupperResID, Generic, TranslateLater("AG-Übergeordnete Ressource")),
    AG(vepAGremainDays, Generic, TranslateLater("AG-Resttage")),
    AG(vepAGprio, Generic, TranslateLater("AG-berechnete Prioritätszahl")),
    AG(vepAGprioTime, Time, TranslateLater("AG-Prioritätszahl als Datum/Uhrzeit")),
    AG(vepAGmanualPrio, Generic, TranslateLater("Manueller Prioritätszuschlag für diesen AG")),
    AG(vepAGallowChangeRes, Generic, TranslateLater("AG-Typ des zulässigen Ressourcenwechsels")),
    AG(vepAGasNr, Generic, TranslateLater("AG-Arbeitsschein-Nr.")),
    AG(vepAGhasOverlap, Generic, TranslateLater("AG erlaubt Überlappung")),
    AG(vepAGsetupValues, Generic, TranslateLater("AG-Rüsteigenschaften")),
    AG(vepAGignoreShifts, Generic, TranslateLater("AG-Schichtplan ignorieren")),
    AG(vepAGvolumeNeed, Generic, TranslateLater("AG-Volumenbedarf")),
    AG(vepAGuserComment, Generic, TranslateLater("AG-Kommentar")),
    AG(vepAGsecResName, Generic, TranslateLater("Name 2. Ressource des AG")),
    AG(vepAGsecResNo, Generic, TranslateLater("Nr. 2. Ressource des AG")),
    AG(vepAGsecResIDonlyMachine, Generic,
       TranslateLater("ID 2. Ressource des AG (nur für Maschinen)")),
    AG(vepAGFirstTimePlannedToday, Time,
       TranslateLater("Datum als AG zum 1. Mal \"heute\" geplant war")),
    AG(vepAGFirstTimeTodayNoPred, Time,
       TranslateLater("Datum der ersten Planung \"heute\" ohne Vorgänger")),
    AG(vepAGgroupID, Generic, TranslateLater("lfd. Nr. der Gruppe des AG")),
    AG(vepAGgroupUniqueID, Generic, TranslateLater("Gruppen-ID des AG")),
    AG(vepAGgroupLeadTime, Generic, TranslateLater("Durchlaufzeit der Gruppe")),
    AG(vepAGRequirementsOnStock, Generic, TranslateLater("Materialbedarf des AG auf Lager")),
    AG(vepAGPercentDone, Generic, TranslateLater("AG-Fertigstellungsgrad")),
    AG(vepAGSetupCosts, Duration, TranslateLater("Rüstkosten aus Simulation")),
    AG(vepAGTheoreticalLatestStart, Time, TranslateLater("spätester theoretischer Start des AG")),
    AG(vepAGunattendedShift, Generic, TranslateLater("Mannlose Schicht")),
    AG(vepAGuserDefined, Generic),
};
#undef AG
// A new property has to go in at the same position in the enumeration and in the table, ahead of
// vepAGuserDefined. Adding a row behind it makes the length one too large and stops the build.
static_assert(InDeclarationOrder(propertiesAG, TviewerExportPropertyAG::vepAGuserDefined));

// Works like AG, but rows here may pass two texts: the first fills caption and the second neutral.
// ORDER(vepOrderNr, Generic, ...) thus yields "Auftragsnr." and "Nr.".
#define ORDER(id, kind, ...)                                                                       \
    { TviewerExportPropertyOrder::id, #id, velt##kind __VA_OPT__(, ) __VA_ARGS__ }
// This is the one table whose rows carry neutral wording, the short form without the word for the
// order in front. A row without it is still valid, since PropertyCaption then falls back to the
// full caption.
constexpr TCatalogueEntry<TviewerExportPropertyOrder> propertiesOrder[] = {
    ORDER(vepOrderOriginalID, Generic, TranslateLater("Auftrag-Original-ID"),
          TranslateLater("Original-ID")),
    ORDER(vepOrderID, Generic, TranslateLater("Auftrag-ID intern"), TranslateLater("ID intern")),
    ORDER(vepOrderDescription, Generic, TranslateLater("Auftragsbeschreibung"),
          TranslateLater("Beschreibung")),
    ORDER(vepOrderShortDescription, Generic, TranslateLater("Auftrag-Suchwort"),
          TranslateLater("Suchwort")),
    ORDER(vepOrderStartTime, Time, TranslateLater("Auftrag-Startzeit (Ist)"),
          TranslateLater("Startzeit (Ist)")),
    ORDER(vepOrderStopTime, Time, TranslateLater("Auftrag-Stopzeit (Ist)"),
          TranslateLater("Stopzeit (Ist)")),
    ORDER(vepOrderPlannedStartTime, Time, TranslateLater("Auftrag-Planstart"),
          TranslateLater("ursprüngliche Startzeit")),
    ORDER(vepOrderPlannedStopTime, Time, TranslateLater("Auftrag-Planende"),
          TranslateLater("ursprüngliche Stopzeit")),
    ORDER(vepOrderOldStopTime, Generic, TranslateLater("Auftrag-Stoppzeit vor Simulation (Ist)")),
    ORDER(vepOrderDesiredDate, Time, TranslateLater("Wunschtermin/Zieltermin")),
    ORDER(vepOrderEarliestDate, Time, TranslateLater("Frühester Termin")),
    ORDER(vepOrderDeliveryDate, Time, TranslateLater("Lieferdatum / Prio-Termin")),
    ORDER(vepOrderCompareDate, Time, TranslateLater("Vergleichstermin")),
    ORDER(vepOrderDelay, Duration, TranslateLater("Verspätung")),
    ORDER(vepOrderManualEdit, Generic, TranslateLater("Auftrag manuell verändert")),
    ORDER(vepOrderFix, Generic, TranslateLater("Auftrag fixiert")),
    ORDER(vepOrderSoftFix, Generic, TranslateLater("Auftrag weich fixiert")),
    ORDER(vepOrderManualPrio, Generic, TranslateLater("manuelle Auftragspriorität")),
    ORDER(vepOrderAutoPrio, Generic, TranslateLater("automatische Auftragspriorität")),
    ORDER(vepOrderNr, Generic, TranslateLater("Auftragsnr."), TranslateLater("Nr.")),
    ORDER(vepOrderBANr, Generic, TranslateLater("BA-Nr.")),
    ORDER(vepOrderVariantcode, Generic, TranslateLater("Auftrag-Variantencode")),
    ORDER(vepOrderLineNo, Generic, TranslateLater("Zeilennr.")),
    ORDER(vepOrderPrimaryOrderNr, Generic, TranslateLater("Primärauftragsnr.")),
    ORDER(vepOrderProjectNo, Generic, TranslateLater("Auftrag-Projektnr.")),
    ORDER(vepOrderJobStructureNo, Generic, TranslateLater("Auftrag-Projektstrukturnr.")),
    ORDER(vepOrderCustomerName, Generic, TranslateLater("Kundenname")),
    ORDER(vepOrderCustomerShortName, Generic, TranslateLater("Kunden-Suchwort")),
    ORDER(vepOrderCustomerNr, Generic, TranslateLater("Kundennr.")),
    ORDER(vepOrderCustomerColor, Generic, TranslateLater("Kundenfarbe")),
    ORDER(vepOrderCustomerPrio, Generic, TranslateLater("manuelle Kundenpriorität")),
    ORDER(vepOrderArticleName, Generic, TranslateLater("Artikel-/Material-Bezeichnung")),
    ORDER(vepOrderArticleShortName, Generic, TranslateLater("Artikel-/Material-Suchwort")),
    ORDER(vepOrderArticleNr, Generic, TranslateLater("Artikel-/Material-Nr.")),
    ORDER(vepOrderArticlePrio, Generic, TranslateLater("manuelle Artikelpriorität")),
    ORDER(vepOrderArticleDepName, Generic, TranslateLater("Artikel-Abteilung")),
    ORDER(vepOrderDiffOldNewStop, Duration,
          TranslateLater("Unterschied Auftrag-Stopp-Zeit vor/nach Simulation")),
    ORDER(vepOrderAmount, Generic, TranslateLater("Auftragsmenge"), TranslateLater("Menge")),
    ORDER(vepOrderOpenAmount, Generic, TranslateLater("offene Auftragsmenge"),
          TranslateLater("Offene Menge")),
    ORDER(vepOrderNetOpenAmount, Generic,
          TranslateLater("offene Netto-Auftragsmenge (abzgl. Ausschuss)")),
    ORDER(vepOrderPossibleAmount, Generic,
          TranslateLater("durch Unteraufträge gedeckte Netto-Auftragsmenge")),
    ORDER(vepOrderLotName, Generic, TranslateLater("Losbezeichnung")),
    ORDER(vepOrderStarted, Generic, TranslateLater("Auftrag angefangen")),
    ORDER(vepOrderLatestSupply, Generic,
          TranslateLater("Späteste Lieferung benötigter Bestellung")),
    ORDER(vepOrderLatestSupplyID, Generic, TranslateLater("Späteste Bestellung - ID")),
    ORDER(vepOrderLatestSupplyArticleName, Generic,
          TranslateLater("Späteste Bestellung - Artikelbez.")),
    ORDER(vepOrderBreakpoint, Generic, TranslateLater("AG/Auftrag mit Haltepunkt")),
    ORDER(vepOrderIsBA, Generic, TranslateLater("Auftrag ist BA / FAUF")),
    ORDER(vepOrderDisponent, Generic, TranslateLater("Auftrags-Disponent")),
    ORDER(vepOrderIsConfirmed, Generic, TranslateLater("Auftrag bestätigt")),
    ORDER(vepOrderIsOffer, Generic, TranslateLater("Auftrag ist Angebot")),
    ORDER(vepOrderIsCallOrder, Generic, TranslateLater("Auftrag gehört zu Abrufauftrag")),
    ORDER(vepOrderHasCustomerorder, Generic,
          TranslateLater("Fertigungsauftrag gehört zu Kundenaufträgen")),
    ORDER(vepOrderIsPrimary, Generic, TranslateLater("Auftrag ist Primärauftrag"),
          TranslateLater("Ist Primärprozess")),
    ORDER(vepOrderEarliestExeManual, Time,
          TranslateLater("manuell gesetzte frühesten Auftragsstart")),
    ORDER(vepOrderEarliestExeReason, Generic, TranslateLater("Grund für frühesten Auftragsstart")),
    ORDER(vepOrderEarliestExeEffectively, Generic,
          TranslateLater("tatsächlicher frühesten Auftragsstart")),
    ORDER(vepOrderCreateDate, Generic, TranslateLater("Kundenauftrag-Erstellungsdatum")),
    ORDER(vepOrderDemandCoverage, Generic,
          TranslateLater("Bedarfsdeckung des übergeordneten Auftrags")),
    ORDER(vepOrderWorkload, Generic, TranslateLater("Auftrag-Arbeitsinhalt")),
    ORDER(vepOrderCountOpenWP, Generic, TranslateLater("Anzahl offener AG")),
    ORDER(vepOrderStatusNr, Generic, TranslateLater("Auftragsstatus-Nr.")),
    ORDER(vepOrderStatusID, Generic, TranslateLater("Auftragsstatus-ID")),
    ORDER(vepOrderStatusShortName, Generic, TranslateLater("Auftragstatus-Name/Nr.")),
    ORDER(vepOrderStatusName, Generic, TranslateLater("Auftragstatus-Beschreibung")),
    ORDER(vepOrderDynamicOverlap, Generic, TranslateLater("Dynamische Überlappung für Auftrag")),
    ORDER(vepOrderMandant, Generic, TranslateLater("Auftrag-Mandant"), TranslateLater("Mandant")),
    ORDER(vepOrderIgnoreBlock, Generic, TranslateLater("Auftrag-Verschiebe-Blockaden ignorieren")),
    ORDER(vepOrderRoughPlanningDone, Generic, TranslateLater("Auftrag-Grobplanung erledigt")),
    ORDER(vepOrderIsSetup, Generic, TranslateLater("Rüstauftrag")),
    ORDER(vepOrderStartSetup, Generic, TranslateLater("Startauftrag für Rüstoptimierung")),
    ORDER(vepOrderHasAltProdList, Generic, TranslateLater("Alternative Fertigungsliste vorhanden")),
    ORDER(vepOrderHeadID, Generic, TranslateLater("ID des Auftragskopfs")),
    ORDER(vepOrderUserComment, Generic, TranslateLater("Auftrag-Kommentar")),
    ORDER(vepOrderActiveFormcombi, Generic, TranslateLater("aktuelle Formkombination")),
    ORDER(vepOrderSortNo, Generic, TranslateLater("Auftrag-Sortiernummer"),
          TranslateLater("Auftrag-Sortiernummer")),
    ORDER(vepOrderRequirementsOnStock, Generic,
          TranslateLater("Materialbedarf für alle AG des Auftrags auf Lager")),
    ORDER(vepOrderUserDefined, Generic),
};
#undef ORDER
// KindOf subscripts this table with a plain integer ordinal, so a misplaced row would silently
// give a property the kind of its neighbour; the assertion turns that into a build error.
static_assert(InDeclarationOrder(propertiesOrder, TviewerExportPropertyOrder::vepOrderUserDefined));

#define RES(id, kind, ...)                                                                         \
    { TviewerExportPropertyResource::id, #id, velt##kind __VA_OPT__(, ) __VA_ARGS__ }
// Identifiers here start with vepRes, those of the other export tables with vepAG and vepOrder.
// TCaptionIndex puts all of them in one map, so an identifier must be unique across the tables and
// not just within its own.
constexpr TCatalogueEntry<TviewerExportPropertyResource> propertiesResource[] = {
    RES(vepResOriginalID, Generic, TranslateLater("Ressource-Original-ID")),
    RES(vepResID, Generic, TranslateLater("Ressource-ID intern")),
    RES(vepResName, Generic, TranslateLater("Ressourcenbezeichnung")),
    RES(vepResShortName, Generic, TranslateLater("Ressourcen-Suchwort")),
    RES(vepResNo, Generic, TranslateLater("Ressourcennr.")),
    RES(vepResGroupName, Generic, TranslateLater("Ressourcengruppenname")),
    RES(vepResGroupID, Generic, TranslateLater("Ressourcengruppe-Original-ID")),
    RES(vepResDepName, Generic, TranslateLater("Ressourcen-Abteilung")),
    RES(vepResDepID, Generic, TranslateLater("Ressourcen-Abteilungs-ID")),
    RES(vepResBusUnit, Generic, TranslateLater("Ressourcen-Geschäftsbereich")),
    RES(vepResCapa, Generic, TranslateLater("Anzahl Kapazitätsstellen der Ressource")),
    RES(vepResDisplayNo, Generic, TranslateLater("Ressourcen-Anzeigereihenfolge")),
    RES(vepResOpRatio, Generic, TranslateLater("Ressourcen-Leistungsgrad")),
    RES(vepResShiftQuantity, Generic, TranslateLater("Ressourcen-Standard-Schichtanzahl")),
    RES(vepResShiftLength, Duration, TranslateLater("Standard-Schichtlänge")),
    RES(vepResMDE, Generic, TranslateLater("Ressource-MDE-Status")),
    RES(vepResMandant, Generic, TranslateLater("Ressourcen-Mandant")),
    RES(vepResShortAndLongName, Generic, TranslateLater("Ressourcen-Kurzname und -Name")),
    RES(vepResTr, Duration, TranslateLater("Ressourcen-Rüstzeit")),
    RES(vepResMinPackageRange, Duration, TranslateLater("Mindestpaketlänge")),
    RES(vepResSetupTimes, Generic, TranslateLater("Ressourcen-Rüsteigenschaften")),
    RES(vepResWantCompleteAGactive, Generic,
        TranslateLater("AG sollen möglichst vor Schichtende abgeschlossen sein")),
    RES(vepResCompleteTolerance, Duration,
        TranslateLater("Toleranz zum Abschließen von AG vor Schichtende")),
    RES(vepResIsProject, Generic, TranslateLater("Ressource aus Projektdaten")),
    RES(vepResUserComment, Generic, TranslateLater("Ressource-Kommentar")),
    RES(vepResUserDefined, Generic),
};
#undef RES
static_assert(InDeclarationOrder(propertiesResource,
                                 TviewerExportPropertyResource::vepResUserDefined));

// An entry without a caption (other than vfpUserDefined) shows the caption of its export twin,
// the identifier with "vep" in place of "vfp".
#define FILTER(id, ...)                                                                            \
    { TviewerFilterProperty::id, #id, veltGeneric __VA_OPT__(, ) __VA_ARGS__ }
// The row order carries meaning beyond the ordinals: properties up to vfpDelay belong to orders,
// those after it up to vfpDepartment to resources, the rest to the AG group, and
// FilterPropertyGroup relies on these borders. As an example of a borrowed caption, vfpOrderNr has
// none and shows "Auftragsnr." from vepOrderNr. A caption given here wins over the twin's, as with
// vfpOrderIsBA, whose text differs from that of vepOrderIsBA.
constexpr TCatalogueEntry<TviewerFilterProperty> filterProperties[] = {
    FILTER(vfpCustomerName, TranslateLater("Kundenname")),
    FILTER(vfpOrderCustomerShortName),
    FILTER(vfpCustomerNr, TranslateLater("Kundennr.")),
    FILTER(vfpCustomerPrio, TranslateLater("Kundenpriorität")),
    FILTER(vfpOrderDescription),
    FILTER(vfpOrderNr),
    FILTER(vfpOrderStartTime),
    FILTER(vfpOrderStopTime),
    FILTER(vfpOrderFix),
    FILTER(vfpLotName, TranslateLater("Losbezeichnung")),
    FILTER(vfpPrimaryOrderNr, TranslateLater("Primärauftragsnr.")),
    FILTER(vfpOrderProjectNo),
    FILTER(vfpJobStructureNo, TranslateLater("Auftrag-Projektstrukturnr.")),
    FILTER(vfpOrderPrio, TranslateLater("manuelle Auftragspriorität")),
    FILTER(vfpOrderOriginalID),
    FILTER(vfpArticleNr, TranslateLater("Artikel-/Material-Nr.")),
    FILTER(vfpArticleName, TranslateLater("Artikel-/Material-Bezeichnung")),
    FILTER(vfpArticleShortName, TranslateLater("Artikel-/Material-Suchwort")),
    FILTER(vfpArticleDepName, TranslateLater("Artikel-Abteilung")),
    FILTER(vfpOrderDisponent),
    FILTER(vfpOrderAmount),
    FILTER(vfpOrderStarted),
    FILTER(vfpOrderIsConfirmed),
    FILTER(vfpOrderIsOffer),
    FILTER(vfpOrderIsBA, TranslateLater("Auftrag ist BA")),
    FILTER(vfpOrderStatusShortName),
    FILTER(vfpOrderHasCustomerorder),
    FILTER(vfpPrimaryHasCustomerOrder,
           TranslateLater("Primärauftrag des Fertigungsauftrags gehört zu Kundenauftrag")),
    FILTER(vfpOrderIsPrimary),
    FILTER(vfpOrderEarliestExeSupply, TranslateLater("Frühester Auftragsstart durch Bestellung")),
    FILTER(vfpOrderDemandNotSatisfied, TranslateLater("Bedarf des Auftrags nicht gedeckt")),
    FILTER(vfpDeliveryDate, TranslateLater("Lieferdatum / Prio-Termin")),
    FILTER(vfpOrderCompareDate),
    FILTER(vfpOrderIsCallOrder),
    FILTER(vfpOrderWaitForSubProc, TranslateLater("Auftrag wartet auf Bestellung/Umlagerung")),
    FILTER(vfpPrimaryOrderWithCriticalSupply,
           TranslateLater("Primärauftrag hat kritische Bestellungen")),
    FILTER(vfpOrderRequirementsOnStock),
    FILTER(vfpDelay, TranslateLater("Verspätung")),
    FILTER(vfpResourceNr, TranslateLater("Ressourcennr.")),
    FILTER(vfpResourceName, TranslateLater("Ressourcenbezeichnung")),
    FILTER(vfpResourceShortName, TranslateLater("Ressourcen-Suchwort")),
    FILTER(vfpResourceOriginalID, TranslateLater("Ressource-Original-ID")),
    FILTER(vfpRessourceGroupID, TranslateLater("Ressourcengruppe-Original-ID")),
    FILTER(vfpRessourceGroupName, TranslateLater("Ressourcengruppenname")),
    FILTER(vfpResourceBusUnit, TranslateLater("Ressourcen-Geschäftsbereich")),
    FILTER(vfpResDepID),
    FILTER(vfpDepartment, TranslateLater("Ressourcen-Abteilung")),
    FILTER(vfpHasAGbreakpoint, TranslateLater("AG/Auftrag mit Haltepunkt")),
    FILTER(vfpAGfix),
    FILTER(vfpAGstartTime),
    FILTER(vfpAGstopTime),
    FILTER(vfpAGte, TranslateLater("AG-Bearbeitungszeit (Minuten)")),
    FILTER(vfpAGtr, TranslateLater("AG-Rüstzeit (Minuten)")),
    FILTER(vfpAGinMBL, TranslateLater("AG ist in Maschinenbelegliste")),
    FILTER(vfpAGoriginalID),
    FILTER(vfpAGname),
    FILTER(vfpAGqueueTime, TranslateLater("AG-Warteschlangenzeit (Minuten)")),
    FILTER(vfpAGwaitForSubProc, TranslateLater("AG wartet auf Bestellung/Umlagerung")),
    FILTER(vfpAGsetupGroup),
    FILTER(vfpAGFirstTimePlannedToday),
    FILTER(vfpAGFirstTimeTodayNoPred),
    FILTER(vfpAGRequirementsOnStock),
    FILTER(vfpUserDefined),
};
#undef FILTER
// A filter property added at its proper place inside a group needs a row at the same position
// here; otherwise names and captions from that point on would belong to the wrong values.
static_assert(InDeclarationOrder(filterProperties, TviewerFilterProperty::vfpUserDefined));

// Shared by several enumerations, so the type is a parameter. The kind is fixed to veltGeneric
// because KindOf is used just for the three export property tables and never reads it from these.
#define ENTRY(type, id, ...)                                                                       \
    { type::id, #id, veltGeneric __VA_OPT__(, ) __VA_ARGS__ }
// TimeModeCaption reads this table directly by ordinal, without going through TCaptionIndex, so
// these captions cannot be found by identifier with PropertyCaption.
constexpr TCatalogueEntry<TviewerExportTimeMode> timeModes[] = {
    ENTRY(TviewerExportTimeMode, vetmTimestamp, TranslateLater("Zeitstempel")),
    ENTRY(TviewerExportTimeMode, vetmReadableString, TranslateLater("normaler Datums/Zeit-Text")),
    ENTRY(TviewerExportTimeMode, vetmDateOnly, TranslateLater("nur Datum")),
    ENTRY(TviewerExportTimeMode, vetmTimeOnly, TranslateLater("nur Uhrzeit")),
    ENTRY(TviewerExportTimeMode, vetmWeekAndYear, TranslateLater("Kalenderwoche / Jahr")),
    ENTRY(TviewerExportTimeMode, vetmMonthAndYear, TranslateLater("Monat / Jahr")),
};
// Also guards the unchecked subscript in TimeModeCaption: with the table complete, each enumerator
// up to vetmMonthAndYear has a row.
static_assert(InDeclarationOrder(timeModes, TviewerExportTimeMode::vetmMonthAndYear));

// Read by ordinal in DurationUnitCaption. The identifiers follow the enumerators letter for
// letter, so the text belonging to the first row is "vedmSeond".
constexpr TCatalogueEntry<TviewerExportDurationMode> durationModes[] = {
    ENTRY(TviewerExportDurationMode, vedmSeond, TranslateLater("Sek.")),
    ENTRY(TviewerExportDurationMode, vedmMinute, TranslateLater("Min.")),
    ENTRY(TviewerExportDurationMode, vedmHour, TranslateLater("Std.")),
    ENTRY(TviewerExportDurationMode, vedmDay, TranslateLater("Tage")),
    ENTRY(TviewerExportDurationMode, vedmWeek, TranslateLater("Wochen")),
};
static_assert(InDeclarationOrder(durationModes, TviewerExportDurationMode::vedmWeek));

// Rows without captions: this table and the two after it are used solely to convert between values
// and identifiers.
constexpr TCatalogueEntry<TviewerRangeType> rangeTypes[] = {
    ENTRY(TviewerRangeType, vrtLines), ENTRY(TviewerRangeType, vrtPages),
    ENTRY(TviewerRangeType, vrtDays),  ENTRY(TviewerRangeType, vrtHours),
    ENTRY(TviewerRangeType, vrtDate),
};
static_assert(InDeclarationOrder(rangeTypes, TviewerRangeType::vrtDate));

constexpr TCatalogueEntry<TviewerLineHeightType> lineHeightTypes[] = {
    ENTRY(TviewerLineHeightType, vlhExact),
    ENTRY(TviewerLineHeightType, vlhMinimum),
    ENTRY(TviewerLineHeightType, vlhMaximum),
};
static_assert(InDeclarationOrder(lineHeightTypes, TviewerLineHeightType::vlhMaximum));

constexpr TCatalogueEntry<TviewerPropType> propTypes[] = {
    ENTRY(TviewerPropType, ptAG),
    ENTRY(TviewerPropType, ptOrder),
    ENTRY(TviewerPropType, ptResource),
    ENTRY(TviewerPropType, ptFilterGeneric),
};
static_assert(InDeclarationOrder(propTypes, TviewerPropType::ptFilterGeneric));
#undef ENTRY

// Declared without a body on purpose of the design: only the specialisations below supply a table,
// so using an enumeration that has none fails to build instead of yielding an empty list. The
// specialisations take no arguments and are told apart by the E deduced from their return type.
// The spans view arrays that live as long as the program, so they may be stored freely.
template <class E> std::span<const TCatalogueEntry<E>> EntriesOf();
template <> std::span<const TCatalogueEntry<TviewerExportPropertyAG>> EntriesOf() {
    return propertiesAG;
}
template <> std::span<const TCatalogueEntry<TviewerExportPropertyOrder>> EntriesOf() {
    return propertiesOrder;
}
template <> std::span<const TCatalogueEntry<TviewerExportPropertyResource>> EntriesOf() {
    return propertiesResource;
}
template <> std::span<const TCatalogueEntry<TviewerFilterProperty>> EntriesOf() {
    return filterProperties;
}
template <> std::span<const TCatalogueEntry<TviewerExportTimeMode>> EntriesOf() {
    return timeModes;
}
template <> std::span<const TCatalogueEntry<TviewerExportDurationMode>> EntriesOf() {
    return durationModes;
}
template <> std::span<const TCatalogueEntry<TviewerRangeType>> EntriesOf() {
    return rangeTypes;
}
template <> std::span<const TCatalogueEntry<TviewerLineHeightType>> EntriesOf() {
    return lineHeightTypes;
}
template <> std::span<const TCatalogueEntry<TviewerPropType>> EntriesOf() {
    return propTypes;
}

// Identifiers are ASCII; lowering only ASCII letters keeps other characters (such as the
// Kelvin sign, which Unicode lowers to "k") from matching an identifier.
QString AsciiLower(const QString& text) {
    // The copy shares its characters with text until the loop asks for writable access and
    // detaches it, so the caller's string stays unchanged.
    QString lower = text;
    // Adds 32 to the 26 capital letters and leaves other characters alone, so the length never
    // changes: "vepAGID" becomes "vepagid".
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return lower;
}

// The identifiers of one enumeration, by ordinal and by lower-cased identifier.
template <class E> class TEnumNames {
public:
    // Fills both containers in one pass. Appending in table order is what makes the list position
    // equal to the ordinal, which the static assertions on the tables guarantee.
    explicit TEnumNames(std::span<const TCatalogueEntry<E>> entries) {
        names_.reserve(static_cast<qsizetype>(entries.size()));
        byLowerName_.reserve(static_cast<qsizetype>(entries.size()));
        for (const TCatalogueEntry<E>& entry : entries) {
            names_.append(QString::fromLatin1(entry.name));
            // Inserting an existing key replaces its value, so two identifiers of one enumeration
            // must differ in more than letter case; otherwise the earlier one could no longer be
            // found by name.
            byLowerName_.insert(AsciiLower(names_.last()), entry.value);
        }
    }

    // The value must be one that has a row: at() does not report a bad index to the caller, it
    // merely asserts in debug builds. The reference points into names_ and stays valid as long as
    // this object.
    const QString& Name(E value) const { return names_.at(static_cast<qsizetype>(value)); }
    // Lowers the argument the same way as the stored keys, so "VEPAGID" finds vepAGID. Unknown
    // text, the empty string included, gives noEnumValue<E>. Nothing is trimmed, so a leading
    // space prevents a match.
    E Value(const QString& name) const {
        return byLowerName_.value(AsciiLower(name), noEnumValue<E>);
    }

private:
    // Indexed by ordinal, with the original spelling kept for output.
    QStringList names_;
    // Keys have gone through AsciiLower; a lookup that skips this step misses any identifier
    // containing a capital.
    QHash<QString, E> byLowerName_;
};

// Keeps one lookup per enumeration, built at the first call and not changed afterwards; the
// language ensures a single initialisation even if several threads arrive together. The tables are
// constants, so calling this from another file's static initialiser works too.
template <class E> const TEnumNames<E>& NamesOf() {
    static const TEnumNames<E> names(EntriesOf<E>());
    return names;
}

// An empty caption stands for "not found", an empty neutral for "no neutral wording". Both are
// untranslated message ids.
struct TCaption {
    QString caption;
    QString neutral;
};

// The German captions of the four catalogues by exact identifier, filter twins resolved.
class TCaptionIndex {
public:
    // The filter table has to come last. Its rows without a caption are resolved by looking up
    // their export twin in the map filled so far; added earlier, they would find nothing and
    // silently be left without a caption.
    TCaptionIndex() {
        AddAll(EntriesOf<TviewerExportPropertyAG>());
        AddAll(EntriesOf<TviewerExportPropertyOrder>());
        AddAll(EntriesOf<TviewerExportPropertyResource>());
        AddAll(EntriesOf<TviewerFilterProperty>());
    }

    // The match is exact, unlike TEnumNames::Value: "vepagid" finds nothing here. An unknown
    // identifier yields a default TCaption with both strings empty.
    TCaption Find(const QString& identifier) const { return byName_.value(identifier); }

private:
    template <class E> void AddAll(std::span<const TCatalogueEntry<E>> entries) {
        for (const TCatalogueEntry<E>& entry : entries) {
            const QString name = QString::fromLatin1(entry.name);
            // A row ends in one of three ways: its own caption is stored, the twin's caption is
            // stored, or the row is left out. vfpUserDefined takes the last way because no table
            // holds "vepUserDefined"; an export row without a caption does too, as its twin name
            // is empty. The twin's neutral text is deliberately not carried over by this branch,
            // so a neutral request for vfpOrderNr still gives "Auftragsnr.". Captions contain
            // umlauts and are decoded as UTF-8, whereas the identifiers are plain ASCII.
            if (entry.caption)
                byName_.insert(name,
                               {QString::fromUtf8(entry.caption),
                                entry.neutral ? QString::fromUtf8(entry.neutral) : QString()});
            else if (const TCaption twin = Find(ExportTwinName(name)); !twin.caption.isEmpty())
                byName_.insert(name, {twin.caption, QString()});
        }
    }

    // Replaces the first three characters: "vfpOrderNr" becomes "vep" + "OrderNr". A name with
    // another prefix gives an empty string, which is not a key in the map, so export rows can
    // never resolve to themselves.
    static QString ExportTwinName(const QString& filterName) {
        return filterName.startsWith(u"vfp") ? QStringLiteral("vep") + filterName.mid(3)
                                             : QString();
    }

    QHash<QString, TCaption> byName_;
};

// Takes a plain int, so the range is checked here: a negative ordinal or one past the table gives
// veltGeneric instead of reading outside the array. For resources, ordinal 14 is vepResShiftLength
// and yields veltDuration.
template <class E> TviewerExportLineType KindOf(int propOrd) {
    const std::span<const TCatalogueEntry<E>> entries = EntriesOf<E>();
    return propOrd >= 0 && std::size_t(propOrd) < entries.size() ? entries[propOrd].kind
                                                                 : veltGeneric;
}

// An empty message id would fetch the catalogue's header entry.
QString TranslateCaption(const char* caption) {
    // The null test must come before the conversion, since fromUtf8 turns a null pointer into an
    // empty string and so into exactly the id to be avoided.
    return caption ? Translate(QString::fromUtf8(caption)) : QString();
}

} // namespace

// Returns the identifier in its original spelling, not a caption, so the result does not depend on
// the language. The value must be a real enumerator with a row in its table.
template <class E> QString EnumName(E value) {
    return NamesOf<E>().Name(value);
}

// Reverse of EnumName that accepts any ASCII letter case. Failure shows only as noEnumValue<E>, so
// callers have to compare with it before using the result.
template <class E> E NameToEnum(const QString& name) {
    return NamesOf<E>().Value(name);
}

// The template bodies are in this source file, so other files can link only against the
// instantiations made here. Supporting another enumeration takes a table, an EntriesOf
// specialisation and a line in the list below.
#define VIEWER_INSTANTIATE_NAMES(E)                                                                \
    template QString EnumName<E>(E);                                                               \
    template E NameToEnum<E>(const QString&);
VIEWER_INSTANTIATE_NAMES(TviewerExportPropertyAG)
VIEWER_INSTANTIATE_NAMES(TviewerExportPropertyOrder)
VIEWER_INSTANTIATE_NAMES(TviewerExportPropertyResource)
VIEWER_INSTANTIATE_NAMES(TviewerFilterProperty)
VIEWER_INSTANTIATE_NAMES(TviewerExportTimeMode)
VIEWER_INSTANTIATE_NAMES(TviewerExportDurationMode)
VIEWER_INSTANTIATE_NAMES(TviewerRangeType)
VIEWER_INSTANTIATE_NAMES(TviewerLineHeightType)
VIEWER_INSTANTIATE_NAMES(TviewerPropType)
#undef VIEWER_INSTANTIATE_NAMES

QString FilterPropertySetToText(const TviewerPropertySet& set) {
    // Writes identifiers rather than captions, which keeps the text independent of the language.
    // The order is the one in which Members() delivers them.
    QStringList names;
    for (TviewerFilterProperty member : set.Members())
        names.append(FilterPropertyToName(member));
    // The comma works as a separator without any quoting because identifiers cannot contain one.
    // An empty set gives an empty string.
    return names.join(u',');
}

// Counterpart of FilterPropertySetToText. A field for which NameToFilterProperty answers
// noEnumValue is skipped without notice, so one unknown name does not spoil the rest of the list,
// but it is also lost when the set is written out again.
TviewerPropertySet TextToFilterPropertySet(const QString& text) {
    TviewerPropertySet set;
    for (const QString& field : SplitToArray(text, QStringLiteral(",")))
        if (const TviewerFilterProperty member = NameToFilterProperty(field);
            member != noEnumValue<TviewerFilterProperty>)
            set.Include(member);
    return set;
}

// Derives the group purely from the declaration order, by comparing ordinals with the last member
// of a group. A new filter property must therefore be declared inside the range of its group: an
// order property placed after vfpDelay would count as a resource property.
TviewerPropType FilterPropertyGroup(TviewerFilterProperty property) {
    if (property <= TviewerFilterProperty::vfpDelay)
        return TviewerPropType::ptOrder;
    // Correct only after the test above: vfpOrderNr also lies below vfpDepartment and would be
    // taken for a resource property if the two tests changed places.
    if (property <= TviewerFilterProperty::vfpDepartment)
        return TviewerPropType::ptResource;
    // Takes in all that follows vfpDepartment, from vfpHasAGbreakpoint on, and thereby
    // vfpUserDefined as well. ptFilterGeneric is never returned.
    return TviewerPropType::ptAG;
}

// An ordinal means something only together with its kind: 4 is vepAGstartTime and gives veltTime
// for ptAG, but vepResNo and veltGeneric for ptResource. Range checking is left to KindOf.
TviewerExportLineType BuiltInLineType(TviewerPropType kind, int propOrd) {
    switch (kind) {
    case TviewerPropType::ptAG:
        return KindOf<TviewerExportPropertyAG>(propOrd);
    case TviewerPropType::ptOrder:
        return KindOf<TviewerExportPropertyOrder>(propOrd);
    case TviewerPropType::ptResource:
        return KindOf<TviewerExportPropertyResource>(propOrd);
    // Filter properties carry no kind of their own, so they share the final return. Without a
    // default label, compilers that check switches over enumerations can point out a newly added
    // kind.
    case TviewerPropType::ptFilterGeneric:
        break;
    }
    return veltGeneric;
}

// The index is built once, at the first call, and holds German texts only. Translation happens per
// call, so no translated text is kept here.
QString PropertyCaption(const QString& identifier, bool neutral) {
    static const TCaptionIndex captions;
    const TCaption found = captions.Find(identifier);
    // The reference points into the local copy found, which must therefore live until the return.
    // Neutral wording is used only where it exists: with neutral set, vepOrderNr gives "Nr.",
    // while vepOrderDelay has none and gives "Verspätung".
    const QString& caption = neutral && !found.neutral.isEmpty() ? found.neutral : found.caption;
    // Covers unknown identifiers and the user-defined properties alike: both arrive with an empty
    // caption and must not reach Translate, where an empty id has a meaning of its own.
    return caption.isEmpty() ? QString() : Translate(caption);
}

// Takes the way through the identifier instead of reading filterProperties, because a caption
// borrowed from an export twin exists only in the index. The neutral flag is false since filter
// entries store no neutral wording.
QString FilterPropertyCaption(TviewerFilterProperty property) {
    return PropertyCaption(FilterPropertyToName(property), false);
}

// The subscript is unchecked, so mode must be one of the enumerators in timeModes; a value read
// from text has to be compared with noEnumValue first.
QString TimeModeCaption(TviewerExportTimeMode mode) {
    return TranslateCaption(timeModes[static_cast<std::size_t>(mode)].caption);
}

// Same precondition as TimeModeCaption. vedmMinute has ordinal 1, so "Min." is the id handed to
// Translate.
QString DurationUnitCaption(TviewerExportDurationMode mode) {
    return TranslateCaption(durationModes[static_cast<std::size_t>(mode)].caption);
}

// The font is only read. A null pointer is allowed and gives an empty caption.
QString FontCaption(const TFontSpec* font) {
    if (!font)
        return QString();
    // Filled in one pass from the end, so that a font name holding "%d" stays as it is.
    QString caption = Translate(QStringLiteral("Schrift: %s, Größe: %d"));
    // Both positions are taken before anything is replaced, so later text cannot be mistaken for a
    // placeholder. They are searched in the translated text, where either may have moved; a
    // missing one gives -1.
    const qsizetype namePos = caption.indexOf(u"%s");
    const qsizetype sizePos = caption.indexOf(u"%d");
    // Replaces the two characters of a placeholder in place and does nothing for position -1, so a
    // translation that drops a placeholder still gives a usable caption.
    const auto fill = [&caption](qsizetype pos, const QString& value) {
        if (pos >= 0)
            caption.replace(pos, 2, value);
    };
    // True when the translation puts the size before the name. The placeholder further back must
    // be filled first, since a replacement shifts whatever comes after it but leaves earlier
    // positions valid.
    if (namePos > sizePos) {
        fill(namePos, font->name);
        fill(sizePos, QString::number(font->size));
    } else {
        // In the German text the name is at 9 and the size at 20. Filling the size first leaves 9
        // correct; putting a ten-character name in first would move "%d" to 28 and make 20 wrong.
        fill(sizePos, QString::number(font->size));
        fill(namePos, font->name);
    }
    return caption;
}

// One record per property kind, shared program-wide. They change together in ResetMaxUserIndexes
// and singly through RaiseMaxUserIndex; neither function takes a lock.
TMaxUserIndex maxUserIndexAG;
TMaxUserIndex maxUserIndexOrder;
TMaxUserIndex maxUserIndexRes;

// Picks the record that belongs to the kind and leaves the comparison of old and new index to
// Raise.
void RaiseMaxUserIndex(TviewerPropType kind, int index) {
    switch (kind) {
    case TviewerPropType::ptAG:
        maxUserIndexAG.Raise(index);
        break;
    case TviewerPropType::ptOrder:
        maxUserIndexOrder.Raise(index);
        break;
    case TviewerPropType::ptResource:
        maxUserIndexRes.Raise(index);
        break;
    // There is no record for filter properties, so an index reported with this kind is dropped
    // without notice.
    case TviewerPropType::ptFilterGeneric:
        break;
    }
}

// Puts the three records back to -1, one below index 0, so even the first user index lies above
// the starting value. Indexes raised before the call are forgotten and have to be reported again.
void ResetMaxUserIndexes() {
    maxUserIndexAG.value_ = -1;
    maxUserIndexOrder.value_ = -1;
    maxUserIndexRes.value_ = -1;
}

// These hooks have one instance each for the whole program. They are defined without an
// initialiser and so start in the default state of their types until other code assigns them.
TGetAdditionalPropertyName OnGetAdditionalPropertyName;
TIsAdditionalPropertyDefault OnIsAdditionalPropertyDefault;
TGetAdditionalPropertyCount OnGetAdditionalPropertyCount;
TGetAdditionalPropertyType OnGetAdditionalPropertyType;

/*
 * Describes the settings window's first branches, from "Allgemein" to "Anzeige", as constant
 * tables, and joins them with the simulation, print, import, export and connection branches into
 * one list. Rows come from the helpers of settingRows, or are written out in braces where a kind
 * or converter needs it, and they refer to arrays of entries by span. The order of rows and pages
 * carries meaning: a place is a page and row number, and a page's parent follows from its depth
 * and the pages before it. SettingsPages builds the list once and hands out a view of it.
 */
#include "settings/form/settingsPages.h"

#include "foundation/text/translate.h"
#include "settings/form/columnListPlaces.h"
#include "settings/form/connectionPages.h"
#include "settings/form/exportPages.h"
#include "settings/form/importPages.h"
#include "settings/form/printPages.h"
#include "settings/form/settingRows.h"
#include "settings/form/settingsConverters.h"
#include "settings/form/simulationPages.h"

#include <iterator>
#include <vector>

namespace {

using enum TviewerSettingControlKind;
using namespace settingRows;

// --- "Allgemein", "Erweitert", "Projekte", "Live-Viewer" ------------------------------------

constexpr const char* standardImportItems[] = {
    TranslateLater("Leitstand-Datei"), TranslateLater("Standard-Schnittstelle 3.x"),
    TranslateLater("Standard-Schnittstelle AP (AFLDATEN)")};
// Index 0 is the directory used last, index 1 a fixed one. The second entry ends in a colon
// because the path row below the radio group has no caption of its own and is read as its
// continuation. A row keeps a span to such an array, not the strings, so the array has to outlive
// the table; at namespace scope it does.
constexpr const char* importDirItems[] = {
    TranslateLater("letztes benutztes Verzeichnis (Windows-Standard)"),
    TranslateLater("bestimmtes Verzeichnis vorgeben:")};

// The language row is written out because its entries come from languageConverter, which reads
// them from the settings; its own item list therefore stays empty. `importDirName` has no caption
// and must stay directly below the radio group that introduces it, with the "..." button after it.
// That button stores nothing: its key is the name the window uses to find its action, so renaming
// it here alone would cut that link.
const TviewerSettingBinding generalPage[] = {
    Frame(TranslateLater("Status-Info und Log-Datei")),
    Check(u"useMessageLog", TranslateLater("Status-Meldungen in Log-Datei schreiben")),
    Path(u"MessageLogName", TranslateLater("Dateiname:")),
    Check(u"closeStatus", TranslateLater("Status-Fenster automatisch schließen")),
    Frame(TranslateLater("Grad der Log-/Status-Meldungen")),
    Check(u"LogInfo", TranslateLater("Infos / Fortschritt")),
    Check(u"LogWarning", TranslateLater("Warnungen")),
    Check(u"LogFailure", TranslateLater("Fehler")),
    Check(u"UseMemLog", TranslateLater("Benutze zusätzlich temporäres Log für Warnungen")),
    {u"LanguageCode", TranslateLater("Sprache:"), vckCombo, &languageConverter},
    Frame(TranslateLater("Vorgaben für das Öffnen von Dateien")),
    Choice(u"StandardImport", TranslateLater("Standard-Importformat:"), standardImportItems),
    Radio(u"importDirMode", TranslateLater("Verzeichnis"), importDirItems),
    Path(u"importDirName", nullptr),
    Button(u"ButtonImportSelDir", TranslateLater("...")),
    Check(u"alwaysAskExit",
          TranslateLater(
              "Beim Beenden des vorlix viewer nachfragen, ob wirklich beendet werden soll")),
};

// The control's value is the position in this array: 0 is seconds, 2 hours, 4 weeks. An entry
// inserted in the middle would shift the index of those after it, so an index stored earlier would
// then name another unit.
constexpr const char* durationUnitItems[] = {TranslateLater("Sekunden"), TranslateLater("Minuten"),
                                             TranslateLater("Stunden"), TranslateLater("Tage"),
                                             TranslateLater("Wochen")};
// Shared by two drop-down lists, the "Gehe zu" alignment and the free text inside an operation.
// Centred comes last, at index 2, not between left and right, so the order must not be tidied
// without regard to both settings.
constexpr const char* alignmentItems[] = {TranslateLater("links"), TranslateLater("rechts"),
                                          TranslateLater("zentriert")};

// Numbers in braces are a row's own bounds and take precedence over the key's range in the
// settings file; `QuickfilterDelay` has none and falls back to that range. `conflictOverlap` also
// admits negative minutes, from -59 to 59, so -60 is refused. `FilterOrSeperator` and
// `ScrollChange` have no caption and complete the check box directly above them, so those pairs
// must stay together. The two "Einstellungen ändern..." buttons look alike and differ only in
// their keys, which therefore have to stay distinct. EndFrame stands where the following rows no
// longer belong under the caption.
const TviewerSettingBinding extendedPage[] = {
    Frame(TranslateLater("Größe der virtuellen Zeichenfläche")),
    Spin(u"CalcMapHeight", TranslateLater("Höhe:"), {2000, 20000}),
    Spin(u"CalcMapWidth", TranslateLater("Breite:"), {2000, 20000}),
    Spin(u"conflictOverlap",
         TranslateLater("Zulässige Überlappung bei Prüfung von Ressourcenkonflikten:"), {-59, 59},
         TranslateLater("Minuten")),
    Path(u"FilterFile", TranslateLater("Dateiname der Filter-Datei:")),
    Check(u"FilterAllowOr",
          TranslateLater("Oder-Verknüpfung im Filter-Suchbegriff zulassen mit Trennzeichen:")),
    Text(u"FilterOrSeperator", nullptr),
    Spin(u"QuickfilterDelay", TranslateLater("Zeitverzögerung zur Aktivierung des QuickFilters:"),
         TranslateLater("Millisek.")),
    Spin(u"MemLogMax", TranslateLater("Maximale Anzahl der Einträge in temp. Warnungs-Log:"),
         {20, 10000}, TranslateLater("Zeilen")),
    // Up to the 15 places the settings file keeps.
    Spin(u"DecimalPlacesDuration",
         TranslateLater("Anzahl anzuzeigender Nachkommastellen bei Zeitdauern:")),
    Spin(u"DecimalPlacesGeneric",
         TranslateLater(
             "Anzahl anzuzeigender Nachkommastellen bei sonstigen Zahlen (z.B. Mengen):")),
    Frame(TranslateLater("Sichtbare Programm-Module")),
    Check(u"moduleResource", TranslateLater("Ressourcenbelegung")),
    Check(u"moduleOrders", TranslateLater("Fertigungsaufträge")),
    Check(u"moduleCustomerOrders", TranslateLater("Kundenaufträge (falls vorhanden)")),
    Check(u"moduleQueues", TranslateLater("Warteschlangen")),
    Check(u"moduleWarnings", TranslateLater("Warnungen")),
    Check(u"moduleSim", TranslateLater("Simulation")),
    Check(u"moduleMBL", TranslateLater("Maschinenbelegung")),
    Check(u"moduleCapaview", TranslateLater("Kapazitätsauswertung")),
    EndFrame(),
    Path(u"ExportFile", TranslateLater("Dateiname der Export-Schema-Datei:")),
    Check(u"filterTemplateButton", TranslateLater("Button für die Filter-Vorlagen anzeigen")),
    Frame(TranslateLater("Menüs, Shortcuts und Symbolleisten anpassen")),
    Path(u"menuConfigFileName", TranslateLater("Konfigurationsdatei:")),
    Button(u"ButtonEditMenuConfig", TranslateLater("Einstellungen ändern...")),
    EndFrame(),
    Check(u"AlwaysUpdateQueues",
          TranslateLater("Warteschlangensicht bei jedem Aufruf aktualisieren")),
    Check(u"showFilenameFormCaption",
          TranslateLater("Aktuellen Dateinamen im Fenstertitel anzeigen")),
    Choice(u"StandardDurationUnit",
           TranslateLater("Standard-Einheit für die Anzeige von Zeitdauern (z.B. bei \"Alle "
                          "Informationen\"):"),
           durationUnitItems),
    Check(u"SetScrollChange",
          TranslateLater("Schrittweite beim vertikalen Scrollen manuell festlegen auf:")),
    Spin(u"ScrollChange", nullptr, {1, 30000}, TranslateLater("Pixel")),
    Choice(u"AlignGoto", TranslateLater("Ausrichtung des Ziels bei \"Gehe zu\"-Funktionen:"),
           alignmentItems),
    Check(u"configProjects", TranslateLater("Optionen für Projekte anzeigen")),
    Frame(TranslateLater("Anzeige der Eigenschafts-Listen anpassen")),
    Path(u"propConfigFileName", TranslateLater("Konfigurationsdatei:")),
    Button(u"ButtonEditPropConfig", TranslateLater("Einstellungen ändern...")),
    EndFrame(),
    Path(u"ZipFile", TranslateLater("Datei-Prefix für ZIP-Dateien")),
    Path(u"SelectResFile", TranslateLater("Dateiname für zum Drucken gewählte Ressourcen:")),
    Check(u"configLiveViewer", TranslateLater("Optionen für \"Live Viewer\" anzeigen")),
    Check(u"FilterAllocTable", TranslateLater("Filter gilt auch für Belegungstabelle")),
};

// Three counts and the spacing start at 0, so none at all is an allowed entry. The list editor at
// the end edits the elements of `projectsAGinfo`, and its control value is the list of their
// texts. The captions of the line count, the number per line and the spacing also occur on the
// info area page, character for character including a trailing blank; a change to one of them is
// best made in both places so that they remain one text to translate.
const TviewerSettingBinding projectsPage[] = {
    Check(u"projectsActive", TranslateLater("Projekt-Darstellung aktivieren")),
    Spin(u"projectsMilestoneCount", TranslateLater("Anzahl anzuzeigender Meilensteine:"), {0, 20}),
    Frame(TranslateLater("Anzuzeigende Informationen eines Vorgangs")),
    Check(u"projectsPercentRightAlign",
          TranslateLater(
              "Grad der Fertigstellung der Meilensteine rechtsbündig im Vorgang anzeigen")),
    Spin(u"projectsLineCount", TranslateLater("Anzahl Info-Zeilen: "), {0, 10}),
    Spin(u"projectsInfoPerLine", TranslateLater("Anzahl Informationen pro Zeile:"), {0, 10}),
    Spin(u"projectsSpace", TranslateLater("Mindest-Abstand zwischen Informmationen:"), {0, 20},
         TranslateLater("(Pixel)")),
    ListEditorPlace(u"projectsAGinfo"),
};

// Index 2, a particular key combination, is the choice that the hot-key row below the radio group
// serves. Indices 0 and 1 react to arbitrary input: 0 to a mouse movement or key press, 1 to a
// mouse click.
constexpr const char* liveviewerStopItems[] = {
    TranslateLater("Eine beliebige Bewegung mit der Maus oder ein beliebiger Tastendruck"),
    TranslateLater("Ein beliebiger Mausklick"), TranslateLater("Eine bestimmte Tastenkombination")};

// The hot-key row is written out because it pairs its own kind of control with
// integerKeyConverter: the control's value is the shortcut's numeric code as the settings file
// holds it. It has no caption and belongs to the last entry of the radio group above, so it should
// stay right after it. The refresh interval passes a unit but no bounds, so the key's range in the
// settings file limits it. The boxes under the last caption are phrased as hiding: checked means
// that the element disappears.
const TviewerSettingBinding liveViewerPage[] = {
    Check(u"liveviewerActive", TranslateLater("Live-Viewer benutzen")),
    Spin(u"liveviewerRefreshInterval",
         TranslateLater("Zeitraum, nach dem die Daten automatisch aktualisiert werden sollen:"),
         TranslateLater("Minuten")),
    Check(u"liveviewerRefreshCalendarEntry",
          TranslateLater("Wenn Dynamics NAV benutzt wird, beim Aktualisieren auch Kalenderposten "
                         "neu einlesen")),
    Radio(u"liveviewerStopAction", TranslateLater("Aktion zum Beenden des Live-Viewers"),
          liveviewerStopItems),
    {u"liveviewerStopHotkey", nullptr, vckHotKey, &integerKeyConverter},
    Frame(TranslateLater(
        "Elemente des vorlix viewers, die im Live-Viewer ausgeblendet werden sollen")),
    Check(u"liveviewerHideQuickbar", TranslateLater("Symbolleiste/QuickFilter/Zoom")),
    Check(u"liveviewerHideMainmenu", TranslateLater("Hauptmenü")),
    Check(u"liveviewerHideInfoArea", TranslateLater("Info-Bereich")),
    Check(u"liveviewerHideTabs", TranslateLater("Reiter zur Auswahl der Sichten")),
    Check(u"liveviewerHideStatusbar", TranslateLater("Statusleiste")),
    Check(u"liveviewerHideWindowTitle", TranslateLater("Fenster-Titel")),
};

// --- "Anzeige": "Allgemeines", "Farbe", "Kalender", "Info-Bereich" ---------------------------

constexpr const char* viewColorItems[] = {TranslateLater("Artikel"), TranslateLater("Kunden"),
                                          TranslateLater("Ressourcen"),
                                          TranslateLater("Arbeitsgänge")};
// Seventeen steps in rising length, so the indices run from 0 for ten minutes to 16 for a year.
// The units are mixed on purpose of that order: one week has index 9, between six days at 8 and
// ten days at 10. A new step placed by length would shift the index of the longer ones.
constexpr const char* zoomItems[] = {
    TranslateLater("10 Minuten"), TranslateLater("1 Stunde"),   TranslateLater("4 Stunden"),
    TranslateLater("8 Stunden"),  TranslateLater("16 Stunden"), TranslateLater("1 Tag"),
    TranslateLater("2 Tage"),     TranslateLater("3 Tage"),     TranslateLater("6 Tage"),
    TranslateLater("1 Woche"),    TranslateLater("10 Tage"),    TranslateLater("16 Tage"),
    TranslateLater("1 Monat"),    TranslateLater("2 Monate"),   TranslateLater("3 Monate"),
    TranslateLater("6 Monate"),   TranslateLater("1 Jahr")};
// Index 0 hides the groups, 1 shows them like ordinary resources and 2 shows the hierarchy. The
// choice has three states, so it cannot be edited through a yes/no converter such as
// firstEntryTrueConverter.
constexpr const char* workCenterItems[] = {TranslateLater("Ausblenden"),
                                           TranslateLater("Als normale Ressourcen darstellen"),
                                           TranslateLater("Ressourcen-Hierarchie darstellen")};
// Indices 0 and 1 are none and all; 2 to 5 each narrow the display by a different condition, such
// as overload at 3 or use by more than one machine at 4. The conditions are alternatives, as a
// drop-down list has one index. A further condition added at the end leaves the existing indices
// alone.
constexpr const char* toolsItems[] = {
    TranslateLater("Keine Fertigungsmittel anzeigen"),
    TranslateLater("Alle Fertigungsmittel anzeigen"),
    TranslateLater("Nur Fertigungsmittel mit mindestens einem AG anzeigen"),
    TranslateLater("Nur Fertgungsmittel mit Überlastung anzeigen"),
    TranslateLater(
        "Nur Fertigungsmittel anzeigen, die von mehr als einer Maschine benötigt werden"),
    TranslateLater("Nur Fertigungsmittel, die benutzt werden oder Altenative sind, anzeigen")};
// The entries complete the group's caption, which ends in "nach...". Index 0 goes to the earliest
// operation; 1 and 2 both go to today and differ in where it is placed, centred or at the left.
constexpr const char* resetModeItems[] = {TranslateLater("frühester Arbeitsgang"),
                                          TranslateLater("\"heute\" zentriert"),
                                          TranslateLater("\"heute\" links")};
// The leading dots continue the caption "Datum darstellen als...". Index 1 is calendar week and
// year, the form in which the text "KW" of the check box below the group has a meaning.
constexpr const char* dateModeItems[] = {TranslateLater("...vollständiges Datum"),
                                         TranslateLater("...Kalenderwoche / Jahr")};

// The line height has room for a bar and its parallel lanes: AGHeight (up to 150) +
// ParallelHeight (up to 80) + 2, which "OK" may raise it to.
constexpr TviewerSettingBounds lineHeightBounds{1, 232};

// A line height inside its bounds may still be raised by ApplyLineHeightRule. With AGHeight 40 and
// ParallelHeight 20, an entry of 50 passes the spin box and becomes 62. At the smallest values the
// least height is 3 + 3 + 2 = 8, so entries from 1 to 7 do not survive the rule. Whoever raises
// the upper bound of AGHeight or ParallelHeight has to raise lineHeightBounds by the same amount.
// The tooltip times are in milliseconds, so 50000 allows a delay of up to 50 seconds; for hiding,
// 0 means never.
const TviewerSettingBinding displayGeneralPage[] = {
    Frame(TranslateLater("Vorgaben zum Programmstart")),
    Choice(u"viewColor", TranslateLater("Farbe der AG im Normalfall:"), viewColorItems),
    Choice(u"Zoom", TranslateLater("Zoom:"), zoomItems),
    Check(u"showUnlimited", TranslateLater("unbegrenzte Ressourcen hervorheben")),
    Check(u"showVolumeBased", TranslateLater("volumenbasierte Ressourcen hervorheben")),
    Check(u"showHiddenResources", TranslateLater("Ausgeblendete Ressourcen wieder anzeigen")),
    Check(u"MarkCustomerWithoutWorkOrder",
          TranslateLater("Kundenaufträge ohne Fertigungsaufträge hervorheben")),
    Check(u"integrateSubOrders",
          TranslateLater("Alle Unteraufträge in die Primäraufträge integrieren")),
    Check(u"showOrderProposal", TranslateLater("Bestellvorschläge anzeigen")),
    Check(u"showCriticalSupplyOnly",
          TranslateLater("nur kritische Bestellungen/Bestellvorschläge anzeigen")),
    Check(u"ShowCustomerWithoutWorkOrder",
          TranslateLater("Kundenaufträge ohne Fertigungsaufträge anzeigen")),
    Choice(u"showWorkCenter", TranslateLater("Ressourcen mit Unter-Res.:"), workCenterItems),
    Check(u"markOrderExport",
          TranslateLater("Für den Daten-Export ausgewählte Aufträge hervorheben")),
    Choice(u"showTools", TranslateLater("Fertigungsmittel zeigen:"), toolsItems),
    Check(u"ShowToolsLastClickedAGonly",
          TranslateLater("Nur Fertigungsmittel für angeklickten AG anzeigen")),
    Frame(TranslateLater("Höhen und Breiten")),
    Spin(u"AGHeight", TranslateLater("Höhe eines Arbeitsgangs:"), {3, 150},
         TranslateLater("(Pixel)")),
    Spin(u"ShiftWidth", TranslateLater("Breite der Schichtgrenze:"), {1, 10},
         TranslateLater("(Pixel)")),
    Spin(u"ParallelHeight", TranslateLater("Höhe Ressourcenkonflikt:"), {3, 80},
         TranslateLater("(Pixel)")),
    Spin(u"DefaultLineHeight", TranslateLater("Standardhöhe Zeile:"), lineHeightBounds,
         TranslateLater("(Pixel)")),
    Spin(u"subSpace", TranslateLater("Einrücken bei Unterauftrag:"), {0, 30},
         TranslateLater("(Pixel)")),
    Spin(u"CustomerDelayHeight", TranslateLater("Höhe Verspätung bei Kundenaufträgen:"), {1, 100},
         TranslateLater("(Pixel)")),
    Frame(TranslateLater("Sonstiges")),
    Check(u"markToday", TranslateLater("Markierung für \"heute\" anzeigen")),
    Radio(u"resetMode", TranslateLater("Beim Zurücksetzen Anzeige verschieben nach..."),
          resetModeItems),
    Check(u"markSimstart", TranslateLater("Markierung für Simulationsstart anzeigen")),
    Check(u"showSplitter", TranslateLater("Trenner zwischen Titelbereich und Grafik anzeigen")),
    Radio(u"dateMode", TranslateLater("Datum darstellen als..."), dateModeItems),
    Check(u"dateModeShowKW", TranslateLater("Text \"KW\" anzeigen")),
    Check(u"showAdditionalPopup",
          TranslateLater("Benutzerdefinierte AG-Informationen in einem Tooltip zeigen")),
    Check(u"showAdditionalPopupOrder",
          TranslateLater("Benutzerdefinierte Auftrags-Info in einem Tooltip zeigen")),
    Frame(TranslateLater(
        "Wenn zusätzliche Informationen in einem Tooltip angezeigt werden sollen...")),
    Spin(u"tooltipDelay", TranslateLater("...einblenden nach:"), {0, 50000},
         TranslateLater("(Msek.)")),
    Spin(u"tooltipHide", TranslateLater("...ausblenden nach (0=nie):"), {0, 100000},
         TranslateLater("(Msek.)")),
};

// One row per colour key, so a new colour needs one more line here besides its key in the
// settings. Some captions make sense only through their neighbours: the two that begin with dots,
// for unlimited and for missing resources, continue "Normaler AG-Text in Auftragssicht:" and have
// to follow it directly. In the same way "Zugehörige Beschriftung:" is the font colour belonging
// to `InactiveAGColor`, the row after it. The tolerance in days is the page's one number; without
// bounds of its own it takes the key's range.
const TviewerSettingBinding colorPage[] = {
    Color(u"ClickedCustomerOrderColor", TranslateLater("Angeklickter Kundenauftrag:")),
    Color(u"CustomerWithoutWorkOrderColor", TranslateLater("Kunden- ohne Fertigungsauftrag:")),
    Color(u"ExportOrderColor", TranslateLater("Für Export gewählte Aufträge:")),
    Color(u"VolumeBasedCapaColor", TranslateLater("Volumenbasierte Ressourcen:")),
    Color(u"UnlimitedCapaColor", TranslateLater("Unbegrenzte Ressourcen:")),
    Color(u"InactiveAGFontColor", TranslateLater("Zugehörige Beschriftung:")),
    Color(u"InactiveAGColor", TranslateLater("Nächster/Voriger AG in Belegliste:")),
    Color(u"AllocUnusedAGColor", TranslateLater("Unbenutzte AGs bei Belegeliste:")),
    Color(u"FilterNotAGColor", TranslateLater("AGs, die Filter nicht erfüllen:")),
    Color(u"FilterAGColor", TranslateLater("AGs, die Filter erfüllen:")),
    Color(u"FilterLineColor", TranslateLater("Zeilen, die Filter erfüllen:")),
    Color(u"TodayColor", TranslateLater("Markierung für \"heute\":")),
    Color(u"SupplyColor", TranslateLater("Fremdbeschaffungen:")),
    Color(u"DeliveryDateColor", TranslateLater("Liefertermin eines Auftrags:")),
    Color(u"SubOrderBoundColor", TranslateLater("Abgrenzung von Unteraufträgen:")),
    Color(u"LineBoundColor", TranslateLater("Abgrenzung von Zeilen:")),
    Color(u"AGColor", TranslateLater("Arbeitsgänge (Standardvorgabe):")),
    Color(u"FirstShiftColor", TranslateLater("Erste Schichtgrenze am Tag:")),
    Color(u"ShiftColor", TranslateLater("Schichtgrenze:")),
    Color(u"ShiftPauseColor", TranslateLater("Pausen:")),
    Color(u"InactiveColor", TranslateLater("Inaktiver Zeitraum:")),
    Color(u"WeekendColor", TranslateLater("Wochenende:")),
    Color(u"DefaultBackgroundColor", TranslateLater("Aktiver Zeitraum (Standard):")),
    Color(u"TLColor", TranslateLater("Transport-/Liegezeit:")),
    Color(u"PufferColor", TranslateLater("Pufferzeit (nach AG):")),
    Color(u"WaitingtimeColor", TranslateLater("Wartezeit (vor AG):")),
    Color(u"AGConnectColor", TranslateLater("Verbindungslinien zwischen AGs:")),
    Color(u"EmptyOrderColor", TranslateLater("Aufträge ohne AGs:")),
    Color(u"EarliestOrderExeColor", TranslateLater("Auto. frühester Auftragsstart: ")),
    Color(u"EarliestAGExeColor", TranslateLater("Frühester AG-Start")),
    Color(u"OfferOrdersColor", TranslateLater("Angebote:")),
    Color(u"ToolColor", TranslateLater("Fertigungsmittel:")),
    Color(u"OrderUnconfirmedColor", TranslateLater("Unbestätigter (Kunden-)Auftrag:")),
    Color(u"WorkCenterColor", TranslateLater("Arbeitsplatzgruppen:")),
    Color(u"OrderAGtextColor", TranslateLater("Normaler AG-Text in Auftragssicht:")),
    Color(u"OrderAGtextUnlimitedColor", TranslateLater("...bei unbegrenzten Ressourcen:")),
    Color(u"OrderAGtextNoResColor", TranslateLater("...ohne Ressourcen:")),
    Color(u"SimstartColor", TranslateLater("Markierung für Simulationsstart:")),
    Color(u"CustomerCallOrderColor", TranslateLater("Abruf-Kundenauftrag:")),
    Color(u"EarliestOrderExeManualColor", TranslateLater("Man. frühester Auftragsstart: ")),
    Color(u"BackwardConflictColor", TranslateLater("Konflikte bei Rückwärtstermi.:")),
    Color(u"EarliestManualExeUpperColor", TranslateLater("Man. Start aus Ober-Auftrag:")),
    Color(u"CorridorColor", TranslateLater("Zeitlicher Korridor eines AG:")),
    Color(u"SetupColor", TranslateLater("Rüstzeit von Arbeitsgängen:")),
    Color(u"RelocationColor", TranslateLater("Umlagerung:")),
    Color(u"SubResBoundColor", TranslateLater("Abgrenzung von Unterressourcen:")),
    Color(u"TearDownTimeColor", TranslateLater("Abrüstzeit (nach AG):")),
    Color(u"PrintOrderColor", TranslateLater("Für Druck gewählte Aufträge:")),
    Color(u"HighlightRedColor", TranslateLater("\"Rot\" bei hervorgehebenen AG:")),
    Color(u"HighlightGreenColor", TranslateLater("\"Grün\" bei hervorgehebenen AG:")),
    Color(u"ByProductsColor", TranslateLater("Hintergrund Kuppelprodukte:")),
    Color(u"DoneAGsColor", TranslateLater("Arbeitsgänge (erledigt):")),
    Color(u"SetupOrderColor", TranslateLater("Rüstaufträge")),
    Color(u"SimorderColor", TranslateLater("Simualtionsaufträge:")),
    Color(u"JobColor", TranslateLater("Projekt-Ressourcen/Aufträge:")),
    Color(u"JobInfoTextColor", TranslateLater("Projekt-Infotext")),
    Color(u"JobAccountColor", TranslateLater("Projekt-Sachkonto")),
    Color(u"NonOrderLinesColor", TranslateLater("Nicht-Auftragszeilen:")),
    Color(u"UnknownCustomerColor", TranslateLater("Hintergrund unbekannter Kunde:")),
    Color(u"MarkFVColor", TranslateLater("Markierung eines FV im AG:")),
    Color(u"JobSupplyColor", TranslateLater("\"unechte\" Bestellungen aus Projekt:")),
    Color(u"ShiftResAmendmentColor", TranslateLater("Kapazitätsabschläge:")),
    Color(u"HiddenOrderColor", TranslateLater("Ausgeblendeter Auftrag:")),
    Color(u"FrozenZoneColor", TranslateLater("Frozen Zone:")),
    Color(u"ChainAGColor", TranslateLater("Zeitlich gekoppelte AG:")),
    Color(u"GroupFrameColor", TranslateLater("Gruppenrahmen:")),
    Color(u"LiegenColor", TranslateLater("Anteil Liegezit an TL-Zeit:")),
    Color(u"CriticalSupplyColor", TranslateLater("Kritische Fremdbeschaffungen:")),
    Color(u"LockedResourceColor", TranslateLater("Titel gesperrter Ressourcen:")),
    Color(u"GroupFrameStartOrderColor", TranslateLater("Gruppenrahmen (mit Startauftrag):")),
    Color(u"SupplyNoSimColor", TranslateLater("Bestellungen nicht in Sim. beachten:")),
    Color(u"SupplyBuffertimeColor", TranslateLater("Durch Pufferzeit ersetzte Bestellung:")),
    Color(u"CustomerorderPurchaseOnlyColor", TranslateLater("Kundenauftrag nur Fremdfertigung:")),
    Color(u"BarPercentageDoneColor", TranslateLater("Balken für Grad der Fertigstellung:")),
    Color(u"SupplyNotMovableColor", TranslateLater("Nicht-Verschiebbare Bestellung:")),
    Color(u"ResAGLinesColor", TranslateLater("Linie zwischen AG in Ress.-Sicht:")),
    Spin(u"ToleranceColorDelayDays",
         TranslateLater("Anzahl Tage Toleranz beim Markieren von Arbeitsgängen nach "
                        "\"Liefertermin erreicht\":")),
    Frame(TranslateLater("Farben zur Markierung paralleler Arbeitsgänge")),
};

// The first two colours need no number, since their cases are fixed: enough capacity, and capacity
// exceeded. The third and fourth add a threshold for how far it is exceeded, and there the spin
// box comes first and its colour second. The two pairs have identical captions, so the planner
// tells them apart by position and the code by key; a row moved between them would read as part of
// the wrong pair.
const TviewerSettingBinding parallelColorPage[] = {
    Color(u"ParallelLimit1Color",
          TranslateLater("Farbe bei parallelen AG bei ausreichender Kapazität:")),
    Color(u"ParallelLimit2Color", TranslateLater("Farbe bei Überschreiten der Kapazität:")),
    Spin(u"ParallelLimit3", TranslateLater("Überschreitung um mehr als..."), {1, 1000}),
    Color(u"ParallelLimit3Color", TranslateLater("Farbe:")),
    Spin(u"ParallelLimit4", TranslateLater("Überschreitung um mehr als..."), {1, 1000}),
    Color(u"ParallelLimit4Color", TranslateLater("Farbe:")),
};

// Three limits divide the queue length into four ranges, hence four colours, the last without a
// number of its own. By the captions, limits of 5, 10 and 20 give the first colour up to 5
// operations, the second up to 10, the third up to 20 and the fourth from 21 on. The bounds 1 to
// 1000 apply to each limit separately; the table does not compare one limit with another.
const TviewerSettingBinding queueColorPage[] = {
    Spin(u"QueueLimit1", TranslateLater("Anzahl Arbeitsgänge bis 1. Grenze:"), {1, 1000}),
    Color(u"QueueLimit1Color", TranslateLater("Farbe:")),
    Spin(u"QueueLimit2", TranslateLater("Anzahl Arbeitsgänge bis 2. Grenze:"), {1, 1000}),
    Color(u"QueueLimit2Color", TranslateLater("Farbe:")),
    Spin(u"QueueLimit3", TranslateLater("Anzahl Arbeitsgänge bis 3. Grenze:"), {1, 1000}),
    Color(u"QueueLimit3Color", TranslateLater("Farbe:")),
    Color(u"QueueLimit4Color", TranslateLater("Farbe nach der 3. Grenze:")),
};

// The full-day box stands before the two pickers because their converters look at calendarFullDay
// in the settings: when the planner unchecks it and sets new times together, the box must already
// be stored or the times are ignored. `calendarPart` holds a length while its picker shows an end
// time, so 06:00 to 18:00 is stored as offset 0.25 and part 0.5. A shift length of 00:00 is stored
// as a full day, a first shift at 00:00 as 0. The two weekday rows are independent settings: one
// for when the shift plan is active, the other for the calendar's background.
const TviewerSettingBinding shiftsPage[] = {
    Frame(TranslateLater("Standard-Schichtmodell")),
    Spin(u"ShiftAmount", TranslateLater("Anzahl Schichten/Tag:"), {1, 10}),
    Time(u"ShiftLength", TranslateLater("Länge einer Schicht:"), &shiftLengthConverter),
    Time(u"FirstShift", TranslateLater("Erste Schicht:"), &firstShiftConverter),
    Frame(TranslateLater("Tage, an denen der Schichtplan aktiv ist")),
    {u"StandardWorkdays", nullptr, vckWeekdayChecks, &standardWorkdaysConverter},
    EndFrame(),
    Check(u"hideShifts", TranslateLater("Schichtgrenzen bei niedriger Auflösung ausblenden")),
    Frame(TranslateLater("Anzeige von inaktiven Schichten")),
    Frame(TranslateLater("Im Kalender")),
    Check(u"ShiftInactiveCalendar", TranslateLater("Freie Schichten als inaktiv darstellen")),
    Check(u"ShiftPauseCalendar",
          TranslateLater("Pausen innerhalb einer Schicht als inaktiv darstellen")),
    Check(u"ShiftHighlightResAmendment",
          TranslateLater("Ressourcen-Kapazitätsabschläge hervorheben")),
    Frame(TranslateLater("Beim Zeichnen von Arbeitsgängen")),
    Check(u"ShiftInactiveAG", TranslateLater("Freie Schichten als inaktiv darstellen")),
    Check(u"ShiftPauseAG", TranslateLater("Pausen innerhalb einer Schicht als inaktiv darstellen")),
    Check(u"ShiftDetail", TranslateLater("Bei detailierter Darstellung immer alles zeigen")),
    Frame(TranslateLater("Wochenend-Tage (nur für die Darstellung des Kalenderhintergrunds)")),
    {u"WeekendDay", nullptr, vckWeekdayChecks, &weekendConverter},
    Frame(TranslateLater("Nur Ausschnitt des Kalenders und der Daten anzeigen")),
    Check(u"calendarFullDay", TranslateLater("Alles anzeigen (24-Stunden-Anzeige)"),
          &calendarFullDayConverter),
    Time(u"calendarOffset", TranslateLater("Startzeit des anzuzeigenden Ausschnitts:"),
         &calendarStartConverter),
    Time(u"calendarPart", TranslateLater("Endzeit:"), &calendarEndConverter),
};

// Serves both month and day names, with one index for each setting: 0 the abbreviation, 1 the
// first letter, 2 numbers. An entry that suits only one of them would show up in both groups, so
// such a case needs an array of its own.
constexpr const char* calendarNameModeItems[] = {
    TranslateLater("Abkürzung"), TranslateLater("Erster Buchstabe"), TranslateLater("Zahlen")};
// Edited through firstEntryTrueConverter: weeks, at index 0, store "1" in
// `calendarSubMonthIsWeek`, and days store "0". Swapping the entries without also changing the
// converter would reverse the setting.
constexpr const char* subMonthItems[] = {TranslateLater("Wochen"), TranslateLater("Tage")};
// Index 0 is the shift model, index 1 the time sections. The resolution limits and name styles at
// the top of the page are meant for the second, as the caption above them says.
constexpr const char* calendarModeItems[] = {TranslateLater("Anzeige des Schichtenmodells"),
                                             TranslateLater("Anzeige von Zeitabschnitten")};

// The time section used up to each resolution limit, beside its row.
constexpr const char* calendarLevelSections[] = {
    TranslateLater("Jahrzent / Jahr"),        TranslateLater("Jahr / Monat"),
    TranslateLater("Monat / Woche oder Tag"), TranslateLater("Woche / Tag"),
    TranslateLater("Tag / Stunde"),           TranslateLater("Stunde / 10-Minuten"),
    TranslateLater("10-Minuten / Minuten")};

// The `calendarLevels` row uses its items differently from a drop-down list: the seven texts are
// labels beside the seven numbers and must match them in count and order. The explicit nullopt
// fills the place of the bounds, so that the labels land in the items member. The converter stores
// 0 for a level that is no number. The calendar mode stands after EndFrame because it decides
// between the two ways of display and is not an option of the time sections alone. The past and
// future days take their limits from the settings file.
const TviewerSettingBinding calendarDisplayPage[] = {
    Frame(TranslateLater("Einstellungen bei der Nutzung von Zeitabschnitten")),
    {u"calendarLevels", TranslateLater("Auflösungsgrenzen für Zeitabschnitte"), vckDecimalList,
     &calendarLevelsConverter, std::nullopt, calendarLevelSections},
    Radio(u"calendarMonthMode", TranslateLater("Anzeige von Monatsnamen"), calendarNameModeItems),
    Radio(u"calendarDayMode", TranslateLater("Anzeige von Tagesnamen"), calendarNameModeItems),
    Radio(u"calendarSubMonthIsWeek", TranslateLater("Unterer Abschnitt bei Monaten"), subMonthItems,
          &firstEntryTrueConverter),
    EndFrame(),
    Radio(u"calendarMode", TranslateLater("Grundsätzlicher Kalendermodus"), calendarModeItems),
    Frame(TranslateLater("Kalender auf bestimmten Bereich einstellen")),
    Check(u"calendarForcePeriod",
          TranslateLater(
              "Anzuzeigenden Bereich nicht automatisch bestimmen, sondern fest einstellen")),
    Spin(u"calendarForcePeriodPastDays", TranslateLater("Tage in der Vergangenheit:")),
    Spin(u"calendarForcePeriodFutureDays", TranslateLater("Tage in der Zukunft:")),
};

// The first three spin boxes have the same bounds as their counterparts on the projects page, 0 to
// 10 twice and 0 to 20 pixels, but edit keys of their own. The headline width may be 0 as well. No
// EndFrame follows the list editor, so the check box for units stays under the caption of the
// displayed information, which it modifies.
const TviewerSettingBinding infoAreaPage[] = {
    Spin(u"infoLineCount", TranslateLater("Anzahl Info-Zeilen: "), {0, 10}),
    Spin(u"infoInfoPerLine", TranslateLater("Anzahl Informationen pro Zeile:"), {0, 10}),
    Spin(u"infoSpace", TranslateLater("Mindest-Abstand zwischen Informmationen:"), {0, 20},
         TranslateLater("(Pixel)")),
    Spin(u"infoHeadlineWidth", TranslateLater("Breite der Bezeichnung einer Information:"),
         {0, 150}, TranslateLater("(Pixel)")),
    Frame(TranslateLater("Anzuzeigende Informationen")),
    ListEditorPlace(u"infoInfo"),
    Check(u"infoShowUnit",
          TranslateLater("Bei Mengen und Zeitdauern die Mengen-/Zeiteinheit mit ausgeben")),
};

// --- "Anzeige": resource, order, capacity, simulation and operation views -------------------

constexpr const char* resourceTitleStyleItems[] = {
    TranslateLater("Klassische Ansicht für den Titelbereich der Ressourcen verwenden"),
    TranslateLater("Frei konfigurierbare Ansicht verwenden")};

// `resourceSnapIn` is held in days but edited in hours through its converter: 6 hours are stored
// as 0.25. It has no caption, since the check box above ends with the words leading up to the
// number. The sort row is written out because its entries come from the property catalogue through
// resourceSortConverter and not from an array here. In the group for the title style,
// secondEntryTrueConverter makes the configurable view at index 1 the "1" of
// `resourceUseNewStyle`; the classic view stores "0". The visible width ends at 600 and the total
// width at 1500.
const TviewerSettingBinding resourceGeneralPage[] = {
    Check(u"resourceShowCapaAlways",
          TranslateLater(
              "Anzahl Kapazitätsstellen auch anzeigen, wenn nie mehrere AG parallel sind")),
    Check(u"resourceUseSnapIn", TranslateLater("Einrastfunktion benutzen - Einrasten bis zu:")),
    Spin(u"resourceSnapIn", nullptr, TranslateLater("Stunden"), &snapInHoursConverter),
    Frame(TranslateLater("Spalten des Titel-Bereichs")),
    Spin(u"resourceTitleVisibleWidth", TranslateLater("Angezeigte Breite des Titel-Bereichs"),
         {100, 600}),
    Spin(u"resourceTitleWidth", TranslateLater("Gesamtbreite des Titel-Bereichs"), {100, 1500}),
    ListEditorPlace(u"resourceTitleElem"),
    EndFrame(),
    {u"resourceSort", TranslateLater("Standard-Sortierreihenfolge für Ressourcen:"), vckCombo,
     &resourceSortConverter},
    Radio(u"resourceUseNewStyle", TranslateLater("Grundeinstellung"), resourceTitleStyleItems,
          &secondEntryTrueConverter),
    Check(u"resourceUseBgColor",
          TranslateLater("Ressourcenfarbe als Hintergrundfarbe einer Zeile benutzen")),
    Check(u"resourceShowTooltipComments",
          TranslateLater("Tooltip für AG/Ress.-Kommentare anzeigen")),
    Check(u"resourceDrawFrozenZone", TranslateLater("Frozen Zone hervorheben")),
};

// Index 0 is never and 1 always, as in a yes/no setting, while 2 restricts the lines to operations
// from different orders. Appending the special case keeps the first two in the usual order of no
// and yes.
constexpr const char* agConnectionItems[] = {
    TranslateLater("nie"), TranslateLater("immer"),
    TranslateLater("nur bei Arbeitsgängen aus unterschiedlichen Aufträgen")};

// Most rows here serve the free text inside an operation: whether it is shown, at which
// resolution, on overlapping operations, its alignment, separator, elements and font size. They
// are separate settings, so switching the text off leaves the others stored as they are. The font
// size starts at 2, whereas the frame and line widths start at 0. The alignment uses the shared
// alignmentItems. The line width at the end belongs to the connections chosen in the group just
// above it.
const TviewerSettingBinding resourceOperationsPage[] = {
    Check(u"resourceEmbedInfoHighRes",
          TranslateLater("Freien Arbeitsgangtext nur bei hoher Auflösung zeigen")),
    Check(
        u"resourceEmbedInfoMultiLine",
        TranslateLater("Freien Arbeitsgangtext auch bei Ressourcen mit überlappenden AG anzeigen")),
    Check(u"resourceShowEmbedInfo",
          TranslateLater("Frei konfigurierbaren Text innerhalb eines AG anzeigen")),
    Check(u"resourceShowFMtooltip",
          TranslateLater("Für einen AG mit mehr als einer Ressource Tooltip für die weiteren "
                         "Ressourcen anzeigen")),
    Check(u"resourceShowOrderInERP",
          TranslateLater("Im Kontextmenü eines AG Möglichkeit zum Anzeigen des Auftrags im "
                         "ERP-System anzeigen")),
    Check(u"resourceShowSequence",
          TranslateLater("Reihenfolgezahl in AG schreiben (falls vorhanden)")),
    Check(u"resourceShowTearDown", TranslateLater("Abrüstzeit anzeigen")),
    Check(u"resourceShowVolume",
          TranslateLater("Benötigtes Volumen bei volumenbasierten Ressourcen in AG schreiben")),
    Choice(u"resourceEmbedInfoAlign",
           TranslateLater("Ausrichtung des freien Textes im Arbeitsgang:"), alignmentItems),
    Text(u"resourceEmbedInfoSep",
         TranslateLater("Trennzeichen zwischen unterschiedlichen Informationen:")),
    Frame(TranslateLater("Anzuzeigende Informationen innerhalb eines Arbeitsgangs")),
    ListEditorPlace(u"resourceEmbedAGInfo"),
    EndFrame(),
    Spin(u"resourceEmbedInfoFontSize", TranslateLater("Schriftgröße des freien Textes:"), {2, 100}),
    Spin(u"resourceGroupFrameSize", TranslateLater("Rahmendicke für Arbeitsganggruppen:"), {0, 5}),
    Radio(u"resourceShowAGConnection",
          TranslateLater("Verbindungen zwischen Arbeitsgängen anzeigen"), agConnectionItems),
    Spin(u"resourceAGlinesWidth", TranslateLater("Breite der Linie zwischen Arbeitsgängen:"),
         {0, 5}),
};

// For the capacity view below the resource view. The capacity page has its own array,
// analyseExpandedModeItems, for the same choice under another key. The texts of the two arrays are
// not identical, so they count as separate texts for translation, and a change to one does not
// reach the other.
constexpr const char* expandedModeItems[] = {
    TranslateLater("nur Auslastung darstellen"),
    TranslateLater("Auslastung im Verhätlnis zur verfügbaren Zeit darstellen")};
// Index 0 shows the one resource of the clicked operation; index 1 widens this to the resources of
// all operations in the same order.
constexpr const char* selectResModeItems[] = {
    TranslateLater("nur die Ressource des angeklickten AG darstellen"),
    TranslateLater("Ressourcen aller AGs aus dem Auftrag des angeklickten AG darstellen")};

// Two settings govern the lower area: a height of 0 means that it is not used, as the caption
// says, and the check box after it decides whether the divided view is active at program start.
// The next caption selects which views the area offers, orders or capacity, and the two captions
// after that hold the options of each in the same order. A Frame directly after another group
// starts the next one, so no EndFrame is needed between them. Both heights range from 0 to 1000
// pixels.
const TviewerSettingBinding resourceDividedPage[] = {
    Spin(u"resourceOrderViewHeight",
         TranslateLater("Standard-Höhe des unteren Bereichs (0=nicht benutzen)"), {0, 1000},
         TranslateLater("Pixel")),
    Check(u"resourceOrderViewUse",
          TranslateLater("Geteilte Ressourcensicht beim Programmstart aktivieren")),
    Frame(TranslateLater("Anzuzeigende Sichten im unteren Bereich")),
    Check(u"resourceSplittedShowOrders", TranslateLater("Aufträge")),
    Check(u"resourceSplittedShowCapa", TranslateLater("Kapazitätsauswertung")),
    Frame(TranslateLater("Einstellungen für zugehörige Aufträge")),
    Check(u"resourceOrderViewIntegrate",
          TranslateLater("Standardmäßig Unteraufträge in die Primäraufträge integrieren")),
    Frame(TranslateLater("Einstellungen für zugehörige Kapazitätsauswertungen")),
    Check(u"resourceSplittedCapaExpandLine",
          TranslateLater("Zeilen standardmäßig ausgeklappt darstellen")),
    Radio(u"resourceSplittedCapaExpandedMode",
          TranslateLater("Darstellung im ausgeklappten Zustand"), expandedModeItems),
    Radio(u"resourceSplittedCapaSelectResMode",
          TranslateLater("Auswahl der darzustellenden Ressource"), selectResModeItems),
    Spin(u"resourceSplittedCapaStandardHeight", TranslateLater("Höhe einer ausgeklappten Zeile:"),
         {0, 1000}, TranslateLater("Pixel")),
};

// EndFrame directly after the list editor keeps the five check boxes out of the caption for the
// displayed information. By their captions, two of these boxes reach beyond the table: dragging a
// row, or sorting a column, then also moves the operations on the resource. The other three affect
// how the table opens and what it shows.
const TviewerSettingBinding resourceAllocationPage[] = {
    Frame(TranslateLater("Anzuzeigende Informationen")),
    ListEditorPlace(u"resourceAllocTableInfo"),
    EndFrame(),
    Check(u"resourceAllocMaximized",
          TranslateLater("Fenster der Belegungstabelle maximiert anzeigen")),
    Check(u"resourceAllocAlwaysOpenGroup",
          TranslateLater("Immer alle Ressourcen einer Gruppe hinzufügen")),
    Check(u"resourceAllocMoveAGonDragDrop",
          TranslateLater("Verschieben einer Zeile in Belegungstabelle führt zum Verschieben des "
                         "AG auf der Ressource")),
    Check(u"resourceAllocMoveAGonSort",
          TranslateLater("Sortieren einer Spalte führt zum Verschieben und Aneinanderreihen der "
                         "AG auf der Ressource")),
    Check(u"resourceAllocShowNumberAndName",
          TranslateLater(
              "Nummer und Namen einer Ressource statt nur den Namen im Register anzeigen")),
};

// A three-way choice stored under one key: index 0 leaves the status uncoloured, 1 colours its
// text and 2 its background. It concerns the status text alone; colouring the whole title area is
// a check box of its own above the group.
constexpr const char* statusColorItems[] = {TranslateLater("nie"),
                                            TranslateLater("als Textfarbe nutzen"),
                                            TranslateLater("als Hintergrundfarbe nutzen")};

// The total width comes before the visible width here, the reverse of the resource page, so bounds
// copied by position from there would be swapped: the total may reach 1500, the visible part 600.
// The sort row is written out because orderSortConverter supplies its entries from the order
// catalogue, with the user-defined property as the last. The three check boxes for by-products are
// independent of each other: background, tooltip and the list shown on a click can be combined
// freely.
const TviewerSettingBinding orderTitlePage[] = {
    Frame(TranslateLater("Spalten des Titel-Bereichs")),
    ListEditorPlace(u"orderTitleElem"),
    Check(u"ShowPrioDate",
          TranslateLater("In Maschinenbelegsicht Prio-Datum statt Lieferdatum anzeigen")),
    EndFrame(),
    {u"orderSort", TranslateLater("Standard-Sortierreihenfolge für Aufträge:"), vckCombo,
     &orderSortConverter},
    Spin(u"orderTitleWidth", TranslateLater("Gesamtbreite des Titel-Bereichs"), {100, 1500}),
    Spin(u"orderTitleVisibleWidth", TranslateLater("Angezeigte Breite des Titel-Bereichs"),
         {100, 600}),
    Frame(TranslateLater("Farbliche Darstellung eines Auftragsstatus")),
    Check(u"OrderStatusColorTitleArea",
          TranslateLater(
              "Den gesamten Titelbereich eines Auftrags in der Farbe seines Status einfärben")),
    Radio(u"OrderStatusColorTitleText",
          TranslateLater("Farbe für Statusangabe im Titelbereich nutzen"), statusColorItems),
    Frame(TranslateLater("Anzeige von Kuppelprodukten")),
    Check(u"OrderByProductsHighlightBackground",
          TranslateLater("Hintergrund von Artikel-Infos farblich hervorheben, wenn Auftrag "
                         "Kuppelprodukte hat")),
    Check(u"OrderByProductsShowTooltip",
          TranslateLater("Tooltip mit Artikelnr. der Kuppelprodukte anzeigen")),
    Check(u"OrderByProductsEnableList",
          TranslateLater(
              "Bei Klick auf Artikel-Infos Liste mit Infos zu den Kuppelprodukten anzeigen")),
};

// The check box at the top switches the text beside the operations; the list editor chooses its
// elements and the text field what stands between them. These last two share the caption. The
// search option comes after EndFrame because it concerns finding an operation with the mouse and
// not the text.
const TviewerSettingBinding orderOperationsPage[] = {
    Check(u"orderShowAGInfos",
          TranslateLater(
              "Bei ausgeklappten Zeilen frei konfigurierbaren Text neben dem AG anzeigen")),
    Frame(TranslateLater("Anzuzeigende Informationen neben dem Arbeitsgang")),
    ListEditorPlace(u"orderAGInfos"),
    Text(u"orderAGInfoSep",
         TranslateLater("Trennzeichen zwischen unterschiedlichen Informationen:")),
    EndFrame(),
    Check(u"orderFindAGbyLine",
          TranslateLater("Bei ausgeklappten Zeilen einen AG auch finden, wenn der Mauszeiger nur "
                         "in der Zeile (nicht über dem AG) steht")),
};

// The counterpart of the divided resource view, here with resources below the orders. As there, a
// height of 0 stands for not using the area, the range is 0 to 1000 pixels, and activation at
// program start is a setting of its own. The keys are separate, so the two views can be set up
// differently.
const TviewerSettingBinding orderResourcesPage[] = {
    Spin(u"orderResViewHeight",
         TranslateLater("Standard-Höhe des Ressourcenbereich (0=nicht benutzen)"), {0, 1000},
         TranslateLater("Pixel")),
    Check(u"orderResViewExpand", TranslateLater("Standardmäßig Ressourcen ausgeklappt anzeigen")),
    Check(u"orderResViewUse",
          TranslateLater("Geteilte Auftragssicht beim Programmstart aktivieren")),
};

// The entries finish the sentence that the group's caption begins with "dann...". Index 0 leaves
// out the subordinate date, 1 shows nothing but that date, and 2 shows both and highlights the
// superordinate one.
constexpr const char* deliveryDatesItems[] = {
    TranslateLater("untergeordneten Vergleichstermin nicht anzeigen"),
    TranslateLater("nur untergeordneten Vergleichstermin anzeigen"),
    TranslateLater("beide Termine anzeigen, übergeordneten hervorheben")};

// A list of independent display options without captions to group them. Two of them build on each
// other in meaning: the line is drawn in addition to the mark for the earliest start, so its row
// follows directly. The radio group at the end is the one choice with more than two states. A row
// inserted here changes the row number of those below it, but not what they store, since each row
// carries its own key.
const TviewerSettingBinding orderMorePage[] = {
    Check(u"showWaitingTimes", TranslateLater("Transport-, Warte-, Pufferzeiten anzeigen")),
    Check(u"OrderShowAGConnect",
          TranslateLater("Bei komplexeren Aufträgen Verbindungen zwischen AGs anzeigen")),
    Check(u"OrderShowEarliestExe",
          TranslateLater("Automatisch berechneten frühesten Startzeitpunkt markieren")),
    Check(u"OrderShowEarliestExeLine",
          TranslateLater("Zusätzlich eine Linie zwischen frühestem Start und AG-Start zeichnen")),
    Check(u"OrderShowSubOnce",
          TranslateLater(
              "Mehrfach eingehende Unteraufträge bei eingeklappter Zeile nur einmal anzeigen")),
    Check(u"OrderShowTooltipComments",
          TranslateLater("Tooltip für AG/Auftrag-Kommentare anzeigen")),
    Check(u"OrderCreateLineAllProcs",
          TranslateLater("Für jeden Nicht-Auftrags-Prozess eine eigene Zeile erstellen")),
    Check(u"OrderShowNAunknownCustomer",
          TranslateLater("Bei Zeilen ohne zugeordneten Kunden \"n/a\" für den Kunden anzeigen")),
    Check(u"OrderShowTooltipDauertaktung",
          TranslateLater("Tooltip bei AG mit Dauertaktung anzeigen")),
    Radio(u"OrderShowAllDeliveryDates",
          TranslateLater("Wenn ein Kundenauftrag auf untergeordneter Ebene in einen "
                         "Fertigungsauftrag eingeht, dann..."),
          deliveryDatesItems),
};

// Used with firstEntryTrueConverter: expanded at index 0 stores "1" in `analyseStartExpanded`,
// collapsed stores "0". The usual order of no before yes does not hold here, so the array and the
// converter have to be changed together.
constexpr const char* startStatusItems[] = {TranslateLater("Zeilen ausgeklappt"),
                                            TranslateLater("Zeilen eingeklappt")};
// The order is week, month, day, not by length: index 0 is the week and 2 the day. Sorting the
// entries would give indices already stored another meaning.
constexpr const char* timemodeItems[] = {
    TranslateLater("Wochenweise"), TranslateLater("Monatsweise"), TranslateLater("Tagesweise")};
// Index 0 books the whole volume of an operation at its start; index 1 spreads it over the
// operation in proportion to time. The choice applies to resources rated by volume.
constexpr const char* volumeModeItems[] = {
    TranslateLater("Volumen eines AG komplett zum AG-Start belegen"),
    TranslateLater("Volumen proportional zur zeitlichen Verteilung des AG belegen")};
// Index 0 shows utilisation alone, index 1 sets it against the available time. The second is where
// a height for available time is needed, which the page's field for hours per pixel describes.
constexpr const char* analyseExpandedModeItems[] = {
    TranslateLater("nur Auslastung darstellen"),
    TranslateLater("Auslastung im Verhältnis zur verfügbaren Zeit darstellen")};

// The limits exist twice, once plain and once with keys ending in Volume, under identical
// captions; the colours exist once, with no separate ones for volume. `analyseHoursPerPixel` is a
// text field, for which the form has no bounds, so its converter refuses a number outside the
// key's range itself and stores 1 for text that is no number. The four heights and widths above it
// have no bounds here and take the key's range. `analyseUniformColumnColor` has no caption and
// belongs to the check box before it. The start view is the one group here that goes through a
// yes/no converter.
const TviewerSettingBinding capacityPage[] = {
    Check(u"analyseAutoUpdate",
          TranslateLater("Darstellung beim ersten Aufruf automatisch aktualisieren")),
    Check(u"analyseHighlightWeekends",
          TranslateLater("Bei Tages-Darstellung Wochenenden/Feiertage markieren")),
    Check(u"analyseShowAvailableHours",
          TranslateLater("Zusätzlich zu Prozentzahlen verfügbare Stunden anzeigen")),
    Check(u"analyseShowOrderStatus",
          TranslateLater("Auftragsstatus, der Auslastung verursacht, kennzeichnen")),
    Frame(TranslateLater("Begrenzungen und Farben")),
    Color(u"analyseLimitBeforeColor", TranslateLater("Farbe vor der ersten Grenze:")),
    Spin(u"analyseLimit1", TranslateLater("1. Grenze bei (%):"), {1, 1000}),
    Color(u"analyseLimit1Color", TranslateLater("Farbe:")),
    Spin(u"analyseLimit2", TranslateLater("2. Grenze bei (%):"), {1, 1000}),
    Color(u"analyseLimit2Color", TranslateLater("Farbe:")),
    Color(u"analyseMaxColor", TranslateLater("Farbe oberhalb der maximalen Säulenhöhe:")),
    Spin(u"analyseLimitLow", TranslateLater("untere Grenze bei (%):"), {1, 1000}),
    Color(u"analyseLimitLowColor", TranslateLater("Farbe:")),
    Spin(u"analyseLimitLowVolume", TranslateLater("untere Grenze bei (%):"), {1, 1000}),
    Spin(u"analyseLimit1Volume", TranslateLater("1. Grenze bei (%):"), {1, 1000}),
    Spin(u"analyseLimit2Volume", TranslateLater("2. Grenze bei (%):"), {1, 1000}),
    Check(u"analyseUseExpandedUniformColor",
          TranslateLater("Säulen im ausgeklappten Zustand einheitlich färben")),
    Color(u"analyseUniformColumnColor", nullptr),
    Frame(TranslateLater("Prozentzahlen anzeigen...")),
    Check(u"analyseShowPercentExpanded", TranslateLater("...bei aufgeklappten Zeilen")),
    Check(u"analyseShowPercentColapsed", TranslateLater("...bei zugeklappten Zeilen")),
    Check(u"analyseShowPercentZero", TranslateLater("Auch \"0\" anzeigen")),
    Frame(TranslateLater("Höhen und Breiten")),
    Spin(u"analyseColumnWidth", TranslateLater("Breite der Säulen (in Pixel):")),
    Spin(u"analyseColumnSpace", TranslateLater("Abstand zwischen Säulen (in Pixel):")),
    Spin(u"analysePixelPerPercent", TranslateLater("Auflösung Höhe (Pixel pro Prozent):")),
    Spin(u"analyseColumnMaxHeight", TranslateLater("Begrenzung der Säulenhöhe bei (%):")),
    Text(u"analyseHoursPerPixel", TranslateLater("Höhe bei verfüg. Zeit (Stunde pro Pixel):"),
         &hoursPerPixelConverter),
    EndFrame(),
    Radio(u"analyseStartExpanded", TranslateLater("Start-Ansicht"), startStatusItems,
          &firstEntryTrueConverter),
    Radio(u"analyseTimemode", TranslateLater("Zeitintervall (Vorgabe zum Programmstart)"),
          timemodeItems),
    Radio(u"analyseVolumemode", TranslateLater("Bewertung bei volumenbasierten Ressourcen"),
          volumeModeItems),
    Radio(u"analyseExpandedMode", TranslateLater("Darstellung im ausgeklappten Zustand"),
          analyseExpandedModeItems),
    Check(u"analyseUseKorridor", TranslateLater("Falls vorhanden, Korridor benutzen")),
};

// Holds just the display side of the simulation, as a child of "Anzeige"; a branch of its own
// comes from SimulationPages. The list editor edits the columns of the order evaluation, and
// EndFrame keeps the option for the resource evaluation out of that caption.
const TviewerSettingBinding simulationPage[] = {
    Check(u"UseSimpleSimView", TranslateLater("Vereinfachte Simulationssicht benutzen")),
    Frame(TranslateLater("Spalten in der Auftragsauswertung")),
    ListEditorPlace(u"simOrderColumn"),
    EndFrame(),
    Check(u"simViewUseResNo",
          TranslateLater("Bei Auswahl der Ressourcen in Ressourcenauswertung Nummer und Name "
                         "anzeigen")),
};

// Two kinds of bar inside the bar are set here: one for additional properties with numeric values,
// with a maximum number and a height, and one for the degree of completion, which a height of 0
// switches off. Their spin boxes have no bounds of their own and use the key's range in the
// settings file. The frame width at the end, 1 to 5, matters when highlighting colours the frame
// instead of the whole operation, which the check box above it selects; it starts at 1 because a
// frame of width 0 would show nothing.
const TviewerSettingBinding operationPage[] = {
    Check(u"alwaysMarkFV", TranslateLater("AG eines FV immer markieren")),
    Check(u"showSetup", TranslateLater("Rüstzeit-Anteil eines AG hervorheben")),
    Check(u"highlightOperationsOfByProducts",
          TranslateLater("AGs eines Kuppel-Auftrags wie einzelne Kuppel-AG darstellen")),
    Check(u"ShowAdditionalPropAsAGSubbars",
          TranslateLater("Zusatzeigenschaften mit Zahlenwerten als Mengen interpretieren und als "
                         "\"Balken in Balken\" in AG anzeigen")),
    Spin(u"MaxAGSubbars",
         TranslateLater("Maximale Anzahl an Zusatzeigenschaften, die so interpretiert werden "
                        "sollen (=max. Anz. an Balken):")),
    Spin(u"AGSubbarHeight", TranslateLater("Höhe der \"Balken im Balken\":")),
    Spin(
        u"AGPercentDoneBarHeight",
        TranslateLater("Höhe eines \"Balkens im Balken\" für den Grad der Fertigstellung (0=aus)")),
    Check(u"HighlightFrameInsteadOfOperation",
          TranslateLater("Beim Hervorheben von Eigenschaften nur den Rahmen eines AG einfärben "
                         "anstatt den ganzen AG")),
    Spin(u"HighlightFrameSize",
         TranslateLater("Breite des AG-Rahmens, wenn Eigenschaften hervorgehoben werden:"), {1, 5}),
};

// The tree of pages, each child after its parent.
const TviewerSettingsPage settingsPages[] = {
    {TranslateLater("Allgemein"), generalPage},
    {TranslateLater("Erweitert"), extendedPage},
    {TranslateLater("Projekte"), projectsPage},
    {TranslateLater("Live-Viewer"), liveViewerPage},
    {TranslateLater("Anzeige"), {}},
    {TranslateLater("Allgemeines"), displayGeneralPage, 1},
    {TranslateLater("Farbe"), colorPage, 1},
    {TranslateLater("In der Ressourcensicht"), parallelColorPage, 2},
    {TranslateLater("In der Warteschlangensicht"), queueColorPage, 2},
    {TranslateLater("Kalender"), {}, 1},
    {TranslateLater("Schichten"), shiftsPage, 2},
    {TranslateLater("Kalenderdarstellung"), calendarDisplayPage, 2},
    {TranslateLater("Info-Bereich"), infoAreaPage, 1},
    {TranslateLater("Ressourcensichten"), {}, 1},
    {TranslateLater("Allgemeines und Titelbereich"), resourceGeneralPage, 2},
    {TranslateLater("Arbeitsgänge"), resourceOperationsPage, 2},
    {TranslateLater("geteilte Sicht"), resourceDividedPage, 2},
    {TranslateLater("Belegungstabelle"), resourceAllocationPage, 2},
    {TranslateLater("Auftragssichten"), {}, 1},
    {TranslateLater("Titelbereich"), orderTitlePage, 2},
    {TranslateLater("Arbeitsgänge"), orderOperationsPage, 2},
    {TranslateLater("zugehörige Ressourcen"), orderResourcesPage, 2},
    {TranslateLater("Weitere Optionen"), orderMorePage, 2},
    {TranslateLater("Kapazitätsauswertung"), capacityPage, 1},
    {TranslateLater("Simulation"), simulationPage, 1},
    {TranslateLater("AG"), operationPage, 1},
};

} // namespace

// The returned span points into a vector that lives until the program ends, so callers may keep
// it, as TviewerSettingsForm does. The list is built on the first call, and C++ makes that
// initialisation safe when threads race for it. Later calls return the same pages.
std::span<const TviewerSettingsPage> SettingsPages() {
    // The later top-level pages keep their tables in their own files.
    static const std::vector<TviewerSettingsPage> pages = [] {
        // Copies the page records, not the rows: captions are pointers and bindings are spans, so
        // both still refer to the constant tables. These first 26 pages take the indices 0 to 25.
        std::vector<TviewerSettingsPage> all(std::begin(settingsPages), std::end(settingsPages));
        // The order of the calls is the order of the branches in the tree and decides the page
        // numbers. The table before them ends with children of "Anzeige", so a branch added here
        // has to begin with a page of depth 0; one starting at depth 1 would become another child
        // of "Anzeige".
        for (std::span<const TviewerSettingsPage> more :
             {SimulationPages(), PrintPages(), ImportPages(), ExportPages(), ConnectionPages()})
            all.insert(all.end(), more.begin(), more.end());
        // The vector is complete at this point and is const from here on. Nothing can make it
        // reallocate, which would leave the spans already handed out dangling.
        return all;
    }();
    // Page numbers in a TviewerSettingPlace are indices into this list when a form is made from
    // it. They hold for the running program but shift as soon as a page is inserted, so a page is
    // better named by its path: "Arbeitsgänge" alone occurs twice, under the resource views and
    // under the order views.
    return pages;
}

/*
 * Describes the export part of the settings form as constant tables, in which a row ties a
 * setting's key to a kind of control and a caption. The rows of one sub-page form one array, and a
 * last table lists these arrays with their titles; callers get only that table, through the one
 * function outside the unnamed namespace. Row order carries meaning, because a frame names no
 * members and simply applies to the rows after it. The file's name, extension and separator stand
 * on the general page, while its columns stand on the sub-page for its kind of data, so a new kind
 * of export touches both.
 */
#include "settings/form/exportPages.h"

#include "foundation/text/translate.h"
#include "settings/form/settingRows.h"

namespace {

using namespace settingRows;

// The array is constexpr, so it holds fixed source texts that cannot depend on a language chosen
// at run time. Radio receives only these texts and no values beside them, so text and position are
// all that tells the choices apart; check how a choice is stored before reordering or inserting
// one. The second text ends in a colon because it also labels the path row exportDirName, which
// has no caption of its own.
constexpr const char* exportDirItems[] = {TranslateLater("Export ins aktuelle Arbeitsverzeichnis"),
                                          TranslateLater("Export in bestimmtes Verzeichnis:"),
                                          TranslateLater("bei jedem Export nachfragen")};
// Position 0 is the table format and position 1 the EDP format. The choice reaches beyond its own
// row: the captions of several later rows limit them to the EDP export, such as the one for
// exportEDPsetFixterm.
constexpr const char* textFormatItems[] = {
    TranslateLater("Alle Informationen zu einem Datensatz in eine Zeile (Tabellenformat)"),
    TranslateLater("EDP-Format")};

// Separators are held in the settings file's 8-bit code page; the key converts them.
const TviewerSettingBinding exportGeneralPage[] = {
    Check(u"exportRelocationsAndPurchase",
          TranslateLater("Umlagerungen und Bestellvorschläge exportieren")),
    Check(u"exportUseFVrange",
          TranslateLater("Bei \"alle exportieren\" einen FV nur exportieren bei Auftragsstart "
                         "innerhalb von")),
    Spin(u"exportFVrange", nullptr, TranslateLater("Tagen")),
    Check(u"exportUseIP", TranslateLater("Dateinamen mit IP-Adresse des Clients ergänzen")),
    Check(u"exportUseSeqNo", TranslateLater("Dateinamen mit lfd. Nr. ergänzen")),
    Frame(TranslateLater("Zeiten für Teile/Materialbedarfe")),
    Check(u"exportAGitems", TranslateLater("Teile/Materialbedarfe mit exportieren")),
    Path(u"exportMatOut", TranslateLater("Dateiname (vor Zeitstempel):")),
    Text(u"exportItemsFileExtension", TranslateLater("Datei-Erweiterung:")),
    Text(u"exportItemsColumnSeperator", TranslateLater("Separator zwischen Spalten:")),
    Frame(TranslateLater("Verzeichnis")),
    Radio(u"exportDirMode", nullptr, exportDirItems),
    Path(u"exportDirName", nullptr),
    Button(u"ButtonExportSelDir", TranslateLater("...")),
    Frame(TranslateLater("Arbeitsgangdaten / Auftragsfertigungslisten")),
    Path(u"exportAGfilename", TranslateLater("Dateiname (vor Zeitstempel):")),
    Text(u"exportAGfileExtension", TranslateLater("Datei-Erweiterung:")),
    Text(u"exportAGcolumnSeperator", TranslateLater("Separator zwischen Spalten:")),
    Check(u"exportAGmanualOnly", TranslateLater("Nur manuell veränderte AG exportieren")),
    Check(u"exportAGenabled", TranslateLater("Arbeitsgänge exportieren")),
    Check(u"exportAGincludeItems",
          TranslateLater("Arbeitsgänge und Teile/Materialbedarf in eine Datei exportieren")),
    Frame(TranslateLater("Auftragsdaten")),
    Path(u"exportAUfilename", TranslateLater("Dateiname (vor Zeitstempel):")),
    Text(u"exportAUfileExtension", TranslateLater("Datei-Erweiterung:")),
    Text(u"exportAUcolumnSeperator", TranslateLater("Separator zwischen Spalten:")),
    Check(u"exportAUmanualOnly", TranslateLater("Nur manuell veränderte Aufträge exportieren")),
    Check(u"exportAUenabled", TranslateLater("Aufträge exportieren")),
    Frame(TranslateLater("Kundenauftragsdaten")),
    Check(u"exportSalesOrders",
          TranslateLater("Neue Zeiten und Priotäten für Kundenaufträge exportieren")),
    Path(u"exportKdOut", TranslateLater("Dateiname (vor Zeitstempel):")),
    Text(u"exportKdFileExtension", TranslateLater("Datei-Erweiterung:")),
    Text(u"exportKdColumnSeperator", TranslateLater("Separator zwischen Spalten:")),
    EndFrame(),
    Check(u"exportShowManualBeforeExport",
          TranslateLater("Bei \"nur manuelle\" zu exportierende Aufträge/AG vor dem Export "
                         "anzeigen")),
    Radio(u"exportTextFormat", TranslateLater("Format der zu exportierenden Dateien"),
          textFormatItems),
    Check(u"exportUseMinDiff",
          TranslateLater("Nur Daten exportiern mit einer Soll/Ist-Abweichung von mindestens...")),
    Spin(u"exportMinDiff", nullptr, TranslateLater("Minuten")),
    Check(u"exportOpenQuantityGreater0",
          TranslateLater("Nur Daten exportieren mit einer offenen Menge >0")),
    Check(u"exportEDPsetFixterm", TranslateLater("Bei EDP-Export \"fixterm\" für Aufträge setzen")),
    Check(u"exportPlantora",
          TranslateLater("Bei EDP-Export zusätzlich Dateien für den Plantora erstellen")),
    Check(u"exportEDPsetFix0AFL",
          TranslateLater("Bei EDP-Export \"fix\" in AFL-Zeilen auf 0 setzen")),
    Check(u"exportAskNoSim",
          TranslateLater("Nachfragen, wenn alle Daten exportiert werden sollen, ohne dass eine "
                         "Simulation gelaufen ist")),
    Check(u"exportSubtractOrderStopTime",
          TranslateLater("Beim Export x Minuten vom Ist-Ende eines Auftrags abziehen")),
    Spin(u"exportSubtractOrderStopTimeMinutes", nullptr, TranslateLater("Minuten")),
};

// The table format's companion file and the EDP format's fields; the format chosen on
// "Allgemein" decides which of the two applies.
const TviewerSettingBinding operationsPage[] = {
    Frame(TranslateLater("Felder in der Arbeitsgang-Datei")),
    ListEditorPlace(u"exportAGCol"),
    EndFrame(),
    Check(u"exportAGuseC", TranslateLater("Zusatz-Datei (C-Datei) benutzen")),
    Frame(TranslateLater("Felder in der Arbeitsgang-Zusatz-Datei")),
    ListEditorPlace(u"exportAGCCol"),
    EndFrame(),
    Check(u"exportAGFirstTimeToday",
          TranslateLater("Datum, an dem der AG zum ersten Mal \"heute\" verplant wurde, "
                         "exportieren in Feld:")),
    Text(u"exportAGFirstTimeTodayFieldname", nullptr),
    Check(u"exportAGFirstTimeTodayNoPred",
          TranslateLater("Datum, an dem der AG zum ersten Mal ohne Vorgänger \"heute\" war, "
                         "exportieren in Feld:")),
    Text(u"exportAGFirstTimeTodayNoPredFieldname", nullptr),
    Check(u"exportAGFirstTimeDeleteFuture",
          TranslateLater("Datum wieder entfernen, wenn AG zu weit in der Zukunft startet - "
                         "Anzahl an Arbeitstagen:")),
    Spin(u"exportAGFirstTimeDeleteFutureDays", nullptr),
};

// The keys exportAUCol and exportAUCCol differ by a single C: the first lists the columns of the
// main file, the second those of the additional file that exportAUuseC turns on. That check box
// follows an EndFrame so that it stands between the two frames and not inside the first. The third
// list, exportBACol, is for no file but for the fields written directly into the works order, the
// choice made by exportEDPwriteToBA.
const TviewerSettingBinding ordersPage[] = {
    Frame(TranslateLater("Felder in der Auftrags-Datei")),
    ListEditorPlace(u"exportAUCol"),
    EndFrame(),
    Check(u"exportAUuseC", TranslateLater("Zusatz-Datei (C-Datei) benutzen")),
    Frame(TranslateLater("Felder in der Auftrags-Zusatz-Datei")),
    ListEditorPlace(u"exportAUCCol"),
    EndFrame(),
    Check(u"exportEDPwriteToBA",
          TranslateLater("Zusätzlich Informationen direkt in den Betriebsauftrag schreiben")),
    Frame(TranslateLater("Felder für die Betriebsaufträge")),
    ListEditorPlace(u"exportBACol"),
};

// The two halves repeat the same captions, so only the keys with AG or Order tell them apart. The
// free text is the last field of a record and has a separator of its own, which should differ from
// the column separator set on the general page: columns A and B split by ";" and subfields x and y
// split by "," would give A;B;x,y, whereas ";" for both would make the subfields look like further
// columns.
const TviewerSettingBinding freeTextsPage[] = {
    Frame(TranslateLater("Arbeitsgänge")),
    Check(u"exportUseFreeAGText",
          TranslateLater("Freien Text als letztes Feld bei AG-Daten benutzen")),
    Frame(TranslateLater("Zu exportierende Unterfelder im Textfeld")),
    ListEditorPlace(u"exportFreeAGField"),
    Text(u"exportFreeAGSeparator", TranslateLater("Separator zwischen Unterfeldern:")),
    Frame(TranslateLater("Aufträge")),
    Check(u"exportUseFreeOrderText",
          TranslateLater("Freien Text als letztes Feld bei Auftragsdaten benutzen")),
    Frame(TranslateLater("Zu exportierende Unterfelder im Textfeld")),
    ListEditorPlace(u"exportFreeOrderField"),
    Text(u"exportFreeOrderSeparator", TranslateLater("Separator zwischen Unterfeldern:")),
};

// Holds only the column list. The check box for this export and its file name, extension and
// separator are on the general page, where the switch is exportSalesOrders but the other keys use
// Kd instead of Sales.
const TviewerSettingBinding salesOrdersPage[] = {
    Frame(TranslateLater("Felder in der Kundenauftrags-Datei")),
    ListEditorPlace(u"exportSalesCol"),
};

// The matching rows on the general page use mixed key names: exportAGitems is the switch,
// exportMatOut the file name, and the extension and separator keys begin with exportItems.
const TviewerSettingBinding itemsPage[] = {
    Frame(TranslateLater("Felder in der Datei für Teile/Materialbedarf")),
    ListEditorPlace(u"exportItemsCol"),
};

// Shared by the two radio rows of the log page, so a change to a text or to the order affects
// exportLog and exportResult alike.
constexpr const char* simOnlyItems[] = {
    TranslateLater("nie"), TranslateLater("immer"),
    TranslateLater("wenn der vorlix viewer im Simulationsmodus gestartet wurde (Parameter "
                   "/simonly)")};

// The logs and the simulation result are switched separately, each with its own radio row. The
// result's file name is kept under abasResult, the one key on this page without the export prefix,
// so a search for that prefix misses it.
const TviewerSettingBinding logPage[] = {
    Frame(TranslateLater("Dateien für Warnungen und Fehler (zusätzlich zur Programm-internen "
                         "Log-Datei)")),
    Path(u"exportWarnlog", TranslateLater("Dateiname für Warnungen (vor Zeitstempel):")),
    Path(u"exportErrorlog", TranslateLater("Dateiname für Fehler (vor Zeitstempel):")),
    Radio(u"exportLog", TranslateLater("Export der Warnungen und Fehler durchführen"),
          simOnlyItems),
    Frame(TranslateLater("Ergebnisdatei zur Simulationsauswertung")),
    Radio(u"exportResult", TranslateLater("Export der Simulationsauswertung durchführen"),
          simOnlyItems),
    Path(u"abasResult", TranslateLater("Dateiname (vor Zeitstempel):")),
};

// The two halves are independent steps after an export: starting a program, and waiting for new
// operation times. The wait needs two paths because the signal file only tells that the data is
// complete, while the data itself is in the other file. The button row carries just a key and a
// caption, so check what answers to that key before renaming it.
const TviewerSettingBinding connectionsPage[] = {
    Frame(TranslateLater("Externes Programm")),
    Check(u"exportRunExternal", TranslateLater("nach dem Export ein externes Programm aufrufen")),
    Frame(TranslateLater("Pfad, Name und Parameter")),
    Path(u"exportRunExternalCall", TranslateLater("Name und Pfad:")),
    Button(u"ButtonExportRunExternal", TranslateLater("...")),
    Text(u"exportRunExternalParam", TranslateLater("Parameter:")),
    Frame(TranslateLater("AG-Zeiten und Ressourcenzuordnung neu einlesen")),
    Check(u"exportWaitForNewAGtimes",
          TranslateLater("nach dem Export warten, bis neue Zeiten/Ressourcenzuordnungen für AGs "
                         "vorhanden sind")),
    Path(u"exportWaitSignalFile",
         TranslateLater("Datei, die signalisiert, dass Datenbereitstellung beendet ist:")),
    Path(u"exportWaitDataFile", TranslateLater("Datei mit neuen AG-Zeiten/Zuordnungen:")),
    Check(u"exportWaitUseFullFormat",
          TranslateLater("Daten im vollständigen Format der AGDATEN importieren, statt nur die "
                         "Zeiten zu überschreiben")),
    Path(u"exportWaitDataFileC", TranslateLater("Erweiterungsdatei zu den AG-Daten:")),
};

// The first entry is the parent page: it has no rows and leaves out the last value, which is 1 for
// the eight sub-pages after it. Keep the parent in front of them. The title "Anbindungen" is also
// that of the ERP connection page, so a title alone does not identify a page.
const TviewerSettingsPage exportPages[] = {
    {TranslateLater("Export"), {}},
    {TranslateLater("Allgemein"), exportGeneralPage, 1},
    {TranslateLater("AG"), operationsPage, 1},
    {TranslateLater("Aufträge"), ordersPage, 1},
    {TranslateLater("Freie AG-/Auftragstexte"), freeTextsPage, 1},
    {TranslateLater("Kundenaufträge"), salesOrdersPage, 1},
    {TranslateLater("Material"), itemsPage, 1},
    {TranslateLater("Log-/Ergebnis-Daten"), logPage, 1},
    {TranslateLater("Anbindungen"), connectionsPage, 1},
};

} // namespace

// The result is a view that owns nothing. It stays valid for the whole run because the table has
// static storage, but the tables are const and not constexpr, so do not call this from the static
// initializer of another source file.
std::span<const TviewerSettingsPage> ExportPages() {
    // The span takes its length from the array type, here nine entries, so a page added to the
    // table needs no count changed.
    return exportPages;
}

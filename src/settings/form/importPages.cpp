/*
 * Describes the import section of the settings form as static tables: each page is a flat array of
 * rows that tie a setting key or button name to a German source text and, where needed, to a
 * converter. ImportPages() hands out the page list, whose entries point to the row arrays, so
 * whoever builds the form walks pages first and rows second. Two converters translate between
 * TConfig and the widget value, fill for showing and copyBack for storing. Two label functions add
 * a day hint to the times that bound a free day. Apart from copyBack, which changes the config
 * passed to it, nothing here keeps or alters state.
 */
#include "settings/form/importPages.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "settings/form/settingRows.h"
#include "settings/form/settingsConverters.h"

#include <QTime>

// Tells the user which calendar day a free day's start time falls on, since the time alone is
// ambiguous. Noon is the dividing line: 22:00 gives "(am Vortag)", because a free day starting
// that late must begin the evening before, while 06:00 gives "(am freien Tag)". The Std30BKstart
// row passes this function by address, so its signature has to stay in step with FreeDayStopLabel.
QString FreeDayStartLabel(QTime start) {
    // The comparison is strict, so exactly 12:00 still counts as the free day itself and 12:01 is
    // the first minute assigned to the day before. Midnight needs no special case here: 00:00 is
    // below noon and yields "(am freien Tag)". The text is translated on every call, unlike the
    // table texts, which are only marked with TranslateLater.
    return Translate(start > QTime(12, 0) ? QStringLiteral("(am Vortag)")
                                          : QStringLiteral("(am freien Tag)"));
}

// Counterpart of FreeDayStartLabel for the end time, with the meaning of the two halves of the day
// shifted: a late time ends on the free day, an early one on the day after. 22:00 gives "(am
// freien Tag)" and 06:00 gives "(am folgenden Tag)". A free day from 22:00 to 22:00 is therefore
// shown as running from the previous day to the free day.
QString FreeDayStopLabel(QTime stop) {
    // Midnight is tested separately because as an end time it means the close of the free day,
    // although 00:00 is numerically the smallest time. Without that test 00:00 would fall into the
    // early half and be labelled as the following day, so a plain calendar day from 00:00 to 00:00
    // would appear to last too long. Exactly 12:00 goes to the following day, since the comparison
    // with noon is strict.
    return Translate(stop > QTime(12, 0) || stop == QTime(0, 0)
                         ? QStringLiteral("(am freien Tag)")
                         : QStringLiteral("(am folgenden Tag)"));
}

// For free text rows that must end up as an integer. The two directions are not symmetrical: fill
// shows the stored text unchanged, while copyBack normalises what the user typed. A stored text
// that is not a number is therefore displayed as it is and becomes 0 once the form is copied back.
// The rows keep a pointer to this object, so it needs static lifetime.
const TviewerSettingConverter wholeNumberOrZeroConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(SettingKeyText(config, key)); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            // toInt reports failure through this flag. Empty text, letters, a fraction such as
            // "12.5" and a number too large for int all leave it false, and each of them is then
            // stored as 0 instead of being rejected with a message.
            bool isNumber = false;
            // Trimming first means that blanks around the number do no harm: " 15 " is parsed as
            // 15. There is no range check apart from the limits of int, so -5 is accepted and
            // stays -5.
            const int number = value.toString().trimmed().toInt(&isNumber);
            // In spite of its name this call is the storing side: it receives the modifiable
            // config, the key and the new text. Building the text from the parsed number drops
            // leading zeros, so "007" is stored as "7", and unparsable input is stored as "0".
            ReadSettingKeyText(config, key, QString::number(isNumber ? number : 0));
        }};

// Shows a setting with named modes as a check box, where ticked means maximum and unticked means
// minimum. Both lambdas ignore the key and go straight to navisionCoupleOperationTimeMode, so this
// converter fits that one setting; attached to another row it would still read and change the
// couple mode.
const TviewerSettingConverter coupleTimeMaximumConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            // Compares with the maximum mode alone, so any other value appears as an unticked box.
            return QVariant(config.navisionCoupleOperationTimeMode ==
                            TviewerCoupleOperationTimeMode::vcmMaxTimes);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            // An unticked box, or a variant that cannot be converted to true, selects vcmMinTimes.
            // Should the enum ever gain a further mode, opening the form and copying it back would
            // replace that mode with vcmMinTimes, because a check box has no third state to carry
            // it.
            config.navisionCoupleOperationTimeMode =
                value.toBool() ? TviewerCoupleOperationTimeMode::vcmMaxTimes
                               : TviewerCoupleOperationTimeMode::vcmMinTimes;
        }};

namespace {

using namespace settingRows;

// The choice lists below hold nothing but texts, so an entry is identified by its position alone.
// Reordering entries or inserting one in the middle would change what an already stored choice
// means; a new entry belongs at the end. Because the arrays are constexpr they contain the German
// source texts, and translation into the user's language has to happen when the rows are
// displayed.
constexpr const char* std30AGDeleteTypeItems[] = {TranslateLater("Löschen"),
                                                  TranslateLater("Rüstzeit auf 1 Minute setzen"),
                                                  TranslateLater("Unverändert lassen")};
// Shared by two radio groups, Std30SortOrderAG on the import options page and LeitSortOrderAG on
// the page for the Leitstand file. The settings are separate but the choices are the same, so a
// change to this list affects both pages.
constexpr const char* sortOrderAGItems[] = {TranslateLater("nach Zeit"),
                                            TranslateLater("nach Positionsnr."),
                                            TranslateLater("Reihenfolge wie in der Datei")};
// The third entry makes the choice depend on how the program was started: the record is used when
// the viewer runs in simulation mode through /simonly. The group's label adds that it is used if
// present, so even "immer" does not presuppose that the record exists.
constexpr const char* std30useSADItems[] = {
    TranslateLater("nie"), TranslateLater("immer"),
    TranslateLater(
        "wenn der vorlix viewer im Simulationsmodus gestartet wurde (Parameter /simonly)")};
// Has exactly two entries because its row stores a yes/no setting through
// secondEntryTrueConverter. The second entry is the one that matches the key
// Std30RemoveOrdersAutomatic, removal without asking; the first waits for confirmation. Swapping
// the two would invert the meaning of the setting.
constexpr const char* std30RemoveOrdersAutomaticItems[] = {
    TranslateLater("Die zu entfernenden Verknüpfungen anzeigen und auf Bestätigung warten"),
    TranslateLater("Die Verknüpfungen vollautomatisch entfernen")};
// The entries widen in scope from top to bottom: shifts are never ignored, ignored for the fixed
// operation, or ignored for the whole order that contains it.
constexpr const char* leitIgnoreShiftsItems[] = {
    TranslateLater("nie"), TranslateLater("nur für den fixierten Arbeitsgang"),
    TranslateLater("für den gesamten Auftrag")};
// Begins with the same three choices, in the same order, as std30AGDeleteTypeItems and adds a
// fourth. The x in that fourth text is a number the user enters separately, in the unlabelled
// navisionAGDeleteSetProcTimeMinutes row at the end of navOptionsPage. Text and row belong
// together, so removing one leaves the other without meaning.
constexpr const char* navisionAGDeleteTypeItems[] = {
    TranslateLater("Löschen"), TranslateLater("Rüstzeit auf 1 Minute setzen"),
    TranslateLater("Unverändert lassen"), TranslateLater("Bearbeitungszeit auf x Minuten setzen:")};
// Both texts continue the group's label, which ends in "mit...", so they read as one sentence and
// should be translated with that in mind. As with the list for automatic removal, the second
// entry, finished time, is the one the key navisionRemainBaseIsTime describes.
constexpr const char* navisionRemainBaseIsTimeItems[] = {TranslateLater("...erledigter Menge"),
                                                         TranslateLater("...erledigter Zeit")};

// Row order carries meaning, since a row does not name the frame or the row it belongs to. The
// labels of Std30RemoveMinorSupplies and Std30SetDisplayFM end in ":" and "..." because their
// values are typed into the two unlabelled text rows that follow, in the same order; an empty
// field there is stored as 0. Std30BKstart and Std30BKstop each need their own converter and label
// function, as the day hint differs for start and stop. Std30ConvertPurchasePastOnly narrows the
// replacement of purchases to delivery dates before today plus the buffer time, which is entered
// in hours.
const TviewerSettingBinding importOptionsPage[] = {
    Frame(TranslateLater("Liste von Optionen")),
    Check(u"Std30AddCurrentResToAltList",
          TranslateLater("Bei Liste alternativer Res. die Res., auf der ein AG eingeplant ist, zu "
                         "dieser Liste hinzufügen")),
    Check(u"Std30CreateVolumeFromCapa",
          TranslateLater("Bei volumenbasierten Ressourcen Volumenangaben aus normale Kapazität "
                         "generieren, wenn keine Infos vorhanden")),
    Check(u"Std30DelEmptyOrders", TranslateLater("Aufträge ohne Arbeitsgänge löschen")),
    Check(u"Std30DepartmentAsResGroup",
          TranslateLater("Abteilungsdaten als Ressourcengruppen benutzen")),
    Check(u"Std30IgnoreEarliestAGStart",
          TranslateLater("Bei AGs, die keiner oder unlimitierten Ressourcen zugeordnet sind, "
                         "frühesten Start/Materialbereitstellung ignorieren")),
    Check(u"Std30IgnoreEarliestAGStartAlways",
          TranslateLater("Bei allen AGs frühesten Start/Materialbereitstellung ignorieren")),
    Check(u"Std30OverwriteSubCustomer",
          TranslateLater("In einem Unterauftrag Kundendaten aus Oberauftrag übernehmen, auch wenn "
                         "eigene Angaben vorhanden sind")),
    Check(u"Std30OverwriteTimesWithAltRes",
          TranslateLater("Bei Liste alternativer Res. Rüst- und Fertigungszeit sofort aus dieser "
                         "Liste übernehmen")),
    Check(
        u"Std30ProcessUnknownHeadlines",
        TranslateLater("Aus unbekannten Überschiften in C-Dateien Zusatzeigenschaften erstellen")),
    Check(u"Std30ReplaceStartTimeWithConfirmTime",
          TranslateLater(
              "Bei angestempelten Arbeitsgängen Startzeit durch Zeit des Anstempelns ersetzen")),
    Check(u"Std30CreateVolumeDemandFromAGtimes",
          TranslateLater("Bei volumenbasierter Planung Durchlaufzeit und Volumenbedarf eines AG "
                         "aus seinen Zeiten errechnen")),
    Check(u"Std30DelQuantity0", TranslateLater("AGs mit offener Menge von 0 löschen")),
    Check(u"Std30CreateWeekendShift",
          TranslateLater("Schichtplan an arbeitsfreien Wochenenden erstellen")),
    Check(u"Std30ContractManufacUseSupplyTime",
          TranslateLater("Zeit für Lohnfertigungs-AGs aus Lohnfertigungsvorschlägen übernehmen, "
                         "wenn Bearbeitungs-/Rüstzeit 0 ist")),
    Check(u"Std30ZPMGRuseLatestShiftEnd",
          TranslateLater("Bei Abschlägen aus Standard-ZPMGR-Daten Ressource immer bis zum Ende der "
                         "letzten Schicht inaktiv setzen")),
    Check(u"Std30NeverDeleteSubOrders",
          TranslateLater("Beim Löschen von Aufträgen Unteraufträge nicht löschen")),
    Check(u"Std30DelSetupAGwithNoProcTime",
          TranslateLater(
              "Bei Rüst-AG mit offener Fertigungszeit von 0 auch die Rüstzeit auf 0 setzen")),
    Check(u"Std30VolumeMultiCapaIsHardLimit",
          TranslateLater("Bei volumenbasierter Planung für Multi-Capa Volumenangebot einer "
                         "Ressource als harte Grenze betrachten")),
    Check(u"Std30SetupAGignoreSetupTime",
          TranslateLater("Bei Rüst-AG deren Dauer nur aus Bearbeitungszeit lesen")),
    Check(u"Std30DontRemoveDemandWhenDeletingSubProc",
          TranslateLater("Reservierung/Materialbedarf nicht löschen, wenn Verknüpfung zu "
                         "Unter-Prozess gelöscht wird")),
    Check(u"Std30CalcBackwardOpenAmount",
          TranslateLater("AG-Zeiten vom End-Zeitpunkt her berechnen, wenn die offene Menge kleiner "
                         "als die Gesamtmenge ist")),
    Check(u"Std30CreateEmptyPeriod",
          TranslateLater("Leeren Schichtplan erzeugen, wenn beim Verarbeiten von RZPGUELT ein "
                         "Schichtplan nicht gefunden werden kann")),
    Check(u"Std30AllResourcesUnlimited",
          TranslateLater("Alle Ressourcen mit unbegrenzter Kapazität importieren")),
    Check(u"Std30AlwaysSortBAbyASno",
          TranslateLater("AGs eines BA immer nach Arbeitsschein-Nr. sortieren")),
    Check(u"Std30RemoveMinorSupplies",
          TranslateLater("Verbindung zu eingehenden Bestellungen löschen, die nur einen geringen "
                         "Anteil des Bedarfs decken:")),
    Check(u"Std30SetDisplayFM",
          TranslateLater("Reihenfolgezahl für Fertigungsmittel setzen auf...")),
    Text(u"Std30RemoveMinorSuppliesPercent", nullptr, &wholeNumberOrZeroConverter),
    Text(u"Std30SetDisplayFMline", nullptr, &wholeNumberOrZeroConverter),
    Frame(TranslateLater("Transport- und Liegezeiten")),
    Check(u"Std30IgnoreTL", TranslateLater("Transport- und Liegezeiten immer ignorieren")),
    Check(u"Std30IgnoreTLsameRes",
          TranslateLater("Transport- und Liegezeiten ignorieren, wenn nachfolgender AG zur "
                         "gleichen Ressourcengruppe gehört")),
    Check(u"Std30TLalwaysIgnoreShifts",
          TranslateLater("Alle Transport- und Liegezeiten auf Kalenderbasis berechnen")),
    Check(u"Std30TLUseShiftsInsteadOfWorkingDays",
          TranslateLater("Transport- und Liegezeiten auf Arbeitstage-Basis statt dessen auf "
                         "Schichtplan-Basis berechnen")),
    Radio(u"Std30AGDeleteType",
          TranslateLater("Vorgehen bei Arbeitsgängen mit offene Gesamtzeit von 0"),
          std30AGDeleteTypeItems),
    Radio(u"Std30SortOrderAG", TranslateLater("AGs beim Import sortieren"), sortOrderAGItems),
    Radio(u"Std30useSAD",
          TranslateLater("Simulations-Administrations-Datensatz benutzen (falls vorhanden)"),
          std30useSADItems),
    Time(u"Std30BKstart", TranslateLater("Freier Tag laut Betriebskalender beginnt um...."),
         &freeDayStartConverter, &FreeDayStartLabel),
    Time(u"Std30BKstop", TranslateLater("Freier Tag laut Betriebskalender endet um...."),
         &freeDayStopConverter, &FreeDayStopLabel),
    Check(u"Std30ConvertAllPurchaseIntoBuffertime",
          TranslateLater("Alle Bestellungen durch Pufferzeiten ersetzen")),
    Spin(u"Std30PurchaseBufferTime",
         TranslateLater("Standard-Pufferzeit, falls Bestellung durch Pufferzeit ersetzt wird:"),
         TranslateLater("Stunden")),
    Check(u"Std30ConvertPurchasePastOnly",
          TranslateLater("Ersetzen durch Pufferzeit gilt nur für Bestellungen, deren Liefertermin "
                         "vor \"heute+Pufferzeit\" liegt")),
    Check(u"Std30ShowAllOptions", TranslateLater("Erweiterte Import-Optionen anzeigen")),
};

// The file names above the first frame are common to the page, while the two frames hold those
// specific to Standard 3.x and to Standard AP. A new row must be placed on the right side of a
// Frame entry, because its position decides under which heading it appears. The names are entered
// in plain text rows, not in Path rows as on the page for the Leitstand file.
const TviewerSettingBinding standardFilesPage[] = {
    Text(u"Std30AbtlStammFile", TranslateLater("Abteilungen")),
    Text(u"Std30AGStammFile", TranslateLater("Arbeitsgang-Stammdaten")),
    Text(u"Std30ARTStammFile", TranslateLater("Artikel")),
    Text(u"Std30AUFile", TranslateLater("Aufträge")),
    Text(u"Std30BKFile", TranslateLater("Betriebskalender")),
    Text(u"Std30KDStammFile", TranslateLater("Kunden")),
    Text(u"Std30ResFile", TranslateLater("Ressourcen")),
    Text(u"Std30ZPFile", TranslateLater("Schichtpläne")),
    Text(u"Std30ZPMGRFile", TranslateLater("Ressourcen-Zu-/Abschläge")),
    Frame(TranslateLater("Standard 3.x")),
    Text(u"Std30AGdatenFile", TranslateLater("Arbeitsgänge")),
    Text(u"Std30AuftrBezFile", TranslateLater("Auftragsbeziehungen")),
    Text(u"Std30FMFile", TranslateLater("Fertigungsmittel")),
    Text(u"Std30SADFile", TranslateLater("Simulations-Admin-Daten")),
    Frame(TranslateLater("Standard AP")),
    Text(u"Std30BeschaffungenFile", TranslateLater("Beschaffungen")),
    Text(u"Std30MZdatenFile", TranslateLater("Materialzuordnung")),
    Text(u"Std30AFLdatenFile", TranslateLater("Auftragsfertigungsliste")),
};

// Several keys differ by little and are easily mixed up. Std30ResAltFile holds alternative
// resources in general, whereas Std30AltResFile holds alternatives for operations taken from the
// program's own database, and Std30AGMGRALTFile is another list of alternatives for operations.
// Std30UMLAGERBEZFile and Std30AUUMLAGERBEZFile describe opposite directions, from transfer to
// order and from order to transfer. The keys are strings the compiler cannot check against the
// config, so a swap goes unnoticed at build time.
const TviewerSettingBinding extensionFilesPage[] = {
    Text(u"Std30BestellungenFile", TranslateLater("Bestellungen")),
    Text(u"Std30PaketeFile", TranslateLater("AG-Pakete / Rüstgruppen")),
    Text(u"Std30KdStammGetFile", TranslateLater("Kunden-Gesamtliste")),
    Text(u"Std30KdAuftraegeFile", TranslateLater("Verkaufsaufträge")),
    Text(u"Std30ResVolumeFile", TranslateLater("Ressourcen-Volumen")),
    Text(u"Std30ResGroupFile", TranslateLater("Ressourcen-Gruppen")),
    Text(u"Std30RZPGUELTFile", TranslateLater("Schichtplan/Ress.-Zuordnung")),
    Text(u"Std30AGReiheFile", TranslateLater("AG-Reihenfolge")),
    Text(u"Std30AGMGRALTFile", TranslateLater("Alternative Res. für AG")),
    Text(u"Std30AUSTATUSFile", TranslateLater("Auftragsstati")),
    Text(u"Std30AnDatenFile", TranslateLater("Angebote")),
    Text(u"Std30KdAuftrBezFile", TranslateLater("Kundenauftrags-Beziehungen")),
    Text(u"Std30BestellBezFile", TranslateLater("Auftr.-Bestellung-Beziehung")),
    Text(u"Std30AnAGDatenFile", TranslateLater("Angebots-Arbeitsgänge")),
    Text(u"Std30UMLAGERUNGENFile", TranslateLater("Umlagerungen")),
    Text(u"Std30UMLAGERBEZFile", TranslateLater("Umlagerung-Auftrag-Bez.")),
    Text(u"Std30AUUMLAGERBEZFile", TranslateLater("Auftrag-Umlagerung-Bez.")),
    Text(u"Std30SIMAUFTRAEGEFile", TranslateLater("Simulationsaufträge")),
    Text(u"Std30AGMGRALTSTAMMFile", TranslateLater("Alt. Res. für Art.-FL")),
    Text(u"Std30ARTIKELFERTIGUNGSLISTEFile", TranslateLater("Artikelfertigungsliste")),
    Text(u"Std30RSEIGENSCHAFTENFile", TranslateLater("Rüst-Eigenschaften Ressourcen")),
    Text(u"Std30AGEIGENSCHAFTENFile", TranslateLater("Rüst-Eigenschaften AG")),
    Text(u"Std30ResAltFile", TranslateLater("Alternative Ressourcen")),
    Text(u"Std30STAMMFLALTFile", TranslateLater("Stamm-FL mit alt. Res.")),
    Text(u"Std30RSRUESTMATRIXFile", TranslateLater("Rüstmatrix")),
    Text(u"Std30RUESTEIGENSCHAFTENFile", TranslateLater("Liste von Rüst-Eigenschaften")),
    Text(u"Std30AltResFile", TranslateLater("Alt. Res. f. AG aus eigener DB")),
    Text(u"Std30BeschaffungsvorschlaegeFile", TranslateLater("Beschaffungsvorschläge")),
};

// Some rows make sense only next to others. Std30LagerFile has no label because it names the file
// for the WriteLager box directly above it. Std30SortStockProgressUseWorkload speaks of "dieses
// Sortieren" and refers to Std30SortStockProgress, although other rows stand between them.
// Std30RemoveOrdersPercent is relative to the total demand: with a demand of 200 and a value of 5,
// up to 10 may remain open. Std30OrderSecondRun adds another linking pass that sets delivery dates
// of primary production orders from customer orders.
const TviewerSettingBinding orderChainingPage[] = {
    Text(u"Std30StlDatenFile", TranslateLater("Stücklisten-Stammdaten:")),
    Text(u"Std30ChargenDatenFile", TranslateLater("Chargenbestandsdaten:")),
    Text(u"Std30AuftragsStlDatenFile", TranslateLater("Auftrags-Stücklisten:")),
    Check(u"Std30ExactLink", TranslateLater("Bevorzuge Verknüpfungen mit exakten Mengen")),
    Check(u"WriteLager", TranslateLater("Lager-Datei schreiben")),
    Text(u"Std30LagerFile", nullptr),
    Check(u"Std30SortStockProgress",
          TranslateLater("FAUF zunächst nach Auftragsfortschritt sortieren")),
    Check(u"Std30OrderStockStatus",
          TranslateLater("Aufträge im Lager nach ihrem Status sortieren")),
    Frame(TranslateLater(
        "Verknüpfungen zu Unteraufträge entfernen, die nur geringen Teil des Bedarfs decken")),
    Check(u"Std30RemoveOrders", TranslateLater("Weitere Unteraufträge entfernen, wenn nur noch ein "
                                               "geringer Bedarf für einen Artikel offen ist")),
    Spin(u"Std30RemoveOrdersPercent",
         TranslateLater("Bedarf, der noch offen sein darf (in Prozent zum Gesamtbedarf):")),
    Radio(u"Std30RemoveOrdersAutomatic", TranslateLater("Automatisch entfernen"),
          std30RemoveOrdersAutomaticItems, &secondEntryTrueConverter),
    Check(u"Std30ExportAuftrBez",
          TranslateLater("Ergebnis der Auftragsverknüpfung in Datei schreiben")),
    Check(u"Std30SortStockProgressUseWorkload",
          TranslateLater("Für dieses Sortieren Arbeitsinhalt benutzen")),
    Check(u"Std30BedarfLiefertermin",
          TranslateLater("Als Zeitpunkt für Bedarf Liefertermin benutzen")),
    Check(u"Std30OrderSecondRun",
          TranslateLater("Zweiten Verknüpfungslauf durchführen, in dem für primäre "
                         "Fertigungsaufträge Liefertermine aus Kundenaufträgen gesetzt werden.")),
    Check(u"Std30UserOldSortAlgo", TranslateLater("Alten Sortieralgorithmus benutzen")),
};

// Mixes stored settings with controls that act at once: the Picker and Button rows name a widget,
// whereas abasEDPQueryFilename, abasEDPcancelOnError and abasEDPDiffMaxDays are settings. EndFrame
// closes the query group so that the last two rows, which concern the import as a whole, stand
// outside it. The day count is limited to 1 to 100, so 0 cannot be chosen to force a full import
// every time; label and suffix read as one sentence, such as "nach... 14 Tagen".
const TviewerSettingBinding edpPage[] = {
    Frame(TranslateLater("Abfragen bearbeiten")),
    Picker(u"ComboEDPSelectQuery", TranslateLater("Abfrage auswählen:")),
    Button(u"ButtonEDPEditQuery", TranslateLater("Abfrage bearbeiten")),
    Path(u"abasEDPQueryFilename", TranslateLater("Speicherort der Abfragen:")),
    Button(u"ButtonEDPSelectQueryFile", TranslateLater("...")),
    Button(u"ButtonEDPQueryLoadNow", TranslateLater("neu laden")),
    Button(u"ButtonEDPQueryAbasStandard", TranslateLater("Auf abas-Standard setzen")),
    Button(u"ButtonEDPQueryVorlixStandard",
           TranslateLater("Auf erweiterten vorlix/abas-Standard setzen")),
    EndFrame(),
    Check(u"abasEDPcancelOnError",
          TranslateLater("Import abbrechen, wenn bei einer Abfrage ein Fehler auftritt")),
    Spin(u"abasEDPDiffMaxDays",
         TranslateLater("Bei Differenz-Import einen vollen Import durchführen nach..."), {1, 100},
         TranslateLater("Tagen")),
};

// Follows the layout of edpPage, but without the buttons that restore standard queries and without
// the day limit for difference imports. The query file and the cancel-on-error box have their own
// keys, so changing them for EDP has no effect on the values here, even though the labels are
// identical.
const TviewerSettingBinding sqlPage[] = {
    Frame(TranslateLater("Abfragen bearbeiten")),
    Picker(u"ComboAbasSQLSelectQuery", TranslateLater("Abfrage auswählen:")),
    Button(u"ButtonAbasSQLEditQuery", TranslateLater("Abfrage bearbeiten")),
    Path(u"abasSQLQueryFilename", TranslateLater("Speicherort der Abfragen:")),
    Button(u"ButtonAbasSQLSelectQueryFile", TranslateLater("...")),
    Button(u"ButtonAbasSQLLoadQueryFromFile", TranslateLater("neu laden")),
    EndFrame(),
    Check(u"abasSQLcancelOnError",
          TranslateLater("Import abbrechen, wenn bei einer Abfrage ein Fehler auftritt")),
};

// The paths inside the frame are relative to the Leitstand file, as its heading says, so moving
// that file moves the place they refer to. LeitCreateWeekendShift carries the same label as
// Std30CreateWeekendShift but is a separate setting for this import route. LeitDeliveryTime has
// its own converter and no label function, because a time of day for delivery dates needs no hint
// about the neighbouring day.
const TviewerSettingBinding controlStationPage[] = {
    Path(u"RSTname", TranslateLater("Ressourcen-Daten:")),
    Path(u"ZPname", TranslateLater("Schichtplan-Daten:")),
    Path(u"BKname", TranslateLater("Betriebskalender:")),
    Path(u"RZname", TranslateLater("Ressourcen-Zu-/Abschläge:")),
    Path(u"AUFTRBEZname", TranslateLater("Auftragsbeziehungen:")),
    Frame(TranslateLater("Verzeichnisse (relativ zur Leitstand-Datei)")),
    Path(u"LeitInitDir", TranslateLater("Ressourcen/Kalender:")),
    Path(u"LeitDLADir", TranslateLater("DLA-Datei")),
    Path(u"DLAname", TranslateLater("Ressourcen-DLA:")),
    Check(u"LeitCreateWeekendShift",
          TranslateLater("Schichtplan an arbeitsfreien Wochenenden erstellen")),
    Time(u"LeitDeliveryTime", TranslateLater("Uhrzeit für Liefertermine:"),
         &leitDeliveryTimeConverter),
    Path(u"AGFname", TranslateLater("Fixierungsdaten:")),
    Check(u"LeitFixIgnoreSimResult", TranslateLater("Bei Fixierungen das Simulationsergebnis durch "
                                                    "die ursprünglich geplante Zeit ersetzen")),
    Check(u"LeitDynamicOverlap", TranslateLater("Dynamische Überlappung berechnen")),
    Radio(u"LeitIgnoreShifts",
          TranslateLater("Schichten ignorieren beim Import von fixierten Arbeitsgängen"),
          leitIgnoreShiftsItems),
    Radio(u"LeitSortOrderAG", TranslateLater("AGs beim Import sortieren"), sortOrderAGItems),
    Check(u"LeitDeductRatio",
          TranslateLater("Leistungsgrad beim Einlesen aus der Bearbeitungszeit herausrechnen")),
};

// Resources come from two queries, machine centers and work centers, and NavisionNoMachineCenter
// on navOptionsPage restricts reading to the latter. Purchase orders and purchase proposals use
// plain Button rows whose labels end in "...", unlike the StatementButton rows above. Button names
// are matched as text, so an unusual spelling such as ButtonNavisionPruchaseOrder must be kept
// exactly as it is wherever the name is used.
const TviewerSettingBinding navStandardQueriesPage[] = {
    StatementButton(u"ButtonNavisionAG", TranslateLater("Arbeitsgänge:")),
    StatementButton(u"ButtonNavisionCalendar", TranslateLater("Schichtpläne:")),
    StatementButton(u"ButtonNavisionCalendarEntry", TranslateLater("Kalenderposten:")),
    StatementButton(u"ButtonNavisionCustomer", TranslateLater("Kunden:")),
    StatementButton(u"ButtonNavisionDepartment", TranslateLater("Abteilungen:")),
    StatementButton(u"ButtonNavisionHoliday", TranslateLater("Betriebskalender / Feiertage:")),
    StatementButton(u"ButtonNavisionItemCategory", TranslateLater("Artikelkategorien:")),
    StatementButton(u"ButtonNavisionMachineCenter", TranslateLater("Ressourcen (Arbeitsplätze):")),
    StatementButton(u"ButtonNavisionWorkCenter",
                    TranslateLater("Ressourcen (Arbeitsplatzgruppen):")),
    StatementButton(u"ButtonNavisionOrder", TranslateLater("Aufträge:")),
    StatementButton(u"ButtonNavisionOrderDependency", TranslateLater("Auftragsbeziehungen:")),
    StatementButton(u"ButtonNavisionPackages", TranslateLater("Rüstgruppen / Pakete:")),
    StatementButton(u"ButtonNavisionSalesOrders", TranslateLater("Kundenaufträge:")),
    Frame(TranslateLater("Bestellungen:")),
    Button(u"ButtonNavisionPruchaseOrder", TranslateLater("Bestellungen...")),
    Button(u"ButtonNavisionPurchaseProposal", TranslateLater("Bestellvorschläge...")),
};

// Most optional queries are a pair: a check box that turns the query on, followed by the button
// for its statement with the same label. Nothing but their neighbouring positions links the two,
// so they must be moved together. There are exceptions: the overviews for parts lists, recipes and
// routings have no box, NavisionImportFormcombination stands for the whole group of buttons in its
// frame, and NavisionQueryStockAndComponents covers two buttons at once. EndFrame keeps the setup
// matrix and the stock rows out of the frame for form combinations.
const TviewerSettingBinding navExtendedQueriesPage[] = {
    Check(u"NavisionQueryAltRes", TranslateLater("Alternative Ressourcen")),
    StatementButton(u"ButtonNavisionAltRes", TranslateLater("Alternative Ressourcen")),
    Check(u"NavisionQueryByProducts", TranslateLater("Kuppelprodukte")),
    StatementButton(u"ButtonNavisionbyProducts", TranslateLater("Kuppelprodukte")),
    Check(u"NavisionQueryFM", TranslateLater("Zuordnung AG/Fertigungsmittel")),
    StatementButton(u"ButtonNavisionFM", TranslateLater("Zuordnung AG/Fertigungsmittel")),
    Check(u"NavisionQueryItem", TranslateLater("Alle Artikel")),
    StatementButton(u"ButtonNavisionItem", TranslateLater("Alle Artikel")),
    Check(u"NavisionQueryOrderStatus", TranslateLater("Auftragsstati")),
    StatementButton(u"ButtonNavisionOrderStatus", TranslateLater("Auftragsstati")),
    Check(u"NavisionQueryOutput", TranslateLater("Ausstoßleistung")),
    StatementButton(u"ButtonNavisionOutput", TranslateLater("Ausstoßleistung")),
    Check(u"NavisionQueryPrio", TranslateLater("Reihenfolgeprioritätszahlen")),
    StatementButton(u"ButtonNavisionPrio", TranslateLater("Reihenfolgeprioritätszahlen")),
    StatementButton(u"ButtonNavisionBOM", TranslateLater("Stücklisten-Übersicht")),
    StatementButton(u"ButtonNavisionRecipe", TranslateLater("Rezeptur-Übersicht")),
    StatementButton(u"ButtonNavisionRouting", TranslateLater("Arbeitsplan-Übersicht")),
    Frame(TranslateLater("MDE")),
    Button(u"ButtonNavisionMachineState", TranslateLater("Möglicher Maschinen-Status")),
    Button(u"ButtonNavisionMachineStateChange", TranslateLater("Aktueller Maschinen-Status")),
    Frame(TranslateLater("Import von Formkombinationen")),
    Check(u"NavisionImportFormcombination", TranslateLater("Formkombinationen importieren")),
    StatementButton(u"ButtonNavisionFormCombinationResource",
                    TranslateLater("Formkombination/Ressourcen-Zuordnung")),
    StatementButton(u"ButtonNavisionFormCombinationAlternative",
                    TranslateLater("Alternative Formkombinationen für Artikel")),
    StatementButton(u"ButtonNavisionFormcombinationMachinePermission",
                    TranslateLater("Zulässige Formkombination/Maschine-Kombinationen")),
    StatementButton(u"ButtonNavisionFormcombinationAlternativeMachines",
                    TranslateLater("Alternative Maschinen für Artikel")),
    Check(u"NavisionFormcombinationGroupWhenSim",
          TranslateLater("Gruppen aufgrund der Formkombinationen erst beim Simulieren bilden")),
    EndFrame(),
    Check(u"NavisionQuerySetupMatrix", TranslateLater("Rüstmatrix")),
    StatementButton(u"ButtonNavisionSetupMatrix", TranslateLater("Rüstmatrix")),
    Check(u"NavisionQueryStockAndComponents", TranslateLater("Lager und Auftragskomponenten")),
    Button(u"ButtonNavisionOrderComponents", TranslateLater("Auftragskomponenten")),
    Button(u"ButtonNavisionStock", TranslateLater("Lagerhaltung")),
};

// navisionReadJobs comes first because the remaining rows matter only when projects are read.
// Links between project lines and other records exist in two forms: ButtonNavisionJobRelateFA and
// ButtonNavisionJobRelateSalesSupply cover them separately, while ButtonNavisionJobRelation
// combines them for systems from ME6SP3 on. For navisionMaxJobStructLength the value 0 means no
// limit, not a length of zero days. navisionJobAddDaysToItemLeadTime is a flat addition: 3 turns a
// lead time of 10 days into 13.
const TviewerSettingBinding navProjectsPage[] = {
    Check(u"navisionReadJobs", TranslateLater("Projekte einlesen")),
    StatementButton(u"ButtonNavisionJob", TranslateLater("Projekte:")),
    StatementButton(u"ButtonNavisionJobStructureHead", TranslateLater("Projektstrukturköpfe:")),
    StatementButton(u"ButtonNavisionJobStructure", TranslateLater("Projektstrukturen:")),
    StatementButton(u"ButtonNavisionJobResourceGroup", TranslateLater("Ressourcengruppen:")),
    StatementButton(u"ButtonNavisionJobResource", TranslateLater("Ressourcen:")),
    StatementButton(u"ButtonNavisionJobCalendarEntry", TranslateLater("Kalenderposten:")),
    StatementButton(u"ButtonNavisionJobStatus", TranslateLater("Projektstruktur-Status:")),
    StatementButton(u"ButtonNavisionJobRelateFA",
                    TranslateLater("Verbindungen Projektstrukturzeilen/FA")),
    StatementButton(u"ButtonNavisionJobRelateSalesSupply",
                    TranslateLater("Verbindungen Projektstrukturzeilen/Bestellungen und Verkauf")),
    StatementButton(u"ButtonNavisionJobRelation",
                    TranslateLater("Verbindungen Projektstrukturzeilen/FA, Bestellungen und "
                                   "Verkauf (ab ME6SP3)")),
    StatementButton(u"ButtonNavisionJobFAFA",
                    TranslateLater("Verbindungen zwischen FAs und/oder Bestellungen aus "
                                   "Projektstrukturen (ab ME6SP3)")),
    Check(u"navisionJobCreateSalesOrderForJob",
          TranslateLater("Für ein Projekt eine Zeile in den Kundenaufträgen erstellen")),
    Date(u"navisionJobSetDate",
         TranslateLater(
             "Bei Projektstrukturen/Projektstrukturzeilen ohne Datum dieses setzen auf:")),
    Check(u"navisionJobDelEmptyJobs", TranslateLater("Projekte ohne Projektstrukturen entfernen")),
    Spin(u"navisionMaxJobStructLength",
         TranslateLater(
             "Maximal zulässige Dauer in Tagen für Bestellungen/Info-Zeilen (0 = keine Grenze):")),
    Spin(u"navisionJobAddDaysToItemLeadTime",
         TranslateLater("Pauschaler Zuschlag in Tagen zur Wiederbeschaffungszeit von Artikeln:")),
};

// navisionCoupleOperationTimeMode appears as a check box although it holds a mode, hence the
// explicit coupleTimeMaximumConverter; without it the row would treat the mode as an ordinary
// yes/no value. navisionClockedTimeIsUTC affects the clocked time that
// navisionReplaceStartTimeWithClockedTime puts in place of the start time, so a wrong choice
// shifts those starts by the UTC offset. The keys begin partly with a capital and partly with a
// small letter and have to be copied exactly. The last row has no label because it supplies the
// minutes for the fourth choice of the first radio group.
const TviewerSettingBinding navOptionsPage[] = {
    Radio(u"NavisionAGDeleteType", TranslateLater("Vorgehen bei AG mit offene Gesamtzeit von 0"),
          navisionAGDeleteTypeItems),
    Radio(u"navisionRemainBaseIsTime",
          TranslateLater("Berechnung der offenen Zeit eines AG mit..."),
          navisionRemainBaseIsTimeItems, &secondEntryTrueConverter),
    Spin(u"navisionOutputPrioSub",
         TranslateLater("Prioritätsabschlag für Nicht-Standard-Alternativen bei Verwendung der "
                        "\"Ausstoßleistung\":")),
    Frame(TranslateLater("SQL-Dateien")),
    Check(u"navisionUseSQLFile", TranslateLater("SQL-Abfragen beim Programmstart aus einer Datei "
                                                "laden (sonst werden Standard-Abfragen benutzt)")),
    Path(u"navisionSQLFile", TranslateLater("Datei der SQL-Abfragen:")),
    Button(u"ButtonNavisionSQLfile", TranslateLater("...")),
    Button(u"ButtonNavisionSQLfileReadNow", TranslateLater("SQL-Abfragen jetzt aus Datei lesen")),
    Button(u"ButtonNavisionSQLfileWriteNow",
           TranslateLater("SQL-Abfragen jetzt in Datei speichern")),
    Spin(u"navisionPastDays",
         TranslateLater(
             "Tage in der Vergangenheit, bis zu denen Daten abgefragt werden, falls angegeben:")),
    Text(
        u"navisionIDsep",
        TranslateLater("Separator, der im vorlix viewer zur Bildung von IDs benutzt werden soll:")),
    Frame(TranslateLater("Liste weiterer Optionen")),
    Check(
        u"NavisionUseNextOp",
        TranslateLater("Vorgänger/Nachfolger-Operation zum Sortieren der AGs in Aufträgen nutzen")),
    Check(u"navisionDelEmptyOrders", TranslateLater("Aufträge ohne Arbeitsgänge löschen")),
    Check(u"navisionRemoveTr",
          TranslateLater(
              "Rüstzeit entfernen, wenn die offene Menge kleiner als die Gesamtmenge ist")),
    Check(u"NavisionNoMachineCenter",
          TranslateLater("Nur \"Work Center\" und keine \"Machine Center\" lesen")),
    Check(u"NavisionShowWSconsolidated",
          TranslateLater(
              "\"Work Center\" auch anzeigen, wenn sie einen konsolidierten Kalender haben")),
    Check(u"navisionUseDepAsResGrp", TranslateLater("Abteilungen als Ressourcengruppen benutzen")),
    Check(u"navisionReplaceStartTimeWithClockedTime",
          TranslateLater(
              "Bei angestempelten Arbeitsgängen Startzeit durch Zeit des Anstempelns ersetzen")),
    Check(u"navisionSaveDoneTime", TranslateLater("Erledigte Zeiten zur Visualisierung speichern")),
    Check(u"navisionClockedTimeIsUTC",
          TranslateLater("Zeit des Stempelns von UTC in lokale Zeit umrechnen")),
    Check(u"navisionDeleteOrderLastAGdone",
          TranslateLater(
              "Auftrag aus vorlix löschen, wenn der letzte AG eine offene Menge <= 0 hat")),
    Check(u"navisionOutputAllBottleneckWP",
          TranslateLater("\"Ausstoßleistung\" immer auf alle Engpass-AG eines Auftrags anwenden")),
    Check(u"NavisionImportSimFA", TranslateLater("Simulierte FA einlesen")),
    Check(u"navisionShiftDauertaktung",
          TranslateLater("Speziellen Schichtplan für Dauertaktung erstellen")),
    Check(u"navisionDauertaktungRecalcPast",
          TranslateLater("Bei Dauertaktung für AG. die in der Vergangenheit beginnen, verfügbare "
                         "Zeit reduzieren und \"heute\" starten")),
    Check(
        u"navisionSaveDelAGID",
        TranslateLater("IDs von gelöschten AGs speichern, um diese später exportieren zu können")),
    Check(u"navisionUseOutputForAllByProducts",
          TranslateLater(
              "Bei Kuppelproduktion Ausstoßleistung für alle Artikel eines Auftrags nutzen")),
    Check(u"navisionCoupleOperationTimeMode",
          TranslateLater("Bei Kuppel-AG die Bearbeitungszeit aus Maximum statt Minimum der zu "
                         "verkuppelnden AG berechnen"),
          &coupleTimeMaximumConverter),
    Check(u"navisionMoveWaitNoShift",
          TranslateLater("Transport- und Liegezeit auf Kalendertage-Basis berechnen (Schichtplan "
                         "nicht beachten)")),
    Check(u"navisionCalcBackwardOpenAmount",
          TranslateLater("AG-Zeiten vom End-Zeitpunkt her berechnen, wenn die offene Menge kleiner "
                         "als die Gesamtmenge ist")),
    Check(u"NavisionRemainUseTimeOnePiece",
          TranslateLater("Immer erledigte Zeit nutzen, wenn Gesamtmenge <=1")),
    Check(u"NavisionUse1WhenQuantity0",
          TranslateLater("Einzelzeit als Gesamtzeit nutzen, wenn Gesamtemenge=0")),
    Spin(u"navisionAGDeleteSetProcTimeMinutes", nullptr),
};

// Updating operation times and resource assignment is the optional part here, which is why
// erpivsUpdateAG stands directly before the button for that statement, with the same text. The
// other queries have no switch of their own.
const TviewerSettingBinding ivsQueriesPage[] = {
    StatementButton(u"ButtonImportERPIVSAG", TranslateLater("Arbeitsgänge:")),
    StatementButton(u"ButtonImportERPIVSCustomer", TranslateLater("Kunden:")),
    StatementButton(u"ButtonImportERPIVSOrder", TranslateLater("Aufträge:")),
    StatementButton(u"ButtonImportERPIVSResource", TranslateLater("Ressourcen")),
    Check(u"erpivsUpdateAG", TranslateLater("Aktualisiereung AG-Zeiten/Ressourcen-Zuordnung")),
    StatementButton(u"ButtonImportERPIVSUpdateAG",
                    TranslateLater("Aktualisiereung AG-Zeiten/Ressourcen-Zuordnung")),
};

// The SQL file group corresponds to the one in navOptionsPage, including the rule that standard
// queries are used when no file is loaded at program start, but it has separate keys and buttons.
// With erpivsUsePseudoResource, operations that have no resource are still planned, on an
// artificial one. erpivsSetOpTimeByStartStop takes the duration from the two times: a start at
// 08:00 and a stop at 10:30 give two and a half hours.
const TviewerSettingBinding ivsOptionsPage[] = {
    Frame(TranslateLater("SQL-Dateien")),
    Check(u"erpivsUseSQLFile", TranslateLater("SQL-Abfragen beim Programmstart aus einer Datei "
                                              "laden (sonst werden Standard-Abfragen benutzt)")),
    Path(u"erpivsSQLFile", TranslateLater("Datei der SQL-Abfragen:")),
    Button(u"ButtonERPIVSSQLfile", TranslateLater("...")),
    Button(u"ButtonImportERPIVSReadSQL", TranslateLater("SQL-Abfragen jetzt aus Datei lesen")),
    Button(u"ButtonImportERPIVSSaveSQL", TranslateLater("SQL-Abfragen jetzt in Datei speichern")),
    Check(u"erpivsDelEmptyOrders", TranslateLater("Aufträge ohne Arbeitsgänge löschen")),
    Check(u"erpivsUsePseudoResource",
          TranslateLater("Arbeitsgänge ohne Ressource auf \"künstlicher\" Ressource einplanen")),
    Check(
        u"erpivsSetOpTimeByStartStop",
        TranslateLater("Dauer von Arbeitsgängen aus Differenz von Start- und Stop-Zeit bestimmen")),
};

// A tree written as a flat list: the last number is the depth, left out for the root, and a page
// belongs to the nearest entry above it with a smaller depth. "EDP" at 2 thus lies under
// "Schnittstelle 3.x / AP" at 1, and moving a line can change its parent. Empty row lists mark
// pages that serve as headings for the ones below. Titles are not unique, since "Sonstige
// Optionen" occurs under both Dynamics NAV and IVS/ISGUS, so a title alone cannot identify a page.
const TviewerSettingsPage importPages[] = {
    {TranslateLater("Import"), {}},
    {TranslateLater("Schnittstelle 3.x / AP"), {}, 1},
    {TranslateLater("Import-Optionen"), importOptionsPage, 2},
    {TranslateLater("Standard"), standardFilesPage, 2},
    {TranslateLater("Erweiterungen"), extensionFilesPage, 2},
    {TranslateLater("Automatische Erstellung von Auftragsbeziehungen"), orderChainingPage, 2},
    {TranslateLater("EDP"), edpPage, 2},
    {TranslateLater("SQL"), sqlPage, 2},
    {TranslateLater("Leitstand-Datei"), controlStationPage, 1},
    {TranslateLater("Dynamics NAV"), {}, 1},
    {TranslateLater("Standard SQL-Abfragen"), navStandardQueriesPage, 2},
    {TranslateLater("Erweiterte SQL-Abfragen"), navExtendedQueriesPage, 2},
    {TranslateLater("Projekte"), navProjectsPage, 2},
    {TranslateLater("Sonstige Optionen"), navOptionsPage, 2},
    {TranslateLater("IVS/ISGUS"), {}, 1},
    {TranslateLater("Abfragen"), ivsQueriesPage, 2},
    {TranslateLater("Sonstige Optionen"), ivsOptionsPage, 2},
};

} // namespace

// Gives access to the page list without exposing the arrays, which are private to this source
// file. The span is a view and copies nothing; it stays valid for the whole run because the tables
// have static storage. They are const but not constexpr, so code that runs during static
// initialisation elsewhere should not count on them being filled already.
std::span<const TviewerSettingsPage> ImportPages() {
    // The span takes its length from the array type, so a page added to importPages is included
    // without a count to maintain.
    return importPages;
}

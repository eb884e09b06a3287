/*
 * Describes the settings pages for the ERP, BDE and MDE connections, the external programs and the
 * updates as tables of bindings. Each binding joins a settings key to a kind of control, a caption
 * and, where the plain handling is not enough, a converter with functions to fill the control and
 * to copy it back. The converters here cover choices that depend on configAllERP, ports, query
 * intervals that can be off, and two lists edited as texts. ConnectionPages hands out the finished
 * tree of pages.
 */
#include "settings/form/connectionPages.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "foundation/text/translate.h"
#include "settings/form/settingRows.h"
#include "settings/form/settingsConverters.h"

#include <algorithm>

namespace {

using namespace settingRows;

// The order matters beyond the display: OfferedEntries cuts the list after the first two, so the
// entries offered without configAllERP must come first.
constexpr const char* erpTypeItems[] = {TranslateLater("andere"), TranslateLater("abas"),
                                        TranslateLater("Microsoft Dynamics NAV"),
                                        TranslateLater("IVS / ISGUS (indirekte ERP-Anbindung)")};
// Cut in the same way as the ERP entries: without configAllERP "keins" and "IVS" remain.
constexpr const char* mdeItems[] = {TranslateLater("keins"), TranslateLater("IVS"),
                                    TranslateLater("Microsoft Dynamics NAV")};
// Without `configAllERP` only the first two entries are offered: no Dynamics NAV nor IVS as
// ERP, no Dynamics NAV as machine-data source.
constexpr int basicEntries = 2;

// The array is a template parameter, so each list gets a function of its own that knows the
// array's length and can be stored in a converter. With configAllERP set erpTypeItems gives four
// entries and mdeItems three; without it both give two. A list passed here needs at least
// basicEntries entries. The flag is read from the given settings at each call, and the texts are
// translated then.
template <const auto& items> QStringList OfferedEntries(const TConfig& config) {
    QStringList offered;
    const int count = config.configAllERP ? int(std::size(items)) : basicEntries;
    for (int entry = 0; entry < count; ++entry)
        offered.append(Translate(QString::fromUtf8(items[entry])));
    return offered;
}

// The least interval of the repeated queries, by key: what the spin box shows for "off".
struct TIntervalMinimum {
    // Must be spelled as in the bindings, because intervalBounds compares it exactly.
    QStringView key;
    int seconds;
};
// An interval that may be switched off by a check box needs a row here. Without one its minimum
// would be 0, and checking the box would write 0, which still means off.
constexpr TIntervalMinimum intervalMinimums[] = {{u"IVSinterval", 10}, {u"navInterval", 5}};
// The limits of the spin box in seconds, up to one day. For "navInterval" they are 5 and 86400; a
// key without a row in the table gets 0 and 86400. The converters below take their minimum from
// here too, so the box and the stored value follow the same limit.
TviewerSettingBounds intervalBounds(QStringView key) {
    for (const TIntervalMinimum& minimum : intervalMinimums)
        if (minimum.key == key)
            return {double(minimum.seconds), 86400};
    return {0, 86400};
}

// The stored seconds. Text that is empty or no number gives 0 and so counts as switched off.
int Interval(const TConfig& config, QStringView key) {
    return SettingKeyText(config, key).toInt();
}

} // namespace

// Filled and copied back like any integer key; only the list of entries is special, since it
// shrinks without configAllERP.
const TviewerSettingConverter erpTypeConverter{.fill = integerKeyConverter.fill,
                                               .copyBack = integerKeyConverter.copyBack,
                                               .items = OfferedEntries<erpTypeItems>};

// The counterpart of erpTypeConverter for the machine-data source, with the same cut after two
// entries.
const TviewerSettingConverter mdeTypeConverter{.fill = integerKeyConverter.fill,
                                               .copyBack = integerKeyConverter.copyBack,
                                               .items = OfferedEntries<mdeItems>};

// Shows the stored text unchanged and tidies the entry only when it is copied back. " 0080 " is
// stored as "80", while an empty text, "abc" or a number too large for an int is stored as
// defaultErpPort.
const TviewerSettingConverter portConverter{
    .fill = textKeyConverter.fill,
    .copyBack = [](TConfig& config, QStringView key, const QVariant& value) {
        // Needed because toInt returns 0 on failure, which could not be told from an entered 0.
        bool isNumber = false;
        const int port = value.toString().trimmed().toInt(&isNumber);
        ReadSettingKeyText(config, key, QString::number(isNumber ? port : defaultErpPort));
    }};

// The check box half of an interval. Box and seconds share one settings key in which 0 means off,
// so this converter and intervalSecondsConverter work as a pair on the same value.
const TviewerSettingConverter intervalOnConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(Interval(config, key) >= 1); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            // Unchecking writes 0. Checking writes the least interval only if the interval was
            // off: with "IVSinterval" a stored 0 becomes 10, while a stored 30 is left alone, so
            // that confirming the window without a change does not reset it.
            if (!value.toBool())
                ReadSettingKeyText(config, key, QStringLiteral("0"));
            else if (Interval(config, key) < 1)
                ReadSettingKeyText(config, key, QString::number(int(intervalBounds(key).minimum)));
        }};

// The seconds half of an interval. Its copyBack relies on the box having been copied back first.
// With a stored 0, the box checked and 30 entered, the box writes 10 and this converter then
// replaces it by 30. In the opposite order the 30 would be skipped because the stored value is
// still 0, and the box would leave 10.
const TviewerSettingConverter intervalSecondsConverter{
    // An interval that is off shows the least one, which checking the box switches on.
    .fill =
        [](const TConfig& config, QStringView key) {
            // Also lifts a stored value below the minimum: 3 seconds under "navInterval" are shown
            // as 5, and copying back then stores the 5.
            return QVariant(std::max(Interval(config, key), int(intervalBounds(key).minimum)));
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            // An interval switched off by its box stays off.
            if (Interval(config, key) != 0)
                ReadSettingKeyText(config, key, QString::number(value.toInt()));
        }};

// Passes the entries as a list of texts, one per program, in the form that
// TviewerExternalProgramListControl shows and returns. The key is ignored because the settings
// hold only one such list.
const TviewerSettingConverter externalProgramListConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            // Made with the same two calls as in the control's Value, so both sides agree on the
            // text form. A change to one must be made to the other.
            QStringList entries;
            for (const auto& program : config.ExternalProgramList)
                entries.append(QString::fromUtf8(program->ToRawByteString()));
            return QVariant(entries);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            // The list is rebuilt from nothing in the order of the texts, so references to the
            // earlier program objects are invalid afterwards. An empty value leaves an empty list.
            config.ExternalProgramList.clear();
            for (const QString& entry : value.toStringList()) {
                auto program = std::make_unique<TviewerConfigExternalProgram>();
                program->ReadFromString(entry);
                config.ExternalProgramList.push_back(std::move(program));
            }
        }};

// Passes the alternative companies as texts, one per company. Copying back runs in two passes, so
// that an entry that cannot be stored raises an error before the stored list is touched.
const TviewerSettingConverter navCompanyListConverter{
    .fill =
        [](const TConfig& config, QStringView) {
            QStringList entries;
            // A reference, not a copy: the companies are read from the settings themselves.
            const TviewerNavisionAlternateMandantList& companies =
                config.navisionSQL->altMandantList;
            for (int index = 0; index < companies.Count(); ++index)
                entries.append(companies.Items(index).WriteToString());
            return QVariant(entries);
        },
    .copyBack =
        [](TConfig& config, QStringView, const QVariant& value) {
            // A scratch list for the first pass. It only serves to parse the entries and is
            // dropped at the end, whether or not one of them is refused.
            TviewerNavisionAlternateMandantList companies;
            for (const QString& entry : value.toStringList()) {
                const TviewerNavisionAlternateMandant& company = companies.AddFromString(entry);
                // Reading the text and writing it out again must give the same text. If it does
                // not, the stored company would differ from the one entered, so the entry is
                // refused and the message names the company as it was read.
                if (company.WriteToString() != entry)
                    throw EConvertError(
                        Translate(
                            QStringLiteral(
                                "Die Angaben des Mandanten \"%1\" können so nicht gespeichert "
                                "werden: Server, Datenbank und Mandant dürfen kein \";\" "
                                "enthalten und nicht mit Leerzeichen beginnen oder enden."))
                            .arg(company.MandantName));
            }
            // Reached only when every entry has passed. Clearing earlier would lose the stored
            // companies if a later entry raised the error.
            TviewerNavisionAlternateMandantList& stored = config.navisionSQL->altMandantList;
            stored.Clear();
            for (const QString& entry : value.toStringList())
                stored.AddFromString(entry);
        }};

namespace {

// Shared by four pages: the connections to NAV, to IVS as ERP, to IVS as BDE and to Digital-Zeit.
// A changed text or order affects all of them. Each page has its fields for user name and password
// next to these choices, as the third one needs them.
constexpr const char* authItems[] = {
    TranslateLater("Windows-Anmelde-Informationen benutzen"),
    TranslateLater("Bei jeder Verbindung nach Benutzername/Passwort fragen"),
    TranslateLater("Benutzername / Passwort speichern")};
constexpr const char* abasImportFormatItems[] = {
    TranslateLater("aus Dateien (Standard-Schnittstelle 3.x/AP)"),
    TranslateLater("direkt über EDP"), TranslateLater("über PostgeSQL")};
// The second text ends in a colon because the number of days, a spin box without a caption, comes
// right after it on the page.
constexpr const char* exportMBLmodeItems[] = {TranslateLater("gesamte Maschinenbelegung"),
                                              TranslateLater("nur für Zeitraum:")};
constexpr const char* navisionInteractiveModeItems[] = {
    TranslateLater("Datenaustausch nur über Tabellen des Datenbank-Servers"),
    TranslateLater("Nutzen der Microsoft Message Queue (MSMQ)"),
    TranslateLater("Nutzen des Web Services")};
// Listed in full whatever configAllERP says, unlike the ERP and MDE choices, which are cut to two
// entries.
constexpr const char* bdeTypeItems[] = {TranslateLater("keine"), TranslateLater("IVS / ISGUS"),
                                        TranslateLater("Breitenbach"),
                                        TranslateLater("Digital-Zeit (via Dynamics NAV)")};
// The third choice is the one that uses the file of "IVSsoundFile", which follows it on the page.
constexpr const char* soundItems[] = {TranslateLater("kein Signal"),
                                      TranslateLater("Standard-Signal"),
                                      TranslateLater("Sound aus Datei spielen")};
// Written out as a plain binding with no fixed list of entries, because the entries depend on
// configAllERP and come from the converter's items function.
const TviewerSettingBinding erpChoicePage[] = {
    {u"ERPtype", TranslateLater("ERP-Anbindung wählen:"), vckCombo, &erpTypeConverter},
};

// All rows here use the plain handling of their kind; the only fixed list is that of the import
// formats.
const TviewerSettingBinding abasGeneralPage[] = {
    Check(u"abasHeadlineEoF",
          TranslateLater("Überschriften der C-Dateien stehen am  Ende der Datei")),
    Text(u"abasRunguiShow", TranslateLater("Befehl zum Anzeigen von Daten:")),
    Text(u"abasRunguiEdit", TranslateLater("Befehl zum Bearbeiten von Daten:")),
    Path(u"abasRunguiPath", TranslateLater("Pfad zur rungui.exe:")),
    Text(u"abasRunguiMandant", TranslateLater("Mandantenname:")),
    Text(u"abasRunguiServer", TranslateLater("DDE-Servername:")),
    Check(u"abasForceRungui", TranslateLater("abas immer über rungui.exe statt DDE aufrufen")),
    Check(u"abasLayoutAnpassung", TranslateLater("Layout an abas anpassen")),
    Radio(u"abasImportFormat", TranslateLater("Wie sollen abas-Daten importiert werden?"),
          abasImportFormatItems),
    Check(u"abasUseMandantIni",
          TranslateLater("Konfiguration aus abas-Konfiguration lesen (mandant.ini)")),
};

// A frame takes in the rows after it until the next frame begins or EndFrame closes it, so moving
// a row can move it into another group. The radio buttons and the days have no caption: the
// frame's title and the second radio text speak for them.
const TviewerSettingBinding abasControlStationPage[] = {
    Frame(TranslateLater("Einstellungen bei Benutzung des Leitstand-Formats")),
    Frame(TranslateLater("abas-Befehle")),
    Text(u"abasRunguiCapacity", TranslateLater("Anzeige von Ressourcen:")),
    Text(u"abasRunguiArticle", TranslateLater("Anzeige von Artikeln:")),
    Text(u"abasRunguiCustomer", TranslateLater("Anzeige von Kunden:")),
    Text(u"abasRunguiImportAGF", TranslateLater("Daten-Import starten:")),
    Frame(TranslateLater("Rückschreiben / AGFDATEN")),
    Check(u"abasAlwaysCallAfterAGF",
          TranslateLater(
              "Nach einem Export in die AGFDATEN ohne Nachfrage abas zum Import aufrufen")),
    Frame(TranslateLater("Maschinenbelgung exportieren")),
    Radio(u"abasExportMBLmode", nullptr, exportMBLmodeItems),
    Spin(u"abasExportMBLdays", nullptr),
    Check(u"abasFixMBL", TranslateLater("AGs in Maschinenbelegung als fixiert exportieren")),
};

// Two of the texts direct the user to settings under "Export->Anbindungen" and "Export->AG". They
// are plain text, so renaming those pages means changing them here as well.
const TviewerSettingBinding abasExtensionsPage[] = {
    Frame(TranslateLater("Aufrufen eines Infosystems für Rückmeldungen")),
    Check(u"abasUseInfosysStamp",
          TranslateLater("Funktion zum Aufrufen eines Infosystems für Rückmeldungen nutzen")),
    Text(u"abasCallInfosysStampParameter", TranslateLater("Parameter für die rungui:")),
    Check(u"abasCallInfosysStampWaitForNewData",
          TranslateLater(
              "Nach dem Aufruf auf neue Daten warten (wie unter Export->Anbindungen angegeben)")),
    Check(
        u"abasCallInfosysStampExportAGtoFile",
        TranslateLater("Rückzumeldenden AG in Datei exportieren (wie unter Export->AG angegeben)")),
};

// The port is a text field with portConverter instead of a spin box, so the user may type anything
// and the check happens on copying back. The password carries a hint that it may stay empty.
const TviewerSettingBinding abasEdpPage[] = {
    Text(u"abasEDPmandant", TranslateLater("EDP-Mandant:")),
    Password(u"abasEDPpassword", TranslateLater("Passwort:"),
             TranslateLater("(kann leer bleiben - nur, falls Einmal-Passwort nicht funktioniert)")),
    Text(u"abasEDPserver", TranslateLater("Server:")),
    Text(u"abasEDPport", TranslateLater("Port:"), &portConverter),
    Check(u"abasEDPForceCHM",
          TranslateLater(
              "Login Version 2 (CHM-Kommando) immer verwenden (sonst automatisch ermitteln)")),
    Path(u"abasEDPlogfile", TranslateLater("EDP-Log-Datei:")),
    Check(u"abasEDPNeverUseOnetimePassword", TranslateLater("Nie ein Einmal-Passwort verwenden")),
    Button(u"ButtonAbasEDPMultiClient", TranslateLater("Mehrere EDP-Verbindungen/Mandanten...")),
};

// The port goes through the same converter as on the EDP page, so an entry that is no number is
// stored as defaultErpPort here too.
const TviewerSettingBinding abasSqlPage[] = {
    Text(u"abasSQLserver", TranslateLater("Server:")),
    Text(u"abasSQLport", TranslateLater("Port:"), &portConverter),
    Text(u"abasSQLdatabase", TranslateLater("Datenbank:")),
    Password(u"abasSQLpassword", TranslateLater("Passwort:")),
    Text(u"abasSQLclient", TranslateLater("Mandant:")),
    Text(u"abasSQLusername", TranslateLater("Benutzer:")),
};

// The frame groups the choice of authentication with the user name and password that belong to it,
// which is why the radio buttons need no caption of their own.
const TviewerSettingBinding navConnectionPage[] = {
    Text(u"navisionDatabase", TranslateLater("Name der Datenbank:")),
    Text(u"navisionMandant", TranslateLater("Name des Mandanten:")),
    Text(u"navisionServername", TranslateLater("Datenbank-Servername:")),
    Frame(TranslateLater("Authentifizierung")),
    Radio(u"navisionAuthType", nullptr, authItems),
    Text(u"navisionUser", TranslateLater("Benutzername:")),
    Password(u"navisionPassword", TranslateLater("Passwort:")),
};

// Several text fields have no caption because the check box they belong to ends in "Formular-Nr.:"
// and serves as their label. "navisionShowAltResInNAVno", for instance, belongs to
// "navisionUseShowAltResinNAV" directly before it, whereas "navisionNewFAform" stands some rows
// after "navisionNewFAinNAV". Keep the two together in meaning when a caption changes. The two
// frames divide the settings by way of exchange, first the message queue, then the tables.
const TviewerSettingBinding navInteractionPage[] = {
    Check(u"navisionaskBeforeReimport",
          TranslateLater("Falls die Daten neu importiert werden müssen: Nachfragen, bevor der neue "
                         "Import startet")),
    Check(u"navisionNewFAinNAV",
          TranslateLater("NAV-Formular zum Anlegen neuer Aufträge benutzen. Formular-Nr.:")),
    Check(u"navisionUseInteractive",
          TranslateLater("Weitere interaktive Funktionen benutzen (z.B. Anlegen eines Auftrags in "
                         "NAV aus dem vorlix viewer)")),
    Text(u"navisionExportOrderDatesTable", TranslateLater("Tabelle für Auftrags-Datum:")),
    Text(u"navisionExportTable", TranslateLater("Tabelle für den Export:")),
    Text(u"navisionNewFAform", nullptr),
    Frame(TranslateLater("Einstellungen für die Nutzung von MSMQ")),
    Text(u"navisionQueueSend", TranslateLater("Queue für das Senden:")),
    Text(u"navisionQueueRcv", TranslateLater("Queue für den Empfang:")),
    Frame(TranslateLater("Einstellungen für den Datenaustausch über Tabellen")),
    Text(u"navisionInteractiveTable", TranslateLater("Tabelle für den Austausch:")),
    Spin(u"navisionInteractiveTime", TranslateLater("Antwort abfragen nach:"),
         TranslateLater("(Sek.)")),
    Spin(u"navisionInteractiveRepeat", TranslateLater("Anzahl max. Wiederholungen:")),
    Radio(u"navisionInteractiveMode",
          TranslateLater("Art der Kommunikation zwischen vorlix und NAV"),
          navisionInteractiveModeItems),
    Check(u"navisionDontExportLFwithPurchaseOrder",
          TranslateLater(
              "Lohnfertigungs-AG nicht zurückschreiben, wenn es für diese eine Bestellung gibt")),
    Spin(u"navisionDueDateBuffer", nullptr),
    Check(u"navisionExportCustomerorderDatesCSV",
          TranslateLater(
              "Zusätzlich CSV-Datei mit einer Liste der verspäteten Verkaufsaufträge erstellen")),
    Check(u"navisionExportCoupleOpOnce",
          TranslateLater("Kuppel-AG immer nur einmal zurückschreiben")),
    Check(u"navisionExportIgnoreTL",
          TranslateLater(
              "Transport-/Liegezeit bei Zurückschreiben des Ist-Endes eines AG nicht beachten")),
    Check(u"navisionUseShowAltResinNAV",
          TranslateLater(
              "Verbindung zu NAV-Formular für alternative Ressourcen anzeigen. Formular-Nr.: ")),
    Text(u"navisionShowAltResInNAVno", nullptr),
    Check(u"navisionAlwaysExportOrder",
          TranslateLater(
              "Immer Start/Stop-Zeiten für FA-Zeilen exportieren (nicht nur bei \"vorlix-Text\")")),
    Check(u"navisionUseAlternativeOrderForm",
          TranslateLater("Vom Standard abweichendes Formular für Aufträge nutzen. Formular-Nr.:")),
    Text(u"navisionAlternativeOrderFormNo", nullptr),
    Check(u"navisionUseAlternativeItemForm",
          TranslateLater("Vom Standard abweichendes Formular für Artikel nutzen. Formular-Nr.:")),
    Text(u"navisionAlternativeItemFormNo", nullptr),
    Check(u"navisionExportManualOnly", TranslateLater("Nur manuell geänderte Daten exportieren")),
    Check(u"navisionManualOnlyShowBeforeExport",
          TranslateLater("Vor dem Export die zu exportierenden AG und Aufträge anzeigen")),
};

// The company list has a control kind of its own and no caption. Its converter can refuse the
// entries with an EConvertError, so copying back this page may fail.
const TviewerSettingBinding navMultiCompanyPage[] = {
    Check(u"navisionUseMultimandant", TranslateLater("Mandantenübergreifende Planung benutzen")),
    {u"navisionAlternativeMandant", nullptr, vckNavCompanyList, &navCompanyListConverter},
};

const TviewerSettingBinding navWebServicePage[] = {
    Check(u"navisionUseRTC", TranslateLater("RTC- statt Classic-Anbindung nutzen")),
    Text(u"navisionWSDLlocation", TranslateLater("URL Web Service (WSDL):")),
    Button(u"ButtonNavisionGenerateWSDLLocation", TranslateLater("Vorschlag für URL erstellen")),
    Text(u"navisionHTTPuser", TranslateLater("HTTP-Benutzername:")),
    Password(u"navisionHTTPpassword", TranslateLater("HTTP-Password:")),
    Text(u"navisionWebServiceName", TranslateLater("Name des Web Service:")),
    Check(u"navisionUseWS", TranslateLater("Web Services nutzen")),
};

// Laid out like the NAV connection and with the same authentication choices, but without a company
// name.
const TviewerSettingBinding ivsConnectionPage[] = {
    Text(u"erpivsDatabase", TranslateLater("Name der Datenbank:")),
    Text(u"erpivsServername", TranslateLater("Datenbank-Servername:")),
    Frame(TranslateLater("Authentifizierung")),
    Radio(u"erpivsAuthType", nullptr, authItems),
    Text(u"erpivsUser", TranslateLater("Benutzername:")),
    Password(u"erpivsPassword", TranslateLater("Passwort:")),
};

const TviewerSettingBinding ivsWriteBackPage[] = {
    Text(u"erpivsExportTable", TranslateLater("Tabelle für den Export:")),
    Check(u"erpivsExportManualOnly", TranslateLater("Nur manuell geänderte AG zurückschreiben")),
    Check(u"erpivsClearExportTable", TranslateLater("Tabelle vor einem neuen Export leeren")),
    Button(u"ButtonERPIVSexportSQL", TranslateLater("SQL-Befehl bearbeiten")),
};

// Uses the fixed list directly, without a converter, as all its entries are offered in every case.
const TviewerSettingBinding bdeChoicePage[] = {
    Choice(u"BDEtype", TranslateLater("BDE-Anbindung wählen:"), bdeTypeItems),
};

const TviewerSettingBinding bdeIvsPage[] = {
    Text(u"IVSDatabase", TranslateLater("Name der Datenbank:")),
    Text(u"IVSServername", TranslateLater("Datenbank-Servername:")),
    Frame(TranslateLater("Authentifizierung")),
    Radio(u"IVSAuthType", nullptr, authItems),
    Text(u"IVSUser", TranslateLater("Benutzername:")),
    Password(u"IVSPassword", TranslateLater("Passwort:")),
    Path(u"IVSSQLFile", TranslateLater("Datei der SQL-Abfrage:")),
    Button(u"ButtonIVSeditQuery", TranslateLater("Abfrage bearbeiten")),
    Spin(u"IVSMaxPrevDays",
         TranslateLater("Maximales Alter zu berücksichtigender Rückmeldungen in Tagen:")),
    Text(u"IVSView", TranslateLater("Name des Views:")),
};

// The name of the lock file is optional; as its caption says, leaving it empty means that none is
// used.
const TviewerSettingBinding bdeTextPage[] = {
    Path(u"BDEtextFilename", TranslateLater("Dateiname der BDE-Daten:")),
    Path(u"BDEtextLockFile", TranslateLater("Name Lock-Datei (leer=nicht nutzen):")),
    Check(u"BDEtextDeleteFile", TranslateLater("BDE-Datei nach dem Einlesen löschen")),
    Check(u"BDEtextUseANSI", TranslateLater("Datei im ANSI-Format einlesen (statt UTF8)")),
    Spin(u"BDEtextRepeatFail", TranslateLater("Anzahl der Wiederholungen bei Fehlversuchen:")),
};

// Offers the same authentication choices as the NAV and IVS pages, but stores everything under
// keys of its own, so a login entered there does not carry over.
const TviewerSettingBinding bdeDigitalTimePage[] = {
    Frame(TranslateLater("Authentifizierung")),
    Radio(u"DigizeitAuthType", nullptr, authItems),
    Text(u"DigizeitUser", TranslateLater("Benutzername:")),
    Password(u"DigizeitPassword", TranslateLater("Passwort:")),
    Text(u"DigizeitServername", TranslateLater("Datenbank-Servername:")),
    Text(u"DigizeitDatabase", TranslateLater("Name der Datenbank:")),
    Text(u"DigizeitMandant", TranslateLater("Name des Mandanten:")),
    Spin(u"DigizeitMaxPrevDays",
         TranslateLater("Maximales Alter zu berücksichtigender Rückmeldungen in Tagen:")),
    Path(u"DigizeitSQLFile", TranslateLater("Datei der SQL-Abfrage:")),
    Button(u"ButtonDigizeitSQLedit", TranslateLater("Abfrage bearbeiten")),
    Text(u"DigizeitOrderSep",
         TranslateLater("Separator zwischen Auftragsnr. und Auftragszeilennr.:")),
};

// "IVSinterval" appears twice, first as a check box and later as a spin box. The check box has to
// stay first, because intervalSecondsConverter expects the box's value to be stored already.
// EndFrame closes the sound group, so that the seconds and the rows after them do not appear as
// part of the signal settings. The last row has limits of its own, 10 to 86400 seconds,
// independent of intervalBounds.
const TviewerSettingBinding bdeMorePage[] = {
    Check(u"IVSinterval", TranslateLater("In bestimmten Abständen auf neue Rückmeldungen prüfen"),
          &intervalOnConverter),
    Frame(TranslateLater("Ton-Signal abspielen bei neuen Rückmelde-Daten")),
    Radio(u"IVSsound", nullptr, soundItems),
    Path(u"IVSsoundFile", nullptr),
    Button(u"ButtonIVSsoundFile", TranslateLater("...")),
    EndFrame(),
    Spin(u"IVSinterval", TranslateLater("Intervall in Sekunden:"), intervalBounds(u"IVSinterval"),
         nullptr, &intervalSecondsConverter),
    Check(u"BDEsetOpenQuantityToTotal",
          TranslateLater(
              "Beim Import der grundlegenden Daten \"offene Menge\" auf Gesamtmenge setzen")),
    Check(u"BDEstoreMessages",
          TranslateLater("Nach dem Verarbeiten die BDE-Meldungen in den Arbeitsgängen speichern")),
    Check(u"IVSwaitFirstQuery",
          TranslateLater("Bei erster Abfrage auf Ergebnisse warten und diese direkt verarbeiten")),
    Spin(u"IVSmaxWaitFirst", TranslateLater("Max. Wartezeit in Sekunden:"), {10, 86400}),
};

// Carries the full list and also mdeTypeConverter, whose items function gives only the first two
// entries without configAllERP.
const TviewerSettingBinding mdeChoicePage[] = {
    Radio(u"MDEtype", TranslateLater("MDE-Anbindung wählen"), mdeItems, &mdeTypeConverter),
};

// Holds the same pair of check box and seconds as the BDE page, here for "navInterval" with its
// minimum of 5, and again with the check box first. If the interval is off, the spin box shows 5
// and stores nothing; once the box is checked, the seconds shown are stored.
const TviewerSettingBinding mdeNavPage[] = {
    Spin(u"navMaxDays",
         TranslateLater("Maximales Alter zu berücksichtigender Rückmeldungen in Tagen:"),
         {0, 2000}),
    Check(u"navInterval", TranslateLater("In bestimmten Abständen auf neue Rückmeldungen prüfen"),
          &intervalOnConverter),
    Spin(u"navInterval", TranslateLater("Intervall in Sekunden:"), intervalBounds(u"navInterval"),
         nullptr, &intervalSecondsConverter),
    Check(u"navProcessImmediately",
          TranslateLater("Ansicht sofort nach dem Einlesen der Daten aktualisieren")),
    Check(u"navReImportCalendarEntry",
          TranslateLater("Kalenderposten einer Ressource neu einlesen, wenn Status zwischen "
                         "Störung/keine Störung wechselt")),
};

// The whole page is one control without a caption, the editor with the list and its fields. Its
// value is a list of texts, which externalProgramListConverter turns into program objects.
const TviewerSettingBinding externalProgramsPage[] = {
    {u"ExternalProgram", nullptr, vckExternalProgramList, &externalProgramListConverter},
};

// Plain check boxes and one text; none of them needs a converter or limits.
const TviewerSettingBinding updatesPage[] = {
    Check(
        u"vorlixAutoUpdate",
        TranslateLater("Beim Programmstart automatisch nach Updates für den vorlix viewer suchen")),
    Check(u"vorlixAutoUpdateAskReboot",
          TranslateLater("Fragen, ob der vorlix viewer neu gestartet werden soll, falls ein Update "
                         "gefunden wurde")),
    Check(u"vorlixSilentInstall",
          TranslateLater("Aktuelle Versionen automatisch herunterladen und installieren")),
    Text(u"vorlixUpdateService", TranslateLater("Adresse des Update-Dienstes:")),
};

// The number is the depth in the tree, and the order supplies the rest: a page belongs to the
// nearest page before it with a smaller depth. "EDP" at 3 thus lies under "abas" at 2, which lies
// under "ERP-System" at 1. Moving a page, or inserting one with a smaller depth, changes the
// parent of those after it. Pages with empty bindings are mere headings. Titles such as
// "Anbindung" and "IVS / ISGUS" occur twice, so a title alone does not identify a page.
const TviewerSettingsPage connectionPages[] = {
    {TranslateLater("Anbindungen"), {}},
    {TranslateLater("ERP-System"), erpChoicePage, 1},
    {TranslateLater("abas"), {}, 2},
    {TranslateLater("Allgemeines"), abasGeneralPage, 3},
    {TranslateLater("Leitstand-Format"), abasControlStationPage, 3},
    {TranslateLater("Erweiterungen"), abasExtensionsPage, 3},
    {TranslateLater("EDP"), abasEdpPage, 3},
    {TranslateLater("SQL"), abasSqlPage, 3},
    {TranslateLater("Microsoft Dynamics NAV"), {}, 2},
    {TranslateLater("Anbindung"), navConnectionPage, 3},
    {TranslateLater("Interaktion und Zurückschreiben"), navInteractionPage, 3},
    {TranslateLater("Mandantenübergreifende Planung"), navMultiCompanyPage, 3},
    {TranslateLater("Web Service / RTC"), navWebServicePage, 3},
    {TranslateLater("IVS / ISGUS"), {}, 2},
    {TranslateLater("Anbindung"), ivsConnectionPage, 3},
    {TranslateLater("Zurückschreiben"), ivsWriteBackPage, 3},
    {TranslateLater("BDE"), bdeChoicePage, 1},
    {TranslateLater("Datenbank/Anbindung"), {}, 2},
    {TranslateLater("IVS / ISGUS"), bdeIvsPage, 3},
    {TranslateLater("Text-Anbindung"), bdeTextPage, 3},
    {TranslateLater("Digital-Zeit"), bdeDigitalTimePage, 3},
    {TranslateLater("Weitere Einstellungen"), bdeMorePage, 2},
    {TranslateLater("MDE"), mdeChoicePage, 1},
    {TranslateLater("Microsoft Dynamics NAV"), mdeNavPage, 2},
    {TranslateLater("Externe Programme"), externalProgramsPage, 1},
    {TranslateLater("vorlix"), updatesPage, 1},
};

} // namespace

// A view of the static table, not a copy, so it stays valid as long as the program runs. The
// bindings hold captions still to be translated.
std::span<const TviewerSettingsPage> ConnectionPages() {
    return connectionPages;
}

/*
 * Builds the tables of rows for the print and machine-allocation pages, and the converters those
 * rows need where a control's value differs from the stored one. A row names a settings key and
 * points to a converter, whose `fill` turns the setting into the control's value and whose
 * `copyBack` goes the other way. Several converters serve both built-in print profiles and pick
 * the profile by the start of the key. The tables are constant and live as long as the program, so
 * PrintPages() hands out a view of them.
 */
#include "settings/form/printPages.h"

#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/text/translate.h"
#include "settings/form/settingRows.h"
#include "settings/form/settingsConverters.h"

#include <array>
#include <cmath>

namespace {

using namespace settingRows;
using enum TviewerRangeType;

// The built-in profile whose line the key is.
TviewerPrintMBL& Profile(const TConfig& config, QStringView key) {
    // All keys without the prefix `printOrder`, `printMBL...` and `printAllMBL...` alike, go to
    // `printMBL`, so a new key of the order profile must keep that prefix or its value lands in
    // the other profile. The profiles hang on pointers, which must be set; a const TConfig
    // therefore still yields a changeable profile.
    return key.startsWith(u"printOrder") ? *config.printOrder : *config.printMBL;
}

QStringList ProfileNames(const TConfig& config) {
    TviewerProfileComboItems items;
    config.printProfiles->ProfileNamesToCombobox(items);
    return items.Texts();
}

} // namespace

// The control counts whole tenths: a stored 4.5 fills it with 45, and 45 is written back as 4.5.
// Further decimals are lost only when the planner changes the number, as the form does not copy
// back a value equal to the filled one.
const TviewerSettingConverter tenthsConverter{
    .fill =
        [](const TConfig& config, QStringView key) {
            const double value = TextToFloat(SettingKeyText(config, key));
            // Cut (4.55 shows 45); the nudge keeps a tenth that binary fractions hold a hair
            // below its value.
            return QVariant(int(std::trunc(value * 10 + 1e-9)));
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            ReadSettingKeyText(config, key, FloatToGeneralText(value.toInt() / 10.0));
        }};

// The index follows `rangeItems`: 0 lines, 1 pages, 2 days. A profile that holds vrtHours also
// shows as 2 and keeps vrtHours until another button is chosen.
const TviewerSettingConverter printRangeTypeConverter{
    .fill =
        [](const TConfig& config, QStringView key) {
            const TviewerRangeType type = Profile(config, key).rangeType;
            return QVariant(type == vrtLines ? 0 : type == vrtPages ? 1 : 2);
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            static constexpr TviewerRangeType types[] = {vrtLines, vrtPages, vrtDays};
            const int index = value.toInt();
            // An index outside 0 to 2 falls back to vrtDays instead of reading past the array: -1
            // gives vrtDays, 1 gives vrtPages.
            Profile(config, key).rangeType = index >= 0 && index < 3 ? types[index] : vrtDays;
        }};

// Index 0 is lines and 1 is hours, in the order of `allRangeItems`. The type is a field of its own
// beside `rangeType`.
const TviewerSettingConverter printAllRangeTypeConverter{
    .fill =
        [](const TConfig& config, QStringView key) {
            return QVariant(Profile(config, key).printAllRangeType == vrtLines ? 0 : 1);
        },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            Profile(config, key).printAllRangeType = value.toInt() == 0 ? vrtLines : vrtHours;
        }};

// Only the display is shortened: a stored value with more decimals stays whole as long as the text
// in the field is the one it was filled with.
const TviewerSettingConverter printRangeDaysConverter{
    .fill =
        [](const TConfig& config, QStringView key) {
            return QVariant(FloatToTextTrimmed(Profile(config, key).printRangeDays, 4));
        },
    .copyBack = textKeyConverter.copyBack};

// The button index is the ordinal of TviewerLineHeightType in both directions, with no mapping and
// no check, so `lineHeightTypeItems` must list its texts in the order of that enumeration.
const TviewerSettingConverter lineHeightTypeConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(int(Profile(config, key).lineHeightType)); },
    .copyBack =
        [](TConfig& config, QStringView key, const QVariant& value) {
            Profile(config, key).lineHeightType = TviewerLineHeightType(value.toInt());
        }};

// By text: the profiles may be added, renamed and removed while the window is open, and take
// their place in the settings only on "OK".
const TviewerSettingConverter profileNameConverter{
    .fill = [](const TConfig& config,
               QStringView key) { return QVariant(SettingKeyText(config, key)); },
    .copyBack = textKeyConverter.copyBack,
    .items = ProfileNames};

// The setting counts days: 36 hours are stored as 1.5 and shown as 36 again. Many hours have no
// exact binary form as a fraction of a day, so the product is rounded; cutting it could show one
// hour less.
const TviewerSettingConverter allocOverwriteHoursConverter{
    .fill = [](const TConfig& config,
               QStringView) { return QVariant(int(std::lround(config.AllocOverwriteTime * 24))); },
    .copyBack = [](TConfig& config, QStringView,
                   const QVariant& value) { config.AllocOverwriteTime = value.toInt() / 24.0; }};

namespace {

// The position of a text in these lists is the index its radio button reports, so reordering a
// list changes what the stored values mean. The texts are only marked here; the form translates
// them when it is filled.
constexpr const char* orientationItems[] = {TranslateLater("Hochformat"),
                                            TranslateLater("Querformat")};
constexpr const char* separationItems[] = {TranslateLater("keine"), TranslateLater("Trennlinie"),
                                           TranslateLater("neue Seite")};
constexpr const char* lineHeightTypeItems[] = {
    TranslateLater("genau"), TranslateLater("Mindesthöhe"), TranslateLater("maximale Höhe")};
constexpr const char* rangeItems[] = {TranslateLater("Anzahl Zeilen"),
                                      TranslateLater("Anzahl Seiten"),
                                      TranslateLater("Anzahl Tage")};
constexpr const char* allRangeItems[] = {TranslateLater("Anzahl Zeilen"),
                                         TranslateLater("Anzahl Stunden")};
constexpr TviewerSettingBounds lineHeightTenths{5, 200};
constexpr TviewerSettingBounds cellMarginTenths{0, 50};

const TviewerSettingBinding resourceLayoutPage[] = {
    Frame(TranslateLater("Schriftarten")),
    FontButton(u"ButtonPrintFontHeadline", TranslateLater("Überschrift:")),
    FontButton(u"ButtonPrintFontColumnHead", TranslateLater("Spalten-Überschrift:")),
    FontButton(u"ButtonPrintFontLines", TranslateLater("Tabellentext:")),
    Frame(TranslateLater("Hintergrundfarben")),
    Color(u"printMBLcolorLineEven", TranslateLater("Gerade Tabellenzeilen:")),
    Color(u"printMBLcolorLineUneven", TranslateLater("Ungerade Tabellenzeilen:")),
    Color(u"printMBLcolorColumnHead", TranslateLater("Spaltenüberschriften:")),
    EndFrame(),
    Radio(u"printMBLorientation", TranslateLater("Ausrichtung"), orientationItems),
    Check(u"printMBLrepeatTableHead", TranslateLater("Tabellen-Kopf bei neuer Seite wiederholen")),
};

// The row for the days is written out because Decimal() takes the plain text converter and this
// row needs printRangeDaysConverter. The spins give no limits, so the range of their key applies.
const TviewerSettingBinding resourceMorePage[] = {
    Frame(TranslateLater("Einstellungen für Maschinenbeleglisten von einzelnen Ressourcen oder "
                         "Ressourcengruppen")),
    Text(u"printMBLheadlineFormat", TranslateLater("Überschrift")),
    Radio(u"printMBLrangeType", TranslateLater("Druck-Reichweite"), rangeItems,
          &printRangeTypeConverter),
    Spin(u"printMBLrangeLines", TranslateLater("Anzahl Zeilen")),
    Spin(u"printMBLrangePages", TranslateLater("Anzahl Seiten")),
    {u"printMBLrangeDays", TranslateLater("Anzahl Tage"), vckDecimalText, &printRangeDaysConverter},
    Spin(u"printMBLgreyText", TranslateLater("Text grau ab Tagen:")),
    Frame(TranslateLater("Einstellungen für den Ausdruck der Maschinenbelegung ALLER Ressourcen")),
    Text(u"printAllHeadline", TranslateLater("Überschrift")),
    Radio(u"printAllMBLrangeType", TranslateLater("Druck-Reichweite pro Ressource"), allRangeItems,
          &printAllRangeTypeConverter),
    Spin(u"printAllMBLrangeLines", TranslateLater("Anzahl Zeilen")),
    Spin(u"printAllMBLrangeHours", TranslateLater("Anzahl Stunden")),
    Spin(u"printAllMBLminLines", TranslateLater("Mindest-Anzahl an Zeilen:")),
    Check(u"printAllMBLhidden", TranslateLater("Liste auch für ausgeblendete Ressourcen drucken")),
    Radio(u"printAllMBLsepRes", TranslateLater("Trennung zwischen Ressourcen"), separationItems),
};

// The rows of a profile's table page, by the keys of its profile.
struct TTableKeys {
    // The calls of TablePage() fill these fields by position. The views do not own their text, so
    // pass string literals.
    QStringView lineHeight, lineHeightType, cellMargin, columns, columnPos, columnComment,
        columnDone;
};

// The array size must equal the number of rows: an eleventh row does not compile, and a missing
// one would leave an empty row at the end. The converters work from the key, so both profiles can
// share them.
std::array<TviewerSettingBinding, 10> TablePage(const TTableKeys& keys) {
    return {Frame(TranslateLater("Höhe und Abstände")),
            Spin(keys.lineHeight, TranslateLater("Zeilenhöhe (mm):"), lineHeightTenths, nullptr,
                 &tenthsConverter),
            Radio(keys.lineHeightType, TranslateLater("Bedeutung der Zeilenhöhe"),
                  lineHeightTypeItems, &lineHeightTypeConverter),
            Spin(keys.cellMargin, TranslateLater("Abstand zwischen Rand und Text (mm):"),
                 cellMarginTenths, nullptr, &tenthsConverter),
            Frame(TranslateLater("Spalten")),
            ListEditorPlace(keys.columns),
            Frame(TranslateLater("Zusätzliche Spalten (Breite in mm, 0 = Spalte ausblenden)")),
            Spin(keys.columnPos, TranslateLater("laufende Nr. (erste Spalte):")),
            Spin(keys.columnComment, TranslateLater("Bemerkung (vorletzte Spalte):")),
            Spin(keys.columnDone, TranslateLater("erledigt (letzte Spalte):"))};
}

// A named constant, because the page table below keeps only a view of the rows; a temporary array
// would be gone before the form reads it.
const auto resourceTablePage = TablePage(
    {u"printMBLlineHeight", u"printMBLlineHeightType", u"printMBLcellMargin", u"printMBLcolumn",
     u"printMBLcolumnPos", u"printMBLcolumnComment", u"printMBLcolumnDone"});

constexpr const char* resourceSortItems[] = {TranslateLater("Ressourcennr."),
                                             TranslateLater("Ressourcenname"),
                                             TranslateLater("Anzeige-Reihenfolge")};

const TviewerSettingBinding resourceSelectionPage[] = {
    Check(u"printResSelectNonHiddenOnly",
          TranslateLater("Nur nicht-versteckte Ressourcen in der Auswahl anzeigen")),
    Check(u"printResSelectLimitedOnly",
          TranslateLater("Nur Ressourcen mit begrenzter Kapazität in der Auswahlliste anzeigen")),
    Radio(u"printResSelectSort", TranslateLater("Ressourcen in der Auswahlliste sortieren nach..."),
          resourceSortItems),
    Check(u"printResSelectShowTools", TranslateLater("Fertigungsmittel in Auswahlliste anzeigen")),
};

const TviewerSettingBinding orderLayoutPage[] = {
    Frame(TranslateLater("Schriftarten")),
    FontButton(u"ButtonPrintOrderHeadline", TranslateLater("Überschrift:")),
    FontButton(u"ButtonPrintOrderColumnHead", TranslateLater("Spalten-Überschrift:")),
    FontButton(u"ButtonPrintOrderLines", TranslateLater("Tabellentext:")),
    Frame(TranslateLater("Hintergrundfarben")),
    Color(u"printOrderColorLineEven", TranslateLater("Gerade Tabellenzeilen:")),
    Color(u"printOrderColorLineUneven", TranslateLater("Ungerade Tabellenzeilen:")),
    Color(u"printOrderColorColumnHead", TranslateLater("Spaltenüberschriften:")),
    EndFrame(),
    Radio(u"printOrderOrientation", TranslateLater("Ausrichtung"), orientationItems),
    Check(u"printOrderRepeatTableHead",
          TranslateLater("Tabellen-Kopf bei neuer Seite wiederholen")),
    Radio(u"printOrderSep", TranslateLater("Trennung zwischen Aufträgen"), separationItems),
    Text(u"printOrderHeadlineFormat", TranslateLater("Überschrift")),
    Spin(u"printOrderGreyText", TranslateLater("Text grau ab Tagen:")),
    Check(u"printOrderRemoveFlag",
          TranslateLater("Markierung von Aufträgen für den Druck nach dem Drucken entfernen")),
};

const auto orderTablePage =
    TablePage({u"printOrderLineHeight", u"printOrderLineHeightType", u"printOrderCellMargin",
               u"printOrderColumn", u"printOrderColumnPos", u"printOrderColumnComment",
               u"printOrderColumnDone"});

// The row has no fixed items: Fill() takes the entries from ProfileNames() at that moment. The
// value is a text, so the form's test for a negative index does not apply to it.
TviewerSettingBinding ProfileChoice(QStringView key, const char* caption) {
    return {key, caption, vckCombo, &profileNameConverter};
}

// The list and the three buttons carry no converter, so they take no part in filling and copying
// back. Their actions are connected by name, so a name changed here has to be changed there as
// well.
const TviewerSettingBinding profilesPage[] = {
    Text(u"printProfilesFilename", TranslateLater("Dateiname für die Druckprofile:")),
    PickList(u"ListPrintProfiles"),
    Button(u"ButtonPrintProfileAdd", TranslateLater("Hinzufügen")),
    Button(u"ButtonPrintPofileEdit", TranslateLater("Bearbeiten")),
    Button(u"ButtonPrintProfileDel", TranslateLater("Entfernen")),
    Frame(TranslateLater("Standard-Druckprofile")),
    ProfileChoice(u"printProfileResource", TranslateLater("Belegungslisten auf Ressourcen-Ebene:")),
    ProfileChoice(u"printProfileResGroup",
                  TranslateLater("Belegungslisten auf Ressourcengruppen-Ebene:")),
    ProfileChoice(u"printProfilePlantora", TranslateLater("Druck aus dem Plantora:")),
};

constexpr const char* resourceNameItems[] = {
    TranslateLater("nur den Ressourcennamen anzeigen"),
    TranslateLater("Ressourcennr. und Ressourcenname anzeigen"),
    TranslateLater("Bei Reihenfolgezahl <500 Nr. und Name, sonst nur Name anzeigen")};
constexpr const char* overwriteModeItems[] = {
    TranslateLater("Startzeiten/Zuordnung der existierenden Daten beibehalten"),
    TranslateLater(
        "Existierende Startzeiten/Zuordnung durch Zeiten der Maschinenbelegliste überschreiben"),
    TranslateLater("Existierende Startzeiten/Zuordnung überschreiben in einem Zeitraum von:")};
constexpr const char* allocSortItems[] = {TranslateLater("Startzeit der Arbeitsgänge"),
                                          TranslateLater("Priorität der Arbeitsgänge")};

// The limits in braces select the Spin() overload with bounds and replace the range of the key.
// For `allocOverwriteTime` they count hours, as the control does: 15 to 1000 hours are 0.625 to
// about 41.67 days in the settings. The hours complete the third overwrite mode, whose text leads
// into the field.
const TviewerSettingBinding allocationPage[] = {
    Frame(TranslateLater("Maschinenbelegungssicht")),
    Check(u"AllocBaseIsMgr",
          TranslateLater(
              "Ressourcen-Auswahl in Maschinenbelegungssicht auf Gruppen/Abteilungsebene")),
    Spin(u"AllocResMaxHeight", TranslateLater("maximale Höhe des Ressourcenbereichs"), {15, 1000},
         TranslateLater("Pixel")),
    Check(u"AllocShowInfos", TranslateLater("Info-Bereich anzeigen")),
    Check(u"AllocSortDisplayLine",
          TranslateLater("Ressourcen in Auswahlliste nach \"Anzeigereihenfolge\" sortieren")),
    Radio(u"AllocRessourcename", TranslateLater("Ressourcenbezeichnung in der Auswahlliste"),
          resourceNameItems),
    Check(u"AllocListEmptyRes",
          TranslateLater("Ressourcen ohne Arbeitsgänge in die Auswahlliste aufnehmen")),
    Frame(TranslateLater("Verhalten bei Abweichung der AG-Startzeiten und Ressourcenzuordnung "
                         "beim Import von Maschinenbeleglisten")),
    Radio(u"allocOverwriteMode", nullptr, overwriteModeItems),
    Spin(u"allocOverwriteTime", nullptr, {15, 1000}, TranslateLater("Stunden"),
         &allocOverwriteHoursConverter),
    EndFrame(),
    Check(u"AllocDontMoveOrder",
          TranslateLater("Beim Verschieben eines AG in der Maschinenbelegung weitere AG aus dem "
                         "gleichen Auftrag NICHT mitverschieben")),
    Check(u"AllocAddStarted",
          TranslateLater("Angefangene AG beim Leeren einer Maschinenbelegliste in diese "
                         "aufnehmen")),
    Radio(u"AllocSortBy", TranslateLater("Zeilen standardmäßig sortieren nach"), allocSortItems),
    Check(u"AllocRemoveWhenUnfixed",
          TranslateLater("Wenn für einen fixierten Arbeitsgang diese Fixierung aufgehoben wird, "
                         "wird er auch aus der Maschinenbelegung entfernt")),
};

// Order and depth make the tree: a page belongs to the nearest earlier page of smaller depth, so a
// page moved without its heading ends up under another one. Headings such as `Aufträge` have no
// rows of their own.
const TviewerSettingsPage printPages[] = {
    {TranslateLater("Drucken"), {}},
    {TranslateLater("Ressourcen / Maschinenbelegung"), {}, 1},
    {TranslateLater("Layout"), resourceLayoutPage, 2},
    {TranslateLater("Weitere Grundeinstellungen"), resourceMorePage, 2},
    {TranslateLater("Tabelle"), resourceTablePage, 2},
    {TranslateLater("Ressourcenauswahl"), resourceSelectionPage, 2},
    {TranslateLater("Aufträge"), {}, 1},
    {TranslateLater("Layout"), orderLayoutPage, 2},
    {TranslateLater("Tabelle"), orderTablePage, 2},
    {TranslateLater("Weitere Druckprofile"), profilesPage, 1},
    {TranslateLater("Maschinenbelegung"), allocationPage},
};

} // namespace

std::span<const TviewerSettingsPage> PrintPages() {
    return printPages;
}

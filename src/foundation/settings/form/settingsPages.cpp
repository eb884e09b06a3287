/*
 * Describes the settings window as constant tables: a page has a title and a row of bindings, and
 * each binding joins a settings key to a label, a kind of control and a converter. SettingsPages
 * hands the tables out, and the values themselves move through the converters the bindings point
 * to.
 */
#include "foundation/settings/form/settingsPages.h"

#include "foundation/settings/form/settingsConverters.h"
#include "foundation/text/translate.h"

namespace {

using enum TviewerSettingControlKind;

// The position is what gets stored, as integerKeyConverter writes the selected index: the first
// entry is 0, the third 2. Reordering the entries would change the meaning of existing settings
// files.
constexpr const char* standardImportItems[] = {
    TranslateLater("Leitstand-Datei"), TranslateLater("Standard-Schnittstelle 3.x"),
    TranslateLater("Standard-Schnittstelle AP (AFLDATEN)")};

// Log, language and the defaults for opening files.
const TviewerSettingBinding generalPage[] = {
    {u"useMessageLog", TranslateLater("Status-Meldungen in Log-Datei schreiben"), vckCheck,
     &boolKeyConverter},
    {u"MessageLogName", TranslateLater("Dateiname:"), vckText, &textKeyConverter},
    {u"closeStatus", TranslateLater("Status-Fenster automatisch schließen"), vckCheck,
     &boolKeyConverter},
    {u"LogInfo", TranslateLater("Infos / Fortschritt"), vckCheck, &boolKeyConverter},
    {u"LogWarning", TranslateLater("Warnungen"), vckCheck, &boolKeyConverter},
    {u"LogFailure", TranslateLater("Fehler"), vckCheck, &boolKeyConverter},
    {u"UseMemLog", TranslateLater("Benutze zusätzlich temporäres Log für Warnungen"), vckCheck,
     &boolKeyConverter},
    {u"LanguageCode", TranslateLater("Sprache:"), vckCombo, &languageConverter},
    {u"StandardImport", TranslateLater("Standard-Importformat:"), vckCombo, &integerKeyConverter,
     std::nullopt, standardImportItems},
    {u"alwaysAskExit",
     TranslateLater("Beim Beenden des vorlix viewer nachfragen, ob wirklich beendet werden soll"),
     vckCheck, &boolKeyConverter},
};

const TviewerSettingsPage settingsPages[] = {
    {TranslateLater("Allgemein"), generalPage},
};

} // namespace

// The span refers to a static table, so it stays valid after the call and callers need not copy
// it.
std::span<const TviewerSettingsPage> SettingsPages() {
    return settingsPages;
}

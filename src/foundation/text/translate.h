#pragma once
// Translation of the program's German texts (the catalogue's message ids) into the chosen
// user-interface language. The catalogues are gettext .mo files that the build compiles from
// the .po sources in locale/ into the program's folder:
//     <program folder>/locale/<code>/LC_MESSAGES/vorlix_viewer.mo
// Without a catalogue, and for German, the source language, texts pass through unchanged.
// Translate() may be called from any thread; the catalogue is switched in the main thread.

#include <QString>

QString Translate(const QString& germanText);
// The same for a UTF-8 text, such as one marked with TranslateLater.
inline QString Translate(const char* germanText) {
    return Translate(QString::fromUtf8(germanText));
}

// "ja" or "nein", translated: a yes/no column of a list.
inline QString YesNoText(bool value) {
    return Translate(value ? "ja" : "nein");
}

// Marks a German text for the catalogue where it is not translated on the spot, for example
// in a table of names; the text is passed through Translate() where it is shown.
constexpr const char* TranslateLater(const char* germanText) {
    return germanText;
}

// Switches to the catalogue of a language code ("en", "fr"). Returns whether a catalogue is in
// use afterwards: false for a language without a readable catalogue, whose texts then pass
// through unchanged.
bool SwitchTranslationCatalogue(const QString& languageCode);
// The code the catalogue was last switched to; "de" before the first switch.
QString TranslationLanguage();
// Full path of the catalogue file of a language code.
QString TranslationCatalogueFile(const QString& languageCode);

// Qt's own texts (the buttons and labels of its dialogs, the system's file-error texts) in a
// language, from the translations installed with Qt; Qt speaks English for a language without
// them. Returns whether Qt's translations for the language are in use. Needs the application
// object; main thread only.
bool SwitchQtTranslations(const QString& languageCode);

#pragma once
// The buttons and pickers of the settings window that act at once (those of the print pages in
// printSettingsActions.h): the EDP queries and abas SQL
// statements (edit, reset to a standard, read anew from their file), the statements of the NAV
// and IVS sets, and the EDP multi-client list. They work on working copies of those sets, so
// that "Abbrechen" leaves the settings as they were and the side files are written with the
// settings on "OK" only. Of the NAV and IVS statement files, "jetzt aus Datei lesen" reads into
// the working copy; "jetzt in Datei speichern" writes the statements as the window holds them
// at once, as its caption says.

#include <functional>
#include <vector>

class TConfig;
class TviewerConfigMenuList;
class Tviewer_Konfiguration;

void ConnectSettingsActions(Tviewer_Konfiguration& window, std::function<TConfig&()> config);

// The menus and tool bar of the main window, which the menu editor of the page "Erweitert"
// customises.
struct TviewerMenuEditing {
    std::function<TviewerConfigMenuList&()> list;
    std::function<std::vector<int>()> reservedShortCuts; // of the commands outside the list
    std::function<void()> stored; // "OK" stored the editor's changes: the menus follow them
};

// "Einstellungen ändern..." beside the menu file: the editor works on a copy of the menus that
// "OK" of the settings window stores in the file the page names.
void ConnectMenuEditor(Tviewer_Konfiguration& window, std::function<TConfig&()> config,
                       TviewerMenuEditing menus);

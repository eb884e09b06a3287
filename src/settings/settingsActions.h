#pragma once
// The buttons and pickers of the settings window that act at once (those of the print pages in
// printSettingsActions.h): the EDP queries and abas SQL
// statements (edit, reset to a standard, read anew from their file), the statements of the NAV
// and IVS sets, and the EDP multi-client list. They work on working copies of those sets, so
// that "Abbrechen" leaves the settings as they were and the side files are written with the
// settings on "OK" only.

#include <functional>

class TConfig;
class Tviewer_Konfiguration;

void ConnectSettingsActions(Tviewer_Konfiguration& window, std::function<TConfig&()> config);

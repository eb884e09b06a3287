#pragma once
// The buttons of the settings window's print pages: the six fonts of the two built-in print
// layouts, and the further print profiles (add, edit, remove) with the three standard-profile
// lists kept in step. They work on working copies, so that "Abbrechen" leaves the settings as
// they were and the profile file is written with the settings on "OK" only.

class Tviewer_Konfiguration;

void ConnectPrintSettingsActions(Tviewer_Konfiguration& window);

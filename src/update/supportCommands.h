#pragma once
// The support commands of the main window: the remote-support program, started through the
// process starter, and the manual and the program's folder, opened through the desktop services.
// Questions and failures go through the dialog service; a failure also goes to the log.

#include <QString>

class TviewerDesktopServices;
class TviewerProcessStarter;

// The manual to open: the newest "handbuch vorlix viewer*.pdf" of the folder (the first found
// among equally new ones, names compared ignoring case); empty when there is none.
QString NewestManual(const QString& folder);

// The `MenuItemStartTeamviewer` command: the first of the remote-support programs in the folder,
// else offers to open the folder.
void StartRemoteSupport(const QString& programFolder, TviewerProcessStarter& processes,
                        TviewerDesktopServices& desktop);
// The `MenuItemShowManual` command: opens NewestManual, else offers to open the folder.
void ShowManual(const QString& programFolder, TviewerDesktopServices& desktop);
// The `MenuItemShowExplorer` command: the file manager at the program's folder.
void ShowProgramFolder(const QString& programFolder, TviewerDesktopServices& desktop);

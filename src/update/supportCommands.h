#pragma once
// The support commands of the main window: the remote-support program, the manual and the
// program's folder, each started through the process starter. Questions and failures go
// through the dialog service.

#include <QString>

class TviewerProcessStarter;

// The manual to open: the newest "handbuch vorlix viewer*.pdf" of the folder (the first found
// among equally new ones, names compared ignoring case); empty when there is none.
QString NewestManual(const QString& folder);

// The `MenuItemStartTeamviewer` command: the first of the remote-support programs in the folder.
void StartRemoteSupport(const QString& programFolder, TviewerProcessStarter& processes);
// The `MenuItemShowManual` command: opens NewestManual, else offers to open the folder.
void ShowManual(const QString& programFolder, TviewerProcessStarter& processes);
// The `MenuItemShowExplorer` command: the file manager at the program's folder.
void ShowProgramFolder(const QString& programFolder, TviewerProcessStarter& processes);

#pragma once
// The desktop's programs for files and folders: a folder opens in the file manager, a manual in
// the PDF viewer the desktop has for it. Every such opening goes through a TviewerDesktopServices
// handed in by the window, so that tests see what would open and can make it fail.

#include "foundation/files/processStarter.h"

#include <QString>

class TviewerDesktopServices {
public:
    virtual ~TviewerDesktopServices() = default;
    // Opens the local file or folder with the desktop's program for it; not done: the reason.
    virtual TviewerStartOutcome OpenPath(const QString& path) = 0;
};

// The sentence that says the file or folder did not open, and why: "Der Ordner <path> konnte
// nicht geöffnet werden: <reason>" (or "Die Datei ...").
QString OpenFailureText(const QString& path, const TviewerStartOutcome& outcome);

// Opens the folder; when it does not open, the error box and the log say which and why. True
// when it opened.
bool OpenFolderOrSay(TviewerDesktopServices& desktop, const QString& folder);

#pragma once
// The desktop's programs for files and folders: a folder opens in the file manager, a manual in
// the PDF viewer the desktop has for it. Every such opening goes through a TviewerDesktopServices
// handed in by the window, so that tests see what would open and can make it fail.

#include "foundation/files/processStarter.h"

#include <QString>
#include <functional>

class TviewerDesktopServices {
public:
    // Told that a path did not open, with the reason.
    using TFailed = std::function<void(const TviewerStartOutcome& outcome)>;

    virtual ~TviewerDesktopServices() = default;
    // Opens the local file or folder with the desktop's program for it, without waiting for that
    // program. When it does not open, `failed` learns why: at once, or later from the event loop
    // when the desktop's program fails.
    virtual void OpenPath(const QString& path, TFailed failed) = 0;
};

// The sentence that says the file or folder did not open, and why: "Der Ordner <path> konnte
// nicht geöffnet werden: <reason>" (or "Die Datei ...").
QString OpenFailureText(const QString& path, const TviewerStartOutcome& outcome);

// Opens the folder; when it does not open, the error box and the log say which and why.
void OpenFolderOrSay(TviewerDesktopServices& desktop, const QString& folder);

#pragma once
// A part of the program above the main window (the update and support client) that adds its
// commands to the window and takes part in the start. The program composes it; the window
// knows it only through this interface.

#include "foundation/settings/updateSettings.h"

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TConfig;
class TviewerCommandRegistry;
class TviewerDesktopServices;
class TviewerProcessStarter;

class TviewerMainExtension {
public:
    virtual ~TviewerMainExtension() = default;
    // Before the menus are built.
    virtual void RegisterCommands(TviewerCommandRegistry& registry) = 0;
    // The end of the start step of a run with a window (never of a batch run); silent:
    // "/silent" was given.
    virtual void AfterStart(bool silent) = 0;
};

// What the window hands to the part it makes.
struct TviewerMainExtensionContext {
    QWidget* window = nullptr; // the parent of the part's windows
    const TConfig* config = nullptr;
    TUpdateWrites settingsWrites{}; // how the part stores the settings it changes
    TviewerProcessStarter* processes = nullptr;
    TviewerDesktopServices* desktop = nullptr; // opens files and folders
    QStringList arguments{}; // the command-line parameters without the program's name
};

using TviewerMainExtensionFactory =
    std::function<std::unique_ptr<TviewerMainExtension>(const TviewerMainExtensionContext&)>;

#pragma once
// The commands of printing and of allocation-list files: the allocation lists of all
// resources, the marked orders' lists, clearing the orders' print marks, saving the lists of all
// resources into one file or one file each, and opening a list file.

#include <QPrinter>
#include <functional>
#include <memory>

class QWidget;
class TConfig;
class TviewerCommandRegistry;
class TviewerData;

// What the commands need of the main window.
struct TviewerPrintCommandContext {
    std::function<TviewerData&()> data;
    std::function<TConfig&()> config;
    QWidget* window = nullptr;
    // The printer for one command's prints; nullptr when the planner cancels.
    std::function<std::unique_ptr<QPrinter>()> choosePrinter;
};

void RegisterPrintCommands(TviewerCommandRegistry& registry, TviewerPrintCommandContext context);

// The ids of the print commands and of the list-file commands, for the "Datei" menu.
inline constexpr const char* printCommandIds[] = {"MenuItemPrintAllocList", "AusgewhlteAuftrge1",
                                                  "PrintUnselectAll1"};
inline constexpr const char* mblFileCommandIds[] = {"MenuItemMBLall", "MenuItemMBLallSingle",
                                                    "ButtonOpenMBL"};

#pragma once
// The commands of printing and of allocation-list files: the allocation lists of all
// resources, the marked orders' lists, clearing the orders' print marks, saving the lists of all
// resources into one file or one file each, and opening a list file.

#include "foundation/dateTime.h"

#include <QList>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TConfig;
class TviewerCommandRegistry;
class TviewerData;
class TviewerDataRessource;

// The entry chosen on the allocation tab.
struct TviewerAllocationChoice {
    TviewerDataRessource* chosen = nullptr; // the resource or group; nullptr: none chosen
    QString text;                           // as the tab's choice shows it
    QList<TviewerDataRessource*> resources; // the resources of the allocation chart
};

// What the commands need of the main window.
struct TviewerPrintCommandContext {
    std::function<TviewerData&()> data;
    std::function<const TConfig&()> config;
    QWidget* window = nullptr;
    // The printer for one command's prints; nullptr when the planner cancels.
    std::function<std::unique_ptr<QPrinter>()> choosePrinter;
    std::function<TviewerAllocationChoice()> allocationChoice;
    // Where the plan's simulation starts: the print-all dialog proposes its week.
    std::function<TDateTime()> simulationStart;
};

void RegisterPrintCommands(TviewerCommandRegistry& registry, TviewerPrintCommandContext context);

// The ids of the print commands and of the list-file commands, for the "Datei" menu.
inline constexpr const char* printCommandIds[] = {"MenuItemPrintAllocList", "AusgewhlteAuftrge1",
                                                  "PrintUnselectAll1"};
inline constexpr const char* mblFileCommandIds[] = {"MenuItemMBLall", "MenuItemMBLallSingle",
                                                    "ButtonOpenMBL"};
// The allocation tab's "Drucken" and its entry of "Speichern" for the chosen entry.
inline constexpr const char* chosenAllocationPrintId = "ButtonPrintMBL";
inline constexpr const char* chosenAllocationSaveId = "MenuItemMBLselected";

#pragma once
// The registration of the pass commands: the entries of the menu "Daten" beside the whole-plan
// passes, the order title menu's backward scheduling of the filtered primary orders and the
// simulation order list's debug commands.

#include <QStringList>
#include <functional>

class TviewerCommandRegistry;
class TviewerDataAuftrag;
class TviewerPassCommands;

// What the registration needs beside the commands' controller.
struct TviewerPassRegistrationArgs {
    // Whether the logged-in user may change the plan.
    std::function<bool()> mayWrite;
    // The order of the simulation list's selected row; nullptr without a selection.
    std::function<TviewerDataAuftrag*()> selectedSimOrder;
};

void RegisterPassCommands(TviewerCommandRegistry& registry, TviewerPassCommands& commands,
                          TviewerPassRegistrationArgs args);

// The order title menu's entry, offered while filtering.
inline constexpr const char* orderBackwardScheduleId = "MenuItemOrderBackwardSchedule";
// The simulation order list's debug entries.
QStringList SimListDebugCommandIds();

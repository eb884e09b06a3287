#pragma once
// The allocation tab's commands: the five tool-mode buttons, "mehrere AG übernehmen" with its
// two entries, "Leeren" and the entries of the allocation chart's popup menu. The tab's tool
// bar and popups take their ids from AllocationToolIds and AllocationPopupIds.

#include <QString>
#include <QStringList>

struct TConfigValues;
class TviewerAllocationController;
class TviewerCommandRegistry;
class TviewerDataAG;

// What the commands need of the tab besides the controller.
class TviewerAllocationCommandHost {
public:
    virtual ~TviewerAllocationCommandHost() = default;
    // Whether a resource or group is chosen in "Ressource wählen:".
    virtual bool HasChoice() const = 0;
    // The operation under the allocation chart's popup menu; nullptr when none.
    virtual TviewerDataAG* PopupOperation() const = 0;
};

// settings: the planner's, which "Leeren" follows (allocAddStarted; not owned).
void RegisterAllocationCommands(TviewerCommandRegistry& registry,
                                TviewerAllocationController& controller,
                                TviewerAllocationCommandHost& host, const TConfigValues& settings);

// The tool bar's mode buttons, in bar order.
QStringList AllocationToolIds();
// The "mehrere AG übernehmen" popup's two ways, then the button "Leeren".
QStringList AllocationButtonIds();
// The allocation chart's popup, in menu order.
QStringList AllocationPopupIds();

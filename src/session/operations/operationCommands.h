#pragma once
// The commands on one operation, registered in one place: on the bar under the context menu of
// the resource and order views, on the priority line of the allocation tab's priority chart and on
// the bar under the allocation chart's popup. The menus take their ids from OperationCommandIds.

#include <QList>
#include <QStringList>

class TviewerCommandRegistry;
class TviewerDataAG;
class TviewerOperationController;

// Where the commands find the operation they act on.
class TviewerOperationCommandHost {
public:
    virtual ~TviewerOperationCommandHost() = default;
    // The operation of the bar under the context menu of a resource or order view; nullptr
    // beside the bars.
    virtual TviewerDataAG* PopupOperation() const = 0;
    // The main operations of the priority line under the context menu; empty beside the lines.
    virtual QList<TviewerDataAG*> PopupPrioLineOperations() const = 0;
    // The operation under the allocation chart's popup menu; nullptr when none.
    virtual TviewerDataAG* AllocationPopupOperation() const = 0;
};

void RegisterOperationCommands(TviewerCommandRegistry& registry,
                               TviewerOperationController& controller,
                               TviewerOperationCommandHost& host);

// The menus that offer commands on operations.
enum class TviewerOperationMenu { resourceBar, orderBar, priorityLine, allocationBar };

// The commands of the menu, in menu order. Every one changes the plan: a menu offers them to
// users with write rights only.
QStringList OperationCommandIds(TviewerOperationMenu menu);

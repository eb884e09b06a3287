#pragma once
// The commands on orders as registered commands: each id of the order views' menus, of the
// resource view's bar menu, of the simulation list, of the priority views and of the
// allocation chart's popup acts on the order of what was clicked there; two entries of menu
// "Daten" act on the whole plan. The menus take their ids from OrderMenuEntries and
// OrderCommandIds.

#include "session/board/contextMenus.h"
#include "session/external/popupObjects.h"
#include "session/orders/orderCommands.h"

#include <QList>
#include <QStringList>

struct TConfigValues;
class TviewerCommandRegistry;
class TviewerData;

// What the order commands need of the main window.
class TviewerOrderCommandHost {
public:
    virtual ~TviewerOrderCommandHost() = default;
    virtual TviewerData& Data() = 0;
    // The settings the commands' moves follow: the session's.
    virtual const TConfigValues& Settings() const = 0;
    virtual const TviewerPopupObjects& Popup() const = 0;
    // The operation under the allocation chart's popup; nullptr when none.
    virtual TviewerDataAG* AllocationPopupOperation() const = 0;
    // The lines of the frame whose context menu was opened that a move by days acts on.
    virtual TviewerOrderMoveLines MoveLines() const = 0;
    // Fixations changed: the bars take their colours again where a highlight mode shows them.
    virtual void FixationsChanged() = 0;
    // An order's priority was changed and not yet exported: closing the window asks first.
    virtual void PrioritiesChanged() = 0;
    // The simulation list's selected row shows its order again.
    virtual void UpdateSimOrderRow() = 0;
    // The operation leaves the allocation lists of its resources.
    virtual void RemoveFromAllocation(TviewerDataAG& operation) = 0;
    // Orders were moved by days: the customer-order views show the moved nets again.
    virtual void OrdersMoved(const QList<TviewerDataProzess*>& moved) = 0;
};

void RegisterOrderCommands(TviewerCommandRegistry& registry, TviewerOrderCommandHost& host);

// The order commands of a board context menu, in menu order (separators included).
QStringList OrderMenuEntries(TviewerMenuTarget target);
// The order commands of the simulation list's menu (simulationList); none for the other kinds
// (the priority views' menus are board menus).
QStringList OrderCommandIds(TviewerPopupKind kind);
// "Auftrag fixieren" in the allocation chart's popup.
inline constexpr const char* allocationFixOrderId = "MenuItemAllocFixOrder";

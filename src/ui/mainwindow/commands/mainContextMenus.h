#pragma once
// The commands of the window's other parts that the board's context menus offer: the ERP show
// and edit commands of the object clicked, filtering by the clicked operation, the export and
// print marks of an order, and the planner's external programs of the object's kind.

class TviewerMainExternalLinks;

class TviewerBoard;
class TviewerCommandRegistry;

// Registers the order's print mark ("Auftrag für den Druck auswählen") on the order of the line
// under the context menu, adds the commands to the menus of each kind of spot, and has every
// built menu end with the external programs of the spot's kind: operations on a bar, orders on
// an order title, resources on a resource title, none on an empty stretch. Over a line of the
// priority chart the ERP commands on its first main operation come before them.
void WireContextMenus(TviewerBoard& board, TviewerCommandRegistry& registry,
                      TviewerMainExternalLinks& links);

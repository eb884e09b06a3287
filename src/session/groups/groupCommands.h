#pragma once
// The planner's commands on operation groups, without widgets: grouping the selected
// operations, dissolving a group, uniting groups and adding operations to them, editing a
// group's sequence and taking an operation out. The selection comes from the allocation
// table's list clicked last or else from the resource view; the window answers through
// TviewerGroupHost.

#include <QList>
#include <QStringList>

struct TConfigValues;
class TviewerAGListModel;
class TviewerCommandRegistry;
class TviewerData;
class TviewerDataAG;
class TviewerDataGroup;
class TviewerDataRessource;

// Where the selection is taken from.
struct TviewerGroupSelectionSource {
    // The allocation table's operation lists were clicked last (`allocTableClicked`), and the
    // list clicked there (`allocTableClickedList`) with its selected rows in row order.
    bool allocTableClicked = false;
    TviewerAGListModel* allocTableClickedList = nullptr;
    QList<int> listSelectedRows;
    // The operations of the resource view's selected bars, in selection order.
    QList<TviewerDataAG*> chartSelected;
};

// The selected operations: the clicked list's selected rows when the table was clicked last,
// else the resource view's selection.
QList<TviewerDataAG*> GetSelectedAGs(const TviewerGroupSelectionSource& source);

struct TviewerSelectionSplit {
    QList<TviewerDataGroup*> groups; // each once, in the order found
    QList<TviewerDataAG*> ungrouped; // selected operations without a group
};

// The first selected operation is the reference: the selected operations on its resources
// (by main resource) add their group, or themselves without one; others are left out.
TviewerSelectionSplit SplitSelectionByGroup(const QList<TviewerDataAG*>& selection);
// At least one group, and more than one group or operation in all.
bool CanUniteGroups(const TviewerSelectionSplit& split);

// What the commands need of the window.
class TviewerGroupHost {
public:
    virtual ~TviewerGroupHost() = default;
    virtual TviewerGroupSelectionSource SelectionSource() const = 0;
    // The operation the command acts on: the first selected row of the list clicked last when
    // the table was clicked last, else the bar under the context menu.
    virtual TviewerDataAG* ClickedOperation() const = 0;
    // The resource's line in the resource view sorts its bars again, when it has one.
    virtual void ReSortResourceLine(TviewerDataRessource& resource) = 0;
    // The resource view leaves the set-end mode and shows itself again.
    virtual void ShowResourceView() = 0;
    // The rows are selected in the list and the earliest of them scrolled into its middle.
    virtual void SelectAndCenter(TviewerAGListModel& list, const QList<int>& rows) = 0;
};

class TviewerGroupController {
public:
    // The groups are laid by the rules of settings (the session's; not owned).
    TviewerGroupController(TviewerData& data, const TConfigValues& settings, TviewerGroupHost& host)
        : data_(data), settings_(settings), host_(host) {}

    // A new group of the operations (in chronological order with
    // settings.simGroupSortNewAGbyStartTime), owned by the data set. Operations that belong
    // to another group leave it first; a group left with fewer than two members is dissolved.
    // nullptr for an empty list.
    TviewerDataGroup* GroupSelectedAGs(const QList<TviewerDataAG*>& list);
    // The lines of the machine resources of the group's first member sort their bars again.
    void ReSortGroupResourceLines(const TviewerDataGroup& group);

    // "AG gruppieren".
    void GroupAGs();
    // "Gruppe aufheben": the operation's group is dissolved.
    void RemoveGroup(TviewerDataAG& clicked);
    // "Gruppen verbinden / AG hinzufügen": the group that starts first (the first found among
    // equal starts) takes over the other groups and the ungrouped operations.
    void UniteGroups();
    // "Reihenfolge innerhalb der Gruppe ändern".
    void EditSequence(TviewerDataAG& clicked);
    // "AG aus Gruppe entfernen": from a group of more than two; a smaller group is dissolved.
    void RemoveAGFromGroup(TviewerDataAG& clicked);

private:
    void TakeOutOfOldGroups(const QList<TviewerDataAG*>& list);
    void Dissolve(TviewerDataGroup& group);
    // The list clicked last renumbers its resource's operations and is built again.
    void UpdateListFrame(bool renumber) const;

    TviewerData& data_;
    const TConfigValues& settings_;
    TviewerGroupHost& host_;
};

// Registers the five commands, acting on the clicked operation and the selection; each needs
// write rights on the operations it changes.
void RegisterGroupCommands(TviewerCommandRegistry& registry, TviewerGroupController& controller,
                           const TviewerGroupHost& host);
// Their ids, in the order of the resource view's context menu.
QStringList GroupCommandIds();

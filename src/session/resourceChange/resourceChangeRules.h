#pragma once
// The checks a change of an operation's resources passes before anything changes, the same on
// every path (a drag in the resource view, the commands of the context menus, a move between
// the allocation table's lists): the user's write right, a fixed sequence, the operation's
// place in an allocation list, and whether the operation may run on the new resource.

#include <QList>
#include <QString>

class TviewerDataAG;
class TviewerDataRessource;

// Whether the change may go ahead; a refusal with an empty message is silent (as a drag by a
// user who may only read).
struct TviewerChangeCheck {
    bool allowed = true;
    QString message;

    static TviewerChangeCheck Allow() { return {}; }
    static TviewerChangeCheck Refuse(QString message) { return {false, std::move(message)}; }
};

// How a change treats an operation that is in an allocation list.
enum class TviewerAllocationPin : quint8 {
    refuses, // the operation stays on the resource its list belongs to
    carried, // the caller takes it out of the lists and puts it back after the change
};

// Rights, fixed sequence and allocation list of one operation, in this order.
TviewerChangeCheck CheckOperationMayChange(const TviewerDataAG& operation,
                                           TviewerAllocationPin pin);
// The same for every operation of a list; the first refusal counts.
TviewerChangeCheck CheckOperationsMayChange(const QList<TviewerDataAG*>& operations,
                                            TviewerAllocationPin pin);
// The refusal of a resource the operation may not run on.
TviewerChangeCheck RefuseResource(const TviewerDataRessource& resource);
// "number / name", as lists of resources show a resource.
QString ResourceLabel(const TviewerDataRessource& resource);
// Shows the refusal's message, if any, as an error box.
void ShowRefusal(const TviewerChangeCheck& check);

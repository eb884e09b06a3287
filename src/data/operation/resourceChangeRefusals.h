#pragma once
// The checks a change of an operation's resources passes before anything changes, and their
// refusals, alike on every path of the change: a drag in the resource view, the commands of the
// context menus and the moves between the allocation table's lists. In this order: the user's
// write right, a fixed sequence, and the operation's place in an allocation list.

#include "foundation/text/translate.h"

#include <QList>
#include <QString>

class TviewerDataAG;

inline constexpr const char* fixedSequenceRefusal =
    TranslateLater("Dieser AG ist \"Reihenfolge-Fixiert\" und darf daher nicht verschoben werden.");
inline constexpr const char* allocationListRefusal = TranslateLater(
    "Der Arbeitsgang ist dieser Ressource über die Maschinenbelegliste zugeordnet und kann daher "
    "nicht auf eine andere Ressource verschoben werden. Entfernen Sie den Arbeitsgang aus der "
    "Maschinenbelegliste, um ihn einer anderen Ressource zuordnen zu können.");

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

// Rights and fixed sequence: whether the operation may be moved at all.
TviewerChangeCheck CheckOperationMayMove(const TviewerDataAG& operation);
// The same, then the operation's place in an allocation list: whether it may leave its resource.
TviewerChangeCheck CheckOperationMayChange(const TviewerDataAG& operation,
                                           TviewerAllocationPin pin);
// The same for every operation of a list; the first refusal counts.
TviewerChangeCheck CheckOperationsMayChange(const QList<TviewerDataAG*>& operations,
                                            TviewerAllocationPin pin);

#pragma once
// The planner's commands on whole orders, free of widgets: fixing, priorities of the order, of
// its customer and of its item, the manual release, the order's start or end, moving orders
// with their sub-orders by days, block moving, the comment, rough planning and the move
// limits. Each takes the order it acts on, asks through the value-dialog and dialog services
// and refuses with a message box that leaves the plan as it was. The switches without a
// question (hiding, ignoring shifts, dynamic overlap) are the order's own operations.

#include "foundation/dateTime.h"

#include <QList>
#include <functional>
#include <optional>

struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataProzess;

// Whether the user may change the order: a production order carries the user's rights on it;
// the other order-like processes (customer-order lines) have none of their own.
bool MayChangeOrder(const TviewerDataAuftragBase& order);

// --- Fixing ---

// "Auftrag fixieren": fixes a loose order with its operations (and, as the settings say, its
// sub-orders), releases a fixed one; both marked as edited by hand. The order's new state.
bool ToggleOrderFixation(TviewerDataAuftrag& order, const TConfigValues& settings);
// "Alle AG-Fixierungen eines Auftrags aufheben": every operation of the order, and the
// operation it is a part of, loses its own fixation; the order keeps its fixation, so that
// unfixing the order later still releases it. With removeWhenUnfixed (the setting
// allocRemoveWhenUnfixed), each operation in an allocation list is handed to
// removeFromAllocation.
void UnfixAllAGs(TviewerDataAuftrag& order, bool removeWhenUnfixed,
                 const std::function<void(TviewerDataAG&)>& removeFromAllocation);
// "Alle Fixierungen aufheben": every order and every operation of the plan.
void RemoveAllFixations(TviewerData& data, const TConfigValues& settings);
// "Alle weichen Fixierungen aufheben".
void RemoveAllSoftFixations(TviewerData& data);

// --- Priorities ---

// Whose priority supplement a command edits.
enum class TviewerPrioOwner { customer, item };
// The supplement of the order's customer or item, which weighs all its orders in the next
// run. Without a customer (item) only the information box; false then.
bool EditOwnerPriority(TviewerDataAuftragBase& order, TviewerPrioOwner owner);

// --- Release and dates ---

// "Manuelle Auftragsfreigabe bearbeiten": a date entered (above 0) becomes the manual release
// and is passed to the sub-orders that have no earlier one; the order counts as edited by
// hand. "Abbrechen" keeps the release as it was.
void EditManualRelease(TviewerDataAuftrag& order);
// "Manuelle Auftragsfreigabe entfernen".
void RemoveManualRelease(TviewerDataAuftrag& order);

// "Auftragsstart festlegen" / "Auftragsende festlegen": the first operation's start or the last
// operation's end is proposed; the date set moves that operation by the difference, its
// predecessors and successors following as a move by the rules of settings decides. False when
// nothing moved (no operations, "Abbrechen", the proposal kept).
enum class TviewerOrderEdge { start, end };
bool SetOrderEdge(TviewerDataAuftrag& order, TviewerOrderEdge edge, const TConfigValues& settings);
// The move that follows: the order's start (its first operation's start) or end (its last
// operation's end) to the instant given. False when the order has no operations or is there.
bool MoveOrderEdge(TviewerDataAuftrag& order, TviewerOrderEdge edge, TDateTime wanted,
                   const TConfigValues& settings);

// --- Moving by days ---

// The lines of the view a move by days may act on.
struct TviewerOrderMoveLines {
    TviewerDataProzess* clicked = nullptr; // the process of the line under the menu
    int clickedLevel = 0;                  // its nesting depth, 0 for a primary line
    bool filterActive = false;
    bool customerOrders = false; // the frame shows the customer-order chart
    // While the filter is active: the processes of the top-level lines it matched.
    QList<TviewerDataProzess*> filtered = {};
};

// "Auftrag und Unteraufträge verschieben" (primaryOnly) and "Fertigungsaufträge des
// Kundenauftrags verschieben": with the filter on every matched top-level line moves,
// whichever line was clicked; else the clicked line, which must be a primary line when
// primaryOnly. Asks for the days (fractions and negative values allowed, "," or "." as decimal
// separator); each order moves with its operations and sub-orders. The processes moved; none
// after a refusal, "Abbrechen" or an entry that is no number. An entry of 0 moves nothing but
// counts as done (empty list, true).
struct TviewerOrderMoveOutcome {
    bool done = false; // the planner confirmed a valid number of days
    QList<TviewerDataProzess*> moved = {};
};
TviewerOrderMoveOutcome MoveOrdersByDays(const TviewerOrderMoveLines& lines, bool primaryOnly,
                                         const TConfigValues& settings);
// The move that follows the question: every filtered line while the filter is active, else the
// clicked one, moves by days with its sub-orders, counting by the rules of settings. The
// processes moved.
QList<TviewerDataProzess*> MoveLinesByDays(const TviewerOrderMoveLines& lines, double days,
                                           const TConfigValues& settings);

// --- Switches ---

// "Auftrag im Block verschieben": only with write rights on the order (else the error); the
// new state, none after the refusal.
std::optional<bool> ToggleBlockMove(TviewerDataAuftrag& order);
// "Kommentar bearbeiten": a production order counts as edited by hand afterwards.
void EditOrderComment(TviewerDataAuftragBase& order);
// "Status "Grobplanung erledigt" setzen": primary orders only (else the error), passed down to
// every sub-process. The new state, none after the refusal.
std::optional<bool> ToggleRoughPlanning(TviewerDataAuftrag& order);
// "Grenzen für manuelles Verschieben ignorieren": the order and every sub-process.
bool ToggleIgnoreMoveLimits(TviewerDataAuftrag& order);

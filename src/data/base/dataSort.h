#pragma once
// The orders of the data model's lists, shared by the entities, the importers, the simulation,
// the views and the exports. Each order compares two items and returns a negative number when
// Item1 comes first, a positive number when Item2 comes first and 0 when they are equal.
//
// Common rules: ascending means the smaller value first; texts compare ordinally (UTF-16 code
// units, case-sensitive, an empty text first); instants and durations compare at whole
// milliseconds (CompareDateTimeMillisecond) unless an order says "as plain numbers"; "then ID"
// means the internal IDs ascending, "then Nummer" CompareProcByNummer. Nearly every order ends
// in a deterministic tie-break, so that a sort gives the same result however the list was
// ordered before; the few without one say so.
//
// Sort with SortByCompare (or TviewerOwnedList::Sort): a merge sort that never leaves the list,
// also under an order that is not transitive. The millisecond tolerance alone can make three
// instants within 2 ms of one another compare inconsistently, and CompareStockMoveByKind is not
// transitive by design, so std::sort (which may read past the ends then) is never used.

#include "data/base/ownedList.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <algorithm>
#include <functional>

struct TviewerImportSettings;
class TTimeIntervall;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataBestellung;
class TviewerDataConnection;
class TviewerDataGeneric;
class TviewerDataKundenAuftrag;
class TviewerDataLager;
class TviewerDataPeriode;
class TviewerDataProzess;
class TviewerDataProzessKeinAG;
class TviewerDataRecentActiveGroups;
class TviewerDataRessource;
class TviewerDataSetupBase;
class TviewerDataSetupMatrixElem;
class TviewerDataSetupMatrixForProperty;
class TviewerDataStammFLelem;
class TviewerDataTimeValue;
class TviewerDataZuAbgang;
class TviewerDataZuAbschlag;

// --- Sorting ------------------------------------------------------------------------------

// Orders the list by compare(a, b) (negative: a first). A merge sort: safe under any order that
// answers the same for the same pair, consistent or not. O(n log n).
template <class T, class Compare> void SortByCompare(QList<T*>& list, Compare compare) {
    std::stable_sort(list.begin(), list.end(),
                     [&compare](const T* a, const T* b) { return compare(a, b) < 0; });
}

template <class T, class Compare> void SortByCompare(TviewerOwnedList<T>& list, Compare compare) {
    list.Sort(compare);
}

// --- Processes, operations and orders -----------------------------------------------------

// ID ascending.
int CompareIDs(const TviewerDataGeneric* Item1, const TviewerDataGeneric* Item2);
// StartIst ascending, then ID.
int CompareProcByStartIst(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);
// resultEndTime ascending, then Nummer.
int CompareProcByEndTime(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);
// Nummer as text, then ID.
int CompareProcByNummer(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);
// Dauer ascending (a duration, at whole milliseconds), then Nummer.
int CompareProcByDauer(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);
// offeneMenge ascending, then Nummer.
int CompareProcByOpenQuantity(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);
// Beschaffungsstatus descending (higher status first), then Nummer.
int CompareProcByBeschaffungsstatus(const TviewerDataProzessKeinAG* Item1,
                                    const TviewerDataProzessKeinAG* Item2);
// Lieferantennr as text, then Nummer.
int CompareSupplyByLieferantennr(const TviewerDataBestellung* Item1,
                                 const TviewerDataBestellung* Item2);
// Lieferantenname as text, then Nummer.
int CompareSupplyByLieferantenname(const TviewerDataBestellung* Item1,
                                   const TviewerDataBestellung* Item2);
// The item's Nummer, name or kurzname (empty without item), then Nummer.
int CompareProcByArtikelNummer(const TviewerDataProzessKeinAG* Item1,
                               const TviewerDataProzessKeinAG* Item2);
int CompareProcByArtikelName(const TviewerDataProzessKeinAG* Item1,
                             const TviewerDataProzessKeinAG* Item2);
int CompareProcByArtikelKurzname(const TviewerDataProzessKeinAG* Item1,
                                 const TviewerDataProzessKeinAG* Item2);
// Disponent as text, then Nummer.
int CompareProcByDisponent(const TviewerDataAuftragBase* Item1,
                           const TviewerDataAuftragBase* Item2);
// Processes of the NAV project import: Verbindungscode, then the jobStructureNo of their order
// (a production order's own, an operation's order's; empty for other processes), then jobSortNo.
int CompareProcByLinkCode(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2);

// resultEndTime ascending, then ID.
int CompareOrderByEndTime(const TviewerDataAuftrag* Item1, const TviewerDataAuftrag* Item2);
// Liefertermin ascending, then ID.
int CompareOrderByLiefertermin(const TviewerDataAuftragBase* Item1,
                               const TviewerDataAuftragBase* Item2);
// jobStructureNo as text, then ID.
int CompareOrderByJobStructureNo(const TviewerDataAuftrag* Item1, const TviewerDataAuftrag* Item2);
// actualStopTime ascending, then ID.
int CompareCustomerOrderByActualStop(const TviewerDataKundenAuftrag* Item1,
                                     const TviewerDataKundenAuftrag* Item2);

// AuftragReihenfolgezahl ascending, then CompareProcByStartIst.
int CompareAGByAuftragReihenfolgezahl(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Positionsnr as text, then ID.
int CompareAGByPositionsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Arbeitsscheinnr as text, then ID.
int CompareAGByArbeitsscheinnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// An operation is running when it was started on the shop floor (Angestempelt positive) and is
// not interrupted (AngestempeltUnterbrochen 0). The next four put a running operation before one
// that is not. Two running ones: by Angestempelt, then ID; two others: CompareProcByStartIst.
int CompareAGRunningThenStart(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Otherwise CompareAGByPositionsnr.
int CompareAGRunningThenPositionsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Otherwise ID.
int CompareAGRunningThenID(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Otherwise CompareAGByArbeitsscheinnr.
int CompareAGRunningThenArbeitsscheinnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// The start an operation counts with when its order's routing is put in order by time.
using TAGStartOf = std::function<TDateTime(const TviewerDataAG*)>;
// A routing by time: startOf ascending, then CompareAGByPositionsnr.
int CompareAGByStartOf(const TviewerDataAG* Item1, const TviewerDataAG* Item2,
                       const TAGStartOf& startOf);
// Running operations first, ordered as by CompareAGRunningThenStart; two others by
// CompareAGByStartOf.
int CompareAGRunningThenStartOf(const TviewerDataAG* Item1, const TviewerDataAG* Item2,
                                const TAGStartOf& startOf);
// resultEndTimeTD ascending, then ID.
int CompareAGByEndTimeTD(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Parts of a divided operation: resultSetupEndTime ascending, operations without one first
// (no tie-break).
int CompareAGBySetupEnd(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// More machine resources first; two operations without any are equal; with equal numbers the
// first machine resource's ID ascending, then StartIst ascending (no further tie-break).
int CompareAGByResourceCount(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// The order's ID ascending (0 without order), then StartIst ascending (no further tie-break).
int CompareAGByOrderAndStart(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Kupplungsnr as text, then mainAGID as text, then ID.
int CompareAGByKupplungsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// groupID as text (no tie-break).
int CompareAGByGroupID(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// parallelStartID as text, then ID.
int CompareAGByParallelStartID(const TviewerDataAG* Item1, const TviewerDataAG* Item2);
// Members of an operation group, by their orders: two production orders (istBA) by order Nummer
// as text, a production order before any other, two others by CompareOriginalID (an operation
// without order first); then CompareAGByPositionsnr.
int CompareGroupMember(const TviewerDataAG* Item1, const TviewerDataAG* Item2);

using TAGCompare = int (*)(const TviewerDataAG*, const TviewerDataAG*);
// The order in which the control-station import sorts the operations of an order
// (TConfig.LeitSortOrderAG): by start, by position number or by ID, running ones first.
TAGCompare AGImportOrder(TviewerSortAGImport setting);

// --- Calendars, resources and setup data --------------------------------------------------

// StartTime ascending as plain numbers (no tie-break).
int CompareIntervalByStartTime(const TTimeIntervall* Item1, const TTimeIntervall* Item2);
// Exceptions and factory-calendar entries: from ascending as plain numbers (no tie-break).
int CompareZuAbschlagByFrom(const TviewerDataZuAbschlag* Item1, const TviewerDataZuAbschlag* Item2);
// Shift plans: validFrom ascending (no tie-break).
int ComparePeriodeByValidFrom(const TviewerDataPeriode* Item1, const TviewerDataPeriode* Item2);
// Volume and capacity records: start ascending (no tie-break).
int CompareTimeValueByStart(const TviewerDataTimeValue* Item1, const TviewerDataTimeValue* Item2);
// EndTime ascending (no tie-break).
int CompareRecentGroupByEnd(const TviewerDataRecentActiveGroups* Item1,
                            const TviewerDataRecentActiveGroups* Item2);
// DisplayLine ascending, then ID.
int CompareResByDisplayLine(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2);
// name as text, then ID.
int CompareResByName(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2);
// Nummer as text, then ID.
int CompareResByNummer(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2);
// Reihenfolge ascending (no tie-break).
int CompareStammFLelemByReihenfolge(const TviewerDataStammFLelem* Item1,
                                    const TviewerDataStammFLelem* Item2);
// Setup times and values: propertyID ascending (no tie-break).
int CompareSetupByPropertyID(const TviewerDataSetupBase* Item1, const TviewerDataSetupBase* Item2);
// originalID of fromSetupValue, then of toSetupValue (empty when absent), as texts.
int CompareSetupMatrixElem(const TviewerDataSetupMatrixElem* Item1,
                           const TviewerDataSetupMatrixElem* Item2);
// Setup matrices: originalID of the SetupProperty (empty when absent) as text.
int CompareSetupMatrixByProperty(const TviewerDataSetupMatrixForProperty* Item1,
                                 const TviewerDataSetupMatrixForProperty* Item2);

// --- Order chaining from stock ------------------------------------------------------------

// The item's originalID, then Lagerort, then Variantencode, as texts.
int CompareLagerByItemLocationVariant(const TviewerDataLager* Item1, const TviewerDataLager* Item2);
// The upper process's ID, then the item's ID, ascending (0 when absent).
int CompareConnectionByProcAndItem(const TviewerDataConnection* Item1,
                                   const TviewerDataConnection* Item2);

// The orders of receipts and issues. "Process" is the order-like process a move belongs to; a
// move without one counts as "any other process" with empty key and zero values. Each follows
// the settings handed to it.
using TStockMoveCompare = int (*)(const TviewerDataZuAbgang*, const TviewerDataZuAbgang*,
                                  const TviewerImportSettings&);

// Zeit ascending; then, unless Std30SortStockProgressUseWorkload: two moves of
// production orders by the orders' arbeitsInhalt ascending, a move of a production order before
// any other; then the originalID of the processes as text.
int CompareStockMoveByTime(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                           const TviewerImportSettings& settings);
// Menge ascending as plain numbers, then CompareStockMoveByTime.
int CompareStockMoveByQuantity(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                               const TviewerImportSettings& settings);
// 1. Customer-order lines first by state: two lines confirmed before unconfirmed, then an order
//    before an offer; a line and a production order: the production order first unless the line
//    is confirmed and not an offer. 2. Two production orders by SAPstatus, then by time; one
//    production order without istBA after any other process; otherwise CompareStockMoveByTime.
// NOT transitive (an unconfirmed line, a purchase and a production order without istBA can
// form a cycle): sorted with SortStockMoves the result is safe but depends on the order the
// moves had before, so it is not reproducible across inputs.
int CompareStockMoveByKind(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                           const TviewerImportSettings& settings);
// Two production orders with istBA: arbeitsInhalt ascending with
// Std30SortStockProgressUseWorkload, else AnzahlOffeneAG ascending, then
// CompareStockMoveByTime; otherwise CompareStockMoveByKind (so not transitive either).
int CompareStockMoveByProgress(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                               const TviewerImportSettings& settings);
// The chaining order of receipts (isReceipt) or issues, by the settings Std30OrderStockStatus
// (stock rank, then SAPstatus), Std30SortStockProgress (progress value for issues, workload or
// open operations for receipts) and Std30SortStockProgressUseWorkload; then Zeit; then, for
// receipts with Std30SortStockProgress, the other of workload and open operations; last the
// originalID of the processes as text.
int CompareStockMoveForChaining(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                                bool isReceipt, const TviewerImportSettings& settings);
int CompareStockReceipt(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                        const TviewerImportSettings& settings);
int CompareStockIssue(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                      const TviewerImportSettings& settings);

// Sorts the receipts or issues of a ledger (owned list) or of a batch (QList) by one of the
// stock-move orders. Safe with every one of them, including the orders that are not
// transitive; with those, equal input gives equal output, but two inputs with the same moves in
// a different order may come out differently.
template <class MoveList>
void SortStockMoves(MoveList& moves, TStockMoveCompare compare,
                    const TviewerImportSettings& settings) {
    SortByCompare(moves,
                  [compare, &settings](const TviewerDataZuAbgang* a, const TviewerDataZuAbgang* b) {
                      return compare(a, b, settings);
                  });
}

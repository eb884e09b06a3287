/*
 * Decides which of two items comes first, for the lists of processes, resources, setup data and
 * stock moves. Nearly every order is a ladder handed to FirstNonZero: the main key first, then
 * tie-breaks that run only while the result is still 0. Small helpers fetch the keys and turn an
 * absent item, order or process into an empty text or 0, so a missing link sorts instead of
 * failing. The stock-move orders build on each other: quantity falls back to time, progress to
 * kind and kind to time, while the chaining order has its own ladder. The functions keep no state;
 * the compared items themselves must not be null, and their keys must stay unchanged while a sort
 * runs.
 */
#include "data/base/dataSort.h"

#include "data/calendar/dataCalendar.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataStock.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "data/resource/dataTimeValues.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

namespace {

// --- Building blocks ----------------------------------------------------------------------

template <class T> int CompareNumbers(T a, T b) {
    // Comparing instead of subtracting keeps large values of opposite sign from overflowing into
    // the wrong sign: 3 and 7 give -1, 7 and 3 give 1. A floating-point NaN is level with
    // everything, since both tests are false.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// true before false.
int TrueFirst(bool a, bool b) {
    // The negation makes true the smaller value: (true, false) compares false with true and gives
    // -1. Two equal flags give 0 and leave the pair to the next key.
    return CompareNumbers(!a, !b);
}

int CompareTexts(const QString& a, const QString& b) {
    // QString::compare promises only a sign, so comparing it with 0 brings the result to -1, 0 or
    // 1. Digits compare as characters, which puts "10" before "9"; a null text and an empty one
    // are level.
    return CompareNumbers(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// Times and durations that should ignore tiny rounding differences go through here; a pair that
// differs by less than the comparison resolves gives 0 and moves on to the tie-break.
int CompareTimes(TDateTime a, TDateTime b) {
    return CompareDateTimeMillisecond(a, b);
}

// The first result of a ladder of comparisons that is not 0, or 0 when all are. The first
// comparison comes as its result, each tie-break as a callable that runs only when every
// comparison before it gave 0, so that a deciding key saves the work of the later ones.
template <class... TieBreaks> int FirstNonZero(int result, const TieBreaks&... tieBreaks) {
    ((result = result != 0 ? result : tieBreaks()), ...);
    // The fold over the comma operator runs strictly from left to right, and the conditional skips
    // each call once a result is set. With the results 0, 0, -1, 1 the third is returned and the
    // last callable never runs.
    return result;
}

// A null entity gives the same key as one whose originalID is empty, so the two are level and both
// come before any entity with a non-empty key.
QString KeyOf(const TviewerDataGeneric* entity) {
    return entity ? entity->originalID : QString();
}

// An absent entity counts as ID 0 and therefore sorts before every positive ID.
qint32 IDOf(const TviewerDataGeneric* entity) {
    return entity ? entity->ID : 0;
}

// --- Processes ----------------------------------------------------------------------------

const TviewerDataAuftrag* OrderOfAG(const TviewerDataAG* operation) {
    // The result can be null for an operation without order; IDOf and CompareMemberOrders, which
    // receive it, both accept that.
    return operation->Auftrag();
}

// The production order whose jobStructureNo a process of the project import carries.
const TviewerDataAuftrag* JobOrderOf(const TviewerDataProzess* process) {
    // A production order answers for itself, so it is tried first; only then is the process asked
    // for the order of its operation. The result can still be null, which JobStructureNoOf turns
    // into an empty text.
    if (const TviewerDataAuftrag* order = process->AsProductionOrder())
        return order;
    return process->OrderOfOperation();
}

QString JobStructureNoOf(const TviewerDataProzess* process) {
    const TviewerDataAuftrag* order = JobOrderOf(process);
    return order ? order->OrderSeldom().jobStructureNo : QString();
}

// The pointer to member selects which text of the item is compared, so the three item orders share
// one null check and one tie-break and cannot drift apart.
int CompareItemTexts(const TviewerDataProzessKeinAG* Item1, const TviewerDataProzessKeinAG* Item2,
                     QString TviewerDataArtikel::*text) {
    // Without an item the text is empty, so such processes come first and are then ordered among
    // themselves by Nummer.
    const QString text1 = Item1->Artikel ? Item1->Artikel->*text : QString();
    const QString text2 = Item2->Artikel ? Item2->Artikel->*text : QString();
    return FirstNonZero(CompareTexts(text1, text2),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

// --- Operations ---------------------------------------------------------------------------

bool IsRunning(const TviewerDataAG* operation) {
    // Both conditions are needed: an operation that was started but is interrupted at the moment
    // counts as not running and sorts with those never started.
    return operation->TimingExtras().Angestempelt > 0 &&
           operation->Seldom().AngestempeltUnterbrochen == 0;
}

// A running operation before one that is not; 0 when both are running or both are not.
int RunningFirst(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return TrueFirst(IsRunning(Item1), IsRunning(Item2));
}

// Orders of group members: production orders by number first, then the others by identity;
// an operation without order counts as one without istBA, before those with an order.
int CompareMemberOrders(const TviewerDataAuftrag* order1, const TviewerDataAuftrag* order2) {
    // The null test is folded into the flags, so an absent order behaves like one without istBA in
    // the next two steps and is told apart only after them.
    const bool isBA1 = order1 && order1->istBA;
    const bool isBA2 = order2 && order2->istBA;
    if (isBA1 && isBA2)
        return CompareTexts(order1->Nummer, order2->Nummer);
    // Exactly one order has istBA here. A missing order against one with istBA gives 1, so the
    // operation without order comes second.
    if (isBA1 != isBA2)
        return TrueFirst(isBA1, isBA2);
    // Neither order has istBA now. One missing order gives -1 for its side and two missing orders
    // give 0; past this test both pointers can be dereferenced.
    if (!order1 || !order2)
        return TrueFirst(!order1, !order2);
    return CompareOriginalID(order1, order2);
}

// --- Stock moves --------------------------------------------------------------------------

const TviewerDataAuftragBase* ProcessOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag;
}

// Null stands both for a move without process and for a process of another type, so callers need
// only one test for the two cases.
const TviewerDataAuftrag* ProductionOrderOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag ? move->Auftrag->AsProductionOrder() : nullptr;
}

const TviewerDataKundenAuftrag* CustomerOrderOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag ? move->Auftrag->AsCustomerOrderLine() : nullptr;
}

bool IsOffer(const TviewerDataKundenAuftrag* line) {
    return line->orderType == TviewerCustomerOrderType::vcoOffer;
}

// A confirmed line that is no offer stands level with production orders in the kind order.
bool IsFirmCustomerOrder(const TviewerDataKundenAuftrag* line) {
    return line->confirmed && !IsOffer(line);
}

// Without a process the workload is 0, which puts the move ahead of any move with a positive
// workload when this measure decides.
double WorkloadOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag ? move->Auftrag->arbeitsInhalt : 0;
}

int OpenOperationsOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag ? move->Auftrag->AnzahlOffeneAG : 0;
}

int SAPstatusOf(const TviewerDataZuAbgang* move) {
    return move->Auftrag ? move->Auftrag->SAPstatus : 0;
}

// The workload or the count of open operations, by TConfig.Std30SortStockProgressUseWorkload
// (useWorkload) or the other one (!useWorkload).
int CompareProgressMeasure(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                           bool useWorkload) {
    // Workloads compare as plain numbers here, without the millisecond tolerance used for times.
    // CompareStockMoveForChaining calls this twice with opposite flags, so that the second call
    // breaks ties of the first.
    return useWorkload ? CompareNumbers(WorkloadOf(Item1), WorkloadOf(Item2))
                       : CompareNumbers(OpenOperationsOf(Item1), OpenOperationsOf(Item2));
}

// Step 1 of CompareStockMoveByKind: customer-order lines by their state.
int CompareCustomerOrderState(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2) {
    const TviewerDataKundenAuftrag* line1 = CustomerOrderOf(Item1);
    const TviewerDataKundenAuftrag* line2 = CustomerOrderOf(Item2);
    // Confirmation outranks the offer flag: a confirmed offer comes before an unconfirmed order,
    // and the flag matters only between lines with the same confirmation.
    if (line1 && line2)
        return FirstNonZero(TrueFirst(line1->confirmed, line2->confirmed),
                            [&] { return TrueFirst(!IsOffer(line1), !IsOffer(line2)); });
    // An unconfirmed line, or a confirmed offer, goes behind any production order, with or without
    // istBA. The test for line2 below is the mirror image, so swapping the items swaps the sign.
    if (line1 && ProductionOrderOf(Item2) && !IsFirmCustomerOrder(line1))
        return 1;
    if (line2 && ProductionOrderOf(Item1) && !IsFirmCustomerOrder(line2))
        return -1;
    // A firm line against a production order ends here, as does a line against a purchase or a
    // move without process, and the later steps decide.
    return 0;
}

// The rank of Std30OrderStockStatus: firm supplies and demands first, offers and unknown
// processes (or none) last.
int StockStatusRank(const TviewerDataAuftragBase* process) {
    // The highest rank, so a move without process and one of a type not handled below share the
    // last place.
    constexpr int unknownRank = 6;
    if (!process)
        return unknownRank;
    // Ranks are shared across process types: an order with istBA, a confirmed customer order and
    // an ordered purchase all get 1, so the following keys of the chaining order decide among
    // them.
    if (const TviewerDataAuftrag* order = process->AsProductionOrder())
        return order->istBA ? 1 : 2;
    if (const TviewerDataKundenAuftrag* line = process->AsCustomerOrderLine()) {
        // Customer-order lines rank 1 for a confirmed order, 3 for a confirmed offer, 4 for an
        // unconfirmed order and 5 for an unconfirmed offer. Production orders and purchases, with
        // 1 or 2, never fall behind any but the first of these.
        if (IsOffer(line))
            return line->confirmed ? 3 : 5;
        return line->confirmed ? 1 : 4;
    }
    if (const TviewerDataBestellung* purchase = process->AsPurchase())
        return purchase->IsOrdered() ? 1 : 2;
    return unknownRank;
}

// When an issue is due: a production order's delivery plus its workload, a customer-order
// line's delivery five days early, any other process's delivery.
TDateTime StockIssueDueValue(const TviewerDataZuAbgang* move) {
    const TviewerDataAuftragBase* process = ProcessOf(move);
    // 0 lies before any positive due value, so issues without a process come first when this key
    // decides.
    if (!process)
        return 0;
    if (ProductionOrderOf(move))
        return process->Liefertermin + process->arbeitsInhalt;
    // A line with delivery at day 105 counts as 100 and is level with a purchase delivered at day
    // 100.
    if (CustomerOrderOf(move))
        return process->Liefertermin - 5;
    return process->Liefertermin;
}

// Production orders before other processes, two of them by workload; 0 when neither is one.
int CompareOrderWorkloads(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2) {
    const TviewerDataAuftrag* order1 = ProductionOrderOf(Item1);
    const TviewerDataAuftrag* order2 = ProductionOrderOf(Item2);
    // Equal workloads give 0, so the process key settles the pair in CompareStockMoveByTime.
    if (order1 && order2)
        return CompareNumbers(order1->arbeitsInhalt, order2->arbeitsInhalt);
    if (order1 || order2)
        return order1 ? -1 : 1;
    return 0;
}

// Two production orders by SAP status; a production order that is no BA after any other
// process. 0 otherwise.
int CompareProductionOrderState(const TviewerDataZuAbgang* Item1,
                                const TviewerDataZuAbgang* Item2) {
    const TviewerDataAuftrag* order1 = ProductionOrderOf(Item1);
    const TviewerDataAuftrag* order2 = ProductionOrderOf(Item2);
    // Two production orders are settled by SAPstatus alone; istBA plays no part between them, and
    // an equal status gives 0.
    if (order1 && order2)
        return CompareNumbers(order1->SAPstatus, order2->SAPstatus);
    // At most one of the moves belongs to a production order from here on. Without istBA it goes
    // last, even behind a move without process; with istBA it gives 0 and time decides.
    if (order1 && !order1->istBA)
        return 1;
    if (order2 && !order2->istBA)
        return -1;
    return 0;
}

// Two moves of the same process, or two without any, are level here, and the stable sort then
// leaves them in the order they had.
int CompareProcessKeys(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2) {
    return CompareTexts(KeyOf(ProcessOf(Item1)), KeyOf(ProcessOf(Item2)));
}

} // namespace

// --- Processes, operations and orders -----------------------------------------------------

int CompareIDs(const TviewerDataGeneric* Item1, const TviewerDataGeneric* Item2) {
    return CompareNumbers(Item1->ID, Item2->ID);
}

// Starts that compare as equal are separated by ID, which keeps the result independent of the
// list's earlier order.
int CompareProcByStartIst(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(CompareTimes(Item1->StartIst, Item2->StartIst),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareProcByEndTime(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(CompareTimes(Item1->resultEndTime, Item2->resultEndTime),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

// The usual tie-break of the process orders. It ends in the ID because several processes may carry
// the same Nummer, or none.
int CompareProcByNummer(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(CompareTexts(Item1->Nummer, Item2->Nummer),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareProcByDauer(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(CompareTimes(Item1->Dauer, Item2->Dauer),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

int CompareProcByOpenQuantity(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(CompareNumbers(Item1->offeneMenge, Item2->offeneMenge),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

int CompareProcByBeschaffungsstatus(const TviewerDataProzessKeinAG* Item1,
                                    const TviewerDataProzessKeinAG* Item2) {
    // The swapped arguments turn the order around: for the statuses 3 and 1 it compares 1 with 3
    // and gives -1, so the item with 3 comes first. The tie-break keeps its normal direction.
    return FirstNonZero(CompareNumbers(Item2->Beschaffungsstatus, Item1->Beschaffungsstatus),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

int CompareSupplyByLieferantennr(const TviewerDataBestellung* Item1,
                                 const TviewerDataBestellung* Item2) {
    return FirstNonZero(CompareTexts(Item1->Lieferantennr, Item2->Lieferantennr),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

int CompareSupplyByLieferantenname(const TviewerDataBestellung* Item1,
                                   const TviewerDataBestellung* Item2) {
    return FirstNonZero(CompareTexts(Item1->Lieferantenname, Item2->Lieferantenname),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

int CompareProcByArtikelNummer(const TviewerDataProzessKeinAG* Item1,
                               const TviewerDataProzessKeinAG* Item2) {
    return CompareItemTexts(Item1, Item2, &TviewerDataArtikel::Nummer);
}

int CompareProcByArtikelName(const TviewerDataProzessKeinAG* Item1,
                             const TviewerDataProzessKeinAG* Item2) {
    return CompareItemTexts(Item1, Item2, &TviewerDataArtikel::name);
}

int CompareProcByArtikelKurzname(const TviewerDataProzessKeinAG* Item1,
                                 const TviewerDataProzessKeinAG* Item2) {
    return CompareItemTexts(Item1, Item2, &TviewerDataArtikel::kurzname);
}

int CompareProcByDisponent(const TviewerDataAuftragBase* Item1,
                           const TviewerDataAuftragBase* Item2) {
    return FirstNonZero(CompareTexts(Item1->Disponent, Item2->Disponent),
                        [&] { return CompareProcByNummer(Item1, Item2); });
}

// The order lookups for jobStructureNo run only when the link codes are equal. Processes level in
// all three keys give 0, so a stable sort leaves them in their previous order.
int CompareProcByLinkCode(const TviewerDataProzess* Item1, const TviewerDataProzess* Item2) {
    return FirstNonZero(
        CompareTexts(Item1->ProcessSeldom().Verbindungscode,
                     Item2->ProcessSeldom().Verbindungscode),
        [&] { return CompareTexts(JobStructureNoOf(Item1), JobStructureNoOf(Item2)); },
        [&] {
            return CompareNumbers(Item1->ProcessSeldom().jobSortNo,
                                  Item2->ProcessSeldom().jobSortNo);
        });
}

int CompareOrderByEndTime(const TviewerDataAuftrag* Item1, const TviewerDataAuftrag* Item2) {
    return FirstNonZero(CompareTimes(Item1->resultEndTime, Item2->resultEndTime),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareOrderByLiefertermin(const TviewerDataAuftragBase* Item1,
                               const TviewerDataAuftragBase* Item2) {
    return FirstNonZero(CompareTimes(Item1->Liefertermin, Item2->Liefertermin),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareOrderByJobStructureNo(const TviewerDataAuftrag* Item1, const TviewerDataAuftrag* Item2) {
    return FirstNonZero(
        CompareTexts(Item1->OrderSeldom().jobStructureNo, Item2->OrderSeldom().jobStructureNo),
        [&] { return CompareIDs(Item1, Item2); });
}

int CompareCustomerOrderByActualStop(const TviewerDataKundenAuftrag* Item1,
                                     const TviewerDataKundenAuftrag* Item2) {
    return FirstNonZero(CompareTimes(Item1->actualStopTime, Item2->actualStopTime),
                        [&] { return CompareIDs(Item1, Item2); });
}

// Operations with the same sequence number fall back to their start and, through
// CompareProcByStartIst, finally to the ID.
int CompareAGByAuftragReihenfolgezahl(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(
        CompareNumbers(Item1->AuftragReihenfolgezahl, Item2->AuftragReihenfolgezahl),
        [&] { return CompareProcByStartIst(Item1, Item2); });
}

// The position number is a text, so "100" comes before "20" unless the numbers are padded to the
// same length.
int CompareAGByPositionsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(CompareTexts(Item1->Positionsnr, Item2->Positionsnr),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareAGByArbeitsscheinnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(CompareTexts(Item1->Arbeitsscheinnr, Item2->Arbeitsscheinnr),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareAGRunningThenStart(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    // Past the first step both are running or both are not.
    return FirstNonZero(RunningFirst(Item1, Item2), [&] {
        // Testing Item1 is enough, since RunningFirst gave 0 and Item2 is in the same state. For
        // operations not running, Angestempelt may be unset, so their planned start is used
        // instead.
        if (!IsRunning(Item1))
            return CompareProcByStartIst(Item1, Item2);
        return FirstNonZero(
            CompareTimes(Item1->TimingExtras().Angestempelt, Item2->TimingExtras().Angestempelt),
            [&] { return CompareIDs(Item1, Item2); });
    });
}

int CompareAGRunningThenPositionsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(RunningFirst(Item1, Item2),
                        [&] { return CompareAGByPositionsnr(Item1, Item2); });
}

int CompareAGRunningThenID(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(RunningFirst(Item1, Item2), [&] { return CompareIDs(Item1, Item2); });
}

int CompareAGRunningThenArbeitsscheinnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(RunningFirst(Item1, Item2),
                        [&] { return CompareAGByArbeitsscheinnr(Item1, Item2); });
}

int CompareAGByStartOf(const TviewerDataAG* Item1, const TviewerDataAG* Item2,
                       const TAGStartOf& startOf) {
    // The callable is asked once for each item in every comparison, so it must not be empty and
    // must give the same start for an operation throughout the sort.
    return FirstNonZero(CompareTimes(startOf(Item1), startOf(Item2)),
                        [&] { return CompareAGByPositionsnr(Item1, Item2); });
}

int CompareAGRunningThenStartOf(const TviewerDataAG* Item1, const TviewerDataAG* Item2,
                                const TAGStartOf& startOf) {
    // With one operation running, the first step of CompareAGRunningThenStart decides; with two,
    // their Angestempelt times do. The callable is therefore consulted only when neither is
    // running.
    if (IsRunning(Item1) || IsRunning(Item2))
        return CompareAGRunningThenStart(Item1, Item2);
    return CompareAGByStartOf(Item1, Item2, startOf);
}

int CompareAGByEndTimeTD(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(CompareTimes(Item1->resultEndTimeTD, Item2->resultEndTimeTD),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareAGBySetupEnd(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    const std::optional<TDateTime> end1 = Item1->resultSetupEndTime();
    const std::optional<TDateTime> end2 = Item2->resultSetupEndTime();
    // Only when both ends exist may the optionals be dereferenced; every other pair is decided by
    // presence alone.
    if (end1 && end2)
        return CompareTimes(*end1, *end2);
    // Without an end on the first side and with one on the second this gives 0 - 1 = -1; when both
    // are missing it gives 0.
    return int(end1.has_value()) - int(end2.has_value()); // not laid yet: first
}

int CompareAGByResourceCount(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    const auto count1 = Item1->RessourceMaschine().size();
    const auto count2 = Item2->RessourceMaschine().size();
    // The counts are swapped so that the larger one comes first: counts of 2 and 1 compare 1 with
    // 2 and give -1.
    return FirstNonZero(CompareNumbers(count2, count1), [&] {
        // Operations without resources are level.
        if (count1 == 0)
            return 0;
        // Both lists hold at least one resource here, because the counts are equal and not 0;
        // calling first() on an empty list would be invalid.
        return FirstNonZero(
            CompareIDs(Item1->RessourceMaschine().first(), Item2->RessourceMaschine().first()),
            [&] { return CompareTimes(Item1->StartIst, Item2->StartIst); });
    });
}

int CompareAGByOrderAndStart(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    // Operations without an order share the ID 0, so they stand together ahead of those whose
    // order has a positive ID, sorted by start among themselves.
    return FirstNonZero(CompareNumbers(IDOf(OrderOfAG(Item1)), IDOf(OrderOfAG(Item2))),
                        [&] { return CompareTimes(Item1->StartIst, Item2->StartIst); });
}

// Operations that share a Kupplungsnr end up next to each other, and within them those with the
// same mainAGID; the ID fixes the order inside such a run.
int CompareAGByKupplungsnr(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(
        CompareTexts(Item1->Seldom().Kupplungsnr, Item2->Seldom().Kupplungsnr),
        [&] { return CompareTexts(Item1->Seldom().mainAGID, Item2->Seldom().mainAGID); },
        [&] { return CompareIDs(Item1, Item2); });
}

// Members of one group give 0, so this order only brings them together. Operations with an empty
// groupID form one run at the front.
int CompareAGByGroupID(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return CompareTexts(Item1->LinkKeys().groupID, Item2->LinkKeys().groupID);
}

int CompareAGByParallelStartID(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(
        CompareTexts(Item1->Seldom().parallelStartID, Item2->Seldom().parallelStartID),
        [&] { return CompareIDs(Item1, Item2); });
}

// Two operations of the same order are level in the first step, so the position number settles
// their sequence within the group.
int CompareGroupMember(const TviewerDataAG* Item1, const TviewerDataAG* Item2) {
    return FirstNonZero(CompareMemberOrders(OrderOfAG(Item1), OrderOfAG(Item2)),
                        [&] { return CompareAGByPositionsnr(Item1, Item2); });
}

TAGCompare AGImportOrder(TviewerSortAGImport setting) {
    // The returned functions need no context, so a plain function pointer is enough. An enumerator
    // added without its own case would get the order by ID.
    switch (setting) {
    case TviewerSortAGImport::vsaTime:
        return CompareAGRunningThenStart;
    case TviewerSortAGImport::vsaPosNr:
        return CompareAGRunningThenPositionsnr;
    case TviewerSortAGImport::vsaNone:
        break;
    }
    return CompareAGRunningThenID;
}

// --- Calendars, resources and setup data --------------------------------------------------

int CompareIntervalByStartTime(const TTimeIntervall* Item1, const TTimeIntervall* Item2) {
    // No tolerance applies: a difference far below a millisecond still decides, unlike in the
    // orders that use CompareTimes.
    return CompareNumbers(Item1->StartTime, Item2->StartTime);
}

int CompareZuAbschlagByFrom(const TviewerDataZuAbschlag* Item1,
                            const TviewerDataZuAbschlag* Item2) {
    return CompareNumbers(Item1->from, Item2->from);
}

int ComparePeriodeByValidFrom(const TviewerDataPeriode* Item1, const TviewerDataPeriode* Item2) {
    // Shift plans with the same validFrom give 0, so whichever stood first in the list stays first
    // after a stable sort.
    return CompareTimes(Item1->validFrom, Item2->validFrom);
}

int CompareTimeValueByStart(const TviewerDataTimeValue* Item1, const TviewerDataTimeValue* Item2) {
    return CompareTimes(Item1->start, Item2->start);
}

int CompareRecentGroupByEnd(const TviewerDataRecentActiveGroups* Item1,
                            const TviewerDataRecentActiveGroups* Item2) {
    return CompareTimes(Item1->EndTime, Item2->EndTime);
}

int CompareResByDisplayLine(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2) {
    // Resources may share a display line; the ID then keeps their sequence the same from one sort
    // to the next.
    return FirstNonZero(CompareNumbers(Item1->DisplayLine, Item2->DisplayLine),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareResByName(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2) {
    return FirstNonZero(CompareTexts(Item1->name, Item2->name),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareResByNummer(const TviewerDataRessource* Item1, const TviewerDataRessource* Item2) {
    return FirstNonZero(CompareTexts(Item1->Nummer, Item2->Nummer),
                        [&] { return CompareIDs(Item1, Item2); });
}

int CompareStammFLelemByReihenfolge(const TviewerDataStammFLelem* Item1,
                                    const TviewerDataStammFLelem* Item2) {
    return CompareNumbers(Item1->Reihenfolge, Item2->Reihenfolge);
}

int CompareSetupByPropertyID(const TviewerDataSetupBase* Item1, const TviewerDataSetupBase* Item2) {
    return CompareNumbers(Item1->propertyID(), Item2->propertyID());
}

int CompareSetupMatrixElem(const TviewerDataSetupMatrixElem* Item1,
                           const TviewerDataSetupMatrixElem* Item2) {
    // All transitions from one setup value stand together, sorted by their target. An element
    // without a source value comes before those that have one with a non-empty key.
    return FirstNonZero(
        CompareTexts(KeyOf(Item1->fromSetupValue), KeyOf(Item2->fromSetupValue)),
        [&] { return CompareTexts(KeyOf(Item1->toSetupValue), KeyOf(Item2->toSetupValue)); });
}

int CompareSetupMatrixByProperty(const TviewerDataSetupMatrixForProperty* Item1,
                                 const TviewerDataSetupMatrixForProperty* Item2) {
    return CompareTexts(KeyOf(Item1->SetupProperty), KeyOf(Item2->SetupProperty));
}

// --- Order chaining from stock ------------------------------------------------------------

int CompareLagerByItemLocationVariant(const TviewerDataLager* Item1,
                                      const TviewerDataLager* Item2) {
    // Stock records of one item stay together and are divided by location, then by variant. Two
    // records that agree in all three texts give 0.
    return FirstNonZero(
        CompareTexts(KeyOf(Item1->Artikel), KeyOf(Item2->Artikel)),
        [&] { return CompareTexts(Item1->Lagerort, Item2->Lagerort); },
        [&] { return CompareTexts(Item1->Variantencode, Item2->Variantencode); });
}

int CompareConnectionByProcAndItem(const TviewerDataConnection* Item1,
                                   const TviewerDataConnection* Item2) {
    // Connections of the same upper process form one run, sorted by item within it; those without
    // an upper process count as ID 0.
    return FirstNonZero(CompareNumbers(IDOf(Item1->OberProzess), IDOf(Item2->OberProzess)),
                        [&] { return CompareNumbers(IDOf(Item1->Artikel), IDOf(Item2->Artikel)); });
}

int CompareStockMoveByTime(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                           const TviewerImportSettings& settings) {
    return FirstNonZero(
        CompareTimes(Item1->Zeit, Item2->Zeit),
        [&] {
            // With the setting on, this step gives 0 and moves of the same time go straight to the
            // process key, so a production order no longer has precedence over other processes
            // here.
            return settings.Std30SortStockProgressUseWorkload ? 0
                                                              : CompareOrderWorkloads(Item1, Item2);
        },
        [&] { return CompareProcessKeys(Item1, Item2); });
}

int CompareStockMoveByQuantity(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                               const TviewerImportSettings& settings) {
    return FirstNonZero(CompareNumbers(Item1->Menge, Item2->Menge),
                        [&] { return CompareStockMoveByTime(Item1, Item2, settings); });
}

int CompareStockMoveByKind(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                           const TviewerImportSettings& settings) {
    // The first two steps look at the types of both moves together and not at one key per move,
    // which allows cycles. Take an unconfirmed line at time 1, a purchase at time 2 and a
    // production order without istBA: the line precedes the purchase by time, the purchase
    // precedes the order, and the order precedes the line.
    return FirstNonZero(
        CompareCustomerOrderState(Item1, Item2),
        [&] { return CompareProductionOrderState(Item1, Item2); },
        [&] { return CompareStockMoveByTime(Item1, Item2, settings); });
}

int CompareStockMoveByProgress(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                               const TviewerImportSettings& settings) {
    const TviewerDataAuftrag* order1 = ProductionOrderOf(Item1);
    const TviewerDataAuftrag* order2 = ProductionOrderOf(Item2);
    // The null tests must come before istBA is read. Any pair that is not two production orders
    // with istBA leaves here, so one list can be sorted by a mixture of both rules.
    if (!order1 || !order2 || !order1->istBA || !order2->istBA)
        return CompareStockMoveByKind(Item1, Item2, settings);
    // Between two orders with istBA the SAPstatus is not consulted; a move with 2 open operations
    // comes before one with 5 even if its time is later.
    return FirstNonZero(
        CompareProgressMeasure(Item1, Item2, settings.Std30SortStockProgressUseWorkload),
        [&] { return CompareStockMoveByTime(Item1, Item2, settings); });
}

int CompareStockMoveForChaining(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                                bool isReceipt, const TviewerImportSettings& settings) {
    const bool byStatus = settings.Std30OrderStockStatus;
    const bool byProgress = settings.Std30SortStockProgress;
    const bool useWorkload = settings.Std30SortStockProgressUseWorkload;
    // Each step compares a value worked out from one move alone, so the ladder has no rule for
    // particular pairs of types as CompareStockMoveByKind does. A setting that is off makes its
    // step give 0, and the next key takes over.
    return FirstNonZero(
        byStatus
            ? CompareNumbers(StockStatusRank(ProcessOf(Item1)), StockStatusRank(ProcessOf(Item2)))
            : 0,
        [&] { return byStatus ? CompareNumbers(SAPstatusOf(Item1), SAPstatusOf(Item2)) : 0; },
        [&] {
            // Progress stands ahead of time: with the setting on, a later receipt with less
            // remaining work comes before an earlier one with more.
            if (!byProgress)
                return 0;
            return isReceipt ? CompareProgressMeasure(Item1, Item2, useWorkload)
                             : CompareTimes(StockIssueDueValue(Item1), StockIssueDueValue(Item2));
        },
        [&] { return CompareTimes(Item1->Zeit, Item2->Zeit); },
        // Receipts of the same time by the other progress measure.
        [&] {
            // With useWorkload set, receipts of equal workload and time are separated by open
            // operations here; without it the roles are reversed. Issues get 0 and go on to the
            // process key.
            return isReceipt && byProgress ? CompareProgressMeasure(Item1, Item2, !useWorkload) : 0;
        },
        [&] { return CompareProcessKeys(Item1, Item2); });
}

int CompareStockReceipt(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                        const TviewerImportSettings& settings) {
    // Fixing isReceipt gives this function and CompareStockIssue the signature of
    // TStockMoveCompare, so both can be handed to SortStockMoves, which the shared function with
    // its extra parameter cannot.
    return CompareStockMoveForChaining(Item1, Item2, true, settings);
}

int CompareStockIssue(const TviewerDataZuAbgang* Item1, const TviewerDataZuAbgang* Item2,
                      const TviewerImportSettings& settings) {
    // As issues, the moves use their due value for the progress step, and the second progress
    // measure stays out of play.
    return CompareStockMoveForChaining(Item1, Item2, false, settings);
}

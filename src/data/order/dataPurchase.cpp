// A purchase: its turning into a buffer time and back, its moves (a purchase order keeps its
// times and pushes or pulls the processes linked to it), the critical-supply marks of the
// orders it delays, the purchase towards the ERP system, and its lines of the purchase file.

#include "data/base/dataNavKey.h"
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/erpCallSettings.h"
#include "data/process/dataProcessMove.h"
#include "foundation/clock.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

// NAV's tables of purchase lines and purchase proposal lines.
constexpr int navPurchaseLineTable = 39;
constexpr int navRequisitionLineTable = 246;
constexpr int navJobStructureLineTable = 5130116;

// Appends the purchase once.
void ListOnce(QList<TviewerDataBestellung*>& list, TviewerDataBestellung* purchase) {
    if (!list.contains(purchase)) // the lists of critical supplies stay short
        list.append(purchase);
}

// The work of a process once it starts: a production order's work content; other processes
// have none.
double WorkContent(const TviewerDataProzess& process) {
    const TviewerDataAuftrag* order = process.AsProductionOrder();
    return order ? order->arbeitsInhaltMitTL : 0;
}

} // namespace

// A negative aBufferTime puts the saved purchase back; zero or more turns the purchase into a
// buffer of that length starting now. StartIst, the end, Dauer and Beschaffungsstatus are saved
// and restored together, so a further field changed by the conversion needs its own saved copy.
void TviewerDataBestellung::ConvertPurchaseOrderIntoBufferTime(
    double aBufferTime, const TviewerSimulationSettings& settings) {
    if (aBufferTime < 0) {
        if (!BufferOnly)
            return; // nothing saved to put back
        StartIst = purchaseStart;
        SetStopIst(purchaseStop);
        Dauer = purchaseReplenishmentTime;
        Beschaffungsstatus = purchaseStatus;
        BufferOnly = false;
        return;
    }
    // Saved on the first conversion only. Converting to 5 and then to 8 without putting back in
    // between must still restore the purchase's own times, not those of the 5 buffer.
    if (!BufferOnly) {
        purchaseStart = StartIst;
        purchaseStop = StopIst();
        purchaseReplenishmentTime = Dauer;
        purchaseStatus = Beschaffungsstatus;
    }
    StartIst = Now();
    Dauer = aBufferTime;
    // The end follows from the start and Dauer, so both have to be set before this call.
    CalcEndTime(0, settings);
    Beschaffungsstatus = 0; // a buffer moves
    BufferOnly = true;
}

void TviewerDataBestellung::MoveByDays(double moveDays, const TConfigValues& settings) {
    // The end is shifted first and the start is then worked out from it. A firm purchase skips
    // this and keeps its times here, but the base step below runs for both.
    if (!IsFirm()) {
        SetStopIst(StopIst() + moveDays);
        CalcStartTime(0, settings);
    }
    TviewerDataAuftragBase::MoveByDays(moveDays, settings);
}

// A purchase that is not firm moves like other order-like processes. A firm one changes none of
// its own times: it works out where its end would have gone and hands the remaining shift to the
// processes above it or below it, depending on the sign of diffTime and on a forced direction.
void TviewerDataBestellung::Move(const TviewerMoveArgs& args) {
    if (!IsFirm()) {
        TviewerDataAuftragBase::Move(args);
        return;
    }
    // The step object lives until the method returns, so it spans the recursive moves below. When
    // it reports that the purchase was not entered, nothing is passed on.
    const TviewerMoveStep step(*this);
    if (!step.Entered() || args.dontMoveOrder)
        return;
    TviewerMoveArgs move = args;
    if (!move.blockedMove && !ignoreBlocks && !move.ignorePastAndPurchaseBlocks &&
        move.settings.simPurchaseBlockMove) {
        // The purchase holds its date: the move turns back at it.
        if (TviewerData* data = OwnerData())
            data->enblocVisitedList.Clear();
        // Marks the move as turned, so that it is not turned again at the next firm purchase it
        // meets. A move of +3 arrives here and goes on as -3, which sends it to the processes
        // below instead of those above.
        move.blockedMove = true;
        move.diffTime = -move.diffTime;
    }
    using enum TviewerMovePredSucc;
    const TviewerMovePredSucc direction = move.alwaysMovePredSucc;
    // The end the purchase would have if it moved; StopIst itself stays. Ending on day 10 with a
    // move of +3, this is day 13.
    const TDateTime wouldEnd = StopIst() + move.diffTime;
    // A positive shift goes to the processes above and a negative one to those below;
    // alwaysMovePredSucc overrides the sign in either direction.
    if ((move.diffTime > 0 || direction == vmpsAlwaysMoveSucc) && direction != vmpsAlwaysMovePred) {
        const QList<TviewerDataBedarf*> covered = DecktBedarfList().ToList();
        for (const TviewerDataBedarf* requirement : covered) {
            TviewerDataProzess* upper = requirement->owner;
            if (upper->IsProductionOrderWithOperations())
                continue; // its operations follow through their own requirements
            TviewerMoveArgs next = move;
            // The upper process gets only the shift it needs to start at the purchase's end. With
            // a would-be end on day 13, one starting on day 11 moves by 2, while one starting on
            // day 14 gets -1 and stays, unless successors are always moved. After a block the real
            // end counts, as the purchase did not move.
            next.diffTime = (move.blockedMove ? StopIst() : wouldEnd) - upper->StartIst;
            if (next.diffTime > 0 || direction == vmpsAlwaysMoveSucc)
                upper->Move(next);
        }
        return;
    }
    // A shift of exactly zero without a forced direction has nothing to pass down and ends here.
    if ((move.diffTime >= 0 && direction != vmpsAlwaysMovePred) || direction == vmpsAlwaysMoveSucc)
        return;
    for (TviewerDataProzess* sub : SubProcesses()) {
        TviewerMoveArgs next = move;
        next.diffTime = (move.blockedMove ? StartIst : wouldEnd) - sub->StopIst();
        // Only a sub process that has to become earlier is pulled, unless predecessors are always
        // moved. In a blocked move with the purchase starting on day 5, a sub ending on day 7 gets
        // -2 and moves, while one ending on day 4 gets +1 and stays.
        if (next.diffTime < 0 || direction == vmpsAlwaysMovePred)
            sub->MoveWithPrevProc(next, this);
    }
}

// Builds the record filter from the parts of originalID; part 0 is not used. A key with too few
// parts gives an empty string, so callers get no filter instead of an index out of range.
QString TviewerDataBestellung::GetNavID(bool aUseWebservice,
                                        const TviewerNavCallSettings& nav) const {
    const QStringList parts = SplitNavKey(originalID, nav.keySeparator);
    if (isProject)
        return parts.size() >= 2 ? NavJobRecordFilter(TNavJobRecord::njrStructureLine, parts[1],
                                                      aUseWebservice, nav)
                                 : QString();
    if (parts.size() < 4)
        return QString();
    // The status decides which record the key names: 0 a proposal line, identified by parts 1 to
    // 3, and 1 an order line, identified by the fixed type Order with parts 2 and 3. Other states
    // have no record to show.
    switch (Beschaffungsstatus) {
    case 0:
        return FormatPlaceholders(
            NavKeyTemplate(navRequisitionLineTable, aUseWebservice,
                           QStringLiteral("Vorschlagsvorlagenname=CONST(%s),Buch.-Blattname=CONST("
                                          "%s),Zeilennr.=CONST(%s)"),
                           nav),
            {parts[1], parts[2], parts[3]});
    case 1:
        return FormatPlaceholders(
            NavKeyTemplate(
                navPurchaseLineTable, aUseWebservice,
                QStringLiteral("Belegart=CONST(%s),Belegnr.=CONST(%s),Zeilennr.=CONST(%s)"), nav),
            {QStringLiteral("Order"), parts[2], parts[3]});
    default:
        return QString();
    }
}

// Another ERP system is left to the base class. For NAV either a client page is opened with the
// filter from GetNavID, or a classic form with single key fields; editMode has no effect on these
// two.
void TviewerDataBestellung::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    if (erp.erp != TviewerERPType::erpNavision) {
        TviewerDataAuftragBase::CallERP(editMode, erp);
        return;
    }
    if (erp.nav.OpensClientPages()) {
        // The table follows IsFirm while GetNavID picks its filter by Beschaffungsstatus, so both
        // must describe the same kind of line.
        const int table = isProject ? navJobStructureLineTable
                                    : (IsFirm() ? navPurchaseLineTable : navRequisitionLineTable);
        ERPClient().OpenNavRTCPage(table, GetNavID(true, erp.nav), erp.nav.service);
        return;
    }
    // The classic forms take key parts from the second on; a key without them names no record.
    const QStringList parts = SplitNavKey(originalID, erp.nav.keySeparator);
    // One more than the highest part index used below: parts[1] for a project, parts[2] for a firm
    // purchase and parts[3] for a proposal.
    const qsizetype needed = isProject ? 2 : (IsFirm() ? 3 : 4);
    if (parts.size() < needed)
        return;
    ERPClient().SetNavAlternativeMandant(mandantIdx);
    if (isProject)
        ERPClient().OpenNavClassicForm(QStringLiteral("5130148"), {QStringLiteral("2")}, {parts[1]},
                                       QString());
    else if (IsFirm())
        ERPClient().OpenNavClassicForm(QStringLiteral("50"),
                                       {QStringLiteral("1"), QStringLiteral("3")},
                                       {parts[1], parts[2]}, QString());
    else
        ERPClient().OpenNavClassicForm(
            QStringLiteral("291"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
            {parts[1], parts[2], parts[3]}, QString());
}

// Marks the purchase as critical for each customer-order line above this process that the process
// would finish too late for. The process itself stays unchanged; the results go to the lines and
// to the purchase.
void TviewerDataProzess::SetCriticalForCustomerOrders(TviewerDataBestellung& purchase,
                                                      TDateTime aReferenceTime,
                                                      double tolerance) const {
    for (TviewerDataKundenAuftrag* line : CreateCustomerOrderList()) {
        // The line can be met no earlier than the reference time plus the remaining work, so the
        // later of that and the due date counts. Due on day 20, reference day 15 and 3 days of
        // work give day 20; with a tolerance of 1, an end on day 22 is late.
        const TDateTime end = std::max(line->Vergleichstermin, aReferenceTime + WorkContent(*this));
        if (end + tolerance >= StopIst())
            continue;
        ListOnce(line->CriticalSupplies, &purchase);
        purchase.isCritical = true;
        // The tolerance decides whether there is a delay but is not deducted from it: day 22
        // against day 20 gives 2, not 1. The largest delay of several purchases is kept, and
        // nothing here resets it.
        line->delayByCriticalSupply = std::max(line->delayByCriticalSupply, StopIst() - end);
    }
}

// Checks the primary orders of aOrder, or those of the purchase itself when aOrder is null.
void TviewerDataBestellung::SetCriticalForOrders(TviewerDataAuftrag* aOrder,
                                                 TDateTime aReferenceTime, double tolerance) {
    QList<TviewerDataAuftrag*> primaries;
    if (aOrder)
        aOrder->AddPrimaryToList(primaries);
    else
        AddPrimaryToList(primaries);
    for (TviewerDataAuftrag* primary : primaries) {
        const TDateTime end =
            std::max(primary->Vergleichstermin, aReferenceTime + primary->arbeitsInhaltMitTL);
        // A primary order that is in time also skips its customer orders; they are looked at only
        // below a late one.
        if (end + tolerance >= primary->StopIst())
            continue;
        ListOnce(primary->CriticalSupplies, this);
        isCritical = true;
        // Called on the primary order, so its end and its work content are compared with the
        // customer dates, not those of the purchase.
        primary->SetCriticalForCustomerOrders(*this, aReferenceTime, tolerance);
    }
    if (!istLohnfertigung)
        SetCriticalForCustomerOrders(*this, aReferenceTime, tolerance);
}

// --- Lines of the purchase file -----------------------------------------------------------

void TviewerDataBestellung::SetFileExportLine(QStringList& aStrList,
                                              TviewerExportTextFormat textFormat) const {
    const QString end = DateTimeToTimestamp(resultEndTime);
    const QString roughPlanned = OneOrZero(roughPlanningDone);
    // The table format is one line with a # after each of its three fields. The other format is a
    // block of five lines per purchase, opened by the UPDATE line that names it and closed by the
    // COM line, so their order matters.
    if (textFormat == TviewerExportTextFormat::vetTable) {
        aStrList.append(originalID + '#' + end + '#' + roughPlanned + '#');
        return;
    }
    aStrList.append(QStringLiteral("EDI|1|UPDATE||REF|") + originalID + '|');
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("fix"), QStringLiteral("1")));
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("tterm"), end));
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("yvorlixfrei"), roughPlanned));
    aStrList.append(QStringLiteral("COM|1|"));
}

void TviewerDataBestellungList::WriteToStringList(QStringList& aStrList, bool selectionOnly,
                                                  TviewerExportTextFormat textFormat) const {
    for (const TviewerDataBestellung* purchase : *this) {
        // Firm purchases are never exported, even when selected.
        if (purchase->IsFirm() || (selectionOnly && !purchase->HasSelectedProc()))
            continue;
        purchase->SetFileExportLine(aStrList, textFormat);
    }
}

void TviewerDataBestellungList::SaveToFile(const QString& filename, bool selectedOnly,
                                           TviewerExportTextFormat textFormat) const {
    TStringListNoBOM lines;
    WriteToStringList(lines, selectedOnly, textFormat);
    // Without lines nothing is written, so a file already there keeps its old content.
    if (!lines.isEmpty())
        lines.SaveToFile(filename, TTextEncoding::UTF8, false);
}

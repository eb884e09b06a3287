// The times and dates of a production order derived from its operations: its actual start and
// end, the work still to do, the critical path, the NAV due date and the delivery and compare
// dates.
#include "data/base/dataWorkdays.h"
#include "data/erpCallSettings.h"
#include "data/loadedPlan.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <QSet>
#include <algorithm>

namespace {

// The walk of SetCriticalPath: an operation is critical when it starts as early as the time
// that reaches it allows. Each operation is expanded once it is critical, so that a diamond
// costs one more test, not one more walk; a reach that finds slack ends its branch.
class TCriticalPathWalk {
public:
    // The layout is kept by reference, so the caller's object must outlive the walk.
    explicit TCriticalPathWalk(const TviewerLayoutOptions& layout) : layout_(layout) {}

    void Walk(TviewerDataProzess& process, TDateTime reached) {
        if (TviewerDataAG* operation = process.AsOperation())
            WalkOperation(*operation, reached);
        else
            WalkOtherProcess(process, reached);
    }

private:
    void WalkOperation(TviewerDataAG& operation, TDateTime reached) {
        // The actual start is compared with the start that the arrival time allows once the wait
        // time is over. In a diamond whose branches end at 11:00 and 12:00, with no wait time, a
        // joint successor starting at 12:00 has slack by the first branch and is critical by the
        // second.
        const TDateTime start = operation.CalcEndOfWaitTime(reached, nullptr, layout_);
        if (!SameDateTimeMillisecond(start, operation.StartIst) || expanded_.contains(&operation))
            return;
        // Recorded after the test, so that an operation found with slack can still prove critical
        // by another path, and before the recursion, so that links leading back here end at the
        // test.
        expanded_.insert(&operation);
        operation.isCriticalPath = true;
        const TDateTime end = operation.CalcEndOfTL(0, nullptr, layout_);
        for (TviewerDataAG* successor : operation.succAGList())
            WalkOperation(*successor, end);
        // Only an operation without successors carries the time out of the network, to the
        // consumers of what it covers itself and of what its order covers.
        if (operation.succAGList().isEmpty()) {
            WalkUp(operation, end);
            if (TviewerDataAuftrag* order = operation.Auftrag())
                WalkUp(*order, end);
        }
    }
    void WalkOtherProcess(TviewerDataProzess& process, TDateTime reached) {
        // An ordered purchase lets the walk through even when it starts at another time than the
        // one reached; its consumers are then tested against its own end.
        const bool passes =
            SameDateTimeMillisecond(reached, process.StartIst) || process.IsOrderedPurchase();
        if (!passes || expanded_.contains(&process))
            return;
        expanded_.insert(&process);
        WalkUp(process, process.StopIst());
    }
    // The consumers of what the process covers; a production order with operations is
    // reached through its operations.
    void WalkUp(const TviewerDataProzess& process, TDateTime reached) {
        for (const TviewerDataBedarf* requirement : process.DecktBedarfList())
            if (!requirement->owner->IsProductionOrderWithOperations())
                Walk(*requirement->owner, reached);
    }

    const TviewerLayoutOptions& layout_;
    QSet<const TviewerDataProzess*> expanded_;
};

TDateTime PreferredDate(const TviewerDataAuftrag& order, TviewerOrderDatePreference preference) {
    switch (preference) {
    case TviewerOrderDatePreference::vpsWunschtermin:
        return order.Wunschtermin;
    case TviewerOrderDatePreference::vpsSollEnde:
        return order.StopSoll;
    case TviewerOrderDatePreference::vpsFruehesterTermin:
        return order.FruehesterTermin;
    }
    // For a preference value outside the cases above, the same date as for vpsSollEnde.
    return order.StopSoll;
}

} // namespace

// Looks at firstAGs_ and lastAGs_ alone, so both must match the current links before the call. An
// order without operations gets zero length at the current time.
void TviewerDataAuftrag::CalcActStartStop() {
    if (AGs_.isEmpty()) {
        StartIst = Now();
        SetStopIst(StartIst);
        return;
    }
    TDateTime start = 0; // 0: none yet
    for (const TviewerDataAG* first : firstAGs_) {
        if (start == 0 || first->StartIst < start)
            start = first->StartIst;
    }
    StartIst = start;
    SetStopIst(LastAGsEnd());
}

TDateTime TviewerDataAuftrag::LastAGsEnd() const {
    TDateTime end = 0;
    for (const TviewerDataAG* last : lastAGs_)
        end = std::max(end, last->resultEndTimeTL);
    return end;
}

// Widens the span and never narrows it: an order from 8:00 to 12:00 and an operation from 10:00 to
// 14:00 give 8:00 to 14:00. A span that may shrink needs CalcActStartStop.
void TviewerDataAuftrag::CalcActStartStopByAG(const TviewerDataAG& aAG) {
    if (StartIst == 0 || StartIst > aAG.StartIst)
        StartIst = aAG.StartIst;
    if (aAG.resultEndTimeTL > StopIst())
        SetStopIst(aAG.resultEndTimeTL);
}

void TviewerDataAuftrag::CalcResttage() {
    if (AGs_.isEmpty())
        return;
    arbeitsInhalt = 0;
    arbeitsInhaltMitTL = 0;
    // Backwards, so that Resttage holds an operation's own t_r and t_e plus those of the
    // operations behind it in the list. Work of 1, 2 and 3 gives 6, 5 and 3, and arbeitsInhalt
    // ends at 6. Parallel operations are added up too.
    for (auto operation = AGs_.crbegin(); operation != AGs_.crend(); ++operation) {
        TviewerDataAG& ag = **operation;
        ag.Resttage = ag.t_r + ag.t_e + arbeitsInhalt;
        arbeitsInhalt = ag.Resttage;
        arbeitsInhaltMitTL += ag.t_r + ag.t_e + ag.TimingExtras().Wartezeit + ag.TransportLiegezeit;
    }
}

void TviewerDataAuftrag::CalcNavDueDate(const TConfigValues& settings) {
    SetOrderSeldom(&TviewerDataAuftragSeldom::Faelligkeitsdatum, NavDueDate(settings));
}

TDateTime TviewerDataAuftrag::NavDueDate(const TConfigValues& settings) const {
    if (settings.navisionUseWS && Artikel) {
        const TDateTime answered = ERPClient().GetNavProdOrderDueDate(
            Artikel->Nummer, OrderSeldom().Lagerort, OrderSeldom().Variantencode, StopIst(),
            TviewerNavWebServiceAccess::FromSettings(settings));
        // 0 counts as no answer and leads to the calculation below. An answered date is returned
        // as it is, without the article's formula or the buffer.
        if (answered != 0)
            return answered;
    }
    TDateTime due = StopIst();
    if (Artikel && !Artikel->PufferKundenauftrag.isEmpty())
        due = EvalDateFormulaOrBase(Artikel->PufferKundenauftrag, due);
    return AddTLTime(due, settings.navisionDueDateBuffer);
}

void TviewerDataAuftrag::SetCriticalPath(const TConfigValues& settings) {
    if (!firstAG)
        return;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    // Starts at firstAG alone and only sets marks; isCriticalPath of operations the walk does not
    // reach stays as it was.
    TCriticalPathWalk(layout).Walk(*firstAG, firstAG->CalcStartOfWaitTime(0, nullptr, layout));
}

// Each date is guarded by its own pair of flags, so one may be kept while the other is renewed.
// PreferredDate copies a field of this order, which therefore has to be up to date first.
void TviewerDataAuftrag::SetDates(const TConfigValues& settings) {
    if (!deliverySetByUpper && !deliverySetManually)
        Liefertermin = PreferredDate(*this, OrderDatePrefDelivery(settings, LoadedPlanSettings()));
    if (!compareSetByUpper && !compareSetManually)
        Vergleichstermin =
            PreferredDate(*this, OrderDatePrefCompare(settings, LoadedPlanSettings()));
}

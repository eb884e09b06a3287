#pragma once
// What a run must leave behind where one operation waits for another's pieces: a successor, and
// a consumer of a production order, starts only once what it needs is at hand (after the
// transport and lay time of its predecessor or of the order's last operations); under an
// overlap, a successor ends no earlier than it can have worked its predecessor's last pieces and
// a consumer no earlier than the last operations of its supplying order. Each check counts the
// cases it looked at and lists the operations that break the rule.
// Operations the run keeps where they are (fixed, finished) are no cases.

#include "data/data.h"
#include "data/order/dataOrder.h"
#include "foundation/dateTime.h"
#include "foundation/settings/config.h"
#include "sim/sim.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>

struct TimingBreaches {
    int cases = 0;
    QStringList keys;
};

namespace supplyChecks {

inline bool Planned(const TviewerDataAG& ag) {
    const TviewerSimAG* simAG = SimAGOf(ag);
    return simAG && !simAG->simFix && !ag.isFinished;
}

inline bool Overlaps(const TviewerDataAG* ag) {
    const TviewerSimAG* simAG = SimAGOf(*ag);
    return simAG && simAG->overlaps;
}

// The operations of the order without successors that the run took.
inline QList<const TviewerDataAG*> LastOperations(const TviewerDataAuftrag& order) {
    QList<const TviewerDataAG*> last;
    for (const TviewerDataAG* ag : order.AGs())
        if (ag->succAGList().isEmpty() && SimAGOf(*ag))
            last.append(ag);
    return last;
}

// Calls visit(consumer, last operations of its supplying order) for every planned operation
// that a production order with operations supplies in the run.
template <class Visit> void ForEachOrderSupply(const TviewerData& data, Visit visit) {
    for (const TviewerDataAG* consumer : *data.Arbeitsgaenge) {
        if (!Planned(*consumer))
            continue;
        for (const TviewerDataBedarf* requirement : consumer->BedarfList) {
            if (!requirement->useInSim)
                continue;
            for (const TviewerDataProzess* supplier : requirement->BedarfsdeckerList()) {
                const TviewerDataAuftrag* order = supplier->AsProductionOrder();
                const QList<const TviewerDataAG*> last =
                    order ? LastOperations(*order) : QList<const TviewerDataAG*>();
                if (!last.isEmpty())
                    visit(*consumer, last);
            }
        }
    }
}

} // namespace supplyChecks

// Consumers of orders whose last operations do not overlap that start before the latest end of
// those operations' transport and lay time.
inline TimingBreaches ConsumersStartingInsideTransport(const TviewerData& data) {
    TimingBreaches breaches;
    supplyChecks::ForEachOrderSupply(
        data, [&](const TviewerDataAG& consumer, const QList<const TviewerDataAG*>& last) {
            if (std::any_of(last.begin(), last.end(), supplyChecks::Overlaps))
                return;
            ++breaches.cases;
            TDateTime atHand = 0;
            for (const TviewerDataAG* ag : last)
                atHand = std::max(atHand, ag->resultEndTimeTL);
            if (consumer.StartIst < atHand - OneMillisecond)
                breaches.keys << consumer.originalID;
        });
    return breaches;
}

// Consumers of orders whose last operations overlap that end before the latest of them, where
// they have all their units still to make (else they need only part of the order's pieces).
inline TimingBreaches OverlappingConsumersEndingEarly(const TviewerData& data) {
    TimingBreaches breaches;
    supplyChecks::ForEachOrderSupply(
        data, [&](const TviewerDataAG& consumer, const QList<const TviewerDataAG*>& last) {
            if (!std::any_of(last.begin(), last.end(), supplyChecks::Overlaps) ||
                consumer.offeneMenge < consumer.menge)
                return;
            ++breaches.cases;
            TDateTime lastEnd = 0;
            for (const TviewerDataAG* ag : last)
                lastEnd = std::max(lastEnd, ag->resultEndTime);
            if (consumer.resultEndTime < lastEnd - OneMillisecond)
                breaches.keys << consumer.originalID;
        });
    return breaches;
}

// Successors that start before their predecessor's transport and lay time has passed, where the
// predecessor does not overlap them.
inline TimingBreaches SuccessorsStartingInsideTransport(const TviewerData& data) {
    TimingBreaches breaches;
    for (const TviewerDataAG* predecessor : *data.Arbeitsgaenge) {
        if (!SimAGOf(*predecessor) || supplyChecks::Overlaps(predecessor))
            continue;
        for (const TviewerDataAG* successor : predecessor->succAGList()) {
            if (!supplyChecks::Planned(*successor))
                continue;
            ++breaches.cases;
            if (successor->StartIst < predecessor->resultEndTimeTL - OneMillisecond)
                breaches.keys << successor->originalID;
        }
    }
    return breaches;
}

// Which operations a check of a schedule looks at: those the schedule placed (a run or a pass),
// and those that overlap their successors and consumers in it.
struct ScheduleView {
    bool (*placed)(const TviewerDataAG&);
    bool (*overlaps)(const TviewerDataAG*);
};

// A simulation run: the operations it planned, and the overlaps it kept.
inline ScheduleView SimulationView() {
    return {supplyChecks::Planned, supplyChecks::Overlaps};
}

// A scheduling pass: every operation it may move, and every overlap of the data.
inline ScheduleView PassView() {
    return {[](const TviewerDataAG& ag) { return !ag.Fixiert && !ag.isFinished; },
            [](const TviewerDataAG* ag) { return ag->TimingExtras().Ueberlappung >= 0; }};
}

// Where the operation's own layout has done `work` of its processing: along its working
// processing positions in time order, at the one rate of an operation that runs straight
// through non-working time or in its continuous cycle.
inline TDateTime DoneAtOneRate(const TviewerDataAG& operation, double work) {
    const auto processing = [](const TviewerDataAGPosition* position) {
        return position->active && !position->setUp;
    };
    double length = 0;
    for (const TviewerDataAGPosition* position : operation.Positions)
        if (processing(position))
            length += position->rightTime - position->leftTime;
    double left = operation.t_e > 0 ? work / operation.t_e * length : 0;
    for (const TviewerDataAGPosition* position : operation.Positions) {
        if (!processing(position))
            continue;
        if (left <= position->rightTime - position->leftTime)
            return position->leftTime + left;
        left -= position->rightTime - position->leftTime;
    }
    return operation.resultEndTime;
}

// Where an overlapping operation has made `taken` of its pieces: its end when that is all of
// them, else where it has done all but the surplus: along its own positions where it runs
// straight through non-working time or in its continuous cycle, else laid forward from its start
// over its resource's calendar as its own layout counts it; nullopt without a resource.
inline std::optional<TDateTime> TakenPiecesMade(const TviewerDataAG& operation, double taken,
                                                const TviewerLayoutOptions& layout) {
    if (taken >= operation.offeneMenge)
        return operation.resultEndTime;
    TviewerDataRessource* resource = operation.MainResource();
    if (!resource)
        return std::nullopt;
    const double surplus = (operation.offeneMenge - taken) * operation.Einzelzeit;
    const double work = std::max(0.0, operation.t_e - surplus);
    if (operation.IgnoresShifts(layout) || operation.dauertaktungAktiv)
        return DoneAtOneRate(operation, work);
    return resource->CalcEndWithStartTimeAndPeriod(operation.StartIst, work, operation.t_r, false,
                                                   layout);
}

// The transfer quantity of an overlapping operation: the one given, else 1 (0 where the
// settings let a quantity of 0 send ahead).
inline double TransferQuantity(const TviewerDataAG& operation, const TConfigValues& settings) {
    const double given = operation.Seldom().Uebergabemenge;
    return given > 0 ? given : (settings.simAllowSendAheadQty0 ? 0 : 1);
}

// Whether `next` ends before it can have worked `lastPiece` of work after `made`, at the
// efficiency of its own resource (where on a calendar, at least a second).
inline bool EndsBeforeLastPiece(const TviewerDataAG& next, TDateTime made, double lastPiece,
                                const TviewerLayoutOptions& layout) {
    TviewerDataRessource* resource = next.MainResource();
    const TDateTime lastPieceEnd =
        resource ? resource->CalcEndWithStartTimeAndPeriod(made, std::max(lastPiece, OneSecond), 0,
                                                           false, layout)
                 : made + lastPiece;
    return next.resultEndTime < lastPieceEnd - OneMillisecond;
}

// Successors of overlapping operations that end before they can have worked the last transfer
// quantity of the pieces they take after the predecessor made it, at the efficiency of their own
// resource.
inline TimingBreaches
OverlappingSuccessorsEndingEarly(const TviewerData& data, const TConfigValues& settings,
                                 const ScheduleView& view = SimulationView()) {
    TimingBreaches breaches;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (const TviewerDataAG* predecessor : *data.Arbeitsgaenge) {
        if (!view.overlaps(predecessor))
            continue;
        const double transfer = TransferQuantity(*predecessor, settings);
        for (const TviewerDataAG* successor : predecessor->succAGList()) {
            if (!view.placed(*successor))
                continue;
            const std::optional<TDateTime> made =
                TakenPiecesMade(*predecessor, successor->offeneMenge, layout);
            if (!made)
                continue;
            ++breaches.cases;
            if (EndsBeforeLastPiece(*successor, *made, successor->Einzelzeit * transfer, layout))
                breaches.keys << successor->originalID;
        }
    }
    return breaches;
}

// Consumers of an order that take fewer pieces of an overlapping last operation of it than that
// operation makes (its pieces per unit of the consumer times the consumer's open units), and end
// before they can have worked the last transfer quantity of them after the operation made them.
inline TimingBreaches
OverlappingConsumersOfFewerPiecesEndingEarly(const TviewerData& data, const TConfigValues& settings,
                                             const ScheduleView& view = SimulationView()) {
    TimingBreaches breaches;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (const TviewerDataAG* consumer : *data.Arbeitsgaenge) {
        if (!view.placed(*consumer))
            continue;
        for (const TviewerDataBedarf* requirement : consumer->BedarfList) {
            if (!requirement->useInSim)
                continue;
            const auto suppliers = requirement->BedarfsdeckerList();
            for (qsizetype index = 0; index < suppliers.size(); ++index) {
                const TviewerDataAuftrag* order = suppliers[index]->AsProductionOrder();
                if (!order)
                    continue;
                const double pieces = requirement->menge > 0
                                          ? requirement->menge
                                          : requirement->BedarfsdeckerMenge()[index];
                const double perUnit =
                    consumer->menge > 0 && pieces > 0 ? pieces / consumer->menge : 1;
                const double taken = consumer->offeneMenge * perUnit;
                for (const TviewerDataAG* last : order->AGs()) {
                    if (!last->succAGList().isEmpty() || !view.overlaps(last) ||
                        taken >= last->offeneMenge)
                        continue;
                    const std::optional<TDateTime> made = TakenPiecesMade(*last, taken, layout);
                    if (!made)
                        continue;
                    ++breaches.cases;
                    const double lastPiece =
                        consumer->Einzelzeit / perUnit * TransferQuantity(*last, settings);
                    if (EndsBeforeLastPiece(*consumer, *made, lastPiece, layout))
                        breaches.keys << consumer->originalID;
                }
            }
        }
    }
    return breaches;
}

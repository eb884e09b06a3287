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

// Successors of overlapping operations that end before they can have worked the predecessor's
// last transfer quantity after its end, at the efficiency of their own resource, where they take
// all of its pieces.
inline TimingBreaches OverlappingSuccessorsEndingEarly(const TviewerData& data,
                                                       const TConfigValues& settings) {
    TimingBreaches breaches;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (const TviewerDataAG* predecessor : *data.Arbeitsgaenge) {
        if (!supplyChecks::Overlaps(predecessor))
            continue;
        const double given = predecessor->Seldom().Uebergabemenge;
        const double transfer = given > 0 ? given : (settings.simAllowSendAheadQty0 ? 0 : 1);
        for (const TviewerDataAG* successor : predecessor->succAGList()) {
            if (!supplyChecks::Planned(*successor) ||
                successor->offeneMenge < predecessor->offeneMenge)
                continue;
            ++breaches.cases;
            TviewerDataRessource* resource = successor->MainResource();
            const double lastPiece = successor->Einzelzeit * transfer;
            const TDateTime lastPieceEnd =
                resource ? resource->CalcEndWithStartTimeAndPeriod(predecessor->resultEndTime,
                                                                   lastPiece, 0, false, layout)
                         : predecessor->resultEndTime + lastPiece;
            if (successor->resultEndTime < lastPieceEnd - OneMillisecond)
                breaches.keys << successor->originalID;
        }
    }
    return breaches;
}

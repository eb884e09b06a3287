// Moving a list of operations from one resource to another as one step leaves the plan exactly
// as moving them one by one does: the resources' operation lists, allocation and fixed lists,
// lanes and dates, and every operation's resources, times and sequence number.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/operation/resourceChangeBatch.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/calendarWeek.h"
#include "support/entityKeys.h"
#include "support/planBuilder.h"
#include "support/setupDataBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The settings under which both ways of moving are compared. Configure applies them to M1 and M2;
// the tool T keeps its defaults in each kind.
enum class Kind { plain, allowedOverlap, setupMatrix, volumeBased };

// Prints down to the millisecond, so that small shifts in time show up in the comparison; month
// and year are left out.
QString Instant(TDateTime t) {
    return FormatDateTime(QStringLiteral("dd hh:nn:ss.zzz"), t);
}

// Writes the spans in their stored order with every field compared here. Volumes are rounded to
// six decimals, so smaller differences in a sum do not count as a difference between plans.
QString LaneText(const TviewerDataParallelAGList& lanes) {
    QStringList spans;
    for (const TviewerDataParallelAG* span : lanes)
        spans.append(Instant(span->leftTime) + "-" + Instant(span->rightTime) + " x" +
                     QString::number(span->parallelAG) + " v" +
                     QString::number(span->usedVolume, 'f', 6) + " fix" +
                     QString::number(span->leftFix) + "/" + QString::number(span->rightFix) +
                     (span->allowedOverlap ? " overlap" : ""));
    return spans.join(u' ');
}

// Everything a move of operations may change, one line per resource and per operation.
std::string PlanState(const TviewerData& data) {
    // The lists are printed in their stored order, so two plans holding the same operations in a
    // different order count as different.
    QStringList state;
    for (const TviewerDataRessource* resource : *data.Ressourcen)
        state << resource->originalID + " operations: " + OriginalIDs(resource->AGs()).join(u' ')
              << resource->originalID +
                     " allocated: " + OriginalIDs(resource->AllocatedAGs()).join(u' ')
              << resource->originalID + " fixed: " + OriginalIDs(resource->FixedAGs).join(u' ')
              << resource->originalID + " lanes: " + LaneText(resource->ParallelAGs)
              << resource->originalID +
                     " allocation lanes: " + LaneText(resource->AllocParallelAGs) + " max " +
                     QString::number(resource->maxAllocParallels)
              << resource->originalID + " dates: " + Instant(resource->fruehesterStart) + " - " +
                     Instant(resource->spaetestesEnde);
    // The setup time is a fraction of a day, and 1440 turns it into minutes: an hour, 1/24, prints
    // as 60.000.
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge)
        state << operation->originalID + " on " +
                     OriginalIDs(operation->RessourceMaschine()).join(u' ') + " " +
                     Instant(operation->StartIst) + " - " + Instant(operation->resultEndTime) +
                     " setup " + QString::number(operation->t_r * 1440, 'f', 3) + " seq " +
                     QString::number(operation->ReihenfolgeHauptres) +
                     (operation->manualEdit ? " edited" : "");
    // One text with a line per fact lets a failed comparison show just the lines that differ.
    return state.join(u'\n').toStdString();
}

// M1 works 06:00-14:00, M2 14:00-22:00 and the tool T around the clock. M1 holds eight
// operations (some overlapping, one of zero length, two with the tool, two in its allocation
// list, one fixed, one already on M2 as well), M2 two of its own. Every resource is of the kind.
struct ListMovePlan {
    // Builds in a fixed order: shifts, operations, settings of the kind, lanes and dates, sequence
    // numbers, and last the allocation and fixed lists. Two plans built with the same kind are
    // equal, which the tests need as their common starting point.
    explicit ListMovePlan(Kind kind) {
        for (auto [resource, from, till] :
             {std::tuple{&m1, 6, 14}, std::tuple{&m2, 14, 22}, std::tuple{&t, 0, 24}}) {
            // The calendar reaches from a week before to 60 days after the base day, well around
            // the operations on days 0 to 3.
            TviewerDataPeriode& shifts = plan.build.ShiftPlan(resource->originalID + "-Plan",
                                                              At(-7, 0), At(60, 0), resource, 1);
            plan.build.Shift(shifts, Hours(from), Hours(till));
        }
        t.ResType = TviewerResourceType::vrtTool;
        // Day and hour give the start, hours the processing time. On day 0 a starts at 6, b and c
        // at 7, so three operations share M1 from 7 to 8; d has no length and sits at 10, just
        // where the three hours of b end.
        const struct {
            const char* key;
            int day, hour;
            double hours;
            QList<TviewerDataRessource*> resources;
        } operations[] = {
            {"a", 0, 6, 2, {&m1}},      {"b", 0, 7, 3, {&m1, &t}}, {"c", 0, 7, 1, {&m1}},
            {"d", 0, 10, 0, {&m1}},     {"e", 1, 6, 4, {&m1}},     {"f", 1, 8, 2, {&m1, &t}},
            {"g", 2, 9, 1, {&m1, &m2}}, {"h", 3, 6, 8, {&m1}},     {"x", 0, 15, 2, {&m2}},
            {"y", 1, 16, 3, {&m2}},
        };
        for (const auto& each : operations) {
            // Created without resources; the loop below adds them in the order of the table.
            TviewerDataAG& operation =
                plan.build.Operation(QString::fromLatin1(each.key), order, {});
            for (TviewerDataRessource* resource : each.resources)
                operation.AddResource(*resource);
            operation.t_e = Hours(each.hours);
            // The need grows with the duration and is never zero: d needs 1, h needs 9. This gives
            // the volume-based kind differing amounts to add up.
            operation.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 1 + each.hours);
            Lay(operation, At(each.day, each.hour));
        }
        // Has to stand between the operations and the lanes: the setup kind gives its values to
        // the operations that exist by now, and the lanes below are computed from the settings
        // made here.
        Configure(kind);
        for (TviewerDataRessource* resource : {&m1, &m2, &t}) {
            resource->CalcParallels({.sortAGList = true});
            resource->CalcEarliestLatestStartStop();
        }
        plan.data.Ressourcen->SetAllSeqNo();
        // Both operations join M1's allocation list before its allocation lanes are computed once
        // for the two of them.
        for (const char* key : {"b", "e"}) {
            TviewerDataAG& operation = Operation(key);
            operation.isInMBL = true;
            operation.JoinAllocationList(m1);
        }
        m1.CalcAllocParallels();
        m1.FixedAGs.AddInStartOrder(&Operation("f"));
    }

    void Configure(Kind kind) {
        for (TviewerDataRessource* resource : {&m1, &m2}) {
            switch (kind) {
            case Kind::plain:
                break;
            case Kind::allowedOverlap:
                resource->ZulaessigeUeberlappung = Hours(0.5);
                break;
            case Kind::setupMatrix:
                resource->setupOptMode = TviewerSetupOptMode::vsoMinSetupChainWithMatrix;
                break;
            case Kind::volumeBased:
                resource->capaType = TRessourceCapacityType::rctVolumeBased;
                break;
            }
        }
        // Matrix times and setup values are of use only to the kind that sequences by them.
        if (kind != Kind::setupMatrix)
            return;
        TSetupDataBuilder setup(plan.data);
        const QString farbe = QStringLiteral("Farbe");
        // The two directions cost different times, 1 against 2, so the setup depends on which
        // operation precedes which.
        setup.AddMatrixTime(*plan.data.Ruestmatrizen, farbe, "A", "B", 1);
        setup.AddMatrixTime(*plan.data.Ruestmatrizen, farbe, "B", "A", 2);
        // Counts through the plan's ten operations: positions 0, 3, 6 and 9 get A, the other six
        // get B, so both values occur among them.
        int index = 0;
        for (TviewerDataAG* operation : *plan.data.Arbeitsgaenge)
            setup.AddValue(operation->EditSetupData().fSetupValueList, farbe,
                           index++ % 3 == 0 ? "A" : "B");
    }

    // The key must be one from the constructor's table, as the result of the lookup is
    // dereferenced.
    TviewerDataAG& Operation(const char* key) {
        return *plan.data.Arbeitsgaenge->GetItemByOrigID(QString::fromLatin1(key));
    }
    // Keeps the order of the keys, so that a test can hand over operations out of their start
    // order.
    QList<TviewerDataAG*> Operations(std::initializer_list<const char*> keys) {
        QList<TviewerDataAG*> list;
        for (const char* key : keys)
            list.append(&Operation(key));
        return list;
    }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // references below are obtained from it.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataRessource& t = plan.build.Resource("T");
    TviewerDataAuftrag& order = plan.build.Order("A1");
};

// The move as each operation makes it on its own, the dates waiting for the end.
void OneByOne(TviewerData& data, TviewerDataRessource* from, TviewerDataRessource* to,
              const QList<TviewerDataAG*>& operations) {
    // Has to live across the whole loop; the dates are computed when it goes out of scope at the
    // end of the function.
    const TviewerDeferredResourceDates deferred(data);
    for (TviewerDataAG* operation : operations)
        operation->ChangeResource(from, to, {.settings = *Config});
}

// Runs each of the four moves under each of the four kinds on two plans built alike, one changed
// operation by operation and one by the list call, and compares their printed states.
TEST(ChangeResourceList, LeavesThePlanAsMovingEachOperationOnItsOwnDoes) {
    const struct {
        const char* name;
        // Returns the list by value, so moving all of M1 walks a copy of M1's own list while the
        // moves take operations out of the original.
        std::function<QList<TviewerDataAG*>(ListMovePlan&)> operations;
        bool back; // from M2 to M1
    } moves[] = {
        {"a selection",
         [](ListMovePlan& p) {
             // Out of start order and with the special cases mixed in: b also has the tool, d has
             // no length, g is on M2 already, and b and e are in M1's allocation list.
             return p.Operations({"h", "b", "d", "g", "e"});
         },
         false},
        {"all of M1, by its own list", [](ListMovePlan& p) { return p.m1.AGs(); }, false},
        {"one", [](ListMovePlan& p) { return p.Operations({"c"}); }, false},
        {"back, with one not on M2",
         [](ListMovePlan& p) {
             // Here a is on M1 only, so it is asked to leave a resource it does not have; both
             // ways have to treat it alike.
             return p.Operations({"y", "a", "x"});
         },
         true},
    };
    for (Kind kind : {Kind::plain, Kind::allowedOverlap, Kind::setupMatrix, Kind::volumeBased}) {
        for (const auto& move : moves) {
            // A move changes its plan, so each way and each combination gets a plan of its own.
            ListMovePlan single(kind);
            ListMovePlan batch(kind);
            // Resources and operations are looked up in the plan passed in, because pointers from
            // one plan mean nothing in the other.
            const auto run = [&move](ListMovePlan& p, const auto& change) {
                TviewerDataRessource* from = move.back ? &p.m2 : &p.m1;
                TviewerDataRessource* to = move.back ? &p.m1 : &p.m2;
                change(p.plan.data, from, to, move.operations(p));
            };
            run(single, OneByOne);
            run(batch, [](TviewerData& data, TviewerDataRessource* from, TviewerDataRessource* to,
                          const QList<TviewerDataAG*>& operations) {
                data.ChangeResourceAGlist(from, to, operations, false, *Config);
            });
            EXPECT_EQ(PlanState(batch.plan.data), PlanState(single.plan.data))
                << move.name << ", kind " << int(kind);
        }
    }
}

// Operations handed other resources all at once (as a run writes back where they ran), the
// moves crossing: each on its own, or in one batch.
TEST(ChangeResourceList, ReplacingTheResourcesOfManyOperationsInABatchLeavesThePlanAsOneByOne) {
    // The new list replaces the old one as a whole: b swaps M1 for M2 and keeps T, g drops M1, h
    // keeps M1 and gains M2, f loses T. Since a goes to M2 while x and y come to M1, both machines
    // lose and gain operations in the same batch. The operations c, d and e are not touched.
    const std::pair<const char*, std::vector<const char*>> replacements[] = {
        {"b", {"M2", "T"}},  {"x", {"M1"}}, {"g", {"M2"}},      {"a", {"M2"}},
        {"h", {"M2", "M1"}}, {"f", {"M1"}}, {"y", {"M1", "T"}},
    };
    // The batch ends before the dates are computed, as in a run's write-back.
    const auto replaceAll = [&replacements](ListMovePlan& p, bool inBatch) {
        // Locals are destroyed in reverse order, so the batch declared after this one ends first
        // and the dates follow; swapping the two declarations would turn that around.
        const TviewerDeferredResourceDates deferred(p.plan.data);
        TviewerResourceChangeBatch batch;
        for (const auto& [key, keys] : replacements) {
            QList<TviewerDataRessource*> resources;
            for (const char* resourceKey : keys)
                resources.append(p.plan.data.Ressourcen->GetItemByOrigID(resourceKey));
            // With a null batch each call completes its change on its own; the batch object above
            // then stays without work.
            p.Operation(key).ReplaceAllResources(
                resources, {.settings = *Config, .batch = inBatch ? &batch : nullptr});
        }
    };
    // A resource that sequences its setups on every change is never handed to a batch.
    for (Kind kind : {Kind::plain, Kind::allowedOverlap, Kind::volumeBased}) {
        ListMovePlan single(kind);
        ListMovePlan batched(kind);
        replaceAll(single, false);
        replaceAll(batched, true);
        EXPECT_EQ(PlanState(batched.plan.data), PlanState(single.plan.data)) << int(kind);
    }
}

} // namespace

#pragma once
// What every whole run must leave behind, whatever the plan: each operation scheduled once on
// the resources it lists, no limited resource running more operations at once than it has units,
// no operation before its predecessors; and the placements to compare runs by.

#include "data/data.h"
#include "sim/sim.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// Where an operation ended up.
struct Placement {
    TDateTime start = 0;
    TDateTime end = 0;
    QList<TviewerDataRessource*> resources;
    bool operator==(const Placement&) const = default;
};

inline QHash<QString, Placement> PlacementsOf(const QList<TviewerDataAG*>& operations) {
    QHash<QString, Placement> placements;
    for (const TviewerDataAG* ag : operations)
        placements.insert(ag->originalID,
                          {ag->StartIst, ag->resultEndTime, ag->RessourceMaschine().ToList()});
    return placements;
}

inline void ExpectScheduledOnce(const QList<TviewerDataAG*>& operations, TDateTime runStart) {
    for (const TviewerDataAG* ag : operations) {
        SCOPED_TRACE(ag->originalID.toStdString());
        EXPECT_TRUE(SimAGOf(*ag)->isDone);
        ASSERT_FALSE(ag->RessourceMaschine().isEmpty());
        for (const TviewerDataRessource* resource : ag->RessourceMaschine())
            EXPECT_EQ(resource->AGs().count(ag), 1) << resource->originalID.toStdString();
        EXPECT_GE(ag->StartIst, runStart);
        EXPECT_GT(ag->resultEndTime, ag->StartIst);
    }
}

// For resources of capacity 1.
inline void ExpectNoOverlap(const QList<TviewerDataRessource*>& resources) {
    for (const TviewerDataRessource* resource : resources) {
        QList<TviewerDataAG*> byStart = resource->AGs();
        std::sort(byStart.begin(), byStart.end(),
                  [](const auto* a, const auto* b) { return a->StartIst < b->StartIst; });
        for (int index = 1; index < byStart.size(); ++index)
            EXPECT_GE(byStart[index]->StartIst, byStart[index - 1]->resultEndTime - 1e-9)
                << byStart[index]->originalID.toStdString() << " on "
                << resource->originalID.toStdString();
    }
}

inline void ExpectAfterPredecessors(const QList<TviewerDataAG*>& operations) {
    for (const TviewerDataAG* ag : operations)
        for (const TviewerDataAG* predecessor : ag->predAGList())
            EXPECT_GE(ag->StartIst, predecessor->resultEndTime - 1e-9)
                << ag->originalID.toStdString();
}

// Limited resources on which, at some operation's start, more operations run than it has units.
inline QStringList OverbookedResources(const TviewerData& data) {
    QStringList keys;
    for (TviewerDataRessource* resource : *data.Ressourcen) {
        if (resource->capaType != TRessourceCapacityType::rctLimitedCapacity)
            continue;
        const QList<TviewerDataAG*>& ags = resource->AGs();
        for (const TviewerDataAG* ag : ags) {
            const auto running = std::count_if(ags.begin(), ags.end(), [ag](const auto* other) {
                return other->StartIst <= ag->StartIst + 1e-7 &&
                       other->resultEndTime > ag->StartIst + 1e-7;
            });
            if (running > resource->GetQuantityForTime(ag->StartIst)) {
                keys << resource->originalID;
                break;
            }
        }
    }
    return keys;
}

// The end of the order's last operation.
inline TDateTime LastEndOf(const TviewerDataAuftrag& order) {
    TDateTime end = 0;
    for (const TviewerDataAG* ag : order.AGs())
        end = std::max(end, ag->resultEndTime);
    return end;
}

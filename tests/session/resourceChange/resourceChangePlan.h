/*
 * Lays out a scheduled order in memory and connects a real TviewerResourceChange to it through a
 * host that stands in for the window. Redraws, grouping and questions reach the host and are added
 * to calls as texts in the order they arrive, so a test can compare the whole sequence. Removing
 * and adding operations is passed on to a real allocation controller and leaves no text. The
 * questions for an alternative or a form combination are answered from members that a test sets
 * before it starts the change; left alone, they answer that nothing was chosen.
 */
#pragma once
// A small plan for the resource-change tests: the work centre W with the machines M1 and M2,
// the machine M3 outside it, and the order A1 with the operations a and b on M1 (90 pieces at
// 2 minutes, 1 h setup, Monday 08:00 and Tuesday 08:00, shifts ignored). The host records what
// the changes ask of the window; the allocation lists are the real ones.

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "session/allocation/allocationController.h"
#include "session/resourceChange/resourceChange.h"
#include "support/calendarWeek.h"
#include "support/entityKeys.h"
#include "support/planBuilder.h"

#include <QStringList>
#include <optional>
#include <span>

// The least the allocation controller needs from its tab: no lines, no resources and a simulation
// start on Monday, the day on which operation a begins.
class NoAllocationTab final : public TviewerAllocationHost {
public:
    QList<TviewerDataAG*> PrioLines() const override { return {}; }
    QList<TviewerDataRessource*> AllocationResources() const override { return {}; }
    TDateTime SimulationStart() const override { return Monday; }
    void RedrawAllocation() override {}
    void RefreshAfterSplitUnite(TviewerDataAG&) override {}
    void RebuildTab() override {}
};

class RecordingChangeHost final : public TviewerResourceChangeHost {
public:
    void ReExpandLine(TviewerDataRessource& resource) override {
        calls.append("expand " + resource.originalID);
    }
    void RedrawAfterChange(TviewerDataAG& operation) override {
        calls.append("redraw " + operation.originalID);
    }
    void RedrawResourceView() override { calls.append(QStringLiteral("redraw resource view")); }
    // Goes to the controller without an entry in calls, so an empty calls list does not prove that
    // the allocation was left alone.
    void RemoveFromAllocation(const QList<TviewerDataAG*>& operations) override {
        allocation.RemoveOperations(operations, true);
    }
    void AddToAllocation(const QList<TviewerDataAG*>& operations) override {
        allocation.AddOperations(operations, true);
    }
    void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) override {
        calls.append("group " + OriginalIDs(operations).join(u' '));
    }
    // The offered alternatives are ignored. The caller gets whatever the test has put into
    // alternative, even if it is not in the list.
    const TviewerDataAltRes* ChooseAlternative(const TviewerDataAltResList&,
                                               const QList<TviewerDataRessource*>&) override {
        calls.append(QStringLiteral("choose alternative"));
        return alternative;
    }
    std::optional<TviewerFormcombinationChoice> ChooseFormcombination(TviewerDataAG&) override {
        calls.append(QStringLiteral("choose form combination"));
        return formcombination;
    }

    QStringList calls;
    const TviewerDataAltRes* alternative = nullptr;
    std::optional<TviewerFormcombinationChoice> formcombination;
    // Has to stand before allocation, which is built with a reference to it.
    NoAllocationTab tab;
    TviewerAllocationController allocation{tab, *Config};
};

struct ResourceChangePlan {
    ResourceChangePlan() {
        for (TviewerDataRessource* resource : {&w, &m1, &m2, &m3})
            resource->Nummer = "Nr " + resource->originalID;
        // M1 and M2 become machines of W; M3 is deliberately left without an upper resource.
        m1.SetUpperRes(&w);
        m2.SetUpperRes(&w);
        order.ignoreShifts = true;
        int day = 0;
        // 90 pieces at 2 minutes make t_e 180 minutes, and with 1 hour of setup each operation has
        // 4 hours of work. The starts lie a day apart, so a and b do not overlap on M1. Einzelzeit
        // has to be set before t_e, which is calculated from it.
        for (TviewerDataAG* operation : {&a, &b}) {
            operation->menge = operation->offeneMenge = 90;
            operation->Einzelzeit = Hours(2.0 / 60);
            operation->t_r = operation->t_r_original = Hours(1);
            operation->t_e = 90 * operation->Einzelzeit;
            Lay(*operation, At(day++, 8));
        }
    }

    // The references below point into the plan, and change is handed both plan and host, so this
    // order of declaration has to be kept.
    PlanFixture plan;
    TviewerDataRessource& w = plan.build.Resource(QStringLiteral("W"));
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& m3 = plan.build.Resource(QStringLiteral("M3"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1});
    RecordingChangeHost host;
    TviewerResourceChange change{plan.data, plan.settings.config, host};
};

// The keys of the resources, joined by blanks.
inline QString Keys(std::span<TviewerDataRessource* const> resources) {
    // Keeps the order of the resources, so a test that compares the text also checks their
    // sequence, for example "M1 0__F1 0__H1" with the machine first.
    return OriginalIDs(resources).join(u' ');
}

#pragma once
// A small plan for the commands on resources: two machines working 06:00-14:00 on weekdays
// under shift plans of their own, a third one without plans (it works the data set's shared
// plan), two work centres, one operation on the first machine, and a window double that answers
// the overlap and redistribution windows from a script and counts the redraws asked for.

#include "data/operation/dataOperation.h"
#include "session/resources/resourceCommandHost.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"

#include <functional>

class ResourceWindowDouble final : public TviewerResourceCommandHost {
public:
    TviewerDataRessource* PopupResource() const override { return popupResource; }
    TDateTime PopupMouseDate() const override { return popupMouseDate; }
    QList<TviewerDataRessource*> ResourceViewResources() const override { return viewResources; }
    int DefaultFrozenHours() const override { return 36; }
    const TConfigValues& Settings() const override { return *Config; }
    std::optional<int> EditOverlap(const QString& resourceName, int minutes) override {
        overlapAsked.append({resourceName, minutes});
        return overlapAnswer;
    }
    bool EditRedistribution(const TviewerRedistributionLabels& labels,
                            const QList<TviewerRedistributionRow>& rows) override {
        redistributionLabels = labels;
        redistributionRows.clear();
        for (const TviewerRedistributionRow& row : rows)
            redistributionRows.append({row.value->sourceRes, row.capacity});
        // The window edits the rows' Diff; the script sets it by row index.
        for (const auto& [index, diff] : redistributionDiffs)
            rows.at(index).value->Diff = diff;
        return redistributionOk;
    }
    void ReSortResourceLine(TviewerDataRessource& resource) override {
        resortedLines.append(&resource);
    }
    void RebuildResourceLines() override { ++rebuilds; }

    struct ShownRow {
        TviewerDataRessource* source;
        QString capacity;
    };

    TviewerDataRessource* popupResource = nullptr;
    TDateTime popupMouseDate = 0;
    QList<TviewerDataRessource*> viewResources;
    std::optional<int> overlapAnswer;
    QList<std::pair<QString, int>> overlapAsked;
    QList<std::pair<int, double>> redistributionDiffs;
    bool redistributionOk = true;
    TviewerRedistributionLabels redistributionLabels;
    QList<ShownRow> redistributionRows;
    QList<TviewerDataRessource*> resortedLines;
    int rebuilds = 0;
};

struct ResourcePlan {
    ResourcePlan() {
        for (TviewerDataRessource* machine : {&m1, &m2}) {
            TviewerDataPeriode& plan = fixture.build.ShiftPlan(machine->originalID + "-plan",
                                                               At(-7, 0), At(60, 0), machine);
            for (int day = 0; day < 5; ++day)
                plan.Intervalls.CreateWorkingInterval(QStringLiteral("F"), day, Hours(6), Hours(14),
                                                      100, false);
        }
        for (TviewerDataRessource* group : {&g1, &g2})
            group->ResType = TviewerResourceType::vrtWorkCenter;
        m1.SetUpperRes(&g1);
        operation.t_e = Hours(2);
        Lay(operation, At(0, 8));
        window.popupResource = &m1;
        window.viewResources = {&g1, &m1, &m2, &m3, &g2};
    }

    // The working hours of the resource on the day of the instant.
    double DayHours(TviewerDataRessource& resource, TDateTime day) {
        return resource.CalcAnalysisTotalTime(day, day + 1) * 24;
    }

    PlanFixture fixture;
    TviewerDataRessource& g1 = fixture.build.Resource(QStringLiteral("G1"));
    TviewerDataRessource& g2 = fixture.build.Resource(QStringLiteral("G2"));
    TviewerDataRessource& m1 = fixture.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = fixture.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& m3 = fixture.build.Resource(QStringLiteral("M3"));
    TviewerDataAuftrag& order = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAG& operation = fixture.build.Operation(QStringLiteral("AG1"), order, {&m1});
    ResourceWindowDouble window;
    ScriptedValueDialogs values;
};

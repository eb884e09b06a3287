#pragma once
// The plan of the operation record tests: order A1 and machine M1, which works around the
// clock, so that an operation laid from its start ends after its setup and processing time.
// Times of the records are in the week of Monday, 8 January 2024.

#include "support/calendarWeek.h"
#include "support/planBuilder.h"

inline constexpr double Seconds(double seconds) {
    return seconds / SecsPerDay;
}

struct OperationPlan {
    OperationPlan() {
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(QStringLiteral("24h"), At(-7, 0), At(400, 0), &machine, 1);
        plan.build.Shift(shifts, 0, 1);
    }

    PlanFixture plan;
    TConfig& settings = plan.settings.config;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
};

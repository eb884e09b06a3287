#pragma once
// The calendar of the operation timing tests: one machine working two shifts on weekdays, with a
// pause, a factory holiday and an exception of the machine that overrides it, and one operation
// on it. The timing of operations and the work lengths of resources are tested on it.

#include "data/data.h"
#include "foundation/helpFunctions.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <string>

inline std::string Text(TDateTime instant) {
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss"), instant).toStdString();
}

// "dd.mm. hh:nn:ss-dd.mm. hh:nn:ss a|f[R][P]" per position: active or free, setup, pause.
inline std::string PositionsText(const TviewerDataAG& operation) {
    std::string text;
    for (const TviewerDataAGPosition* p : operation.Positions) {
        text += (text.empty() ? "" : " | ") + Text(p->leftTime) + "-" + Text(p->rightTime) +
                (p->active ? " a" : " f") + (p->setUp ? "R" : "") + (p->pause ? "P" : "");
    }
    return text;
}

// Mon-Fri 06:00-14:00 and 14:00-22:00 with a pause 10:00-10:15; a factory holiday on
// Wednesday, overridden for the early shift by an exception of the resource.
class OperationTimingTest : public testing::Test {
protected:
    OperationTimingTest() {
        TviewerDataPeriode& plan =
            fixture.build.ShiftPlan(QStringLiteral("2S"), At(-7, 0), At(60, 0), &machine);
        for (int day = 0; day < 5; ++day) {
            plan.Intervalls.CreateWorkingInterval(QStringLiteral("F"), day, Hours(6), Hours(14),
                                                  100, false);
            plan.Intervalls.CreateWorkingInterval(QStringLiteral("S"), day, Hours(14), Hours(22),
                                                  100, false);
            plan.Intervalls.CreatePauseInterval(day, Hours(10), Hours(10.25), day + Hours(6));
        }
        for (TTimeIntervall* interval : plan.Intervalls)
            interval->leistungsgradSet = false; // the resource's efficiency applies
        fixture.build.Exception(At(2, 0), At(3, 0), false);
        fixture.build.Exception(At(2, 6), At(2, 14), true, &machine);
    }

    TDateTime LayForward(TDateTime start) { return Lay(operation, start); }

    FixedClock clock{Today};
    PlanFixture fixture;
    TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAG& operation = fixture.build.Operation(QStringLiteral("AG1"), order, {&machine});
};

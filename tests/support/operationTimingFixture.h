#pragma once
// The calendar of the operation timing tests: one machine working two shifts on weekdays, with a
// pause, a factory holiday and an exception of the machine that overrides it, a Saturday of
// factory work at its own efficiency, and one operation on it. The timing of operations and the
// work lengths of resources are tested on it.

#include "foundation/helpFunctions.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

inline std::string Text(TDateTime instant) {
    return FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss"), instant).toStdString();
}

inline std::string Text(std::optional<TDateTime> instant) {
    return instant ? Text(*instant) : "not set";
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
// Wednesday, overridden for the early shift by an exception of the resource; on the Saturday a
// week later the factory works 06:00-14:00 at 150 %, and an exception of the resource that
// gives no efficiency of its own lies within it from 08:00 to 12:00.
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
        TviewerDataZuAbschlag& saturday = fixture.build.Exception(At(12, 6), At(12, 14), true);
        saturday.leistungsgrad = 150;
        saturday.leistungsgradSet = true;
        fixture.build.Exception(At(12, 8), At(12, 12), true, &machine);
    }

    TDateTime LayForward(TDateTime start) { return Lay(operation, start); }
    // The layout rules of the test's settings, for work laid on a calendar.
    TviewerLayoutOptions Layout() const {
        return TviewerLayoutOptions::FromSettings(fixture.settings.config);
    }

    FixedClock clock{Today};
    PlanFixture fixture;
    TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAG& operation = fixture.build.Operation(QStringLiteral("AG1"), order, {&machine});
};

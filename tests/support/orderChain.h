#pragma once
// The plan of the tests of moving, dividing, scheduling and deleting operations: order A1 of
// three operations a -> b -> c, linked on both sides. a and c run on machine M1, b on M1 too
// or on M2. The order ignores shifts, so that its operations lie straight through the calendar.

#include "support/planBuilder.h"

struct OrderChain {
    enum class MachineOfB { m1, m2 };

    explicit OrderChain(MachineOfB machineOfB = MachineOfB::m1);

    // 1 h setup and 2 h processing each, laid on Tuesday: a 08-11, b 11-14, c 16-19.
    void LayOnTuesday();

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a;
    TviewerDataAG& b;
    TviewerDataAG& c;
};

/*
 * Builds a chain of three linked operations in the constructor and lays it at fixed hours on
 * request.
 */
#include "support/orderChain.h"

#include "support/calendarWeek.h"

// The initializers use order, m1 and m2, which exist by then because the struct declares them
// before a, b and c.
OrderChain::OrderChain(MachineOfB machineOfB)
    : a(plan.build.Operation(QStringLiteral("a"), order, {&m1})),
      b(plan.build.Operation(QStringLiteral("b"), order,
                             {machineOfB == MachineOfB::m2 ? &m2 : &m1})),
      c(plan.build.Operation(QStringLiteral("c"), order, {&m1})) {
    order.ignoreShifts = true;
    plan.build.Chain(a, b);
    plan.build.Chain(b, c);
}

void OrderChain::LayOnTuesday() {
    for (TviewerDataAG* operation : {&a, &b, &c}) {
        operation->t_r = operation->t_r_original = Hours(1);
        operation->t_e = Hours(2);
    }
    Lay(a, At(1, 8));
    Lay(b, At(1, 11));
    Lay(c, At(1, 16));
}

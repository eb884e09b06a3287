#pragma once
// The plan of the critical-supply tests: one purchase that a primary order and its
// customer-order line wait for.

#include "data/order/dataCustomerOrder.h"
#include "sim/passes/planChecks.h"
#include "sim/simRunPlan.h"
#include "support/fixedClock.h"

// Now is Day. Proposal B1 of `purchaseDays` days supplies A1-10, the only operation (two hours
// on M1) of primary order A1, which serves customer-order line K1. A1 and K1 are due two hours
// after Day + 5, so a B1 ordered now pushes A1 purchaseDays - 5 days past its date.
struct CriticalPlan {
    explicit CriticalPlan(double purchaseDays) {
        p.plan.settings.config.simCriticalSupplyToleranceDays = 2;
        p.plan.settings.config.simProcUseWorkingDays = false; // a purchase takes calendar days
        order.isPrimaryOrder = true;
        order.Vergleichstermin = line.Vergleichstermin = Day + 5 + Hours(2);
        order.SetStopIst(ag.resultEndTime);
        purchase.Dauer = purchaseDays;
        purchase.StartIst = Day + 10;
        purchase.SetStopIst(Day + 10 + purchaseDays);
        p.plan.build.Supply(ag, purchase);
        p.plan.build.Supply(line, order);
    }

    void SetCriticalSupplies() { TviewerPlanConflicts(p.plan.data).SetCriticalSupplies(); }

    FixedClock clock{Day};
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1}, Day + 20);
    TviewerDataBestellung& purchase = p.plan.build.Purchase("B1");
    TviewerDataKundenAuftrag& line = p.plan.build.CustomerOrder("K1");
};

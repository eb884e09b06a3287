#pragma once
// A plan with a case of each kind the model build treats apart, and a simulation of it.

#include "sim/sim.h"
#include "support/planBuilder.h"

#include <utility>

inline constexpr TDateTime Day = 45299; // a Monday

// One plan with a case of each kind the build treats apart:
//   A0  an order without operations
//   A1  A1-10 -> K-20, K-20 coupled with A2; A1-10 supplied by the purchase E1 and by the
//       milestones MS1 and MS2
//   A2  A2-30 and K-20 (K-20 -> A2-30)
//   R1  a setup order with R1-10
//   A3  A3-10 -> A3-20 (subcontracted, purchase E-L) -> A3-30
struct BuildPlan {
    BuildPlan() {
        plan.build.Chain(a1_10, coupled);
        coupled.JoinOrder(a2);
        coupled.istKuppelAG = true;
        plan.build.Chain(coupled, a2_30);
        setupOrder.istRuestauftrag = true;
        plan.build.Chain(a3_10, a3_20);
        plan.build.Chain(a3_20, a3_30);
        plan.build.Supply(a1_10, purchase);
        for (auto [milestone, date] : {std::pair{&ms1, Day + 5}, std::pair{&ms2, Day + 3}}) {
            milestone->istMeilenstein = true;
            milestone->SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, date);
            plan.build.Supply(a1_10, *milestone);
        }
        m2.frozenDays = 2;
        for (int index = 0; index < plan.data.Arbeitsgaenge->Count(); ++index) {
            TviewerDataAG& ag = *plan.data.Arbeitsgaenge->Item(index);
            ag.StartIst = Day + index / 24.0;
            ag.resultEndTime = ag.StartIst + 0.5 / 24;
        }
        for (TviewerDataAuftrag* order : {&a1, &a2, &a3}) {
            order->StartIst = order->AGs().first()->StartIst;
            order->resultEndTime = order->AGs().last()->resultEndTime;
        }
    }

    TviewerSimOrder* SimOrder(const TviewerDataAuftrag& order) const { return SimOrderOf(order); }
    TviewerSimAG* SimAG(const TviewerDataAG& ag) const { return SimAGOf(ag); }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& empty = plan.build.Order("A0");
    TviewerDataAuftrag& a1 = plan.build.Order("A1");
    TviewerDataAuftrag& a2 = plan.build.Order("A2");
    TviewerDataAuftrag& setupOrder = plan.build.Order("R1");
    TviewerDataAuftrag& a3 = plan.build.Order("A3");
    TviewerDataAG& a1_10 = plan.build.Operation("A1-10", a1, {&m1});
    TviewerDataAG& coupled = plan.build.Operation("K-20", a1, {&m1});
    TviewerDataAG& a2_30 = plan.build.Operation("A2-30", a2, {&m2});
    TviewerDataAG& setup10 = plan.build.Operation("R1-10", setupOrder, {&m1});
    TviewerDataAG& a3_10 = plan.build.Operation("A3-10", a3, {&m1});
    TviewerDataAGLohnfertigung& a3_20 = plan.build.SubcontractOperation("A3-20", a3, {&m2});
    TviewerDataAG& a3_30 = plan.build.Operation("A3-30", a3, {&m1});
    TviewerDataBestellung& subPurchase = plan.build.SubcontractPurchase("E-L", a3_20);
    TviewerDataBestellung& purchase = plan.build.Purchase("E1");
    TviewerDataBestellung& ms1 = plan.build.Purchase("MS1");
    TviewerDataBestellung& ms2 = plan.build.Purchase("MS2");
    TviewerSim sim{plan.data};
};

// Priority rules: the lead-time model's distribution of due dates and supplements over an
// order's operations and down to its sub-orders, decimal places of manual priorities, the manual
// model, both models on a network of orders and purchases, and a cycle in the requirements.
#include "sim/sim.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr double NoManualPrio = 2147483647.0;

double PrioOf(const TviewerDataAG& ag) {
    return SimAGOf(ag)->prio;
}

void SetPrio(TviewerSim& sim) {
    sim.BuildModel();
    if (Config->simPrioModel == TviewerSimPrioModel::vsmOrderPrio)
        sim.SetPrioOrderManual();
    else
        sim.SetPrioLT();
}

// --- The rules, case by case --------------------------------------------------------------

// Primary orders P (three operations, due 45010, with item I) and Q (one operation, due 45005)
// share the sub-order S (two operations, also of item I), which P-10 and Q-10 need.
struct PrioPlan {
    PrioPlan() {
        plan.build.Supply(p10, s);
        plan.build.Supply(q10, s);
        p.isPrimaryOrder = q.isPrimaryOrder = true;
        p.Liefertermin = 45010;
        q.Liefertermin = 45005;
        s.Liefertermin = 45020;
        p.Artikel = s.Artikel = &item;
    }

    const TviewerDataAG& Operation(const QString& key) const {
        for (const TviewerDataAG* ag : {&p10, &p20, &p30, &q10, &s10, &s20})
            if (ag->originalID == key)
                return *ag;
        throw std::invalid_argument(key.toStdString());
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataArtikel& item = plan.build.Item("I");
    TviewerDataAuftrag& p = plan.build.Order("P");
    TviewerDataAuftrag& q = plan.build.Order("Q");
    TviewerDataAuftrag& s = plan.build.Order("S");
    TviewerDataAG& p10 = plan.build.Operation("P-10", p, {&m1});
    TviewerDataAG& p20 = plan.build.Operation("P-20", p, {&m1});
    TviewerDataAG& p30 = plan.build.Operation("P-30", p, {&m1});
    TviewerDataAG& q10 = plan.build.Operation("Q-10", q, {&m1});
    TviewerDataAG& s10 = plan.build.Operation("S-10", s, {&m1});
    TviewerDataAG& s20 = plan.build.Operation("S-20", s, {&m1});
    TviewerSim sim{plan.data};
};

struct PrioCase {
    const char* name;
    void (*setup)(PrioPlan&);
    std::vector<std::pair<const char*, double>> expected; // operation, priority
    int decimalPlaces = 0;
};

void PrintTo(const PrioCase& param, std::ostream* os) {
    *os << param.name;
}

class PrioRules : public testing::TestWithParam<PrioCase> {};

TEST_P(PrioRules, OperationsGetTheirPriorities) {
    const PrioCase& param = GetParam();
    PrioPlan p;
    p.sim.settings().manualPrioArticle = false;
    param.setup(p);

    SetPrio(p.sim);

    for (const auto& [key, prio] : param.expected)
        EXPECT_NEAR(PrioOf(p.Operation(QString::fromLatin1(key))), prio, 1e-9) << key;
    for (const auto& [key, prio] : param.expected) {
        const TviewerSimAG& ag = *SimAGOf(p.Operation(QString::fromLatin1(key)));
        EXPECT_EQ(ag.usedPrio, ag.prio) << key << ": the priority it is taken with by default";
    }
    EXPECT_EQ(p.plan.data.decimalPlacesManualPrio, param.decimalPlaces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrioRules,
    testing::Values(
        PrioCase{"each following operation makes an operation more urgent by the complexity step",
                 [](PrioPlan& p) { p.sim.settings().complexSupplement = 0.2; },
                 {{"P-10", 45009.6}, {"P-20", 45009.8}, {"P-30", 45010}}},
        PrioCase{"the previous operation's offset is subtracted",
                 [](PrioPlan& p) {
                     p.sim.settings().complexSupplement = 0.2;
                     p.p20.SetTimingExtra(&TviewerDataAGTimingExtras::PrioIstVorherigerAG, 1);
                 },
                 {{"P-10", 45009.6}, {"P-20", 45008.8}, {"P-30", 45010}}},
        PrioCase{"distribution 1 divides the supplement by the operation count",
                 [](PrioPlan& p) {
                     p.sim.settings().manualPrioOrder = true;
                     p.sim.settings().PrioDistribution = 1;
                     p.p.prioZuschlag = 3;
                 },
                 {{"P-10", 45009}, {"P-20", 45009}, {"P-30", 45009}}},
        PrioCase{"distribution 2 weights it by the following operations",
                 [](PrioPlan& p) {
                     p.sim.settings().manualPrioOrder = true;
                     p.sim.settings().PrioDistribution = 2;
                     p.p.prioZuschlag = 3;
                 },
                 {{"P-10", 45007}, {"P-20", 45008.5}, {"P-30", 45010}}},
        PrioCase{"manual priorities as decimal places of the due day",
                 [](PrioPlan& p) {
                     p.plan.settings.config.simPrioManualPrioAsDecimalPlaces = true;
                     p.p.Liefertermin = 45000.75;
                     p.p.prioZuschlag = 12;
                     p.q.prioZuschlag = 250;
                 },
                 {{"P-10", 45000.012}, {"P-30", 45000.012}, {"Q-10", 45005.25}},
                 3},
        PrioCase{"as many decimal places as the largest manual priority has digits",
                 [](PrioPlan& p) {
                     p.plan.settings.config.simPrioManualPrioAsDecimalPlaces = true;
                     p.p.Liefertermin = 45000.75;
                     p.p.prioZuschlag = 12;
                     p.q.prioZuschlag = 1000;
                 },
                 {{"P-10", 45000.0012}, {"Q-10", 45005.1}},
                 4},
        PrioCase{"the article's supplement counts for primary orders with manualPrioArticle",
                 [](PrioPlan& p) {
                     p.sim.settings().manualPrioArticle = true;
                     p.item.prioZuschlag = 2;
                 },
                 {{"P-10", 45008}, {"P-30", 45008}, {"S-10", 45005}}},
        PrioCase{"and not without it",
                 [](PrioPlan& p) { p.item.prioZuschlag = 2; },
                 {{"P-10", 45010}, {"P-30", 45010}, {"S-10", 45005}}},
        // P's distribution reaches S first; Q's comes later with a smaller priority.
        PrioCase{"a shared sub-order takes the distribution of its more urgent upper order",
                 [](PrioPlan& p) { p.sim.settings().complexSupplement = 0.2; },
                 {{"S-10", 45004.8}, {"S-20", 45005}}},
        PrioCase{"and keeps it when the other comes later",
                 [](PrioPlan& p) {
                     p.sim.settings().complexSupplement = 0.2;
                     p.q.Liefertermin = 45015;
                 },
                 {{"S-10", 45009.4}, {"S-20", 45009.6}, {"Q-10", 45015}}},
        PrioCase{"manual model: an order without manual priority comes behind every other",
                 [](PrioPlan& p) {
                     p.plan.settings.config.simPrioModel = TviewerSimPrioModel::vsmOrderPrio;
                     p.p.prioZuschlag = 4;
                 },
                 {{"P-10", 4}, {"P-30", 4}, {"Q-10", NoManualPrio}}}));

// --- Both models on a network ---------------------------------------------------------------

// The customer order K needs the primary order P (P-10 -> P-20). P-10 needs the sub-order S1
// and the purchase E1; S1 needs the sub-order S2 and the purchase E2; E1, a purchase of two
// days, needs the sub-order S3. U stands alone, without due date or manual priority.
struct NetworkPlan {
    NetworkPlan() {
        plan.build.Supply(k, p);
        plan.build.Supply(p10, s1);
        plan.build.Supply(p10, e1);
        plan.build.Supply(s1_10, s2);
        plan.build.Supply(s1_10, e2);
        plan.build.Supply(e1, s3);
        p.isPrimaryOrder = p.hasCustomerOrder = true;
        u.isPrimaryOrder = true;
        k.Liefertermin = 45020;
        k.prioZuschlag = 1;
        p.Liefertermin = 45030;
        e1.Dauer = 2;
        p10.Resttage = 1;
        p20.Resttage = 0.5;
        sim.settings().manualPrioOrder = true;
        sim.settings().complexSupplement = 0.5;
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataKundenAuftrag& k = plan.build.CustomerOrder("K");
    TviewerDataAuftrag& p = plan.build.Order("P");
    TviewerDataAuftrag& s1 = plan.build.Order("S1");
    TviewerDataAuftrag& s2 = plan.build.Order("S2");
    TviewerDataAuftrag& s3 = plan.build.Order("S3");
    TviewerDataAuftrag& u = plan.build.Order("U");
    TviewerDataAG& p10 = plan.build.Operation("P-10", p, {&m1});
    TviewerDataAG& p20 = plan.build.Operation("P-20", p, {&m1});
    TviewerDataAG& s1_10 = plan.build.Operation("S1-10", s1, {&m1});
    TviewerDataAG& s1_20 = plan.build.Operation("S1-20", s1, {&m1});
    TviewerDataAG& s2_10 = plan.build.Operation("S2-10", s2, {&m1});
    TviewerDataAG& s3_10 = plan.build.Operation("S3-10", s3, {&m1});
    TviewerDataAG& u10 = plan.build.Operation("U-10", u, {&m1});
    TviewerDataBestellung& e1 = plan.build.Purchase("E1");
    TviewerDataBestellung& e2 = plan.build.Purchase("E2");
    TviewerSim sim{plan.data};

    // The manual model, with a manual priority for S1.
    void UseManualModel() {
        plan.settings.config.simPrioModel = TviewerSimPrioModel::vsmOrderPrio;
        s1.prioZuschlag = 5;
    }

    // Every operation's priority after the priority rules of the configured model.
    std::vector<double> Priorities() {
        SetPrio(sim);
        std::vector<double> prios;
        for (const TviewerDataAG* ag : {&p10, &p20, &s1_10, &s1_20, &s2_10, &s3_10, &u10})
            prios.push_back(PrioOf(*ag));
        return prios;
    }
};

// The due date is the customer order's, less its supplement: 45019. Each operation takes off
// its remaining work and the complexity steps of the operations after it; the first one's value
// goes down to the sub-orders, and through the purchase E1 less its duration.
const std::vector<double> LeadTimePrios = {45017.5, 45018.5, 45017, 45017.5, 45017, 45015.5, 0};

// P takes the customer order's priority, S1 has its own and passes it to S2; S3 gets P's through
// E1. U has none.
const std::vector<double> ManualPrios = {1, 1, 5, 5, 5, 1, NoManualPrio};

TEST(PrioNetwork, LeadTimeModelWalksDueDatesDownTheNetwork) {
    NetworkPlan n;
    EXPECT_EQ(n.Priorities(), LeadTimePrios);
}

TEST(PrioNetwork, ManualModelPassesPrioritiesDown) {
    NetworkPlan n;
    n.UseManualModel();
    EXPECT_EQ(n.Priorities(), ManualPrios);
}

TEST(PrioNetwork, ManualModelQueuesOperationsWithoutPriorityLast) {
    NetworkPlan n;
    n.UseManualModel();
    SetPrio(n.sim);
    TviewerSimResource& m1 = *SimResourceOf(n.m1);
    for (const TviewerDataAG* ag : {&n.u10, &n.p10, &n.s3_10}) {
        TviewerSimAG& simAG = *SimAGOf(*ag);
        m1.Queue.Enqueue(simAG, *simAG.requiredResources[0]);
    }
    EXPECT_EQ(m1.Queue.Positions[2]->AG, SimAGOf(n.u10));
}

// S2 needs P again: both walks end where they meet a process of their own path, and the
// priorities are those of the network without the cycle.
TEST(PrioNetwork, ARequirementCycleEndsTheWalk) {
    for (const bool manual : {false, true}) {
        NetworkPlan n;
        n.plan.build.Supply(n.s2_10, n.p);
        if (manual)
            n.UseManualModel();
        EXPECT_EQ(n.Priorities(), manual ? ManualPrios : LeadTimePrios);
    }
}

} // namespace

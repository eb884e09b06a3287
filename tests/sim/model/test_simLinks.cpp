// The links between the model and the data model, on both sides: a data entity freed while the
// model exists leaves a simulated object without it, and a model that is emptied leaves no
// data entity pointing into it. Run under AddressSanitizer, a link left behind is a failure.
#include "sim/simBuildPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

void FreeOperation(TviewerData& data, TviewerDataAG& ag) {
    data.Arbeitsgaenge->Delete(data.Arbeitsgaenge->IndexOf(&ag));
}

TEST(ModelLinks, AFreedOperationLeavesItsSimulatedOperation) {
    BuildPlan p;
    p.sim.BuildModel();
    TviewerSimAG* simAG = p.SimAG(p.a1_10);
    const int operations = p.sim.AGs.Count();

    FreeOperation(p.plan.data, p.a1_10);

    EXPECT_EQ(simAG->origProc, nullptr);
    EXPECT_EQ(simAG->origAG(), nullptr);
    p.sim.ResetModel(); // touches no freed operation
    p.sim.BuildModel();
    EXPECT_EQ(p.sim.AGs.Count(), operations - 1);
}

// The links between simulated operations follow the data operations' lists at a reset.
TEST(ModelLinks, AFreedOperationIsNoNeighbourAfterAReset) {
    BuildPlan p;
    p.sim.BuildModel();
    TviewerSimAG* coupled = p.SimAG(p.coupled);
    ASSERT_THAT(coupled->Predecessors(), ElementsAre(p.SimAG(p.a1_10)));

    FreeOperation(p.plan.data, p.a1_10);
    p.sim.ResetModel();

    EXPECT_THAT(coupled->Predecessors(), IsEmpty());
    EXPECT_EQ(coupled->DataPredecessorCount(), 0);
    EXPECT_THAT(coupled->Successors(), ElementsAre(p.SimAG(p.a2_30)));
}

TEST(ModelLinks, AFreedPlanLeavesTheModelWithoutEntities) {
    BuildPlan p;
    p.sim.BuildModel();

    p.plan.data.Clear();

    for (const TviewerSimOrder* order : p.sim.Orders)
        EXPECT_EQ(order->origProc, nullptr);
    for (const TviewerSimAGList* list : {&p.sim.AGs, &p.sim.SetupAGs})
        for (const TviewerSimAG* ag : *list)
            EXPECT_EQ(ag->origProc, nullptr);
    for (const TviewerSimProcess* process : p.sim.NonAGprocs)
        EXPECT_EQ(process->origProc, nullptr);
    for (const TviewerSimResource* resource : p.sim.Resources)
        EXPECT_EQ(resource->origResource, nullptr);
    p.sim.ResetModel(); // touches no freed entity; neither does freeing the model
}

TEST(ModelLinks, AnEmptiedModelLeavesNoLinkInTheData) {
    BuildPlan p;
    p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true;
    p.subPurchase.Beschaffungsstatus = 1;
    p.sim.BuildModel();
    ASSERT_NE(SimProcessOf(p.subPurchase), nullptr);

    p.sim.Clear();

    QList<TviewerDataProzess*> processes = p.plan.data.CreateAllProcList();
    processes.append(&p.subPurchase);
    for (const TviewerDataProzess* process : processes)
        EXPECT_EQ(process->ProcInSim, nullptr) << process->originalID.toStdString();
    for (const TviewerDataRessource* resource : *p.plan.data.Ressourcen)
        EXPECT_THAT(resource->RessourceInSim, IsEmpty());
    EXPECT_EQ(p.sim.Orders.Count() + p.sim.AGs.Count() + p.sim.SetupAGs.Count() +
                  p.sim.NonAGprocs.Count() + p.sim.Resources.Count(),
              0);
}

// A released model leaves in each data operation and order it simulated only a mark that says
// so; a data process outside the model, and a later build, see no mark.
TEST(ModelLinks, AReleasedModelLeavesWhatItSimulatedMarked) {
    BuildPlan p;
    p.empty.hideOrder = true;
    p.sim.BuildModel();
    QList<TviewerDataProzess*> processes = p.plan.data.CreateAllProcList();
    processes.append(&p.subPurchase);
    QList<const TviewerDataProzess*> orders;
    for (TviewerDataAuftrag* order : *p.plan.data.Auftraege) {
        processes.append(order);
        orders.append(order);
    }
    std::map<const TviewerDataProzess*, bool> simulated;
    for (const TviewerDataProzess* process : processes)
        simulated[process] = process->ProcInSim != nullptr;
    ASSERT_TRUE(simulated[&p.a1] && simulated[&p.coupled] && simulated[&p.purchase]);
    ASSERT_FALSE(simulated[&p.empty]);

    p.sim.ReleaseModel();

    EXPECT_EQ(p.sim.Orders.Count() + p.sim.AGs.Count() + p.sim.SetupAGs.Count() +
                  p.sim.NonAGprocs.Count() + p.sim.Resources.Count(),
              0);
    for (const TviewerDataRessource* resource : *p.plan.data.Ressourcen)
        EXPECT_THAT(resource->RessourceInSim, IsEmpty());
    for (const TviewerDataProzess* process : processes) {
        SCOPED_TRACE(process->originalID.toStdString());
        const bool marked = process->ProcInSim != nullptr;
        EXPECT_EQ(marked,
                  simulated[process] && (process->AsOperation() || orders.contains(process)));
        if (marked) {
            EXPECT_FALSE(process->ProcInSim->simFix());
            EXPECT_EQ(SimAGOf(*process), nullptr);
            EXPECT_EQ(SimOrderOf(*process), nullptr);
        }
    }

    p.empty.hideOrder = false;
    p.a2.hideOrder = true;
    p.sim.BuildModel();
    EXPECT_EQ(p.a2.ProcInSim, nullptr);
    EXPECT_EQ(p.empty.ProcInSim, p.SimOrder(p.empty));
    EXPECT_EQ(p.a1_10.ProcInSim, p.SimAG(p.a1_10));
}

} // namespace

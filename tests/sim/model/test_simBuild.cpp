// Building the simulation model from a plan: which orders, operations, other processes and
// resources it gets, how they are linked, and which resources may serve each requirement.
#include "sim/simBuildPlan.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Not;

namespace {

// Builds the simulation model from small data plans and compares the simulated objects with the
// data they came from. Most checks are rows of one table: prepare edits a newly made plan,
// BuildModel runs once, and check then looks up the simulated counterparts through the data
// entities. Whatever a row wants the build to see must therefore be set in prepare. The separate
// tests cover links in both directions, very long neighbour lists and the containers that hold
// requirements and order operations. The last fixture has a plan of its own and rebuilds the model
// to read which resources each requirement may take.
struct BuildCase {
    const char* name;
    std::function<void(BuildPlan&)> prepare;
    // Has to return void, because the ASSERT_ macros used in the checks leave the function with a
    // plain return.
    std::function<void(BuildPlan&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuildCase. Without it a failing case would be reported by the raw bytes of the struct.
void PrintTo(const BuildCase& buildCase, std::ostream* out) {
    *out << buildCase.name;
}

class ModelBuild : public testing::TestWithParam<BuildCase> {};

TEST_P(ModelBuild, BuildsThePlan) {
    BuildPlan p;
    GetParam().prepare(p);
    p.sim.BuildModel();
    GetParam().check(p);
}

const auto nothing = [](BuildPlan&) {};

const BuildCase buildCases[] = {
    {"an order without operations ends once and starts nothing", nothing,
     [](BuildPlan& p) {
         TviewerSimOrder* order = p.SimOrder(p.empty);
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->origOrder(), &p.empty);
         // The count is one even though both lists below are empty, so it cannot be read as the
         // number of operations in the order.
         EXPECT_EQ(order->lastAGcount, 1);
         EXPECT_THAT(order->firstAGs, IsEmpty());
         EXPECT_THAT(order->AGs, IsEmpty());
     }},
    {"a coupled operation is one simulated operation of both orders", nothing,
     [](BuildPlan& p) {
         TviewerSimAG* coupled = p.SimAG(p.coupled);
         ASSERT_NE(coupled, nullptr);
         EXPECT_THAT(coupled->OrderList(), ElementsAre(p.SimOrder(p.a1), p.SimOrder(p.a2)));
         EXPECT_EQ(coupled->Order(), p.SimOrder(p.a1));
         EXPECT_THAT(p.SimOrder(p.a1)->AGs, ElementsAre(p.SimAG(p.a1_10), coupled));
         // a2_30 is the successor of the coupled operation and still stands before it here, so the
         // position in this list says nothing about the sequence of work.
         EXPECT_THAT(p.SimOrder(p.a2)->AGs, ElementsAre(p.SimAG(p.a2_30), coupled))
             << "in the order of the data order's operations";
         // Both orders reach this operation. A build that added it once per order would list it
         // twice and simulate it twice.
         EXPECT_EQ(std::count(p.sim.AGs.begin(), p.sim.AGs.end(), coupled), 1);
         EXPECT_EQ(coupled->prio, 1) << "the position of the order that made it";
     }},
    {"a setup order has no simulated order, its operations are setup operations only", nothing,
     [](BuildPlan& p) {
         EXPECT_EQ(p.SimOrder(p.setupOrder), nullptr);
         TviewerSimAG* setup = p.SimAG(p.setup10);
         ASSERT_NE(setup, nullptr);
         // Setup operations are kept in a list of their own, so a loop over AGs alone misses them.
         // They also have no order to ask, but they still require their resource.
         EXPECT_EQ(std::count(p.sim.SetupAGs.begin(), p.sim.SetupAGs.end(), setup), 1);
         EXPECT_EQ(std::count(p.sim.AGs.begin(), p.sim.AGs.end(), setup), 0);
         EXPECT_THAT(setup->OrderList(), IsEmpty());
         EXPECT_EQ(setup->requiredResources.Count(), 1);
     }},
    {"frozen zone: the resource's own days, else the hours of the run",
     [](BuildPlan& p) { p.sim.settings().frozenHours = 36; },
     [](BuildPlan& p) {
         // M1 has no days of its own and gets 36 hours / 24 = 1.5 days. M2 keeps its own 2 days,
         // whatever the run asks for.
         EXPECT_DOUBLE_EQ(SimResourceOf(p.m1)->frozenDays, 1.5);
         EXPECT_DOUBLE_EQ(SimResourceOf(p.m2)->frozenDays, 2);
     }},
    {"a milestone is no sub-process, it holds the operation back to its latest date", nothing,
     [](BuildPlan& p) {
         TviewerSimAG* ag = p.SimAG(p.a1_10);
         // ElementsAre accepts no extra element, so a milestone linked as a sub-process would fail
         // here. It acts through the date checked below instead.
         EXPECT_THAT(ag->SubProcs(), ElementsAre(SimProcessOf(p.purchase)));
         EXPECT_THAT(SimProcessOf(p.purchase)->UpperProcs(), ElementsAre(ag));
         EXPECT_DOUBLE_EQ(ag->EarliestExeMilestone(), Day + 5);
     }},
    {"a subcontracted operation after another stays without the setting",
     [](BuildPlan& p) { p.subPurchase.Beschaffungsstatus = 1; },
     [](BuildPlan& p) {
         // The purchase is confirmed, but that is not enough: a3_10 comes before this operation
         // and the setting is off. The operation is simulated and its purchase is not.
         EXPECT_NE(p.SimAG(p.a3_20), nullptr);
         EXPECT_EQ(SimProcessOf(p.subPurchase), nullptr);
     }},
    {"a subcontracted operation with unconfirmed purchases stays under the setting",
     [](BuildPlan& p) { p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true; },
     [](BuildPlan& p) { EXPECT_NE(p.SimAG(p.a3_20), nullptr); }},
    {"the setting replaces a subcontracted operation with confirmed purchases",
     [](BuildPlan& p) {
         p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true;
         p.subPurchase.Beschaffungsstatus = 1;
         // A second confirmed purchase for the same operation, so that the check can tell whether
         // the successor takes over both or just the first. It becomes entry 1 of BestellungList.
         p.plan.build.SubcontractPurchase("E-L2", p.a3_20).Beschaffungsstatus = 1;
     },
     [](BuildPlan& p) {
         EXPECT_EQ(p.SimAG(p.a3_20), nullptr);
         TviewerSimProcess* supply = SimProcessOf(p.subPurchase);
         ASSERT_NE(supply, nullptr);
         EXPECT_EQ(p.sim.NonAGprocs.IndexOf(supply) >= 0, true);
         TviewerSimAG* successor = p.SimAG(p.a3_30);
         EXPECT_THAT(successor->SubProcs(),
                     ElementsAre(supply, SimProcessOf(*p.a3_20.BestellungList[1])));
         // The only predecessor of a3_30 was the replaced operation, so a3_30 is now a first
         // operation too and the order has two starting points.
         EXPECT_THAT(p.SimOrder(p.a3)->firstAGs, ElementsAre(p.SimAG(p.a3_10), successor));
         EXPECT_THAT(p.SimOrder(p.a3)->AGs, ElementsAre(p.SimAG(p.a3_10), successor));
     }},
    {"a replaced last operation hands its purchase to what its order supplies",
     [](BuildPlan& p) {
         p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true;
         p.subPurchase.Beschaffungsstatus = 1;
         // Leaves a3_20 without a successor that could take over its purchase. The purchase then
         // has to go to whatever the whole order supplies: here an order without operations and a
         // single operation.
         p.a3_20.RemoveSuccessor(&p.a3_30);
         p.plan.build.Supply(p.empty, p.a3);
         p.plan.build.Supply(p.a1_10, p.a3);
     },
     [](BuildPlan& p) {
         TviewerSimProcess* supply = SimProcessOf(p.subPurchase);
         // This order has no operation to pass the purchase to, so it holds the purchase itself.
         // Order a1 gets it through a1_10 and must not hold it a second time.
         EXPECT_THAT(p.SimOrder(p.empty)->SubProcs(), Contains(supply));
         EXPECT_THAT(p.SimAG(p.a1_10)->SubProcs(), Contains(supply));
         EXPECT_THAT(p.SimOrder(p.a1)->SubProcs(), Not(Contains(supply)))
             << "an order with operations is supplied through them";
         // The data still has a3_20 after this operation, but that one is not simulated, so a3_10
         // counts as last in the simulation.
         EXPECT_TRUE(p.SimAG(p.a3_10)->lastAGinSim);
     }},
    {"neighbours are the simulated operations of the data lists, coupled ones once", nothing,
     [](BuildPlan& p) {
         TviewerSimAG& coupled = *p.SimAG(p.coupled);
         EXPECT_THAT(coupled.Predecessors(), ElementsAre(p.SimAG(p.a1_10)));
         EXPECT_THAT(coupled.Successors(), ElementsAre(p.SimAG(p.a2_30)));
         // One entry, although the coupled operation belongs to two orders.
         EXPECT_THAT(p.SimAG(p.a1_10)->Successors(), ElementsAre(&coupled));
         EXPECT_THAT(p.SimAG(p.a1_10)->Predecessors(), IsEmpty());
         EXPECT_THAT(p.SimAG(p.a3_20)->Predecessors(), ElementsAre(p.SimAG(p.a3_10)));
         EXPECT_THAT(p.SimAG(p.a3_20)->Successors(), ElementsAre(p.SimAG(p.a3_30)));
         EXPECT_EQ(p.SimAG(p.a3_20)->DataPredecessorCount(), 1);
         EXPECT_EQ(p.SimAG(p.a3_20)->DataSuccessorCount(), 1);
     }},
    {"the data's neighbours are counted as none, one or more",
     [](BuildPlan& p) {
         p.plan.build.Chain(p.a1_10, p.a3_30);
         p.plan.build.Chain(p.a2_30, p.a3_30);
     },
     [](BuildPlan& p) {
         const TviewerSimAG& joined = *p.SimAG(p.a3_30);
         // The count stops at MaxDataNeighbours, so it must not be used as the length of the
         // neighbour list, which holds all three below.
         EXPECT_EQ(joined.DataPredecessorCount(), TviewerSimAG::MaxDataNeighbours)
             << "three data predecessors";
         // The sequence is that of the data links: a3_20 comes from the plan itself, the other two
         // from the Chain calls in prepare, in that order.
         EXPECT_THAT(joined.Predecessors(),
                     ElementsAre(p.SimAG(p.a3_20), p.SimAG(p.a1_10), p.SimAG(p.a2_30)))
             << "every simulated one is linked";
         EXPECT_EQ(p.SimAG(p.a1_10)->DataSuccessorCount(), 2);
     }},
    {"a replaced operation is no neighbour, but the data's counts keep it",
     [](BuildPlan& p) {
         p.plan.settings.config.simFixSubcontractWithPurchaseOrder = true;
         p.subPurchase.Beschaffungsstatus = 1;
     },
     [](BuildPlan& p) {
         const TviewerSimAG& before = *p.SimAG(p.a3_10);
         const TviewerSimAG& after = *p.SimAG(p.a3_30);
         EXPECT_THAT(before.Successors(), IsEmpty());
         // An empty Successors list does not mean that the data has no successor. This count is
         // what tells the two situations apart.
         EXPECT_EQ(before.DataSuccessorCount(), 1);
         EXPECT_THAT(after.Predecessors(), IsEmpty());
         EXPECT_EQ(after.DataPredecessorCount(), 1);
     }},
    {"a subcontracted operation with nothing before it is replaced without the setting",
     [](BuildPlan& p) { p.a3_10.RemoveSuccessor(&p.a3_20); },
     [](BuildPlan& p) {
         // The setting is off and the purchase unconfirmed, yet the operation is replaced, because
         // nothing in the data comes before it any more.
         EXPECT_EQ(p.SimAG(p.a3_20), nullptr);
         EXPECT_THAT(p.SimAG(p.a3_30)->SubProcs(), ElementsAre(SimProcessOf(p.subPurchase)));
     }},
    {"a hidden order is left out with its operations", [](BuildPlan& p) { p.a3.hideOrder = true; },
     [](BuildPlan& p) {
         EXPECT_EQ(p.SimOrder(p.a3), nullptr);
         EXPECT_EQ(p.SimAG(p.a3_10), nullptr);
     }},
    {"an arrange run builds the arranged resources and the orders connected to them",
     [](BuildPlan& p) {
         p.sim.ArrangeMode = true;
         p.sim.ArrangeResList = {&p.m2};
     },
     [](BuildPlan& p) {
         EXPECT_EQ(SimResourceOf(p.m1), nullptr);
         ASSERT_NE(SimResourceOf(p.m2), nullptr);
         // Takes the place of the 2 days M2 has of its own, which an ordinary run would keep.
         EXPECT_DOUBLE_EQ(SimResourceOf(p.m2)->frozenDays, 36500);
         EXPECT_EQ(p.SimOrder(p.empty), nullptr);
         EXPECT_NE(p.SimOrder(p.a3), nullptr);
         // In an arrange run an operation can thus end up with no requirement at all, so code that
         // reads the first one must check the count.
         EXPECT_EQ(p.SimAG(p.a3_10)->requiredResources.Count(), 0)
             << "M1 has no simulated resource: the requirement is dropped";
     }},
    {"groups without a start order cancel the build when the settings ask",
     [](BuildPlan& p) {
         p.plan.data.useGroupForSetupOpt = true;
         p.plan.settings.config.simSetupOptCancelNoStartOrder = true;
         // Two operations of different orders share one group, and neither order is marked as a
         // start order.
         p.a1_10.EditLinkKeys().groupID = p.a3_10.EditLinkKeys().groupID = "G";
     },
     [](BuildPlan& p) {
         EXPECT_EQ(p.sim.fCancelReason, TviewerSimCancelReason::vscGroupNoStartOrder);
         // The group has already been created in the data when the build is cancelled, while the
         // model itself stays empty.
         EXPECT_EQ(p.plan.data.Gruppen->Count(), 1);
         EXPECT_EQ(p.sim.Orders.Count() + p.sim.AGs.Count() + p.sim.Resources.Count(), 0);
     }},
    {"a group with a start order builds, its members need their main resource only",
     [](BuildPlan& p) {
         p.plan.data.useGroupForSetupOpt = true;
         p.plan.settings.config.simSetupOptCancelNoStartOrder = true;
         p.a1_10.EditLinkKeys().groupID = p.a3_10.EditLinkKeys().groupID = "G";
         p.a1_10.AddResource(p.m2);
         // One start order is enough for the group; the order of the other member, a1, is not
         // marked.
         p.a3.setupoptStartOrder = true;
     },
     [](BuildPlan& p) {
         EXPECT_EQ(p.sim.fCancelReason, TviewerSimCancelReason::vscNone);
         // The operation has M1 and the added M2, so without the group rule there would be two
         // requirements.
         EXPECT_EQ(p.SimAG(p.a1_10)->requiredResources.Count(), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ModelBuild, testing::ValuesIn(buildCases));

// Every data entity of the model points to its simulated counterpart and back.
TEST(ModelBuild, LinksEveryCounterpartBothWays) {
    BuildPlan p;
    p.sim.BuildModel();

    for (const TviewerSimOrder* order : p.sim.Orders)
        EXPECT_EQ(order->origProc->ProcInSim, order);
    // Both lists are needed, since setup operations are not part of AGs.
    for (const TviewerSimAGList* list : {&p.sim.AGs, &p.sim.SetupAGs})
        for (const TviewerSimAG* ag : *list)
            EXPECT_EQ(ag->origProc->ProcInSim, ag);
    for (const TviewerSimProcess* process : p.sim.NonAGprocs)
        EXPECT_EQ(process->origProc->ProcInSim, process);
    for (TviewerSimResource* resource : p.sim.Resources)
        EXPECT_THAT(resource->origResource->RessourceInSim, ElementsAre(resource));
    // These are a1_10, the coupled operation once, a2_30, a3_10, a3_20 and a3_30. The setup
    // operation is not among them.
    EXPECT_EQ(p.sim.AGs.Count(), 6);
    // The subcontracted operation a3_20 is simulated itself here, so its own purchase is not one
    // of the three.
    EXPECT_EQ(p.sim.NonAGprocs.Count(), 3) << "the purchases; the subcontracting one is kept";
}

// An operation keeps its neighbour counts in 16 bits; one with more neighbours keeps them all.
TEST(ModelBuild, AnOperationWithTensOfThousandsOfPredecessorsKeepsThemAll) {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& assembly = plan.build.Operation("A1-END", order, {&machine});
    // 0x10000 is 65536, one more than 16 bits can hold. A count that wrapped round would come out
    // as 0 and lose every predecessor.
    constexpr int count = 0x10000;
    for (int index = 0; index < count; ++index)
        plan.build.Chain(plan.build.Operation(QString::number(index), order, {&machine}),
                         assembly);
    TviewerSim sim{plan.data};
    sim.BuildModel();

    const TviewerSimAG& joined = *SimAGOf(assembly);
    ASSERT_EQ(joined.Predecessors().size(), std::size_t{count});
    // Checking the last entry, with the ID 65535, shows that the end of the list is intact and not
    // just its length.
    EXPECT_EQ(joined.Predecessors().back()->origAG()->originalID, QString::number(count - 1));
    EXPECT_THAT(joined.Successors(), IsEmpty());
    EXPECT_THAT(SimAGOf(*order.AGs().last())->Successors(), ElementsAre(&joined));
}

// Requirements keep their addresses and order while more are added; a cleared list starts anew.
TEST(ModelBuild, RequirementsKeepTheirPlaceAsMoreAreAdded) {
    BuildPlan p;
    p.sim.BuildModel();
    TviewerSimAG& ag = *p.SimAG(p.a1_10);
    ag.requiredResources.Clear();
    std::vector<TviewerSimRequiredResource*> added;
    // The pointers are collected while the list grows. If adding an entry moved the earlier ones,
    // the comparison below would find different addresses.
    for (int count = 0; count < 5; ++count)
        added.push_back(ag.requiredResources.Add());

    EXPECT_THAT(std::vector(ag.requiredResources.begin(), ag.requiredResources.end()),
                ElementsAreArray(added));
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(ag.requiredResources[index], added[static_cast<std::size_t>(index)]);
    // Five entries have the indexes 0 to 4, so 5 is the first one outside and must throw.
    EXPECT_THROW(ag.requiredResources[5], std::out_of_range);
    ag.requiredResources.Clear();
    EXPECT_TRUE(ag.requiredResources.IsEmpty());
    TviewerSimRequiredResource* again = ag.requiredResources.Add();
    EXPECT_EQ(ag.requiredResources[0], again);
    EXPECT_EQ(ag.requiredResources.Count(), 1);
}

// The orders' operations lie side by side in one block that must not move: an order's list
// grows only at the block's end, and never past the room made for it.
TEST(ModelBuild, OrderOperationsGrowOnlyAtTheEndOfTheirBlock) {
    BuildPlan p;
    p.sim.BuildModel();
    TviewerSimAG* ag = p.SimAG(p.a1_10);
    TviewerSimOrderAGTable table;
    // Room for three entries shared by all lists: two go to the first list and one to the second,
    // which fills the block.
    table.Reset(3);
    TviewerSimOrderAGs first;
    TviewerSimOrderAGs second;
    table.Append(first, ag);
    table.Append(first, ag);
    // The second list starts right behind the first. From here on the first cannot grow, as its
    // next place belongs to the second.
    table.Append(second, ag);

    EXPECT_THROW(table.Append(first, ag), std::logic_error) << "not the last list";
    EXPECT_THROW(table.Append(second, ag), std::logic_error) << "no room left";
    // A refused Append leaves both lists as they were.
    EXPECT_THAT(first, ElementsAre(ag, ag));
    EXPECT_THAT(second, ElementsAre(ag));
    EXPECT_EQ(second.value(1), nullptr);
}

// --- Possible resources -------------------------------------------------------------------

// The resources that may serve the requirements of one operation on M1, by its rule for
// changing resources and the resources' groups:
//   G   a work centre with the members M1, M2 and M3 (not allocated by the simulation)
//   W   a work centre with the members W1 and W2
//   M4, M5, M6  alternatives; T a tool
class PossibleResources : public testing::Test {
protected:
    PossibleResources() {
        for (TviewerDataRessource* member : {&m1, &m2, &m3})
            member->SetUpperRes(&g);
        g.ResType = TviewerResourceType::vrtWorkCenter;
        // Keeps M3 out of every expected result below, although it is a member of G like M1 and
        // M2.
        m3.dontAllocInSim = true;
        for (TviewerDataRessource* member : {&w1, &w2})
            member->SetUpperRes(&w);
        w.ResType = TviewerResourceType::vrtWorkCenter;
    }

    // The keys of the possible resources of each requirement, a requirement per entry.
    QStringList Possible(bool ignoreGroups = false) {
        sim.settings().ignoreGroups = ignoreGroups;
        // Each call builds again from the data as it stands now, so a test can change a flag and
        // call Possible once more on the same simulation.
        sim.BuildModel();
        QStringList requirements;
        for (const TviewerSimRequiredResource* requirement : SimAGOf(ag)->requiredResources) {
            QStringList keys;
            for (const TviewerSimResource* resource : requirement->possibleResources)
                keys.append(resource->origResource->originalID);
            // One string per requirement, so "M1 M4", "T" means two requirements, the first with
            // two choices.
            requirements.append(keys.join(u' '));
        }
        return requirements;
    }

    // Adds one combination to the operation's list, which takes ownership of it. The main resource
    // goes first and the further ones after it, as in {M4, T}.
    TviewerDataAltRes& Combination(QList<TviewerDataRessource*> resources,
                                   bool manualOnly = false) {
        auto combination = std::make_unique<TviewerDataAltRes>();
        combination->Resources = std::move(resources);
        combination->manualOnly = manualOnly;
        return *ag.alternativeRes()->Add(std::move(combination));
    }

    // Switches the operation from group members to its list of alternatives. Entries already in
    // the list stay, so a test that wants new ones clears them itself.
    void UseAltList(bool setByResAltData) {
        ag.allowChangeResource = TviewerChangeResource::vcrAltResList;
        ag.alternativeRes()->setByResAltData = setByResAltData;
    }

    // The order of these members matters. The references are initialised from plan.build, so plan
    // comes first; sim is last and is therefore destroyed before the data it was built from.
    PlanFixture plan;
    TviewerDataRessource& g = plan.build.Resource("G");
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataRessource& m3 = plan.build.Resource("M3");
    TviewerDataRessource& m4 = plan.build.Resource("M4");
    TviewerDataRessource& m5 = plan.build.Resource("M5");
    TviewerDataRessource& m6 = plan.build.Resource("M6");
    TviewerDataRessource& t = plan.build.Resource("T");
    TviewerDataRessource& w = plan.build.Resource("W");
    TviewerDataRessource& w1 = plan.build.Resource("W1");
    TviewerDataRessource& w2 = plan.build.Resource("W2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m1});
    TviewerSim sim{plan.data};
};

TEST_F(PossibleResources, GroupMembersUnlessTheOperationKeepsItsResource) {
    EXPECT_THAT(Possible(), ElementsAre("M1 M2")) << "members the simulation may allocate";
    EXPECT_THAT(Possible(true), ElementsAre("M1")) << "groups ignored";

    g.allowChangeBySim = false;
    EXPECT_THAT(Possible(), ElementsAre("M1")) << "the group lets no operation change";
    // Each flag is put back before the next one is set, so that every result has a single cause.
    g.allowChangeBySim = true;

    g.keepAGafterSim = true;
    EXPECT_THAT(Possible(), ElementsAre("M1")) << "the group keeps its operations";
    g.keepAGafterSim = false;

    ag.allowChangeResource = TviewerChangeResource::vcrNever;
    EXPECT_THAT(Possible(), ElementsAre("M1"));
}

// Requirements that may take the same resources share one list; one that may take its own
// resource alone shares the resource's.
TEST_F(PossibleResources, EqualChoicesAreShared) {
    TviewerDataAG& same = plan.build.Operation("A1-20", order, {&m1});
    TviewerDataAG& own = plan.build.Operation("A1-30", order, {&m4});
    sim.BuildModel();
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // addresses compared below would not be those of the model's lists.
    const auto choiceOf = [](const TviewerDataAG& operation) -> const QList<TviewerSimResource*>& {
        return SimAGOf(operation)->requiredResources[0]->possibleResources;
    };

    EXPECT_THAT(choiceOf(ag), ElementsAre(SimResourceOf(m1), SimResourceOf(m2)));
    // Compares addresses, not contents: a change made through one requirement's list would show in
    // the other's.
    EXPECT_EQ(&choiceOf(same), &choiceOf(ag));
    EXPECT_EQ(&choiceOf(own), &SimResourceOf(m4)->alone.List());
    sim.Clear();
    EXPECT_EQ(SimAGOf(ag), nullptr);
}

TEST_F(PossibleResources, AnOperationOnAWorkCentreMayTakeItsMembers) {
    ag.ReplaceAllResources({&w}, {.settings = *Config});
    ASSERT_EQ(ag.MainResource(), &w);
    // The work centre itself is not among the choices, just its members.
    EXPECT_THAT(Possible(), ElementsAre("W1 W2"));
}

TEST_F(PossibleResources, AlternativeListOfTheResourceData) {
    UseAltList(true);
    Combination({&m4});
    Combination({&m5}, true);
    Combination({&m1});
    // The sequence is that of the list, so the operation's present resource M1 does not move to
    // the front. M2 is missing although it is in M1's group: the list replaces the group here.
    EXPECT_THAT(Possible(), ElementsAre("M4 M1")) << "main resources, manual-only ones left out";

    UseAltList(true);
    ag.alternativeRes()->Clear();
    Combination({&m4}, true);
    // The fallback is M1 alone and does not reopen the group, or M2 would appear as well.
    EXPECT_THAT(Possible(), ElementsAre("M1")) << "only manual choices: keeps its resource";
}

TEST_F(PossibleResources, OwnAlternativeListOfTheOperation) {
    UseAltList(false);
    ag.AddResource(t);
    Combination({&m1, &t});
    Combination({&m4, &t});
    Combination({&m5, &t}, true);
    // Has no T, so M6 cannot serve as main resource while the operation also needs the tool.
    Combination({&m6, &m2});
    // The main resources that complete the further resource T; the tool may take T's group.
    EXPECT_THAT(Possible(), ElementsAre("M1 M4", "T"));

    ag.alternativeRes()->Clear();
    Combination({&m1, &t}, true);
    Combination({&m4, &t});
    // M4 with T is open to the simulation, but it is not offered: the operation now stands on M1
    // with T, and a manual-only combination holds it there.
    EXPECT_THAT(Possible(), ElementsAre("M1", "T")) << "the current combination is manual only";
}

} // namespace

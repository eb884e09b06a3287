// Operations joining and leaving the allocation lists of their resources in bulk.
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// Copies the list in its own iteration order, so the comparisons below check the order of the
// entries as well as their membership.
Ops Listed(const TviewerDataRessource& resource) {
    return Ops(resource.AllocatedAGs().cbegin(), resource.AllocatedAGs().cend());
}

TEST(AllocationListsInBulk, EachOperationOncePerResourceItUsesAndLeavingKeepsTheOthers) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1, &m2});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m2});
    a.JoinAllocationList(m1);

    // b is passed twice, and a is on M1's list already. Neither may be entered a second time.
    TviewerDataAG::JoinAllocationLists({&b, &a, &c, &b});

    EXPECT_EQ(Listed(m1), (Ops{&a, &b})) << "a listed before stays first, b once";
    EXPECT_EQ(Listed(m2), (Ops{&b, &c}));

    // c is not passed. It must survive on M2 when b goes, while M1 loses both of its entries.
    TviewerDataAG::LeaveAllocationLists({&b, &a});

    EXPECT_TRUE(Listed(m1).empty());
    EXPECT_EQ(Listed(m2), Ops{&c});
}

} // namespace

// Links with quantities in one list: the two columns stay paired through every removal, and
// they read as the parallel lists they replace.
#include "data/base/quantityLinks.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LinkTarget {
    int key = 0;
};

// The tests compare addresses and do not read key, so the three objects only have to be distinct
// and outlive the lists that point to them.
LinkTarget targetA{1}, targetB{2}, targetC{3};

// targetA stands at 0 and 2 with the different quantities 1 and 3. That separates removing the
// first match from removing all, and since no quantity occurs twice, a column that shifts without
// the other shows at once.
TviewerQuantityLinks<LinkTarget> FourLinks() {
    TviewerQuantityLinks<LinkTarget> links;
    links.Append(&targetA, 1);
    links.Append(&targetB, 2);
    links.Append(&targetA, 3);
    links.Append(&targetC, 4);
    return links;
}

TEST(QuantityLinks, RemovalsKeepEachTargetWithItsQuantity) {
    TviewerQuantityLinks<LinkTarget> first = FourLinks();
    EXPECT_TRUE(first.RemoveFirst(&targetA));
    EXPECT_THAT(first.Targets(), ElementsAre(&targetB, &targetA, &targetC));
    EXPECT_THAT(first.Quantities(), ElementsAre(2, 3, 4));
    // nullptr was not appended, so nothing matches, and the return value reports that nothing was
    // removed.
    EXPECT_FALSE(first.RemoveFirst(nullptr));

    TviewerQuantityLinks<LinkTarget> all = FourLinks();
    all.RemoveAll(&targetA);
    EXPECT_THAT(all.Targets(), ElementsAre(&targetB, &targetC));
    EXPECT_THAT(all.Quantities(), ElementsAre(2, 4));

    TviewerQuantityLinks<LinkTarget> taken = FourLinks();
    EXPECT_EQ(taken.TakeAt(1), &targetB);
    // The index has to be looked up after TakeAt(1), which moved targetC from 3 to 2. QuantityAt
    // gives write access in place: 4 + 10 = 14.
    taken.QuantityAt(taken.IndexOf(&targetC)) += 10;
    EXPECT_THAT(taken.Targets(), ElementsAre(&targetA, &targetA, &targetC));
    EXPECT_THAT(taken.Quantities(), ElementsAre(1, 3, 14));
}

TEST(QuantityLinks, ColumnsReadAsLists) {
    const TviewerQuantityLinks<LinkTarget> links = FourLinks();
    const auto targets = links.Targets();
    EXPECT_EQ(targets.indexOf(&targetA), 0);
    // A pointer to const can be searched for although the list holds pointers to non-const.
    EXPECT_EQ(targets.indexOf(static_cast<const LinkTarget*>(&targetC)), 3);
    EXPECT_FALSE(targets.contains(nullptr));
    EXPECT_EQ(targets.first(), &targetA);
    EXPECT_EQ(targets.last(), &targetC);
    EXPECT_EQ(links.Quantities().value(3), 4);
    EXPECT_EQ(links.Quantities().value(4), 0) << "outside the list, as QList::value";
    EXPECT_EQ(links.Quantities().value(-1), 0);
    EXPECT_EQ(targets.ToList(), (QList<LinkTarget*>{&targetA, &targetB, &targetA, &targetC}));
    EXPECT_EQ(std::count(targets.begin(), targets.end(), &targetA), 2);
    EXPECT_EQ(targets.end() - targets.begin(), 4);

    const TviewerQuantityLinks<LinkTarget> none;
    EXPECT_THAT(none.Targets(), IsEmpty());
    EXPECT_EQ(none.Targets().begin(), none.Targets().end());
}

} // namespace

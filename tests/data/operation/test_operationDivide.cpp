// Dividing an operation into parts and uniting them again: shares of quantity and processing
// time, the parts' places in orders, resources and links, one-level divisions and copies.
#include "support/calendarWeek.h"
#include "support/entityKeys.h"
#include "support/orderChain.h"
#include "support/planBuilder.h"
#include "support/recordingChartDivision.h"

#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <span>

namespace {

// The order chain on M1; b has 100 pieces, 1 h setup and 10 h processing from Tuesday 08:00.
struct DividePlan : OrderChain {
    // PreparePositionList comes last because the positions and the end are worked out from the
    // quantity, setup, processing time and start set above it. A test that changes one of these
    // fields later has to call it again, as the one about the longer operation does.
    DividePlan() {
        b.menge = b.offeneMenge = 100;
        b.t_r = b.t_r_original = Hours(1);
        b.t_e = Hours(10);
        b.StartIst = At(1, 8);
        b.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    }

    // Parts carry the originalID of the operation they come from, so that ID could not tell them
    // apart. An operation with an upperAG is therefore named by its subID, "p0", "p1", while an
    // undivided one keeps its own ID. The order of the given list is kept, so comparing keys also
    // checks places.
    QStringList Keys(std::span<TviewerDataAG* const> operations) const {
        QStringList keys;
        for (const TviewerDataAG* operation : operations)
            keys.append(operation->upperAG() ? QStringLiteral("p%1").arg(operation->subID())
                                             : operation->originalID);
        return keys;
    }
};

// percent is the share of the first part. quantities holds the expected result per part and adds
// up to 100, the quantity of b, so each entry can also be read as a percentage of the processing
// time.
struct DivideCase {
    int parts;
    double percent;
    QList<double> quantities;
};

class OperationDivideTest : public testing::TestWithParam<DivideCase> {};

TEST_P(OperationDivideTest, PartsShareTheWholeAndUniteRestoresTheOperation) {
    const DivideCase& param = GetParam();
    DividePlan p;
    // Kept before dividing, as it is both the expected start of the first part and the start that
    // b must have again after uniting.
    const TDateTime start = p.b.StartIst;

    TviewerDataAG* first = p.b.Divide(param.parts, false, param.percent, *Config);

    ASSERT_NE(first, nullptr);
    // An assertion that stops the test, because the loop below reads Item(index) for every
    // expected part.
    ASSERT_EQ(p.b.SubAGlist()->Count(), param.parts);
    QStringList partKeys;
    double quantity = 0;
    double processing = 0;
    TDateTime partStart = start;
    // Walks the parts in list order and carries each end over as the next expected start. For the
    // case 30/70 the processing times must be 3 h and 7 h, and the second part must start where
    // the first one ends.
    for (int index = 0; index < param.parts; ++index) {
        const TviewerDataAG* part = p.b.SubAGlist()->Item(index);
        EXPECT_NEAR(part->menge, param.quantities[index], 1e-9) << index;
        EXPECT_EQ(part->offeneMenge, part->menge);
        EXPECT_NEAR(part->t_e, Hours(10) * param.quantities[index] / 100, OneMillisecond) << index;
        EXPECT_NEAR(part->StartIst, partStart, OneMillisecond) << "the parts follow one another";
        EXPECT_EQ(part->originalID, QStringLiteral("b"));
        partStart = part->resultEndTime;
        quantity += part->menge;
        processing += part->t_e;
        // The key is built from the loop index, not from the part, so the comparisons below also
        // require each subID to equal the part's place in the list.
        partKeys.append(QStringLiteral("p%1").arg(index));
    }
    EXPECT_EQ(first, p.b.SubAGlist()->Item(0));
    EXPECT_NEAR(quantity, 100, 1e-9);
    EXPECT_NEAR(processing, Hours(10), OneMillisecond);
    // In the order the parts take the place of b between a and c, while the resource lists them
    // behind a and c. The two lists are therefore compared with different sequences, and after
    // uniting b stands last on M1 as well.
    EXPECT_EQ(p.Keys(p.order.AGs()), QStringList{"a"} + partKeys + QStringList{"c"});
    EXPECT_EQ(p.Keys(p.m1.AGs()), QStringList({"a", "c"}) + partKeys);
    EXPECT_EQ(p.Keys(p.a.succAGList()), partKeys);
    EXPECT_EQ(p.Keys(p.c.predAGList()), partKeys);
    // The neighbours now link to the parts. If b kept its own links, it would name a and c while
    // neither names b.
    EXPECT_TRUE(p.b.predAGList().isEmpty() && p.b.succAGList().isEmpty()) << "no one-sided links";
    EXPECT_TRUE(p.b.agfIsDivided);

    p.b.Unite(false, nullptr, nullptr, *Config);

    // Uniting empties the list but leaves it in place, unlike an operation that was not divided
    // yet, whose SubAGlist() is null.
    EXPECT_TRUE(p.b.SubAGlist()->IsEmpty());
    EXPECT_EQ(p.Keys(p.order.AGs()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(p.Keys(p.m1.AGs()), QStringList({"a", "c", "b"}));
    EXPECT_EQ(p.Keys(p.a.succAGList()), QStringList{"b"});
    EXPECT_EQ(p.Keys(p.c.predAGList()), QStringList{"b"});
    EXPECT_EQ(p.b.menge, 100);
    EXPECT_NEAR(p.b.t_e, Hours(10), OneMillisecond);
    EXPECT_NEAR(p.b.StartIst, start, OneMillisecond);
    EXPECT_FALSE(p.b.agfIsDivided);
    // The number of parts outlives the uniting, although agfIsDivided is already reset.
    EXPECT_EQ(p.b.Seldom().agfOldPartCount, param.parts);
}

// With three parts and 30 % the remaining 70 pieces are halved into 35 and 35. A first share of 0
// or 100 % gives no usable split, as some part would get nothing, and leads to equal shares: 50/50
// for two parts, 25 each for four.
INSTANTIATE_TEST_SUITE_P(Shares, OperationDivideTest,
                         testing::Values(DivideCase{2, 30, {30, 70}}, DivideCase{2, 0, {50, 50}},
                                         DivideCase{4, 0, {25, 25, 25, 25}},
                                         // the rest is shared equally: the whole stays 100 %
                                         DivideCase{3, 30, {30, 35, 35}},
                                         DivideCase{2, 100, {50, 50}}));

TEST(OperationDivide, FewerThanTwoPartsChangeNothing) {
    DividePlan p;
    EXPECT_EQ(p.b.Divide(1, false, 50, *Config), nullptr);
    EXPECT_EQ(p.b.SubAGlist(), nullptr) << "no parts list made";
    EXPECT_FALSE(p.b.agfIsDivided);
    // Uniting an operation without parts must do nothing; a count of 0 shows that no earlier
    // division is pretended.
    p.b.Unite(false, nullptr, nullptr, *Config);
    EXPECT_EQ(p.b.Seldom().agfOldPartCount, 0);
}

// Parts do not nest. Dividing the second part, 60 pieces, at 50 % replaces it by two parts of 30
// in the same list, so b ends up with 40, 30 and 30, numbered 0 to 2 and all with b as upperAG.
// The pointer to the divided part must not be used afterwards, since that part is freed.
TEST(OperationDivide, DividingAPartAddsItsPartsToTheDividedOperation) {
    DividePlan p;
    p.b.DivideTwoParts(40, false, *Config);
    TviewerDataAG* second = p.b.SubAGlist()->Item(1);

    TviewerDataAG* first = second->Divide(2, false, 50, *Config);

    ASSERT_EQ(p.b.SubAGlist()->Count(), 3);
    EXPECT_EQ(first, p.b.SubAGlist()->Item(1));
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(p.b.SubAGlist()->Item(index)->subID(), index);
        EXPECT_EQ(p.b.SubAGlist()->Item(index)->upperAG(), &p.b);
    }
    EXPECT_EQ(p.b.SubAGlist()->Item(2)->menge, 30);
    EXPECT_EQ(p.Keys(p.order.AGs()), QStringList({"a", "p0", "p1", "p2", "c"}));
    EXPECT_EQ(p.Keys(p.c.predAGList()), QStringList({"p0", "p1", "p2"}));

    // One call undoes both divisions, because all three parts hang directly on b.
    p.b.Unite(false, nullptr, nullptr, *Config);
    EXPECT_EQ(p.Keys(p.order.AGs()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(p.Keys(p.m1.AGs()), QStringList({"a", "c", "b"}));
}

// The parts of an operation that two orders list stand in both and name both, so that freeing
// them leaves neither order pointing at them (AddressSanitizer checks the reads).
TEST(OperationDivide, PartsOfAnOperationOfTwoOrdersNameBoth) {
    DividePlan p;
    TviewerDataAuftrag& other = p.plan.build.Order(QStringLiteral("A2"));
    // A2 has no operations of its own, so its list shows just what becomes of b: the two parts
    // after dividing and b alone after uniting.
    p.b.JoinOrder(other);

    p.b.DivideTwoParts(50, false, *Config);

    for (const TviewerDataAG* part : *p.b.SubAGlist())
        EXPECT_THAT(part->AuftragList(), testing::ElementsAre(&p.order, &other));
    EXPECT_EQ(p.Keys(other.AGs()), QStringList({"p0", "p1"}));
    p.b.Unite(false, nullptr, nullptr, *Config);
    EXPECT_EQ(p.Keys(other.AGs()), QStringList({"b"}));
}

TEST(OperationDivide, CopyCarriesPlanningFieldsAndSuppliers) {
    DividePlan p;
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("B1"));
    p.plan.build.Supply(p.b, purchase, 5);
    p.b.EditSeldom().Kupplungsnr = QStringLiteral("K7");
    p.b.EditSeldom().originalMaschineID = QStringLiteral("M-fix");

    // An operation that was not divided yet can have a null SubAGlist(). Parts() is called first
    // so that the Owner check below compares with a list.
    p.b.Parts();
    // The test holds the copy in a unique_ptr although its Owner already names the parts list of
    // b. The copy knows its resources and its order, but M1 does not list it in return.
    const std::unique_ptr<TviewerDataAG> copy = p.b.CopyAG(nullptr, true);

    EXPECT_EQ(copy->Owner, p.b.SubAGlist());
    EXPECT_EQ(copy->RessourceMaschine(), p.b.RessourceMaschine());
    EXPECT_EQ(copy->Positions.Count(), p.b.Positions.Count());
    EXPECT_EQ(copy->Seldom().Kupplungsnr, QStringLiteral("K7"));
    EXPECT_EQ(copy->Seldom().originalMaschineID, QStringLiteral("M-fix"));
    EXPECT_EQ(copy->Auftrag(), &p.order);
    EXPECT_FALSE(p.m1.AGs().contains(copy.get())) << "the copy is not registered";
    EXPECT_EQ(copy->SubProcesses(), QList<TviewerDataProzess*>{&purchase});
}

TEST(OperationDivide, PartsAlignToTheEndOfOnePart) {
    DividePlan p;
    p.b.Divide(3, false, 0, *Config);
    TviewerDataAG& first = *p.b.SubAGlist()->Item(0);
    TviewerDataAG& last = *p.b.SubAGlist()->Item(2);
    const TDateTime firstEnd = first.resultEndTime;
    // Makes sure that the ends really differ at first; otherwise the alignment below would pass
    // without moving anything.
    ASSERT_GT(last.resultEndTime - firstEnd, Hours(1));

    p.b.SetSameEndAllSubs(p.plan.settings.config); // not a part: nothing
    EXPECT_NEAR(first.resultEndTime, firstEnd, OneMillisecond);

    // The part on which the method is called sets the common end, so calling it on the last part
    // moves the earlier ones back to that end.
    last.SetSameEndAllSubs(p.plan.settings.config);
    for (const TviewerDataAG* part : *p.b.SubAGlist())
        EXPECT_NEAR(part->resultEndTime, last.resultEndTime, OneMillisecond) << part->subID();
}

TEST(OperationDivide, DrawOnPredSuccPushesTheSuccessorBehindTheLongerOperation) {
    DividePlan p;
    // 19:00 is where b ends with 1 h setup and 10 h processing from 08:00, so c follows without a
    // gap. With 14 h, b reaches 4 h into c, and c has to move.
    p.c.StartIst = At(1, 19);
    p.c.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    p.b.t_e = Hours(14); // b now ends at 23:00
    p.b.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));

    p.b.DrawOnPredSucc(false, p.plan.settings.config);

    EXPECT_GE(p.c.StartIst, p.b.resultEndTime - OneMillisecond);
}

// b without resource in two parts, the second starting `laterHours` after the first.
struct SideBySidePlan {
    // ignoreShifts is set before the positions are prepared, so that times run straight through:
    // 100 pieces at 0.1 h plus 1 h setup last from 08:00 to 19:00. DivideTwoParts places the
    // second part behind the first; its start is then overwritten and its positions are prepared
    // again to put the two side by side.
    SideBySidePlan(double quantity, double laterHours) {
        p.order.ignoreShifts = true;
        b.menge = b.offeneMenge = quantity;
        b.Einzelzeit = Hours(0.1);
        b.t_r = Hours(1);
        b.t_e = quantity * b.Einzelzeit;
        b.StartIst = At(1, 8);
        b.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        b.DivideTwoParts(50, false, *Config);
        TviewerDataAG& second = *b.SubAGlist()->Item(1);
        second.StartIst = At(1, 8) + Hours(laterHours);
        second.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    }
    // Besides collecting the quantities, this checks that each part's open quantity and processing
    // time fit its quantity. It uses EXPECT because the fatal ASSERT macros of GoogleTest cannot
    // be used in a function that returns a value.
    QList<double> Quantities() const {
        QList<double> quantities;
        for (const TviewerDataAG* part : *b.SubAGlist()) {
            EXPECT_EQ(part->offeneMenge, part->menge);
            EXPECT_NEAR(part->t_e, part->menge * b.Einzelzeit, OneMillisecond);
            quantities.append(part->menge);
        }
        return quantities;
    }

    DividePlan p;
    // This is the operation "d", a fourth one in the order beside p.b. It is declared after p
    // because its initialiser builds it in p's plan.
    TviewerDataAG& b = p.plan.build.Operation(QStringLiteral("d"), p.order, {});
};

TEST(OperationDistributeAmount, APartStartingTooLateIsFreedAndTheFirstMakesAll) {
    // The second part starts 96 h after the first, but the first needs just 11 h for all 100
    // pieces and is done at 19:00 on the first day. Nothing is left for the second part, so it is
    // dropped.
    SideBySidePlan plan(100, 4 * 24);
    plan.b.SetSameEndAndDistributeAmount(*Config);
    EXPECT_EQ(plan.Quantities(), QList<double>{100});
    EXPECT_NEAR(plan.b.SubAGlist()->Item(0)->resultEndTime, At(1, 19), OneMillisecond);
    EXPECT_EQ(plan.b.SubAGlist()->Item(0)->subID(), 0);
    // The remaining part must stand in the order exactly once, so that redistributing does not
    // enter it a second time.
    EXPECT_EQ(plan.p.order.AGs().count(plan.b.SubAGlist()->Item(0)), 1);
    EXPECT_EQ(plan.p.order.AGs().size(), 4) << "a, b, c and the remaining part";
}

TEST(OperationDistributeAmount, PartsSideBySideEndTogetherAndShareTheFraction) {
    // Both parts start together, so 101 pieces cannot be halved in whole pieces: each gets 50 and
    // the odd one goes to the first.
    SideBySidePlan together(101, 0);
    together.b.SetSameEndAndDistributeAmount(*Config);
    EXPECT_EQ(together.Quantities(), QList<double>({51, 50})) << "the rest to the earliest";

    // The lead of 1.05 h is worth 10.5 pieces and the total has a fraction too. The test therefore
    // leaves the split open and requires that the sum stays 100.5 and that the ends differ by no
    // more than one piece, 6 minutes.
    SideBySidePlan staggered(100.5, 1.05);
    staggered.b.SetSameEndAndDistributeAmount(*Config);
    const QList<double> quantities = staggered.Quantities();
    ASSERT_EQ(quantities.size(), 2);
    EXPECT_DOUBLE_EQ(quantities[0] + quantities[1], 100.5);
    EXPECT_NEAR(staggered.b.SubAGlist()->Item(0)->resultEndTime,
                staggered.b.SubAGlist()->Item(1)->resultEndTime, staggered.b.Einzelzeit);
}

TEST(OperationDistributeAmount, WithoutTimePerPieceNothingChanges) {
    SideBySidePlan plan(100, 0);
    plan.b.Einzelzeit = 0; // the passes could never hand out a piece
    plan.b.SetSameEndAndDistributeAmount(*Config);
    ASSERT_EQ(plan.b.SubAGlist()->Count(), 2);
    // Read directly instead of through Quantities(), which would compare the processing time with
    // the quantity times Einzelzeit, and that product is zero here.
    EXPECT_EQ(plan.b.SubAGlist()->Item(0)->menge, 50);
    EXPECT_EQ(plan.b.SubAGlist()->Item(1)->menge, 50);
}

TEST(OperationBooking, TheBookingCopyEndsAtTheStampOnTheDoneResource) {
    DividePlan p;
    TviewerDataRessource& m2 = p.m2;
    // 60 of 100 pieces are still open, so 40 count as done. The booked 4 h spread over these 40
    // give 0.1 h per piece.
    p.b.offeneMenge = 60;
    p.b.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, At(1, 6));

    // The booking is laid backwards from its end: 4 h processing and 1 h setup before the stamp at
    // 06:00 give a start at 01:00. It goes on M2, where the work was done, though b itself is
    // planned on M1.
    p.b.CreateBDEsubAG(Hours(4), Hours(1), &m2, *Config);

    ASSERT_EQ(p.b.Seldom().BDEsubList.Count(), 1);
    const TviewerDataAG& booking = *p.b.Seldom().BDEsubList[0];
    EXPECT_EQ(booking.Seldom().BDEownerAG, &p.b);
    EXPECT_EQ(booking.userRights, TviewerUserRights::vurRead);
    EXPECT_NEAR(booking.Einzelzeit, Hours(4) / 40, 1e-12);
    EXPECT_NEAR(booking.resultEndTime, At(1, 6), OneMillisecond);
    EXPECT_NEAR(booking.StartIst, At(1, 1), OneMillisecond);
    EXPECT_EQ(booking.RessourceMaschine(), QList<TviewerDataRessource*>{&m2});
    EXPECT_TRUE(m2.AGs().contains(&booking));
    EXPECT_FALSE(p.m1.AGs().contains(&booking));

    // Without a stamp the end falls back to the start of b, 08:00. The second booking is added
    // behind the first, hence index 1.
    p.b.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 0);
    p.b.CreateBDEsubAG(Hours(4), 0, &p.m1, *Config);
    EXPECT_NEAR(p.b.Seldom().BDEsubList[1]->resultEndTime, At(1, 8), OneMillisecond)
        << "ends at the start";
    EXPECT_TRUE(p.m1.AGs().contains(p.b.Seldom().BDEsubList[1]));
}

TEST(OperationCoupling, MembersTakeTheCoupledTimesAndFixing) {
    DividePlan p;
    // The list takes over the copy, and the returned pointer serves just for looking at it. The
    // copy stems from a, so its times are not those of b until they are handed on.
    TviewerDataAG* member =
        p.b.KuppelMembers().AppendUnsorted(p.a.CopyAG(&p.b.KuppelMembers(), false));
    p.b.Fixiert = true;
    p.b.resultEndTimeTL = At(1, 20);
    p.b.SetStartStopKuppelList();
    EXPECT_EQ(member->StartIst, p.b.StartIst);
    EXPECT_EQ(member->resultEndTime, p.b.resultEndTime);
    EXPECT_EQ(member->resultEndTimeTL, At(1, 20));
    EXPECT_TRUE(member->Fixiert);
}

// a and x both run before the setup operation s, which prepares t; c follows t. All on M1,
// straight through the calendar: s 08-09 (setup only), t 09-11.
struct SetupFoldPlan {
    // s has setup time and t has processing time, and t starts where s ends. Folding can thus join
    // them into one stretch from 08:00 to 11:00 without moving the end of t.
    SetupFoldPlan() {
        order.ignoreShifts = true;
        plan.build.Chain(a, s);
        plan.build.Chain(x, s);
        plan.build.Chain(s, t);
        plan.build.Chain(t, c);
        s.t_r = Hours(1);
        t.t_e = Hours(2);
        s.StartIst = At(1, 8);
        s.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        t.StartIst = At(1, 9);
        t.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    }

    // Declared first because the initialisers of all members below build their objects in it.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& x = plan.build.Operation(QStringLiteral("x"), order, {&m1});
    TviewerDataAG& s = plan.build.Operation(QStringLiteral("s"), order, {&m1});
    TviewerDataAG& t = plan.build.Operation(QStringLiteral("t"), order, {&m1});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m1});
};

TEST(OperationSetupFold, FoldingAndSplittingOffIsARoundTrip) {
    SetupFoldPlan p;

    // t takes over the predecessors, the setup hour and the start of s. s leaves the order, M1 and
    // its links but is not destroyed: the entry in setupSubAGlist points to it through origAG,
    // which lets the split bring back the same object.
    p.s.MergeSetupAGInto(p.t, *Config);

    EXPECT_EQ(OriginalIDs(p.t.predAGList()), QStringList({"a", "x"}));
    EXPECT_EQ(OriginalIDs(p.a.succAGList()), QStringList{"t"});
    EXPECT_TRUE(p.s.predAGList().isEmpty() && p.s.succAGList().isEmpty());
    EXPECT_EQ(OriginalIDs(p.order.AGs()), QStringList({"a", "x", "t", "c"}));
    EXPECT_FALSE(p.m1.AGs().contains(&p.s));
    ASSERT_EQ(p.t.SetupData().setupSubAGlist.Count(), 1);
    EXPECT_EQ(p.t.SetupData().setupSubAGlist[0]->origAG, &p.s);
    EXPECT_NEAR(p.t.SetupData().setupSubAGlist[0]->Dauer, Hours(1), OneMillisecond);
    EXPECT_NEAR(p.t.t_r, Hours(1), OneMillisecond);
    EXPECT_NEAR(p.t.StartIst, At(1, 8), OneMillisecond);
    EXPECT_NEAR(p.t.resultEndTime, At(1, 11), OneMillisecond);

    p.t.SplitOffSetupSubAGs(*Config);

    EXPECT_TRUE(p.t.SetupData().setupSubAGlist.IsEmpty());
    EXPECT_EQ(OriginalIDs(p.s.predAGList()), QStringList({"a", "x"}))
        << "both predecessors handed over";
    EXPECT_EQ(OriginalIDs(p.x.succAGList()), QStringList{"s"});
    EXPECT_EQ(OriginalIDs(p.t.predAGList()), QStringList{"s"});
    // s returns to its place directly before t instead of being appended at the end of the order.
    EXPECT_EQ(OriginalIDs(p.order.AGs()), QStringList({"a", "x", "s", "t", "c"}));
    EXPECT_TRUE(p.m1.AGs().contains(&p.s));
    EXPECT_NEAR(p.s.t_r, Hours(1), OneMillisecond);
    EXPECT_EQ(p.t.t_r, 0);
    EXPECT_NEAR(p.s.StartIst, At(1, 8), OneMillisecond);
    EXPECT_NEAR(p.t.StartIst, At(1, 9), OneMillisecond);
    EXPECT_NEAR(p.t.resultEndTime, At(1, 11), OneMillisecond);
}

// The chart side: rows of M1 and M2 in the resource and allocation charts, an order row, and
// the bars the test puts on them. Declared before the plan, which points at them.
struct ChartRows {
    // The views hold on to the bars by reference, so bars is a deque: emplace_back leaves the
    // existing elements where they are, while a growing vector would move them.
    RecordingBar& Bar(const QString& name, TviewerChartResLineLink* row,
                      TviewerChartProcLineLink* orderRow = nullptr) {
        return bars.emplace_back(row, orderRow, name);
    }
    // Links both sides, as the row must know its resource and the resource must find the row among
    // its views.
    static void Show(RecordingResourceLine& row, TviewerDataRessource& resource) {
        row.resource = &resource;
        resource.views.Add(row);
    }

    RecordingResourceLine m1Row, m2Row;
    RecordingResourceLine m1AllocRow{nullptr, TviewerViewFamily::vvfAllocationChart};
    RecordingResourceLine m2AllocRow{nullptr, TviewerViewFamily::vvfAllocationChart};
    RecordingOrderLine orderRow{nullptr};
    RecordingChart ressChart{QStringLiteral("ress")};
    RecordingChart allocChart{QStringLiteral("alloc")};
    RecordingChartDivision charts;
    std::deque<RecordingBar> bars;
};

// b of the divide plan on M1 and M2, in their allocation lists too, with every row shown.
struct ChartedDividePlan {
    ChartedDividePlan() {
        ChartRows::Show(rows.m1Row, p.m1);
        ChartRows::Show(rows.m2Row, m2);
        ChartRows::Show(rows.m1AllocRow, p.m1);
        ChartRows::Show(rows.m2AllocRow, m2);
        p.order.views.Add(rows.orderRow);
        p.b.AddResource(m2);
        p.b.isInMBL = true;
        p.b.JoinAllocationList(p.m1);
        p.b.JoinAllocationList(m2);
    }
    // Whether the resource's lane computation set the rows' lanes since the last reset.
    static bool LanesSet(const RecordingResourceLine& row) { return row.maxLines >= 0; }
    // Sets the marker -1, which LanesSet reads as not computed. Needed when preparing a test
    // already divides without charts, since that computes the lanes and would hide what the tested
    // call does.
    void ResetLanes() {
        for (RecordingResourceLine* row :
             {&rows.m1Row, &rows.m2Row, &rows.m1AllocRow, &rows.m2AllocRow})
            row->maxLines = -1;
    }

    // Members are destroyed in reverse order, so the plan, whose views point to rows and bars,
    // goes first while they still exist.
    ChartRows rows;
    DividePlan p;
    TviewerDataRessource& m2 = p.m2;
};

// Without chart update no bar is divided and the resource computes the lanes of all rows. With it,
// each bar is divided once, and the rows that carry a bar of b keep their lanes unset for the
// chart to fill; the M2 rows carry none and are computed as before.
TEST(OperationDivideCharts, EachBarIsDividedOnceAndItsRowsLanesAreLeftToTheChart) {
    for (const bool updateChart : {false, true}) {
        SCOPED_TRACE(updateChart);
        ChartedDividePlan c;
        c.p.b.views.Add(c.rows.Bar(QStringLiteral("r"), &c.rows.m1Row));
        c.p.b.views.Add(c.rows.Bar(QStringLiteral("a"), &c.rows.m1AllocRow));
        c.p.b.views.Add(c.rows.Bar(QStringLiteral("o"), nullptr, &c.rows.orderRow));

        c.p.b.Divide(2, updateChart, 30, *Config);

        EXPECT_EQ(c.rows.charts.calls,
                  updateChart
                      ? QStringList({"divide r into 0,1", "divide a into 0,1", "divide o into 0,1"})
                      : QStringList());
        EXPECT_EQ(c.LanesSet(c.rows.m1Row), !updateChart);
        EXPECT_EQ(c.LanesSet(c.rows.m1AllocRow), !updateChart);
        EXPECT_TRUE(c.LanesSet(c.rows.m2Row)) << "no bar of b on M2";
        EXPECT_TRUE(c.LanesSet(c.rows.m2AllocRow));
        EXPECT_EQ(c.p.m1.QueuedAGs.Count() > 0, updateChart) << "the parts wait for a";
    }
}

TEST(OperationDivideCharts, DividingAPartHandsItsLineTheNewPartsInTheirFinalPlaces) {
    ChartedDividePlan c;
    c.p.b.DivideTwoParts(40, false, *Config);
    TviewerDataAG& second = *c.p.b.SubAGlist()->Item(1);
    second.views.Add(c.rows.Bar(QStringLiteral("r1"), &c.rows.m1Row));

    second.Divide(2, true, 50, *Config);

    // The new parts are numbered 1 and 2 already when the line is told, so the renumbering has to
    // come before the chart call.
    EXPECT_EQ(c.rows.charts.calls, QStringList{"divide r1 into 1,2"});
    EXPECT_TRUE(c.rows.bars.front().cleared) << "the freed part let go of its bar";
}

struct UniteChartCase {
    bool updateChart;
    bool withAllocChart;
    QStringList calls;
};

class OperationUniteChartTest : public testing::TestWithParam<UniteChartCase> {};

// Each part gets a bar in the resource chart, the allocation chart and the order row. Uniting must
// collect them by kind and in part order, and without an allocation chart the lanes of that row
// are computed by the resource instead.
TEST_P(OperationUniteChartTest, ThePartsBarsGoInPartOrderToTheChartsThatUniteThem) {
    const UniteChartCase& param = GetParam();
    ChartedDividePlan c;
    c.p.b.Divide(3, false, 0, *Config);
    for (TviewerDataAG* part : *c.p.b.SubAGlist()) {
        const QString n = QString::number(part->subID());
        part->views.Add(c.rows.Bar("r" + n, &c.rows.m1Row));
        part->views.Add(c.rows.Bar("a" + n, &c.rows.m1AllocRow));
        part->views.Add(c.rows.Bar("o" + n, nullptr, &c.rows.orderRow));
    }
    c.ResetLanes();

    c.p.b.Unite(param.updateChart, &c.rows.ressChart,
                param.withAllocChart ? &c.rows.allocChart : nullptr, *Config);

    EXPECT_EQ(c.rows.charts.calls, param.calls);
    EXPECT_EQ(c.LanesSet(c.rows.m1Row), !param.updateChart);
    EXPECT_EQ(c.LanesSet(c.rows.m1AllocRow), !param.updateChart || !param.withAllocChart);
    EXPECT_TRUE(c.LanesSet(c.rows.m2Row) && c.LanesSet(c.rows.m2AllocRow));
    // Holds in every case, also for bars that no chart was asked to unite, because a bar must not
    // keep pointing to a freed part.
    for (const RecordingBar& bar : c.rows.bars)
        EXPECT_TRUE(bar.cleared) << bar.name.toStdString() << ": its part is freed";
    EXPECT_TRUE(c.p.m1.AGs().contains(&c.p.b) && c.p.m1.AllocatedAGs().contains(&c.p.b));
}

// The first case passes both charts but expects no calls, since updateChart decides. The last one
// leaves out the allocation chart, so its bars are not united while the other two kinds still are.
INSTANTIATE_TEST_SUITE_P(
    Charts, OperationUniteChartTest,
    testing::Values(UniteChartCase{false, true, {}},
                    UniteChartCase{true,
                                   true,
                                   {"unite ress: r0 r1 r2", "unite alloc: a0 a1 a2",
                                    "unite order line: o0 o1 o2"}},
                    UniteChartCase{
                        true, false, {"unite ress: r0 r1 r2", "unite order line: o0 o1 o2"}}));

TEST(OperationDistributeAmount, TheBarsOfADroppedPartLeaveTheirLines) {
    // Declared before the plan so that the bars outlive the operations whose views point to them.
    ChartRows rows;
    SideBySidePlan plan(100, 4 * 24);
    TviewerDataAG& second = *plan.b.SubAGlist()->Item(1);
    second.views.Add(rows.Bar(QStringLiteral("r1"), &rows.m1Row));
    second.views.Add(rows.Bar(QStringLiteral("o1"), nullptr, &rows.orderRow));
    plan.b.SubAGlist()->Item(0)->views.Add(rows.Bar(QStringLiteral("r0"), &rows.m1Row));

    plan.b.SetSameEndAndDistributeAmount(*Config);

    // The bars of the second part are removed in the order they were added; r0 is missing from the
    // calls because the first part stays.
    EXPECT_EQ(rows.charts.calls, QStringList({"remove r1", "remove o1"}));
}

} // namespace

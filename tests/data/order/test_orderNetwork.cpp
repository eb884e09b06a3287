// The operation network of a production order (linking, cycles, numbering, taking an
// operation out, the steps after an import) and the order's states (fixing, hiding, primary
// orders, customer confirmation).
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using TAGList = QList<TviewerDataAG*>;

// An order with operations at the position numbers given, each naming the positions that
// follow it ("|" separated), on no resource.
struct OrderFixture : PlanFixture {
    TviewerDataAuftrag& order = build.Order("A1");

    // Only stores the follower positions. No link exists until a test calls Chain or one of the
    // order's linking methods.
    TviewerDataAG& Op(const QString& position, const QString& nextPos = {}) {
        TviewerDataAG& operation = build.Operation("A1-" + position, order, {});
        operation.Positionsnr = position;
        operation.EditLinkKeys().nextPos = nextPos;
        return operation;
    }
    // An operation of a second order, A2.
    TviewerDataAG& ForeignOp() { return build.Operation("A2-10", build.Order("A2"), {}); }

    struct TFourAndForeign {
        // Reference members let the structured bindings in the tests name the plan's own
        // operations, not copies.
        TviewerDataAG &a, &b, &c, &d, &foreign;
    };
    // Operations 10, 20, 30 and 40 of the order, made in that order, and one of order A2.
    TFourAndForeign FourAndForeign() {
        // A braced list is evaluated from left to right, which guarantees the list order 10, 20,
        // 30, 40.
        return {Op("10"), Op("20"), Op("30"), Op("40"), ForeignOp()};
    }
};

// --- Linking ------------------------------------------------------------------------------

TEST(OrderNetworkTest, SimpleChainSkipsOperationsThatAreLinkedAlready) {
    // With foreign -> c in place, a -> b is made, b -> c is skipped because c has a predecessor
    // already, and c -> d is made.
    OrderFixture plan;
    const auto [a, b, c, d, foreign] = plan.FourAndForeign();
    plan.build.Chain(foreign, c);

    plan.order.SetSimplePredSucc();

    EXPECT_THAT(a.succAGList(), ElementsAre(&b));
    EXPECT_THAT(b.succAGList(), IsEmpty());
    EXPECT_THAT(c.predAGList(), ElementsAre(&foreign));
    EXPECT_THAT(c.succAGList(), ElementsAre(&d));
    // Not complex: the ends are the ends of the list.
    EXPECT_THAT(plan.order.firstAGs(), ElementsAre(&a));
    EXPECT_THAT(plan.order.lastAGs(), ElementsAre(&d));

    // With the flag set the ends come from the links: b and d have no successor, so both are last.
    // c has the foreign predecessor and is not a first operation.
    plan.order.complexAGsquence = true;
    plan.order.SetSimplePredSucc();
    EXPECT_THAT(plan.order.firstAGs(), ElementsAre(&a));
    EXPECT_THAT(plan.order.lastAGs(), ElementsAre(&b, &d));
}

TEST(OrderNetworkTest, SimpleChainOfAnEmptyOrderHasNoEnds) {
    OrderFixture plan;
    plan.order.SetSimplePredSucc();
    EXPECT_THAT(plan.order.firstAGs(), IsEmpty());
    EXPECT_THAT(plan.order.lastAGs(), IsEmpty());
}

// Branches, a join and a longer way round: each number is the longest path from the first
// operation, whatever order the walk meets the operations in.
TEST(OrderNetworkTest, PositionLinksBuildTheNetworkAndNumberItByLongestPath) {
    // Traced: 10 gets 1, 20 and 30 get 2, 50 gets 3. 40 is reached from 20 with 3 and from 50 with
    // 4, and the larger number counts.
    OrderFixture plan;
    TviewerDataAG& p10 = plan.Op("10", "20|30");
    TviewerDataAG& p20 = plan.Op("20", "40");
    TviewerDataAG& p30 = plan.Op("30", "50");
    TviewerDataAG& p40 = plan.Op("40");
    TviewerDataAG& p50 = plan.Op("50", "40");

    plan.order.ConnectAGsByPredecessorIDs();

    EXPECT_THAT(p10.succAGList(), ElementsAre(&p20, &p30));
    EXPECT_THAT(p40.predAGList(), ElementsAre(&p20, &p50));
    EXPECT_TRUE(plan.order.complexAGsquence);
    EXPECT_THAT(plan.order.firstAGs(), ElementsAre(&p10));
    EXPECT_THAT(plan.order.lastAGs(), ElementsAre(&p40));
    const TAGList operations{&p10, &p20, &p30, &p40, &p50};
    QList<int> numbers;
    for (const TviewerDataAG* operation : operations)
        numbers.append(operation->AuftragReihenfolgezahl);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 2, 4, 3));
    // The views sort by sequence number for this plan; the user's setting stays as it was.
    EXPECT_TRUE(plan.data.sortOrderOpBySequence);
}

// A way through an operation of another order counts like any other: the numbering walks on
// behind it and waits for it at the join.
TEST(OrderNetworkTest, NumberingWalksThroughAnOperationOfAnotherOrder) {
    // a and b have no predecessor and get 1, the foreign operation gets 2. c takes the larger of 2
    // and 1 plus one, which is 3, and d gets 4.
    OrderFixture plan;
    const auto [a, b, c, d, foreign] = plan.FourAndForeign();
    plan.build.Chain(a, foreign);
    plan.build.Chain(foreign, c);
    plan.build.Chain(b, c);
    plan.build.Chain(c, d);
    // CalcAGseqNo is called on its own here, so the ends have to be determined from the new links
    // first.
    plan.order.SetFirstLastAGs();

    plan.order.CalcAGseqNo();

    QList<int> numbers;
    for (const TviewerDataAG* operation : TAGList{&a, &b, &foreign, &c, &d})
        numbers.append(operation->AuftragReihenfolgezahl);
    EXPECT_THAT(numbers, ElementsAre(1, 1, 2, 3, 4));
}

TEST(OrderNetworkTest, PositionLinksIgnoreUnknownOwnAndRepeatedPositions) {
    OrderFixture plan;
    // 99 does not exist, 10 is the operation itself, one entry is blank and 20 is named twice.
    // What remains is the single link 10 -> 20.
    TviewerDataAG& p10 = plan.Op("10", "99|10||20|20");
    TviewerDataAG& p20 = plan.Op("20");

    plan.order.ConnectAGsByPredecessorIDs();

    EXPECT_THAT(p10.succAGList(), ElementsAre(&p20));
    EXPECT_THAT(p20.predAGList(), ElementsAre(&p10));
    // One link between two operations in list order is a plain chain, so the skipped entries must
    // not make the order complex.
    EXPECT_FALSE(plan.order.complexAGsquence);
    EXPECT_EQ(p20.AuftragReihenfolgezahl, 2);
}

TEST(OrderNetworkTest, PositionLinksThatFormACycleAreRefusedNamingWhereTheSearchReturned) {
    OrderFixture plan;
    plan.order.Nummer = "FA-1";
    // The walk goes 10, 20, 30 and comes back to 20. The message therefore names 20, neither the
    // start 10 nor the operation 30 that holds the closing link.
    plan.Op("10", "20");
    plan.Op("20", "30");
    plan.Op("30", "20");

    try {
        plan.order.ConnectAGsByPredecessorIDs();
        FAIL() << "no exception";
    } catch (const EViewerError& error) {
        EXPECT_EQ(error.Message(), "Unerlaubte Kreisbildung von Arbeitsgängen.\n\r\n\r"
                                   "Betroffener Auftrag: FA-1 (Original-ID A1)\n\r"
                                   "Kreis gefunden im AG: 20");
    }
    // The switch to sorting by sequence belongs to a network that was accepted, so the refusal
    // must leave it off.
    EXPECT_FALSE(plan.data.sortOrderOpBySequence);
}

TEST(OrderNetworkTest, FindAGByPositionSearchesTheSortedOperations) {
    OrderFixture plan;
    TviewerDataAG& p10 = plan.Op("10");
    TviewerDataAG& p20 = plan.Op("20");
    TviewerDataAG& p30 = plan.Op("30");
    EXPECT_EQ(plan.order.FindAGByPosition("10"), &p10);
    EXPECT_EQ(plan.order.FindAGByPosition("20"), &p20);
    EXPECT_EQ(plan.order.FindAGByPosition("30"), &p30);
    // 15 falls between two existing positions. 4 lies before 10 as a number but behind 30 as text.
    // Neither may return a neighbour.
    EXPECT_EQ(plan.order.FindAGByPosition("15"), nullptr);
    EXPECT_EQ(plan.order.FindAGByPosition("4"), nullptr);
}

TEST(OrderNetworkTest, ComplexOrderIsAnythingButOneChainInListOrder) {
    struct Case {
        const char* name;
        QList<std::pair<int, int>> links; // indices into three operations
        bool complex;
    };
    // The second case is one unbroken chain 10 -> 30 -> 20 and still complex, because it does not
    // follow the list. In the last case operation 30 has no link at all.
    const QList<Case> cases{
        {"chain", {{0, 1}, {1, 2}}, false},  {"chain against list order", {{0, 2}, {2, 1}}, true},
        {"branch", {{0, 1}, {0, 2}}, true},  {"join", {{0, 2}, {1, 2}}, true},
        {"loose operation", {{0, 1}}, true},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh plan, so links of one case cannot reach the next.
        OrderFixture plan;
        const TAGList ops{&plan.Op("10"), &plan.Op("20"), &plan.Op("30")};
        for (const auto& [from, to] : c.links)
            plan.build.Chain(*ops[from], *ops[to]);
        plan.order.SetComplexOrder();
        EXPECT_EQ(plan.order.complexAGsquence, c.complex) << c.name;
    }
    OrderFixture single;
    TviewerDataAG& only = single.Op("10");
    single.order.SetComplexOrder();
    EXPECT_FALSE(single.order.complexAGsquence);
    // A lone operation is simple until it gets a predecessor from another order. Links across
    // orders count as well.
    single.build.Chain(single.ForeignOp(), only);
    single.order.SetComplexOrder();
    EXPECT_TRUE(single.order.complexAGsquence);
}

TEST(OrderNetworkTest, LinkCodeFindsTheOperationOrFallsBackToTheFirst) {
    OrderFixture plan;
    // Without operations there is no first one to fall back to, so callers have to expect nullptr.
    EXPECT_EQ(plan.order.GetAGbyVerbindungscode("X"), nullptr);
    TviewerDataAG& first = plan.Op("10");
    TviewerDataAG& second = plan.Op("20");
    second.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, "X");
    EXPECT_EQ(plan.order.GetAGbyVerbindungscode("X"), &second);
    EXPECT_EQ(plan.order.GetAGbyVerbindungscode("Y"), &first);
    EXPECT_EQ(plan.order.GetAGbyVerbindungscode(""), &first);
}

// Merging takes the setup operations out of the order's list and keeps them in the operation that
// follows. Separating uses what was kept there to restore list order, links and sequence numbers.
TEST(OrderNetworkTest, SetupOperationsFoldIntoTheNextOperationAndComeBackInTheirOrder) {
    OrderFixture plan;
    plan.order.ignoreShifts = true;
    TviewerDataAG& a = plan.Op("10");
    TviewerDataAG& s1 = plan.Op("20");
    TviewerDataAG& s2 = plan.Op("30");
    TviewerDataAG& t = plan.Op("40");
    TviewerDataAG& trailing = plan.Op("50");
    TDateTime start = EncodeDate(2026, 3, 2) + EncodeTime(8, 0, 0);
    for (TviewerDataAG* operation : plan.order.AGs()) {
        // Times count in days, so 1.0 / 24 is one hour.
        operation->t_r = 1.0 / 24;
        operation->StartIst = start;
        // Has to run before resultEndTime is read, since the next operation starts where this one
        // ends.
        operation->PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        start = operation->resultEndTime;
    }
    // 20 and 30 stand before 40 and can fold into it. 50 is a setup operation too, but has no
    // follower to take it.
    s1.isSetup = s2.isSetup = trailing.isSetup = true;
    // Links all five into a chain first, so that the merge has to turn 10 -> 20 -> 30 -> 40 into
    // 10 -> 40.
    plan.order.SetSimplePredSucc();

    plan.order.MergeSetupAGs(*Config);

    EXPECT_THAT(plan.order.AGs(), ElementsAre(&a, &t, &trailing)) << "nothing follows the last";
    EXPECT_THAT(t.predAGList(), ElementsAre(&a));
    // The entries keep the order of the originals and point to them through origAG. Separating
    // depends on both.
    ASSERT_EQ(t.SetupData().setupSubAGlist.Count(), 2);
    EXPECT_EQ(t.SetupData().setupSubAGlist[0]->origAG, &s1);
    EXPECT_EQ(t.SetupData().setupSubAGlist[1]->origAG, &s2);
    // The merged operation begins with its setup, so it takes over the start of the first one
    // folded in.
    EXPECT_EQ(t.StartIst, s1.StartIst);
    EXPECT_EQ(t.AuftragReihenfolgezahl, 2);

    plan.order.SeparateSetupAGs(*Config);

    EXPECT_THAT(plan.order.AGs(), ElementsAre(&a, &s1, &s2, &t, &trailing));
    EXPECT_THAT(s1.predAGList(), ElementsAre(&a));
    EXPECT_THAT(s2.predAGList(), ElementsAre(&s1));
    EXPECT_THAT(t.predAGList(), ElementsAre(&s2));
    // With both setup operations back in front of it, 40 is the fourth operation again instead of
    // the second.
    EXPECT_EQ(t.AuftragReihenfolgezahl, 4);
    EXPECT_TRUE(t.SetupData().setupSubAGlist.IsEmpty());
}

// --- After an import ----------------------------------------------------------------------

struct ImportFixture : OrderFixture {
    // Noon on 2 March 2026, as 0.5 is half a day. A fixed time allows the dates taken from the
    // clock to be compared exactly.
    FixedClock clock{EncodeDate(2026, 3, 2) + 0.5};
    TviewerDataArtikel& item = build.Item("ART");

    // An operation with its times as the reader left them.
    TviewerDataAG& Read(const QString& position, const QString& nextPos, TDateTime start,
                        double t_r, double t_e) {
        // The follower positions are only stored at this point. PrepareAfterImport turns them into
        // links.
        TviewerDataAG& operation = Op(position, nextPos);
        operation.StartIst = start;
        // The end is the start plus t_r and t_e, all in days, without any shift calendar.
        operation.resultEndTimeTL = start + t_r + t_e;
        operation.t_r = t_r;
        operation.t_e = t_e;
        // A quantity above zero means the operation is not done, so an order is not marked for
        // deletion unless a test sets it to 0.
        operation.offeneMenge = 5;
        return operation;
    }
};

TEST(OrderNetworkTest, PrepareAfterImportLinksByPositionAndDatesTheOrder) {
    ImportFixture plan;
    const TDateTime day = EncodeDate(2026, 3, 3);
    // Read out of position order; 30 runs first on the floor.
    TviewerDataAG& p30 = plan.Read("30", "", day + 2, 0.1, 0.5);
    TviewerDataAG& p10 = plan.Read("10", "20", day, 0, 1);
    TviewerDataAG& p20 = plan.Read("20", "30", day + 1, 0.25, 0.5);
    // The time day - 1 lies before the starts of the other two operations, which moves 30 to the
    // front of AGs although the links make it the last one.
    p30.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, day - 1);
    // Only the order's side of the relation is set. The item's list is still empty and has to be
    // filled by PrepareAfterImport.
    plan.order.Artikel = &plan.item;

    plan.order.PrepareAfterImport(plan.settings.config);

    EXPECT_THAT(p10.succAGList(), ElementsAre(&p20));
    EXPECT_THAT(p20.succAGList(), ElementsAre(&p30));
    EXPECT_THAT(plan.order.AGs(), ElementsAre(&p30, &p10, &p20));
    // The start is the earliest of all operations, that of 10, and not the start of the first
    // entry in AGs, which is 30.
    EXPECT_DOUBLE_EQ(plan.order.StartIst, day);
    // Operation 30 ends last: day + 2 plus 0.1 plus 0.5.
    EXPECT_DOUBLE_EQ(plan.order.StopIst(), day + 2.6);
    EXPECT_DOUBLE_EQ(plan.order.StartIstNachEinlesen, day);
    EXPECT_DOUBLE_EQ(plan.order.StartSoll(), day + 2); // the first operation of AGs
    // The sum over the three operations: 0.6 for 30, 1 for 10 and 0.75 for 20.
    EXPECT_DOUBLE_EQ(p30.Resttage, 2.35);              // the whole work content
    EXPECT_DOUBLE_EQ(plan.order.arbeitsInhalt, 2.35);
    EXPECT_THAT(plan.item.Auftraege, ElementsAre(&plan.order));
    EXPECT_FALSE(plan.order.DeleteByData);
}

TEST(OrderNetworkTest, PrepareAfterImportOfAFixedOrderSortsBySequenceAndChainsWithoutPositions) {
    ImportFixture plan;
    // The importer's settings, not the program's, decide.
    TConfigValues importer = plan.settings.config;
    // With this option off the operations are chained in their sorted order, and the stored
    // follower positions are not needed.
    importer.NavisionUseNextOp = false;
    // Lets the import mark the order for deletion once its last operations have nothing open. The
    // zero quantities below meet that condition.
    importer.navisionDeleteOrderLastAGdone = true;
    const TDateTime day = EncodeDate(2026, 3, 3);
    // 20 is read first and also starts a day earlier, so neither reading order nor start time
    // could put 10 in front. Only the sequence numbers do.
    TviewerDataAG& p20 = plan.Read("20", "", day, 0, 1);
    TviewerDataAG& p10 = plan.Read("10", "", day + 1, 0, 1);
    p10.offeneMenge = 0;
    p20.offeneMenge = 0;
    p10.AuftragReihenfolgezahl = 1; // as read: the sequence wins over the start
    p20.AuftragReihenfolgezahl = 2;
    // A fixed order keeps its planned start. The value day - 5 matches no operation, so a
    // recalculated date would be noticed.
    plan.order.fixiert = true;
    plan.order.SetStartSoll(day - 5);

    plan.order.PrepareAfterImport(importer);

    EXPECT_THAT(p10.succAGList(), ElementsAre(&p20));
    EXPECT_THAT(plan.order.AGs(), ElementsAre(&p10, &p20));
    EXPECT_DOUBLE_EQ(plan.order.StartSoll(), day - 5);
    EXPECT_TRUE(plan.order.DeleteByData);
    // No network was built from positions, so the views of this plan are not switched to sorting
    // by sequence.
    EXPECT_FALSE(plan.data.sortOrderOpBySequence);
}

TEST(OrderNetworkTest, PrepareAfterImportBridgesOperationsThatWantNoConnections) {
    ImportFixture plan;
    const TDateTime day = EncodeDate(2026, 3, 3);
    TviewerDataAG& p10 = plan.Read("10", "20", day, 0, 1);
    TviewerDataAG& p20 = plan.Read("20", "30", day + 1, 0, 1);
    TviewerDataAG& p30 = plan.Read("30", "", day + 2, 0, 1);
    // The flag takes 20 out of the chain 10 -> 20 -> 30. Its neighbours are joined directly, so
    // the sequence between them is not lost.
    p20.wantRemoveConnections = true;

    plan.order.PrepareAfterImport(plan.settings.config);

    EXPECT_THAT(p10.succAGList(), ElementsAre(&p30));
    EXPECT_THAT(p20.predAGList(), IsEmpty());
    EXPECT_THAT(p20.succAGList(), IsEmpty());
}

TEST(OrderNetworkTest, PrepareAfterImportOfAnOrderWithoutOperationsStartsNow) {
    ImportFixture plan;
    plan.order.PrepareAfterImport(plan.settings.config);
    // With no operation to take dates from, start, end and planned start all come from the clock.
    EXPECT_DOUBLE_EQ(plan.order.StartIst, plan.clock.Now());
    EXPECT_DOUBLE_EQ(plan.order.StopIst(), plan.clock.Now());
    EXPECT_DOUBLE_EQ(plan.order.StartSoll(), plan.clock.Now());
}

TEST(OrderNetworkTest, LastOperationsDoneMarkTheOrderForDeletion) {
    struct Case {
        const char* name;
        QList<double> openQuantities; // of the last operations
        bool marked;
    };
    // Zero and negative quantities both count as done, while a single open operation prevents the
    // mark. An empty list has nothing open and so marks the order.
    const QList<Case> cases{{"none left", {0, -1}, true},
                            {"one open", {0, 2}, false},
                            {"no last operations", {}, true}};
    for (const Case& c : cases) {
        OrderFixture plan;
        for (double open : c.openQuantities) {
            // The number of operations so far serves as the position, which gives each one its own
            // key.
            TviewerDataAG& last = plan.Op(QString::number(plan.order.AGs().size()));
            last.offeneMenge = open;
        }
        plan.order.SetFirstLastAGs(); // none is linked: each is a last operation
        plan.order.MarkDeleteWhenLastAGsDone();
        EXPECT_EQ(plan.order.DeleteByData, c.marked) << c.name;
    }
}

// --- Taking an operation out ----------------------------------------------------------------

// A coupled operation c of orders A1 and A2 between a and b of A1, supplied by a purchase.
struct CoupledFixture : OrderFixture {
    TviewerDataAuftrag& other = build.Order("A2");
    // The declaration order a, c, b is also the list order 10, 20, 30. Changing it would change
    // what AGs returns.
    TviewerDataAG& a = Op("10");
    TviewerDataAG& c = Op("20");
    TviewerDataAG& b = Op("30");
    TviewerDataAG& otherOp = build.Operation("A2-10", other, {});
    TviewerDataBestellung& purchase = build.Purchase("B1");

    CoupledFixture() {
        c.JoinOrder(other);
        build.Chain(a, c);
        build.Chain(c, b);
        // This link belongs to A2 and has to survive when c leaves A1.
        build.Chain(otherOp, c);
        build.Supply(c, purchase);
        // The coupled operation keeps one single operation per order in this list. Its members are
        // told apart by their order, so SetAuftrag is needed on each.
        TviewerDataAGCoupleList& members = c.KuppelMembers();
        for (TviewerDataAuftrag* member : {&order, &other}) {
            auto single = std::make_unique<TviewerDataAG>(&members);
            single->originalID = "K-" + member->originalID;
            single->SetAuftrag(member);
            // Ownership passes to the list here, so single must not be used afterwards.
            members.AppendUnsorted(std::move(single));
        }
        order.SetFirstLastAGs();
        // Points at the operation that is taken out, so that RemoveAG has a reference to clear.
        order.firstAG = &c;
    }
};

TEST(OrderNetworkTest, RemoveAGLeavesNoReferenceBetweenTheOrderAndTheOperation) {
    CoupledFixture plan;

    plan.order.RemoveAG(&plan.c);

    EXPECT_THAT(plan.order.AGs(), ElementsAre(&plan.a, &plan.b));
    EXPECT_THAT(plan.c.AuftragList(), ElementsAre(&plan.other));
    // Unlike the import with wantRemoveConnections, RemoveAG does not join the neighbours: a and b
    // are left without a link between them.
    EXPECT_THAT(plan.a.succAGList(), IsEmpty());
    EXPECT_THAT(plan.b.predAGList(), IsEmpty());
    EXPECT_THAT(plan.c.predAGList(), ElementsAre(&plan.otherOp)); // the other order's link stays
    EXPECT_EQ(plan.c.KuppelAGlist()->Count(), 1);
    EXPECT_EQ(plan.c.KuppelAGlist()->Item(0)->Auftrag(), &plan.other);
    // The purchase was below A1 only through c. It stays below c itself, which still belongs to
    // A2.
    EXPECT_FALSE(plan.order.IsSubProcess(&plan.purchase));
    EXPECT_TRUE(plan.c.IsSubProcess(&plan.purchase));
    EXPECT_EQ(plan.order.firstAG, nullptr);

    // Freeing the operation with its other order must not leave A1's operations pointing at it
    // (AddressSanitizer would report the reads below).
    plan.data.Arbeitsgaenge->Extract(&plan.c).reset();
    EXPECT_THAT(plan.a.succAGList(), IsEmpty());
    // b has no predecessor now either, yet a alone is listed as the first operation.
    EXPECT_THAT(plan.order.firstAGs(), ElementsAre(&plan.a));
}

// --- Fixing -------------------------------------------------------------------------------

// Order A1 with two operations, supplied by a purchase that a sub-order S supplies; S is
// also supplied to A1 directly (a diamond), and S has a sub-order T.
struct FixFixture : OrderFixture {
    TviewerDataAG& first = Op("10");
    TviewerDataAG& second = Op("20");
    TviewerDataBestellung& purchase = build.Purchase("B1");
    TviewerDataAuftrag& sub = build.Order("S");
    TviewerDataAuftrag& subSub = build.Order("T");

    FixFixture() {
        build.Supply(first, purchase);
        // A purchase can be a consumer as well. S is thus reached by two ways, through B1 and
        // directly from the second operation.
        build.Supply(purchase, sub);
        build.Supply(second, sub);
        build.Supply(sub, subSub);
    }
};

TEST(OrderNetworkTest, FixingCountsSoThatOverlappingFixationsKeepTheOrderFixed) {
    FixFixture plan;
    // Fixed before the order is, so the order's fixation must not claim this operation as a manual
    // edit.
    plan.second.Fixiert = true;
    plan.second.isInMBL = true;

    plan.order.SetzeFixierung({.settings = *Config, .isFix = true, .aSetManualEditFlag = true});
    EXPECT_TRUE(plan.order.fixiert);
    EXPECT_TRUE(plan.first.Fixiert && plan.first.agfChangeFix && plan.first.manualEdit);
    EXPECT_FALSE(plan.second.manualEdit); // fixed already
    // The count goes to 2 here and back to 1 with the next call, so the order stays fixed. Only
    // the release that reaches 0 lifts it.
    plan.order.SetzeFixierung({.settings = *Config, .isFix = true, .aSetManualEditFlag = true});
    plan.order.SetzeFixierung({.settings = *Config, .isFix = false});
    EXPECT_TRUE(plan.order.fixiert);
    EXPECT_EQ(plan.order.countFix(), 1);
    // Without simFixSuborder the orders below count the fixed orders above them, each once.
    EXPECT_EQ(plan.sub.countFixUpper(), 1);
    EXPECT_EQ(plan.subSub.countFixUpper(), 1);
    EXPECT_FALSE(plan.sub.fixiert);

    plan.order.SetzeFixierung({.settings = *Config, .isFix = false});
    EXPECT_FALSE(plan.order.fixiert);
    // The release also clears the operation that was fixed before the order was. Its isInMBL goes
    // too, and agfChangeMBL records that change.
    EXPECT_FALSE(plan.second.Fixiert);
    EXPECT_FALSE(plan.second.isInMBL);
    EXPECT_TRUE(plan.second.agfChangeMBL);
    EXPECT_EQ(plan.sub.countFixUpper(), 0);

    // One release more than there were fixations. The counts stop at 0, since a negative one would
    // swallow the next fixation.
    plan.order.SetzeFixierung({.settings = *Config, .isFix = false});
    EXPECT_EQ(plan.order.countFix(), 0);
    EXPECT_EQ(plan.sub.countFixUpper(), 0);
}

TEST(OrderNetworkTest, FixingWithSubOrdersFixesEveryOrderBelowOnce) {
    FixFixture plan;
    // Set through plan.settings.config but handed over as *Config, so both have to stand for the
    // same settings. It must happen before the order is fixed.
    plan.settings.config.simFixSuborder = true;
    plan.settings.config.simFixAlwaysSetSequenceFixed = true;

    plan.order.SetzeFixierung({.settings = *Config, .isFix = true});
    EXPECT_TRUE(plan.sub.fixiert);
    EXPECT_TRUE(plan.subSub.fixiert);
    EXPECT_EQ(plan.sub.countFix(), 1); // reached twice, fixed once
    // Follows from simFixAlwaysSetSequenceFixed. manualEdit stays off because the call does not
    // ask for it.
    EXPECT_TRUE(plan.first.FixiertReihenfolge);
    EXPECT_FALSE(plan.first.manualEdit);
    // In this mode the orders below are fixed themselves, so they do not count the fixed orders
    // above them in addition.
    EXPECT_EQ(plan.sub.countFixUpper(), 0);

    // One release is enough for the orders below only because the diamond fixed S once. With a
    // count of 2 it would stay fixed.
    plan.order.SetzeFixierung({.settings = *Config, .isFix = false});
    EXPECT_FALSE(plan.sub.fixiert);
    EXPECT_FALSE(plan.subSub.fixiert);
}

// --- Hiding -------------------------------------------------------------------------------

TEST(OrderNetworkTest, HidingTakesTheOperationsOffTheirResourcesAndShowingPutsThemBackOnce) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& operation = plan.build.Operation("A1-10", order, {&m1, &m2});

    order.SetHideOrder(true, *Config);
    // Hiding again must change nothing, so the second call runs against an order that is hidden
    // already.
    order.SetHideOrder(true, *Config);
    EXPECT_TRUE(order.hideOrder);
    EXPECT_THAT(m1.AGs(), IsEmpty());
    EXPECT_THAT(m2.AGs(), IsEmpty());
    // The operation keeps its own list of resources while hidden. That list tells where it belongs
    // when the order is shown again.
    EXPECT_THAT(operation.RessourceMaschine(), ElementsAre(&m1, &m2));

    order.SetHideOrder(false, *Config);
    // A second showing that did not check the state would enter the operation twice on each
    // resource.
    order.SetHideOrder(false, *Config);
    EXPECT_THAT(m1.AGs(), ElementsAre(&operation));
    EXPECT_THAT(m2.AGs(), ElementsAre(&operation));
}

TEST(OrderNetworkTest, IgnoringShiftsMarksTheOperationsThatChange) {
    OrderFixture plan;
    TviewerDataAG& keeps = plan.Op("10");
    TviewerDataAG& changes = plan.Op("20");
    // Has the wanted value beforehand, so it must not be reported as changed. Only 20 gets
    // agfChangeShift.
    keeps.ignoreShifts = true;

    plan.order.SetIgnoreShifts(true, *Config);

    EXPECT_TRUE(plan.order.ignoreShifts);
    EXPECT_FALSE(keeps.agfChangeShift);
    EXPECT_TRUE(changes.agfChangeShift);
    EXPECT_TRUE(changes.ignoreShifts);
}

// --- Primary orders and customer orders ------------------------------------------------------

// Two primary orders P1 and P2 share the sub-order S; P2 also lies below P1.
struct PrimaryFixture : PlanFixture {
    TviewerDataAuftrag& p1 = build.Order("P1");
    TviewerDataAuftrag& p2 = build.Order("P2");
    TviewerDataAuftrag& s = build.Order("S");
    TviewerDataAuftrag& order = build.Order("A1");

    PrimaryFixture() {
        build.Supply(p1, s);
        build.Supply(p2, s);
        build.Supply(p1, p2);
        // The primary orders are entered directly. No supply link connects A1 with them.
        order.primaryOrders = {&p1, &p2};
    }
};

TEST(OrderNetworkTest, PrimaryOrderTreeListsEachPrimaryAndEveryOrderBelowOnce) {
    PrimaryFixture plan;
    // P1 comes first, then the orders below it, S and P2. S is not repeated below P2, but P2 is
    // entered once more as a primary order of its own.
    EXPECT_THAT(plan.order.CreatePrimaryOrderTreeList(),
                ElementsAre(&plan.p1, &plan.s, &plan.p2, &plan.p2));

    plan.order.SetSoftFix(true);
    for (const TviewerDataAuftrag* order : {&plan.p1, &plan.p2, &plan.s})
        EXPECT_TRUE(order->softFix && order->softFixIsSet) << order->originalID.toStdString();
    // The soft fixation goes to the primary orders and those below them, not to the order it is
    // called on.
    EXPECT_FALSE(plan.order.softFixIsSet);
}

TEST(OrderNetworkTest, PrimariesInTimeStoresOnlyTheAnswerWithoutTolerance) {
    PrimaryFixture plan;
    const TDateTime compare = EncodeDate(2026, 3, 2);
    plan.p1.Vergleichstermin = compare;
    // P1 ends one day after its date of comparison, so it is late with a tolerance of 0 and in
    // time with one of 2 days.
    plan.p1.SetStopIst(compare + 1);
    plan.p2.Vergleichstermin = compare;
    plan.p2.SetStopIst(compare + OneMillisecond / 2); // within the tolerance

    EXPECT_FALSE(plan.order.SetPrimariesInTime(0));
    EXPECT_FALSE(plan.order.primariesInTime);
    // The answer with a tolerance is only returned. The stored flag keeps the false of the call
    // before.
    EXPECT_TRUE(plan.order.SetPrimariesInTime(2));
    EXPECT_FALSE(plan.order.primariesInTime);

    // P1 now ends exactly on its date and P2 is still half a millisecond behind, which counts as
    // in time even with a tolerance of 0.
    plan.p1.SetStopIst(compare);
    EXPECT_TRUE(plan.order.SetPrimariesInTime(0));
    EXPECT_TRUE(plan.order.primariesInTime);
    EXPECT_FALSE(plan.order.PrimariesHaveCustomerOrder());
    // One primary order with a customer order is enough for the answer to become true.
    plan.p2.hasCustomerOrder = true;
    EXPECT_TRUE(plan.order.PrimariesHaveCustomerOrder());
}

TEST(OrderNetworkTest, CustomerOrdersCountAsUnconfirmedWhenNoneAboveIsConfirmed) {
    struct Case {
        const char* name;
        QList<bool> confirmed; // of the lines above the order
        bool unconfirmed;
    };
    // An order without any customer line counts as unconfirmed, and a single confirmed line among
    // several is enough to lift that.
    const QList<Case> cases{{"no line", {}, true},
                            {"none confirmed", {false, false}, true},
                            {"one confirmed", {false, true}, false}};
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataAuftrag& order = plan.build.Order("A1");
        for (bool confirmed : c.confirmed) {
            TviewerDataKundenAuftrag& line =
                plan.build.CustomerOrder("K" + QString::number(plan.data.Kundenauftraege->Count()));
            line.confirmed = confirmed;
            // The line is the consumer and the order its supplier, which places the line above the
            // order.
            plan.build.Supply(line, order);
        }
        order.SetCustomerUnconfirmed();
        EXPECT_EQ(order.customerOrdersUnconfirmed, c.unconfirmed) << c.name;
    }
}

} // namespace

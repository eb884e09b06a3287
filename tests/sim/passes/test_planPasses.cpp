// The whole-plan passes: backward to the due dates with their corrections, the latest
// theoretical starts, forward from one start, the conflict search of a chain and the resets.
#include "sim/passes/planPasses.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/orderChain.h"
#include "support/serviceBinding.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The order chain A1 (a -> b -> c, 3 h each, b on M2, both machines unlimited) supplies the
// customer-order line K1, due on Thursday 19:00; the order S1 with one 3 h operation s
// supplies a, or b where asked. Laid on Tuesday; now is Monday 00:00. In ERP-key order: A1,
// K1, S1.
struct PassPlan : OrderChain {
    // Names the operation of A1 that S1 supplies; with b, operation a is left without a supplier.
    enum class Consumer { a, b };

    // The members below are initialised before this body runs, so it can already lay, link and
    // date the sub-order, its operation and the customer-order line.
    explicit PassPlan(Consumer consumer = Consumer::a) : OrderChain(MachineOfB::m2) {
        // Without a capacity limit, operations sharing M2, such as b and s, cannot push each other
        // aside, so the expected times follow from durations and links alone.
        for (TviewerDataRessource* machine : {&m1, &m2})
            machine->capaType = TRessourceCapacityType::rctUnlimitedCapacity;
        sub.ignoreShifts = true;
        // One hour of setup plus two hours of work gives the 3 h of s; the current and the
        // original setup time start out equal.
        s.t_r = s.t_r_original = Hours(1);
        s.t_e = Hours(2);
        LayOnTuesday();
        Lay(s, At(1, 5));
        plan.build.Supply(consumer == Consumer::a ? a : b, sub);
        plan.build.Supply(line, order);
        // The line and the order get the same due date, so a test that changes it has to set both.
        line.Vergleichstermin = order.Vergleichstermin = At(3, 19);
        // This comes after laying and linking, since the first and last operations have to be
        // known before the orders' actual start and stop are calculated.
        for (TviewerDataAuftrag* each : {&order, &sub}) {
            each->SetFirstLastAGs();
            each->CalcActStartStop();
        }
    }
    // Joins the starts in chain order, so one comparison checks all three operations and a failure
    // shows the whole layout.
    std::string Starts() const {
        return MinuteText(a.StartIst) + " " + MinuteText(b.StartIst) + " " + MinuteText(c.StartIst);
    }
    // The arguments are taken by value, so filling in the time leaves the caller's copy alone. A
    // now of 0 counts as not given and becomes the fixed clock's Monday 00:00.
    void Backward(TviewerBackwardAllPrimaryArgs args = {}) {
        if (args.nowTime == 0)
            args.nowTime = clock.Now();
        passes.BackwardAllPrimary(args);
    }

    FixedClock clock{At(0, 0)};
    TviewerDataAuftrag& sub = plan.build.Order(QStringLiteral("S1"));
    TviewerDataAG& s = plan.build.Operation(QStringLiteral("S1-10"), sub, {&m2});
    // References and passes all refer to objects inside plan, which the base class holds and which
    // is therefore built before them and destroyed after them.
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
    TviewerPlanPasses passes{plan.data};
};

// Counting 3 h steps back from Thursday 19:00: c runs 16:00-19:00, b 13:00-16:00, a 10:00-13:00
// and s 07:00-10:00.
TEST(PlanPassesTest, BackwardLaysEveryChainToItsDueDateAndSuppliersBeforeTheirConsumers) {
    PassPlan p;
    // Tuesday 05:00 lies before anything the pass lays. If the pass only widened the old bound,
    // this value would survive and the last check would fail.
    p.plan.data.minAGStart = At(1, 5);
    p.Backward();
    EXPECT_EQ(p.Starts(), "11.01. 10:00 11.01. 13:00 11.01. 16:00");
    EXPECT_EQ(MinuteText(p.s.StartIst), "11.01. 07:00") << "the supplier ends when a starts";
    EXPECT_EQ(MinuteText(p.line.StopIst()), "11.01. 19:00");
    // The casts give the two orders and the line one common pointer type, which the braced list
    // needs.
    for (const TviewerDataProzess* process :
         {static_cast<TviewerDataProzess*>(&p.order), static_cast<TviewerDataProzess*>(&p.sub),
          static_cast<TviewerDataProzess*>(&p.line)})
        EXPECT_EQ(process->dataConflict, TviewerDataConflict::vbcNone);
    EXPECT_TRUE(p.plan.data.backwardMode);
    EXPECT_EQ(p.plan.data.minAGStart, p.s.StartIst) << "reset, then widened by the pass";
}

// In the last case nothing is due, so the line ends at now, Tuesday 00:00, and the chain reaches
// back into Monday.
TEST(PlanPassesTest, TheTargetIsTheCommonEndElseTheDueDateElseNow) {
    struct Case {
        const char* name;
        TDateTime dueDate;
        // Zero means that no common end is given, and the due date decides; Wednesday 19:00 in the
        // second case beats the later due date of Thursday 19:00.
        TDateTime backwardStart;
        TDateTime now;
        TDateTime lineEnd;
    };
    const Case cases[] = {
        {"due date", At(3, 19), 0, At(0, 0), At(3, 19)},
        {"common end over the due date", At(3, 19), At(2, 19), At(0, 0), At(2, 19)},
        {"no due date ends at now", 0, 0, At(1, 0), At(1, 0)},
    };
    for (const Case& testCase : cases) {
        PassPlan p;
        p.line.Vergleichstermin = p.order.Vergleichstermin = testCase.dueDate;
        // The corrections are switched off because the chain ending at now lies wholly in the
        // past, and a push forward would hide the target being checked.
        p.Backward({.nowTime = testCase.now,
                    .aBackwardStartTime = testCase.backwardStart,
                    .aNeverForwardAndCritical = true});
        EXPECT_EQ(MinuteText(p.line.StopIst()), MinuteText(testCase.lineEnd)) << testCase.name;
        // The last operation must end on the target as well, which shows that the line's end comes
        // from the chain and not just from its own date.
        EXPECT_EQ(MinuteText(p.c.resultEndTimeTL), MinuteText(testCase.lineEnd)) << testCase.name;
    }
}

TEST(PlanPassesTest, AChainInThePastPassesItsConflictUpToThePrimaryLine) {
    PassPlan p;
    // From Monday 08:00 back, c starts at 05:00, b at 02:00, a on Sunday at 23:00 and s on Sunday
    // at 20:00, four hours before now.
    p.line.Vergleichstermin = p.order.Vergleichstermin = At(0, 8); // s would start Sunday
    p.Backward({.aNeverForwardAndCritical = true});
    EXPECT_EQ(p.sub.dataConflict, TviewerDataConflict::vbcInPast);
    // The line itself ends on Monday at 08:00, after now, so its conflict comes from the chain
    // below it.
    EXPECT_EQ(p.line.dataConflict, TviewerDataConflict::vbcInPast);
}

// An order P1 without requirements, one 3 h operation p due on Monday 02:00, starts an hour
// before now: the correction pushes it out of the past unless one of the conditions stops it.
TEST(PlanPassesTest, AProcessWithoutRequirementsInThePastIsPushedToNow) {
    struct Case {
        const char* name;
        bool forwardAfter;
        bool neverForward;
        // The common end used here, Monday 02:00, equals the due date. The layout is therefore the
        // same as in the other cases, and only the presence of a common end stops the push.
        TDateTime backwardStart;
        const char* start;
        // Without a value the plan's setting decides; a value given here wins over the setting in
        // both directions.
        std::optional<bool> forwardAfterArgument = std::nullopt;
    };
    const Case cases[] = {
        {"pushed", true, false, 0, "08.01. 00:00"},
        {"setting off", false, false, 0, "07.01. 23:00"},
        {"never forward", true, true, 0, "07.01. 23:00"},
        {"common end", true, false, At(0, 2), "07.01. 23:00"},
        {"argument off over the setting", true, false, 0, "07.01. 23:00", false},
        {"argument on over the setting", false, false, 0, "08.01. 00:00", true},
    };
    for (const Case& testCase : cases) {
        PassPlan p;
        p.plan.settings.config.simForwardAfterBackwardSchedule = testCase.forwardAfter;
        TviewerDataAuftrag& lone = p.plan.build.Order(QStringLiteral("P1"));
        lone.ignoreShifts = true;
        TviewerDataAG& op = p.plan.build.Operation(QStringLiteral("P1-10"), lone, {&p.m1});
        op.t_e = Hours(3);
        // Tuesday 08:00 is neither of the expected starts, so an operation the pass failed to move
        // cannot match by chance.
        Lay(op, At(1, 8));
        // The constructor prepared only A1 and S1; an order added later needs its first and last
        // operation set before the pass.
        lone.SetFirstLastAGs();
        lone.Vergleichstermin = At(0, 2);
        p.Backward({.aDoPostProcs = true,
                    .aBackwardStartTime = testCase.backwardStart,
                    .aNeverForwardAndCritical = testCase.neverForward,
                    .aForwardAfterBackward = testCase.forwardAfterArgument});
        EXPECT_EQ(MinuteText(op.StartIst), testCase.start) << testCase.name;
        // The conflict is expected even where the operation was pushed to now: it records that the
        // due date could not be met from now on.
        EXPECT_EQ(lone.dataConflict, TviewerDataConflict::vbcInPast) << testCase.name;
        // The critical mark does not depend on the forward setting or argument: with the setting
        // off the operation stays on Sunday 23:00 and is still marked. Only a common end or the
        // never-forward argument prevents it.
        const bool corrected = testCase.backwardStart == 0 && !testCase.neverForward;
        EXPECT_EQ(op.isCriticalPath, corrected) << testCase.name;
    }
}

// The setting counts only in the vffUseConfig mode; the other two modes override it, so each is
// tried with the setting on and off.
TEST(PlanPassesTest, FixedOperationsKeepTheirTimesByTheSettingAndTheMode) {
    using M = TviewerDataBackwardForceFixMode;
    struct Case {
        bool keepFixedSetting;
        M mode;
        bool keeps;
    };
    const Case cases[] = {
        {true, M::vffUseConfig, true},    {true, M::vffAlwaysIgnoreFix, false},
        {false, M::vffUseConfig, false},  {false, M::vffAlwaysUseFix, true},
        {true, M::vffAlwaysUseFix, true}, {false, M::vffAlwaysIgnoreFix, false},
    };
    for (const Case& testCase : cases) {
        PassPlan p;
        p.plan.settings.config.simBackwardKeepFixed = testCase.keepFixedSetting;
        p.c.Fixiert = true;
        p.Backward({.aKeepFixed = testCase.mode, .aNeverForwardAndCritical = true});
        // Kept, c stays at its Tuesday start; otherwise it is laid against the due date, Thursday
        // 16:00-19:00.
        EXPECT_EQ(MinuteText(p.c.StartIst), testCase.keeps ? "09.01. 16:00" : "11.01. 16:00")
            << testCase.keepFixedSetting << " " << int(testCase.mode);
    }
}

TEST(PlanPassesTest, AnOrderedPurchaseMovesOnlyWhenAllowed) {
    for (const bool movePurchases : {false, true}) {
        PassPlan p;
        TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("E1"));
        // Status 1 makes this an ordered purchase, the kind the argument below holds in place or
        // releases.
        purchase.Beschaffungsstatus = 1;
        purchase.StartIst = At(0, 6);
        purchase.SetStopIst(At(0, 8));
        p.plan.build.Supply(p.a, purchase);
        p.Backward({.aNeverForwardAndCritical = true, .aMovePurchaseOrders = movePurchases});
        // When it may move, the purchase ends as a starts, on Thursday at 10:00; otherwise it
        // keeps its end on Monday at 08:00.
        EXPECT_EQ(MinuteText(purchase.StopIst()), movePurchases ? "11.01. 10:00" : "08.01. 08:00");
    }
}

// The times a latest-start pass must leave as they are.
struct Snapshot {
    // Each process gives one row in list order, and a last row holds the plan's bounds. A changed
    // list order would therefore count as a difference too.
    explicit Snapshot(const TviewerData& data) {
        for (const TviewerDataProzess* process : data.CreateAllProcList()) {
            // Null for a process that is not an operation; its row then carries zeros in the two
            // operation columns, so all rows have the same length.
            const TviewerDataAG* ag = process->AsOperation();
            times.push_back({process->StartIst, process->StopIst(), ag ? ag->t_r : 0,
                             ag ? ag->resultEndTimeTD : 0});
        }
        times.push_back({data.minAGStart, data.maxAGEnd, 0, 0});
    }
    // Compares the times exactly, without a tolerance: a time that is recalculated and differs by
    // a rounding error fails the test.
    bool operator==(const Snapshot&) const = default;
    std::vector<std::vector<TDateTime>> times;
};

TEST(PlanPassesTest, LatestStartsComeFromABackwardPassThatLeavesEveryTimeAsItWas) {
    PassPlan p;
    p.c.Fixiert = true; // ignored by the latest-start pass
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("E1"));
    purchase.Beschaffungsstatus = 1;
    purchase.StartIst = At(0, 6);
    purchase.SetStopIst(At(0, 8));
    p.plan.build.Supply(p.s, purchase);
    p.plan.data.minAGStart = At(1, 5);
    p.plan.data.maxAGEnd = At(1, 19);
    // A leftover conflict, kept out of the snapshot on purpose: the pass is expected to clear it,
    // not to restore it.
    p.sub.dataConflict = TviewerDataConflict::vbcSupply;
    const Snapshot before(p.plan.data);

    p.passes.BackwardAllCalcLatestStart();

    EXPECT_TRUE(Snapshot(p.plan.data) == before);
    // The latest starts are the same times the ordinary backward pass gives for the Thursday due
    // date, but here they are stored apart from the actual starts.
    EXPECT_EQ(MinuteText(p.a.TimingExtras().spaetesterTheoretischerStart), "11.01. 10:00");
    EXPECT_EQ(MinuteText(p.c.TimingExtras().spaetesterTheoretischerStart), "11.01. 16:00");
    EXPECT_EQ(MinuteText(p.s.TimingExtras().spaetesterTheoretischerStart), "11.01. 07:00");
    EXPECT_EQ(p.sub.dataConflict, TviewerDataConflict::vbcNone);
    // The flag matters to a run set to vblFirstSimOnly, which skips this pass when it finds the
    // flag set.
    EXPECT_TRUE(p.plan.data.LatestTheoreticalStartCalced);
    // Only the times are put back, not the mode; code that needs forward mode afterwards has to
    // set it.
    EXPECT_TRUE(p.plan.data.backwardMode);
}

TEST(PlanPassesTest, ForwardStartsTheProcessesWithoutSuppliersAndPullsTheirConsumers) {
    PassPlan p;
    // Set beforehand so that the final check proves the pass switches the mode off itself.
    p.plan.data.backwardMode = true;
    p.passes.ForwardAllProcs(At(0, 8));
    EXPECT_EQ(MinuteText(p.s.StartIst), "08.01. 08:00");
    // s runs 08:00-11:00 and releases a; b and c follow in 3 h steps, and the line ends with c at
    // 20:00.
    EXPECT_EQ(p.Starts(), "08.01. 11:00 08.01. 14:00 08.01. 17:00");
    EXPECT_EQ(MinuteText(p.line.StopIst()), "08.01. 20:00");
    EXPECT_FALSE(p.plan.data.backwardMode);
}

// Nothing supplies a, the first operation of the supplied order A1: it starts with the pass
// like S1, and b follows both.
TEST(PlanPassesTest, ForwardStartsTheFirstOperationsOfASuppliedOrderThatNeedNoSupply) {
    PassPlan p(PassPlan::Consumer::b);
    p.passes.ForwardAllProcs(At(0, 8));
    EXPECT_EQ(MinuteText(p.s.StartIst), "08.01. 08:00");
    // Both a and s run 08:00-11:00, so b starts at 11:00 whichever of them it waits for, and c at
    // 14:00.
    EXPECT_EQ(p.Starts(), "08.01. 08:00 08.01. 11:00 08.01. 14:00");
}

// --- Conflict of a chain ------------------------------------------------------------------

// K covers A; A is supplied by X and then Z; X by Y. The builder's processes are bare
// purchases, linked through their requirements.
struct ConflictNet {
    TviewerDataBestellung& Process(const QString& key) { return plan.build.Purchase(key); }
    // Has to stay above the references, whose initialisers create their purchases through it.
    PlanFixture plan;
    TviewerDataBestellung& k = Process(QStringLiteral("K"));
    TviewerDataBestellung& a = Process(QStringLiteral("A"));
    TviewerDataBestellung& x = Process(QStringLiteral("X"));
    TviewerDataBestellung& y = Process(QStringLiteral("Y"));
    TviewerDataBestellung& z = Process(QStringLiteral("Z"));
    // Supply takes the consumer first. X is linked to A before Z, and that order decides which
    // branch the search enters first.
    ConflictNet() {
        plan.build.Supply(k, a);
        plan.build.Supply(a, x);
        plan.build.Supply(a, z);
        plan.build.Supply(x, y);
    }
};

// In the second case Y is reached through X before Z is looked at, so its vbcSupply wins although
// Z lies nearer to K.
TEST(PlanPassesTest, TheChainConflictIsTheFirstFoundDepthFirst) {
    using C = TviewerDataConflict;
    struct Case {
        const char* name;
        C y, z, k;
        C expected;
    };
    const Case cases[] = {
        {"none", C::vbcNone, C::vbcNone, C::vbcNone, C::vbcNone},
        {"deep before later sibling", C::vbcSupply, C::vbcInPast, C::vbcNone, C::vbcSupply},
        {"later sibling", C::vbcNone, C::vbcInPast, C::vbcNone, C::vbcInPast},
        {"own conflict first", C::vbcSupply, C::vbcInPast, C::vbcTooLate, C::vbcTooLate},
    };
    for (const Case& testCase : cases) {
        ConflictNet net;
        net.y.dataConflict = testCase.y;
        net.z.dataConflict = testCase.z;
        net.k.dataConflict = testCase.k;
        // Starts with a value no case expects, so the case without a conflict also proves that the
        // search writes its result.
        TviewerDataConflict found = C::vbcFixation;
        EXPECT_EQ(TviewerPlanPasses::ChainHasConflict(net.k, found),
                  testCase.expected != C::vbcNone)
            << testCase.name;
        EXPECT_EQ(found, testCase.expected) << testCase.name;
    }
}

TEST(PlanPassesTest, ASearchRemembersSharedSuppliersAndEndsInACycle) {
    ConflictNet net;
    net.z.dataConflict = TviewerDataConflict::vbcSubNotReady;
    net.plan.build.Supply(net.y, net.x); // a cycle x -> y -> x
    // One object serves all three searches, since what it remembers between calls is what is being
    // tested.
    TviewerChainConflictSearch search;
    TviewerDataConflict found = TviewerDataConflict::vbcNone;
    // The walk goes from X to Y and back to X, where it must stop; neither has a conflict.
    EXPECT_FALSE(search.ChainHasConflict(net.x, found));
    EXPECT_EQ(found, TviewerDataConflict::vbcNone);
    EXPECT_TRUE(search.ChainHasConflict(net.k, found)); // x is remembered, z still found
    EXPECT_EQ(found, TviewerDataConflict::vbcSubNotReady);
    // A was already passed on the way from K. Asking again must repeat its conflict, not treat a
    // visited process as free of one.
    EXPECT_TRUE(search.ChainHasConflict(net.a, found));
    EXPECT_EQ(found, TviewerDataConflict::vbcSubNotReady);
}

TEST(PlanPassesTest, ResetsClearTheListsConflictsAndEveryCriticalSupply) {
    PassPlan p;
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("E1"));
    purchase.isCritical = true;
    // The line and the order share the same purchase, so clearing must cope with meeting it twice.
    p.line.CriticalSupplies.append(&purchase);
    p.line.delayByCriticalSupply = 2;
    p.order.CriticalSupplies.append(&purchase);
    p.order.dataConflict = p.sub.dataConflict = p.a.dataConflict = TviewerDataConflict::vbcInPast;
    // The list limits only which conflicts are cleared. The critical supplies go everywhere, also
    // at the line, which is not in the list.
    p.passes.ResetDataConflicts({&p.order});
    EXPECT_EQ(p.order.dataConflict, TviewerDataConflict::vbcNone);
    EXPECT_EQ(p.sub.dataConflict, TviewerDataConflict::vbcInPast) << "not in the list";
    EXPECT_FALSE(purchase.isCritical);
    EXPECT_TRUE(p.line.CriticalSupplies.isEmpty());
    EXPECT_TRUE(p.order.CriticalSupplies.isEmpty());
    EXPECT_EQ(p.line.delayByCriticalSupply, 0);
    // Without a list the reset reaches S1 as well.
    p.passes.ResetDataConflicts();
    EXPECT_EQ(p.sub.dataConflict, TviewerDataConflict::vbcNone);
    EXPECT_EQ(p.a.dataConflict, TviewerDataConflict::vbcInPast) << "operations are not in it";
}

} // namespace

// --- Arranging a list of operations -------------------------------------------------------

// Three 2 h operations of orders of their own on M1, laid on Monday: A 08-10, B 12-14,
// C 18-20.
struct ArrangePlan {
    // Gives every operation an order of its own, so no chain link ties them and only the arranger
    // decides their sequence.
    TviewerDataAG& Operation(const QString& key, TDateTime start) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.ignoreShifts = true;
        TviewerDataAG& ag = plan.build.Operation(key + "-10", order, {&m1});
        ag.t_e = Hours(2);
        Lay(ag, start);
        return ag;
    }
    // Dropping the first seven characters removes the date, so "08.01. 08:00" becomes "08:00". The
    // order is A, B, C whatever list was arranged, and each entry ends with a space, as in the
    // expected texts.
    std::string Times() const {
        std::string text;
        for (const TviewerDataAG* ag : {&a, &b, &c})
            text += MinuteText(ag->StartIst).substr(7) + "-" +
                    MinuteText(ag->resultEndTimeTD).substr(7) + " ";
        return text;
    }

    PlanFixture plan;
    // The plan and this machine come before the operations because Operation() uses both while
    // they are being initialised.
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAG& a = Operation(QStringLiteral("A"), At(0, 8));
    TviewerDataAG& b = Operation(QStringLiteral("B"), At(0, 12));
    TviewerDataAG& c = Operation(QStringLiteral("C"), At(0, 18));
    TviewerOperationArranger arranger;
};

// With the gap check, from 10:00 A ends at 12:00 where B already starts, so the walk goes on; B
// ends at 14:00 but C starts at 18:00, so C stays.
TEST(PlanPassesTest, ArrangingLaysTheListBackToBackUpToTheFirstGapWhenAsked) {
    struct Case {
        const char* name;
        // Forward, this is the start of the first operation in the list; backward, it is the end
        // of the last one, and the list is laid from its back.
        TDateTime start;
        bool forward;
        bool cancelGap;
        const char* times;
    };
    const Case cases[] = {
        {"forward pulls C earlier", At(0, 10), true, false, "10:00-12:00 12:00-14:00 14:00-16:00 "},
        {"forward stops before C", At(0, 10), true, true, "10:00-12:00 12:00-14:00 18:00-20:00 "},
        {"forward stops before B", At(0, 6), true, true, "06:00-08:00 12:00-14:00 18:00-20:00 "},
        {"backward", At(0, 22), false, false, "16:00-18:00 18:00-20:00 20:00-22:00 "},
        {"backward stops after C", At(0, 22), false, true, "08:00-10:00 12:00-14:00 20:00-22:00 "},
    };
    for (const Case& testCase : cases) {
        ArrangePlan p;
        p.arranger.ArrangeAGList(testCase.start, {&p.a, &p.b, &p.c},
                                 {.settings = p.plan.settings.config,
                                  .aMoveStartTime = testCase.forward,
                                  .aCancelGap = testCase.cancelGap});
        EXPECT_EQ(p.Times(), testCase.times) << testCase.name;
    }
}

TEST(PlanPassesTest, AGroupIsArrangedOnceAtItsFirstMemberAndFixedFlagsComeBack) {
    ArrangePlan p;
    // The group lays its members through the bound arranger.
    const ServiceBinding<TviewerArrangeService, BindArrangeService> binding(&p.arranger);
    p.plan.build.Group(QStringLiteral("G"), {&p.b, &p.c});
    // Fixed operations are moved all the same; the flags must only be back once the arranging is
    // done.
    p.a.Fixiert = p.c.Fixiert = true;
    // The list names C before B, yet the group lies in its own order: A 06:00-08:00, then B and C
    // from 08:00. Meeting B later in the list must not lay the group a second time.
    p.arranger.ArrangeAGList(At(0, 6), {&p.a, &p.c, &p.b},
                             {.settings = p.plan.settings.config, .aMoveStartTime = true});
    EXPECT_EQ(p.Times(), "06:00-08:00 08:00-10:00 10:00-12:00 ");
    EXPECT_TRUE(p.a.Fixiert);
    EXPECT_TRUE(p.c.Fixiert) << "a group member keeps its flag through the group's own walk";
    // B was not fixed before, so restoring the flags must not set it.
    EXPECT_FALSE(p.b.Fixiert);
}

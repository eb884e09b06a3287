/*
 * Checks how the board moves through time and along its lines: from which x position a search
 * starts, which start comes next or before it, how the view scrolls at its edges, and which times
 * bound a line. The calculations are plain functions tested with tables. The repeated scrolling
 * runs against a fake view and timers fired by hand, so no test waits for real time.
 */
#include "session/board/boardNavigation.h"

#include "data/order/dataCustomerOrder.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

TEST(BoardNavigation, NextAndPreviousLookFromTheAlignedEdgeOfTheView) {
    // A view of 200 pixels scrolled to 1000.
    EXPECT_EQ(GoToReferenceX(TAlignment::taLeftJustify, 1000, 200), 1000);
    EXPECT_EQ(GoToReferenceX(TAlignment::taRightJustify, 1000, 200), 1200);
    EXPECT_EQ(GoToReferenceX(TAlignment::taCenter, 1000, 201), 1100); // 100.5 to even

    // Deliberately unsorted: the search has to find the nearest start by value, not by position in
    // the list.
    const QList<TDateTime> starts{5, 1, 3};
    // The comparison is strict. From 3 the next start is 5, not 3 itself, while from 2.9 it is 3.
    // At either end the result is empty and does not wrap round.
    const struct {
        TDateTime reference;
        bool next;
        std::optional<TDateTime> found;
    } cases[] = {
        {3, true, 5},
        {3, false, 1},
        {2.9, true, 3},
        {5, true, std::nullopt},
        {1, false, std::nullopt},
        {0, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourStart(starts, c.reference, c.next), c.found)
            << c.reference << (c.next ? " next" : " previous");
    EXPECT_EQ(NeighbourStart({}, 3, true), std::nullopt);
}

TEST(BoardNavigation, AutoScrollMovesOnlyWhileTheMouseStaysInAnEdgeZoneOrGoesFurther) {
    // lastY 0 counts as no earlier tick: otherwise y = 10 after 0 would be a move back down and
    // would not scroll. Later ticks scroll only if the mouse went no way back towards the middle,
    // and at the end of the range the delta is 0.
    const struct {
        const char* name;
        int y, lastY, position, maximum;
        int delta;
    } cases[] = {
        // A chart area of 300 pixels: zones [0, 15] and [285, 300].
        {"middle", 150, 0, 50, 100, 0},
        {"lower zone", 290, 0, 50, 100, 10},
        {"lower zone, moving further down", 295, 290, 50, 100, 10},
        {"lower zone, moving back up", 286, 295, 50, 100, 0},
        {"lower zone at the end", 290, 0, 100, 100, 0},
        {"upper zone, first tick", 10, 0, 50, 100, -10},
        {"upper zone, moving further up", 5, 10, 50, 100, -10},
        {"upper zone, moving back down", 12, 5, 50, 100, 0},
        {"upper zone at the top", 10, 0, 0, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollDelta(c.y, c.lastY, 300, c.position, c.maximum), c.delta) << c.name;
}

namespace {
struct FakeView final : TviewerAutoScrollView {
    bool MouseHeld() const override { return held; }
    int MouseY() const override { return y; }
    int ChartHeight() const override { return 300; }
    int ScrollPosition() const override { return position; }
    // Not a multiple of the step of 10, so the last step has to be shortened to end exactly at the
    // maximum.
    int ScrollMaximum() const override { return 25; }
    void SetScrollPosition(int p) override { position = p; }
    bool held = true;
    int y = 290;
    int position = 0;
};
} // namespace

TEST(BoardNavigation, TheAutoScrollTicksUntilTheButtonIsReleased) {
    ManualTimers timers;
    FakeView view;
    TviewerAutoScroll scroll(view);
    scroll.StartAutoScroll();
    ASSERT_TRUE(scroll.Running());
    for (int tick = 0; tick < 4; ++tick)
        timers.FireArmed();
    EXPECT_EQ(view.position, 25); // 10, 20, then cut at the maximum
    // The release is noticed at the next tick, which then stops the timer, so one more firing is
    // needed before Running turns false.
    view.held = false;
    timers.FireArmed();
    EXPECT_FALSE(scroll.Running());
}

// A confirmed purchase counts with its delivery (its actual end), every other process with its
// start; processes without a time are passed over.
TEST(BoardNavigation, FirstAndLastProcessOfALineCountAConfirmedPurchaseByItsDelivery) {
    PlanFixture plan;
    TviewerDataBestellung& confirmed = plan.build.Purchase("B1");
    confirmed.Beschaffungsstatus = 1;
    // The confirmed purchase counts with 9 and the proposal with its start 4, so the line runs
    // from 4 to 9. Counting the confirmed one by its start would give 2 as the first time.
    confirmed.StartIst = 2;
    confirmed.resultEndTime = 9;
    TviewerDataBestellung& proposal = plan.build.Purchase("B2");
    proposal.StartIst = 4;
    proposal.resultEndTime = 6;
    TviewerDataBestellung& unplanned = plan.build.Purchase("B3");
    const QList<const TviewerDataProzess*> line{&confirmed, &proposal, &unplanned};

    EXPECT_EQ(ProcessLineTime(line, true), 4);
    EXPECT_EQ(ProcessLineTime(line, false), 9);
    // With no timed process on the line there is no result, rather than a time of 0.
    EXPECT_EQ(ProcessLineTime({&unplanned}, true), std::nullopt);
}

#include "session/board/deferredClick.h"

#include "support/manualTimers.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct DeferredClicks {
    ManualTimers timers;
    QList<int> ran;
    TviewerDeferredClick click{[this](int line) { ran.append(line); }};
};

} // namespace

TEST(DeferredClick, ASingleClickRunsWhenTheWaitPassesForTheLastLineClicked) {
    DeferredClicks c;
    c.click.Click(3, 250);
    EXPECT_TRUE(c.ran.isEmpty());
    c.click.Click(5, 250); // another click restarts the wait
    ASSERT_EQ(c.timers.Armed().size(), 1u);
    EXPECT_EQ(c.timers.Armed().front()->interval, 250);
    c.timers.FireArmed();
    EXPECT_EQ(c.ran, QList<int>{5});
    EXPECT_FALSE(c.click.Waiting());
}

// Qt reports a double click as press, release, double click, release.
TEST(DeferredClick, ADoubleClickDropsTheSingleClickAndItsClosingRelease) {
    DeferredClicks c;
    c.click.Click(3, 250);
    c.click.DoubleClick();
    c.click.Click(3, 250);
    EXPECT_EQ(c.timers.FireArmed(), 0);
    EXPECT_TRUE(c.ran.isEmpty());

    // The next click after it waits as usual.
    c.click.Click(4, 250);
    c.timers.FireArmed();
    EXPECT_EQ(c.ran, QList<int>{4});
}

/*
 * Feeds tables of item counts to a progress reporter and compares the show, position and hide
 * events it causes, including a total beyond the int range.
 */
#include "foundation/log/progressSteps.h"
#include "support/progressCapture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ProgressSteps, ShownAboveTheThresholdMovedAtEachStepPassedAndHiddenAtTheEnd) {
    struct Case {
        const char* what;
        qint64 total, threshold, step;
        std::vector<qint64> advances;
        QStringList expected;
    };
    const qint64 bytesOverIntRange = 5'000'000'000;
    // With step 10, the lengths 25, 3, 2 and 70 add up to 25, 28, 30 and 100; 28 passes no new
    // multiple of 10 and reports nothing.
    const Case cases[] = {
        {"at the threshold", 5, 5, 2, {1, 1, 1, 1, 1}, {}},
        {"one item at a time", 10, 5, 4, std::vector<qint64>(10, 1), {"show 10", "4", "8", "hide"}},
        {"lengths passing several steps at once",
         100,
         0,
         10,
         {25, 3, 2, 70},
         {"show 100", "25", "30", "100", "hide"}},
        {"the bytes of a file over 2 GiB keep the bar full",
         bytesOverIntRange,
         4'000'000,
         1'000'000,
         {3'000'000'000, 2'000'000'000},
         {"show 2147483647", "2147483647", "2147483647", "hide"}},
    };
    for (const Case& c : cases) {
        // Declared outside the inner block so that it still records while the reporter is being
        // destroyed.
        const ProgressCapture capture;
        {
            TviewerProgressSteps progress(c.total, c.threshold, c.step);
            for (const qint64 items : c.advances)
                progress.Advance(items);
        }
        EXPECT_EQ(capture.events, c.expected) << c.what;
    }
}

} // namespace

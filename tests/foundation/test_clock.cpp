#include "foundation/clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The system clock gives the local time to the millisecond, as the local time of the system
// does, also when it is asked many times within one second.
TEST(SystemClock, GivesTheLocalTime) {
    for (int call = 0; call < 3; ++call) {
        const TDateTime before = DateTimeFromQDateTime(QDateTime::currentDateTime());
        const TDateTime now = Now();
        const TDateTime after = DateTimeFromQDateTime(QDateTime::currentDateTime());
        EXPECT_LE(before, now + OneMillisecond / 2);
        EXPECT_LE(now, after + OneMillisecond / 2);
    }
}

} // namespace

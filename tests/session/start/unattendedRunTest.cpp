/*
 * Checks that the command line alone decides whether a run hides its window and whether nobody is
 * there to answer, two questions that mostly but not always agree.
 */
#include "session/start/unattendedRun.h"

#include <gtest/gtest.h>

TEST(UnattendedRun, BatchSwitchesHideTheWindowAndSilentOnesMeanNobodyAnswers) {
    struct Case {
        QStringList arguments;
        bool hidden;
        bool unattended;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"/sim", "plan"}, false, false},
        {{"/simonly"}, true, true},
        {{"/SIMONLY"}, false, false}, // letter case counts for the batch switches
        {{"/aktuell"}, true, true},
        {{"/NavTermDirection=1"}, true, true},
        {{"/SILENT"}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHiddenBatchRun(c.arguments), c.hidden) << c.arguments.join(' ').toStdString();
        // "/SILENT" is the row where the answers differ: unattended, yet with a window.
        EXPECT_EQ(IsUnattendedRun(c.arguments), c.unattended)
            << c.arguments.join(' ').toStdString();
    }
}

/*
 * Passes argument lists to IsUnattendedRun and checks which of them mark a run that nobody
 * attends.
 */
#include "ui/unattendedRun.h"

#include <gtest/gtest.h>

TEST(UnattendedRun, BatchAndSilentSwitchesMeanNobodyAnswers) {
    struct Case {
        QStringList arguments;
        bool unattended;
    };
    // An empty list and "/sim" with a plan stay attended; "/SILENT" counts in capitals, while
    // "/SIMONLY" does not.
    const Case cases[] = {
        {{}, false},           {{"/sim", "plan"}, false},       {{"/simonly"}, true},
        {{"/SIMONLY"}, false}, // letter case counts for the batch switches
        {{"/aktuell"}, true},  {{"/NavTermDirection=1"}, true}, {{"/SILENT"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUnattendedRun(c.arguments), c.unattended)
            << c.arguments.join(' ').toStdString();
}

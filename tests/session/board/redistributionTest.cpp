#include "session/board/redistribution.h"

#include <gtest/gtest.h>

// A sequence of texts the planner leaves in the field: each accepted one sets the row's change;
// an empty field and 0 take the change back, a text that is no number keeps it.
TEST(Redistribution, TheFieldSetsTheChangeOrTakesItBackAndRefusesNoNumbers) {
    const struct {
        const char* text;
        bool accepted;
        double diff; // the row's Diff after the step
        const char* change;
    } steps[] = {
        {"1", true, -1, "-1,00"}, {"10", true, -10, "-10,00"},  {"x", false, -10, "-10,00"},
        {"0", true, 0, ""},       {"2,5", true, -2.5, "-2,50"}, {"", true, 0, ""},
        {"-3", true, 3, "3,00"},  {"-", false, 3, "3,00"},
    };
    double diff = 0;
    for (const auto& step : steps) {
        const TviewerRedistributionEntry entry = ReadRedistributionEntry(step.text);
        EXPECT_EQ(entry.accepted, step.accepted) << step.text;
        if (entry.accepted)
            diff = entry.diff;
        else
            EXPECT_EQ(entry.error, "Bitte geben Sie gültige Zahlen ein.");
        EXPECT_EQ(diff, step.diff) << step.text;
        EXPECT_EQ(RedistributionChangeText(diff, 2), QString::fromUtf8(step.change)) << step.text;
    }
    EXPECT_EQ(RedistributionFieldText(-2.5), "2,5");
    EXPECT_EQ(RedistributionFieldText(0), "");
}

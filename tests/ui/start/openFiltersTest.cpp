/*
 * Runs StartOpenFilter over a table of plan paths and settings values, compares the filter index
 * it returns, and checks that there are as many filter texts as filters.
 */
#include "ui/start/openFilters.h"

#include <gtest/gtest.h>

TEST(OpenFilters, TheDialogStartsWithTheFilterThatShowsTheCurrentPlan) {
    struct Case {
        const char* currentPlan;
        int standardImport;
        int filter;
    };
    // A recognised name wins over the setting: the .txt plan gives 0 although standardImport is 1.
    // The setting is not itself an index, since 2 without a plan gives 5.
    const Case cases[] = {
        {"/srv/daten/AGDATEN.20250303060000", 0, 1},
        {"/srv/daten/AGDATEN.20250303060000.DIS", 0, 1},
        {"/srv/daten/AGOUT.20250303060000.SIM", 0, 2},
        {"/srv/daten/AGOUT.20250303060000.1.MAN", 0, 3},
        {"/srv/daten/leitstand.20130301120000.txt", 1, 0},
        {"/srv/daten/AFLDATEN.20250303060000.abasexport", 0, 7},
        {"/srv/daten/Operations.20250303060000.esd", 0, 6},
        // No plan, or one no filter shows: the preset of the settings.
        {"", 0, 0},
        {"", 2, 5},
        {"/srv/daten/plan.csv", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartOpenFilter(c.currentPlan, c.standardImport), c.filter) << c.currentPlan;
    EXPECT_EQ(OpenFilterTexts().size(), qsizetype(OpenFilters().size()));
}

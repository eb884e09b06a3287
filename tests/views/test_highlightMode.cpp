// Which colour mode the charts take from the filter and the highlight menu.

#include "views/chart/chart.h"
#include "views/chart/highlightMode.h"

#include <gtest/gtest.h>

// Runs a table of inputs through ResolveHighlightMode and checks the mode and whether the chart
// needs recolouring. An active filter beats the ticked mode unless the override is set.
// Recolouring is expected when the mode differs from the old one, or when it is forced.
TEST(HighlightMode, TheFilterColoursWinUntilAModeIsChosen) {
    const struct {
        const char* what;
        bool filterActive;
        bool override;
        // An empty value means that no mode is ticked; the old mode, 14 in the last case, then
        // stays and nothing is recoloured.
        std::optional<quint8> checked;
        quint8 oldMode;
        bool force;
        quint8 mode;
        bool recolour;
    } cases[] = {
        {"filter active", true, false, quint8(5), 0, false, colorModeFilter, true},
        {"filter colours already shown", true, false, quint8(5), colorModeFilter, false,
         colorModeFilter, false},
        {"a mode chosen while filtering", true, true, quint8(5), colorModeFilter, false, 5, true},
        {"no filter", false, false, quint8(7), 0, false, 7, true},
        {"the same mode again", false, false, quint8(7), 7, false, 7, false},
        {"the same mode, forced", false, false, quint8(7), 7, true, 7, true},
        {"nothing ticked", false, false, std::nullopt, 14, false, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const THighlightChoice choice =
            ResolveHighlightMode(c.filterActive, c.override, c.checked, c.oldMode, c.force);
        EXPECT_EQ(choice.mode, c.mode);
        EXPECT_EQ(choice.recolour, c.recolour);
    }
}

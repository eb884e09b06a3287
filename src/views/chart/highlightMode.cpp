/*
 * Chooses the colour mode by precedence: an active filter that is not overridden, then the checked
 * mode, else the old mode, which recolours only when forced.
 */
#include "views/chart/highlightMode.h"

#include "views/chart/chart.h"

THighlightChoice ResolveHighlightMode(bool filterActive, bool overrideFilterColor,
                                      std::optional<quint8> checkedMode, quint8 oldMode,
                                      bool force) {
    quint8 mode = oldMode;
    if (filterActive && !overrideFilterColor)
        mode = colorModeFilter;
    else if (checkedMode)
        mode = *checkedMode;
    return {mode, mode != oldMode || force};
}

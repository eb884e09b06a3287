#pragma once
// Which colour mode the charts take when the planner chooses a highlight mode or the filter
// changes: the filter's colours while a filter is active, unless a highlight mode was chosen
// after it; otherwise the highlight mode chosen.

#include <QtGlobal>
#include <optional>

struct THighlightChoice {
    quint8 mode = 0;
    bool recolour = false; // the bars must be coloured again
};

// checkedMode: the highlight mode ticked in the menu, none when none is. An unchanged mode
// recolours only when forced (the frame's forceRefreshColor, after fixations or states
// changed).
THighlightChoice ResolveHighlightMode(bool filterActive, bool overrideFilterColor,
                                      std::optional<quint8> checkedMode, quint8 oldMode,
                                      bool force);
